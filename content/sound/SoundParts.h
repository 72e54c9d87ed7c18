// Sound parts several clips share (a knock, a metal clank, a creak, a
// whoosh, a sparkle, a beep...), built from SoundSynth's blocks.
#pragma once

#include <string>
#include <vector>

#include "content/sound/SoundRecipes.h"

namespace mk::sound {

using Gen = void (*)(Buf&, int);
void Add(std::vector<Recipe>& out, const std::string& name, Loudness l, Gen g, int variant = 0, bool loops = false);
/// `prefix_0` .. `prefix_{n-1}`, variant = index.
void AddArray(std::vector<Recipe>& out, const std::string& prefix, int n, Loudness l, Gen g);

/// A knock on wood: low body plus a short hollow ring at `f`.
void WoodKnock(Buf& b, float t, float f, float amp);
/// A metal clank at base `f` (inharmonic partials); `ring` scales decays.
void MetalClank(Buf& b, float t, float f, float amp, float ring = 1.0f);
/// A small bright metal ting (keys, screws, coins).
void Ting(Buf& b, float t, float f, float amp, float ring = 1.0f);
/// A hinge creak of `dur` around pitch `p`.
void Creak(Buf& b, float t, float dur, float p, float amp);
/// Air moving past: filtered noise sweeping f0 -> f1.
void Whoosh(Buf& b, float t, float dur, float f0, float f1, float amp);
/// A cluster of high bell tings rising (magic, pickups).
void Sparkle(Buf& b, float t, float dur, float baseMidi, int count, float amp);
/// An electronic beep.
void Beep(Buf& b, float t, float dur, float f, float amp, Wave w = Wave::Sine);
/// The quiz "right" chime: a high note then a lower one.
void PinPon(Buf& b, float t, int midiHigh, int midiLow, float amp);
/// The quiz "wrong" buzz, `n` pulses, the last one `lastLen` long.
void Buzz(Buf& b, float t, int n, float f, float pulse, float lastLen, float amp);
/// Hands clapping, `rate` claps a second over `dur`, swelling and dying.
void Applause(Buf& b, float t, float dur, float rate, float amp);
/// Water: a low rush with bubbles; `rise` lifts the bubbles' pitch over the
/// sound (a vessel filling up).
void Water(Buf& b, float t, float dur, float amp, float bubbleRate, float bright, float rise = 0);
/// Spray: `rate` tiny droplets a second.
void Droplets(Buf& b, float t, float dur, float rate, float amp);
/// A low machine hum (mains motor) at `f`.
void Hum(Buf& b, float t, float dur, float f, float amp);
/// Scraping / sliding of a heavy thing.
void Scrape(Buf& b, float t, float dur, float f, float amp, float flutterHz);

}  // namespace mk::sound
