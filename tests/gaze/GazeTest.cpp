// Look and activate: raycaster events, reticle fill and the two gaze bases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Shapes.h"
#include "gaze/GazeCatcher2nd.h"
#include "gaze/GazeCatcherGeneral.h"
#include "gaze/MyRaycaster.h"
#include "gaze/MyReticle2.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "support/Capture.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {

// Records what the base does, with the frame of each call.
std::vector<std::string>* g_events = nullptr;
// Appends entries such as "A.exit@12". With no GazeScene alive the pointer is null and the call
// does nothing.
void Note(const std::string& what) {
  if (g_events) g_events->push_back(what + "@" + std::to_string(Time::frameCount()));
}

// Logs its activations and updates and can react to an activation in two ways: by switching off
// its own collider or by moving its gaze start. start() exposes the protected start time, which is
// -1 while nothing gazes at the object.
class Probe2nd : public GazeCatcher2nd {
 public:
  int activations = 0;
  bool disableColliderOnActivate = false;
  float rearmOffset = NAN;  // when set, re-arm with clock - offset
  float start() const { return gazeStartTime; }

 protected:
  void MyStartProcess() override {}
  void MyUpdateProcess() override { Note(name() + ".update"); }
  void OnGazedLong() override {
    ++activations;
    Note(name() + ".long");
    if (disableColliderOnActivate) GetComponent<Collider>()->SetEnabled(false);
    // Pretends the gaze began `rearmOffset` seconds ago, so that part of the next wait is already
    // over.
    if (!std::isnan(rearmOffset)) gazeStartTime = Time::time() - rearmOffset;
  }
};

// Logs enter and exit before passing them to the base class, so the log keeps the order in which
// events arrive. The base calls must stay, since these overrides replace the handlers that the
// gaze timing depends on.
class ProbeGeneral : public GazeCatcherGeneral {
 public:
  int activations = 0;
  float start() const { return gazeStartTime; }
  void OnPointerEnter(PointerEventData* d) override {
    Note(name() + ".enter");
    GazeCatcherGeneral::OnPointerEnter(d);
  }
  void OnPointerExit(PointerEventData* d) override {
    Note(name() + ".exit");
    GazeCatcherGeneral::OnPointerExit(d);
  }

 protected:
  void MyStartProcess() override {}
  void MyUpdateProcess() override {}
  void OnGazedLong() override { ++activations; }
};

// A scene with a player rig and an event log. It points the global log at its own vector and
// clears the pointer when destroyed, so keep just one alive at a time.
struct GazeScene : test::SceneFixture {
  std::vector<std::string> events;
  PlayerRig rig;
  GazeScene() { g_events = &events; }
  ~GazeScene() { g_events = nullptr; }

  // A parentless cube scaled to 0.4 with a box collider, which gives the gaze ray something to
  // hit.
  GameObject* Cube(const std::string& name, Vector3 pos) {
    return content::CreateShape(name, nullptr, {.position = pos, .scale = {0.4f, 0.4f, 0.4f},
                                                .collider = content::ColliderKind::Box});
  }
  // Creates the rig first, then runs the test's own builder while the scene loads, so pointers
  // assigned in that builder can be used once Build returns. The eye is at height 1, which puts
  // objects at y = 1 level with it.
  void Build(std::function<void(GazeScene&)> more) {
    LoadBuilt("gaze_test", [this, more] {
      rig = CreatePlayerRig({.position = {0, 0, 0}, .eyeHeight = 1.0f});
      more(*this);
    });
    Step();  // starts
  }
  MyReticle2* reticle() { return rig.reticle; }
};

// Frames until pred holds, counting the current frame as 0.
int FramesUntil(GazeScene& s, const std::function<bool()>& pred, int max = 1000) {
  // The condition is tested before stepping, so one that already holds returns 0. At 60 frames a
  // second the default limit is about 16.7 s of scene time.
  for (int i = 0; i < max; ++i) {
    if (pred()) return i;
    s.Step();
  }
  // Cannot be mistaken for a frame count, so callers check for a result of at least 0.
  return -1;
}

}  // namespace

