#include "engine/object/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/MemorySettingsStore.h"

namespace engine {

Scene::Scene(SceneSettings settings)
    : _random(settings.seed),
      _dormant(settings.dormant),
      _ownLog(settings.log ? nullptr : std::make_unique<Log>()),
      _ownStore(settings.store ? nullptr : std::make_unique<MemorySettingsStore>()),
      _log(settings.log ? settings.log : _ownLog.get()),
      _store(settings.store ? settings.store : _ownStore.get()),
      _routines(std::make_unique<RoutineScheduler>(_time)) {
    // The log's lines carry the running scene's game time. Template scenes share the log
    // but never run: their clock (always 0) must not replace the running scene's.
    if (!_dormant) {
        _log->SetGameClock([this] { return _time.time; });
    }
}

Scene::~Scene() {
    // Everything gets its OnDisable and OnDestroy while the context it may touch (routines,
    // modules, log) is still whole; then objects go before the modules that index them.
    for (const auto& object : _objects) {
        if (object->GetTransform().GetParent() == nullptr) {
            Destroy(*object);
        }
    }
    DestroyPending();
    _objects.clear();
    _modules.clear();
    _moduleIndex.clear();
    _routines.reset();
    if (!_dormant) {
        _log->SetGameClock({});
    }
}

GameObject& Scene::CreateObject(std::string_view name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::string(name)));
    ++_structureSerial;
    GameObject& object = *_objects.back();
    if (parent) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    GameObject& copy = CloneTree(original, parent, map);
    WakeClone(copy, map);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    CloneMap map;
    GameObject& copy = CloneTree(original, parent, map);
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    WakeClone(copy, map);
    return copy;
}

void Scene::WakeClone(GameObject& copy, const CloneMap& map) {
    for (Behaviour* behaviour : map.Copies()) {
        behaviour->RemapReferences(map);
    }
    // Copies were built inactive and silent; waking the root sends OnEnable through the
    // tree, parents first, with every reference already pointing into the copy.
    copy.RefreshActiveInHierarchy();
}

GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
    _objects.push_back(std::make_unique<GameObject>(*this, original.GetName()));
    ++_structureSerial;
    GameObject& copy = *_objects.back();
    // Built inactive so that no hook runs before the whole tree exists.
    copy._activeInHierarchy = false;
    copy._activeSelf = original.ActiveSelf();
    copy._tag = original.GetTag();
    Transform& transform = copy.GetTransform();
    if (parent) {
        transform._parent = parent;
        parent->_children.push_back(&transform);
    }
    const Transform& source = original.GetTransform();
    transform.SetLocalPosition(source.GetLocalPosition());
    transform.SetLocalRotation(source.GetLocalRotation());
    transform.SetLocalScale(source.GetLocalScale());
    map.Add(original, copy);

    for (const auto& component : original.Components()) {
        if (component->IsDestroyPending()) {
            continue;
        }
        std::unique_ptr<Behaviour> clone = component->Clone();
        Behaviour& ref = *clone;
        ref._gameObject = &copy;
        copy._components.push_back(std::move(clone));
        Register(ref);
        map.Add(*component, ref);
    }
    for (const Transform* child : source.Children()) {
        if (!child->GetGameObject().IsDestroyPending()) {
            CloneTree(child->GetGameObject(), &transform, map);
        }
    }
    return copy;
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyPending) {
        return;
    }
    object._destroyPending = true;
    for (const auto& component : object._components) {
        component->_destroyPending = true;
    }
    for (Transform* child : object.GetTransform().Children()) {
        Destroy(child->GetGameObject());
    }
    _hasPendingDestroy = true;
}

void Scene::Destroy(Behaviour& behaviour) {
    if (behaviour._destroyPending) {
        return;
    }
    behaviour._destroyPending = true;
    _hasPendingDestroy = true;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->ActiveInHierarchy() && !object->IsDestroyPending() &&
            object->GetName() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : _objects) {
        if (object->ActiveInHierarchy() && !object->IsDestroyPending() && object->CompareTag(tag)) {
            found.push_back(object.get());
        }
    }
    return found;
}

