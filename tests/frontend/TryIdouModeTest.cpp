/*
 * Checks the room where the player tries out and picks a move mode: its board texts, the two mode
 * switches, the board's position and the end button. Every test creates a TrialRoom, calls Enter
 * and then lets simulated time pass or reads the objects directly. Input is gaze: a test aims at a
 * block and steps past its wait time. The chosen mode exists twice, as the running value in
 * GeneralParam and the stored one in DataManager, and the switch test compares both.
 */
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/StrUtil.h"
#include "frontend/StartTestSupport.h"
#include "frontend/TryIdouModeEndScript.h"
#include "frontend/TryIdouModeManager.h"
#include "gaze/MyReticle2.h"
#include "movement/PlayerMoverManagerGeneral.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Rendering.h"
#include "sound/TryIdouModeSoundManager.h"

using namespace mk;
using namespace mk::TryIdouMode;
using mk::test::StartSceneTest;

namespace {

// Adds the trial room to the start-scene set-up, which brings fresh stores and default settings.
// The helpers look objects up on every call and several dereference the result at once, so use
// them after Enter.
struct TrialRoom : StartSceneTest {
  explicit TrialRoom(SystemLanguage lang = SystemLanguage::English) : StartSceneTest(lang) {}
  void Enter() {
    ASSERT_TRUE(f.Load(SceneNames::TryIdouMode));
    f.Step(2);
  }
  TryIdouModeManager* manager() const { return World::Current().FindObjectOfType<TryIdouModeManager>(); }
  TryIdouModeEndScript* end() const { return World::Current().FindObjectOfType<TryIdouModeEndScript>(); }
  Toggle* toggle(const char* name) const { return GameObject::Find(name)->GetComponent<Toggle>(); }
  std::string endInfo() const { return GameObject::Find("TxtEndInfo")->GetComponent<Text>()->text; }
  Vector3 playerPos() const { return GameObject::Find("Player")->transform()->position(); }
};

TEST(TryIdouMode, BoardShowsTheTableTextsAndTheSavedMode) {
  TrialRoom t(SystemLanguage::Japanese);
  DataManager::SetShunkanIdouMode(0);  // entered on its own, the room takes the saved mode
  t.Enter();
  EXPECT_EQ(t.Label("TxtTryAndSelectMoveMode")->text, "移動モードの確認と設定");
  EXPECT_EQ(t.Label("TglTeleport/Label")->text, "テレポート");
  EXPECT_EQ(t.Label("TglWalk/Label")->text, "歩く");
  EXPECT_EQ(t.Label("TxtBtnEnd")->text, "終了");
  EXPECT_EQ(t.Label("TxtExplanationTeleport")->text, StrUtil::GetTeleportExplanationStr());
  EXPECT_FALSE(t.toggle("TglTeleport")->isOn());
  EXPECT_TRUE(t.toggle("TglWalk")->isOn());
  EXPECT_EQ(t.endInfo(), "");
}

TEST(TryIdouMode, GazingAtASwitchChangesTheModeStoresItAndPlaysTheToggleSound) {
  TrialRoom t;
  // Begins in teleport mode, so that gazing at the walk switch is a real change.
  GeneralParam::isShunkanIdouMode = true;
  t.Enter();
  // The clip has a name and no sound data, which is enough because AudioLog is compared by clip
  // name. Clearing the log afterwards drops whatever was played while entering.
  auto clip = std::make_shared<AudioClip>();
  clip->name = "test_tgl_change";
  t.Obj("SoundManager")->GetComponent<TryIdouModeSoundManager>()->tglChange = clip;
  AudioLog::Clear();
  t.f.AimAt("TglWalkBlock");
  // 1.7 s is a little more than the default 1.5 s gaze wait.
  t.f.StepSeconds(1.7f);
  EXPECT_FALSE(GeneralParam::isShunkanIdouMode);
  EXPECT_FALSE(DataManager::IsShunkanIdouMode());
  EXPECT_TRUE(t.toggle("TglWalk")->isOn());
  EXPECT_FALSE(t.toggle("TglTeleport")->isOn());
  // Comparing the whole list also proves that the sound played exactly once.
  EXPECT_EQ(AudioLog::PlayedClips(), std::vector<std::string>{"test_tgl_change"});

  t.f.AimAt("TglTeleportBlock");
  t.f.StepSeconds(1.7f);
  EXPECT_TRUE(GeneralParam::isShunkanIdouMode);
  EXPECT_TRUE(DataManager::IsShunkanIdouMode());
  EXPECT_TRUE(t.toggle("TglTeleport")->isOn());
}

TEST(TryIdouMode, TheBoardFollowsThePlayerBetweenTheThreeZones) {
  TrialRoom t;
  GeneralParam::isShunkanIdouMode = false;  // walking shows the glide
  t.Enter();
  Transform* board = t.manager()->transform();
  // The board stands at z -6, 0 or 6. A player at -3.5 gets -6, while exactly -3.0 still belongs
  // to the middle zone; the last entry checks the way back from the far zone.
  const struct {
    float z;
    float boardZ;
  } zones[] = {{-3.5f, -6}, {-3.0f, 0}, {2.9f, 0}, {3.2f, 6}, {0.0f, 0}};
  for (auto zone : zones) {
    SCOPED_TRACE(zone.z);
    // The sideways 0.7 shows that the board follows along z and keeps its own x at 0.
    GameObject::Find("Player")->transform()->SetPosition({0.7f, 0, zone.z});
    // The comparisons below are exact, so the glide must have finished within this time, not just
    // come close.
    t.f.StepSeconds(1.05f);
    EXPECT_EQ(board->position().z, zone.boardZ);
    EXPECT_EQ(board->position().x, 0);
  }
}

TEST(TryIdouMode, LookingAwayBeforeTheEndClearsTheCountAndRestoresTheReticle) {
  TrialRoom t;
  t.Enter();
  auto* reticle = World::Current().FindObjectOfType<MyReticle2>();
  // Read before aiming, because gazing at the end block changes the span to 5 s.
  float normal = reticle->reticleProgressTimeSpan;
  t.f.AimAt("BtnEndBlock");
  t.f.Step(2);
  EXPECT_EQ(reticle->reticleProgressTimeSpan, 5.0f);
  EXPECT_EQ(t.endInfo(), "5");
  // With the two frames above, about 2.08 s have passed and 2.92 s remain, which is shown rounded
  // up as 3.
  t.f.StepSeconds(2.05f);
  EXPECT_EQ(t.endInfo(), "3");
  t.f.LookAway();
  t.f.Step(2);
  EXPECT_EQ(t.endInfo(), "");
  EXPECT_EQ(reticle->reticleProgressTimeSpan, normal);
  EXPECT_FALSE(t.end()->endingGameValue());
  // A second gaze starts again at 5 instead of going on from 3.
  t.f.AimAt("BtnEndBlock");
  t.f.Step(2);
  EXPECT_EQ(t.endInfo(), "5");
}

TEST(TryIdouMode, FiveSecondsOfGazeEndTheTrialAndTheFadeRunsToTheStartScene) {
  TrialRoom t;
  t.f.Load(SceneNames::Start);
  t.f.Step();
  // Set after the start scene has loaded, since Find() is dereferenced here, and before entering
  // the trial room.
  GeneralParam::Find()->isVr = true;
  t.Enter();
  t.f.AimAt("BtnEndBlock");
  t.f.StepSeconds(5.1f);
  EXPECT_EQ(t.endInfo(), "End trying and selecting move mode.\nRemove\nthe VR Goggles.");
  EXPECT_TRUE(t.end()->endingGameValue());
  EXPECT_EQ(GameObject::Find("GvrReticlePointer"), nullptr);  // the reticle is hidden
  // Looking away now changes nothing: the message stays and the fade goes on.
  t.f.LookAway();
  t.f.StepSeconds(2.0f);
  EXPECT_NE(t.endInfo(), "");
  // Nor does looking back: no new count over the goodbye.
  const std::string goodbye = t.endInfo();
  t.f.AimAt("BtnEndBlock");
  t.f.StepSeconds(1.0f);
  EXPECT_EQ(t.endInfo(), goodbye);
  // The count ended at about 5 s, so roughly 0.1 + 2 + 1 = 3.1 s of fade have run and the cover is
  // half opaque. The rest must finish within the 3.5 s allowed below.
  float alpha = GameObject::Find("ImgBlackOut")->GetComponent<MeshRenderer>()->GetMaterial()->GetColor("_Color").a;
  EXPECT_NEAR(alpha, 0.5f, 0.05f);
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "start"; }, 3.5f));
}

}  // namespace
