// `mirekko --sound-test` and `--export-sounds`: listening to the sound bank
// outside the rooms.
#pragma once

#include <ostream>
#include <string>

namespace mk::app {

class FrameDriver;

/// Name of the scene the sound test plays in (built on demand).
inline constexpr const char* SOUND_TEST_SCENE = "sound_test";
/// Registers the sound test's scene: a camera and a label naming the clip.
void RegisterSoundTestScene();
/// Plays every clip in turn in the loaded sound test scene, printing each
/// one's label to `out`; returns the exit status (0, or 1 when it cannot run).
int RunSoundTest(FrameDriver& driver, std::ostream& out, std::ostream& err);
/// Writes every clip as a WAV file into `dir`; returns the exit status.
int ExportAllSounds(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace mk::app