void Scene::SendApplicationPause(bool paused) {
    ForEachActive(_behaviours,
                  [paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void Scene::BeginFrame() {
    ENGINE_ASSERT(!_dormant, "a dormant scene holds templates and is never run");
    ForEachModule([](SceneModule& module) { module.OnFrameBegin(); });
}

void Scene::PhysicsStep() {
    RunPendingStarts();
    ForEachActive(_fixedUpdates, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
    ForEachModule([](SceneModule& module) { module.OnPhysicsStep(); });
    _routines->Resume(RoutinePhase::PhysicsStep);
}

void Scene::Update() {
    RunPendingStarts();
    ForEachActive(_updates, [](Behaviour& behaviour) { behaviour.Update(); });
    _routines->Resume(RoutinePhase::Frame);
    ForEachModule([](SceneModule& module) { module.OnFrameUpdate(); });
}

void Scene::LateUpdate() {
    ForEachActive(_lateUpdates, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
    ForEachModule([](SceneModule& module) { module.OnLateUpdate(); });
}

void Scene::Render() {
    if (_render) {
        _render();
    }
}

void Scene::EndFrame() {
    _routines->Resume(RoutinePhase::EndOfFrame);
    ForEachModule([](SceneModule& module) { module.OnFrameEnd(); });
    DestroyPending();
}

void Scene::Register(Behaviour& behaviour) {
    ++_structureSerial;
    _behaviours.push_back(&behaviour);
    const unsigned hooks = behaviour.FrameHooks();
    if ((hooks & kFixedUpdateHook) != 0) {
        _fixedUpdates.push_back(&behaviour);
    }
    if ((hooks & kUpdateHook) != 0) {
        _updates.push_back(&behaviour);
    }
    if ((hooks & kLateUpdateHook) != 0) {
        _lateUpdates.push_back(&behaviour);
    }
}

void Scene::RefreshEnableState(Behaviour& behaviour) {
    if (_dormant) {
        return;
    }
    const bool objectActive = behaviour._gameObject->ActiveInHierarchy();
    const bool active = behaviour._enabled && objectActive;
    if (!objectActive) {
        // An inactive object runs no routines, whatever its behaviours' enabled flags say.
        _routines->StopAll(&behaviour);
    }
    if (active == behaviour._enabledNotified) {
        return;
    }
    behaviour._enabledNotified = active;
    if (active) {
        if (!behaviour._started) {
            _pendingStart.push_back(&behaviour);
        }
        behaviour.OnEnable();
    } else {
        behaviour.OnDisable();
    }
}

void Scene::AddModule(std::type_index type, std::unique_ptr<SceneModule> module) {
    SceneModule* raw = module.get();
    const auto position =
        std::upper_bound(_modules.begin(), _modules.end(), raw->Order(),
                         [](int order, const std::unique_ptr<SceneModule>& other) {
                             return order < other->Order();
                         });
    _modules.insert(position, std::move(module));
    _moduleIndex.emplace(type, raw);
}

void Scene::RunPendingStarts() {
    while (!_pendingStart.empty()) {
        std::vector<Behaviour*> starting;
        starting.swap(_pendingStart);
        for (Behaviour* behaviour : starting) {
            if (!behaviour->_started && !behaviour->_destroyPending &&
                behaviour->IsActiveAndEnabled()) {
                behaviour->_started = true;
                behaviour->Start();
            }
        }
    }
}

template <class Hook>
void Scene::ForEachActive(const std::vector<Behaviour*>& behaviours, Hook&& hook) {
    // Index loop: hooks may add behaviours (they wait for the next phase) and mark others
    // for destruction (they are skipped from then on, and freed only at the frame's end).
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        // _enabledNotified is IsActiveAndEnabled() here: every change of the enabled flag or
        // of the object's activity refreshes it before the change returns, and phases never
        // run from inside one. Read from the behaviour itself, it spares a visit to every
        // object, which is most of the cost of the scan in a crowded scene.
        if (behaviour && behaviour->_enabledNotified && behaviour->_started &&
            !behaviour->_destroyPending) {
            hook(*behaviour);
        }
    }
}

template <class Hook>
void Scene::ForEachModule(Hook&& hook) {
    // Over a snapshot, since a hook may create a module; the snapshot's storage is kept so
    // a steady frame allocates nothing. Phases never nest, so one buffer serves them all.
    _moduleSnapshot.clear();
    for (const auto& module : _modules) {
        _moduleSnapshot.push_back(module.get());
    }
    for (std::size_t i = 0; i < _moduleSnapshot.size(); ++i) {
        hook(*_moduleSnapshot[i]);
    }
}

void Scene::DestroyPending() {
    // Hooks run during destruction may destroy more; repeat until nothing is left.
    while (_hasPendingDestroy) {
        _hasPendingDestroy = false;
        std::vector<GameObject*> roots;
        std::vector<Behaviour*> loose;
        for (const auto& object : _objects) {
            if (object->_released) {
                continue;
            }
            const Transform* parent = object->GetTransform().GetParent();
            if (object->_destroyPending) {
                if (parent == nullptr || !parent->GetGameObject()._destroyPending) {
                    roots.push_back(object.get());
                }
                continue;
            }
            for (const auto& component : object->_components) {
                if (component->_destroyPending && !component->_released) {
                    loose.push_back(component.get());
                }
            }
        }
        for (Behaviour* behaviour : loose) {
            SendDestroyHooks(*behaviour);
        }
        for (GameObject* root : roots) {
            Release(*root);
        }
    }
    FreeReleased();
}

void Scene::Release(GameObject& root) {
    // Hooks first, for the whole subtree, parents before children.
    std::vector<GameObject*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->GetTransform().Children()) {
            subtree.push_back(&child->GetGameObject());
        }
    }
    for (GameObject* object : subtree) {
        for (const auto& component : object->_components) {
            if (!component->_released) {
                SendDestroyHooks(*component);
            }
        }
    }
    root.GetTransform().DetachFromParent();
    for (GameObject* object : subtree) {
        object->_released = true;
    }
    _hasReleased = true;
}

void Scene::SendDestroyHooks(Behaviour& behaviour) {
    behaviour._released = true;
    _hasReleased = true;
    if (behaviour._enabledNotified) {
        behaviour._enabledNotified = false;
        behaviour.OnDisable();
    }
    _routines->StopAll(&behaviour);
    behaviour.OnDestroy();
    // A routine started by OnDestroy itself must not outlive the behaviour.
    _routines->StopAll(&behaviour);
}

void Scene::FreeReleased() {
    // Most frames destroy nothing, and the sweep below visits every object.
    if (!_hasReleased) {
        return;
    }
    _hasReleased = false;
    ++_structureSerial;
    // Forget every released behaviour while all pointers are still valid, then free.
    const auto released = [](const Behaviour* behaviour) { return behaviour->_released; };
    std::erase_if(_behaviours, released);
    std::erase_if(_fixedUpdates, released);
    std::erase_if(_updates, released);
    std::erase_if(_lateUpdates, released);
    std::erase_if(_pendingStart, released);
    for (const auto& object : _objects) {
        std::erase_if(object->_components, [](const std::unique_ptr<Behaviour>& component) {
            return component->_released;
        });
    }
    std::erase_if(_objects,
                  [](const std::unique_ptr<GameObject>& object) { return object->_released; });
}

}  // namespace engine
