/*
 * Turns the names in a script into live objects, controls and texts, and describes the scene for
 * dumps and failure messages. Lookups walk the current world afresh and cache nothing, so a
 * returned pointer should not be kept across a frame without a Ref. ResolveTarget carries most of
 * the search; FindClickable uses it for types but has its own rules for names. A failed lookup
 * gives null and leaves the reason in `why`, which the caller builds into its message. The gaze
 * helpers take reach and wait time from the components in the scene, so that a scripted gaze
 * follows the game's own settings.
 */
#include "app/ScriptTargets.h"

#include <cmath>
#include <cstdio>

#include "core/Util.h"
#include "gaze/GazeWaitTime.h"
#include "gaze/MyRaycaster.h"
#include "platform/engine/Device.h"
#include "platform/engine/Head.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RichText.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk::app {
namespace {

// Keeps the world's order, on which the numbering of @Type#N depends, and leaves out objects that
// are no longer alive but still listed.
std::vector<GameObject*> LiveObjects() {
  std::vector<GameObject*> out;
  for (auto& go : World::Current().objects())
    if (go->IsAlive()) out.push_back(go.get());
  return out;
}

bool Carries(GameObject* go, const TypeInfoEntry& e) {
  for (auto& c : go->components())
    if (e.matches(c.get())) return true;
  return false;
}

// "a/b/c": the object is c, its parent b, b's parent a.
bool PathMatches(GameObject* go, const std::string& path) {
  // Compares from the last part upwards. For "a/b/c" it checks c against the object, b against its
  // parent and a against the grandparent, then stops. The path need not begin at a root, so "b/c"
  // matches the same object.
  Transform* t = go->transform();
  size_t end = path.size();
  while (true) {
    size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (!t || t->gameObject()->name() != path.substr(begin, end - begin)) return false;
    if (slash == std::string::npos) return true;
    t = t->parent();
    end = slash;
  }
}

std::string Fixed(float v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}

}  // namespace

std::string Quote(const std::string& s) {
  // Written the way a script quotes it, so a text can be copied into one.
  std::string q = "\"";
  // Newlines and tabs become two visible characters, which keeps a failure message on one line.
  for (char c : s) {
    if (c == '\n')
      q += "\\n";
    else if (c == '\t')
      q += "\\t";
    else if (c == '"' || c == '\\')
      q += std::string("\\") + c;
    else
      q += c;
  }
  return q + "\"";
}

// The switch to inactive objects matters twice: whether one may be returned, and whether `why`
// says that the object is inactive or that it does not exist.
GameObject* ResolveTarget(const ScriptTarget& t, bool includeInactive, std::string& why) {
  auto objects = LiveObjects();
  const std::string& scene = SceneManager::GetActiveSceneName();
  if (!t.isType()) {
    // A slash makes the whole name a path, so an object with a slash in its own name is not found
    // here by that name.
    bool path = t.name.find('/') != std::string::npos;
    // An inactive match is only remembered while the search goes on. With an inactive "Door"
    // listed before an active "Door", the active one is returned even when inactive objects are
    // allowed.
    GameObject* inactive = nullptr;
    for (GameObject* go : objects) {
      if (!(path ? PathMatches(go, t.name) : go->name() == t.name)) continue;
      if (go->activeInHierarchy()) return go;
      if (!inactive) inactive = go;
    }
    if (inactive && includeInactive) return inactive;
    why = inactive ? Quote(t.name) + " is inactive" : "no object named " + Quote(t.name) + " in scene " + Quote(scene);
    return nullptr;
  }
  const TypeInfoEntry* e = TypeRegistry::Find(t.type);
  if (!e) {
    why = "unknown type @" + t.type;
    return nullptr;
  }
  if (!t.index) {
    GameObject* inactive = nullptr;
    for (GameObject* go : objects) {
      if (!Carries(go, *e)) continue;
      if (go->activeInHierarchy()) return go;
      if (!inactive) inactive = go;
    }
    if (inactive && includeInactive) return inactive;
    why = inactive ? "every object carrying " + t.type + " is inactive"
                   : "no object in scene " + Quote(scene) + " carries " + t.type;
    return nullptr;
  }
  // Counts inactive carriers too, so an object's number does not shift when another is switched on
  // or off. For index 1 the first carrier is passed over and the second is taken. If that one is
  // inactive and not allowed, the search fails instead of moving on to the next.
  int n = 0;
  for (GameObject* go : objects) {
    if (!Carries(go, *e)) continue;
    if (n++ == *t.index) {
      if (go->activeInHierarchy() || includeInactive) return go;
      why = t.written + " (" + Quote(go->name()) + ") is inactive";
      return nullptr;
    }
  }
  // After a full pass n is the number of carriers, so asking for #5 among three reports 3 objects.
  why = t.written + ": scene " + Quote(scene) + " has " + std::to_string(n) + " object" + (n == 1 ? "" : "s") +
        " carrying " + t.type + " (numbered from 0)";
  return nullptr;
}

