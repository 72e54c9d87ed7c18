// The engine's contract: lifecycle order, finds, deferred destruction, scene
// loads, sequences, raycasts and the random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Shapes.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {

// Shared by all recorders and kept between tests, so a test clears it before the part it wants to
// check.
std::vector<std::string> g_log;

// Writes one "label.Hook" entry per lifecycle call, which lets a test compare the order across
// several objects as one list.
class Recorder : public Behaviour {
 public:
  std::string label;
  void Awake() override { g_log.push_back(label + ".Awake"); }
  void Start() override { g_log.push_back(label + ".Start"); }
  void Update() override { g_log.push_back(label + ".Update"); }
  void LateUpdate() override { g_log.push_back(label + ".Late"); }
  void OnDestroy() override { g_log.push_back(label + ".Destroy"); }
};

Recorder* AddRecorder(GameObject* go, std::string label) {
  // The label is set in the callback rather than after AddComponent returns, because Awake already
  // reads it when it logs.
  return go->AddComponent<Recorder>([&](Recorder& r) { r.label = std::move(label); });
}

class Sequencer : public Behaviour {
 public:
  std::vector<std::string> steps;
  std::shared_ptr<SceneLoadOperation> op;
  // The frame number is stored with the first steps so that the test can check how long each wait
  // took. Awaiting Child holds this sequence back until the child has finished, so "child" must
  // come before "after-child".
  Coroutine Run() {
    steps.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    steps.push_back("frame@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.5f);
    steps.push_back("half@" + std::to_string(Time::frameCount()));
    co_await Child();
    steps.push_back("after-child");
  }
  Coroutine Child() {
    // The condition captures this and is asked again on later frames, so it must not be run once
    // the behaviour has been destroyed.
    co_await WaitUntil([this] { return !steps.empty() && Time::time() > 1.0f; });
    steps.push_back("child");
  }
  void Start() override { StartCoroutine(Run()); }
};

}  // namespace

TEST(Engine, LifecycleRunsAwakeStartUpdateLateInCreationOrder) {
  g_log.clear();
  test::SceneFixture f;
  f.LoadBuilt("life", [] {
    AddRecorder(GameObject::Create("A"), "A");
    AddRecorder(GameObject::Create("B"), "B");
  });
  // The builder holds wake hooks back until the scene is complete.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "B.Awake"}));
  g_log.clear();
  f.Step();
  // Each phase goes through all objects before the next one begins: both starts, then both
  // updates, then both late updates, and not A's hooks followed by B's.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.Late", "B.Late"}));

  // An object added during an update starts on its first active frame, not before.
  g_log.clear();
  GameObject* c = GameObject::Create("C");
  // The object is switched off before it gets its recorder, so the next frame must not start it.
  // Start is not lost, though: it comes in the first frame after activation.
  c->SetActive(false);
  AddRecorder(c, "C");
  f.Step();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "C.Start"), 0);
  c->SetActive(true);
  g_log.clear();
  f.Step();
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "C.Start"), g_log.end());
}

TEST(Engine, FindSeesActiveObjectsOnlyAndDestroyWaitsForFrameEnd) {
  test::SceneFixture f;
  f.LoadBuilt("find", [] {
    GameObject* a = GameObject::Create("Thing");
    a->SetTag("Player");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject::Create("Child", a->transform());
  });
  EXPECT_NE(GameObject::Find("Thing"), nullptr);
  EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_NE(GameObject::Find("Thing")->transform()->Find("Child"), nullptr);

  g_log.clear();
  GameObject* a = GameObject::Find("Thing");
  Recorder* r = AddRecorder(a, "T");
  // The Ref turns false once the recorder is gone. The raw pointer cannot tell, and would dangle
  // after the step below.
  Ref<Recorder> ref(r);
  Object::Destroy(a);
  EXPECT_TRUE(ref);  // still there until the frame ends...
  EXPECT_EQ(GameObject::Find("Thing"), nullptr);  // ...but no longer found
  f.Step();
  EXPECT_FALSE(ref);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "T.Destroy"), g_log.end());
}

TEST(Engine, ReparentingKeepsTheWorldPose) {
  test::SceneFixture f;
  f.LoadBuilt("pose", [] {
    GameObject* p = GameObject::Create("Parent");
    p->transform()->SetPosition({1, 2, 3});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("Kid");
    // The position is set while the kid has no parent, so it is a world position, and SetParent
    // must then work out the local values that keep it.
    c->transform()->SetPosition({4, 0, 0});
    c->transform()->SetParent(p->transform());
  });
  Transform* c = f.Find("Kid")->transform();
  EXPECT_NEAR(c->position().x, 4, 1e-5f);
  EXPECT_NEAR(c->position().z, 0, 1e-5f);
  // (4,0,0) - (1,2,3) = (3,-2,-3), unrotated by -90 yaw and halved.
  EXPECT_NEAR(c->localPosition().x, 1.5f, 1e-5f);
  EXPECT_NEAR(c->localPosition().y, -1.0f, 1e-5f);
  EXPECT_NEAR(c->localPosition().z, 1.5f, 1e-5f);
  // Running the local position back through the parent must give the world position again, which
  // checks scale, rotation and offset together.
  Vector3 back = c->parent()->TransformPoint(c->localPosition());
  EXPECT_NEAR(back.x, 4, 1e-5f);
  EXPECT_NEAR(c->forward().z, 1, 1e-5f);  // the world rotation is kept too
  // The parent is turned by 90 degrees, so an unturned kid needs a local yaw of -90, which takes
  // forward to -x.
  EXPECT_NEAR((c->localRotation() * Vector3::forward()).x, -1, 1e-5f);
}