TEST(Gaze, LookingFromOneObjectToAnotherExitsThenEntersInOneFrame) {
  GazeScene s;
  s.Build([](GazeScene& g) {
    g.Cube("A", {-0.5f, 1, 3})->AddComponent<ProbeGeneral>();
    g.Cube("B", {0.5f, 1, 3})->AddComponent<ProbeGeneral>();
  });
  s.AimAt("A");
  s.StepSeconds(0.5f);
  // Progress runs from PI (empty) down to -PI (full). After 0.5 of 1.5 s it is near PI - 2 PI / 3,
  // about 1.05, so the ring visibly has something to lose when the gaze moves on.
  EXPECT_LT(s.reticle()->progressReticle(), Mathf::PI);
  // Drops A's enter event, leaving just the frame of the switch to compare.
  s.events.clear();
  s.AimAt("B");
  s.Step();
  long f = s.frame();
  std::vector<std::string> expected{"A.exit@" + std::to_string(f), "B.enter@" + std::to_string(f)};
  EXPECT_EQ(s.events, expected);
  // The ring emptied on the exit and took one frame of fill for B.
  EXPECT_NEAR(s.reticle()->progressReticle(), Mathf::PI - (1.0f / 60) * 2 * Mathf::PI / 1.5f, 1e-4f);
}

TEST(Gaze, RingFillsOverTheObjectsWaitTimeAndReturnsToDefault) {
  // A setting of 0 means the default of 1.5 s; the other values are used as they are.
  struct Case {
    float setting;
    float expectedFill;
  } cases[] = {{0, 1.5f}, {3, 3.0f}, {4, 4.0f}};
  for (auto c : cases) {
    GazeScene s;
    s.Build([&](GazeScene& g) {
      g.Cube("T", {0, 1, 3})->AddComponent<ProbeGeneral>([&](ProbeGeneral& p) { p.settingGazeWaitTime = c.setting; });
    });
    s.AimAt("T");
    // For a 3 s wait this is 180 frames, give or take one. The small 1e-3 in the expected value
    // keeps a rounding error in the product from pushing ceil up to 181.
    int frames = FramesUntil(s, [&] { return s.reticle()->progressReticle() <= -Mathf::PI; });
    // The enter frame counts, so full after ceil(fill * 60) frames of gaze.
    EXPECT_NEAR(frames, static_cast<int>(std::ceil(c.expectedFill * 60 - 1e-3f)), 1) << c.setting;
    EXPECT_FLOAT_EQ(s.reticle()->reticleProgressTimeSpan, c.expectedFill);
    // The object's own wait time must not stick to the reticle, or the next object would fill at
    // the wrong speed.
    s.LookAway();
    s.Step();
    EXPECT_FLOAT_EQ(s.reticle()->reticleProgressTimeSpan, 1.5f);
    EXPECT_FLOAT_EQ(s.reticle()->progressReticle(), Mathf::PI);
  }
}

TEST(Gaze, ActivatesStrictlyAfterTheWaitAndBeforeItsOwnUpdate) {
  GazeScene s;
  Probe2nd* p = nullptr;
  s.Build([&](GazeScene& g) {
    GameObject* go = g.Cube("T", {0, 1, 3});
    p = go->AddComponent<Probe2nd>();
    // This kind of object gets its gaze events through an EventTrigger. Without the wiring it
    // would not activate, as TriggerWithoutEntriesNeverActivatesA2ndObject shows.
    p->WireEventTrigger();
  });
  s.AimAt("T");
  s.Step();
  float enterTime = p->start();
  ASSERT_GE(enterTime, 0);
  s.events.clear();
  ASSERT_GE(FramesUntil(s, [&] { return p->activations == 1; }), 0);
  // Together the two bounds allow a single frame: later than 1.5 s, but no more than one 1/60 s
  // step later, so up to about 1.517 s.
  EXPECT_GT(s.time() - enterTime, 1.5f);
  EXPECT_LE(s.time() - enterTime, 1.5f + 1.0f / 60 + 1e-4f);
  // In the activation frame the long gaze comes first, then the update.
  std::string f = "@" + std::to_string(s.frame());
  auto it = std::find(s.events.begin(), s.events.end(), "T.long" + f);
  ASSERT_NE(it, s.events.end());
  EXPECT_EQ(*(it + 1), "T.update" + f);
  // Continuing to look activates nothing more.
  s.StepSeconds(3);
  EXPECT_EQ(p->activations, 1);
}

