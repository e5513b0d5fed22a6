// Debian's x265 3.5, which libheif drives to write HEIC, keeps about 1 KiB
// per encoder it opens and never frees it; the layer releases everything it
// is handed. The placeholder tests draw text through a process-wide
// QGuiApplication that lives until exit, so fontconfig's caches are never
// released either. The leak checker is told to look away from those two
// libraries only.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\nleak:libfontconfig.so\n"; }
