// Finding what a script names in the running scene, and describing the scene
// for `dump` and for failure messages.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/engine/Object.h"

namespace mk {
class Collider;
class Selectable;
}  // namespace mk

namespace mk::app {

/// The object a target names: for a name, the first active object of that
/// name ("a/b" = child b of a), else (with includeInactive) the first inactive
/// one; for @Type the first active carrier; for @Type#N the Nth carrier in
/// scene order, active or not. Null with `why` saying what was looked for.
GameObject* ResolveTarget(const ScriptTarget& t, bool includeInactive, std::string& why);

/// The enabled colliders of the object and its active descendants.
std::vector<Collider*> GazeableColliders(GameObject* go);
/// True when `hit` is `target` or one of its descendants.
bool IsSelfOrDescendant(const GameObject* hit, const GameObject* target);

/// The pressable control a click names: an active control whose object has
/// that name, else one whose label (a text on it or below it) reads exactly
/// that. Null with `why` listing the buttons on view.
Selectable* FindClickable(const ScriptTarget& t, std::string& why);

/// The text an object shows: its input field's text, else its own label's,
/// else the first active label below it. None when it shows no text.
std::optional<std::string> TextOf(GameObject* go);

/// True for a password input field (its text is never shown).
bool IsPasswordField(GameObject* go);

/// The wait time of a gazeable object (and of the collider's object that the
/// ray hits), seconds; the game's default when it sets none.
float GazeWaitTimeOf(GameObject* target, GameObject* hitObject);

/// The camera tagged "MainCamera" and how far its gaze ray reaches.
Transform* GazeCamera();
float GazeRayLength();

/// What the gaze ray from the camera hits now, e.g. "CubeLeft at 2.9 m" or
/// "nothing within 10 m".
std::string DescribeGazeHit();

/// Writes the scene: name, clock, head, gaze hit, every object with its
/// behaviours and activity, the texts on view.
void DumpScene(std::ostream& out);

/// `"name"` quoted for messages.
std::string Quote(const std::string& s);

}  // namespace mk::app
