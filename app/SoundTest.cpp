/*
 * Builds a small scene with a speaker and a clip label, plays the sound playlist through it entry
 * by entry, and can also write the sounds to a folder. RunSoundTest finds its objects by the names
 * given at registration, so that scene must be loaded first and the names must match.
 */
#include "app/SoundTest.h"

#include "app/ScriptRunner.h"
#include "content/Shapes.h"
#include "content/sound/SoundTools.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk::app {

void RegisterSoundTestScene() {
  SceneRegistry::Register(SOUND_TEST_SCENE, [] {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>([](Camera& c) { c.backgroundColor = Color::Hex(0x202833); });
    GameObject::Create("Speaker")->AddComponent<AudioSource>();
    GameObject* canvas = content::CreateScreenCanvas("SoundTestCanvas");
    content::CreateLabel("Title", canvas->transform(), "Sound test", {0, 120}, {1200, 80}, 48, Color::white());
    content::CreateLabel("Clip", canvas->transform(), "", {0, 0}, {1200, 80}, 40, Color::white());
  });
}

int RunSoundTest(FrameDriver& driver, std::ostream& out, std::ostream& err) {
  GameObject* speaker = GameObject::Find("Speaker");
  GameObject* clipLabel = GameObject::Find("Clip");
  if (!speaker || !clipLabel) {
    err << "mirekko: the sound test scene is not loaded\n";
    return 1;
  }
  // Held as Refs because frames run between entries; if either object goes, the playlist carries
  // on without it.
  Ref<AudioSource> source(speaker->GetComponent<AudioSource>());
  Ref<Text> label(clipLabel->GetComponent<Text>());
  for (const SoundTestEntry& e : SoundTestPlaylist()) {
    out << e.label << std::endl;
    if (Text* t = label.get()) t->text = e.label;
    if (AudioSource* s = source.get()) {
      s->Stop();  // cuts a loop still sounding
      s->PlayOneShot(e.clip);
    }
    double waited = 0;
    // Unscaled time keeps the playlist moving even at time scale 0.
    while (waited < e.waitSeconds) {
      // Closing the window is a normal way to end the test, hence status 0.
      if (!driver.Frame({})) {
        out << "sound test stopped\n";
        return 0;
      }
      waited += Time::unscaledDeltaTime();
    }
  }
  out << "sound test finished\n";
  return 0;
}

int ExportAllSounds(const std::string& dir, std::ostream& out, std::ostream& err) {
  if (ExportSounds(dir, out)) return 0;
  err << "mirekko: not every sound could be written to " << dir << "\n";
  return 1;
}

}  // namespace mk::app
