// The test binary's leak-checker defaults: the same as the game's.
#include "app/LeakCheckDefaults.h"

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return mk::app::kLeakCheckSuppressions; }
