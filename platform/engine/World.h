// The world: every live object, the scene registry and scene loading.
//
// One World exists per Engine; World::Current() is the engine's world (the
// engine's scene registry is the only other global).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace mk {

class Behaviour;
class Collider;

/// A background scene load; done once the new scene is in place.
class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string scene) : sceneName(std::move(scene)) {}
  bool isDone() const override { return done; }
  float progress() const override { return done ? 1.0f : (requested ? 0.9f : 0.0f); }
  /// While false the load stops at 0.9 and the old scene keeps running.
  bool allowSceneActivation = true;
  std::string sceneName;
  bool done = false;
  bool failed = false;     ///< the scene has no builder; nothing was loaded
  bool requested = false;
  long requestFrame = 0;
};

/// Builds a scene's objects; runs with wake hooks held back until it returns.
using SceneBuilder = std::function<void()>;

/// name -> builder. Rooms register themselves with a SceneRegistration.
class SceneRegistry {
 public:
  static void Register(const std::string& name, SceneBuilder builder);
  static bool Has(const std::string& name);
  /// Forgets a builder (tests that stand in for a scene put the real one back).
  static void Unregister(const std::string& name);
  static const SceneBuilder* Get(const std::string& name);
  static std::vector<std::string> Names();
};

/// Registers a builder at program start: `static SceneRegistration r("start", &BuildStart);`
struct SceneRegistration {
  SceneRegistration(const char* name, SceneBuilder builder) { SceneRegistry::Register(name, std::move(builder)); }
};

namespace SceneManager {
/// Replaces the scene at the end of this frame. A name without a builder
/// logs an error (see SetMissingSceneHandler) and keeps the current scene.
void LoadScene(const std::string& name);
/// Loads in the background: the current scene runs on; the switch happens at
/// the end of the next frame (or once allowSceneActivation is set).
std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
/// Name of the scene in place.
const std::string& GetActiveSceneName();
/// Called (instead of the default error) when a load names no builder.
void SetMissingSceneHandler(std::function<void(const std::string&)> handler);
/// Called after each scene switch with the new scene's name.
void AddSceneLoadedListener(std::function<void(const std::string&)> listener);
}  // namespace SceneManager

class World {
 public:
  World();
  ~World();
  static World& Current();
  static bool HasCurrent();

  // --- objects ---
  GameObject* CreateObject(const std::string& name, Transform* parent);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* FindActive(const std::string& name) const;
  GameObject* FindActiveWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllActiveWithTag(const std::string& tag) const;
  /// Every component of type T (active objects only unless includeInactive).
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_) {
      if (go->pendingDestroy_ || (!includeInactive && !go->activeInHierarchy())) continue;
      for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& go : objects_) {
      if (go->pendingDestroy_ || (!includeInactive && !go->activeInHierarchy())) continue;
      if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
  }

  void MarkDestroy(Object* obj, float delay);
  void MarkPersistent(GameObject* go);

  // --- registries kept for speed ---
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<class Rigidbody*>& rigidbodies() const { return rigidbodies_; }
  /// Every canvas, active or not, in creation order (UI looks here every frame).
  const std::vector<class Canvas*>& canvases() const { return canvases_; }
  void RegisterCollider(Collider* c);
  void UnregisterCollider(Collider* c);

  // --- scenes ---
  const std::string& activeSceneName() const { return activeScene_; }
  void RequestLoad(const std::string& name);
  std::shared_ptr<SceneLoadOperation> RequestLoadAsync(const std::string& name);
  /// Builds a scene now (tests and boot): replaces every non-persistent object.
  bool LoadSceneNow(const std::string& name);
  bool building() const { return building_; }
  std::function<void(const std::string&)> missingSceneHandler;
  std::vector<std::function<void(const std::string&)>> sceneLoadedListeners;

  // --- frame phases, called by Engine::Step in order ---
  void RunStarts();
  void RunUpdates();
  void RunCoroutines();
  void RunLateUpdates();
  /// Deferred destruction and pending scene switches.
  void EndFrame();
  /// Tells every behaviour that the application paused or resumed.
  void BroadcastApplicationPause(bool paused);

  // --- internal, used by GameObject / Behaviour ---
  void OnComponentAttached(Component* c);
  int currentSceneHandle() const { return sceneHandle_; }

 private:
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void SwitchScene(const std::string& name);
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Collider*> colliders_;
  std::vector<class Canvas*> canvases_;
  std::vector<Rigidbody*> rigidbodies_;
  std::vector<Component*> pendingActivation_;
  struct Delayed {
    std::shared_ptr<detail::Anchor> anchor;
    Object* obj;
    float when;
  };
  std::vector<Delayed> delayed_;
  std::vector<std::pair<std::shared_ptr<detail::Anchor>, Object*>> pendingDestroy_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
  bool building_ = false;
  bool needsCompact_ = false;
  int sceneHandle_ = 1;
};

}  // namespace mk
