// The single gateway to saved progress. No other class touches the
// preferences store or the credential store.
//
// Flags are stored as 1 and read true only when the stored integer is exactly
// 1; absent keys read as their defaults. Writes reach the disk at once.
#pragma once

#include <optional>
#include <string>

#include "core/DateTime.h"

namespace mk {

class DataManager {
 public:
  DataManager() = delete;

  // Keys of the preferences store; each constant's name is its text.
  static constexpr const char* key_has_cleared = "key_has_cleared";
  static constexpr const char* key_has_cleared_stage1_1 = "key_has_cleared_stage1_1";
  static constexpr const char* key_has_cleared_stage2_1 = "key_has_cleared_stage2_1";
  static constexpr const char* key_has_cleared_stage2_2 = "key_has_cleared_stage2_2";
  /// Prefix of the Stage 3 room keys: prefix + stage + "_" + room.
  static constexpr const char* key_has_cleared_stage_header_ = "key_has_cleared_stage_header_";
  static constexpr const char* key_has_cleared_extra1 = "key_has_cleared_extra1";
  static constexpr const char* key_has_cleared_extra2 = "key_has_cleared_extra2";
  static constexpr const char* key_has_cleared_extra3 = "key_has_cleared_extra3";
  static constexpr const char* key_shunkan_idou_mode = "key_shunkan_idou_mode";
  static constexpr const char* key_extra_btn_pushed = "key_extra_btn_pushed";
  static constexpr const char* SAVE_KEY_POINT = "SAVE_KEY_POINT";
  static constexpr const char* SAVE_KEY_BUY_EXTRA1_POINT = "SAVE_KEY_BUY_EXTRA1_POINT";
  static constexpr const char* SAVE_KEY_BUY_EXTRA2_POINT = "SAVE_KEY_BUY_EXTRA2_POINT";
  static constexpr const char* SAVE_KEY_SEND_ID_DONE = "SAVE_KEY_SEND_ID_DONE";
  static constexpr const char* SAVE_KEY_ID = "SAVE_KEY_ID";
  /// Name of the password in the credential store (and of the plain entry an
  /// earlier version wrote, which is migrated on first read).
  static constexpr const char* SAVE_KEY_PASS = "SAVE_KEY_PASS";
  static constexpr const char* SK_NEXT_LOGIN_BONUS_TIME = "SK_NEXT_LOGIN_BONUS_TIME";

  // --- cleared rooms and stages (setters write 1; nothing clears a flag) ---
  static bool GetHasCleared();          ///< Stage 1 cleared
  static void SetHasCleared();
  static bool GetHasCleared_1_1();      ///< Stage 1, first room
  static void SetHasCleared_1_1();
  static bool GetHasCleared_2_1();      ///< Stage 2, first room
  static void SetHasCleared_2_1();
  static bool GetHasCleared_2_2();      ///< Stage 2, second room
  static void SetHasCleared_2_2();
  /// Stage 3 rooms: key "key_has_cleared_stage_header_<stage>_<room>".
  static bool GetHasClearedStage(int stageNum, int levelNum);
  static void SetHasClearedStage(int stageNum, int levelNum);
  static bool GetHasClearedExtra1();
  static void SetHasClearedExtra1();
  static bool GetHasClearedExtra2();
  static void SetHasClearedExtra2();
  static bool GetHasClearedExtra3();
  static void SetHasClearedExtra3();

  // --- start-screen and points flags ---
  static bool GetExtraBtnPushed();      ///< the Extra panel was opened once
  static void SetExtraBtnPushed();
  static bool IsBuyExtra1Point();       ///< Extra 1 bought with points
  static void SetBuyExtra1Point();
  static bool IsBuyExtra2Point();
  static void SetBuyExtra2Point();
  static bool HasIdSendDone();          ///< a friend ID was sent successfully
  static void SetIdSendDone();

  // --- move mode: true / 1 = teleport (the default), false / 0 = walk ---
  static bool IsShunkanIdouMode();
  /// Stores the value given (1 teleport, 0 walk).
  static void SetShunkanIdouMode(int isShunkanIdouMode);
  static void SetShunkanIdouMode(bool isShunkanIdouMode) { SetShunkanIdouMode(isShunkanIdouMode ? 1 : 0); }

  // --- points ---
  static int GetPoint();
  /// Stores the total given.
  static void SetPoint(int point);

  // --- server player ID; the password lives in the credential store ---
  static void SetIdAndPass(const std::string& id, const std::string& pass);
  static std::string getId();
  /// Empty when none. A plain-store copy left by an earlier version is moved
  /// into the credential store on the first read.
  static std::string getPass();

  // --- next login bonus: decimal text of DateTime::ToBinary() ---
  /// Empty or unreadable text reads as 1980-01-01 00:00:00 (bonus due at once).
  static DateTime GetNextLoginBonusTime();
  static void SetNextLoginBonusTime(const DateTime& dt);

  // --- tools ---
  /// The saved value of `key` as text (an integer in decimal), or null when
  /// absent. For automation scripts (`expect-pref`) and bug reports; the
  /// password is never given out this way (always null).
  static std::optional<std::string> GetStoredText(const std::string& key);

 private:
  static std::string GetKeyHasClearedStage(int stageNum, int levelNum);
  static bool GetFlag(const std::string& key);
  static void SetFlag(const std::string& key);
};

}  // namespace mk
