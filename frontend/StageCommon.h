// What every stage scene carries besides its room: the pause menu opened by
// the back key, and the black quad that opens the room from black and fades
// it to black when the room is left. One call from each scene builder, after
// the player rig exists:
//
//   CreatePlayerRig({...});
//   StageCommon common = AddStageCommon();
//   ... common.fade->StartFadeOut() from the room's exit ...
#pragma once

namespace mk {

class BlackFadeInFadeOutScript;
class GameObject;
class PauseCanvasManager;

struct StageCommonDesc {
  /// Add the scene-opening fade from black (and the fade to black of the exit).
  bool openingFade = true;
};

struct StageCommon {
  /// "PauseCanvasManager", with the inactive panel "PauseCanvas" under it.
  PauseCanvasManager* pause = nullptr;
  GameObject* pauseCanvas = nullptr;
  /// "BlackFadeInFadeOut" on the main camera (null when not asked for).
  BlackFadeInFadeOutScript* fade = nullptr;
};

/// Adds the pause menu and, unless told otherwise, the black fade to the
/// scene being built. Needs the object tagged "MainCamera" for the fade.
StageCommon AddStageCommon(const StageCommonDesc& desc = {});

/// A black quad just in front of the camera, covering the view (the eye
/// cameras too) and drawn over the room but under the reticle; alpha 0.
GameObject* CreateBlackQuad(const char* name, GameObject* camera, float alpha = 0.0f);

}  // namespace mk
