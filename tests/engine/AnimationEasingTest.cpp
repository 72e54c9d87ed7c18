// The easing equations against values worked out by hand from the formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Easing.h"

using namespace mk;

namespace {
// Checks the easing curves through single points, through rules common to the whole range of
// curves, and through the form that takes a start, a change and a duration. The table pins down
// the shape of a curve, which the common rules cannot do, since quite different curves share the
// same ends.
struct Known {
  Ease ease;
  float t;
  float expected;
};
}  // namespace

TEST(AnimationEasing, TableOfKnownValues) {
  // InOut curves are sampled at a quarter because symmetry makes the middle 0.5 whatever the
  // power. InOutQuart at 0.25, for instance, is 8 times 0.25^4 = 0.03125.
  const Known table[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f, 0.5f},
      // Back overshoots by about 10 %.
      {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      // Elastic at the half: 2^-5 times sin of a multiple of 30 degrees.
      {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.2f, 0.3025f},     {Ease::OutBounce, 0.9f, 0.988125f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Known& k : table)
    EXPECT_NEAR(Easing::Evaluate(k.ease, k.t), k.expected, 2e-5f) << Easing::Name(k.ease) << " at " << k.t;
}

TEST(AnimationEasing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  // Relies on the enum values being consecutive from Linear to InOutBounce; a curve added after
  // the last one would not be tested until this bound is moved.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << Easing::Name(e);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << Easing::Name(e);
    EXPECT_EQ(Easing::Evaluate(e, -3.0f), 0.0f) << Easing::Name(e);
    EXPECT_EQ(Easing::Evaluate(e, 7.0f), 1.0f) << Easing::Name(e);
    // NaN fails every comparison, so a clamp built on comparisons alone could let it through; the
    // result must be the start value.
    EXPECT_EQ(Easing::Evaluate(e, NAN), 0.0f) << Easing::Name(e);
    // In-out curves are symmetric about the middle.
    if (std::string(Easing::Name(e)).rfind("InOut", 0) == 0) {
      EXPECT_NEAR(Easing::Evaluate(e, 0.3f) + Easing::Evaluate(e, 0.7f), 1.0f, 1e-5f) << Easing::Name(e);
    }
  }
}

TEST(AnimationEasing, PennerFormScalesTimeAndValue) {
  // From 10 to 30 over 4 s: half way in time is 3/4 of the way for OutQuad.
  EXPECT_FLOAT_EQ(Easing::Penner(Ease::OutQuad, 2.0f, 10.0f, 20.0f, 4.0f), 25.0f);
  // The third number is the change, not the end value: at full time the result is 10 + 20 = 30.
  EXPECT_FLOAT_EQ(Easing::Penner(Ease::InCubic, 4.0f, 10.0f, 20.0f, 4.0f), 30.0f);
  // Time over duration would be 0/0 here, so this case needs its own answer: -1 + 2 = 1.
  EXPECT_FLOAT_EQ(Easing::Penner(Ease::Linear, 0.0f, -1.0f, 2.0f, 0.0f), 1.0f) << "no duration: the end value";
}
