// The animator: curves, clips on child objects, boolean transitions, plays,
// state hashes, speed and blends.
#include <gtest/gtest.h>

#include "content/Shapes.h"
#include "platform/engine/Animation.h"
#include "support/Capture.h"
#include "support/SceneFixture.h"

using namespace mk;

// Covers the three interpolation modes and the values outside the keys. The linear curve rises 10
// over 2 seconds, so 0.5 gives 2.5; before the first key and after the last one the end values
// hold instead of being extrapolated.
TEST(AnimationCurveTest, LinearSmoothAndConstantBetweenKeys) {
  AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(lin.Evaluate(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(lin.Evaluate(5), 10);
  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(smooth.Evaluate(1), 5);
  // Time 0.5 is a quarter of the way, and 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625 of
  // the rise of 10.
  EXPECT_NEAR(smooth.Evaluate(0.5f), 10 * 0.15625f, 1e-5f);  // smoothstep(0.25)
  AnimationCurve c;
  c.interpolation = CurveInterpolation::Constant;
  c.AddKey(1, 3);
  c.AddKey(0, 1);  // keys are kept sorted
  // A constant curve holds the earlier key's value right up to the next key, whose value applies
  // from its exact time on. A curve with no keys evaluates to 0.
  EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 3);
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
  EXPECT_FLOAT_EQ(c.duration(), 1);
}

namespace {

// A door on a hinge with a two-second "open" swing and a looping "wobble".
struct Rig {
  Animator* anim = nullptr;
  Transform* leaf = nullptr;
  Transform* knob = nullptr;
};

// The pointers are filled in while the scene is built and are raw, so a test may use them only
// while the fixture's scene and its objects exist.
Rig BuildDoor(test::SceneFixture& f) {
  Rig r;
  f.LoadBuilt("animator_test", [&] {
    GameObject* door = GameObject::Create("Door");
    // The built yaw of 10 equals the first key of the "open" clip, so the swing starts without a
    // jump. It is also the rest value that the cross-fade test expects to come back.
    GameObject* leaf = content::CreateEmpty("Leaf", door->transform(), {1, 0, 0}, {0, 10, 0});
    GameObject* knob = content::CreateEmpty("Knob", leaf->transform(), {0.8f, 1, 0});
    r.leaf = leaf->transform();
    r.knob = knob->transform();
    auto open = std::make_shared<AnimationClip>("open");
    // Curve paths are relative to the object that carries the animator, here the door; a deeper
    // child is written with slashes, as in "Leaf/Knob". The yaw goes from 10 to 100 in 2 seconds,
    // 45 degrees per second.
    open->SetCurve("Leaf", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, 10, 2, 100));
    auto wobble = std::make_shared<AnimationClip>("wobble");
    wobble->loop = true;
    wobble->SetCurve("Leaf/Knob", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 1, 1, 2));
    auto ctl = std::make_shared<AnimatorController>();
    // The tests find the animator in this state after loading, without any Play. It has no clip
    // and therefore writes no pose.
    ctl->AddState("closed", nullptr);
    ctl->AddState("open", open);
    // The state's own speed of 2 multiplies with the animator's speed, so at animator speed 1 the
    // one-second wobble takes half a second.
    ctl->AddState("wobble", wobble, 2.0f);
    ctl->AddBool("open");
    ctl->AddTransition("closed", "open", {{"open", true}});
    ctl->AddTransition("open", "closed", {{"open", false}});
    r.anim = door->AddComponent<Animator>([&](Animator& a) { a.runtimeAnimatorController = ctl; });
  });
  return r;
}

}  // namespace

TEST(AnimationTest, BooleanParameterStartsTheSwingOnAChildAndItHoldsTheLastPose) {
  test::SceneFixture f(0.25f);
  Rig r = BuildDoor(f);
  f.Step(2);
  // Without the parameter set, two frames leave the animator in its first state.
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("closed"));
  EXPECT_NEAR(r.leaf->localEulerAngles().y, 10, 1e-3f) << "no clip: the pose stays as built";
  r.anim->SetBool("open", true);
  EXPECT_TRUE(r.anim->GetBool("open"));
  f.Step();  // the transition is taken and the first quarter second plays in this frame
  AnimatorStateInfo info = r.anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("open"));
  // IsName accepts the bare state name as well as the name with its layer in front.
  EXPECT_TRUE(info.IsName("Base Layer.open"));
  // One frame of 0.25 s in a clip of 2 s is 0.125 of its length, which puts the yaw at 10 + 90 *
  // 0.125 = 21.25.
  EXPECT_NEAR(info.normalizedTime, 0.125f, 1e-5f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_NEAR(r.leaf->localEulerAngles().y, 10 + 90 * 0.125f, 1e-3f);
  EXPECT_EQ(r.leaf->localPosition(), Vector3(1, 0, 0)) << "unanimated groups are left alone";
  // Twelve more frames make 3.25 s in all, a normalised time of 1.625. The clip does not loop, so
  // the pose stays at its last key while the state's time runs on past 1.
  f.Step(12);
  EXPECT_NEAR(r.leaf->localEulerAngles().y, 100, 1e-3f);
  EXPECT_GT(r.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  // Clearing the flag goes back to the clip-less state, which leaves the pose.
  r.anim->SetBool("open", false);
  f.Step();
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("closed"));
  EXPECT_NEAR(r.leaf->localEulerAngles().y, 100, 1e-3f);
}

