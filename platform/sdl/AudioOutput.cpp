#include "platform/sdl/AudioOutput.h"

#include <SDL.h>

#include <cstring>

#include "platform/engine/Audio.h"

namespace mk {

namespace {
void SDLCALL Pull(void*, Uint8* stream, int len) {
  size_t frames = static_cast<size_t>(len) / (2 * sizeof(float));
  Mixer::Instance().Mix(reinterpret_cast<float*>(stream), frames);
}
}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(std::string& why) {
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
