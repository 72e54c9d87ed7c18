// Scene objects, components, transforms and behaviours.
//
// Lifecycle contract (the frame order itself is Engine::Step, see Engine.h):
//  - A component is owned by its GameObject; a GameObject by the World.
//  - Awake() runs when a behaviour is created on an object that is active in
//    the hierarchy (or when it first becomes so). While a scene builder runs,
//    wake hooks are held back until the whole scene is built, so fields set by
//    the builder are in place when Awake runs.
//  - Start() runs once, just before the first Update(), in the first frame the
//    behaviour is active and enabled.
//  - Update() / LateUpdate() run once a frame in creation order.
//  - Destroy() marks; removal happens at the end of the frame. Adding or
//    destroying objects during an update is safe.
//  - Ref<T> is a handle that knows whether its object still exists.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"

namespace mk {

class GameObject;
class Transform;
class World;

namespace detail {
/// Shared liveness marker of one engine object.
struct Anchor {
  bool alive = true;
};
}  // namespace detail

/// Base of everything the engine owns: game objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique id for the run.
  uint64_t GetInstanceID() const { return id_; }
  /// False once the object was destroyed (or is marked for destruction).
  bool IsAlive() const { return anchor_->alive && !pendingDestroy_; }

  /// Marks obj (a GameObject or a Component) for destruction at the end of the
  /// frame, or after `delay` seconds of game time.
  static void Destroy(Object* obj, float delay = 0.0f);
  /// Keeps a root GameObject (and its children) across scene loads.
  static void DontDestroyOnLoad(GameObject* go);

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 protected:
  friend class World;
  std::shared_ptr<detail::Anchor> anchor_;
  uint64_t id_;
  bool pendingDestroy_ = false;
};

/// Weak handle: turns null when its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p) a_ = static_cast<const Object*>(p)->anchor();
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  T* get() const { return (a_ && a_->alive) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  std::shared_ptr<detail::Anchor> a_;
  T* p_ = nullptr;
};

/// Something attached to a GameObject.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  /// The owning object's name and tag.
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  /// The component's own enabled flag (behaviours, colliders, renderers, cameras...).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  friend class GameObject;
  friend class World;
  /// Called when the enabled flag or the hierarchy activity changes.
  virtual void OnActivityChanged() {}
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
};

/// Position, rotation and scale, with a parent and children.
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  /// World scale as the product of the local scales (no shear).
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  /// Sets world position and rotation together.
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  const Matrix4x4& localToWorldMatrix() const;
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  /// Moves by `delta` in world space (or in local axes when selfSpace).
  void Translate(Vector3 delta, bool selfSpace = true);
  /// Rotates by Euler angles in local space (or world space when !selfSpace).
  void Rotate(Vector3 eulerDeg, bool selfSpace = true);
  /// Rotates about a world point and axis.
  void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
  /// Turns forward towards a world point.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  /// Re-parents; keeps the world pose unless worldPositionStays is false.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  /// Direct child by name (any activity), or null.
  Transform* Find(const std::string& childName) const;
  Transform* root();
  int GetSiblingIndex() const;
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_;
  mutable bool dirty_ = true;
  mutable Matrix4x4 worldInverse_;  ///< cached with world_, refreshed on first use
  mutable bool inverseDirty_ = true;
};

/// A named object in the scene with a list of components.
class GameObject final : public Object {
 public:
  /// Creates an object in the current scene under `parent` (or at the root).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  /// Finds an active object by name ("a/b" finds child b of a).
  static GameObject* Find(const std::string& name);
  /// Finds an active object by tag.
  static GameObject* FindWithTag(const std::string& tag);
  static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  /// The scene the object belongs to (0 = kept across loads).
  int sceneHandle() const { return scene_; }

  /// Adds a component; `init` runs before the wake hook (like fields set in the scene).
  template <class T, class Init = std::nullptr_t>
  T* AddComponent(Init init = nullptr);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  GameObject() = default;
  Component* AttachComponent(std::unique_ptr<Component> c);
  void UpdateActivity(bool parentActive);
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int scene_ = 1;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Base of every game behaviour: lifecycle hooks and timed step sequences.
class Behaviour : public Component {
 public:
  ~Behaviour() override;
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  /// Runs a sequence now up to its first wait; the engine resumes it between
  /// frames. Sequences stop when the behaviour is destroyed or its object is
  /// deactivated.
  CoroutineHandle StartCoroutine(Coroutine c);
  void StopCoroutine(const CoroutineHandle& h);
  void StopAllCoroutines();
  /// Number of sequences still running.
  size_t runningCoroutines() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  void OnActivityChanged() override;

 private:
  friend class World;
  bool awoken_ = false;
  bool started_ = false;
  bool wasActive_ = false;
  // Boxed so a sequence that starts another never sees itself moved; stopped
  // sequences wait in retired_ until no sequence is running.
  std::vector<std::unique_ptr<Coroutine>> coroutines_;
  std::vector<std::unique_ptr<Coroutine>> retired_;
};

// ---------------------------------------------------------------------------
// templates

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->pendingDestroy_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->pendingDestroy_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* ch : transform_->children())
    if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* ch : transform_->children()) {
    auto sub = ch->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T, class Init>
T* GameObject::AddComponent(Init init) {
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  raw->gameObject_ = this;
  if constexpr (!std::is_same_v<Init, std::nullptr_t>) init(*raw);
  AttachComponent(std::move(owned));
  return raw;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }

}  // namespace mk
