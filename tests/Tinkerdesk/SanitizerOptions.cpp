// Libraries whose memory at exit is not ours to free, and which the leak
// checker looks away from (only those):
// - Debian's x265 3.5, which libheif drives when a test writes HEIC, keeps
//   about 1 KiB per encoder it opens and never frees it; the image layer
//   releases everything it is handed.
// - Qt WebEngine's browser side, which an HTML preview screen starts while it
//   is idle so that the first text finds its view made, leaves its threads'
//   objects and those of the libraries it drives (udev's device monitor,
//   fontconfig's patterns) for the process's end to take.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265.so\n"
           "leak:libQt6WebEngineCore.so\n"
           "leak:libudev.so\n"
           "leak:libfontconfig.so\n";
}
