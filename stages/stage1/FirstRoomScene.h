// The first room's scene ("first_room" from the title, "first_room_no_gvr"
// from the stage selection): names of the objects the chain runs through and
// the places the room is laid out at, for tests and automation scripts.
#pragma once

#include "platform/engine/Math.h"

namespace mk::first_room {

// Objects of the chain.
inline constexpr const char* PLAYER = "Player";
inline constexpr const char* WALL_SWITCH = "WallSwitch";
inline constexpr const char* SWITCH_LAMP = "SwitchLamp";
inline constexpr const char* SHUTTER = "Shutter";
inline constexpr const char* BOOK = "Book";
inline constexpr const char* KEY = "Key";
inline constexpr const char* KEYHOLE = "Keyhole";
inline constexpr const char* INSERTED_KEY = "KeyForKeyhole";
inline constexpr const char* DOOR = "Door";
inline constexpr const char* DOOR_LEAF = "DoorLeaf";
inline constexpr const char* DOORWAY = "Doorway";
inline constexpr const char* HINT_BUTTON = "BtnDisplayHint";
inline constexpr const char* HINT_TEXT = "TxtHint";
inline constexpr const char* FADE = "BlackFadeInFadeOut";
inline constexpr const char* SOUND_MANAGER = "SoundManager";

/// Where the player stands for the whole room (the eyes; the rig has no
/// separate eye height, so the flying keys meet the player at eye level).
inline constexpr Vector3 PLAYER_POSITION{0.0f, 1.3f, 0.9f};
/// The player first faces between the door and the wall switch.
inline constexpr float PLAYER_YAW = 145.0f;

/// The two scene names the room is registered under.
const char* FirstRoom();
const char* FirstRoomNoGvr();

/// Builds the room (both scene names use it).
void BuildFirstRoom();

}  // namespace mk::first_room
