// The standard easing equations (quadratic to quintic, sine, exponential,
// circular, elastic, back and bounce, each in, out and in-out), for tweened
// UI and transforms.
//
// Evaluate() takes normalised progress t in [0, 1] (clamped) and returns the
// eased progress: 0 at t = 0 and 1 at t = 1 for every curve; back and
// elastic overshoot in between. Penner() is the classic (t, b, c, d) form:
// elapsed time t of a tween of duration d from value b by change c.
#pragma once

namespace mk {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

namespace Easing {
/// Eased progress for t in [0, 1] (t is clamped to that range).
float Evaluate(Ease ease, float t);
/// Value at time t (seconds, clamped to [0, d]) of a tween from b to b + c over d seconds.
/// A non-positive duration gives the end value.
float Penner(Ease ease, float t, float b, float c, float d);
/// The curve's name ("OutCubic"), for logs and tools.
const char* Name(Ease ease);
}  // namespace Easing

}  // namespace mk
