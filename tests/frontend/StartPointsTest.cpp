// The start scene's points operations that need no game server.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "frontend/StartScript.h"
#include "frontend/StartTestSupport.h"
#include "support/Capture.h"

using namespace mk;
using mk::test::StartSceneTest;

namespace {

// Finds the controller afresh in the current world. It is of use only once the start scene is
// open, and a result should not be kept across another Open.
StartScript* Script() { return World::Current().FindObjectOfType<StartScript>(); }

TEST(StartPoints, ThePointsPanelSpeaksJapaneseOnlySoOnlyJapanesePlayersAreOfferedIt) {
  {
    // The inner block ends this fixture before the Japanese one is built, so two start scenes
    // never live side by side.
    StartSceneTest t(SystemLanguage::English);
    t.Open();
    EXPECT_FALSE(t.Active("BtnPoint"));
  }
  StartSceneTest t(SystemLanguage::Japanese);
  t.Open();
  EXPECT_TRUE(t.Active("BtnPoint"));
}

TEST(StartPoints, ThirtyNinePointsAreNotEnoughAndChangeNothing) {
  StartSceneTest t(SystemLanguage::Japanese);
  // One point below the price of 40. With the forty-point test below this fixes the limit exactly:
  // 39 is refused, 40 is accepted.
  DataManager::SetPoint(39);
  t.Open();
  ASSERT_TRUE(t.Press("BtnPoint"));
  EXPECT_EQ(t.Label("TextHowToUsePoint")->text,
            "ポイントを使ってエクストラステージを解放できます。\n現在39ポイント持っています。");
  ASSERT_TRUE(t.Press("PointBtnExtra1"));
  ASSERT_TRUE(t.Active("CanvasMsg"));
  EXPECT_EQ(t.Label("TextMsg")->text, "ポイントが足りません。\n(現在39ポイント)");
  EXPECT_EQ(t.Label("TextMsg")->fontSize, 40);
  // A refusal must leave both the balance and the bought flag as they were; a change to just one
  // would lose points or give the stage away.
  EXPECT_EQ(DataManager::GetPoint(), 39);
  EXPECT_FALSE(DataManager::IsBuyExtra1Point());
}

TEST(StartPoints, FortyPointsUnlockThenTheSecondPressGoesToTheGogglesChoiceAndBackToPoints) {
  StartSceneTest t(SystemLanguage::Japanese);
  DataManager::SetPoint(40);
  t.Open();
  // A clip with a known name, so the purchase sound can be recognised in the log.
  auto buy = std::make_shared<AudioClip>();
  buy->name = "test_buy";
  Script()->buySe = buy;
  ASSERT_TRUE(t.Press("BtnPoint"));
  EXPECT_EQ(t.Label("PointBtnExtra1/Text")->text, "エクストラ１\n<size=25><i><color=#f00>40ポイント</color></i></size>");
  AudioLog::Clear();
  // The same button has two jobs. The first press pays, 40 - 40 = 0, and drops the price from the
  // label; once bought, a press goes on to the goggles choice without paying again.
  ASSERT_TRUE(t.Press("PointBtnExtra1"));
  // The balance exists twice, in the controller and in the save, and the two have to agree after a
  // purchase.
  EXPECT_EQ(Script()->point, 0);
  EXPECT_EQ(DataManager::GetPoint(), 0);
  EXPECT_TRUE(DataManager::IsBuyExtra1Point());
  EXPECT_EQ(t.Label("PointBtnExtra1/Text")->text, "エクストラ１");
  EXPECT_EQ(t.Label("TextMsg")->text, "40ポイントを支払いました。\nエクストラ１をプレイできます。");
  auto played = AudioLog::PlayedClips();
  // Searches the log instead of comparing it whole, because the press may play other clips besides
  // the purchase sound.
  EXPECT_NE(std::find(played.begin(), played.end(), "test_buy"), played.end());
  ASSERT_TRUE(t.Press("CanvasMsg/BtnClose"));
  EXPECT_FALSE(t.Active("CanvasMsg"));

  ASSERT_TRUE(t.Press("PointBtnExtra1"));
  EXPECT_EQ(Script()->startLevelScene, "extra_1");
  EXPECT_TRUE(t.Active("CanvasSelectVr"));
  ASSERT_TRUE(t.Press("BtnBackToStart"));
  EXPECT_TRUE(t.Active("CanvasPoint"));
}

TEST(StartPoints, ExtraTwoCannotBeBoughtBeforeExtraOneIsCleared) {
  StartSceneTest t(SystemLanguage::Japanese);
  // Points are not what is missing here: the message asks for Extra 1 to be cleared first, and the
  // 80 points stay untouched.
  DataManager::SetPoint(80);
  t.Open();
  ASSERT_TRUE(t.Press("BtnPoint"));
  ASSERT_TRUE(t.Press("PointBtnExtra2"));
  EXPECT_EQ(t.Label("TextMsg")->text, "まず、エクストラ１を\nクリアしてください。");
  EXPECT_EQ(DataManager::GetPoint(), 80);
  EXPECT_FALSE(DataManager::IsBuyExtra2Point());
}

TEST(StartPoints, FriendIdMustBeGivenAndNotOnesOwn) {
  StartSceneTest t(SystemLanguage::Japanese);
  // The player's own ID is saved before Open. It is shown in the prompt and is the value a typed
  // ID is compared with.
  DataManager::SetIdAndPass("ABCDE", "0123456789");
  t.Open();
  ASSERT_TRUE(t.Press("BtnPoint"));
  ASSERT_TRUE(t.Press("BtnShowSendId"));
  EXPECT_NE(t.Label("TextInputIdMsg")->text.find("あなたのIDは「ABCDE」です。"), std::string::npos);
  // The three sends follow the order of the checks: empty input, then the own ID, then a foreign
  // ID that passes both and gets as far as sending.
  ASSERT_TRUE(t.Press("BtnSendId"));
  EXPECT_EQ(t.Label("TextMsg")->text, "IDを入力してください。");
  t.Obj("InputFieldId")->GetComponent<InputField>()->SetTextAsTyped("ABCDE");
  ASSERT_TRUE(t.Press("BtnSendId"));
  EXPECT_EQ(t.Label("TextMsg")->text, "自分以外のIDを\n入力してください。");
  // With no server client a real send fails the way a lost connection does.
  t.Obj("InputFieldId")->GetComponent<InputField>()->SetTextAsTyped("FGHIJ");
  ASSERT_TRUE(t.Press("BtnSendId"));
  EXPECT_EQ(t.Label("TextMsg")->text, "送信失敗しました。\n入力したIDか、ネットワーク接続を\n確認してください。");
  // The flag is left unset after a failed send, so the player can try again; once it is set, the
  // input stays disabled, as the next test shows.
  EXPECT_FALSE(DataManager::HasIdSendDone());
}

TEST(StartPoints, AFriendIdSentBeforeKeepsTheInputDisabled) {
  StartSceneTest t(SystemLanguage::Japanese);
  DataManager::SetIdSendDone();
  t.Open();
  // Read through the controller's fields, because the panel with the input is never opened in this
  // test.
  EXPECT_FALSE(Script()->inputFieldId->interactable);
  EXPECT_FALSE(Script()->btnSendId->interactable);
}

TEST(StartPoints, AddPointStoresTheBalance) {
  StartSceneTest t(SystemLanguage::Japanese);
  DataManager::SetPoint(5);
  t.Open();
  // 5 + 20 = 25 must reach the save and the text in the same call, even though the points panel is
  // closed.
  Script()->AddPoint(20);
  EXPECT_EQ(DataManager::GetPoint(), 25);
  EXPECT_EQ(Script()->textHowToUsePoint->text,
            "ポイントを使ってエクストラステージを解放できます。\n現在25ポイント持っています。");
}

}  // namespace
