// "start": the title screen and its panels, laid out for a phone held
// sideways (1280 x 720 canvas units). The top centre strip is left free for
// the banner advert. Every label that the text table owns is filled by
// StartScript at start; the few labels the table has no entry for are set
// here in both languages.
#include "content/Shapes.h"
#include "content/sound/SoundBank.h"
#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "frontend/AdManager.h"
#include "frontend/ButtonLockHint.h"
#include "frontend/GuideFirstPlayer.h"
#include "frontend/MenuCanvasFit.h"
#include "frontend/SelectIdouModeManager.h"
#include "frontend/SelectStageCanvasManager.h"
#include "frontend/StartBanner.h"
#include "frontend/StartSceneHideAllPanelEraser.h"
#include "frontend/StartScript.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk {
namespace {

using content::CreateButton;
using content::CreateLabel;
using content::CreatePanel;
using content::CreateScreenCanvas;

// Palette of the menus.
const Color kBackground = Color::Hex(0x1E2A38);
const Color kCard = Color::Hex(0x2C3E50);
const Color kLight = Color::Hex(0xF2F2F2);
const Color kInk = Color::Hex(0x222222);
const Color kGold = Color::Hex(0xF2C94C);
const Color kWhite = Color::white();
const Color kMuted = Color::Hex(0xB8C4D0);

// The language is chosen while the scene is being built; the label receives a finished string, and
// nothing in this builder changes it afterwards.
std::string JaEn(const char* ja, const char* en) { return StrUtil::getJaEnStr(ja, en); }

// Works only for buttons whose label is a direct child named "Text", as on those made by
// CreateButton.
Text* LabelOf(Button* b) { return b->transform()->Find("Text")->gameObject()->GetComponent<Text>(); }
Image* ImageOf(Button* b) { return b->GetComponent<Image>(); }

// A full-screen panel: its own canvas with an opaque background.
GameObject* MakePanelCanvas(const char* name, int sortingOrder = 0, Color bg = kBackground) {
  GameObject* canvas = CreateScreenCanvas(name, sortingOrder);
  // Created before anything else on the canvas, so that the panel's contents lie over it. The zero
  // size does not matter, since Stretch makes it fill the canvas.
  Image* back = CreatePanel("Background", canvas->transform(), {0, 0}, {0, 0}, bg);
  back->GetComponent<RectTransform>()->Stretch();
  return canvas;
}

// Passes on to CreateButton with the menu colours as defaults; note that the font size comes
// before the colours here and after them there.
Button* MakeButton(const char* name, Transform* parent, const std::string& label, Vector2 pos, Vector2 size,
                   int fontSize = 36, Color color = kLight, Color textColor = kInk) {
  return CreateButton(name, parent, label, pos, size, color, textColor, fontSize);
}

// A row that is one big toggle: a check box at the left and the label beside it.
Toggle* MakeToggleRow(const char* name, Transform* parent, Vector2 pos, Vector2 size, Text** labelOut) {
  GameObject* row = GameObject::Create(name, parent);
  row->AddComponent<RectTransform>([&](RectTransform& r) {
    r.anchoredPosition = pos;
    r.sizeDelta = size;
  });
  // The row's own image is the toggle's target and takes the press. Box and check mark have
  // raycastTarget off so that a touch on them reaches the row as well.
  Image* bg = row->AddComponent<Image>([](Image& i) { i.color = Color::Hex(0x3B5166); });
  // In a row 760 wide the box is centred at -380 + 45 = -335 and spans -362 to -308. The label,
  // 640 wide around 40, starts at -280, so the two stay 28 units apart.
  Image* box = CreatePanel("Box", row->transform(), {-size.x / 2 + 45, 0}, {54, 54}, kLight);
  box->raycastTarget = false;
  Image* check = CreatePanel("Checkmark", box->transform(), {0, 0}, {34, 34}, Color::Hex(0x2E7D32));
  check->raycastTarget = false;
  Toggle* t = row->AddComponent<Toggle>([&](Toggle& tg) {
    tg.targetGraphic = bg;
    tg.graphic = check;
  });
  *labelOut = CreateLabel("Label", row->transform(), "", {40, 0}, {size.x - 120, size.y}, 38, kWhite,
                          TextAnchor::MiddleLeft);
  return t;
}

// Carries what one builder makes and a later one needs. It lives only while BuildStartScene runs,
// so button listeners capture the StartScript or a manager and not this struct. The stage buttons
// are in the order 1-1, 1-2, 2-1, 2-2, 3-1, 3-2, and the layout, the locks and the guide rely on
// it.
struct Panels {
  StartScript* ss = nullptr;
  GameObject* canvasStart = nullptr;
  GameObject* canvasSelectStage = nullptr;
  Button* btnStart = nullptr;
  Button* stageButtons[6] = {};
  Button* btnWithGoggle = nullptr;
  Button* btnWithoutGoggle = nullptr;
};

// Builds the title panel and hands its texts and buttons to StartScript. It has to run before
// BuildSelectStage, which takes the canvas from p and adds the listener of the stage-selection
// button made here.
void BuildTitle(Panels& p) {
  StartScript* ss = p.ss;
  GameObject* c = MakePanelCanvas("CanvasStart");
  p.canvasStart = c;
  ss->canvasStart = c;
  Transform* t = c->transform();

  ss->textTitle = CreateLabel("TextTitle", t, "", {0, 262}, {900, 76}, 56, kWhite);
  ss->bannerImg = CreatePanel("BannerImg", t, {0, 148}, {640, 160}, kWhite);
  ss->bannerImg->raycastTarget = false;
  // Both languages are painted now and handed over beside the image; this builder puts neither
  // picture on it.
  ss->banner_ja = MakeStartBanner(true);
  ss->banner_en = MakeStartBanner(false);

  p.btnStart = MakeButton("BtnStart", t, "", {0, 8}, {460, 92}, 46, kWhite, kInk);
  ss->textBtnStart = LabelOf(p.btnStart);
  p.btnStart->AddListener([ss] { ss->ShowCanvasSelectVr(); });

  // Rows of equal buttons, centred whatever this player is shown: the points
  // panel speaks Japanese only, so it is offered to Japanese players; the
  // gallery opens once Stage 1 is cleared.
  auto rowX = [](int i, int n) { return (static_cast<float>(i) - (n - 1) * 0.5f) * 330.0f; };
  // rowX spreads n buttons evenly around 0 at steps of 330: three stand at -330, 0 and 330, two at
  // -165 and 165. With buttons 300 wide that leaves gaps of 30.
  bool withPoints = StrUtil::isJapanese();
  int row1 = withPoints ? 3 : 2;
  Button* stage = MakeButton("BtnSelectStage", t, JaEn("ステージ選択", "Select Stage"), {rowX(0, row1), -96}, {300, 72}, 34);
  Button* extra = MakeButton("BtnExtra", t, JaEn("エクストラ", "Extra"), {rowX(1, row1), -96}, {300, 72}, 34);
  ss->btnExtra = extra->gameObject();
  ss->textBtnExtra = LabelOf(extra);
  extra->AddListener([ss] { ss->ShowCanvasExtra(); });
  // Built for every player and then switched off where it is not offered. Its place is always the
  // third of three, which is free to be fixed because the button shows only when the row has
  // three.
  Button* points = MakeButton("BtnPoint", t, "ポイント", {rowX(2, 3), -96}, {300, 72}, 34);
  points->AddListener([ss] { ss->ShowCanvasPoint(); });
  points->gameObject()->SetActive(withPoints);

  bool withGallery = DataManager::GetHasCleared();
  int row2 = withGallery ? 3 : 2;
  // The next free place in the second row. With the gallery open, place 0 is taken and the two
  // buttons below get 1 and 2, at x 0 and 330; otherwise they get 0 and 1 of a row of two, at -165
  // and 165. Each use moves col on, so the order of the two statements sets the order on screen.
  int col = 0;
  Button* picture = MakeButton("BtnPicture", t, "", {rowX(0, 3), -182}, {300, 64}, 30);
  if (withGallery) ++col;
  ss->txtBtnPicture = LabelOf(picture);
  picture->AddListener([ss] { ss->OpenPictureScene(); });
  Button* privacy = MakeButton("BtnPrivacyPolicy", t, "", {rowX(col++, row2), -182}, {300, 64}, 28);
  ss->textPrivacyPolicy = LabelOf(privacy);
  privacy->AddListener([ss] { ss->SeBtnClicked(); ss->OpenPrivacyPolicyOnWeb(); });
  Button* end = MakeButton("BtnEnd", t, "", {rowX(col++, row2), -182}, {300, 64}, 32);
  ss->textBtnEnd = LabelOf(end);
  end->AddListener([ss] { ss->End(); });

  CreateLabel("TextMoreGames", t, JaEn("ほかのゲーム", "More games"), {-470, -272}, {260, 56}, 28, kMuted,
              TextAnchor::MiddleRight);
  // The bottom row is placed by hand: label -600 to -340, then buttons -315 to -15, 15 to 315 and
  // 340 to 580. A wider button here needs its neighbours moved.
  Button* sib1 = MakeButton("BtnMirekkoGame2nd", t, "Mirekko Game 2nd", {-165, -272}, {300, 56}, 26);
  sib1->AddListener([ss] { ss->GotoPlayStoreForMirekkoGame2nd(); });
  Button* sib2 = MakeButton("BtnMirekko2", t, "Mirekko 2", {165, -272}, {300, 56}, 26);
  sib2->AddListener([ss] { ss->OpenMirekko2(); });
  Button* review = MakeButton("BtnReview", t, "", {460, -272}, {240, 56}, 26);
  ss->btnReview = review->gameObject();
  ss->textBtnReview = LabelOf(review);
  review->AddListener([ss] { ss->Review(); });

  // Told at start, shown by nothing: a phone without a gyroscope still gets a clear notice text.
  // Wide enough that the longest Japanese line of the notice stays on one line.
  GameObject* noGyro = CreatePanel("PanelNoGyroscope", t, {0, 0}, {1220, 560}, kCard)->gameObject();
  ss->panelNoGyroscope = noGyro;
  // The text covers y -120 to 240 and the button -236 to -164, so even a notice that fills its box
  // stays clear of the button.
  ss->txtNoGyroscope = CreateLabel("TxtNoGyroscope", noGyro->transform(), "", {0, 60}, {1180, 360}, 28, kWhite);
  Button* noGyroEnd = MakeButton("BtnEndNoGyroscope", noGyro->transform(), "", {0, -200}, {300, 72}, 34);
  ss->txtBtnEndNoGyroscope = LabelOf(noGyroEnd);
  noGyroEnd->AddListener([ss] { ss->End(); });
  // Stays hidden until something switches it on through ss->panelNoGyroscope.
  noGyro->SetActive(false);

  // The stage-selection panel opens from here; its manager is wired in BuildSelectStage.
  stage->gameObject()->SetName("BtnSelectStage");
}

// One panel serves two ways in: the title's start button through ShowCanvasSelectVr, and the stage
// selection, which leaves its room and its own panel in StartScript first. That is why the buttons
// here name no room. Both choice buttons are also kept in p for BuildGuide.
void BuildSelectVr(Panels& p) {
  StartScript* ss = p.ss;
  GameObject* c = MakePanelCanvas("CanvasSelectVr");
  ss->canvasSelectVr = c;
  Transform* t = c->transform();
  ss->textSelectVrMode = CreateLabel("TextSelectVrMode", t, "", {0, 220}, {1000, 80}, 52, kWhite);
  p.btnWithGoggle = MakeButton("BtnWithGoggle", t, "", {0, 70}, {680, 110}, 42, kWhite, kInk);
  ss->textBtnWithGoggle = LabelOf(p.btnWithGoggle);
  p.btnWithGoggle->AddListener([ss] { ss->StartVrWithGoggle(); });
  p.btnWithoutGoggle = MakeButton("BtnWithoutGoggle", t, "", {0, -70}, {680, 110}, 42, kWhite, kInk);
  ss->textBtnWithouGoggle = LabelOf(p.btnWithoutGoggle);
  p.btnWithoutGoggle->AddListener([ss] { ss->StartVrWithoutGoggle(); });
  Button* back = MakeButton("BtnBackToStart", t, "", {0, -230}, {300, 76}, 36);
  ss->textBtnBackToStart = LabelOf(back);
  back->AddListener([ss] { ss->CloseCanvasSelectVr(); });
}

// Must run before BuildSelectStage, which copies the loading text and the centre line out of
// StartScript into its own manager.
void BuildNowLoading(Panels& p) {
  StartScript* ss = p.ss;
  GameObject* c = MakePanelCanvas("CanvasNowLoading", 0, Color::Hex(0x10161E));
  ss->canvasNowLoading = c;
  Transform* t = c->transform();
  // The text box ends at y 70 and the line below runs from 40 down to -360, the bottom edge of the
  // 720-unit layout. Making the text taller by more than 30 at its lower side would run it into
  // the line.
  ss->textNowLoading = CreateLabel("TextNowLoading", t, "", {0, 180}, {1100, 220}, 48, kWhite);
  // The divider a phone viewer needs, kept below the text so the text stays whole.
  Image* line = CreatePanel("ImageCenterLine", t, {0, -160}, {6, 400}, Color::Hex(0x9AA5B1));
  line->raycastTarget = false;
  ss->imageCenterLine = line;
}

// One row of the extra-stage list. An empty hint means that the row gets neither a hint text nor a
// lock component.
struct ExtraEntry {
  const char* name;
  const char* labelJa;
  const char* labelEn;
  const char* hintJa;
  const char* hintEn;
};

// Builds the list from a table, then gives each button to StartScript by its index. The table
// order, the field assignments and the listeners must therefore change together.
void BuildExtra(Panels& p) {
  StartScript* ss = p.ss;
  GameObject* c = MakePanelCanvas("CanvasExtra");
  ss->canvasExtra = c;
  Transform* t = c->transform();
  CreateLabel("TextExtraTitle", t, JaEn("エクストラステージ", "Extra Stages"), {0, 262}, {900, 70}, 48, kWhite);
  // The list has a stretched parent of its own, so positions in it count from the middle of the
  // screen as they do on the canvas, while title and back button stay outside it.
  GameObject* list = GameObject::Create("PanelExtraStages", t);
  list->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
  ss->panelExtraStages = list;

  const ExtraEntry entries[5] = {
      {"BtnStartExtra1_2_2", "ステージ2-2", "Stage 2-2", "", ""},
      {"BtnStartExtra2_3_2", "ステージ3-2", "Stage 3-2", "ステージ2-2をクリアで解放", "Clear Stage 2-2 to unlock"},
      // Japanese players can also buy these two with points, on the points panel.
      {"BtnStartExtra1", "エクストラ1", "Extra 1", "ステージ3-2をクリアで解放\n(ポイント画面からも遊べます)",
       "Clear Stage 3-2 to unlock"},
      {"BtnStartExtra2", "エクストラ2", "Extra 2", "エクストラ1をクリアで解放\n(ポイント画面からも遊べます)",
       "Clear Extra 1 to unlock"},
      {"BtnStartExtra3", "エクストラ3", "Extra 3", "エクストラ2をクリアで解放", "Clear Extra 2 to unlock"},
  };
  Button* buttons[5];
  for (int i = 0; i < 5; ++i) {
    // Gives y 168, 76, -16, -108 and -200. With a height of 78 the rows are 14 apart, and the last
    // one ends at -239, just above the back button, whose top is at -254.
    float y = 168.0f - 92.0f * i;
    buttons[i] = MakeButton(entries[i].name, list->transform(), JaEn(entries[i].labelJa, entries[i].labelEn),
                            {-170, y}, {460, 78}, 36);
    // Only the English hint is tested, in both languages, so an entry with a Japanese hint alone
    // would show none.
    if (entries[i].hintEn[0]) {
      // The button ends at x 60 and the hint starts at 80, level with it, so each hint reads as
      // part of its row.
      Text* hint = CreateLabel(std::string(entries[i].name) + "Hint", list->transform(),
                               JaEn(entries[i].hintJa, entries[i].hintEn), {300, y}, {440, 84}, 26, kMuted,
                               TextAnchor::MiddleLeft);
      GameObject* hintGo = hint->gameObject();
      // The lock component sits on the button's object and is given both the button and the hint's
      // object, which ties each hint to its own row.
      buttons[i]->gameObject()->AddComponent<ButtonLockHint>([&](ButtonLockHint& h) {
        h.button = buttons[i];
        h.hint = hintGo;
      });
    }
  }
  ss->btnStartExtra1_2_2 = buttons[0];
  ss->btnStartExtra2_3_2 = buttons[1];
  ss->btnStartExtra1 = buttons[2];
  ss->btnStartExtra2 = buttons[3];
  ss->btnStartExtra3 = buttons[4];
  buttons[0]->AddListener([ss] { ss->BtnStartExtra1_stage2_2_OnClickListener(); });
  buttons[1]->AddListener([ss] { ss->BtnStartExtra2_stage3_2_OnClickListener(); });
  buttons[2]->AddListener([ss] { ss->BtnStartExtra1OnClickListener(); });
  buttons[3]->AddListener([ss] { ss->BtnStartExtra2OnClickListener(); });
  buttons[4]->AddListener([ss] { ss->BtnStartExtra3OnClickListener(); });

  Button* back = MakeButton("BtnBackFromExtra", t, JaEn("戻る", "Back"), {0, -290}, {300, 72}, 34);
  back->AddListener([ss] { ss->CloseCanvasExtraOpenCanvasStart(); });
}

// Builds the six room buttons, the move-mode panel over them and the two managers that run both.
// It reads p.canvasStart, ss->textNowLoading and ss->imageCenterLine, so the title and loading
// panels must exist already. Cleared flags are read while building; only the lock of room 1-2 is
// worked out again when the panel opens.
void BuildSelectStage(Panels& p) {
  StartScript* ss = p.ss;
  GameObject* c = MakePanelCanvas("CanvasSelectStage");
  p.canvasSelectStage = c;
  Transform* t = c->transform();

  ss->textBtnTutrialStage = CreateLabel("TextTutrialStage", t, "", {-400, 250}, {340, 60}, 36, kGold);
  ss->textBtnMainStage = CreateLabel("TextMainStage", t, "", {190, 250}, {700, 60}, 36, kGold);
  const char* names[6] = {"Btn_1_1", "Btn_1_2", "Btn_2_1", "Btn_2_2", "Btn_3_1", "Btn_3_2"};
  const char* labelsJa[6] = {"ステージ1-1", "ステージ1-2", "ステージ2-1", "ステージ2-2", "ステージ3-1", "ステージ3-2"};
  const char* labelsEn[6] = {"Stage 1-1", "Stage 1-2", "Stage 2-1", "Stage 2-2", "Stage 3-1", "Stage 3-2"};
  for (int i = 0; i < 6; ++i) {
    const float columnX[3] = {-400.0f, 0.0f, 380.0f};
    // i / 2 gives the stage's column and i % 2 the room's row: i = 3 lands in column 1 at x 0,
    // lower row at y 26, which is 2-2.
    float x = columnX[i / 2];
    float y = (i % 2 == 0) ? 150.0f : 26.0f;
    p.stageButtons[i] = MakeButton(names[i], t, JaEn(labelsJa[i], labelsEn[i]), {x, y}, {340, 88}, 38, kWhite);
  }

  // Stages 2 and 3 open in order, each after the room before it (the panel leaves them as set here).
  p.stageButtons[2]->interactable = DataManager::GetHasCleared();
  p.stageButtons[3]->interactable = DataManager::GetHasCleared_2_1();
  p.stageButtons[4]->interactable = DataManager::GetHasCleared_2_2();
  p.stageButtons[5]->interactable = DataManager::GetHasClearedStage(3, 1);

  // Says why a grey button cannot be pressed, while any can't.
  // (The second room of stage 1 is set when the panel opens, from these flags.)
  bool anyLocked = !(DataManager::GetHasCleared_1_1() || DataManager::GetHasCleared());
  // Starts at 2 because 1-1 is never locked and 1-2 has no state of its own yet; its flags were
  // tested directly above.
  for (int i = 2; i < 6; ++i) anyLocked = anyLocked || !p.stageButtons[i]->interactable;
  // Decided once: the line is either made now or missing for as long as this scene stands.
  if (anyLocked)
    CreateLabel("TxtLockedRooms", t, JaEn("グレーの部屋は、その前の部屋をクリアすると遊べます", "Grey rooms open once you clear the room before them"),
                {0, -48}, {1100, 40}, 26, kMuted);
  // Left empty here; SetTxtIdouMode fills it through the manager's txtDispMoveMode.
  Text* moveMode = CreateLabel("TxtDispMoveMode", t, "", {0, -104}, {800, 56}, 34, kWhite);
  Button* openMove = MakeButton("BtnSelectMoveMode", t, "", {0, -182}, {460, 76}, 34);
  Button* back = MakeButton("BtnBackToStartOnSelectStage", t, "", {0, -282}, {300, 72}, 34);
  ss->textBtnBackToStartOnSelectStage = LabelOf(back);

  // The move-mode panel lies over the stage selection.
  GameObject* panel = CreatePanel("PanelSelectIdouMode", t, {0, 0}, {0, 0}, kCard)->gameObject();
  panel->GetComponent<RectTransform>()->Stretch();
  Transform* pt = panel->transform();
  Text* title = CreateLabel("TxtSelectMoveMode", pt, "", {0, 262}, {900, 70}, 46, kWhite);
  Text* labelTeleport = nullptr;
  Text* labelWalk = nullptr;
  Toggle* tglTeleport = MakeToggleRow("TglTeleport", pt, {0, 170}, {760, 76}, &labelTeleport);
  Text* explTeleport = CreateLabel("TxtExplanationTeleport", pt, "", {0, 92}, {1160, 76}, 28, kMuted);
  Toggle* tglWalk = MakeToggleRow("TglWalk", pt, {0, 0}, {760, 76}, &labelWalk);
  Text* explWalk = CreateLabel("TxtExplanationWalk", pt, "", {0, -78}, {1160, 76}, 28, kMuted);
  Button* tryBtn = MakeButton("BtnTryMoveMode", pt, "", {-200, -200}, {360, 76}, 34, kGold, kInk);
  Button* close = MakeButton("BtnCloseSelectMoveMode", pt, JaEn("閉じる", "Close"), {200, -200}, {300, 76}, 34);
  // Switched off after its children are made; OpenPanelSelectIdouMode is the way in from the
  // button.
  panel->SetActive(false);

  // The manager sits on the stage-selection canvas and not on the move-mode panel, which starts
  // inactive, so it does not depend on the panel it opens and closes.
  auto* mgr = c->AddComponent<SelectIdouModeManager>([&](SelectIdouModeManager& m) {
    m.panelSelectIdouMode = panel;
    m.canvasSelectStage = c;
    m.startScript = ss;
    m.tglTeleport = tglTeleport;
    m.tglWalk = tglWalk;
    m.txtDispMoveMode = moveMode;
    m.txtSelectMoveMode = title;
    m.txtLabelTeleport = labelTeleport;
    m.txtExplanationTeleport = explTeleport;
    m.txtLabelWalk = labelWalk;
    m.txtExplanationWalk = explWalk;
    m.txtBtnTryMoveMode = LabelOf(tryBtn);
  });
  // Written here because no field of the manager refers to this button's label.
  LabelOf(openMove)->text = StrUtil::GetSelectMoveModeStr();
  openMove->AddListener([mgr] { mgr->OpenPanelSelectIdouMode(); });
  close->AddListener([mgr] { mgr->ClosePanelSelectIdouMode(); });
  tryBtn->AddListener([mgr] { mgr->StartTryIdouModeScene(); });
  // A toggle always ends on: pressing the chosen one keeps it chosen.
  tglTeleport->onValueChanged.push_back([mgr](bool) { mgr->SelectIdouModeTeleport(); });
  // The bool is ignored on both toggles, so a change to off picks the mode just as a change to on
  // does.
  tglWalk->onValueChanged.push_back([mgr](bool) { mgr->SelectIdouModeWalk(); });

  // Placed on the same canvas, because the manager uses its own gameObject() as the panel to
  // switch to and from. The loading text and centre line are taken as they are now; if
  // BuildNowLoading had not run, they would be empty.
  auto* sel = c->AddComponent<SelectStageCanvasManager>([&](SelectStageCanvasManager& m) {
    m.canvasStart = p.canvasStart;
    m.startScript = ss;
    m.textNowLoading = ss->textNowLoading.get();
    m.imageCenterLine = ss->imageCenterLine.get();
    m.btn_1_1 = p.stageButtons[0];
    m.btn_1_2 = p.stageButtons[1];
    m.btn_2_1 = p.stageButtons[2];
    m.btn_2_2 = p.stageButtons[3];
    m.btn_3_1 = p.stageButtons[4];
    m.btn_3_2 = p.stageButtons[5];
    m.selectIdouModeManager = mgr;
  });
  // The index of each button must match the room it starts, as listed in p.stageButtons.
  p.stageButtons[0]->AddListener([sel] { sel->Start1_1(); });
  p.stageButtons[1]->AddListener([sel] { sel->Start1_2(); });
  p.stageButtons[2]->AddListener([sel] { sel->Start2_1(); });
  p.stageButtons[3]->AddListener([sel] { sel->Start2_2(); });
  p.stageButtons[4]->AddListener([sel] { sel->Start3_1(); });
  p.stageButtons[5]->AddListener([sel] { sel->Start3_2(); });
  back->AddListener([sel] { sel->CloseSelectStageCanvas(); });
  // The button is found by its name under the title canvas, so "BtnSelectStage" has to be the same
  // here and in BuildTitle. If it is not found, the step is skipped without a message and the
  // button does nothing.
  if (Transform* b = p.canvasStart->transform()->Find("BtnSelectStage"))
    b->gameObject()->GetComponent<Button>()->AddListener([sel] { sel->OpenSelectStageCanvas(); });
  // This canvas leaves its builder inactive, as do the points canvases and message boxes; the
  // title, display-mode, loading and extra canvases are left active by theirs.
  c->SetActive(false);
}

// Builds the points panel, the ID entry and the message boxes for every player, so the StartScript
// fields are filled in any language. Only the title button that leads here depends on the
// language.
void BuildPoints(Panels& p) {
  StartScript* ss = p.ss;
  // The points features speak Japanese only.
  GameObject* c = MakePanelCanvas("CanvasPoint");
  ss->canvasPoint = c;
  Transform* t = c->transform();
  CreateLabel("TextPointTitle", t, "ポイント", {0, 262}, {900, 70}, 48, kWhite);
  ss->textHowToUsePoint = CreateLabel("TextHowToUsePoint", t, "", {0, 160}, {1100, 120}, 34, kWhite);
  Button* e1 = MakeButton("PointBtnExtra1", t, "", {-220, 10}, {380, 120}, 38);
  Button* e2 = MakeButton("PointBtnExtra2", t, "", {220, 10}, {380, 120}, 38);
  ss->pointBtnExtra1 = e1;
  ss->pointBtnExtra2 = e2;
  ss->pointBtnTextExtra1 = LabelOf(e1);
  ss->pointBtnTextExtra2 = LabelOf(e2);
  e1->AddListener([ss] { ss->OnPointBtnExtra1ClickListner(); });
  e2->AddListener([ss] { ss->OnPointBtnExtra2ClickListner(); });
  Button* sendId = MakeButton("BtnShowSendId", t, "IDを入力", {0, -130}, {380, 72}, 34);
  sendId->AddListener([ss] { ss->ShowCanvasSendId(); });
  Button* back = MakeButton("BtnClosePoint", t, "戻る", {0, -270}, {300, 72}, 34);
  back->AddListener([ss] { ss->CloseCanvasPoint(); });
  c->SetActive(false);

  GameObject* sc = MakePanelCanvas("CanvasSendId");
  ss->canvasSendId = sc;
  Transform* st = sc->transform();
  ss->textInputIdMsg = CreateLabel("TextInputIdMsg", st, "", {0, 170}, {1100, 260}, 32, kWhite);
  // The field spans x -330 to 70 and the send button 100 to 300, a gap of 30 on one line.
  GameObject* field = CreatePanel("InputFieldId", st, {-130, -40}, {400, 72}, kLight)->gameObject();
  Text* fieldText = CreateLabel("Text", field->transform(), "", {0, 0}, {380, 72}, 36, kInk);
  Text* placeholder = CreateLabel("Placeholder", field->transform(), "友だちのID (5文字)", {0, 0}, {380, 72}, 30,
                                  Color::Hex(0x8A8F96));
  // The limit of 5 matches the length named in the placeholder; change them together.
  ss->inputFieldId = field->AddComponent<InputField>([&](InputField& f) {
    f.placeholder = placeholder;
    f.characterLimit = 5;
    f.contentType = InputField::ContentType::Alphanumeric;
    f.textComponent = fieldText;
  });
  Button* send = MakeButton("BtnSendId", st, "送信", {200, -40}, {200, 72}, 34, kGold);
  ss->btnSendId = send;
  send->AddListener([ss] { ss->SeBtnClicked(); ss->SendId(); });
  Button* sback = MakeButton("BtnCloseSendId", st, "戻る", {0, -270}, {300, 72}, 34);
  sback->AddListener([ss] { ss->CloseCanvasSendId(); });
  sc->SetActive(false);

  // Message boxes over every panel.
  auto box = [&](const char* name, const char* textName, Ref<Text>& label, bool withClose,
                 std::function<void()> onClose) {
    // Order 50 puts the boxes above the menu panels, which use 0, and below the start cover at
    // 200.
    GameObject* bc = CreateScreenCanvas(name, 50);
    // Fills the whole screen and keeps its raycastTarget on, so touches outside the box do not
    // reach the panel under it.
    Image* dim = CreatePanel("Dim", bc->transform(), {0, 0}, {0, 0}, Color(0, 0, 0, 0.6f));
    dim->GetComponent<RectTransform>()->Stretch();
    CreatePanel("Box", bc->transform(), {0, 0}, {900, 460}, kCard);
    // label is a reference to a StartScript field, so this line fills ss->textMsg,
    // ss->textProcessing or ss->textMsgGetId directly.
    label = CreateLabel(textName, bc->transform(), "", {0, 50}, {860, 300}, 40, kWhite);
    // Without a close button onClose is never used, which is why nullptr is fine for the
    // processing box. The player cannot dismiss that box; code has to hide it.
    if (withClose) {
      Button* ok = MakeButton("BtnClose", bc->transform(), "OK", {0, -160}, {240, 72}, 34);
      ok->AddListener(std::move(onClose));
    }
    bc->SetActive(false);
    return bc;
  };
  ss->canvasMsg = box("CanvasMsg", "TextMsg", ss->textMsg, true, [ss] { ss->CloseCanvasMsg(); });
  ss->canvasProcessing = box("CanvasProcessing", "TextProcessing", ss->textProcessing, false, nullptr);
  ss->canvasMsgGetId = box("CanvasMsgGetId", "TextMsgGetId", ss->textMsgGetId, true, [ss] { ss->CloseCanvasMsgGetId(); });
}

// The cover's order of 200 is above every other canvas built in this scene, so it hides panels and
// boxes alike. The slider only displays progress; its callback turns the value into the width of
// the gold bar.
void BuildCover() {
  // Hides the panels for a moment while the scene settles; a bar fills meanwhile.
  GameObject* cover = MakePanelCanvas("StartSceneHideAllPanel", 200, kBackground);
  Transform* t = cover->transform();
  CreateLabel("TextCoverTitle", t, StrUtil::GetTitleStr(), {0, 60}, {900, 90}, 64, kWhite);
  GameObject* sliderGo = CreatePanel("SliderLikeLoad", t, {0, -40}, {640, 24}, Color::Hex(0x3B5166))->gameObject();
  Image* fill = CreatePanel("Fill", sliderGo->transform(), {0, 0}, {640, 24}, kGold);
  fill->type = Image::Type::Filled;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  // Not interactable, so a finger cannot move the bar.
  Slider* slider = sliderGo->AddComponent<Slider>([](Slider& s) { s.interactable = false; });
  slider->fillRect = fill->GetComponent<RectTransform>();
  Ref<Image> fillRef = fill;
  Slider* sl = slider;
  // Turns the value into a share of the range: from 0 to 4, a value of 1 fills 0.25. An empty
  // range counts as full, which avoids dividing by zero. The fill is checked first, while the
  // slider owns this callback and can be used by plain pointer.
  slider->onValueChanged.push_back([fillRef, sl](float v) {
    if (!fillRef) return;
    float span = sl->maxValue - sl->minValue;
    fillRef->fillAmount = span > 0 ? (v - sl->minValue) / span : 1.0f;
  });
  // An object of its own, not a child of the cover, so hiding the cover does not switch off the
  // component that does it.
  GameObject* eraser = GameObject::Create("StartSceneHideAllPanelEraser");
  eraser->AddComponent<StartSceneHideAllPanelEraser>([&](StartSceneHideAllPanelEraser& e) {
    e.startSceneHideAllPanel = cover;
    e.sliderLikeLoad = slider;
  });
}

// Collects images and labels of the buttons the guide works on. It needs p.btnStart, both goggle
// buttons and all six stage buttons, so it comes after the title, display-mode and stage-selection
// builders.
void BuildGuide(const Panels& p) {
  GameObject* g = GameObject::Create("GuideFirstPlayer");
  g->AddComponent<GuideFirstPlayer>([&](GuideFirstPlayer& gd) {
    gd.btnImgStart = ImageOf(p.btnStart);
    gd.btnTxtStart = LabelOf(p.btnStart);
    // Pointers to the guide's fields in the order of p.stageButtons, so one loop can fill all
    // twelve; a swapped entry would point the guide at the wrong room.
    Ref<Image>* imgs[6] = {&gd.btnImg1_1, &gd.btnImg1_2, &gd.btnImg2_1, &gd.btnImg2_2, &gd.btnImg3_1, &gd.btnImg3_2};
    Ref<Text>* txts[6] = {&gd.btnTxt1_1, &gd.btnTxt1_2, &gd.btnTxt2_1, &gd.btnTxt2_2, &gd.btnTxt3_1, &gd.btnTxt3_2};
    for (int i = 0; i < 6; ++i) {
      *imgs[i] = ImageOf(p.stageButtons[i]);
      *txts[i] = LabelOf(p.stageButtons[i]);
    }
    gd.btnImgWithVrGoggle = ImageOf(p.btnWithGoggle);
    gd.btnImgWithoutVrGoggle = ImageOf(p.btnWithoutGoggle);
    gd.btnTxtWithVrGoggle = LabelOf(p.btnWithGoggle);
    gd.btnTxtWithoutVrGoggle = LabelOf(p.btnWithoutGoggle);
  });
}

// Creates the shared objects first, then the panels in an order that their links require, and last
// the fit over all of them. Cleared flags and language are read on each run, so a return to the
// title after clearing a room shows the new state.
void BuildStartScene() {
  // The game-state object; a copy brought by a later visit removes itself.
  GameObject* gp = GameObject::Create(GeneralParam::OBJECT_NAME);
  gp->AddComponent<GeneralParam>();
  // On the same object as GeneralParam, because SelectStageCanvasManager looks for AdManager
  // there.
  gp->AddComponent<AdManager>();

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>([](Camera& c) {
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = kBackground;
  });
  // Has to share an object with StartScript: SelectStageCanvasManager gets its StrUtil through
  // startScript->GetComponent.
  cam->AddComponent<StrUtil>();
  cam->AddComponent<AudioSource>();

  Panels p;
  p.ss = cam->AddComponent<StartScript>([](StartScript& s) {
    s.btnSe = SoundBank::Get("btnSe");
    s.tglSe = SoundBank::Get("tglSe");
    s.buySe = SoundBank::Get("buySe");
  });
  // BuildTitle and BuildNowLoading must stay before BuildSelectStage, and BuildGuide after the
  // builders that fill the buttons in p.
  BuildTitle(p);
  BuildSelectVr(p);
  BuildNowLoading(p);
  BuildExtra(p);
  BuildSelectStage(p);
  BuildPoints(p);
  BuildCover();
  BuildGuide(p);

  // Every menu canvas of this scene keeps the whole layout on screen.
  GameObject* fit = GameObject::Create("MenuCanvasFit");
  // Runs after all builders, since a canvas made later would not be in the list. Only overlay
  // canvases of the current scene are taken, which leaves out those on objects that belong to
  // another scene.
  fit->AddComponent<MenuCanvasFit>([](MenuCanvasFit& f) {
    for (auto& go : World::Current().objects())
      if (auto* c = go->GetComponent<Canvas>(); c && c->renderMode == RenderMode::ScreenSpaceOverlay &&
                                                 go->sceneHandle() == World::Current().currentSceneHandle())
        f.canvases.push_back(c);
  });
}

// A static object, so the builder is tied to the scene's name during start-up, before anything
// asks for the scene.
SceneRegistration registration(SceneNames::Start, &BuildStartScene);

}  // namespace
}  // namespace mk