TEST(Gaze, LeavingEarlyActivatesNothingAndLookingBackRestarts) {
  GazeScene s;
  ProbeGeneral* p = nullptr;
  s.Build([&](GazeScene& g) { p = g.Cube("T", {0, 1, 3})->AddComponent<ProbeGeneral>(); });
  s.AimAt("T");
  // The two gazes of 1.2 s add up to 2.4 s, well over the 1.5 s wait, so time carried over from
  // the first would activate the object. The final 0.5 s takes the second gaze alone to 1.7 s.
  s.StepSeconds(1.2f);
  s.LookAway();
  s.StepSeconds(0.5f);
  s.AimAt("T");
  s.StepSeconds(1.2f);
  EXPECT_EQ(p->activations, 0);
  s.StepSeconds(0.5f);
  EXPECT_EQ(p->activations, 1);
}

TEST(Gaze, ReArmingRepeatsWhileTheGazeStays) {
  GazeScene s;
  Probe2nd* p = nullptr;
  s.Build([&](GazeScene& g) {
    p = g.Cube("T", {0, 1, 3})->AddComponent<Probe2nd>([](Probe2nd& q) { q.rearmOffset = 0.5f; });
    p->WireEventTrigger();
  });
  s.AimAt("T");
  // The first activation comes just after 1.5 s and moves the start back by 0.5 s. The second
  // follows about 1 s later, near 2.5 s, inside the 2.6 s stepped in total.
  s.StepSeconds(1.6f);
  EXPECT_EQ(p->activations, 1);
  s.StepSeconds(1.0f);  // next one after 1.5 - 0.5 s more
  EXPECT_EQ(p->activations, 2);
}

TEST(Gaze, ColliderDisabledOnActivationGetsExitNextFrame) {
  GazeScene s;
  Probe2nd* p = nullptr;
  s.Build([&](GazeScene& g) {
    p = g.Cube("T", {0, 1, 3})->AddComponent<Probe2nd>([](Probe2nd& q) { q.disableColliderOnActivate = true; });
    p->WireEventTrigger();
    // Stands on the same line of sight, so that once T's collider is off the ray has another
    // object to land on.
    g.Cube("Behind", {0, 1, 6});
  });
  s.AimAt("T");
  ASSERT_GE(FramesUntil(s, [&] { return p->activations == 1; }), 0);
  // The ray for this frame was cast before the activation switched the collider off, so the hit is
  // still T. The change shows on the next step.
  EXPECT_EQ(s.rig.raycaster->preHit()->gameObject()->name(), "T");
  s.Step();
  EXPECT_EQ(s.rig.raycaster->preHit()->gameObject()->name(), "Behind");
  // The exit has reached T and reset its start time. Otherwise the clock would keep running on an
  // object that can no longer be hit.
  EXPECT_EQ(p->start(), -1.0f);
  s.StepSeconds(3);
  EXPECT_EQ(p->activations, 1);
  // The aim has not moved and T is in front, so it takes the ray back from the cube behind and a
  // full new wait begins.
  p->GetComponent<Collider>()->SetEnabled(true);
  s.Step(2);
  s.StepSeconds(1.6f);
  EXPECT_EQ(p->activations, 2);
}

TEST(Gaze, TriggerWithoutEntriesNeverActivatesA2ndObject) {
  GazeScene s;
  Probe2nd* p = nullptr;
  s.Build([&](GazeScene& g) {
    GameObject* go = g.Cube("T", {0, 1, 3});
    // The trigger is added by hand and left empty, and WireEventTrigger is deliberately not
    // called.
    go->AddComponent<EventTrigger>();
    p = go->AddComponent<Probe2nd>();
  });
  s.AimAt("T");
  // Twice the default wait, so a missing activation cannot be a matter of timing.
  s.StepSeconds(3);
  EXPECT_EQ(p->activations, 0);
  // The object is interactive for the reticle all the same: the ring fills.
  EXPECT_FLOAT_EQ(s.reticle()->progressReticle(), -Mathf::PI);
}

