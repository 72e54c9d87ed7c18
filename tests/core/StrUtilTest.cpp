/*
 * Compares the game's texts with a table of Japanese and English strings and checks that the
 * language setting picks the right column. Japanese gets the first text, and the other languages
 * tried, Other included, get the English one. One loop calls the getters again for each language.
 * A second test looks at line breaks and at texts that are joined together, where a lost or
 * doubled newline would show.
 */
#include "core/StrUtil.h"

#include <gtest/gtest.h>

#include "core/Util.h"
#include "platform/engine/Device.h"

using namespace mk;

namespace {

// One row of the table. The getter is stored as a plain function pointer, which works because the
// getters are static, and is called anew for each language since its text depends on the setting
// at that moment. The name in op only serves the failure message.
struct Entry {
  const char* op;
  std::string (*get)();
  const char* ja;
  const char* en;
};

// Every text of the table, as the game's screens must show it.
const Entry kTable[] = {
    {"GetTitleStr", &StrUtil::GetTitleStr, "Mirekko", "Mirekko Game"},
    {"GetStartStr", &StrUtil::GetStartStr, "スタート", "Start"},
    {"GetReviewStr", &StrUtil::GetReviewStr, "評価する", "Review"},
    {"GetEndStr", &StrUtil::GetEndStr, "終了", "End"},
    {"GetSelectVrModeStr", &StrUtil::GetSelectVrModeStr, "VRモードを選択", "Select VR Mode"},
    {"GetWithGoggleStr", &StrUtil::GetWithGoggleStr, "VRゴーグルを使ってプレイ", "Play with VR Goggles"},
    {"GetWithoutGoggleStr", &StrUtil::GetWithoutGoggleStr, "VRゴーグルを使わずにプレイ", "Play without VR Goggles"},
    {"GetBackStr", &StrUtil::GetBackStr, "戻る", "Back"},
    {"GetNowLoadingWithVrGoggleStr", &StrUtil::GetNowLoadingWithVrGoggleStr, "VRゴーグルをセットしてください。\nロード中です。", "Set VR Goggles.\nNow loading..."},
    {"GetNowLoadingStr", &StrUtil::GetNowLoadingStr, "ロード中です。", "Now loading..."},
    {"GetCongratsStr", &StrUtil::GetCongratsStr, "脱出成功！", "Congratulations!"},
    {"GetEndGameStr", &StrUtil::GetEndGameStr, "終了しますか？", "End Game?"},
    {"GetThankStr", &StrUtil::GetThankStr, "プレイ頂き、\nありがとう\nございました！", "Thank you\nfor playing!"},
    {"GetRemoveVrGoggleStr", &StrUtil::GetRemoveVrGoggleStr, "\nVR ゴーグルを\n外してください。", "\nRemove\nthe VR Goggles."},
    {"GetEndYesStr", &StrUtil::GetEndYesStr, "終了", "Yes"},
    {"GetThankStr2", &StrUtil::GetThankStr2, "プレイ頂き、ありがとうございました！", "Thank you for playing!"},
    {"GetRemoveVrGoggleStr2", &StrUtil::GetRemoveVrGoggleStr2, "\nVR ゴーグルを外してください。", "\nRemove the VR Goggles."},
    {"GetPrivacyPolicy", &StrUtil::GetPrivacyPolicy, "プライバシー\nポリシー", "Privacy\nPolicy"},
    {"GetBtnPictureTxt", &StrUtil::GetBtnPictureTxt, "絵", "Pictures"},
    {"GetWaitWithoutGogglesTxt", &StrUtil::GetWaitWithoutGogglesTxt, "読み込み中です。\nVRゴーグルは\nつけずにお待ち下さい。", "Now loading...\nPlease wait without\nsetting VR Goggles."},
    {"GetSelectMoveModeStr", &StrUtil::GetSelectMoveModeStr, "移動モードを選択", "Select Move Mode"},
    {"GetTeleportStr", &StrUtil::GetTeleportStr, "テレポート", "Teleport"},
    {"GetWalkStr", &StrUtil::GetWalkStr, "歩く", "Walk"},
    {"GetTeleportExplanationStr", &StrUtil::GetTeleportExplanationStr, "テレポートモードはVR酔いしずらいですが、\nこのモードは迫力が控えめです。", "In Teleport Mode, many people will avoid VR sickness,\nbut this mode is not dynamic."},
    {"GetWalkExplanationStr", &StrUtil::GetWalkExplanationStr, "歩くモードは臨場感がありますが、\nVR酔いしやすいモードです。", "Walk Mode is dynamic,\nbut in this mode, you may get VR sickness."},
    {"GetTryMoveModeStr", &StrUtil::GetTryMoveModeStr, "移動を試す", "Try Move Mode"},
    {"GetMoveModeColonStr", &StrUtil::GetMoveModeColonStr, "移動モード : ", "Move Mode : "},
    {"GetTrySettingMoveModeStr", &StrUtil::GetTrySettingMoveModeStr, "移動モードの確認と設定", "Try and Select Move Mode"},
    {"GetEndSettingMoveModeStr", &StrUtil::GetEndSettingMoveModeStr, "移動モードの確認と設定を終了します。", "End trying and selecting move mode."},
    {"GetNoGyroscopeStr", &StrUtil::GetNoGyroscopeStr, "大変申し訳ありませんが、ゲームをプレイできません。\nこのデバイスにはジャイロセンサーが搭載されておらず、\nデバイスの向きを検知できません。\nお手数ですが、ジャイロセンサーを搭載した別のデバイスで本アプリを起動してください。", "Sorry,you cannot play this game.\nYour device does not have gyroscope sensor, which is\nneeded to recognize the direction of the device.\nPlease run this app on other device with gyroscope sensor."},
    {"GetTutrialStr", &StrUtil::GetTutrialStr, "練習", "Tutorial"},
    {"GetMainStr", &StrUtil::GetMainStr, "メイン", "Main"},
    {"GetNowLoadingMainStageStr", &StrUtil::GetNowLoadingMainStageStr, "クリア！\nメインステージを\n読み込み中...", "Nice clear tutorial!\nNow loading\nMain Stage..."},
};

// Sets the language for a scope. The destructor goes back to English and not to the language set
// before, so a nested guard does not restore the outer one's choice.
struct ScopedLanguage {
  explicit ScopedLanguage(SystemLanguage l) { Application::SetSystemLanguage(l); }
  ~ScopedLanguage() { Application::SetSystemLanguage(SystemLanguage::English); }
};

}  // namespace

