// Debian's x265 3.5, which libheif drives when a test writes HEIC, keeps
// about 1 KiB per encoder it opens and never frees it; the image layer
// releases everything it is handed. The leak checker looks away from that
// library only.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }
