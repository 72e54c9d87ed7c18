// The toggle-switch controls: code switches, the eased knob, the change
// event, and the follower that mirrors it.
#include <gtest/gtest.h>

#include "content/Shapes.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/ToggleSwitch.h"
#include "platform/engine/UI.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {
// Raw pointers into the built scene. The follower stays null when BuildSwitch is called without
// one.
struct Built {
  ToggleSwitch* sw = nullptr;
  ToggleSwitchFollower* follower = nullptr;
  Transform* knob = nullptr;
  Renderer* track = nullptr;
};

// Builds a switch whose numbers are easy to check: the knob travels from -1 to 1 and the track
// from black to white. For an eased progress p the knob is at x = -1 + 2p and the track's red
// channel is p itself.
Built BuildSwitch(test::SceneFixture& f, bool withFollower = true) {
  Built b;
  f.LoadBuilt("toggle_switch_test", [&] {
    GameObject* root = GameObject::Create("Switch");
    GameObject* track = content::CreateShape("Track", root->transform(), {});
    GameObject* knob = content::CreateShape("Knob", root->transform(), {.position = {-1, 0, 0}});
    b.knob = knob->transform();
    b.track = track->GetComponent<Renderer>();
    b.sw = root->AddComponent<ToggleSwitch>([&](ToggleSwitch& t) {
      t.knob = knob->transform();
      t.knobOffPosition = {-1, 0, 0};
      t.knobOnPosition = {1, 0, 0};
      t.trackRenderer = b.track;
      t.offColor = Color::black();
      t.onColor = Color::white();
      t.duration = 0.5f;
      t.ease = Ease::OutQuad;
    });
    if (withFollower) {
      GameObject* lamp = content::CreateShape("Lamp", nullptr, {});
      b.follower = lamp->AddComponent<ToggleSwitchFollower>([&](ToggleSwitchFollower& fl) {
        fl.source = b.sw;
        fl.indicator = lamp->GetComponent<Renderer>();
      });
    }
  });
  return b;
}
}  // namespace

TEST(AnimationToggleSwitch, CodeSwitchesItOnWithTheEventAndTheKnobEasesAcross) {
  test::SceneFixture f(0.1f);
  Built b = BuildSwitch(f);
  std::vector<bool> events;
  b.sw->AddListener([&](bool on) { events.push_back(on); });
  EXPECT_FALSE(b.sw->isOn());
  EXPECT_EQ(b.knob->localPosition(), Vector3(-1, 0, 0));

  b.sw->SetOn(true, true);
  EXPECT_TRUE(b.sw->isOn()) << "the state changes at once";
  ASSERT_EQ(events, std::vector<bool>{true});
  EXPECT_TRUE(b.sw->isAnimating());
  f.Step(1);  // 0.1 of 0.5 s: OutQuad(0.2) = 0.36
  // OutQuad(t) is 1 - (1 - t)^2, so 0.2 gives 1 - 0.64 = 0.36 and the knob stands at -0.28. The
  // track colour uses the same eased value.
  EXPECT_NEAR(b.knob->localPosition().x, -1 + 2 * 0.36f, 1e-4f);
  EXPECT_NEAR(b.track->GetMaterial()->GetColor("_Color").r, 0.36f, 1e-4f);
  f.Step(2);  // OutQuad(0.6) = 0.84
  EXPECT_NEAR(b.knob->localPosition().x, -1 + 2 * 0.84f, 1e-4f);
  // Six frames make 0.6 s, past the duration of 0.5, so the knob must rest exactly on its end
  // position, which is why equality is checked here.
  f.Step(3);
  EXPECT_FALSE(b.sw->isAnimating());
  EXPECT_EQ(b.knob->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(b.sw->knobPlace(), 1.0f);

  // The same state again sends nothing; switching without the event is silent.
  b.sw->SetOn(true, true);
  b.sw->SetOn(false, false);
  EXPECT_EQ(events.size(), 1u);
  // The silent SetOn left the switch off, so Toggle turns it on and sends a second true. The
  // listener never saw the false between them.
  b.sw->Toggle();
  EXPECT_EQ(events, (std::vector<bool>{true, true}));
}

TEST(AnimationToggleSwitch, FollowerTracksTheChangeEventsOfItsSource) {
  test::SceneFixture f;
  Built b = BuildSwitch(f);
  f.Step();
  EXPECT_FALSE(b.follower->isOn());
  // The one-argument form sends the change event, which is what carries the new state to the
  // follower.
  b.sw->SetOn(true);
  EXPECT_TRUE(b.follower->isOn()) << "in the same frame, before the knob has moved";
  // The pointer is kept across the changes below, so the later colour check reads the same
  // material again.
  Material* m = b.follower->indicator->GetMaterial();
  EXPECT_EQ(m->GetColor("_EmissionColor"), b.follower->onColor);
  b.sw->SetOnImmediately(false, true);
  EXPECT_FALSE(b.follower->isOn());
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color::black());
  // A change made without the event is not followed.
  b.sw->SetOn(true, false);
  // The switch is now on and the follower still off: it learns of changes through events alone and
  // does not poll its source.
  EXPECT_FALSE(b.follower->isOn());
}

TEST(AnimationToggleSwitch, SwitchMovesAUiKnobByItsAnchoredPosition) {
  test::SceneFixture f;
  RectTransform* knobRect = nullptr;
  ToggleSwitch* sw = nullptr;
  f.LoadBuilt("toggle_switch_ui_test", [&] {
    GameObject* canvas = content::CreateScreenCanvas("Canvas");
    Image* track = content::CreatePanel("Track", canvas->transform(), {0, 0}, {120, 60}, Color::gray());
    Image* knob = content::CreatePanel("Knob", track->transform(), {-30, 0}, {50, 50}, Color::white());
    knobRect = knob->rectTransform();
    sw = track->gameObject()->AddComponent<ToggleSwitch>([&](ToggleSwitch& t) {
      t.knob = knob->transform();
      t.knobOffPosition = {-30, 0, 0};
      t.knobOnPosition = {30, 0, 0};
      t.trackGraphic = track;
      t.startOn = true;
      // With no duration the knob and track take their end values inside SetOn, so the checks
      // below need no frame step.
      t.duration = 0;
    });
  });
  // startOn has already placed the knob on its on side when loading returns, before any frame has
  // run.
  EXPECT_TRUE(sw->isOn());
  EXPECT_EQ(knobRect->anchoredPosition, Vector2(30, 0));
  sw->SetOn(false);
  EXPECT_EQ(knobRect->anchoredPosition, Vector2(-30, 0)) << "no duration: it jumps";
  EXPECT_EQ(sw->trackGraphic->color, sw->offColor);
}
