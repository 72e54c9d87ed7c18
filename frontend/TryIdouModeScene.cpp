// "try_idou_mode": a long, plain room for trying the two move modes. Three
// places to stand along the room (z = -6, 0, 6), joined by glowing floor
// spots; the board on the right wall follows the player from zone to zone
// with the two mode switches and the end button.
//
//   z = 9  ----------------------------
//          [orange rug]   P+ (0.7, 6)   |board|   (follows the player)
//          [green rug]    P0 (0.7, 0) start, facing the board (+x)
//          [blue rug]     P- (0.7, -6)
//   z = -9 ----------------------------
#include <string>

#include "content/Shapes.h"
#include "content/sound/SoundBank.h"
#include "core/BackScript.h"
#include "core/CameraVrDefinizer.h"
#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "core/Util.h"
#include "frontend/TryIdouModeEndScript.h"
#include "frontend/TryIdouModeManager.h"
#include "frontend/TryIdouModeTgl.h"
#include "gaze/MyReticle2.h"
#include "gaze/PlayerRig.h"
#include "movement/MovementSceneParts.h"
#include "movement/PlayerMoverManagerGeneral.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "sound/TryIdouModeSoundManager.h"

namespace mk {
namespace {

using namespace content;
using TryIdouMode::TryIdouModeEndScript;
using TryIdouMode::TryIdouModeManager;
using TryIdouMode::TryIdouModeSoundManager;
using TryIdouMode::TryIdouModeTglTeleport;
using TryIdouMode::TryIdouModeTglWalk;

// The places stand near the board's wall, so its texts read well from each.
const Vector3 kMinus{0.7f, 0, -6};
const Vector3 kCentre{0.7f, 0, 0};
const Vector3 kPlus{0.7f, 0, 6};

// The board hangs on the right wall; its canvas sits just in front of the
// switch blocks, which sit just in front of the backing.
constexpr float kBoardCanvasX = 2.78f;
constexpr float kBoardBlockX = 2.86f;
constexpr float kBoardBackX = 2.93f;
constexpr float kBoardCentreY = 1.4f;

// Canvas units (millimetres from the board's centre, x to the player's right) to a point on the board.
Vector3 OnBoard(float x, float canvasX, float canvasY) { return {x, kBoardCentreY + canvasY / 1000.0f, -canvasX / 1000.0f}; }

void BuildRoom() {
  const Color wall = Color::Hex(0xE4E0D6);
  CreateShape("Floor", nullptr, {.shape = Shape::Plane, .position = {0, 0, 0}, .scale = {6, 1, 18},
                                 .color = Color::Hex(0x7D6A58)});
  CreateShape("Ceiling", nullptr, {.shape = Shape::Plane, .position = {0, 3.0f, 0}, .eulerAngles = {180, 0, 0},
                                   .scale = {6, 1, 18}, .color = Color::Hex(0xF4F1EA)});
  CreateShape("WallRight", nullptr, {.position = {3.1f, 1.5f, 0}, .scale = {0.2f, 3.0f, 18}, .color = wall});
  CreateShape("WallLeft", nullptr, {.position = {-3.1f, 1.5f, 0}, .scale = {0.2f, 3.0f, 18}, .color = wall});
  CreateShape("WallFar", nullptr, {.position = {0, 1.5f, 9.1f}, .scale = {6, 3.0f, 0.2f}, .color = Color::Hex(0xD6E0E8)});
  CreateShape("WallNear", nullptr, {.position = {0, 1.5f, -9.1f}, .scale = {6, 3.0f, 0.2f}, .color = Color::Hex(0xD6E0E8)});
  // A rug of its own colour at each place, so the player sees where they went.
  const std::pair<float, Color> rugs[] = {{-6, Color::Hex(0x3E6FA8)}, {0, Color::Hex(0x4C8A4F)}, {6, Color::Hex(0xC9783A)}};
  for (auto [z, c] : rugs)
    CreateShape("Rug", nullptr, {.shape = Shape::Plane, .position = {0.2f, 0.01f, z}, .scale = {3.0f, 1, 3.0f}, .color = c});
  for (float z : {-6.0f, 0.0f, 6.0f}) {
    GameObject* lamp = CreateEmpty("Ceiling Light", nullptr, {0, 2.8f, z});
    lamp->AddComponent<Light>([](Light& l) {
      l.type = LightType::Point;
      l.intensity = 0.25f;
      l.range = 6;
      l.color = Color::Hex(0xFFF1D6);
    });
    CreateShape("LampShade", nullptr, {.shape = Shape::Cylinder, .position = {0, 2.95f, z}, .scale = {0.6f, 0.08f, 0.6f},
                                       .color = Color::Hex(0xFFF6DC), .emission = Color::Hex(0x807050)});
  }
}

struct Board {
  TryIdouModeManager* manager = nullptr;
};

Board BuildBoard(Transform* player, MyReticle2* reticle, Renderer* blackOut) {
  GameObject* root = CreateEmpty("TryIdouModeManager", nullptr, {0, 0, 0});
  Transform* rt = root->transform();
  CreateShape("BoardBack", rt, {.position = OnBoard(kBoardBackX, 0, 25), .scale = {0.04f, 1.81f, 3.1f},
                                .color = Color::Hex(0x2C3E50)});

  // Switch blocks: the gaze rests on these; the canvas draws their texts.
  GameObject* tglTeleportBlock = CreateShape(
      "TglTeleportBlock", rt, {.position = OnBoard(kBoardBlockX, 0, 480), .scale = {0.04f, 0.22f, 2.0f},
                               .color = Color::Hex(0x3B5166), .collider = ColliderKind::Box});
  GameObject* tglWalkBlock = CreateShape(
      "TglWalkBlock", rt, {.position = OnBoard(kBoardBlockX, 0, 90), .scale = {0.04f, 0.22f, 2.0f},
                           .color = Color::Hex(0x3B5166), .collider = ColliderKind::Box});
  GameObject* endBlock = CreateShape(
      "BtnEndBlock", rt, {.position = OnBoard(kBoardBlockX, 0, -400), .scale = {0.04f, 0.2f, 0.7f},
                          .color = Color::Hex(0xC0392B), .emission = Color::Hex(0x301010), .collider = ColliderKind::Box});

  GameObject* canvas = CreateWorldCanvas("BoardCanvas", rt, OnBoard(kBoardCanvasX, 0, 0), {0, 90, 0}, 3.0f, 1.8f);
  Transform* ct = canvas->transform();
  Text* heading = CreateLabel("TxtTryAndSelectMoveMode", ct, "", {0, 780}, {2900, 150}, 120, Color::white());
  CreateLabel("TxtHowToMove", ct,
              StrUtil::getJaEnStr("光る床を見つめると、そこへ移動します", "Rest your gaze on a glowing spot to move there"),
              {0, 660}, {2900, 90}, 64, Color::Hex(0xB8C4D0));

  auto toggleRow = [&](const char* name, float y, Text** label) {
    GameObject* row = GameObject::Create(name, ct);
    row->AddComponent<RectTransform>([&](RectTransform& r) {
      r.anchoredPosition = {0, y};
      r.sizeDelta = {2000, 220};
    });
    Image* box = CreatePanel("Box", row->transform(), {-860, 0}, {150, 150}, Color::Hex(0xF2F2F2));
    Image* check = CreatePanel("Checkmark", box->transform(), {0, 0}, {100, 100}, Color::Hex(0x2E7D32));
    Toggle* t = row->AddComponent<Toggle>([&](Toggle& tg) {
      tg.graphic = check;
      tg.interactable = false;  // switched by gaze, not by pointer
    });
    *label = CreateLabel("Label", row->transform(), "", {110, 0}, {1700, 220}, 120, Color::white(), TextAnchor::MiddleLeft);
    return t;
  };
  Text* txtTeleport = nullptr;
  Text* txtWalk = nullptr;
  Toggle* tglTeleport = toggleRow("TglTeleport", 480, &txtTeleport);
  Text* explTeleport = CreateLabel("TxtExplanationTeleport", ct, "", {0, 290}, {2900, 160}, 64, Color::Hex(0xDDE4EA));
  Toggle* tglWalk = toggleRow("TglWalk", 90, &txtWalk);
  Text* explWalk = CreateLabel("TxtExplanationWalk", ct, "", {0, -100}, {2900, 160}, 64, Color::Hex(0xDDE4EA));
  Text* txtBtnEnd = CreateLabel("TxtBtnEnd", ct, "", {0, -400}, {700, 200}, 100, Color::white());
  // Right under the end button: the count and the goodbye are read while the
  // gaze rests on the button, even through the narrow view of the goggles.
  Text* txtEndInfo = CreateLabel("TxtEndInfo", ct, "", {0, -690}, {2000, 360}, 72, Color::Hex(0xF2C94C));

  GameObject* sound = GameObject::Find("SoundManager");
  Board b;
  b.manager = root->AddComponent<TryIdouModeManager>([&](TryIdouModeManager& m) {
    m.tglTeleport = tglTeleport;
    m.tglWalk = tglWalk;
    m.player = player;
    m.soundMng = sound ? sound->GetComponent<TryIdouModeSoundManager>() : nullptr;
    m.txtTeleport = txtTeleport;
    m.txtWalk = txtWalk;
    m.txtExplanationTeleport = explTeleport;
    m.txtExplanationWalk = explWalk;
    m.txtTryAndSelectMoveMode = heading;
    m.txtBtnEnd = txtBtnEnd;
  });
  root->AddComponent<StrUtil>();
  b.manager->strUtil = root->GetComponent<StrUtil>();
  tglTeleportBlock->AddComponent<TryIdouModeTglTeleport>([&](TryIdouModeTglTeleport& t) { t.tryIdouModeManager = b.manager; });
  tglWalkBlock->AddComponent<TryIdouModeTglWalk>([&](TryIdouModeTglWalk& t) { t.tryIdouModeManager = b.manager; });
  endBlock->AddComponent<StrUtil>();
  endBlock->AddComponent<TryIdouModeEndScript>([&](TryIdouModeEndScript& e) {
    e.myReticle = reticle;
    e.txtEndInfo = txtEndInfo;
    e.imgBlackOut = blackOut;
  });
  return b;
}

void BuildTryIdouMode() {
  // Started straight from the command line there is no GeneralParam: take the
  // saved move mode as the start scene would have.
  if (!GeneralParam::Find()) GeneralParam::isShunkanIdouMode = DataManager::IsShunkanIdouMode();

  RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.5f, 1);
  GameObject* sun = CreateEmpty("Directional Light", nullptr, {0, 5, 0}, {55, 60, 0});
  sun->AddComponent<Light>([](Light& l) { l.intensity = 0.7f; });
  BuildRoom();