TEST(AnimationTest, PlaySwitchesAtOnceAndSpeedScalesTime) {
  test::SceneFixture f(0.1f);
  Rig r = BuildDoor(f);
  f.Step();
  r.anim->Play("wobble");
  // No frame is stepped between Play and these checks: both the state and the pose must change
  // inside the call.
  EXPECT_EQ(r.anim->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("wobble"));
  EXPECT_FLOAT_EQ(r.knob->localPosition().y, 1) << "posed at its start at once";
  r.anim->speed = 0.5f;
  f.Step();  // 0.1 s x animator 0.5 x state 2 = 0.1 s of clip
  EXPECT_NEAR(r.knob->localPosition().y, 1.1f, 1e-4f);
  // The state info reports the speed given to AddState, not its product with the animator's speed.
  EXPECT_FLOAT_EQ(r.anim->GetCurrentAnimatorStateInfo(0).speed, 2.0f);
  r.anim->speed = 1;
  f.Step(5);  // +1.0 s of clip: loops to 0.1 s again
  EXPECT_NEAR(r.knob->localPosition().y, 1.1f, 1e-4f);
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).loop);
  // Playing from a normalised time, and a state that does not exist.
  r.anim->Play("open", 0, 0.5f);
  // Half of the 2 s clip is 1 s, so the yaw is 10 + 45 = 55, again without a step.
  EXPECT_NEAR(r.leaf->localEulerAngles().y, 55, 1e-3f);
  test::LogCapture log;
  r.anim->Play("flying");
  EXPECT_TRUE(log.Contains("no state"));
  // Playing an unknown name only logs; the state that was current stays current.
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("open"));
  EXPECT_TRUE(r.anim->HasState(0, Animator::StringToHash("wobble")));
  EXPECT_FALSE(r.anim->HasState(0, Animator::StringToHash("flying")));
}

TEST(AnimationTest, CrossFadeBlendsIntoTheNewStateOverItsTime) {
  test::SceneFixture f(0.1f);
  Rig r = BuildDoor(f);
  f.Step();
  r.anim->Play("open", 0, 1.0f);  // leaf at 100
  // This must follow Play without a step between them. The "open" parameter is still false, which
  // meets the condition of the transition from "open" to "closed", so a frame in between could
  // leave "open" before the fade begins.
  r.anim->CrossFadeInFixedTime("wobble", 0.4f);
  f.Step(2);  // half way: the leaf is half back to its rest yaw of 10
  EXPECT_TRUE(r.anim->IsInTransition(0));
  // The wobble clip has no curve for the leaf, so the yaw fades towards its built value: halfway
  // between 100 and 10 is 55.
  EXPECT_NEAR(r.leaf->localEulerAngles().y, 55, 0.5f);
  f.Step(2);
  EXPECT_FALSE(r.anim->IsInTransition(0));
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("wobble"));
  EXPECT_NEAR(r.leaf->localEulerAngles().y, 10, 1e-3f);
}

TEST(AnimationTest, NameHashIsStableAndDistinguishesNames) {
  // The second string is put together at run time, so equal hashes can only come from equal
  // characters, not from a shared literal.
  EXPECT_EQ(Animator::StringToHash("Walk"), Animator::StringToHash(std::string("Wa") + "lk"));
  EXPECT_NE(Animator::StringToHash("Walk"), Animator::StringToHash("walk"));
  // The constant is too large for a signed int, hence the cast: hashes are plain ints and may be
  // negative.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
}

TEST(AnimationTest, ControllerThatGainsStatesLaterKeepsTheCurrentState) {
  test::SceneFixture f(0.25f);
  Rig r = BuildDoor(f);
  r.anim->SetBool("open", true);
  f.Step();
  ASSERT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("open"));
  // Many more states: the vector of states moves in memory.
  for (int i = 0; i < 64; ++i) r.anim->runtimeAnimatorController->AddState("extra" + std::to_string(i), nullptr);
  f.Step();
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("open"));
  // Two frames make 0.5 s of 2 s, a yaw of 32.5. The clip time has gone on from the first frame
  // rather than starting again when the states were added.
  EXPECT_NEAR(r.leaf->localEulerAngles().y, 10 + 90 * 0.25f, 1e-3f);
  r.anim->Play("extra63");
  EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("extra63"));
}

TEST(AnimationTest, BlendTurnsTheShortWayRound) {
  test::SceneFixture f(0.1f);
  Animator* anim = nullptr;
  Transform* t = nullptr;
  f.LoadBuilt("animator_angle_test", [&] {
    GameObject* root = GameObject::Create("Root");
    t = content::CreateEmpty("Arm", root->transform(), {}, {0, 350, 0})->transform();
    auto a = std::make_shared<AnimationClip>("a");
    // Constant curves keep both ends fixed, so only the blend can move the arm. A plain average of
    // 350 and 10 would be 180, pointing backwards; the short way passes through 0.
    a->SetCurve("Arm", AnimatedProperty::LocalEulerY, AnimationCurve::Constant(350));
    auto b = std::make_shared<AnimationClip>("b");
    b->SetCurve("Arm", AnimatedProperty::LocalEulerY, AnimationCurve::Constant(10));
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("a", a);
    ctl->AddState("b", b);
    anim = root->AddComponent<Animator>([&](Animator& an) { an.runtimeAnimatorController = ctl; });
  });
  f.Step();
  anim->CrossFadeInFixedTime("b", 0.4f);
  f.Step(2);
  float y = t->localEulerAngles().y;
  // Halfway lies at 0 degrees, where rounding may give a value just above 0 or just below 360, so
  // both sides are accepted.
  EXPECT_TRUE(y < 1.0f || y > 359.0f) << y;
}
