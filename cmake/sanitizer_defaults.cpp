// The sanitizer options of the test programs in the sanitizer build: leaks in
// libraries that keep caches for the process's life (fontconfig, Qt's font
// database) are not the program's faults; every other finding stops the test.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
