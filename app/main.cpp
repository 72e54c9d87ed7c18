#include "app/App.h"
#include "app/LeakCheckDefaults.h"

int main(int argc, char** argv) { return mk::app::Main(argc, argv); }

// Read by the leak checker of sanitizer builds; unused otherwise.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return mk::app::kLeakCheckSuppressions; }
