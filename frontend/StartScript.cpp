/*
 * Runs the start scene's menu. Start finds the game state, fills the labels and sets the first
 * panels; after that, button handlers swap one canvas for another. Choosing a stage and loading it
 * are separate steps joined by two fields: startLevelScene says what to load, and
 * returnCanvasFromSelectVr says where "back" or a failed load leads. LoadALevel does the loading
 * as a coroutine. Update polls two timers, which OnApplicationPause arms. The points balance lives
 * in point and is written to DataManager whenever it changes.
 */
#include "frontend/StartScript.h"

#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "frontend/AdManager.h"
#include "platform/services/SystemBrowser.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "platform/services/DeploymentSettings.h"

namespace mk {

MK_REGISTER_TYPE(StartScript);

namespace {
// These three helpers turn a write to an unassigned field into a no-op, so callers can run through
// many fields without checking each one.
void SetLabel(const Ref<Text>& label, const std::string& s) {
  if (label) label->text = s;
}
void SetActive(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
void SetInteractable(const Ref<Button>& b, bool on) {
  if (b) b->interactable = on;
}
}  // namespace

// ------------------------------------------------------------------ start-up

void StartScript::Start() {
  // 1. The start scene is always shown in window mode.
  StartCoroutine(SwitchTo2DSequence());
  // 2. A friend's ID can be entered once only.
  if (DataManager::HasIdSendDone()) DisableSendId();
  // 3.
  SetActive(btnExtra, true);
  // 4.
  strUtil = GetComponent<StrUtil>();
  // 5.
  extraBtnPushed = DataManager::GetExtraBtnPushed();
  SetExtraLabelColor();
  // 6.
  point = DataManager::GetPoint();
  // 7.
  FillLabels();
  // 8.
  SetActive(canvasStart, true);
  // The points and message canvases are not reset here, so they begin in whatever state the scene
  // gives them.
  SetActive(canvasSelectVr, false);
  SetActive(canvasNowLoading, false);
  SetActive(canvasExtra, false);
  SetActive(canvasAdList, false);
  // 9. The surviving game-state object, not the fresh copy this scene brought.
  generalParam = GeneralParam::Find();
  if (!generalParam) {
    if (GameObject* go = GameObject::Find(GeneralParam::OBJECT_NAME)) generalParam = go->GetComponent<GeneralParam>();
  }
  // ShowBanner does nothing while adMng is null, so the ad manager has to be resolved before the
  // call below.
  if (generalParam) adMng = generalParam->GetComponent<AdManager>();
  ShowBanner();
  // 10.
  audioSource = GetComponent<AudioSource>();
  // 11.
  if (bannerImg) bannerImg->sprite = StrUtil::isJapanese() ? banner_ja : banner_en;
  // 12.
  GetIdAndPassProcess();
  // 13. The gallery opens once Stage 1 has been cleared.
  if (txtBtnPicture) {
    // Switching the parent hides button and label together; a label without a parent is left as it
    // is.
    if (Transform* parent = txtBtnPicture->transform()->parent())
      parent->gameObject()->SetActive(DataManager::GetHasCleared());
    txtBtnPicture->text = StrUtil::GetBtnPictureTxt();
  }
  // 14.
  SetActive(btnReview, false);
  // The platform reports "not paused" once when the controller starts; ours
  // has no such call at scene start, so the controller schedules itself.
  OnApplicationPause(false);
}

Coroutine StartScript::SwitchTo2DSequence() {
  XRSettings::LoadDeviceByName("");
  co_await NextFrame{};
}

// Covers fixed texts only. Texts that depend on state, such as textNowLoading or the points
// balance, are written when a load begins or their panel opens.
void StartScript::FillLabels() {
  SetLabel(textTitle, StrUtil::GetTitleStr());
  SetLabel(textBtnStart, StrUtil::GetStartStr());
  SetLabel(textBtnReview, StrUtil::GetReviewStr());
  SetLabel(textBtnEnd, StrUtil::GetEndStr());
  SetLabel(textSelectVrMode, StrUtil::GetSelectVrModeStr());
  SetLabel(textBtnWithGoggle, StrUtil::GetWithGoggleStr());
  SetLabel(textBtnWithouGoggle, StrUtil::GetWithoutGoggleStr());
  SetLabel(textBtnBackToStart, StrUtil::GetBackStr());
  SetLabel(textPrivacyPolicy, StrUtil::GetPrivacyPolicy());
  SetLabel(txtNoGyroscope, StrUtil::GetNoGyroscopeStr());
  SetLabel(txtBtnEndNoGyroscope, StrUtil::GetEndStr());
  SetLabel(textBtnBackToStartOnSelectStage, StrUtil::GetBackStr());
  SetLabel(textBtnTutrialStage, StrUtil::GetTutrialStr());
  SetLabel(textBtnMainStage, StrUtil::GetMainStr());
  SetLabel(txtBtnPicture, StrUtil::GetBtnPictureTxt());
}

void StartScript::SetExtraLabelColor() {
  if (textBtnExtra) textBtnExtra->color = extraBtnPushed ? EXTRA_LABEL_SEEN : EXTRA_LABEL_NEW;
}

void StartScript::ShowBanner() {
  if (adMng) adMng->ShowBanner();
}

void StartScript::HideBanner() {
  if (adMng) adMng->HideBanner();
}

// ------------------------------------------------------------------ per frame

void StartScript::Update() {
  RewardCheckProcess();
  InputIdOnServerCheckProcess();
}

// Each resume restarts both delays: resuming at 30 s sets the reward check to 31 and the friend-ID
// check to 40. It also re-arms a reward check that had been switched off with 0.
void StartScript::OnApplicationPause(bool paused) {
  if (paused) return;
  rewardCheckTime = Time::time() + 1.0f;
  inputIdOnServerCheckTime = Time::time() + 10.0f;
}

// ------------------------------------------------------------------ panels

void StartScript::SeBtnClicked() {
  if (audioSource && btnSe) audioSource->PlayOneShot(btnSe);
}

void StartScript::SeTglClicked() {
  if (audioSource && tglSe) audioSource->PlayOneShot(tglSe);
}

// Either argument may be null. Hiding comes first, so passing the same canvas twice leaves it
// visible.
void StartScript::ChangeCanvas(GameObject* eraseCanvas, GameObject* showCanvas) {
  if (eraseCanvas) eraseCanvas->SetActive(false);
  if (showCanvas) showCanvas->SetActive(true);
}

// The name is not checked here; a bad one shows up only when LoadALevel tries to load it.
void StartScript::SetStartSceneName(const std::string& sceneName) { startLevelScene = sceneName; }

// Does not choose a stage, so startLevelScene must be set beforehand. With a null argument,
// closing the choice shows no other panel, and a failed load falls back to canvasStart.
void StartScript::OpenCanvasSelectVr(GameObject* eraseCanvas) {
  returnCanvasFromSelectVr = eraseCanvas;
  ChangeCanvas(eraseCanvas, canvasSelectVr.get());
}

// The name is taken by value so that the coroutine owns its copy and does not depend on the
// caller's string staying alive.
Coroutine StartScript::LoadALevel(std::string levelName) {
  asy = SceneManager::LoadSceneAsync(levelName);
  // The local copy keeps this operation alive for the await even if another load overwrites asy
  // meanwhile.
  auto op = asy;
  if (op->failed) {
    // A scene without a room (the log says which): rather than leave the
    // player under "Now loading" for ever, give the menu back.
    co_await NextFrame{};
    // The one-frame wait above lets the caller finish first. StartVrScene calls HideBanner after
    // starting this coroutine, so an immediate ShowBanner could be undone. Both canvases are
    // hidden because callers differ: the goggle buttons switch to canvasNowLoading, while
    // ShowCanvasSelectVr leaves canvasSelectVr up.
    SetActive(canvasNowLoading, false);
    SetActive(canvasSelectVr, false);
    if (returnCanvasFromSelectVr) returnCanvasFromSelectVr->SetActive(true);
    else SetActive(canvasStart, true);
    ShowBanner();
    ShowCanvasMsg(StrUtil::getJaEnStr("このステージはまだ遊べません。", "This stage cannot be played yet."),
                  MSG_FONT_SIZE);
    co_return;
  }
  co_await op;
}

// ------------------------------------------------------------------ display-mode choice

void StartScript::ShowCanvasSelectVr() {
  // Goes straight into a goggles-mode load of the first room without waiting for a choice. The
  // return panel is set before the load starts, because a failed load reads it.
  startLevelScene = SceneNames::FirstRoom;
  SeBtnClicked();
  returnCanvasFromSelectVr = canvasStart;
  ChangeCanvas(canvasStart.get(), canvasSelectVr.get());
  StartVrScene();
}

// Switches no canvas; the caller decides which panel stays up during the load. isVr is stored on
// the game-state object so that it is still there after this scene is replaced.
void StartScript::StartVrScene() {
  SetLabel(textNowLoading, StrUtil::GetNowLoadingWithVrGoggleStr());
  StartCoroutine(LoadALevel(startLevelScene));
  if (imageCenterLine) imageCenterLine->gameObject()->SetActive(true);
  if (generalParam) generalParam->isVr = true;
  HideBanner();
}

void StartScript::StartVrWithGoggle() {
  SeBtnClicked();
  ChangeCanvas(canvasSelectVr.get(), canvasNowLoading.get());
  StartVrScene();
}

void StartScript::StartVrWithoutGoggle() {
  SeBtnClicked();
  ChangeCanvas(canvasSelectVr.get(), canvasNowLoading.get());
  SetLabel(textNowLoading, StrUtil::GetNowLoadingStr());
  StartCoroutine(LoadALevel(startLevelScene));
  // Switched off explicitly, since an earlier goggles attempt whose load failed may have left the
  // line on.
  if (imageCenterLine) imageCenterLine->gameObject()->SetActive(false);
  if (generalParam) generalParam->isVr = false;
  HideBanner();
}

// Returns to whichever panel opened the choice, for example the title, the extra list or the
// points panel.
void StartScript::CloseCanvasSelectVr() {
  SeBtnClicked();
  ChangeCanvas(canvasSelectVr.get(), returnCanvasFromSelectVr.get());
}

void StartScript::ShowCanvasNowLoading() { ChangeCanvas(canvasSelectVr.get(), canvasNowLoading.get()); }

// Bypasses startLevelScene, so a stage picked earlier stays stored. If the load fails, the player
// lands on the last recorded return panel, or on the title if there is none.
void StartScript::StartGoal() {
  ChangeCanvas(canvasSelectVr.get(), canvasNowLoading.get());
  SetLabel(textNowLoading, StrUtil::GetNowLoadingWithVrGoggleStr());
  StartCoroutine(LoadALevel(SceneNames::Goal));
  if (imageCenterLine) imageCenterLine->gameObject()->SetActive(true);
  if (generalParam) generalParam->isVr = true;
  HideBanner();
}

// Starts the load and nothing else: panels, loading label, banner and isVr stay as the last action
// left them.
void StartScript::StartVR() { StartCoroutine(LoadALevel(SceneNames::Game)); }

// ------------------------------------------------------------------ extra-stage list

void StartScript::ShowCanvasExtra() {
  // The saved flag keeps the label colour for later visits; the member changes it on this one.
  DataManager::SetExtraBtnPushed();
  extraBtnPushed = true;
  SetExtraLabelColor();
  SeBtnClicked();
  ChangeCanvas(canvasStart.get(), canvasExtra.get());
  SetActive(panelExtraStages, true);
  SetInteractable(btnStartExtra1_2_2, true);
  // Progress is read again at each opening, so a newly cleared stage unlocks its successor. With
  // Extra 1 cleared but not Extra 2, btnStartExtra2 is enabled and btnStartExtra3 is not.
  SetInteractable(btnStartExtra2_3_2, DataManager::GetHasCleared_2_2());
  SetInteractable(btnStartExtra1, DataManager::GetHasClearedStage(3, 2));
  SetInteractable(btnStartExtra2, DataManager::GetHasClearedExtra1());
  SetInteractable(btnStartExtra3, DataManager::GetHasClearedExtra2());
}

void StartScript::CloseCanvasExtraOpenCanvasStart() {
  SeBtnClicked();
  ChangeCanvas(canvasExtra.get(), canvasStart.get());
}

// Loads nothing yet: it records the scene and the way back, and the goggle buttons start the load.
// The stage is taken as unlocked, since ShowCanvasExtra decides which buttons can be pressed.
void StartScript::PickExtraStage(const char* sceneName) {
  SeBtnClicked();
  startLevelScene = sceneName;
  returnCanvasFromSelectVr = canvasExtra;
  ChangeCanvas(canvasExtra.get(), canvasSelectVr.get());
}

void StartScript::BtnStartExtra1_stage2_2_OnClickListener() { PickExtraStage(SceneNames::Stage2SecondRoom); }
void StartScript::BtnStartExtra2_stage3_2_OnClickListener() { PickExtraStage(SceneNames::Stage3SecondRoom); }
void StartScript::BtnStartExtra1OnClickListener() { PickExtraStage(SceneNames::Extra1); }
void StartScript::BtnStartExtra2OnClickListener() { PickExtraStage(SceneNames::Extra2); }
void StartScript::BtnStartExtra3OnClickListener() { PickExtraStage(SceneNames::Extra3); }

// ------------------------------------------------------------------ outside pages, gallery, quit

void StartScript::OpenSettingsAddress(const std::string& url, const char* what) {
  // Only the deployment settings name the pages; nothing from a scene reaches the browser.
  if (!IsOpenableWebAddress(url)) {
    // A rejected address leaves only this log line; the player sees no message.
    Debug::LogWarning(std::string("Start: the ") + what + " has no usable address in the settings; nothing opened.");
    return;
  }
  Application::OpenURL(url);
}

void StartScript::Review() {
  SeBtnClicked();
  OpenSettingsAddress(GetDeploymentSettings().storeThisGame, "store page of this game");
}

void StartScript::GotoPlayStoreForMirekkoGame2nd() {
  SeBtnClicked();
  OpenSettingsAddress(GetDeploymentSettings().storeSibling1, "store page of the first sibling game");
}

void StartScript::OpenMirekko2() {
  SeBtnClicked();
  OpenSettingsAddress(GetDeploymentSettings().storeSibling2, "store page of the second sibling game");
}

void StartScript::OpenPrivacyPolicyOnWeb() {
  OpenSettingsAddress(GetDeploymentSettings().privacyPolicyUrl, "privacy policy");
}

void StartScript::OpenPictureScene() {
  if (!SceneRegistry::Has(SceneNames::PictureExplanation)) {
    // The log names the missing scene; the player gets a word too.
    SceneManager::LoadScene(SceneNames::PictureExplanation);
    ShowCanvasMsg(StrUtil::getJaEnStr("ギャラリーはまだ開けません。", "The gallery cannot be opened yet."), MSG_FONT_SIZE);
    return;
  }
  SceneManager::LoadScene(SceneNames::PictureExplanation);
}

void StartScript::End() {
  SeBtnClicked();
  Application::Quit();
}

// ------------------------------------------------------------------ points and player ID

void StartScript::SetIdAndPass(const std::string& newId, const std::string& newPass) {
  // Changes memory only. The next Start reads both values from DataManager again.
  id = newId;
  pass = newPass;
}

// Memory and store change together, so the next Start reads the same balance.
void StartScript::AddPoint(int addPoint) {
  point += addPoint;
  DataManager::SetPoint(point);
  SetCanvasPoint();
}

void StartScript::SetCanvasPoint() {
  SetLabel(textHowToUsePoint, "ポイントを使ってエクストラステージを解放できます。\n現在" + std::to_string(point) +
                                  "ポイント持っています。");
  // The price is spelled out in these labels and in the purchase messages, so a change to
  // EXTRA_PRICE must be repeated in those texts.
  SetLabel(pointBtnTextExtra1, DataManager::IsBuyExtra1Point()
                                   ? "エクストラ１"
                                   : "エクストラ１\n<size=25><i><color=#f00>40ポイント</color></i></size>");
  SetLabel(pointBtnTextExtra2, DataManager::IsBuyExtra2Point()
                                   ? "エクストラ２"
                                   : "エクストラ２\n<size=25><i><color=#f00>40ポイント</color></i></size>");
}

void StartScript::ShowCanvasPoint() {
  SeBtnClicked();
  ChangeCanvas(canvasStart.get(), canvasPoint.get());
  SetCanvasPoint();
}

void StartScript::CloseCanvasPoint() {
  SeBtnClicked();
  ChangeCanvas(canvasPoint.get(), canvasStart.get());
}

// Leaves the current panel active, so closing the message needs no return panel. A second message
// replaces the text of the first.
void StartScript::ShowCanvasMsg(const std::string& txt, int txtSize) {
  if (textMsg) {
    textMsg->text = txt;
    textMsg->fontSize = txtSize;
  }
  SetActive(canvasMsg, true);
}

void StartScript::CloseCanvasMsg() {
  SeBtnClicked();
  SetActive(canvasMsg, false);
}

void StartScript::ShowCanvasProcessing(const std::string& txt, int txtSize) {
  if (textProcessing) {
    textProcessing->text = txt;
    textProcessing->fontSize = txtSize;
  }
  SetActive(canvasProcessing, true);
}

// Plays no click sound, unlike the other closing methods.
void StartScript::CloseCanvasProcessing() { SetActive(canvasProcessing, false); }

void StartScript::ShowCanvasMsgGetId(const std::string& txt, int txtSize) {
  if (textMsgGetId) {
    textMsgGetId->text = txt;
    textMsgGetId->fontSize = txtSize;
  }
  SetActive(canvasMsgGetId, true);
}

void StartScript::CloseCanvasMsgGetId() {
  SeBtnClicked();
  SetActive(canvasMsgGetId, false);
}

void StartScript::ShowCanvasSendId() {
  // Built at each opening because SetIdAndPass can change the ID after Start.
  SetLabel(textInputIdMsg, "あなたのIDは「" + id +
                               "」です。\n誰かのIDを入力すると、\nあなたとそのIDの持ち主の両方が\n20ポイントをゲットできます。"
                               "\nただし、IDの入力は1回しかできません。");
  SeBtnClicked();
  ChangeCanvas(canvasPoint.get(), canvasSendId.get());
}

void StartScript::CloseCanvasSendId() {
  SeBtnClicked();
  ChangeCanvas(canvasSendId.get(), canvasPoint.get());
  SetCanvasPoint();
}

void StartScript::SendId() {
  std::string friendId = inputFieldId ? inputFieldId->text : std::string();
  // Must come before the own-ID test: for a player without an ID, id is empty too, and empty input
  // would get the wrong message.
  if (friendId.empty()) {
    ShowCanvasMsg("IDを入力してください。", MSG_FONT_SIZE);
    return;
  }
  if (friendId == id) {
    ShowCanvasMsg("自分以外のIDを\n入力してください。", MSG_FONT_SIZE);
    return;
  }
  // No game-server client in this build: the send fails as a lost connection would.
  Debug::LogWarning("SendId: the game server is not reachable from this build; the friend ID was not sent.");
  ShowCanvasMsg("送信失敗しました。\n入力したIDか、ネットワーク接続を\n確認してください。", MSG_FONT_SIZE);
}

// Nothing in this class enables these controls again, so the entry stays closed for the rest of
// the visit.
void StartScript::DisableSendId() {
  if (inputFieldId) inputFieldId->interactable = false;
  SetInteractable(btnSendId, false);
}

void StartScript::ShowCanvasLoginBonus() {
  SeBtnClicked();
  ChangeCanvas(canvasPoint.get(), canvasLoginBonus.get());
}

void StartScript::CloseCanvasLoginBonus() {
  SeBtnClicked();
  ChangeCanvas(canvasLoginBonus.get(), canvasPoint.get());
  SetCanvasPoint();
}

void StartScript::ShowCanvasAdcSetsumei() {
  SeBtnClicked();
  ChangeCanvas(canvasPoint.get(), canvasAdcSetsumei.get());
}

void StartScript::CloseCanvasAdcSetsumei() {
  SeBtnClicked();
  ChangeCanvas(canvasAdcSetsumei.get(), canvasPoint.get());
  SetCanvasPoint();
}

void StartScript::ShowCanvasAdcAdList() {
  SeBtnClicked();
  ChangeCanvas(canvasAdcSetsumei.get(), canvasAdList.get());
  SetLabel(textPointOnAdcAdList, "現在" + std::to_string(point) + "ポイント");
}

// Goes back to the explanation panel, not the points panel, so the points labels are refreshed
// only when that panel closes.
void StartScript::CloseCanvasAdcAdList() {
  SeBtnClicked();
  ChangeCanvas(canvasAdList.get(), canvasAdcSetsumei.get());
}

// Buying and starting take two presses: the first pays and returns false, the next finds the stage
// unlocked and opens the mode choice. Pass only 1 or 2; another value would use Extra 2's data but
// skip its clear check.
bool StartScript::TryUnlockOrStartExtra(int which) {
  bool unlocked = which == 1 ? DataManager::IsBuyExtra1Point() : DataManager::IsBuyExtra2Point();
  if (!unlocked) {
    // Tested before the price, so a player who lacks both is told about the missing clear first.
    if (which == 2 && !DataManager::GetHasClearedExtra1()) {
      ShowCanvasMsg("まず、エクストラ１を\nクリアしてください。", MSG_FONT_SIZE);
      return false;
    }
    // A balance of exactly 40 is enough and leaves 0; with 39 the purchase is refused and nothing
    // changes.
    if (point < EXTRA_PRICE) {
      ShowCanvasMsg("ポイントが足りません。\n(現在" + std::to_string(point) + "ポイント)", MSG_FONT_SIZE);
      return false;
    }
    point -= EXTRA_PRICE;
    DataManager::SetPoint(point);
    if (which == 1) DataManager::SetBuyExtra1Point();
    else DataManager::SetBuyExtra2Point();
    // Has to follow the unlock flag, which SetCanvasPoint reads to drop the price from the label.
    SetCanvasPoint();
    if (audioSource && buySe) audioSource->PlayOneShot(buySe);
    ShowCanvasMsg(which == 1 ? "40ポイントを支払いました。\nエクストラ１をプレイできます。"
                             : "40ポイントを支払いました。\nエクストラ２をプレイできます。",
                  MSG_FONT_SIZE);
    return false;
  }
  startLevelScene = which == 1 ? SceneNames::Extra1 : SceneNames::Extra2;
  ChangeCanvas(canvasPoint.get(), canvasSelectVr.get());
  // Makes "back" and a failed load return to the points panel instead of the title.
  returnCanvasFromSelectVr = canvasPoint;
  return true;
}

void StartScript::OnPointBtnExtra1ClickListner() {
  SeBtnClicked();
  TryUnlockOrStartExtra(1);
}

void StartScript::OnPointBtnExtra2ClickListner() {
  SeBtnClicked();
  TryUnlockOrStartExtra(2);
}

// ------------------------------------------------------------------ server steps

void StartScript::GetIdAndPassProcess() {
  id = DataManager::getId();
  pass = DataManager::getPass();
  // One line per visit, so a missing feature is never mistaken for a silent server.
  Debug::Log(std::string("Start: this build has no game-server client: ") +
             (id.empty() && pass.empty() ? "no player ID is requested, " : "") +
             "no reward or friend-ID checks are sent.");
}

// While ID or pass is empty, it tries again 5 s later, so values given through SetIdAndPass are
// noticed. Once both are present the timer goes to 0 and stays off until the next resume.
void StartScript::RewardCheckProcess() {
  if (rewardCheckTime == 0 || Time::time() < rewardCheckTime) return;
  if (id.empty() || pass.empty()) {
    rewardCheckTime = Time::time() + 5.0f;
    return;
  }
  // The reward request belongs to the game-server client, which this build lacks.
  rewardCheckTime = 0;
}

void StartScript::InputIdOnServerCheckProcess() {
  if (inputIdOnServerCheckTime == 0 || Time::time() < inputIdOnServerCheckTime) return;
  // Counted from the current time, not from the old deadline: a check due at 40 but run at 40.5
  // comes next at 60.5.
  inputIdOnServerCheckTime = Time::time() + 20.0f;
  // With an ID the friend-ID entry request would go here (game-server client).
}

}  // namespace mk
