/*
 * Plays small scenes frame by frame to check how the display mode reaches the camera, the eye
 * objects, the gyroscope and the XR layer. Device input is set first, a step lets the behaviours
 * react, and then the scene is read back. Gyroscope, XR, language and key state is global and not
 * part of a scene, so its current value matters to whatever runs next. The last cases cover
 * leaving a room with the back button and the boot scene handing over to the start scene.
 */
#include <gtest/gtest.h>

#include "core/BackScript.h"
#include "core/CameraVrDefinizer.h"
#include "core/GyroController.h"
#include "core/SceneCatalogue.h"
#include "core/Util.h"
#include "core/CoreTestScenes.h"
#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "support/SceneFixture.h"

using namespace mk;
using test::BuildTestRoom;
using test::PlacedCameraRotation;

namespace {

GameObject* MainCam() { return GameObject::FindWithTag("MainCamera"); }
// Looks under the main camera and gives null when there is no such child. The callers use the
// result directly, so the rig must contain both eyes and the centre line even in modes where they
// are inactive.
GameObject* Child(const char* name) {
  Transform* t = MainCam()->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}
// q and -q are the same rotation, so the sign of the dot product is dropped. The limit is the
// cosine of half the angle between the two and lets through about half a degree.
bool Near(Quaternion a, Quaternion b) { return std::abs(Quaternion::Dot(a, b)) > 0.99999f; }
bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }

// Something to run a timed sequence on.
class Runner : public Behaviour {};

}  // namespace

TEST(CameraVrDefinizer, ARoomStartedWithoutGeneralParamKeepsItsCameraAsPlaced) {
  test::FreshSave save;
  test::SceneFixture f;
  auto scene = test::LoadScoped(f, "display_room_alone", [] { BuildTestRoom(); });
  int sleepBefore = Screen::sleepTimeout();
  // The attitude keeps changing, up to (45, 180, 27) at i = 9, so a camera that followed the
  // sensor would have left its placed rotation.
  for (int i = 0; i < 10; ++i) {
    Gyroscope::SetAttitude(Quaternion::Euler(5.0f * i, 20.0f * i, 3.0f * i));
    f.Step();
  }
  EXPECT_TRUE(Near(MainCam()->transform()->localRotation(), PlacedCameraRotation()));
  EXPECT_EQ(MainCam()->GetComponent<GyroController>(), nullptr);
  EXPECT_TRUE(MainCam()->GetComponent<Camera>()->enabled());
  for (const char* eye : {"LeftEye", "RightEye", "CanvasCenterLine"}) EXPECT_FALSE(Child(eye)->activeSelf()) << eye;
  EXPECT_EQ(Screen::sleepTimeout(), sleepBefore);
}

TEST(CameraVrDefinizer, WindowModeFollowsTheGyroscopeUnlessTheXrLayerIsOn) {
  test::FreshSave save;
  test::SceneFixture f;
  auto scene = test::LoadScoped(f, "display_room_window", [] { BuildTestRoom(false); });
  f.Step(2);  // the controller added in the first frame starts in the next
  ASSERT_NE(MainCam()->GetComponent<GyroController>(), nullptr);
  EXPECT_TRUE(Gyroscope::enabled());
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_TRUE(MainCam()->GetComponent<Camera>()->enabled());
  for (const char* eye : {"LeftEye", "RightEye", "CanvasCenterLine"}) EXPECT_FALSE(Child(eye)->activeSelf()) << eye;

  // Each frame the camera takes the view the phone's attitude gives.
  for (float yaw : {0.0f, 40.0f, -75.0f, 160.0f}) {
    Quaternion view = Quaternion::Euler(-20, yaw, 0);
    Gyroscope::SetAttitudeForView(view);
    f.Step();
    EXPECT_TRUE(Near(MainCam()->transform()->localRotation(), view)) << yaw;
  }

  // With the XR layer on, the layer's head pose turns the camera instead.
  XRSettings::LoadDeviceByName("cardboard");
  XRSettings::SetEnabled(true);
  Quaternion head = Quaternion::Euler(0, 90, 0);
  XRSettings::SetHeadRotation(head);
  // The attitude asks for a yaw of -60 while the head pose says 90, so the final check can tell
  // which of the two turned the camera.
  Gyroscope::SetAttitudeForView(Quaternion::Euler(30, -60, 0));
  f.Step(3);
  EXPECT_TRUE(Near(MainCam()->transform()->localRotation(), head));
}

