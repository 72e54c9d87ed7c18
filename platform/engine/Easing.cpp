/*
 * Turns tween progress into eased progress with closed-form curves that keep no state. Evaluate
 * settles both ends first, then a switch picks the curve: the polynomial families share helpers
 * that take the power, the bounce family is built from one out curve, and the rest are written in
 * place. Penner maps the result onto a value range. A new enumerator needs a case in both
 * switches, otherwise it evaluates as linear and is named "?".
 */
#include "platform/engine/Easing.h"

#include <cmath>

namespace mk::Easing {

namespace {
constexpr float kPi = 3.14159265358979f;
// Overshoot of the back curves: 10 % past the target.
constexpr float kBack = 1.70158f;
// About 2.595. Each half of the in-out curve is drawn at half height, so plain kBack would
// overshoot by only 5 %; the larger value restores 10 %.
constexpr float kBackInOut = kBack * 1.525f;
// Period of the elastic curves, as a fraction of the duration.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.3f * 1.5f;

// Four parabolas of equal curvature (7.5625 is 2.75 squared), each shifted to its own low point
// and meeting the next at height 1. For t = 0.5 the second applies: t becomes -0.04545 and the
// result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float Pow(float b, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= b;
  return r;
}
float In(float t, int n) { return Pow(t, n); }
float Out(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// The factor 2^(n-1) makes the first half end at 0.5, where the mirrored second half begins. With
// n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float t, int n) {
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}
}  // namespace

float Evaluate(Ease e, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  // The early returns make the ends exact: InExpo would otherwise start at 2^-10, about 0.001.
  // They also keep the square roots of the circular curves off negative arguments.
  if (t >= 1.0f) return 1.0f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InQuint: return In(t, 5);
    case Ease::OutQuint: return Out(t, 5);
    case Ease::InOutQuint: return InOut(t, 5);
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic: {
      float s = kElasticPeriod / 4.0f;
      // The quarter-period shift s puts the sine at -1 when u = 0, so the curve arrives at exactly
      // the target height as t nears 1.
      float u = t - 1.0f;
      return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / kElasticPeriod));
    }
    case Ease::OutElastic: {
      float s = kElasticPeriod / 4.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
    }
    case Ease::InOutElastic: {
      float p = kElasticPeriodInOut, s = p / 4.0f;
      // Progress is stretched to -1..1; at u = 0 both branches give 0.5, so the halves join.
      float u = t * 2.0f - 1.0f;
      if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p);
      return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
    }
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack: {
      float u = 2.0f * t;
      if (u < 1.0f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      // Moves the second half to -1..0, where the mirrored cubic also starts at 0.5.
      u -= 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    // An in curve is the out curve run backwards and turned upside down.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

float Penner(Ease e, float t, float b, float c, float d) {
  // The negated test also catches a NaN duration. Otherwise InQuad with t = 1, b = 10, c = 20, d =
  // 2 gives 10 + 20 * 0.25 = 15.
  if (!(d > 0.0f)) return b + c;
  return b + c * Evaluate(e, t / d);
}

const char* Name(Ease e) {
  switch (e) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  return "?";
}

}  // namespace mk::Easing
