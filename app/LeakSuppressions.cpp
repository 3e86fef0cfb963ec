// Leaks the sanitizer build should not report: blocks that system libraries under SDL keep for
// the life of the process (D-Bus, which SDL's X11 video uses for input methods and the screen
// saver). Read by the leak sanitizer at exit; an ordinary build never calls it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
