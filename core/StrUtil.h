// The shared bilingual texts. Japanese when the system language is Japanese,
// English for every other language; chosen afresh at each request.
//
// A behaviour so screens can carry it next to themselves; it has no state, so
// every operation is also callable as StrUtil::GetStartStr().
#pragma once

#include <string>

#include "platform/engine/Object.h"

namespace mk {

// Hands out display texts through static functions, each returning its own std::string, so a
// caller may append to the result without touching the stored text. The private table keeps
// wording as pairs of C strings, one ending in _ja and one in _en, and getJaEnStr() picks one of
// two texts by language. The congratulation classes and EndGame copy a text into a label in their
// start hooks, so that label keeps the language found at that moment. Deriving from Behaviour only
// lets the class sit on an object; no call needs an instance.
class StrUtil : public Behaviour {
 public:
  /// True exactly when the system language is Japanese.
  static bool isJapanese();
  /// ja_str when isJapanese(), else en_str.
  static std::string getJaEnStr(const std::string& ja_str, const std::string& en_str);

  static std::string GetTitleStr();
  static std::string GetStartStr();
  static std::string GetReviewStr();
  static std::string GetEndStr();
  static std::string GetSelectVrModeStr();
  static std::string GetWithGoggleStr();
  static std::string GetWithoutGoggleStr();
  static std::string GetBackStr();
  static std::string GetNowLoadingWithVrGoggleStr();
  static std::string GetNowLoadingStr();
  // Shared by CongratsFadeOut, CongratsManagerExtra3 and CongratsEraserExtra1, so a change of
  // wording or length shows in all three labels.
  static std::string GetCongratsStr();
  static std::string GetEndGameStr();
  // EndGame::ThankText() joins this and GetRemoveVrGoggleStr() with no separator of its own, so
  // the second text has to bring the line break. Outside goggles mode this one stands alone and
  // must read as a complete message.
  static std::string GetThankStr();
  /// Begins with a line break: appended to GetThankStr() in goggles mode.
  static std::string GetRemoveVrGoggleStr();
  static std::string GetEndYesStr();
  static std::string GetThankStr2();
  /// Begins with a line break: appended to GetThankStr2() in goggles mode.
  static std::string GetRemoveVrGoggleStr2();
  // This getter and the next two have no _ja/_en pair in the private table, unlike the other
  // texts.
  static std::string GetPrivacyPolicy();
  static std::string GetBtnPictureTxt();
  static std::string GetWaitWithoutGogglesTxt();
  static std::string GetSelectMoveModeStr();
  static std::string GetTeleportStr();
  static std::string GetWalkStr();
  static std::string GetTeleportExplanationStr();
  static std::string GetWalkExplanationStr();
  static std::string GetTryMoveModeStr();
  static std::string GetMoveModeColonStr();
  static std::string GetTrySettingMoveModeStr();
  static std::string GetEndSettingMoveModeStr();
  static std::string GetNoGyroscopeStr();
  static std::string GetTutrialStr();
  static std::string GetMainStr();
  static std::string GetNowLoadingMainStageStr();

 private:
  // Declarations without a value: an entry that is used needs exactly one definition in a source
  // file. A new text takes both a _ja and an _en entry, and neither may be null, since building
  // the std::string that getJaEnStr() takes from a null pointer is undefined.
  static const char* const title_ja;
  static const char* const title_en;
  static const char* const start_ja;
  static const char* const start_en;
  static const char* const review_ja;
  static const char* const review_en;
  static const char* const end_ja;
  static const char* const end_en;
  static const char* const select_vr_mode_ja;
  static const char* const select_vr_mode_en;
  static const char* const with_goggle_ja;
  static const char* const with_goggle_en;
  static const char* const without_goggle_ja;
  static const char* const without_goggle_en;
  static const char* const back_ja;
  static const char* const back_en;
  static const char* const nowLoadingWithVrGoggle_ja;
  static const char* const nowLoadingWithVrGoggle_en;
  static const char* const nowLoading_ja;
  static const char* const nowLoading_en;
  static const char* const congrats_ja;
  static const char* const congrats_en;
  static const char* const end_game_ja;
  static const char* const end_game_en;
  static const char* const thank_ja;
  static const char* const thank_en;
  static const char* const remove_vr_goggle_ja;
  static const char* const remove_vr_goggle_en;
  static const char* const end_yes_ja;
  static const char* const end_yes_en;
  static const char* const thank_2_ja;
  static const char* const thank_2_en;
  static const char* const remove_vr_goggle_2_ja;
  static const char* const remove_vr_goggle_2_en;
  static const char* const select_move_mode_ja;
  static const char* const select_move_mode_en;
  static const char* const teleport_ja;
  static const char* const teleport_en;
  static const char* const walk_ja;
  static const char* const walk_en;
  static const char* const teleport_explanation_ja;
  static const char* const teleport_explanation_en;
  static const char* const walk_explanation_ja;
  static const char* const walk_explanation_en;
  static const char* const try_move_mode_ja;
  static const char* const try_move_mode_en;
  static const char* const move_mode_colon_ja;
  static const char* const move_mode_colon_en;
  static const char* const try_setting_move_mode_ja;
  static const char* const try_setting_move_mode_en;
  static const char* const end_try_setting_move_mode_ja;
  static const char* const end_try_setting_move_mode_en;
  static const char* const no_gyroscope_ja;
  static const char* const no_gyroscope_en;
  static const char* const tutrial_ja;
  static const char* const tutrial_en;
  static const char* const main_ja;
  static const char* const main_en;
  static const char* const now_loading_main_ja;
  static const char* const now_loading_main_en;
};

}  // namespace mk