TEST(Gaze, ReticleDistanceAndSizeFollowWhatIsHit) {
  GazeScene s;
  s.Build([](GazeScene& g) {
    g.Cube("Near", {0, 0.7f, 0.3f});  // nearer than 0.45, no trigger
    g.Cube("Plain", {2, 1, 4});
  });
  s.AimAt("Near");
  s.StepSeconds(1);
  // The cube is closer than the reticle may come, so the distance stops at its lower limit of
  // 0.45.
  EXPECT_FLOAT_EQ(s.reticle()->ReticleDistanceInMeters(), 0.45f);
  EXPECT_FLOAT_EQ(s.reticle()->ReticleOuterAngle(), 0.5f);
  s.AimAt("Plain");
  s.StepSeconds(2);
  // The expected depth is that of the cube's centre, not of the face the ray hits. With a 0.4 cube
  // that face is about 0.2 nearer, far outside the 1e-3 tolerance.
  Vector3 local = s.reticle()->transform()->InverseTransformPoint(s.Find("Plain")->transform()->position());
  EXPECT_NEAR(s.reticle()->ReticleDistanceInMeters(), local.z, 1e-3f);
  EXPECT_FLOAT_EQ(s.reticle()->progressReticle(), Mathf::PI);  // never fills
  // The outer angle is 0.5 degrees, so half of it is 0.25 and the diameter at distance 1 is 2
  // tan(0.25 degrees), about 0.0087.
  EXPECT_NEAR(s.reticle()->ReticleOuterDiameter(), 2 * std::tan(0.25f * Mathf::Deg2Rad), 1e-4f);
  s.LookAway();
  s.Step();
  EXPECT_FLOAT_EQ(s.reticle()->ReticleDistanceInMeters(), 10.0f);
  // The shader draws from these material values, so they have to match what the reticle object
  // reports.
  Material* m = s.reticle()->GetComponent<Renderer>()->GetMaterial();
  EXPECT_FLOAT_EQ(m->GetFloat("_DistanceInMeters"), 10.0f);
  EXPECT_FLOAT_EQ(m->GetFloat("_ProgressReticle"), Mathf::PI);
}

TEST(Gaze, RingMeshHasTheDocumentedLayout) {
  GazeScene s;
  s.Build([](GazeScene&) {});
  auto* mf = s.reticle()->GetComponent<MeshFilter>();
  ASSERT_TRUE(mf && mf->mesh);
  const Mesh& m = *mf->mesh;
  // Vertices come in pairs, two per step around the ring. 40 segments need 41 pairs, as the first
  // position is repeated to close the circle, which makes 82.
  ASSERT_EQ(m.vertices.size(), 82u);
  ASSERT_EQ(m.triangles.size(), 246u);
  // The 40 segments use 40 * 6 = 240 indices. The last six stay 0, and a triangle with three equal
  // corners draws nothing.
  for (size_t i = 240; i < 246; ++i) EXPECT_EQ(m.triangles[i], 0);
  // One segment is two triangles that share the edge between vertices 1 and 2.
  EXPECT_EQ((std::vector<int>(m.triangles.begin(), m.triangles.begin() + 6)), (std::vector<int>{1, 0, 2, 1, 2, 3}));
  EXPECT_FLOAT_EQ(m.vertices[1].z, 1.0f);
  EXPECT_NEAR(m.vertices[20].x, 1.0f, 1e-5f);  // i = 10: a quarter turn, (sin, cos) = (1, 0)
  EXPECT_NEAR(m.vertices[20].y, 0.0f, 1e-5f);
  // The largest signed 16-bit value, which sorts the ring after other renderers so it stays
  // visible on top.
  EXPECT_EQ(s.reticle()->GetComponent<Renderer>()->sortingOrder, 32767);
  float enter, exit;
  s.reticle()->GetPointerRadius(enter, exit);
  EXPECT_FLOAT_EQ(enter, 0.0f);
  EXPECT_NEAR(exit, 0.0524f, 1e-4f);
}