// Empty for a null or inactive object, which callers must expect before taking the first entry.
std::vector<Collider*> GazeableColliders(GameObject* go) {
  std::vector<Collider*> out;
  if (!go || !go->activeInHierarchy()) return out;
  for (Collider* c : go->GetComponentsInChildren<Collider>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

// Climbs from the hit object to the root, so a collider on a child counts as hitting the target. A
// null hit gives false.
bool IsSelfOrDescendant(const GameObject* hit, const GameObject* target) {
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == target) return true;
  return false;
}

// The input field comes first because it may have labels of its own below it, and what was typed
// is the text that counts. An empty text is still a text; only an object without any gives none.
std::optional<std::string> TextOf(GameObject* go) {
  if (!go) return std::nullopt;
  if (auto* f = go->GetComponent<InputField>()) return f->text;
  if (auto* t = go->GetComponent<Text>()) return t->text;
  if (auto* t = go->GetComponentInChildren<Text>()) return t->text;
  return std::nullopt;
}

bool IsPasswordField(GameObject* go) {
  auto* f = go ? go->GetComponent<InputField>() : nullptr;
  return f && f->contentType == InputField::ContentType::Password;
}

// For a type the control must sit on the resolved object itself, not below it.
Selectable* FindClickable(const ScriptTarget& t, std::string& why) {
  if (t.isType()) {
    GameObject* go = ResolveTarget(t, false, why);
    if (!go) return nullptr;
    if (auto* s = go->GetComponent<Selectable>()) return s;
    why = t.written + " (" + Quote(go->name()) + ") is not a button";
    return nullptr;
  }
  // All names are tried before any label, so a control named "OK" wins over an earlier one that
  // merely reads "OK". The name is compared whole and never split as a path, which lets a label
  // such as "On/Off" be clicked.
  auto controls = World::Current().FindObjectsOfType<Selectable>();
  for (Selectable* s : controls)
    if (s->name() == t.name) return s;
  for (Selectable* s : controls) {
    for (Text* label : s->GetComponentsInChildren<Text>()) {
      if (!label->isActiveAndEnabled()) continue;
      if (label->text == t.name || RichText::Strip(label->text) == t.name) return s;
    }
  }
  std::string seen;
  int shown = 0;
  for (Selectable* s : controls) {
    // Twelve controls are listed; a thirteenth only adds the dots.
    if (shown++ == 12) {
      seen += ", ...";
      break;
    }
    auto label = TextOf(s->gameObject());
    seen += (seen.empty() ? "" : ", ") + Quote(s->name());
    if (label && !label->empty()) seen += " (" + Quote(RichText::Strip(*label)) + ")";
  }
  why = "no active button named or labelled " + Quote(t.name) +
        (seen.empty() ? std::string(" (the scene shows no buttons)") : "; buttons: " + seen);
  return nullptr;
}

float GazeWaitTimeOf(GameObject* target, GameObject* hitObject) {
  // The object the ray hits is asked before the target, since the collider may sit on a child with
  // a wait time of its own. The first of the two to give a value decides, and the default applies
  // only when neither does.
  for (GameObject* go : {hitObject, target}) {
    if (!go) continue;
    std::vector<Component*> comps;
    for (auto& c : go->components()) comps.push_back(c.get());
    // The value set on the object wins: a behaviour reports its own wait time
    // only once it has started.
    if (auto t = TypeRegistry::GazeWaitTimeOn(comps)) return *t;
    for (Component* c : comps)
      if (auto* w = dynamic_cast<IGazeWaitTime*>(c)) return w->GazeWaitSeconds();
  }
  return Util::BASE_RETICLE_PROGRESS_TIME;
}

Transform* GazeCamera() { return Head::CameraTransform(); }

// Gaze and DescribeGazeHit both use this length, so aiming and reporting agree on what is in
// reach. The raycaster on the camera comes first, then a distance the registry finds on its
// components, then 10 m.
float GazeRayLength() {
  Transform* cam = GazeCamera();
  if (!cam) return 10.0f;
  if (auto* r = cam->GetComponent<MyRaycaster>()) return r->maxDistance;
  std::vector<Component*> comps;
  for (auto& c : cam->gameObject()->components()) comps.push_back(c.get());
  return TypeRegistry::MaxDistanceOn(comps).value_or(10.0f);
}

// Casts along the camera's present forward direction, so it reports where the head points now,
// whatever a command aimed at.
std::string DescribeGazeHit() {
  Transform* cam = GazeCamera();
  if (!cam) return "nothing (the scene has no camera tagged \"MainCamera\")";
  RaycastHit hit;
  float reach = GazeRayLength();
  if (!Physics::Raycast(cam->position(), cam->forward(), hit, reach))
    return "nothing within " + Fixed(reach, 1) + " m";
  return Quote(hit.gameObject()->name()) + " at " + Fixed(hit.distance, 2) + " m";
}

namespace {

// Prints one object and then its living children, two spaces deeper each time: a root is indented
// by 2, its child by 4.
void DumpObject(std::ostream& out, Transform* t, int depth) {
  GameObject* go = t->gameObject();
  out << std::string(static_cast<size_t>(depth) * 2 + 2, ' ') << (go->activeInHierarchy() ? "" : "- ")
      << Quote(go->name());
  if (go->tag() != "Untagged") out << " [" << go->tag() << "]";
  for (auto& c : go->components()) {
    if (dynamic_cast<Transform*>(c.get())) continue;
    out << ' ' << TypeRegistry::NameOf(c.get());
    if (!c->enabled()) out << "(off)";
  }
  // A password field is masked here, as a dump usually ends up in a log.
  if (auto* f = go->GetComponent<InputField>())
    out << " text=" << (IsPasswordField(go) ? std::string("(password, not shown)") : Quote(f->text));
  else if (auto* label = go->GetComponent<Text>())
    out << " text=" << Quote(label->text);
  out << '\n';
  for (Transform* child : t->children())
    if (child->gameObject()->IsAlive()) DumpObject(out, child, depth + 1);
}

}  // namespace

void DumpScene(std::ostream& out) {
  out << "scene " << Quote(SceneManager::GetActiveSceneName()) << ", frame " << Time::frameCount() << ", time "
      << Fixed(Time::time(), 3) << " s\n";
  const std::string& device = XRSettings::loadedDeviceName();
  out << "device: texts in " << (Application::systemLanguage() == SystemLanguage::Japanese ? "Japanese" : "English")
      << ", screen " << Screen::width() << "x" << Screen::height() << ", XR layer "
      << (device.empty() ? std::string("without a device") : "with " + Quote(device)) << ", "
      << (XRSettings::enabled() ? "enabled" : "disabled") << '\n';
  if (Transform* cam = GazeCamera()) {
    // Taken from the camera's local rotation, so a turn of its parent does not show in these
    // numbers.
    Vector2 yp = Head::YawPitchOf(cam->localRotation());
    out << "head: yaw " << Fixed(yp.x, 1) << ", pitch " << Fixed(yp.y, 1) << "; the gaze ray hits "
        << DescribeGazeHit() << '\n';
  } else {
    out << "head: no camera tagged \"MainCamera\"\n";
  }
  out << "objects in scene order (\"-\" = inactive):\n";
  // Only roots start a listing, as DumpObject reaches the rest through their parents; without the
  // test a child would appear again on its own.
  for (GameObject* go : LiveObjects())
    if (!go->transform()->parent()) DumpObject(out, go->transform(), 0);
}

}  // namespace mk::app
