// Behaviour class names for automation scripts (`@Type` targets) and tools.
//
// A behaviour makes itself known by name in its .cpp:
//   MK_REGISTER_TYPE(GazeCatcher2nd)
// The entry matches the class and every class derived from it. A class with
// a public float `settingGazeWaitTime` or `maxDistance` also gets a reader
// for that field, so scripts can hold a gaze for the object's own wait time
// and cast the gaze ray as far as the raycaster does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mk {

class Component;

struct TypeInfoEntry {
  std::string name;
  /// True when the component is of this class (or derived from it).
  std::function<bool(Component*)> matches;
  /// The component's `settingGazeWaitTime`, when the class has one.
  std::function<float(Component*)> gazeWaitTime;
  /// The component's `maxDistance`, when the class has one.
  std::function<float(Component*)> maxDistance;
};

namespace TypeRegistry {
void Register(TypeInfoEntry entry);
/// The entry of that class name, or null.
const TypeInfoEntry* Find(const std::string& name);
/// Every registered name, sorted.
std::vector<std::string> Names();
/// The most specific registered name that `c` matches ("" when none): the
/// entry matched by the fewest other registered classes' components wins.
std::string NameOf(Component* c);
/// The wait time set on any gaze-waiting component of the object (> 0), or none.
std::optional<float> GazeWaitTimeOn(const std::vector<Component*>& components);
/// The `maxDistance` of the first component that has one, or none.
std::optional<float> MaxDistanceOn(const std::vector<Component*>& components);
}  // namespace TypeRegistry

/// The C++ class name of a component ("mk::Camera").
std::string DemangledName(Component* c);

/// Registers a class at program start (see the file comment).
template <class T>
struct TypeRegistration {
  explicit TypeRegistration(const char* name) {
    TypeInfoEntry e;
    e.name = name;
    e.matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
    if constexpr (requires(T& t) { static_cast<float>(t.settingGazeWaitTime); })
      e.gazeWaitTime = [](Component* c) { return static_cast<float>(dynamic_cast<T*>(c)->settingGazeWaitTime); };
    if constexpr (requires(T& t) { static_cast<float>(t.maxDistance); })
      e.maxDistance = [](Component* c) { return static_cast<float>(dynamic_cast<T*>(c)->maxDistance); };
    TypeRegistry::Register(std::move(e));
  }
};

}  // namespace mk

#define MK_TYPE_REG_CAT2(a, b) a##b
#define MK_TYPE_REG_CAT(a, b) MK_TYPE_REG_CAT2(a, b)
/// Makes `ClassName` known to `@ClassName` script targets.
#define MK_REGISTER_TYPE(ClassName) \
  static ::mk::TypeRegistration<ClassName> MK_TYPE_REG_CAT(mkTypeRegistration_, __LINE__)(#ClassName)