TEST(Engine, ScenesReplaceObjectsKeepPersistentOnesAndLoadInTheBackground) {
  static int built = 0;
  // As static locals the registrations run once, even when the test body is repeated in the same
  // process.
  static SceneRegistration first("engine_test_a", [] { GameObject::Create("InA"); });
  static SceneRegistration second("engine_test_b", [] {
    ++built;
    GameObject::Create("InB");
  });
  test::SceneFixture f;
  ASSERT_TRUE(f.Load("engine_test_a"));
  GameObject* keep = GameObject::Create("Keeper");
  Object::DontDestroyOnLoad(keep);
  SceneManager::LoadScene("engine_test_b");
  EXPECT_EQ(f.scene(), "engine_test_a");  // switches at the frame's end
  f.Step();
  EXPECT_EQ(f.scene(), "engine_test_b");
  EXPECT_EQ(f.Find("InA"), nullptr);
  EXPECT_NE(f.Find("InB"), nullptr);
  EXPECT_NE(f.Find("Keeper"), nullptr);

  // Requested during a frame: the old scene runs through the next frame too.
  std::shared_ptr<SceneLoadOperation> op;
  struct Requester : Behaviour {
    std::shared_ptr<SceneLoadOperation>* out;
    void Update() override {
      // The check makes the request once. Without it, each further update of the old scene would
      // ask for another load and replace the operation the test is watching.
      if (!*out) *out = SceneManager::LoadSceneAsync("engine_test_a");
    }
  };
  GameObject::Create("Req")->AddComponent<Requester>([&](Requester& r) { r.out = &op; });
  // The update in this step makes the request, so the operation exists afterwards but cannot be
  // done yet.
  f.Step();
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  f.Step();  // the frame after the request still runs the old scene, then switches
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(f.scene(), "engine_test_a");

  // A name without a builder keeps the scene and says so.
  std::vector<std::string> errors;
  // The sink is in place before the load is requested, so the error is caught whether it is logged
  // at the call or at the end of the frame.
  Debug::Sink old = Debug::SetSink([&](LogLevel l, std::string_view m) {
    if (l != LogLevel::Info) errors.emplace_back(m);
  });
  SceneManager::LoadScene("no_such_room");
  f.Step();
  // The old sink goes back before the checks, and must do so before the test ends: the replacement
  // refers to the local errors list.
  Debug::SetSink(old);
  EXPECT_EQ(f.scene(), "engine_test_a");
  EXPECT_FALSE(errors.empty());
}

TEST(Engine, SequencesWaitFramesSecondsAndNestedSequences) {
  test::SceneFixture f(0.1f);
  Sequencer* s = nullptr;
  f.LoadBuilt("seq", [&] { s = GameObject::Create("S")->AddComponent<Sequencer>(); });
  // Twenty frames of 0.1 s, enough for the half-second wait and for the child, which waits until
  // the game time is past 1 second.
  f.StepSeconds(2.0f);
  ASSERT_EQ(s->steps.size(), 5u);
  EXPECT_EQ(s->steps[0], "begin@1");
  EXPECT_EQ(s->steps[1], "frame@2");
  EXPECT_EQ(s->steps[2], "half@7");  // 0.5 s after frame 2 at 0.1 s frames
  EXPECT_EQ(s->steps[3], "child");
  EXPECT_EQ(s->steps[4], "after-child");

  // A sequence dies with its behaviour's object.
  Sequencer* t = GameObject::Create("T")->AddComponent<Sequencer>();
  // One frame lets the sequence begin and stop at one of its waits, so the object is destroyed
  // while the sequence is still pending.
  f.Step();
  Object::Destroy(t->gameObject());
  f.StepSeconds(2.0f);  // must not touch the freed behaviour
}

TEST(Engine, RaycastFindsTheNearestEnabledColliderOfActiveObjects) {
  test::SceneFixture f;
  f.LoadBuilt("ray", [] {
    using content::ColliderKind;
    content::CreateShape("Far", nullptr, {.position = {0, 0, 10}, .collider = ColliderKind::Box});
    content::CreateShape("Near", nullptr, {.position = {0, 0, 5}, .collider = ColliderKind::Sphere});
    content::CreateShape("Mesh", nullptr, {.position = {0, 0, 3}, .collider = ColliderKind::Mesh});
  });
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Mesh");
  // Distances are measured to the surface: the shape's centre is at 3 and its near side half a
  // unit closer, at 2.5. The sphere at 5 gives 4.5 in the same way.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

  // Two ways of taking a shape out of the raycast are tried in turn: here only the collider is
  // disabled, below the whole object is switched off.
  f.Find("Mesh")->GetComponent<Collider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

  f.Find("Near")->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
  // The near side of the far box is at 9.5, so a reach of 5 misses it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 5));  // out of reach

  // The far box is still there and within 100, so only the direction can make these casts fail: a
  // zero vector and one with a NaN component have no usable direction.
  for (Vector3 bad : {Vector3{0, 0, 0}, Vector3{NAN, 0, 1}})
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, bad, hit, 100));
}

TEST(Engine, RandomIsSeedableAndKeepsItsRanges) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 4));
  Random::InitState(7);
  // The same seed must give the same 50 numbers again, in the same order.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 4), first[i]);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    // Whole-number ranges leave out the upper bound, so 5 is the highest value of Range(3, 6).
    // Seeing it at least once shows that the range is not cut one short; the float range may
    // include both ends.
    sawTop |= n == 5;
    float x = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(x, -1.0f);
    EXPECT_LE(x, 1.0f);
  }
  EXPECT_TRUE(sawTop);
  // An empty whole-number range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}
