// The player of the first room: whether the key is held, and the colliders
// the shutter opens up for gazing.
#pragma once

#include <vector>

#include "platform/engine/Object.h"

namespace mk {

class BoxCollider;
class StrUtil;
class Text;

class MyPlayerController : public Behaviour {
 public:
  /// The player holds the key (set only by GetKey).
  bool hasKey = false;
  /// Colliders of the book, the keyhole and the key; off in the scene at start.
  Ref<BoxCollider> bcBook;
  Ref<BoxCollider> bcDoor;
  Ref<BoxCollider> bcKey;
  /// Labels that show the loading notice while the next room loads.
  std::vector<Ref<Text>> txtsNowLoading;

  /// Enables bcBook, bcDoor and bcKey.
  void EnableColliders();

  void Start() override;

 private:
  Ref<StrUtil> strUtil;
};

}  // namespace mk
