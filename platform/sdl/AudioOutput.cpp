#include "platform/sdl/AudioOutput.h"

#include <SDL.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Audio.h"

namespace mk {

namespace {
void SDLCALL Pull(void*, Uint8* stream, int len) {
  size_t frames = static_cast<size_t>(len) / (2 * sizeof(float));
  Mixer::Instance().Mix(reinterpret_cast<float*>(stream), frames);
}
bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// A machine with neither a sound card nor a sound server (a container, a
// build machine): asking ALSA anyway only fills the terminal with its errors.
bool NothingToPlayOn() {
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || std::getenv("PIPEWIRE_REMOTE")) return false;
  if (Exists("/dev/snd/controlC0") || Exists("/dev/snd/pcmC0D0p")) return false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
    if (Exists(std::string(run) + "/pulse/native") || Exists(std::string(run) + "/pipewire-0")) return false;
  return !Exists("/run/pulse/native") && !Exists("/var/run/pulse/native");
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(std::string& why) {
  if (NothingToPlayOn()) {
    why = "no sound card or sound server found";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioOutput> out(new AudioOutput());
  out->subsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: short enough for a click to feel immediate
  want.callback = &Pull;
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (out->device_ == 0) {
    why = SDL_GetError();
    return nullptr;  // the destructor closes the subsystem
  }
  out->rate_ = have.freq;
  Mixer::Instance().SetOutputRate(have.freq);
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

AudioOutput::~AudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace mk
