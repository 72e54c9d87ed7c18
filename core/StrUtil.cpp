/*
 * Supplies the game's on-screen texts in Japanese or English. Most texts are pairs of constants
 * ending in _ja and _en; a getter hands its pair to getJaEnStr, which asks isJapanese and returns
 * the matching one. Three getters keep both texts inline instead. Nothing is remembered between
 * calls, so the getters can be used in any order and without prior setup.
 */
#include "core/StrUtil.h"

#include "platform/engine/Device.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(StrUtil);

// These pointers are set to string literals at compile time, so they are ready even while other
// files' static objects are being built. A new text needs both language versions here and a getter
// below that pairs them.
const char* const StrUtil::title_ja = "Mirekko";
const char* const StrUtil::title_en = "Mirekko Game";
const char* const StrUtil::start_ja = "スタート";
const char* const StrUtil::start_en = "Start";
const char* const StrUtil::review_ja = "評価する";
const char* const StrUtil::review_en = "Review";
const char* const StrUtil::end_ja = "終了";
const char* const StrUtil::end_en = "End";
const char* const StrUtil::select_vr_mode_ja = "VRモードを選択";
const char* const StrUtil::select_vr_mode_en = "Select VR Mode";
const char* const StrUtil::with_goggle_ja = "VRゴーグルを使ってプレイ";
const char* const StrUtil::with_goggle_en = "Play with VR Goggles";
const char* const StrUtil::without_goggle_ja = "VRゴーグルを使わずにプレイ";
const char* const StrUtil::without_goggle_en = "Play without VR Goggles";
const char* const StrUtil::back_ja = "戻る";
const char* const StrUtil::back_en = "Back";
// This pair asks the player to put the goggles on, while nowLoading says just that loading is
// under way. Choosing between them is left to the caller, as nothing here knows the display mode.
const char* const StrUtil::nowLoadingWithVrGoggle_ja = "VRゴーグルをセットしてください。\nロード中です。";
const char* const StrUtil::nowLoadingWithVrGoggle_en = "Set VR Goggles.\nNow loading...";
const char* const StrUtil::nowLoading_ja = "ロード中です。";
const char* const StrUtil::nowLoading_en = "Now loading...";
const char* const StrUtil::congrats_ja = "脱出成功！";
const char* const StrUtil::congrats_en = "Congratulations!";
const char* const StrUtil::end_game_ja = "終了しますか？";
const char* const StrUtil::end_game_en = "End Game?";
// The line breaks inside the texts are part of the layout: this version spreads the sentence over
// short lines, and thank_2 holds the same words on one line. A change of wording has to be made in
// both.
const char* const StrUtil::thank_ja = "プレイ頂き、\nありがとう\nございました！";
const char* const StrUtil::thank_en = "Thank you\nfor playing!";
// The leading line break lets this text be appended to another one, such as thank, and still start
// on its own line.
const char* const StrUtil::remove_vr_goggle_ja = "\nVR ゴーグルを\n外してください。";
const char* const StrUtil::remove_vr_goggle_en = "\nRemove\nthe VR Goggles.";
// Kept apart from end_ja and end_en because the English differs: the Japanese is the same word in
// both, but here it answers the question in end_game, so English says "Yes" rather than "End".
const char* const StrUtil::end_yes_ja = "終了";
const char* const StrUtil::end_yes_en = "Yes";
const char* const StrUtil::thank_2_ja = "プレイ頂き、ありがとうございました！";
const char* const StrUtil::thank_2_en = "Thank you for playing!";
// Drops the inner breaks of remove_vr_goggle but keeps the leading one, so it can follow thank_2
// in the same way.
const char* const StrUtil::remove_vr_goggle_2_ja = "\nVR ゴーグルを外してください。";
const char* const StrUtil::remove_vr_goggle_2_en = "\nRemove the VR Goggles.";
const char* const StrUtil::select_move_mode_ja = "移動モードを選択";
const char* const StrUtil::select_move_mode_en = "Select Move Mode";
const char* const StrUtil::teleport_ja = "テレポート";
const char* const StrUtil::teleport_en = "Teleport";
const char* const StrUtil::walk_ja = "歩く";
const char* const StrUtil::walk_en = "Walk";
const char* const StrUtil::teleport_explanation_ja = "テレポートモードはVR酔いしずらいですが、\nこのモードは迫力が控えめです。";
const char* const StrUtil::teleport_explanation_en = "In Teleport Mode, many people will avoid VR sickness,\nbut this mode is not dynamic.";
const char* const StrUtil::walk_explanation_ja = "歩くモードは臨場感がありますが、\nVR酔いしやすいモードです。";
const char* const StrUtil::walk_explanation_en = "Walk Mode is dynamic,\nbut in this mode, you may get VR sickness.";
const char* const StrUtil::try_move_mode_ja = "移動を試す";
const char* const StrUtil::try_move_mode_en = "Try Move Mode";
// Ends in a colon and a space so that a mode name can follow directly: with teleport_en appended
// it reads "Move Mode : Teleport".
const char* const StrUtil::move_mode_colon_ja = "移動モード : ";
const char* const StrUtil::move_mode_colon_en = "Move Mode : ";
const char* const StrUtil::try_setting_move_mode_ja = "移動モードの確認と設定";
const char* const StrUtil::try_setting_move_mode_en = "Try and Select Move Mode";
const char* const StrUtil::end_try_setting_move_mode_ja = "移動モードの確認と設定を終了します。";
const char* const StrUtil::end_try_setting_move_mode_en = "End trying and selecting move mode.";
// Broken by hand into four lines in both languages, in English even in the middle of a sentence.
// Longer wording needs its breaks placed again.
const char* const StrUtil::no_gyroscope_ja = "大変申し訳ありませんが、ゲームをプレイできません。\nこのデバイスにはジャイロセンサーが搭載されておらず、\nデバイスの向きを検知できません。\nお手数ですが、ジャイロセンサーを搭載した別のデバイスで本アプリを起動してください。";
const char* const StrUtil::no_gyroscope_en = "Sorry,you cannot play this game.\nYour device does not have gyroscope sensor, which is\nneeded to recognize the direction of the device.\nPlease run this app on other device with gyroscope sensor.";
const char* const StrUtil::tutrial_ja = "練習";
const char* const StrUtil::tutrial_en = "Tutorial";
const char* const StrUtil::main_ja = "メイン";
const char* const StrUtil::main_en = "Main";
const char* const StrUtil::now_loading_main_ja = "クリア！\nメインステージを\n読み込み中...";
const char* const StrUtil::now_loading_main_en = "Nice clear tutorial!\nNow loading\nMain Stage...";

