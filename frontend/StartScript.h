// The start scene's controller: the title and its panels, the display-mode
// choice and the loading panel, the extra-stage list, store and web pages,
// quitting, and the points and player-ID features of the start scene.
//
// It sits on the start scene's "Main Camera" beside the text table and an
// audio source. Every panel, label and clip is a scene object that the scene
// builder assigns; a field left empty is skipped, never dereferenced.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace mk {

class AdManager;
class Button;
class GeneralParam;
class Image;
class InputField;
class StrUtil;
class Text;
class Texture2D;

class StartScript : public Behaviour {
 public:
  // --- panels (full-screen canvases unless said otherwise) ---
  Ref<GameObject> canvasStart;       ///< title
  Ref<GameObject> canvasSelectVr;    ///< with goggles / without / back
  Ref<GameObject> canvasNowLoading;  ///< loading
  Ref<GameObject> canvasExtra;       ///< extra-stage list
  Ref<GameObject> panelExtraStages;  ///< the list's buttons, inside canvasExtra
  Ref<GameObject> btnExtra;          ///< the title's Extra button
  Ref<GameObject> btnReview;         ///< the title's review button (kept hidden)
  Ref<GameObject> panelNoGyroscope;  ///< "no gyroscope" notice (nothing shows it)
  Ref<GameObject> canvasPoint, canvasLoginBonus, canvasAdcSetsumei, canvasAdList;
  Ref<GameObject> canvasMsg, canvasProcessing, canvasSendId, canvasMsgGetId;

  // --- labels filled at start ---
  Ref<Text> textTitle, textBtnStart, textBtnReview, textBtnEnd;
  Ref<Text> textSelectVrMode, textBtnWithGoggle, textBtnWithouGoggle, textBtnBackToStart;
  Ref<Text> textPrivacyPolicy, txtNoGyroscope, txtBtnEndNoGyroscope;
  Ref<Text> textBtnBackToStartOnSelectStage, textBtnTutrialStage, textBtnMainStage;
  /// Label of the picture-gallery button; its parent object is the button.
  Ref<Text> txtBtnPicture;
  Ref<Text> textNowLoading;
  /// Label of the Extra button; its colour tells whether the list was ever opened.
  Ref<Text> textBtnExtra;

  Ref<Image> imageCenterLine;  ///< centre line of the loading panel in goggles mode
  Ref<Image> bannerImg;        ///< the title banner
  std::shared_ptr<Texture2D> banner_ja, banner_en;

  // --- extra-stage list entries ---
  Ref<Button> btnStartExtra1_2_2, btnStartExtra2_3_2, btnStartExtra1, btnStartExtra2, btnStartExtra3;

  // --- points panels' controls and labels ---
  Ref<Button> pointBtnExtra1, pointBtnExtra2;
  Ref<Text> pointBtnTextExtra1, pointBtnTextExtra2;
  Ref<Text> textHowToUsePoint, textPointOnAdcAdList, textInputIdMsg;
  Ref<Text> textMsg, textProcessing, textMsgGetId;
  Ref<InputField> inputFieldId;
  Ref<Button> btnSendId;

  // --- sounds ---
  std::shared_ptr<AudioClip> btnSe;  ///< button click
  std::shared_ptr<AudioClip> tglSe;  ///< toggle click
  std::shared_ptr<AudioClip> buySe;  ///< points spent

  /// Scene that the next load opens.
  std::string startLevelScene;
  /// Panel that "back" on the display-mode choice returns to.
  Ref<GameObject> returnCanvasFromSelectVr;
  /// The player's points balance in memory (stored under "SAVE_KEY_POINT").
  int32_t point = 0;
  /// Next times of the periodic server checks (game-clock seconds; 0 = none).
  float rewardCheckTime = 0;
  float inputIdOnServerCheckTime = 0;

