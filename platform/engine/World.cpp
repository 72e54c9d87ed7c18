/*
 * Owns the game objects, runs their hooks phase by phase and swaps scenes. objects_ holds the
 * owning pointers; the behaviour, collider, rigidbody and canvas lists hold raw pointers that have
 * to be dropped before a component is freed. MarkDestroy and the two load requests only record
 * what is wanted, and EndFrame carries it out: due delayed destruction first, then the destroy
 * queue, then at most one scene switch. SwitchScene removes what is not persistent, runs the
 * builder with wake hooks held back, wakes the new components and then tells the listeners.
 * LoadSceneNow skips the queue and switches on the spot.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"

namespace mk {

namespace {
World* g_world = nullptr;

// The map is created on first use, so registrations made by static objects in other source files
// work whatever order those are initialised in.
std::map<std::string, SceneBuilder>& Registry() {
  static std::map<std::string, SceneBuilder> r;
  return r;
}
}  // namespace

// ---------------------------------------------------------------- registry

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { Registry()[name] = std::move(builder); }
bool SceneRegistry::Has(const std::string& name) { return Registry().count(name) > 0; }
void SceneRegistry::Unregister(const std::string& name) { Registry().erase(name); }
// The pointer leads into the map: it survives other registrations, but not Unregister of this
// name.
const SceneBuilder* SceneRegistry::Get(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

namespace SceneManager {
void LoadScene(const std::string& name) { World::Current().RequestLoad(name); }
std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name) {
  return World::Current().RequestLoadAsync(name);
}
const std::string& GetActiveSceneName() { return World::Current().activeSceneName(); }
void SetMissingSceneHandler(std::function<void(const std::string&)> h) {
  World::Current().missingSceneHandler = std::move(h);
}
void AddSceneLoadedListener(std::function<void(const std::string&)> l) {
  World::Current().sceneLoadedListeners.push_back(std::move(l));
}
}  // namespace SceneManager

// ---------------------------------------------------------------- world

World::World() { g_world = this; }

World::~World() {
  // Tear down children before parents; no hooks run at shutdown.
  building_ = true;
  // The lists of raw pointers are emptied before objects_ frees what they point to.
  behaviours_.clear();
  colliders_.clear();
  rigidbodies_.clear();
  objects_.clear();
  // A world created later may have taken over the global, and it must keep it.
  if (g_world == this) g_world = nullptr;
}

// Needs a living World; HasCurrent tells whether there is one.
World& World::Current() { return *g_world; }
bool World::HasCurrent() { return g_world != nullptr; }

// The transform is wired up by hand and is always the first component. It does not pass through
// OnComponentAttached, so it is never queued for activation.
GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name_ = name;
  // Ties the object to the scene in place; SwitchScene later drops roots whose handle is not 0.
  raw->scene_ = sceneHandle_;
  objects_.push_back(std::move(go));
  auto t = std::make_unique<Transform>();
  t->gameObject_ = raw;
  raw->transform_ = t.get();
  raw->components_.push_back(std::move(t));
  if (parent) raw->transform_->SetParent(parent, false);
  return raw;
}

// In a path such as "A/B/C" the first part is searched among all active objects and the rest goes
// to that object's Transform::Find. Only the first active "A" is tried, even if another one has
// the child.
GameObject* World::FindActive(const std::string& name) const {
  if (name.find('/') != std::string::npos) {
    auto slash = name.find('/');
    GameObject* root = FindActive(name.substr(0, slash));
    if (!root) return nullptr;
    Transform* t = root->transform()->Find(name.substr(slash + 1));
    return (t && t->gameObject()->activeInHierarchy()) ? t->gameObject() : nullptr;
  }
  for (auto& go : objects_)
    if (!go->pendingDestroy_ && go->activeInHierarchy() && go->name() == name) return go.get();
  return nullptr;
}

GameObject* World::FindActiveWithTag(const std::string& tag) const {
  for (auto& go : objects_)
    if (!go->pendingDestroy_ && go->activeInHierarchy() && go->tag() == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllActiveWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (!go->pendingDestroy_ && go->activeInHierarchy() && go->tag() == tag) out.push_back(go.get());
  return out;
}

// Puts the component in each list its type fits, then either wakes it at once or, while a builder
// runs, queues it for SwitchScene. Without the queue a wake hook would see fields the builder has
// not set yet.
void World::OnComponentAttached(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
  if (auto* col = dynamic_cast<Collider*>(c)) RegisterCollider(col);
  if (auto* rb = dynamic_cast<Rigidbody*>(c)) rigidbodies_.push_back(rb);
  if (auto* cv = dynamic_cast<Canvas*>(c)) canvases_.push_back(cv);
  if (building_) {
    pendingActivation_.push_back(c);
    return;
  }
  if (c->gameObject()->activeInHierarchy()) c->OnActivityChanged();
}

void World::RegisterCollider(Collider* c) { colliders_.push_back(c); }
void World::UnregisterCollider(Collider* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void World::MarkDestroy(Object* obj, float delay) {
  // A second request for an object already marked is ignored, so it enters the destroy queue once.
  if (!obj || obj->pendingDestroy_ || !obj->anchor_->alive) return;
  if (delay > 0.0f) {
    // The anchor is kept beside the pointer because the object may be freed before its time comes;
    // EndFrame asks the anchor before touching obj. A delay of 2 asked at time 10 falls due in the
    // first EndFrame at time 12 or later.
    delayed_.push_back({obj->anchor_, obj, Time::time() + delay});
    return;
  }
  obj->pendingDestroy_ = true;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // The whole subtree goes; it stops being found at once.
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->pendingDestroy_ = true;
      for (Transform* ch : t->children()) stack.push_back(ch);
    }
  }
  // Only the top object is queued, since DestroyNow takes the children along.
  pendingDestroy_.emplace_back(obj->anchor_, obj);
}

// Starts from the root, so marking any child keeps the whole tree. Handle 0 never belongs to a
// scene, because sceneHandle_ starts at 1 and counts up.
void World::MarkPersistent(GameObject* go) {
  Transform* root = go->transform()->root();
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = 0;
    for (Transform* ch : t->children()) stack.push_back(ch);
  }
}

// ---------------------------------------------------------------- frame phases

void World::RunStarts() {
  // The count is taken before the loop, so behaviours added by a hook wait for a later pass.
  // Access by index stays valid when the list grows, and null entries are behaviours destroyed
  // since the last Compact.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
    // The flag limits a behaviour to one Start. One that is inactive now is not marked, so later
    // passes ask it again.
    b->started_ = true;
    b->Start();
  }
}

void World::RunUpdates() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour added this frame waits for its Start next frame.
    if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
    b->Update();
  }
}

void World::RunLateUpdates() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
    b->LateUpdate();
  }
}

// Ticks each coroutine once. A finished one moves to retired_ and leaves a null slot, so positions
// do not shift and nothing is freed until the second loop.
void World::RunCoroutines() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || b->pendingDestroy_ || b->coroutines_.empty()) continue;
    // Only the object's activity counts here; the behaviour's own enabled state is not asked,
    // unlike in RunUpdates.
    if (!b->gameObject()->activeInHierarchy()) continue;
    // Coroutines started during this pass lie beyond m and get their first Tick in a later pass.
    size_t m = b->coroutines_.size();
    for (size_t j = 0; j < m; ++j) {
      Coroutine* c = b->coroutines_[j].get();
      if (!c) continue;
      if (c->Tick()) {
        auto& slots = b->coroutines_;
        // The slot is looked up by pointer because the code run by Tick may have changed the list.
        for (auto& slot : slots)
          if (slot.get() == c) b->retired_.push_back(std::move(slot));
      }
    }
  }
  // Now that no sequence runs, free the finished and stopped ones.
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    b->retired_.clear();
    auto& v = b->coroutines_;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
  }
}

void World::BroadcastApplicationPause(bool paused) {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

// Runs the closing hooks and takes the component out of the lists, but does not free it; the
// caller does that. OnDisable comes before OnDestroy, and a behaviour that never woke gets no
// OnDestroy.
void World::DestroyComponentNow(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->wasActive_) {
      b->wasActive_ = false;
      b->OnDisable();
    }
    if (b->awoken_) b->OnDestroy();
    // The entry is nulled rather than erased so the other indices stay put; Compact closes the
    // gaps later.
    std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    needsCompact_ = true;
  }
  if (auto* col = dynamic_cast<Collider*>(c)) UnregisterCollider(col);
  if (auto* rb = dynamic_cast<Rigidbody*>(c))
    rigidbodies_.erase(std::remove(rigidbodies_.begin(), rigidbodies_.end(), rb), rigidbodies_.end());
  if (auto* cv = dynamic_cast<Canvas*>(c)) canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), cv), canvases_.end());
}

// Each recursive call takes its object out of the parent's children_, which is what lets the loop
// over the children end.
void World::DestroyNow(GameObject* go) {
  // Children first, then this object's components, then the object.
  while (!go->transform()->children().empty()) DestroyNow(go->transform()->children().back()->gameObject());
  // The hooks of all components run before any of this object's anchors is cleared, so a hook
  // still finds its sibling components alive.
  for (auto& c : go->components_) DestroyComponentNow(c.get());
  if (Transform* p = go->transform()->parent()) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), go->transform()), sib.end());
    go->transform()->parent_ = nullptr;
  }
  // Anchors outlive the object through their shared pointers, so clearing alive before the erase
  // tells remaining holders not to use theirs.
  for (auto& c : go->components_) c->anchor_->alive = false;
  go->anchor_->alive = false;
  auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
  // This frees the object and its components; go must not be used afterwards.
  if (it != objects_.end()) objects_.erase(it);
}

void World::Compact() {
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  needsCompact_ = false;
}

void World::EndFrame() {
  // Delayed destruction whose time has come.
  for (size_t i = 0; i < delayed_.size();) {
    if (!delayed_[i].anchor->alive) {
      // No step forward here: the erase moves the next entry into position i.
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else if (Time::time() >= delayed_[i].when) {
      Object* o = delayed_[i].obj;
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
      // With zero delay this adds to pendingDestroy_, so the object goes in the loop just below,
      // in the same frame.
      MarkDestroy(o, 0.0f);
    } else {
      ++i;
    }
  }
  // Destruction may mark more objects (OnDestroy hooks): loop until quiet.
  while (!pendingDestroy_.empty()) {
    // The queue is moved out first because hooks may add to it while the batch is walked;
    // additions form the next batch.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& [anchor, o] : batch) {
      if (!anchor->alive) continue;  // went with its parent
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) continue;  // a transform goes with its object only
        GameObject* owner = c->gameObject();
        DestroyComponentNow(c);
        // The anchor is cleared before the erase below frees the component, so a second entry for
        // it is skipped.
        c->anchor_->alive = false;
        auto& comps = owner->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }),
                    comps.end());
      }
    }
  }
  if (needsCompact_) Compact();

  // Background loads: the switch happens the frame after the request.
  for (auto& op : asyncLoads_) {
    if (op->done || !op->allowSceneActivation) continue;
    // A request from frame 10 is passed over at the end of frame 10 and can switch at the end of
    // frame 11.
    if (Time::frameCount() <= op->requestFrame) continue;
    // A name set by RequestLoad wins over background loads, and among those the earliest ready one
    // wins; the others wait for a later frame.
    if (pendingScene_.empty()) pendingScene_ = op->sceneName;
  }
  if (!pendingScene_.empty()) {
    // The name is taken out before the switch, so a load requested by the builder, a hook or a
    // listener is kept for the next EndFrame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    SwitchScene(name);
    // One switch completes all waiting operations for that name, even one whose
    // allowSceneActivation is still false.
    for (auto& op : asyncLoads_)
      if (op->sceneName == name) op->done = true;
    asyncLoads_.erase(std::remove_if(asyncLoads_.begin(), asyncLoads_.end(), [](auto& op) { return op->done; }),
                      asyncLoads_.end());
  }
}

// ---------------------------------------------------------------- scenes

static void ReportMissing(World& w, const std::string& name) {
  if (w.missingSceneHandler)
    w.missingSceneHandler(name);
  else
    Debug::LogError("scene \"" + name + "\" has no builder; staying in \"" + w.activeSceneName() + "\"");
}

void World::RequestLoad(const std::string& name) {
  if (!SceneRegistry::Has(name)) {
    ReportMissing(*this, name);
    return;
  }
  // A later request in the same frame replaces this one.
  pendingScene_ = name;
}

std::shared_ptr<SceneLoadOperation> World::RequestLoadAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>(name);
  op->requestFrame = Time::frameCount();
  if (!SceneRegistry::Has(name)) {
    ReportMissing(*this, name);
    op->failed = true;  // never completes: the caller keeps its scene
    // The failed operation never enters asyncLoads_, so done stays false and progress stays at 0.
    return op;
  }
  op->requested = true;
  asyncLoads_.push_back(op);
  return op;
}

// Destroys the old scene's objects before it returns, so pointers to non-persistent ones are dead
// afterwards.
bool World::LoadSceneNow(const std::string& name) {
  if (!SceneRegistry::Has(name)) {
    ReportMissing(*this, name);
    return false;
  }
  SwitchScene(name);
  return true;
}

void World::SwitchScene(const std::string& name) {
  const SceneBuilder* builder = SceneRegistry::Get(name);
  if (!builder) {
    ReportMissing(*this, name);
    return;
  }
  // Drop every object that is not kept across loads.
  std::vector<GameObject*> roots;
  // The roots are collected first because DestroyNow erases from objects_. Children are not looked
  // at: they share the fate of their root, whatever their own handle says.
  for (auto& go : objects_)
    if (go->scene_ != 0 && !go->transform()->parent()) roots.push_back(go.get());
  for (GameObject* go : roots) DestroyNow(go);
  Compact();

  // Raised before the builder runs so that new objects carry the new handle; the first scene
  // loaded gets 2.
  ++sceneHandle_;
  activeScene_ = name;
  building_ = true;
  pendingActivation_.clear();
  SceneBuilder b = *builder;  // the builder may register more scenes
  b();
  building_ = false;
  // Wake hooks now that every field the builder set is in place.
  auto pending = std::move(pendingActivation_);
  pendingActivation_.clear();
  // All anchors are copied before the first hook runs, since a hook may free a component further
  // down the list and its pointer could then not be asked.
  std::vector<std::shared_ptr<detail::Anchor>> anchors;
  for (Component* c : pending) anchors.push_back(c->anchor_);
  for (size_t i = 0; i < pending.size(); ++i)
    if (anchors[i]->alive && pending[i]->gameObject()->activeInHierarchy()) pending[i]->OnActivityChanged();
  // Listeners run after the wake hooks, while Start waits for the next RunStarts.
  for (auto& l : sceneLoadedListeners) l(name);
}

}  // namespace mk
