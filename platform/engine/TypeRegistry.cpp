/*
 * Maps class names to type tests and optional field readers, so a component can be found, named or
 * queried without its class being known here. Static registration objects fill one sorted map at
 * program start, and the lookups then walk it. Each test is a dynamic cast, so a derived component
 * can match several entries.
 */
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <map>

#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/Audio.h"
#include "platform/engine/EventSystem.h"

namespace mk {

std::string DemangledName(Component* c) {
  // Dereferencing gives the runtime class rather than Component; a null c makes typeid throw
  // std::bad_typeid.
  const char* raw = typeid(*c).name();
  int status = 0;
  char* d = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : raw;
  // The demangler allocates its result with malloc, so it is freed here, after the copy into out.
  std::free(d);
  return out;
}

namespace {
// Filled by static registrations before main; read-only afterwards.
std::map<std::string, TypeInfoEntry>& Entries() {
  // Built on first use, so registrations from other source files work whatever order their static
  // objects are initialised in.
  static std::map<std::string, TypeInfoEntry> entries;
  return entries;
}
}  // namespace

void TypeRegistry::Register(TypeInfoEntry entry) {
  std::string key = entry.name;
  // A second registration under the same name replaces the first.
  Entries()[key] = std::move(entry);
}

const TypeInfoEntry* TypeRegistry::Find(const std::string& name) {
  auto& e = Entries();
  auto it = e.find(name);
  return it == e.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Entries()) out.push_back(k);
  return out;
}

std::string TypeRegistry::NameOf(Component* c) {
  // The class's own entry when it has one, else the first base that matches.
  std::string own = DemangledName(c);
  // Entries carry bare names, so "mk::Camera" is cut to "Camera" before comparing.
  if (auto pos = own.rfind("::"); pos != std::string::npos) own = own.substr(pos + 2);
  std::string best;
  for (auto& [name, e] : Entries()) {
    if (!e.matches(c)) continue;
    if (name == own) return name;
    // The map is sorted, so this fallback is the alphabetically first match.
    if (best.empty()) best = name;
  }
  return best.empty() ? own : best;
}

std::optional<float> TypeRegistry::GazeWaitTimeOn(const std::vector<Component*>& comps) {
  for (Component* c : comps)
    for (auto& [name, e] : Entries())
      if (e.gazeWaitTime && e.matches(c)) {
        float t = e.gazeWaitTime(c);
        // A wait of zero or less counts as not set, and the search goes on.
        if (t > 0) return t;
      }
  return std::nullopt;
}

std::optional<float> TypeRegistry::MaxDistanceOn(const std::vector<Component*>& comps) {
  for (Component* c : comps)
    for (auto& [name, e] : Entries())
      if (e.maxDistance && e.matches(c)) return e.maxDistance(c);
  return std::nullopt;
}

// The engine's own components, so scripts can say `@Camera` or `@Button`.
MK_REGISTER_TYPE(Camera);
MK_REGISTER_TYPE(Light);
MK_REGISTER_TYPE(MeshRenderer);
MK_REGISTER_TYPE(ParticleSystem);
MK_REGISTER_TYPE(BoxCollider);
MK_REGISTER_TYPE(SphereCollider);
MK_REGISTER_TYPE(MeshCollider);
MK_REGISTER_TYPE(Rigidbody);
MK_REGISTER_TYPE(EventTrigger);
MK_REGISTER_TYPE(AudioSource);
MK_REGISTER_TYPE(Canvas);
MK_REGISTER_TYPE(Text);
MK_REGISTER_TYPE(Image);
MK_REGISTER_TYPE(RawImage);
MK_REGISTER_TYPE(Button);
MK_REGISTER_TYPE(Toggle);
MK_REGISTER_TYPE(Slider);
MK_REGISTER_TYPE(InputField);

}  // namespace mk
