// Helpers of the sound tests.
#pragma once

#include <set>
#include <string>

namespace mk::test {

/// Every clip name any sound manager asks for when its clips are wired
/// (each manager class is built once in a scratch scene and asked).
std::set<std::string> AllManagerClipNames();

}  // namespace mk::test
