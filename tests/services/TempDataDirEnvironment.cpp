// Every test of this binary runs against a throw-away data directory, so no
// test that forgets its own ScopedTempDataDir can reach a player's progress
// or the desktop keyring.
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/Paths.h"

namespace {

class TempDataDirEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { dir_ = std::make_unique<mk::ScopedTempDataDir>(); }
  void TearDown() override { dir_.reset(); }

 private:
  std::unique_ptr<mk::ScopedTempDataDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const tempDataDirEnvironment =
    ::testing::AddGlobalTestEnvironment(new TempDataDirEnvironment);

}  // namespace
