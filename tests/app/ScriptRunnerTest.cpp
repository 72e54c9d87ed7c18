// The script runner against small scenes built for the case: gazes that are
// blocked or follow a moving object, buttons, typing, the back key, waits,
// and what each failure says.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "content/Shapes.h"
#include "core/DataManager.h"
#include "gaze/GazeCatcherGeneral.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/Device.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {

// Counts its activations and shows the count on the label "<name>Count".
class CountingTarget : public GazeCatcherGeneral {
 public:
  int activations = 0;
  Vector3 velocity;  ///< metres per second

 protected:
  void MyStartProcess() override {}
  // Scaling by the frame time makes the speed independent of the frame rate, and stops the object
  // while game time is paused.
  void MyUpdateProcess() override { transform()->Translate(velocity * Time::deltaTime(), false); }
  void OnGazedLong() override {
    ++activations;
    // The label is looked up by name at each activation. A target without one still counts.
    if (GameObject* l = GameObject::Find(name() + "Count")) l->GetComponent<Text>()->text = std::to_string(activations);
  }
};
MK_REGISTER_TYPE(CountingTarget);

// Loads "script_test_next" when the back key goes down.
class BackToNext : public Behaviour {
 public:
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene("script_test_next");
  }
};

// Writes its label's text in its start hook, as menus set their texts.
class LabelAtStart : public Behaviour {
 public:
  Text* label = nullptr;
  std::string text;
  void Start() override { label->text = text; }
};

// Runs frames on the fixture's engine and headless backend.
class FixtureDriver : public app::FrameDriver {
 public:
  explicit FixtureDriver(test::SceneFixture& f) : f_(f) {}
  // Plays one frame in a fixed order. The backend starts the frame and sets dt, then the script's
  // input goes in, and only then does the engine step, so the behaviours can see that input in the
  // same frame. Rendering comes last.
  bool Frame(const std::function<void()>& input) override {
    float dt = 0;
    f_.backend().NewFrame(dt);
    if (input) input();
    f_.engine().Step(dt);
    f_.backend().Render();
    return true;
  }
  bool Screenshot(const std::string&, std::string& why) override {
    why = "headless";
    return false;
  }
  bool drawsPixels() const override { return false; }

 private:
  test::SceneFixture& f_;
};

struct Result {
  int status = -1;
  std::string out, err;
};

// A scene fixture that runs script text. Build loads a room with the player rig and whatever the
// test adds; Run may then be called several times on it. Scene, camera direction and input focus
// carry over from one Run to the next, while line numbers start again at 1.
struct RunnerScene : test::SceneFixture {
  PlayerRig rig;

  // Makes a 0.4 m box that counts its activations, with a sign half a metre above it showing the
  // count. The label name has to match what OnGazedLong looks up, and scripts read it with
  // expect-text.
  GameObject* Target(const std::string& name, Vector3 pos, float wait = 0) {
    GameObject* go = content::CreateShape(name, nullptr, {.position = pos, .scale = {0.4f, 0.4f, 0.4f},
                                                          .collider = content::ColliderKind::Box});
    go->AddComponent<CountingTarget>([wait](CountingTarget& t) { t.settingGazeWaitTime = wait; });
    GameObject* canvas = content::CreateWorldCanvas(name + "Sign", nullptr, pos + Vector3(0, 0.5f, 0), {}, 0.4f, 0.2f);
    content::CreateLabel(name + "Count", canvas->transform(), "0", {}, {400, 200});
    return go;
  }
  void Build(const std::function<void(RunnerScene&)>& more) {
    SceneRegistry::Register("script_test_next", [] { CreatePlayerRig({}); });
    LoadBuilt("script_test", [this, more] {
      // With the rig at the origin and eyes at 1 m, targets placed at y = 1 are level with the
      // camera.
      rig = CreatePlayerRig({.position = {0, 0, 0}, .eyeHeight = 1.0f});
      more(*this);
    });
  }
  // Parses and runs the text, returning the exit status with both outputs. Status 2 is kept for
  // text that does not parse, so a test expecting 1 knows that the script was understood and a
  // command failed.
  Result Run(const std::string& text) {
    app::Script script;
    std::string error;
    if (!app::ParseScript(text, "s.txt", script, error)) return {2, "", error};
    std::ostringstream out, err;
    FixtureDriver driver(*this);
    app::ScriptRunner runner(script, driver, out, err);
    int status = runner.Run();
    return {status, out.str(), err.str()};
  }
  CountingTarget* Counter(const std::string& name) { return Find(name)->GetComponent<CountingTarget>(); }
};

