// "goal": where Stage 1 ends. An evening meadow under fireworks, the
// congratulation above, and the end panel in front of the player: five
// seconds of gaze on its yes button, the thank-you, the fade to black and
// back to "start".
//
// The player faces the fireworks' part of the sky (they burst to the front
// left, see FireworksManager), so the whole stage is built under one root
// turned the same way as the player.
#include <algorithm>
#include <cmath>

#include "content/Shapes.h"
#include "core/CameraVrDefinizer.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "ending/CongratsEffects.h"
#include "ending/EndGame.h"
#include "ending/GoalDecorations.h"
#include "frontend/StageCommon.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "sound/SoundManagerGeneral.h"
#include "sound/SoundManagerGoal.h"


namespace mk {
namespace {

using namespace content;

/// The direction the player and the stage face (degrees about y).
constexpr float kFacingYaw = -38.0f;

// One firework flower on a transparent sprite: rays of sparks from the
// centre with brighter tips. Each particle of a burst is a whole flower, as
// big as FireworksManager sizes it.
std::shared_ptr<Texture2D> FireworkTexture() {
  static std::shared_ptr<Texture2D> tex = [] {
    const int n = 256;
    auto t = std::make_shared<Texture2D>(n, n);
    t->name = "firework";
    t->Fill(Color(1, 1, 1, 0));
    const int rays = 32;
    for (int r = 0; r < rays; ++r) {
      float ang = 2.0f * Mathf::PI * static_cast<float>(r) / rays + 0.07f * static_cast<float>(r % 3);
      float len = 0.8f + 0.15f * static_cast<float>((r * 7) % 5) / 4.0f;
      // A trail of soft sparks, brighter and larger towards the tip.
      for (int k = 3; k <= 22; ++k) {
        float d = len * static_cast<float>(k) / 22.0f;
        float bright = 0.2f + 0.8f * d / len;
        float cx = (0.5f + 0.5f * d * std::cos(ang)) * (n - 1), cy = (0.5f + 0.5f * d * std::sin(ang)) * (n - 1);
        float rad = 1.5f + 2.5f * d / len;
        for (int y = static_cast<int>(cy - rad - 1); y <= static_cast<int>(cy + rad + 1); ++y)
          for (int x = static_cast<int>(cx - rad - 1); x <= static_cast<int>(cx + rad + 1); ++x) {
            if (x < 0 || y < 0 || x >= n || y >= n) continue;
            float dist = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            float a = bright * std::clamp(1.0f - dist / rad, 0.0f, 1.0f);
            Color c = t->GetPixel(x, y);
            c.a = std::max(c.a, a);
            t->SetPixel(x, y, c);
          }
      }
    }
    t->Touch();
    return t;
  }();
  return tex;
}

void AddFirework(Transform* parent, const char* name, Color start, Color end) {
  GameObject* mgr = CreateEmpty(name, parent);
  GameObject* burst = CreateEmpty("Burst", mgr->transform());
  burst->AddComponent<ParticleSystem>([&](ParticleSystem& p) {
    p.emissionRate = 0;  // bursts only, fired by the manager
    p.startLifetime = 1.1f;
    p.startSpeed = 4.0f;
    p.coneAngle = 180.0f;
    p.startColor = start;
    p.endColor = end;
    p.gravityModifier = 0.4f;
    p.maxParticles = 8;
    p.material = MakeMaterial(Color::white(), "Particle", Color::black(), FireworkTexture());
  });
  mgr->AddComponent<FireworksManager>([](FireworksManager& f) { f.burstCount = 1; });
}

void AddTree(Transform* parent, Vector3 at, float h) {
  CreateShape("TreeTrunk", parent, {.shape = Shape::Cylinder, .position = at + Vector3{0, h * 0.2f, 0},
                                    .scale = {0.25f, h * 0.4f, 0.25f}, .color = Color::Hex(0x4A3424)});
  CreateShape("TreeTop", parent, {.shape = Shape::Cone, .position = at + Vector3{0, h * 0.3f, 0},
                                  .scale = {h * 0.55f, h * 0.8f, h * 0.55f}, .color = Color::Hex(0x1F4A32)});
}

void AddLantern(Transform* parent, Vector3 at, Color glow) {
  CreateShape("LanternPole", parent, {.shape = Shape::Cylinder, .position = at + Vector3{0, 0.6f, 0},
                                      .scale = {0.05f, 1.2f, 0.05f}, .color = Color::Hex(0x2E2E34)});
  CreateShape("Lantern", parent, {.shape = Shape::Sphere, .position = at + Vector3{0, 1.3f, 0},
                                  .scale = {0.24f, 0.3f, 0.24f}, .color = glow, .emission = glow});
  GameObject* l = CreateEmpty("LanternLight", parent, at + Vector3{0, 1.3f, 0});
  l->AddComponent<Light>([&](Light& li) {
    li.type = LightType::Point;
    li.color = glow;
    li.intensity = 0.55f;
    li.range = 4.0f;
  });
}

/// The end panel: the question, the count and the yes button the gaze rests on.
void AddEndPanel(Transform* stage, GameObject* camera) {
  // The board and its stand.
  CreateShape("EndPanelStand", stage, {.shape = Shape::Cube, .position = {0, 0.42f, 2.66f},
                                       .scale = {0.08f, 0.84f, 0.08f}, .color = Color::Hex(0x5B4636)});
  CreateShape("EndPanelBoard", stage, {.shape = Shape::Cube, .position = {0, 1.47f, 2.66f},
                                       .scale = {1.6f, 1.25f, 0.05f}, .color = Color::Hex(0xFFF8EC)});
  CreateShape("EndPanelFrame", stage, {.shape = Shape::Cube, .position = {0, 1.47f, 2.68f},
                                       .scale = {1.68f, 1.33f, 0.03f}, .color = Color::Hex(0xD08A2E)});

  // Room for the longest message: the thank-you with the goggles line, five lines.
  GameObject* canvas = CreateWorldCanvas("EndPanelCanvas", stage, {0, 1.52f, 2.63f}, {0, 0, 0}, 1.5f, 1.1f);
  Text* endText = CreateLabel("EndText", canvas->transform(), "", {0, 440}, {1450, 170}, 120,
                              Color::Hex(0x3A2A1A));
  Text* countDownText = CreateLabel("CountDownText", canvas->transform(), "", {0, 30}, {1450, 650}, 118,
                                    Color::Hex(0xB2401E));
  countDownText->lineSpacing = 1.05f;

  GameObject* yes = CreateShape("YesButton", stage, {.shape = Shape::Cube, .position = {0, 0.96f, 2.6f},
                                                     .scale = {0.6f, 0.2f, 0.06f}, .color = Color::Hex(0xF0A030),
                                                     .emission = Color::Hex(0x3A2000),
                                                     .collider = ColliderKind::Box});
  GameObject* yesCanvas = CreateWorldCanvas("YesCanvas", stage, {0, 0.96f, 2.565f}, {0, 0, 0}, 0.6f, 0.2f);
  Text* yesText = CreateLabel("YesText", yesCanvas->transform(), "", {0, 0}, {600, 200}, 110, Color::white());
  yesText->raycastTarget = true;

  GameObject* black = CreateBlackQuad("ImgBlackOut", camera, 0.0f);
  yes->AddComponent<StrUtil>();
  auto* end = yes->AddComponent<EndGame>([&](EndGame& e) {
    e.countDownText = countDownText;
    e.endText = endText;
    e.yesText = yesText;
    e.imgBlackOut = black ? black->GetComponent<MeshRenderer>() : nullptr;
  });
  end->WireEventTrigger();
}

void BuildGoal() {
  RenderSettings::ambientLight = Color(0.42f, 0.42f, 0.52f, 1);
  RenderSettings::fog = false;
  GameObject* moonLight = CreateEmpty("Directional Light", nullptr, {0, 10, 0}, {40, kFacingYaw - 25, 0});
  moonLight->AddComponent<Light>([](Light& l) {
    l.intensity = 0.75f;
    l.color = Color::Hex(0xE6E2FF);
  });

  PlayerRig rig = CreatePlayerRig({.position = {0, 0, 0}, .yawDeg = kFacingYaw, .eyeHeight = 1.3f,
                                   .rayLength = 10.0f, .background = Color::Hex(0x1C2A52)});
  CreateEmpty("CameraVrDefinizer", nullptr)->AddComponent<CameraVrDefinizer>();

  GameObject* stageRoot = CreateEmpty("GoalStage", nullptr, {0, 0, 0}, {0, kFacingYaw, 0});
  Transform* stage = stageRoot->transform();

  // The meadow and the sky.
  CreateShape("Meadow", nullptr, {.shape = Shape::Plane, .scale = {400, 1, 400}, .color = Color::Hex(0x3E6B3A)});
  CreateShape("Path", stage, {.shape = Shape::Plane, .position = {0, 0.005f, 1.2f}, .scale = {1.4f, 1, 3.6f},
                              .color = Color::Hex(0xB89C70)});
  CreateShape("Moon", stage, {.shape = Shape::Sphere, .position = {330, 230, 520}, .scale = {38, 38, 38},
                              .color = Color::Hex(0xFFF4D0), .emission = Color::Hex(0xFFF0C0), .shader = "Unlit"});
  for (int i = 0; i < 7; ++i) {
    float x = -180.0f + 60.0f * static_cast<float>(i);
    CreateShape("Hill", stage, {.shape = Shape::Sphere, .position = {x, -14, 210 + 25.0f * (i % 3)},
                                .scale = {120, 60 + 12.0f * (i % 4), 60}, .color = Color::Hex(0x22402E)});
  }
  AddTree(stage, {-4.5f, 0, 6}, 3.6f);
  AddTree(stage, {-6.5f, 0, 9}, 4.4f);
  AddTree(stage, {5, 0, 7}, 3.9f);
  AddTree(stage, {7.5f, 0, 11}, 4.8f);
  AddLantern(stage, {-1.3f, 0, 2.4f}, Color::Hex(0xFFB347));
  AddLantern(stage, {1.3f, 0, 2.4f}, Color::Hex(0xFF7A7A));

  // The congratulation above the panel; it stays up for the whole scene.
  GameObject* congratsCanvas = CreateWorldCanvas("CongratsCanvas", stage, {0, 4.55f, 8.0f}, {-10, 0, 0}, 6.4f, 1.4f);
  Image* bg = CreatePanel("CongratsBg", congratsCanvas->transform(), {0, 0}, {6400, 1400}, Color(0.1f, 0.08f, 0.2f, 0.55f));
  bg->GetComponent<RectTransform>()->Stretch();
  Text* congratsTxt = CreateLabel("CongratsText", congratsCanvas->transform(), "", {0, 0}, {6200, 1300}, 560,
                                  Color::Hex(0xFFE27A));
  congratsTxt->fontStyle = FontStyle::Bold;
  congratsTxt->wrap = false;  // one line in both languages
  // Bunting along the banner's top edge.
  Color flags[] = {Color::Hex(0xE84A5F), Color::Hex(0xFFD15C), Color::Hex(0x4AC0E8), Color::Hex(0x7CD67C)};
  for (int i = 0; i < 15; ++i) {
    float x = -3.15f + 0.45f * static_cast<float>(i);
    CreateShape("Flag", stage, {.shape = Shape::Cone, .position = {x, 5.5f, 7.85f}, .eulerAngles = {180, 0, 0},
                                .scale = {0.22f, 0.26f, 0.02f}, .color = flags[i % 4], .shader = "Unlit"});
  }
  congratsCanvas->AddComponent<CongratsFadeOut>([&](CongratsFadeOut& c) {
    c.bgImg = bg;
    c.congratsTxt = congratsTxt;
  });

  AddEndPanel(stage, rig.camera);

  // Room for the companions of this scene: the cat sits on the grass left of
  // the panel, the chick perches on the post to the right.
  CreateEmpty("CatSpot", stage, {-0.85f, 0, 2.3f}, {0, 160, 0});
  CreateShape("ChickPost", stage, {.shape = Shape::Cylinder, .position = {0.95f, 0.35f, 2.4f},
                                   .scale = {0.18f, 0.7f, 0.18f}, .color = Color::Hex(0x7A5A3C)});
  CreateEmpty("ChickSpot", stage, {0.95f, 0.71f, 2.4f}, {0, 200, 0});

  GameObject* fireworks = CreateEmpty("Fireworks", nullptr);
  AddFirework(fireworks->transform(), "FireworksRed", Color::Hex(0xFF5A5A), Color(1, 0.8f, 0.3f, 0));
  AddFirework(fireworks->transform(), "FireworksGold", Color::Hex(0xFFD966), Color(1, 1, 1, 0));
  AddFirework(fireworks->transform(), "FireworksBlue", Color::Hex(0x6FC3FF), Color(0.8f, 0.5f, 1, 0));

  GameObject* sound = CreateEmpty("SoundManager", nullptr);
  sound->SetTag(SOUND_MANAGER_TAG);
  sound->AddComponent<AudioSource>();
  sound->AddComponent<SoundManagerGoal>()->SetClipsFromBank();
  sound->AddComponent<SoundManagerGeneral>()->SetClipsFromBank();

  AddStageCommon();
}

SceneRegistration registration(SceneNames::Goal, &BuildGoal);

}  // namespace
}  // namespace mk
