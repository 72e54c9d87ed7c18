// Leak-checker defaults for sanitizer builds of the tests. GLib and GIO keep
// a few bytes per process for the session-bus connection libsecret opens
// once; they are GLib's own and not ours to free. (With the fast unwinder
// the report's stack ends in libglib's allocator, so that is what matches.)
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libglib-2.0.so\nleak:libgio-2.0.so\n"; }
