// The hint board's "Display Hint" button: a long gaze writes the hint for
// the step the player is at and flashes it white.
#pragma once

#include <string>

#include "gaze/GazeCatcherGeneral.h"
#include "platform/engine/Math.h"

namespace mk {

class DoorOpener;
class MoveBook;
class MyPlayerController;
class SoundManagerFirstRoom;
class Text;
class ToggleSwitchFollower;

class HintManager_1_1 : public GazeCatcherGeneral {
 public:
  enum class ST { WAIT = 0, BRIGHT_UP = 1, BRIGHT_DOWN = 2 };

  Ref<Text> txtHintTitle;
  Ref<Text> txtHint;
  Ref<Text> txtBtnHintDisp;
  /// A control whose on state follows the wall switch.
  Ref<ToggleSwitchFollower> shatterOnOffSwitch;
  Ref<MoveBook> book;
  Ref<MyPlayerController> mpc;
  Ref<DoorOpener> doorOpener;
  Ref<SoundManagerFirstRoom> soundMng;

  ST state = ST::WAIT;
  /// The hint label's colour at start.
  Color originalColor;
  /// Start of the current flash phase (game clock).
  float actionStartTime = 0;

  /// ja when the system language is Japanese, else en.
  static std::string getJaEnStr(const std::string& ja, const std::string& en);
  /// The hint for the room's present step (first matching row).
  std::string CurrentHint() const;

  // The board's texts.
  static constexpr const char* TITLE_JA = "ヒント";
  static constexpr const char* TITLE_EN = "Hint";
  static constexpr const char* BTN_JA = "ヒントを表示";
  static constexpr const char* BTN_EN = "Display Hint";
  static constexpr const char* SWITCH_JA = "中央の白い点を\nスイッチに合わせて";
  static constexpr const char* SWITCH_EN = "Put\nthe center white dot\non the SWITCH.";
  static constexpr const char* BOOK_JA = "中央の白い点を\n本に合わせて";
  static constexpr const char* BOOK_EN = "Put\nthe center white dot\non the BOOK.";
  static constexpr const char* KEYHOLE_JA = "中央の白い点を\n鍵穴に合わせて";
  static constexpr const char* KEYHOLE_EN = "Put\nthe center white dot\non the KEYHOLE.";
  static constexpr const char* NEXT_ROOM_JA = "次の部屋へ";
  static constexpr const char* NEXT_ROOM_EN = "Go to\nthe next room.";
  static constexpr const char* KEY_JA = "中央の白い点を\n鍵に合わせて";
  static constexpr const char* KEY_EN = "Put\nthe center white dot\non the KEY.";
  /// The book has moved aside once its z reaches this.
  static constexpr float BOOK_MOVED_Z = 0.5f;
  /// Flash phases last 1/6 s each.
  static constexpr float FLASH_RATE = 6.0f;

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override;
  void OnGazedLong() override;
};

}  // namespace mk