TEST(CameraVrDefinizer, GogglesModeDrawsWithTheEyeCameras) {
  test::FreshSave save;
  test::SceneFixture f;
  auto scene = test::LoadScoped(f, "display_room_goggles", [] { BuildTestRoom(true); });
  f.Step();
  EXPECT_NE(MainCam()->GetComponent<GyroController>(), nullptr);
  // Only the camera component is off. The eyes are children of the same object, so switching off
  // the whole object would stop them too.
  EXPECT_FALSE(MainCam()->GetComponent<Camera>()->enabled());
  for (const char* eye : {"LeftEye", "RightEye", "CanvasCenterLine"}) EXPECT_TRUE(Child(eye)->activeSelf()) << eye;
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  // The disabled main camera is not counted here, which leaves the two eyes.
  auto cams = Camera::allCameras();
  EXPECT_EQ(cams.size(), 2u) << "left and right eye only";
}

TEST(GyroController, APhoneLyingFlatLooksAtTheFloor) {
  // Identity attitude: the phone lies face up, so the camera looks straight down.
  Quaternion view = GyroController::ViewFromAttitude(Quaternion::identity());
  EXPECT_TRUE(Near(view * Vector3::forward(), Vector3(0, -1, 0)));
  // The backend's inverse mapping comes back to the view it was given.
  for (Quaternion v : {Quaternion::Euler(0, 0, 0), Quaternion::Euler(-30, 45, 0), Quaternion::Euler(10, 200, 5)}) {
    Gyroscope::SetAttitudeForView(v);
    EXPECT_TRUE(Near(GyroController::ViewFromAttitude(Gyroscope::attitude()), v));
  }
  // Before any reading the phone is held upright, looking straight ahead.
  ResetDevice();
  EXPECT_TRUE(Near(GyroController::ViewFromAttitude(Gyroscope::attitude()), Quaternion::identity()));
}

TEST(Util, SwitchToVrWaitsOneFrameOnlyWhenCardboardMustBeLoaded) {
  struct Case {
    // The empty name and "None" are the cases where cardboard still has to be loaded; "CardBoard"
    // shows that the name match ignores case.
    const char* loaded;
    bool enabledAtOnce;
  } cases[] = {{"", false}, {"None", false}, {"cardboard", true}, {"CardBoard", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded);
    test::SceneFixture f;
    Runner* runner = nullptr;
    auto scene =
        test::LoadScoped(f, "switch_vr", [&] { runner = GameObject::Create("Runner")->AddComponent<Runner>(); });
    XRSettings::LoadDeviceByName(c.loaded);
    f.Step();
    runner->StartCoroutine(Util::SwitchToVR());
    // Read before any step: StartCoroutine runs the routine up to its first wait, so with
    // cardboard loaded XR is on already, while the other cases need the frame below.
    EXPECT_EQ(XRSettings::enabled(), c.enabledAtOnce);
    f.Step();
    EXPECT_TRUE(XRSettings::enabled());
    if (!c.enabledAtOnce) {
      EXPECT_EQ(XRSettings::loadedDeviceName(), "cardboard");
    }
  }
}