  PlayerRig rig = CreatePlayerRig({.position = kCentre, .yawDeg = 90, .eyeHeight = 1.3f});
  Renderer* quad = CreateBlackQuadForShunkanIdou(rig.camera->transform());
  Collider* hider = CreateGazeHider(rig.camera->transform());
  // The end's fade to black: a quad of its own, so a teleport never fights it.
  Renderer* blackOut = CreateBlackQuadForShunkanIdou(rig.camera->transform());
  blackOut->gameObject()->SetName("ImgBlackOut");
  blackOut->sortingOrder = 1001;

  GameObject* cvd = GameObject::Create("CameraVrDefinizer");
  cvd->AddComponent<CameraVrDefinizer>();
  cvd->AddComponent<BackScript>();

  GameObject* sound = CreateGeneralSoundManager();
  sound->AddComponent<TryIdouModeSoundManager>([](TryIdouModeSoundManager& s) { s.SetClipsFromBank(); });

  Transform* movers = CreateFloorMovers(hider, quad)->transform();
  AddPlayerMoverSpot(movers, "Spot Centre-Plus", kCentre, kPlus);
  AddPlayerMoverSpot(movers, "Spot Centre-Minus", kCentre, kMinus);
  AddPlayerMoverSpot(movers, "Spot Plus-Centre", kPlus, kCentre);
  AddPlayerMoverSpot(movers, "Spot Minus-Centre", kMinus, kCentre);

  BuildBoard(rig.player->transform(), rig.reticle, blackOut);
}

SceneRegistration registration(SceneNames::TryIdouMode, &BuildTryIdouMode);

}  // namespace
}  // namespace mk
