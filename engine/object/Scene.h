#pragma once

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/loop/FramePhases.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneModule.h"

namespace engine {

class CloneMap;
class Log;
class RoutineScheduler;
class SettingsStore;

// What a scene is given to run with. Absent services are replaced by the scene's own: a
// log without sinks and a store in memory.
struct SceneSettings {
    Log* log = nullptr;
    SettingsStore* store = nullptr;
    std::uint64_t seed = 1;
    // A template library: its objects are only ever copied from, so they get no hooks and
    // the scene is never run (as templates on disk never wake up).
    bool dormant = false;
};

// Owns the objects of one running world and the engine context they reach: the clock,
// random numbers, the log, the settings store, the routine scheduler and the scene
// modules. It is also the frame the loop drives (FramePhases).
class Scene final : public FramePhases {
public:
    explicit Scene(SceneSettings settings = {});
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string_view name, Transform* parent = nullptr);
    // Copies an object tree (from this scene or a template scene) with its components.
    // The copy keeps the original's local pose under the given parent.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // Removes the object with its subtree, or the component, at the end of the frame.
    // Destroying something already on its way out does nothing.
    void Destroy(GameObject& object);
    void Destroy(Behaviour& behaviour);

    // The first active object with the name, in creation order.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The first active-and-enabled component of the type, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (Behaviour* behaviour : _behaviours) {
            if (behaviour && behaviour->IsActiveAndEnabled()) {
                if (T* typed = dynamic_cast<T*>(behaviour)) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    // Objects in creation order (those destroyed this frame included until it ends).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    // Moves whenever Objects() or any object's Components() gains or loses an entry, and at
    // no other time, so a view that looks for a few objects every frame can keep what it
    // found until this moves. Activity, destroy marks and parents are not part of it: a
    // keeper filters those itself, each frame.
    std::uint64_t StructureSerial() const { return _structureSerial; }

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Random& GetRandom() { return _random; }
    Log& GetLog() { return *_log; }
    SettingsStore& GetStore() { return *_store; }
    RoutineScheduler& GetRoutines() { return *_routines; }

    // The scene's module of type T, created on first use as T(scene).
    template <class T>
    T& GetModule() {
        if (auto it = _moduleIndex.find(typeid(T)); it != _moduleIndex.end()) {
            return static_cast<T&>(*it->second);
        }
        auto module = std::make_unique<T>(*this);
        T& ref = *module;
        AddModule(typeid(T), std::move(module));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        auto it = _moduleIndex.find(typeid(T));
        return it == _moduleIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The app was paused (true) or resumed (false): tells every active behaviour.
    void SendApplicationPause(bool paused);
    // What the render phase does (the front end draws here; headless runs leave it empty).
    void SetRenderer(std::function<void()> render) { _render = std::move(render); }

    // FramePhases, driven by the frame loop.
    void BeginFrame() override;
    void PhysicsStep() override;
    void Update() override;
    void LateUpdate() override;
    void Render() override;
    void EndFrame() override;

private:
    friend class GameObject;
    friend class Behaviour;

    void Register(Behaviour& behaviour);
    // The next object's GameObject::GetSerial.
    std::uint64_t NextObjectSerial() { return ++_objectSerials; }
    // Sends OnEnable or OnDisable when the behaviour's active-and-enabled state changed
    // since the last notice, queues its Start, and stops its routines when its object is
    // no longer active.
    void RefreshEnableState(Behaviour& behaviour);
    void AddModule(std::type_index type, std::unique_ptr<SceneModule> module);
    void RunPendingStarts();
    template <class Hook>
    void ForEachActive(const std::vector<Behaviour*>& behaviours, Hook&& hook);
    template <class Hook>
    void ForEachModule(Hook&& hook);
    GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map);
    void WakeClone(GameObject& copy, const CloneMap& map);
    void DestroyPending();
    // Sends the destruction hooks to a subtree and unlinks it; freed by FreeReleased.
    void Release(GameObject& root);
    void SendDestroyHooks(Behaviour& behaviour);
    void FreeReleased();

    Time _time;
    Random _random;
    bool _dormant;
    std::unique_ptr<Log> _ownLog;
    std::unique_ptr<SettingsStore> _ownStore;
    Log* _log;
    SettingsStore* _store;
    std::unique_ptr<RoutineScheduler> _routines;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::uint64_t _objectSerials = 0;  // objects created so far
    std::uint64_t _structureSerial = 0;
    // Every attached behaviour in attach order. Destroyed ones leave at the end of the
    // frame, so hooks may add and destroy while the scene iterates.
    std::vector<Behaviour*> _behaviours;
    // The same, kept to those whose class has the phase's hook (Behaviour::FrameHooks).
    std::vector<Behaviour*> _fixedUpdates;
    std::vector<Behaviour*> _updates;
    std::vector<Behaviour*> _lateUpdates;
    std::vector<Behaviour*> _pendingStart;
    bool _hasPendingDestroy = false;
    bool _hasReleased = false;  // something waits for FreeReleased

    std::vector<std::unique_ptr<SceneModule>> _modules;  // sorted by Order(), stable
    std::unordered_map<std::type_index, SceneModule*> _moduleIndex;
    std::vector<SceneModule*> _moduleSnapshot;  // ForEachModule's reused buffer
    std::function<void()> _render;
};

}  // namespace engine
