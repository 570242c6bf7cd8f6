#pragma once

#include <memory>

#include "engine/object/Handle.h"

namespace engine {

class CloneMap;
class Collider;
class GameObject;
class Routine;
class RoutineHandle;
class Scene;
class Transform;

// The per-frame hooks a behaviour's class overrides, as a set of bits: the scene calls a
// behaviour only in the phases whose hook it has (see Cloneable, which works it out).
enum FrameHook : unsigned {
    kFixedUpdateHook = 1u << 0,
    kUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
    kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

// A component on a game object. The engine calls its hooks; each is optional. Hooks run
// only while the behaviour is enabled and its object is active in the hierarchy, except
// OnDestroy, which always runs once.
//
// Derive through Cloneable<Derived> (Cloneable.h) so that template instantiation can copy
// the component. The copy takes the component's settings; the engine-side bindings (its
// object, its routines, whether Start ran) start fresh.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    Scene& GetScene() const;
    bool IsAttached() const { return _gameObject != nullptr; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True from the Destroy call until the end of the frame, when the behaviour goes.
    bool IsDestroyPending() const { return _destroyPending; }

    // Runs the routine at once up to its first wait, then from the scheduler; it stops when
    // it ends, when stopped, when this behaviour is destroyed or when its object is
    // deactivated. Starting on an inactive object logs an error and runs nothing.
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine if it still runs (safe from inside it) and empties the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    std::weak_ptr<const void> WatchLife() const { return _life.Watch(); }

    // Copies the component for template instantiation (see Cloneable).
    virtual std::unique_ptr<Behaviour> Clone() const = 0;
    // After a tree is cloned: points references into the original tree at the copies.
    virtual void RemapReferences(const CloneMap& map);
    // Which of FixedUpdate, Update and LateUpdate the class overrides (FrameHook bits). Most
    // components have none of them, and a scene of a few hundred objects spent most of an
    // idle frame calling their empty hooks. Classes built on Cloneable get the exact set; any
    // other class is called in every phase.
    virtual unsigned FrameHooks() const { return kAllFrameHooks; }

    // Engine hooks.
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnApplicationPause(bool paused);
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _started = false;
    bool _destroyPending = false;
    bool _released = false;  // destruction hooks sent; freed at the end of the frame
    // Whether OnEnable ran without an OnDisable since, so the pair always alternates.
    bool _enabledNotified = false;
    LifeToken _life;
};

// A handle to a component that knows when the component is destroyed.
template <class T>
Handle<T> MakeHandle(T& behaviour) {
    return Handle<T>(&behaviour, behaviour.WatchLife());
}

}  // namespace engine