TEST(ScriptRunner, GazeHoldsForTheTargetsWaitTimeAndActivatesItOnce) {
  RunnerScene s;
  s.Build([](RunnerScene& r) {
    r.Target("Quick", {-1, 1, 3});
    r.Target("Slow", {1, 1, 3}, 3.0f);
  });
  // The index counts from 0, so #1 is Slow, the second target made. No time is given, so the gaze
  // has to last out the 3 s wait by itself for the count to be 1 on the next line.
  auto r = s.Run("gaze Quick\nexpect-text QuickCount 1\ngaze @CountingTarget#1\nexpect-text SlowCount 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(s.Counter("Quick")->activations, 1);
  EXPECT_EQ(s.Counter("Slow")->activations, 1);
  // A shorter hold than the wait time does nothing.
  s.Run("look 0 80\nframes 2\ngaze Slow 1\n");
  EXPECT_EQ(s.Counter("Slow")->activations, 1);
}

TEST(ScriptRunner, GazeFindsTheVisiblePartOrSaysWhatBlocksTheRay) {
  RunnerScene s;
  // Seen from the camera, the wall's left edge is at x/z = -0.65/1.95, about -0.33. The front of
  // Peeking runs from -1.4/3.8, about -0.37, to -1.0/3.8, about -0.26, so only a thin strip on its
  // left is free. Hidden lies within about 0.05 of the middle, wholly behind the wall. Moving any
  // of the three boxes can close the strip or uncover Hidden.
  s.Build([](RunnerScene& r) {
    r.Target("Hidden", {0, 1, 4});
    r.Target("Peeking", {-1.2f, 1, 4});
    // A wall that covers Hidden whole and, seen from the camera, the centre
    // and right of Peeking: only its left edge shows.
    content::CreateShape("Screen", nullptr, {.position = {0.05f, 1, 2}, .scale = {1.4f, 1.5f, 0.1f},
                                             .collider = content::ColliderKind::Box});
  });
  auto r = s.Run("gaze Peeking\nexpect-text PeekingCount 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The centre of Peeking is behind the wall: the gaze rested on its edge.
  Transform* cam = GameObject::FindWithTag("MainCamera")->transform();
  // The ratio is the sideways slope of the view. The centre of Peeking is at -0.3, so a smaller
  // value means the camera points to the left of it.
  EXPECT_LT(cam->forward().x / cam->forward().z, -1.2f / 4.0f);
  r = s.Run("gaze Hidden\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("s.txt:1: expected the gaze ray from the camera to hit \"Hidden\", but it hits \"Screen\""),
            std::string::npos)
      << r.err;
  EXPECT_EQ(s.Counter("Hidden")->activations, 0);
}

TEST(ScriptRunner, GazeFailsForTargetsNoRayCanHit) {
  RunnerScene s;
  s.Build([](RunnerScene& r) {
    r.Target("Far", {0, 1, 30});  // beyond the 10 m ray
    r.Target("Off", {1, 1, 3})->GetComponent<Collider>()->SetEnabled(false);
    r.Target("Gone", {-1, 1, 3})->SetActive(false);
  });
  struct Case {
    const char* line;
    const char* says;
  };
  // The expected text for Far stops before the distance, so the test does not depend on how that
  // number is measured or printed.
  for (Case c : {Case{"gaze Far", "it reaches 10 m and \"Far\" is"}, Case{"gaze Off", "its collider is disabled"},
                 Case{"gaze Gone", "\"Gone\" is inactive"}, Case{"gaze Nobody", "no object named \"Nobody\""}}) {
    auto r = s.Run(c.line);
    EXPECT_EQ(r.status, 1) << c.line;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.line << " -> " << r.err;
  }
}

TEST(ScriptRunner, GazeFollowsAMovingTarget) {
  RunnerScene s;
  // At 1 m/s the box moves half its 0.4 m width in 0.2 s. An aim fixed on its first position would
  // soon slip off, so the runner has to turn the camera again while the gaze lasts.
  s.Build([](RunnerScene& r) { r.Target("Walker", {-1.5f, 1, 4})->GetComponent<CountingTarget>()->velocity = {1, 0, 0}; });
  auto r = s.Run("gaze Walker\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(s.Counter("Walker")->activations, 1);
}

TEST(ScriptRunner, ClickTypeAndTheBackKey) {
  RunnerScene s;
  Button* locked = nullptr;
  s.Build([&](RunnerScene&) {
    GameObject* canvas = content::CreateScreenCanvas("Menu");
    Text* status = content::CreateLabel("Status", canvas->transform(), "ready", {0, 200}, {600, 80});
    // The label carries markup, but the script clicks it by its plain text, and the error for a
    // missing button lists it without the tags.
    Button* start = content::CreateButton("StartButton", canvas->transform(), "<b>はじめる</b>", {0, 0}, {300, 80});
    // Captures the pointer by value, because the listener runs after this builder's locals are
    // gone.
    start->AddListener([status] { status->text = "started"; });
    locked = content::CreateButton("Locked", canvas->transform(), "Locked", {0, -100}, {300, 80});
    locked->interactable = false;
    GameObject* fieldGo = GameObject::Create("Field", canvas->transform());
    fieldGo->AddComponent<RectTransform>();
    fieldGo->AddComponent<InputField>();
    GameObject::Create("Back")->AddComponent<BackToNext>();
  });
  auto r = s.Run("click はじめる\nexpect-text Status started\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The field exists but has not been clicked, so no field has the focus. The next script clicks
  // it first and the typing works.
  r = s.Run("type ABC\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("none has it (click one first)"), std::string::npos) << r.err;
  r = s.Run("click Field\ntype 名前 12\nexpect-text Field 名前 12\n");
  EXPECT_EQ(r.status, 0) << r.err;
  r = s.Run("click Locked\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not interactable"), std::string::npos) << r.err;
  r = s.Run("click Missing\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("buttons: \"StartButton\" (\"はじめる\")"), std::string::npos) << r.err;
  // BackToNext reacts to Escape, so this passes only if "key back" arrives as that key going down.
  r = s.Run("key back\nexpect-scene script_test_next\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(ScriptRunner, AFreshSceneGetsItsFirstFrameBeforeTheScriptActs) {
  RunnerScene s;
  s.Build([](RunnerScene&) {
    GameObject* canvas = content::CreateScreenCanvas("Menu");
    // The button starts with an empty label, and LabelAtStart writes "Go" in its start hook. A
    // click by label can therefore succeed only after the scene has had a frame.
    Button* go = content::CreateButton("BtnGo", canvas->transform(), "", {0, 0}, {300, 80});
    go->AddListener([] { SceneManager::LoadScene("script_test_next"); });
    canvas->AddComponent<LabelAtStart>([go](LabelAtStart& l) {
      l.label = go->GetComponentInChildren<Text>();
      l.text = "Go";
    });
  });
  // Taken after Build, so the difference counts only the frames that the script run itself played.
  long before = s.frame();
  auto r = s.Run("click Go\nexpect-scene script_test_next\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(s.frame() - before, 2);  // the settling frame, then the click's
}

TEST(ScriptRunner, ExpectSceneWaitsUpToItsTimeout) {
  RunnerScene s;
  s.Build([](RunnerScene&) {});
  // Nothing asks for the other scene, so the command has to use up its timeout and then name the
  // scene that is really there.
  auto r = s.Run("expect-scene script_test_next 0.5\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("s.txt:1: expected scene \"script_test_next\" within 0.5 s, but the scene is \"script_test\""),
            std::string::npos)
      << r.err;
  float before = s.time();
  // The load is only requested here. The scene is expected to arrive while the script waits, well
  // before the 2 s are over.
  SceneManager::LoadSceneAsync("script_test_next");
  r = s.Run("expect-scene script_test_next 2\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_LT(s.time() - before, 0.2f);  // stops waiting once the scene is there
}

TEST(ScriptRunner, ExpectActiveSeesInactiveAndRemovedObjects) {
  RunnerScene s;
  s.Build([](RunnerScene& r) {
    r.Target("A", {-1, 1, 3})->SetActive(false);
    GameObject* parent = GameObject::Create("Parent");
    GameObject::Create("Child", parent->transform());
    parent->SetActive(false);
    r.Target("B", {1, 1, 3});
  });
  // An object that does not exist counts as not active, so Nobody passes. The two type lines
  // differ: #0 is A, the first one made, which is inactive, while the type without an index is
  // satisfied by the active B.
  auto r = s.Run("expect-active A false\nexpect-active Child false\nexpect-active Parent/Child false\n"
                 "expect-active @CountingTarget true\nexpect-active @CountingTarget#0 false\nexpect-active Nobody false\n");
  EXPECT_EQ(r.status, 0) << r.err;
  r = s.Run("expect-active Child true\n");
  EXPECT_NE(r.err.find("it is active itself but a parent is inactive"), std::string::npos) << r.err;
  Object::Destroy(s.Find("B"));
  r = s.Run("frames 1\nexpect-active B true\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("s.txt:2: expected B to be active, but no object named \"B\""), std::string::npos) << r.err;
}

TEST(ScriptRunner, ExpectPrefReadsTheSavedValuesAndNeverShowsThePassword) {
  // Declared before the scene so that it is destroyed after it: the private data directory
  // outlasts whatever the scene does while closing.
  ScopedTempDataDir data;
  RunnerScene s;
  s.Build([](RunnerScene&) {});
  PreferencesStore::Shared().SetInt("key_has_cleared_stage1_1", 1);
  PreferencesStore::Shared().SetString("SAVE_KEY_ID", "AB 12");
  PreferencesStore::Shared().SetString(DataManager::SAVE_KEY_PASS, "secret-pass");
  // The value is the rest of the line after the key, so the space in the ID needs no quotes.
  auto r = s.Run("expect-pref key_has_cleared_stage1_1 1\nexpect-pref SAVE_KEY_ID AB 12\n");
  EXPECT_EQ(r.status, 0) << r.err;
  r = s.Run("expect-pref key_has_cleared_stage1_1 0\n");
  EXPECT_NE(r.err.find("expected preference \"key_has_cleared_stage1_1\" = \"0\", found 1"), std::string::npos) << r.err;
  r = s.Run("expect-pref key_has_cleared_extra1 1\n");
  EXPECT_NE(r.err.find("it is not set"), std::string::npos) << r.err;
  // A wrong guess has to fail, yet the message must not show the stored value the way it does for
  // other keys.
  r = s.Run(std::string("expect-pref ") + DataManager::SAVE_KEY_PASS + " guess\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find("secret-pass"), std::string::npos) << r.err;
}

TEST(ScriptRunner, WaitsEndWhileTheGameIsPausedAndDumpDescribesTheScene) {
  RunnerScene s;
  s.Build([](RunnerScene& r) { r.Target("Box", {0, 1, 3}); });
  // With a time scale of 0 game time stands still, so a wait counted in scaled time would never
  // end.
  Time::SetTimeScale(0);
  auto r = s.Run("wait 0.5\nlook-at Box\ndump\n");
  // The scale is shared state, so it is put back before the checks and does not leak into later
  // tests.
  Time::SetTimeScale(1);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("--- dump at s.txt:3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the gaze ray hits \"Box\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Box\" MeshFilter MeshRenderer BoxCollider CountingTarget"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("- \"LeftEye\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("s.txt: passed (3 commands"), std::string::npos) << r.out;
}

}  // namespace
