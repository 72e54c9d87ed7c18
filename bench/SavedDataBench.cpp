// Saved progress: a flag read (rooms ask in their start hooks), a write that
// reaches the disk (every clear and point change), and a start of the store
// from a full file (once a run).
#include <benchmark/benchmark.h>

#include "core/DataManager.h"
#include "core/StrUtil.h"
#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"

namespace {

void BM_DataManagerFlagRead(benchmark::State& state) {
  mk::ScopedTempDataDir dir;
  mk::PreferencesStore::ResetShared();
  mk::DataManager::SetHasClearedStage(3, 1);
  for (auto _ : state) benchmark::DoNotOptimize(mk::DataManager::GetHasClearedStage(3, 1));
  mk::PreferencesStore::ResetShared();
}
BENCHMARK(BM_DataManagerFlagRead);

// Each write is a temporary file, fsync, rename and directory fsync.
void BM_DataManagerPointWrite(benchmark::State& state) {
  mk::ScopedTempDataDir dir;
  mk::PreferencesStore::ResetShared();
  for (const char* k : {"key_has_cleared", "key_has_cleared_stage1_1", "key_has_cleared_stage2_1"})
    mk::PreferencesStore::Shared().SetInt(k, 1);
  int n = 0;
  for (auto _ : state) mk::DataManager::SetPoint(++n);
  mk::PreferencesStore::ResetShared();
}
BENCHMARK(BM_DataManagerPointWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferencesOpen(benchmark::State& state) {
  mk::ScopedTempDataDir dir;
  std::string path = dir.path() + "/" + mk::PreferencesStore::FILE_NAME;
  {
    mk::PreferencesStore s(path);
    for (int i = 0; i < 20; ++i) s.SetInt("key_" + std::to_string(i), i);
    s.SetString("SAVE_KEY_ID", "AB12C");
  }
  for (auto _ : state) {
    mk::PreferencesStore s(path);
    benchmark::DoNotOptimize(s.GetInt("key_3"));
  }
}
BENCHMARK(BM_PreferencesOpen)->Unit(benchmark::kMicrosecond);

void BM_StrUtilText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mk::StrUtil::GetNoGyroscopeStr());
}
BENCHMARK(BM_StrUtilText);

}  // namespace