TEST(Util, SwitchTo2DAndResetCameras) {
  test::SceneFixture f;
  Camera* plain = nullptr;
  Camera* disabledEye = nullptr;
  auto scene = test::LoadScoped(f, "switch_2d", [&] {
    PlayerRig rig = CreatePlayerRig({.eyeHeight = 1.3f});
    rig.camera->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    rig.leftEye->SetActive(true);
    rig.leftEye->transform()->SetLocalRotation(Quaternion::Euler(0, 5, 0));
    GameObject* p = GameObject::Create("UiCamera", rig.player->transform());
    p->transform()->SetLocalPosition({0, 3, 0});
    // ResetCameras must leave two cameras alone: this one targets no eye, and the spare one below
    // is disabled. Their heights of 3 and 4 would drop to 0 if they were reset.
    plain = p->AddComponent<Camera>([](Camera& c) { c.stereoTargetEye = StereoTargetEye::None; });
    GameObject* d = GameObject::Create("SpareEye", rig.player->transform());
    d->transform()->SetLocalPosition({0, 4, 0});
    disabledEye = d->AddComponent<Camera>();
    disabledEye->SetEnabled(false);
  });
  f.Step();

  XRSettings::LoadDeviceByName("cardboard");
  XRSettings::SetEnabled(true);
  f.Step();
  // A square aspect is forced so that the screen's width / height found afterwards must have been
  // set by SwitchTo2D.
  Camera::main()->SetAspect(1.0f);
  Util::SwitchTo2D();
  EXPECT_FALSE(XRSettings::enabled());
  EXPECT_FLOAT_EQ(Camera::main()->aspect(), float(Screen::width()) / float(Screen::height()));

  Util::ResetCameras();
  // The main camera was turned by 30 degrees and the left eye by 5; both must come back to zero
  // position and no rotation.
  for (const char* name : {"Main Camera", "LeftEye"}) {
    Transform* t = f.Find(name)->transform();
    EXPECT_TRUE(Near(t->localPosition(), Vector3::zero())) << name;
    EXPECT_TRUE(Near(t->localRotation(), Quaternion::identity())) << name;
  }
  EXPECT_TRUE(Near(plain->transform()->localPosition(), Vector3(0, 3, 0)));
  EXPECT_TRUE(Near(disabledEye->transform()->localPosition(), Vector3(0, 4, 0)));
}

TEST(BackScript, TheBackButtonReturnsToStartAtOnce) {
  // Declared before the fixture and so destroyed after it, which keeps the start scene registered
  // for as long as the fixture lives.
  test::ScopedScene start(SceneNames::Start, [] { GameObject::Create("StartMarker"); });
  test::SceneFixture f;
  auto scene = test::LoadScoped(f, "back_room", [] {
    BuildTestRoom();
    GameObject::Create("Back")->AddComponent<BackScript>();
  });
  f.Step(5);
  EXPECT_EQ(f.scene(), "back_room");
  Input::SetKey(KeyCode::Escape, true);
  f.Step();
  EXPECT_EQ(f.scene(), SceneNames::Start);
  EXPECT_NE(f.Find("StartMarker"), nullptr);
  // Key state is global, so a key left down could be seen as pressed by a test that runs later in
  // the same process.
  Input::SetKey(KeyCode::Escape, false);
}

TEST(ScriptForStartSceneForGvr, TheBootSceneAsksToWaitAndLoadsStartBehindIt) {
  struct Case {
    SystemLanguage lang;
    const char* text;
  } cases[] = {
      {SystemLanguage::English, "Now loading...\nPlease wait without\nsetting VR Goggles."},
      {SystemLanguage::Japanese, "読み込み中です。\nVRゴーグルは\nつけずにお待ち下さい。"},
  };
  test::ScopedScene start(SceneNames::Start, [] { GameObject::Create("StartMarker"); });
  for (const Case& c : cases) {
    test::SceneFixture f;
    Application::SetSystemLanguage(c.lang);
    ASSERT_TRUE(f.Load(SceneNames::Boot));
    EXPECT_EQ(f.scene(), SceneNames::Boot);
    f.Step();
    Text* msg = f.Find("TxtMsg")->GetComponent<Text>();
    EXPECT_EQ(msg->text, c.text);
    EXPECT_EQ(f.scene(), SceneNames::Boot) << "the wait message shows while start loads";
    // The load runs in the background and may take several frames, so the test polls for the scene
    // change up to a limit and does not count frames.
    EXPECT_TRUE(f.StepUntil([&] { return f.scene() == SceneNames::Start; }, 1.0f));
    EXPECT_NE(f.Find("StartMarker"), nullptr);
  }
  Application::SetSystemLanguage(SystemLanguage::English);
}