  // Colours of the Extra button's label: never opened / opened before.
  static inline const Color EXTRA_LABEL_NEW{0.655f, 0.608f, 0.0f, 1.0f};
  static inline const Color EXTRA_LABEL_SEEN{0.2f, 0.2f, 0.2f, 1.0f};
  /// Points an extra stage costs.
  static constexpr int EXTRA_PRICE = 40;
  /// Font size of every points message box.
  static constexpr int MSG_FONT_SIZE = 40;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // --- sounds and panels ---
  void SeBtnClicked();
  void SeTglClicked();
  void ChangeCanvas(GameObject* eraseCanvas, GameObject* showCanvas);
  void SetStartSceneName(const std::string& sceneName);
  void OpenCanvasSelectVr(GameObject* eraseCanvas);
  /// Loads `levelName` in the background; the new scene replaces this one.
  Coroutine LoadALevel(std::string levelName);

  // --- display-mode choice and loading ---
  void ShowCanvasSelectVr();
  void StartVrScene();
  void StartVrWithGoggle();
  void StartVrWithoutGoggle();
  void CloseCanvasSelectVr();
  void ShowCanvasNowLoading();
  void StartGoal();
  void StartVR();

  // --- extra-stage list ---
  void ShowCanvasExtra();
  void CloseCanvasExtraOpenCanvasStart();
  void BtnStartExtra1_stage2_2_OnClickListener();
  void BtnStartExtra2_stage3_2_OnClickListener();
  void BtnStartExtra1OnClickListener();
  void BtnStartExtra2OnClickListener();
  void BtnStartExtra3OnClickListener();
  GameObject* GetBtnExtra() const { return btnExtra.get(); }

  // --- pages outside the game, gallery, quitting ---
  void Review();
  void GotoPlayStoreForMirekkoGame2nd();
  void OpenMirekko2();
  void OpenPrivacyPolicyOnWeb();
  void OpenPictureScene();
  void End();

  // --- points, player ID, login bonus ---
  std::string GetId() const { return id; }
  void SetIdAndPass(const std::string& newId, const std::string& newPass);
  void AddPoint(int addPoint);
  void SetCanvasPoint();
  void ShowCanvasPoint();
  void CloseCanvasPoint();
  void ShowCanvasMsg(const std::string& txt, int txtSize);
  void CloseCanvasMsg();
  void ShowCanvasProcessing(const std::string& txt, int txtSize);
  void CloseCanvasProcessing();
  void ShowCanvasSendId();
  void CloseCanvasSendId();
  void SendId();
  void DisableSendId();
  void ShowCanvasMsgGetId(const std::string& txt, int txtSize);
  void CloseCanvasMsgGetId();
  void ShowCanvasLoginBonus();
  void CloseCanvasLoginBonus();
  void ShowCanvasAdcSetsumei();
  void CloseCanvasAdcSetsumei();
  void ShowCanvasAdcAdList();
  void CloseCanvasAdcAdList();
  void OnPointBtnExtra1ClickListner();
  void OnPointBtnExtra2ClickListner();

  // --- read access for panels and tests ---
  GeneralParam* generalParamComp() const { return generalParam.get(); }
  bool extraBtnPushedValue() const { return extraBtnPushed; }
  const std::shared_ptr<SceneLoadOperation>& loadOperation() const { return asy; }

 private:
  Coroutine SwitchTo2DSequence();
  void FillLabels();
  void SetExtraLabelColor();
  void ShowBanner();
  void HideBanner();
  /// Opens an address from the deployment settings in the system browser.
  void OpenSettingsAddress(const std::string& url, const char* what);
  void PickExtraStage(const char* sceneName);
  void GetIdAndPassProcess();
  void RewardCheckProcess();
  void InputIdOnServerCheckProcess();
  bool TryUnlockOrStartExtra(int which);

  Ref<StrUtil> strUtil;
  Ref<GeneralParam> generalParam;
  Ref<AdManager> adMng;
  Ref<AudioSource> audioSource;
  bool extraBtnPushed = false;
  std::shared_ptr<SceneLoadOperation> asy;
  std::string id, pass;
};

}  // namespace mk