TEST(StrUtil, EveryTextInEveryLanguage) {
  // Seven of these eight must give the English text. A third translation would need another column
  // in Entry and a wider choice than the ja flag below.
  const SystemLanguage languages[] = {SystemLanguage::Japanese, SystemLanguage::English, SystemLanguage::Chinese,
                                      SystemLanguage::Korean,   SystemLanguage::French,  SystemLanguage::German,
                                      SystemLanguage::Spanish,  SystemLanguage::Other};
  StrUtil asComponent;  // screens call it through the component they carry
  for (SystemLanguage lang : languages) {
    // Lives for one pass of the loop, so English is set again between languages and after the last
    // one.
    ScopedLanguage scoped(lang);
    bool ja = lang == SystemLanguage::Japanese;
    EXPECT_EQ(StrUtil::isJapanese(), ja);
    EXPECT_EQ(Util::IsJapanese(), ja);
    EXPECT_EQ(asComponent.getJaEnStr("ja", "en"), ja ? "ja" : "en");
    // EXPECT and not ASSERT, so one wrong text does not hide the rest of the table.
    for (const Entry& e : kTable) EXPECT_EQ(e.get(), ja ? e.ja : e.en) << e.op << " in language " << int(lang);
  }
}

TEST(StrUtil, LineBreaksAndFullWidthPunctuationAreKept) {
  ScopedLanguage ja(SystemLanguage::Japanese);
  // Spelled as UTF-8 bytes, five characters of three bytes each, so the check does not depend on
  // how this source file is encoded. An ASCII "!" at the end would not match.
  EXPECT_EQ(StrUtil::GetCongratsStr(), "\xE8\x84\xB1\xE5\x87\xBA\xE6\x88\x90\xE5\x8A\x9F\xEF\xBC\x81");  // ends in U+FF01
  EXPECT_EQ(StrUtil::GetRemoveVrGoggleStr().substr(0, 1), "\n");
  // The break between the two sentences is the leading newline of the second text; the first ends
  // without one. A newline added to the end of the first would leave a blank line.
  EXPECT_EQ(StrUtil::GetThankStr() + StrUtil::GetRemoveVrGoggleStr(),
            "プレイ頂き、\nありがとう\nございました！\nVR ゴーグルを\n外してください。");
  // Takes over from Japanese while the ja guard is still alive. Both destructors set English at
  // the end, so their order does not matter.
  ScopedLanguage en(SystemLanguage::English);
  EXPECT_EQ(StrUtil::GetThankStr2() + StrUtil::GetRemoveVrGoggleStr2(), "Thank you for playing!\nRemove the VR Goggles.");
  // The space before "Walk" belongs to the colon text, so callers join the two without adding one.
  EXPECT_EQ(StrUtil::GetMoveModeColonStr() + StrUtil::GetWalkStr(), "Move Mode : Walk");
}
