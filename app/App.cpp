#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

namespace mk::app {

int Main(int argc, char** argv) {
  std::string scene = "gaze_demo";
  long frames = 600;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--scene" && i + 1 < argc) scene = argv[++i];
    else if (a == "--frames" && i + 1 < argc) frames = std::atol(argv[++i]);
    else if (a == "--headless") {}
  }
  Engine engine;
  HeadlessBackend backend;
  backend.Init();
  backend.frameLimit = frames;
  if (!engine.LoadScene(scene)) return 1;
  float dt;
  while (backend.NewFrame(dt)) {
    engine.Step(dt);
    backend.Render();
  }
  std::printf("ran %ld frames of \"%s\"\n", Time::frameCount(), scene.c_str());
  return 0;
}

}  // namespace mk::app
