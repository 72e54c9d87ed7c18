/*
 * Prints a message to stderr with the milliseconds since the process started, taken from Linux's
 * /proc.
 */
#pragma once
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
inline void MkTrace(const char* what) {
  // ms since process start (from /proc/self/stat start time, boottime clock)
  static double start = [] {
    FILE* f = fopen("/proc/self/stat", "r"); char buf[4096]; size_t n = fread(buf, 1, sizeof buf - 1, f); buf[n] = 0; fclose(f);
    // The process name may contain spaces, so parsing starts after its last ')'. The first token
    // is then field 3, and field 22 is the start time in clock ticks.
    char* p = strrchr(buf, ')'); unsigned long long st = 0; int field = 2; char* tok = strtok(p + 2, " ");
    while (tok) { ++field; if (field == 22) { st = strtoull(tok, nullptr, 10); break; } tok = strtok(nullptr, " "); }
    return (double)st * 1000.0 / sysconf(_SC_CLK_TCK);
  }();
  timespec ts; clock_gettime(CLOCK_BOOTTIME, &ts);
  double now = ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
  fprintf(stderr, "TRACE %7.1f ms %s\n", now - start, what);
}
