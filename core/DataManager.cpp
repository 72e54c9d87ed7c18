#include "core/DataManager.h"

#include <charconv>

#include "platform/engine/Debug.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/PreferencesStore.h"

namespace mk {

namespace {
// Keys holding text; every other key the game writes holds an integer.
bool IsStringKey(const std::string& key) {
  return key == DataManager::SAVE_KEY_ID || key == DataManager::SAVE_KEY_PASS ||
         key == DataManager::SK_NEXT_LOGIN_BONUS_TIME;
}

bool IsIntKey(const std::string& key) {
  static const char* const keys[] = {
      DataManager::key_has_cleared,         DataManager::key_has_cleared_stage1_1,
      DataManager::key_has_cleared_stage2_1, DataManager::key_has_cleared_stage2_2,
      DataManager::key_has_cleared_extra1,  DataManager::key_has_cleared_extra2,
      DataManager::key_has_cleared_extra3,  DataManager::key_shunkan_idou_mode,
      DataManager::key_extra_btn_pushed,    DataManager::SAVE_KEY_POINT,
      DataManager::SAVE_KEY_BUY_EXTRA1_POINT, DataManager::SAVE_KEY_BUY_EXTRA2_POINT,
      DataManager::SAVE_KEY_SEND_ID_DONE};
  for (const char* k : keys)
    if (key == k) return true;
  return key.rfind(DataManager::key_has_cleared_stage_header_, 0) == 0;
}

// A saved file whose known keys hold the wrong kind of value was not written
// by the game; reading it as defaults and saving over it would lose what it
// holds, so it is set aside like any other unreadable file.
std::string CheckKeyTypes(const PreferencesStore::Map& values) {
  for (const auto& [key, value] : values) {
    bool isInt = std::holds_alternative<int>(value);
    if (isInt && IsStringKey(key)) return "\"" + key + "\" holds a number where a text belongs";
    if (!isInt && IsIntKey(key)) return "\"" + key + "\" holds a text where a number belongs";
  }
  return "";
}

// Installed before main, so the shared store is checked whoever opens it first.
[[maybe_unused]] const bool keyTypesInstalled = (PreferencesStore::SetSharedValidator(&CheckKeyTypes), true);

PreferencesStore& Prefs() { return PreferencesStore::Shared(); }

// What an empty next-bonus time means: long past, so the first bonus is due.
DateTime NoBonusYet() { return DateTime(1980, 1, 1, 0, 0, 0); }
}  // namespace

bool DataManager::GetFlag(const std::string& key) { return Prefs().GetInt(key, 0) == 1; }
void DataManager::SetFlag(const std::string& key) { Prefs().SetInt(key, 1); }

bool DataManager::GetHasCleared() { return GetFlag(key_has_cleared); }
void DataManager::SetHasCleared() { SetFlag(key_has_cleared); }
bool DataManager::GetHasCleared_1_1() { return GetFlag(key_has_cleared_stage1_1); }
void DataManager::SetHasCleared_1_1() { SetFlag(key_has_cleared_stage1_1); }
bool DataManager::GetHasCleared_2_1() { return GetFlag(key_has_cleared_stage2_1); }
void DataManager::SetHasCleared_2_1() { SetFlag(key_has_cleared_stage2_1); }
bool DataManager::GetHasCleared_2_2() { return GetFlag(key_has_cleared_stage2_2); }
void DataManager::SetHasCleared_2_2() { SetFlag(key_has_cleared_stage2_2); }

std::string DataManager::GetKeyHasClearedStage(int stageNum, int levelNum) {
  return std::string(key_has_cleared_stage_header_) + std::to_string(stageNum) + "_" + std::to_string(levelNum);
}
bool DataManager::GetHasClearedStage(int stageNum, int levelNum) {
  return GetFlag(GetKeyHasClearedStage(stageNum, levelNum));
}
void DataManager::SetHasClearedStage(int stageNum, int levelNum) { SetFlag(GetKeyHasClearedStage(stageNum, levelNum)); }

bool DataManager::GetHasClearedExtra1() { return GetFlag(key_has_cleared_extra1); }
void DataManager::SetHasClearedExtra1() { SetFlag(key_has_cleared_extra1); }
bool DataManager::GetHasClearedExtra2() { return GetFlag(key_has_cleared_extra2); }
void DataManager::SetHasClearedExtra2() { SetFlag(key_has_cleared_extra2); }
bool DataManager::GetHasClearedExtra3() { return GetFlag(key_has_cleared_extra3); }
void DataManager::SetHasClearedExtra3() { SetFlag(key_has_cleared_extra3); }

bool DataManager::GetExtraBtnPushed() { return GetFlag(key_extra_btn_pushed); }
void DataManager::SetExtraBtnPushed() { SetFlag(key_extra_btn_pushed); }
bool DataManager::IsBuyExtra1Point() { return GetFlag(SAVE_KEY_BUY_EXTRA1_POINT); }
void DataManager::SetBuyExtra1Point() { SetFlag(SAVE_KEY_BUY_EXTRA1_POINT); }
bool DataManager::IsBuyExtra2Point() { return GetFlag(SAVE_KEY_BUY_EXTRA2_POINT); }
void DataManager::SetBuyExtra2Point() { SetFlag(SAVE_KEY_BUY_EXTRA2_POINT); }
bool DataManager::HasIdSendDone() { return GetFlag(SAVE_KEY_SEND_ID_DONE); }
void DataManager::SetIdSendDone() { SetFlag(SAVE_KEY_SEND_ID_DONE); }

bool DataManager::IsShunkanIdouMode() { return Prefs().GetInt(key_shunkan_idou_mode, 1) == 1; }
void DataManager::SetShunkanIdouMode(int isShunkanIdouMode) { Prefs().SetInt(key_shunkan_idou_mode, isShunkanIdouMode); }

int DataManager::GetPoint() { return Prefs().GetInt(SAVE_KEY_POINT, 0); }
void DataManager::SetPoint(int point) { Prefs().SetInt(SAVE_KEY_POINT, point); }

void DataManager::SetIdAndPass(const std::string& id, const std::string& pass) {
  Prefs().SetString(SAVE_KEY_ID, id);
  if (CredentialStore::Shared().Set(SAVE_KEY_PASS, pass) && Prefs().HasKey(SAVE_KEY_PASS)) Prefs().DeleteKey(SAVE_KEY_PASS);
}

std::string DataManager::getId() { return Prefs().GetString(SAVE_KEY_ID, ""); }

std::string DataManager::getPass() {
  PreferencesStore& prefs = Prefs();
  if (prefs.HasKey(SAVE_KEY_PASS)) {
    // Written in the clear by an earlier version; it is also the newest copy
    // (an earlier version never reads the protected one).
    std::string plain = prefs.GetString(SAVE_KEY_PASS, "");
    // The plain copy goes only once the protected one is safely stored.
    if (CredentialStore::Shared().Set(SAVE_KEY_PASS, plain)) prefs.DeleteKey(SAVE_KEY_PASS);
    return plain;
  }
  return CredentialStore::Shared().Get(SAVE_KEY_PASS).value_or("");
}

DateTime DataManager::GetNextLoginBonusTime() {
  std::string text = Prefs().GetString(SK_NEXT_LOGIN_BONUS_TIME, "");
  if (text.empty()) return NoBonusYet();
  int64_t binary = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
  std::optional<DateTime> dt;
  if (ec == std::errc() && ptr == text.data() + text.size()) dt = DateTime::FromBinary(binary);
  if (!dt) {
    // Only the game writes this; a damaged value must not lock the bonus away.
    Debug::LogWarning(std::string("Saved ") + SK_NEXT_LOGIN_BONUS_TIME + " (\"" + text +
                      "\") is not a date-time; the next login bonus is treated as due now.");
    return NoBonusYet();
  }
  return *dt;
}

void DataManager::SetNextLoginBonusTime(const DateTime& dt) {
  Prefs().SetString(SK_NEXT_LOGIN_BONUS_TIME, std::to_string(dt.ToBinary()));
}

std::optional<std::string> DataManager::GetStoredText(const std::string& key) {
  const PreferencesStore::Value* v = Prefs().Find(key);
  if (key == SAVE_KEY_PASS || !v) return std::nullopt;
  if (const int* i = std::get_if<int>(v)) return std::to_string(*i);
  return std::get<std::string>(*v);
}

}  // namespace mk
