/*
 * Gives a component access to its object, scene and routines. Everything goes through _gameObject,
 * which is null until GameObject::Attach or scene cloning sets it. Enable changes and routine
 * calls are forwarded to the scene, which decides which hooks to send.
 */
#include "engine/object/Behaviour.h"

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// The remaining members take their default initialisers, so copying an attached, started component
// yields an unattached, unstarted one.
Behaviour::Behaviour(const Behaviour& other) : _enabled(other._enabled) {}

Behaviour::~Behaviour() = default;

GameObject& Behaviour::GetGameObject() const {
    ENGINE_ASSERT(_gameObject != nullptr,
                  "this behaviour is not attached to a game object yet (add it with AddComponent)");
    return *_gameObject;
}

Transform& Behaviour::GetTransform() const {
    return GetGameObject().GetTransform();
}

Scene& Behaviour::GetScene() const {
    return GetGameObject().GetScene();
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Before attachment only the flag changes; Attach refreshes the state later and picks it up.
    if (_gameObject) {
        GetScene().RefreshEnableState(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    GameObject& object = GetGameObject();
    // Only the object's activity counts: a disabled behaviour on an active object can still start
    // routines.
    if (!object.ActiveInHierarchy()) {
        GetScene().GetLog().Error(
            fmt::format("A routine could not be started because the game object '{}' is inactive",
                        object.GetName()));
        return {};
    }
    return GetScene().GetRoutines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    // When unattached, the handle is left as it is.
    if (_gameObject) {
        GetScene().GetRoutines().Stop(handle);
    }
}

void Behaviour::StopAllRoutines() {
    if (_gameObject) {
        GetScene().GetRoutines().StopAll(this);
    }
}

void Behaviour::RemapReferences(const CloneMap&) {}
void Behaviour::OnTriggerEnter(Collider&) {}
void Behaviour::OnTriggerExit(Collider&) {}
void Behaviour::OnApplicationPause(bool) {}

}  // namespace engine