// Asks the system on each call and caches nothing. Any language other than Japanese counts as not
// Japanese and so leads to English.
bool StrUtil::isJapanese() { return Application::systemLanguage() == SystemLanguage::Japanese; }

// Both arguments become std::string objects before the choice is made, so neither may be a null
// pointer, even the one not used. The result is a copy that the caller owns.
std::string StrUtil::getJaEnStr(const std::string& ja_str, const std::string& en_str) {
  return isJapanese() ? ja_str : en_str;
}

// The language is settled at the moment of the call. A label filled from a getter keeps that text
// until it is filled again. Passing the Japanese text first matters, since both parameters have
// the same type and the compiler would accept a swapped pair.
std::string StrUtil::GetTitleStr() { return getJaEnStr(title_ja, title_en); }
std::string StrUtil::GetStartStr() { return getJaEnStr(start_ja, start_en); }
std::string StrUtil::GetReviewStr() { return getJaEnStr(review_ja, review_en); }
std::string StrUtil::GetEndStr() { return getJaEnStr(end_ja, end_en); }
std::string StrUtil::GetSelectVrModeStr() { return getJaEnStr(select_vr_mode_ja, select_vr_mode_en); }
std::string StrUtil::GetWithGoggleStr() { return getJaEnStr(with_goggle_ja, with_goggle_en); }
std::string StrUtil::GetWithoutGoggleStr() { return getJaEnStr(without_goggle_ja, without_goggle_en); }
std::string StrUtil::GetBackStr() { return getJaEnStr(back_ja, back_en); }
std::string StrUtil::GetNowLoadingWithVrGoggleStr() { return getJaEnStr(nowLoadingWithVrGoggle_ja, nowLoadingWithVrGoggle_en); }
std::string StrUtil::GetNowLoadingStr() { return getJaEnStr(nowLoading_ja, nowLoading_en); }
std::string StrUtil::GetCongratsStr() { return getJaEnStr(congrats_ja, congrats_en); }
std::string StrUtil::GetEndGameStr() { return getJaEnStr(end_game_ja, end_game_en); }
std::string StrUtil::GetThankStr() { return getJaEnStr(thank_ja, thank_en); }
std::string StrUtil::GetRemoveVrGoggleStr() { return getJaEnStr(remove_vr_goggle_ja, remove_vr_goggle_en); }
std::string StrUtil::GetEndYesStr() { return getJaEnStr(end_yes_ja, end_yes_en); }
std::string StrUtil::GetThankStr2() { return getJaEnStr(thank_2_ja, thank_2_en); }
std::string StrUtil::GetRemoveVrGoggleStr2() { return getJaEnStr(remove_vr_goggle_2_ja, remove_vr_goggle_2_en); }
// Both texts stand here rather than among the constants, so a change of wording is made in this
// body.
std::string StrUtil::GetPrivacyPolicy() {
  return getJaEnStr("プライバシー\nポリシー",
                    "Privacy\nPolicy");
}
std::string StrUtil::GetBtnPictureTxt() {
  return getJaEnStr("絵",
                    "Pictures");
}
// ScriptForStartSceneForGvr::Start calls this both through a component and by class name when the
// component is absent, so it must stay static and free of object state. It asks the player to
// leave the goggles off, the opposite of nowLoadingWithVrGoggle.
std::string StrUtil::GetWaitWithoutGogglesTxt() {
  return getJaEnStr("読み込み中です。\nVRゴーグルは\nつけずにお待ち下さい。",
                    "Now loading...\nPlease wait without\nsetting VR Goggles.");
}
std::string StrUtil::GetSelectMoveModeStr() { return getJaEnStr(select_move_mode_ja, select_move_mode_en); }
std::string StrUtil::GetTeleportStr() { return getJaEnStr(teleport_ja, teleport_en); }
std::string StrUtil::GetWalkStr() { return getJaEnStr(walk_ja, walk_en); }
std::string StrUtil::GetTeleportExplanationStr() { return getJaEnStr(teleport_explanation_ja, teleport_explanation_en); }
std::string StrUtil::GetWalkExplanationStr() { return getJaEnStr(walk_explanation_ja, walk_explanation_en); }
std::string StrUtil::GetTryMoveModeStr() { return getJaEnStr(try_move_mode_ja, try_move_mode_en); }
std::string StrUtil::GetMoveModeColonStr() { return getJaEnStr(move_mode_colon_ja, move_mode_colon_en); }
std::string StrUtil::GetTrySettingMoveModeStr() { return getJaEnStr(try_setting_move_mode_ja, try_setting_move_mode_en); }
// The getter's name is shorter than that of its constants: it reads the end_try_setting_move_mode
// pair, the closing counterpart of try_setting_move_mode.
std::string StrUtil::GetEndSettingMoveModeStr() { return getJaEnStr(end_try_setting_move_mode_ja, end_try_setting_move_mode_en); }
std::string StrUtil::GetNoGyroscopeStr() { return getJaEnStr(no_gyroscope_ja, no_gyroscope_en); }
std::string StrUtil::GetTutrialStr() { return getJaEnStr(tutrial_ja, tutrial_en); }
std::string StrUtil::GetMainStr() { return getJaEnStr(main_ja, main_en); }
// Covers the step from tutorial to main stage: the text reports the tutorial as cleared, so it
// does not suit other loads, for which GetNowLoadingStr has the neutral wording.
std::string StrUtil::GetNowLoadingMainStageStr() { return getJaEnStr(now_loading_main_ja, now_loading_main_en); }

}  // namespace mk
