#pragma once
// Leak-checker defaults for sanitizer builds, shared by the game and its tests.
// These libraries keep a few bytes per process on purpose (GLib and GIO for the
// session-bus connection libsecret opens, D-Bus and fontconfig for their
// caches); they are theirs, not ours to free. With the fast unwinder a report's
// stack ends in the library's allocator, so the library is what matches.

namespace mk::app {
inline constexpr const char* kLeakCheckSuppressions =
    "leak:libglib-2.0.so\n"
    "leak:libgio-2.0.so\n"
    "leak:libdbus-1.so\n"
    "leak:libfontconfig.so\n";
}  // namespace mk::app
