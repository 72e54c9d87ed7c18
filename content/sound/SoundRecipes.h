// How each clip of the bank is made: a name, a loudness class and a
// generator written with the building blocks of SoundSynth.h. The bank
// renders a recipe on first use.
#pragma once

#include <string>
#include <vector>

#include "content/sound/SoundSynth.h"
#include "platform/engine/Audio.h"

namespace mk::sound {

/// Loudness class: every clip of a class is normalised to the same loudness
/// (the RMS of its loud part), so a switch never drowns a fanfare.
enum class Loudness { Effect, Soft, Voice, Fanfare, Music, Ambience };

struct Recipe {
  std::string name;
  Loudness loudness = Loudness::Effect;
  /// Writes the raw clip into `b` (any length); Render trims, removes DC,
  /// normalises and fades it.
  void (*generate)(Buf& b, int variant) = nullptr;
  int variant = 0;     ///< passed to the generator (array index, pitch step...)
  bool loops = false;  ///< music meant to loop: its last bar rings on into its first, no fades
};

const std::vector<Recipe>& AllRecipes();
const Recipe* FindRecipe(const std::string& name);
/// Renders a recipe into a finished clip (sample rate kSampleRate, mono).
AudioClip Render(const Recipe& r);

inline constexpr int kSampleRate = 22050;
/// Highest peak of any clip (-2.5 dBFS): a clip whose class loudness would
/// need more stays a little quieter rather than being limited, so attacks
/// keep their shape and overlapping sounds have headroom.
inline constexpr float kPeakTarget = 0.75f;
/// Loudness each class is normalised to (RMS of the loudest 50 ms windows).
float TargetLoudness(Loudness l);
/// The measure TargetLoudness refers to, for checks.
float MeasureLoudness(const std::vector<float>& samples, int rate);

// The parts of the recipe list, one file each.
void AddEffectRecipes(std::vector<Recipe>& out);
void AddMachineRecipes(std::vector<Recipe>& out);
void AddVoiceRecipes(std::vector<Recipe>& out);
void AddMusicRecipes(std::vector<Recipe>& out);

}  // namespace mk::sound