TEST(Gaze, BadRaysAndMissingPiecesAreReportedNotFatal) {
  GazeScene s;
  s.Build([](GazeScene& g) { g.Cube("T", {0, 1, 3}); });
  RaycastHit hit;
  // T is straight ahead and within the range of 10, so a valid ray would hit it. A zero direction,
  // a NaN direction and a NaN distance each have to give false instead.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit, 10));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {NAN, 0, 1}, hit, 10));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, NAN));

  // Capturing starts after the bad rays, so the messages checked below come from the pointer and
  // scene calls.
  test::LogCapture log;
  // No camera: the camera ray says so and keeps the distance.
  s.rig.mainCamera->SetEnabled(false);
  PointerRay r = MyBasePointer::CalculateRay(s.reticle(), RaycastMode::Camera);
  EXPECT_TRUE(log.Contains("Cannot calculate ray because pointer.PointerCamera is null."));
  EXPECT_FLOAT_EQ(r.distance, 10.0f);
  // Unavailable pointer: empty ray, distance 0.
  s.reticle()->SetEnabled(false);
  r = MyBasePointer::CalculateRay(s.reticle(), RaycastMode::Direct);
  EXPECT_TRUE(log.Contains("Cannot calculate ray when the pointer isn't available."));
  EXPECT_FLOAT_EQ(r.distance, 0.0f);
  s.reticle()->SetEnabled(true);
  EXPECT_THROW(MyBasePointer::CalculateRay(s.reticle(), static_cast<RaycastMode>(7)), std::invalid_argument);

  // A scene with no builder keeps the current one.
  SceneManager::LoadScene("no_such_room");
  // The load request is handled during a step, so the scene name means nothing until one has run.
  s.Step();
  EXPECT_EQ(s.scene(), "gaze_test");
  EXPECT_TRUE(log.Contains("no_such_room"));
}

TEST(Gaze, InvalidRayModesNameTheModeInTheError) {
  GazeScene s;
  s.Build([](GazeScene&) {});
  using Fn = PointerRay (*)(MyBasePointer*, RaycastMode);
  // Hybrid is a real mode that neither function accepts and appears by name in the message. Values
  // outside the enum appear as their number, negative ones included.
  struct Case {
    Fn fn;
    RaycastMode mode;
    std::string text;
  } cases[] = {
      {&MyBasePointer::CalculateRay, RaycastMode::Hybrid, "Invalid RaycastMode Hybrid passed into CalculateRay."},
      {&MyBasePointer::CalculateRay, static_cast<RaycastMode>(7), "Invalid RaycastMode 7 passed into CalculateRay."},
      {&MyBasePointer::CalculateHybridRay, RaycastMode::Hybrid,
       "Invalid RaycastMode Hybrid passed into CalculateHybridRay."},
      {&MyBasePointer::CalculateHybridRay, static_cast<RaycastMode>(-1),
       "Invalid RaycastMode -1 passed into CalculateHybridRay."},
  };
  for (const Case& c : cases) {
    // Stays empty when nothing is thrown, so the comparison below also fails for a missing
    // exception.
    std::string what;
    try {
      c.fn(s.reticle(), c.mode);
    } catch (const std::invalid_argument& e) {
      what = e.what();
    }
    EXPECT_EQ(what, c.text);
  }
}

TEST(Gaze, HybridRayStartsCameraPartAtTheEndOfTheDirectPart) {
  GazeScene s;
  s.Build([](GazeScene&) {});
  MyReticle2* p = s.reticle();
  PointerRay direct = MyBasePointer::CalculateHybridRay(p, RaycastMode::Direct);
  EXPECT_FLOAT_EQ(direct.distance, p->CameraRayIntersectionDistance());
  PointerRay cam = MyBasePointer::CalculateHybridRay(p, RaycastMode::Camera);
  // The camera part starts where the direct part stops and covers what is left, so the two lengths
  // add up to MaxPointerDistance with no gap or overlap.
  EXPECT_FLOAT_EQ(cam.distanceFromStart, direct.distance);
  EXPECT_FLOAT_EQ(cam.distance, p->MaxPointerDistance() - direct.distance);
  Vector3 end = p->MaxPointerEndPoint();
  // The pointer's farthest point lies 10 along the direct ray.
  EXPECT_NEAR(Vector3::Distance(end, direct.ray.GetPoint(10)), 0, 1e-3f);
}

TEST(Gaze, DemoSceneActivatesItsCubes) {
  test::SceneFixture f;
  ASSERT_TRUE(f.Load("gaze_demo"));
  f.Step();
  f.AimAt("CubeCenter");
  // Past the default wait of 1.5 s but short of this cube's 3 s, so the colour read below is the
  // one before activation. The next 1.2 s bring the gaze to 3.2 s.
  f.StepSeconds(2.0f);
  auto cubes = World::Current().FindObjectsOfType<GazeCatcherGeneral>();
  GameObject* center = f.Find("CubeCenter");
  Color before = center->GetComponent<Renderer>()->GetMaterial()->color();
  f.StepSeconds(1.2f);  // 3 s wait on this one
  EXPECT_NE(center->GetComponent<Renderer>()->GetMaterial()->color(), before);
}
