// The fades, congratulation effects and moving decorations of the goals.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Shapes.h"
#include "core/StrUtil.h"
#include "ending/BlackFadeInFadeOutScript.h"
#include "ending/BlackFades.h"
#include "ending/CongratsEffects.h"
#include "ending/Extra2GoalAnimationSetter.h"
#include "ending/FadeAlpha.h"
#include "ending/GoalDecorations.h"
#include "ending/GoalWhiteOutExtra3.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UI.h"
#include "support/SceneFixture.h"

using namespace mk;
using namespace mk::content;

namespace {

// Builds small scenes in code, steps them through simulated time and checks the fades,
// congratulation texts, end panels and moving decorations in them. A LoadBuilt callback creates
// the objects and passes pointers out to the test; stepping the fixture runs the behaviours, and
// the test reads alpha, position or speed back. Values caught part-way have a tolerance, since the
// frames played before them shift the result slightly, while the end of a fade or a panel's rise
// is compared exactly. StepUntil limits lie just above the expected time, so a behaviour that runs
// late fails like one that never ends.
GameObject* Quad(const char* name, float alpha) {
  return CreateShape(name, nullptr, {.shape = Shape::Quad, .color = Color(0, 0, 0, alpha), .shader = "UnlitTransparent"});
}
float AlphaOf(GameObject* go) { return fade::Alpha(go->GetComponent<Renderer>()->GetMaterial()); }

TEST(Fades, BlackFadeInFadeOutOpensFromBlackAndClosesToBlack) {
  test::SceneFixture f;
  BlackFadeInFadeOutScript* s = nullptr;
  f.LoadBuilt("test_fade", [&] { s = Quad("Black", 0.3f)->AddComponent<BlackFadeInFadeOutScript>(); });
  f.Step();
  EXPECT_EQ(s->state, BlackFadeInFadeOutScript::ST::FADE_IN);
  // One frame of 1/60 s at 0.5 alpha per second leaves 0.9917, so the whole fade lasts two
  // seconds.
  EXPECT_NEAR(s->alpha(), 1.0f - 0.5f / 60.0f, 1e-4f);  // started at 1, whatever the scene had
  f.StepSeconds(1.0f);
  EXPECT_NEAR(s->alpha(), 0.5f, 0.02f);
  ASSERT_TRUE(f.StepUntil([&] { return s->state == BlackFadeInFadeOutScript::ST::WAIT; }, 1.1f));
  EXPECT_EQ(s->alpha(), 0.0f);
  EXPECT_FALSE(s->fadeOutDoneFlg);

  s->StartFadeOut();
  // Stops just short of the two seconds a fade takes, to show that the flag is not raised early.
  f.StepSeconds(1.9f);
  EXPECT_FALSE(s->fadeOutDoneFlg);
  ASSERT_TRUE(f.StepUntil([&] { return s->fadeOutDoneFlg; }, 0.2f));
  EXPECT_EQ(s->alpha(), 1.0f);
  // Both directions end in WAIT, so the state alone cannot tell an opened screen from a closed
  // one; fadeOutDoneFlg can.
  EXPECT_EQ(s->state, BlackFadeInFadeOutScript::ST::WAIT);
}

TEST(Fades, ErasersClearThenHideOrJustStopCatchingTheGaze) {
  test::SceneFixture f;
  GameObject *a = nullptr, *b = nullptr, *img = nullptr;
  f.LoadBuilt("test_erasers", [&] {
    a = Quad("Eraser", 1);
    // Switched off as a scene might leave it, so that the check after the first step proves the
    // eraser turns its own renderer on.
    a->GetComponent<Renderer>()->SetEnabled(false);
    a->AddComponent<BlackEraser>();
    b = CreateShape("Stage2GoalEraser", nullptr, {.shape = Shape::Quad, .color = Color(0, 0, 0, 1),
                                                  .collider = ColliderKind::Mesh});
    b->AddComponent<BlackEraserStege2Goal>();
    GameObject* canvas = CreateScreenCanvas("Canvas");
    img = CreatePanel("BlackImage", canvas->transform(), {}, {100, 100}, Color(0, 0, 0, 1))->gameObject();
    // This fade works on the colour of a UI Image, not on a material, which is why its alpha is
    // read differently below.
    img->AddComponent<BlackFadeIn>();
  });
  f.Step();
  EXPECT_TRUE(a->GetComponent<Renderer>()->enabled());
  f.StepSeconds(1.0f);
  EXPECT_NEAR(AlphaOf(a), 0.5f, 0.02f);
  EXPECT_NEAR(img->GetComponent<Image>()->color.a, 0.5f, 0.02f);
  f.StepSeconds(1.1f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(a->GetComponent<BlackEraser>()->isErasing);
  EXPECT_FALSE(img->activeSelf());
  EXPECT_EQ(img->GetComponent<Image>()->color.a, 0.0f);
  // This one stays active at alpha 0 and only gives up its collider, so anything that relies on
  // the object being active keeps working.
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(AlphaOf(b), 0.0f);
  EXPECT_FALSE(b->GetComponent<MeshCollider>()->enabled());
}

TEST(Fades, WhiteOutGoesToWhiteAndBackInItsTimes) {
  test::SceneFixture f;
  GoalWhiteOutExtra3* w = nullptr;
  f.LoadBuilt("test_white", [&] {
    // Only the way back is set to 4 s. The way to white keeps its default, which the half-way
    // value after one second shows to be 2 s.
    w = CreateShape("White", nullptr, {.shape = Shape::Quad, .color = Color(1, 1, 1, 0)})
            ->AddComponent<GoalWhiteOutExtra3>([](GoalWhiteOutExtra3& g) { g.fadeInTime = 4.0f; });
  });
  w->StartFadeOut();  // the zebra may call before the first frame
  f.StepSeconds(1.0f);
  EXPECT_NEAR(w->alpha(), 0.5f, 0.02f);
  ASSERT_TRUE(f.StepUntil([&] { return w->state == GoalWhiteOutExtra3::ST::WAIT; }, 1.1f));
  EXPECT_EQ(w->alpha(), 1.0f);
  // Fading in takes the white away: 2 s of the 4 s set above bring alpha from 1 to 0.5.
  w->StartFadeIn();
  f.StepSeconds(2.0f);
  EXPECT_NEAR(w->alpha(), 0.5f, 0.02f);
  ASSERT_TRUE(f.StepUntil([&] { return w->state == GoalWhiteOutExtra3::ST::WAIT; }, 2.1f));
  EXPECT_EQ(w->alpha(), 0.0f);
}

TEST(Fades, CongratsFadeOutTakesTheTextFirstAndTheBackgroundInTenSeconds) {
  test::SceneFixture f;
  CongratsFadeOut* c = nullptr;
  f.LoadBuilt("test_congrats", [&] {
    GameObject* canvas = CreateScreenCanvas("Canvas");
    Image* bg = CreatePanel("Bg", canvas->transform(), {}, {100, 100}, Color(0, 0, 0, 1));
    // Created empty, so the text found after the first step must have been filled in by the
    // component.
    Text* t = CreateLabel("Txt", canvas->transform(), "", {}, {100, 100});
    c = canvas->AddComponent<CongratsFadeOut>([&](CongratsFadeOut& x) {
      x.bgImg = bg;
      x.congratsTxt = t;
    });
  });
  f.Step();
  EXPECT_EQ(c->congratsTxt->text, StrUtil::GetCongratsStr());
  f.StepSeconds(3.0f);
  EXPECT_EQ(c->bgImg->color.a, 1.0f);  // nothing until asked
  c->StartFadeOut();
  // The background loses 0.1 per second, so 2.6 s leave 0.74, while the text must already be gone.
  // Another 7.4 s finish the background, hence the limit of 7.6 s below.
  f.StepSeconds(2.6f);
  EXPECT_EQ(c->congratsTxt->color.a, 0.0f);
  EXPECT_NEAR(c->bgImg->color.a, 0.74f, 0.02f);
  ASSERT_TRUE(f.StepUntil([&] { return !c->gameObject()->activeSelf(); }, 7.6f));
  EXPECT_EQ(c->bgImg->color.a, 0.0f);
  EXPECT_FALSE(c->fadeOutFlg);
}

TEST(Fades, Extra3CongratsShowsOnlyWhenAskedAndHidesAfterErasing) {
  test::SceneFixture f;
  CongratsManagerExtra3* c = nullptr;
  f.LoadBuilt("test_congrats3", [&] {
    GameObject* canvas = CreateWorldCanvas("Canvas", nullptr, {0, 2, 5}, {}, 4, 1);
    Text* t = CreateLabel("Congrats", canvas->transform(), "", {}, {4000, 1000});
    c = t->gameObject()->AddComponent<CongratsManagerExtra3>();
  });
  f.Step();
  // The component hides its own object at start. StartDisp is therefore called on an inactive
  // object and has to activate it, or no frame would ever advance the fade.
  EXPECT_FALSE(c->gameObject()->activeSelf());
  Text* t = c->GetComponent<Text>();
  EXPECT_EQ(t->text, StrUtil::GetCongratsStr());
  c->StartDisp();
  f.StepSeconds(1.5f);
  // Half of a three-second fade; the erase that follows takes as long again.
  EXPECT_NEAR(t->color.a, 0.5f, 0.02f);
  ASSERT_TRUE(f.StepUntil([&] { return c->state == CongratsManagerExtra3::ST::WAIT; }, 1.6f));
  EXPECT_EQ(t->color.a, 1.0f);
  c->StartErase();
  ASSERT_TRUE(f.StepUntil([&] { return !c->gameObject()->activeSelf(); }, 3.1f));
  EXPECT_EQ(t->color.a, 0.0f);
}

TEST(Fades, EndPanelsRiseIntoView) {
  test::SceneFixture f;
  CongratsEraserExtra1* e = nullptr;
  EndPanelAppearExtra3* p3 = nullptr;
  GameObject* panel1 = nullptr;
  f.LoadBuilt("test_panels", [&] {
    panel1 = CreateEmpty("EndPanel1", nullptr, {0, 2, 5});
    GameObject* canvas = CreateWorldCanvas("Canvas", nullptr, {0, 2, 5}, {}, 4, 1);
    Text* t = CreateLabel("Congrats", canvas->transform(), "", {}, {4000, 1000});
    e = t->gameObject()->AddComponent<CongratsEraserExtra1>([&](CongratsEraserExtra1& x) { x.endPanel = panel1; });
    p3 = CreateEmpty("EndPanel3", nullptr, {1, 0, 5})->AddComponent<EndPanelAppearExtra3>();
  });
  f.Step();
  EXPECT_FALSE(panel1->activeSelf());
  EXPECT_EQ(panel1->transform()->localPosition().y, CongratsEraserExtra1::PANEL_START_Y);
  EXPECT_EQ(e->GetComponent<Text>()->text, StrUtil::GetCongratsStr());
  EXPECT_FALSE(p3->gameObject()->activeSelf());
  EXPECT_EQ(p3->transform()->localPosition().y, EndPanelAppearExtra3::START_Y);

  e->StartErase();
  // Both moves start with no frame between them, so the waits below count from the same moment.
  p3->StartAppear();
  ASSERT_TRUE(f.StepUntil([&] { return e->endMovingFlg; }, 1.8f));  // 7 units at 4 per second
  EXPECT_EQ(panel1->transform()->localPosition().y, CongratsEraserExtra1::PANEL_END_Y);
  EXPECT_TRUE(e->gameObject()->activeSelf());  // the text still fading
  // The second panel has been rising during the wait above, so only the small remainder of its
  // time is allowed here.
  ASSERT_TRUE(f.StepUntil([&] { return p3->state == EndPanelAppearExtra3::ST::END; }, 0.2f));
  EXPECT_EQ(p3->transform()->localPosition().y, EndPanelAppearExtra3::END_Y);
  ASSERT_TRUE(f.StepUntil([&] { return !e->gameObject()->activeSelf(); }, 1.4f));
  // When the text hides itself the panel must stay, so it cannot be made a child of the text
  // object.
  EXPECT_TRUE(panel1->activeSelf());
}

TEST(Decorations, FireworksJumpAboutTheSkySizedByDistance) {
  test::SceneFixture f;
  FireworksManager* fw = nullptr;
  f.LoadBuilt("test_fireworks", [&] {
    GameObject* m = CreateEmpty("Fireworks", nullptr, {0, 0, 0});
    // With no steady emission, the particles found at the end can only come from the manager's
    // bursts.
    CreateEmpty("Burst", m->transform())->AddComponent<ParticleSystem>([](ParticleSystem& p) { p.emissionRate = 0; });
    fw = m->AddComponent<FireworksManager>([](FireworksManager& x) { x.burstCount = 10; });
  });
  // Ends before the first jump at 0.4 s. The 240 frames that follow cover 0.35 s to 4.35 s, which
  // holds the jumps at 0.4, 0.8 and so on to 4.0: ten, with none near either edge.
  f.StepSeconds(0.35f);
  EXPECT_EQ(fw->transform()->position(), Vector3::zero());
  Vector3 last = fw->transform()->position();
  int moves = 0;
  for (int i = 0; i < 240; ++i) {
    f.Step();
    Vector3 p = fw->transform()->position();
    // A jump is noticed only as a change of position; two equal draws in a row would be counted as
    // one.
    if (p == last) continue;
    ++moves;
    last = p;
    EXPECT_GE(p.x, -800);
    EXPECT_LT(p.x, 100);
    EXPECT_GE(p.y, 150);
    EXPECT_LT(p.y, 400);
    EXPECT_GE(p.z, 300);
    EXPECT_LT(p.z, 500);
    EXPECT_EQ(p.x, std::floor(p.x));
    // The size grows with distance. At x = -800 and z = 300 the base is 60 + 80 = 140, so the size
    // must lie between 180 and 380.
    float base = p.z / 5 - p.x / 10;
    EXPECT_GE(fw->particles()->startSize, base + 40 - 1e-3f);
    EXPECT_LE(fw->particles()->startSize, base + 240 + 1e-3f);
  }
  EXPECT_EQ(moves, 10);  // every 0.4 s over 4 s
  EXPECT_FALSE(fw->particles()->particles.empty());
}

TEST(Decorations, CirclersTurnAboutTheirCentres) {
  test::SceneFixture f;
  FlyerRotate* flyer = nullptr;
  Transform *bird = nullptr, *plane = nullptr, *ship = nullptr;
  f.LoadBuilt("test_circlers", [&] {
    GameObject* centre = CreateEmpty("Centre", nullptr, {10, 0, 0});
    flyer = CreateEmpty("Flyer", nullptr, {10, 5, 4})->AddComponent<FlyerRotate>([&](FlyerRotate& r) {
      r.rotSpeed = 2;
      r.rotCenterTr = centre->transform();
    });
    auto* b = CreateEmpty("Bird", nullptr, {10, 3, 2})->AddComponent<Extra2GoalBirdMover>([&](Extra2GoalBirdMover& m) {
      m.rotCenter = centre->transform();
      m.flySpeed = 90;
    });
    bird = b->transform();
    plane = CreateEmpty("Plane", nullptr, {0, 50, 100})->AddComponent<PlaneMover>()->transform();
    ship = CreateEmpty("Ship", nullptr, {100, 0, 0})->AddComponent<ShipMover>()->transform();
  });
  f.Step();
  // With speed 2 and radius 4 this gives about 57.3 degrees per second; a wider circle turns more
  // slowly.
  EXPECT_NEAR(flyer->angularSpeed(), 2.0f / 4.0f / Mathf::PI * 360.0f, 1e-3f);
  // The centre takes x and z from rotCenterTr but y from the flyer, which keeps the circle level
  // at the flyer's own height.
  EXPECT_EQ(flyer->center(), (Vector3{10, 5, 0}));
  // The step above has already turned everything by one frame, so one frame is left out to make
  // 60.
  f.StepSeconds(1.0f - 1.0f / 60.0f);  // one second of turning in all
  // Bird: a quarter turn about (10, y, 0), clockwise seen from above (left-handed).
  EXPECT_NEAR(bird->position().x, 12, 0.05f);
  EXPECT_NEAR(bird->position().z, 0, 0.05f);
  EXPECT_NEAR(bird->position().y, 3, 1e-4f);
  Vector3 fp = flyer->transform()->position();
  EXPECT_NEAR((fp - Vector3{10, 5, 0}).magnitude(), 4.0f, 1e-3f);
  // The flyer starts straight ahead of its centre on z, at heading 0, so its heading after one
  // second equals its speed in degrees.
  EXPECT_NEAR(std::atan2(fp.x - 10, fp.z) * Mathf::Rad2Deg, flyer->angularSpeed(), 0.5f);
  // The plane starts at heading 0 and the ship at 90, both measured about the world origin; they
  // turn in opposite directions, by 1.2 and 1 degrees per second.
  EXPECT_NEAR(std::atan2(plane->position().x, plane->position().z) * Mathf::Rad2Deg, -1.2f, 0.01f);
  EXPECT_NEAR(std::atan2(ship->position().x, ship->position().z) * Mathf::Rad2Deg, 90.0f + 1.0f, 0.01f);
}

}  // namespace

namespace {

TEST(Decorations, AnimationSetterSetsEveryStateSpeed) {
  test::SceneFixture f;
  Animator* anim = nullptr;
  f.LoadBuilt("test_anim_setter", [&] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("idle", nullptr);
    // A speed other than the default shows that the setter overwrites the value and does not scale
    // it: scaling would give 1.2 here.
    ctl->AddState("walk", nullptr, 2.0f);
    GameObject* go = CreateEmpty("Elephant", nullptr);
    anim = go->AddComponent<Animator>([&](Animator& a) { a.runtimeAnimatorController = ctl; });
    go->AddComponent<Extra2GoalAnimationSetter>([](Extra2GoalAnimationSetter& s) { s.animSpeed = 0.6f; });
  });
  f.Step();
  for (const AnimatorState& st : anim->runtimeAnimatorController->states) EXPECT_FLOAT_EQ(st.speed, 0.6f) << st.name;
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().speed, 0.6f);
}

}  // namespace
