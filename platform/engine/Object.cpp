/*
 * Implements object liveness, the transform hierarchy, activation and coroutine bookkeeping for
 * scene objects. Transforms store local values as the source of truth and rebuild cached world
 * matrices on demand, so every change to them must flag the subtree below. Activity flows down the
 * same tree: a change in a GameObject's own flag or its parent's reaches its components first and
 * then its children, and behaviours turn the result into wake, enable and disable hooks. Creation,
 * lookup and deferred destruction are passed on to the current World.
 */
#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace mk {

namespace {
uint64_t g_nextObjectId = 1;
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), id_(g_nextObjectId++) {}
// Ref handles share the anchor, so it outlives the object and lets them return null without
// touching freed memory.
Object::~Object() { anchor_->alive = false; }

void Object::Destroy(Object* obj, float delay) {
  if (obj && World::HasCurrent()) World::Current().MarkDestroy(obj, delay);
}

void Object::DontDestroyOnLoad(GameObject* go) {
  if (go && World::HasCurrent()) World::Current().MarkPersistent(go);
}

// ---------------------------------------------------------------- Component

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  OnActivityChanged();
}

// A component marked for destruction counts as inactive at once, although it still exists until it
// is removed.
bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
}

// ---------------------------------------------------------------- Transform

void Transform::MarkDirty() {
  if (dirty_) {
    // Children may still be clean if they were read after the last change.
  }
  dirty_ = true;
  inverseDirty_ = true;
  // Each descendant's world matrix contains this one, so the whole subtree is flagged. Nothing is
  // recomputed until a matrix is read.
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(Quaternion q) { localRotation_ = q.normalized(); MarkDirty(); }
void Transform::SetLocalScale(Vector3 s) { localScale_ = s; MarkDirty(); }

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  // Two flags are needed because reading the world matrix clears dirty_ but leaves the inverse
  // stale.
  if (dirty_ || inverseDirty_) {
    worldInverse_ = localToWorldMatrix().inverse();
    inverseDirty_ = false;
  }
  return worldInverse_;
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

// Chains local rotations up to the root instead of extracting them from the matrix, so scale
// cannot distort the result.
Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

void Transform::SetPosition(Vector3 p) {
  // The parent's scale counts too: with an unrotated parent at x = 10 and scale 2, world x = 14 is
  // stored as local x = 2.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent * local, hence local = inverse(parent) * q. Inverse only negates x, y
  // and z, which is valid because rotations are kept at unit length.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(Vector3 delta, bool selfSpace) {
  // TransformDirection rotates without scaling, so delta stays in world units even on a scaled
  // object.
  SetPosition(position() + (selfSpace ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 e, bool selfSpace) {
  Quaternion r = Quaternion::Euler(e);
  // Multiplying on the right turns about the object's own axes; multiplying on the left turns
  // about the world axes.
  if (selfSpace)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  Vector3 p = position();
  SetPosition(point + q * (p - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 d = worldPoint - position();
  // Within about one micrometre of the target there is no usable direction, so the current
  // rotation is kept.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // would make a cycle
  // The world pose must be read before parent_ changes, since these getters walk the parent chain.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Fields are written directly because the single MarkDirty below covers them all.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
    if (parent_) {
      Vector3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale cannot be
      // divided out, so the world value is kept.
      auto safe = [](float a, float b) { return b == 0.0f ? a : a / b; };
      localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    } else {
      localScale_ = ws;
    }
  }
  MarkDirty();
  if (gameObject_) {
    bool parentActive = parent_ ? parent_->gameObject()->activeInHierarchy() : true;
    gameObject_->UpdateActivity(parentActive);
    // A child follows its parent's scene, so it is kept or dropped with it.
    if (parent_) {
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = parent_->gameObject()->scene_;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    }
  }
}

// Resolves a path such as "a/b" one segment at a time. If one child named "a" has no "b", later
// siblings with the same name are still tried.
Transform* Transform::Find(const std::string& childName) const {
  auto slash = childName.find('/');
  std::string head = childName.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->name() == head) {
      if (slash == std::string::npos) return c;
      if (Transform* deeper = c->Find(childName.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A root object reports 0, the same as a first child.
int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

// ---------------------------------------------------------------- GameObject

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  return World::Current().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) { return World::Current().FindActive(name); }
GameObject* GameObject::FindWithTag(const std::string& tag) { return World::Current().FindActiveWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  return World::Current().FindAllActiveWithTag(tag);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  World::Current().OnComponentAttached(raw);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  UpdateActivity(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActivity(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // Children depend only on this combined value, so an unchanged result ends the walk. Activating
  // an object under an inactive parent therefore changes just its own flag.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // During a scene build the flags are still updated, but the hooks are held back.
  bool building = World::Current().building();
  if (!building) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnActivityChanged();
  }
  for (Transform* c : transform_->children()) c->gameObject()->UpdateActivity(now);
}

// ---------------------------------------------------------------- Behaviour

Behaviour::~Behaviour() = default;

void Behaviour::OnActivityChanged() {
  if (pendingDestroy_ || !gameObject_) return;
  if (!awoken_ && gameObject_->activeInHierarchy()) {
    // Set before the call so that an activity change made inside Awake cannot run it again.
    awoken_ = true;
    Awake();
  }
  // Evaluated after Awake, so a behaviour that disables itself there gets no OnEnable.
  bool now = isActiveAndEnabled();
  if (now == wasActive_) return;
  wasActive_ = now;
  if (now) {
    OnEnable();
  } else {
    OnDisable();
    // Clearing only the enabled flag leaves coroutines running.
    if (!gameObject_->activeInHierarchy()) StopAllCoroutines();
  }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine c) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return {};
  // The id must be read before c is moved from.
  CoroutineHandle h{c.id()};
  auto boxed = std::make_unique<Coroutine>(std::move(c));
  Coroutine* raw = boxed.get();
  coroutines_.push_back(std::move(boxed));
  // The first step may start or stop other coroutines and so reallocate the list, which is why the
  // slot is searched for again by pointer.
  if (raw->Tick()) {
    // Finished before its first wait.
    for (auto& slot : coroutines_)
      if (slot.get() == raw) retired_.push_back(std::move(slot));
  }
  return h;
}

void Behaviour::StopCoroutine(const CoroutineHandle& h) {
  // Moving the box out leaves a null slot, so the list keeps its size and other loops must test
  // for null. The coroutine is parked, not freed, because it may be the one making this call.
  for (auto& c : coroutines_)
    if (c && c->id() == h.id) retired_.push_back(std::move(c));
}

void Behaviour::StopAllCoroutines() {
  for (auto& c : coroutines_)
    if (c) retired_.push_back(std::move(c));
}

size_t Behaviour::runningCoroutines() const {
  size_t n = 0;
  for (auto& c : coroutines_)
    if (c && !c->done()) ++n;
  return n;
}

}  // namespace mk
