#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/object/Handle.h"
#include "engine/object/SceneModule.h"

namespace engine {
class Log;
class Scene;
class SettingsStore;
}  // namespace engine

namespace Korvan::GameData::PPSave {

// What every stored value handler of one running game shares: the settings store and log
// they write to, the save switch, the clear-all notification and, per value type, the
// notification that keeps handlers bound to the same key in step. One per scene, reached
// with scene.GetModule<PlayerPrefsRegistry>().
//
// Handlers may outlive the registry (owners are torn down in any order); they watch its
// life and never touch it once it is gone. The registry itself does not point at handlers,
// so it can go at any time.
class PlayerPrefsRegistry final : public engine::SceneModule {
public:
    explicit PlayerPrefsRegistry(engine::Scene& scene);

    engine::SettingsStore& GetStore() const { return _store; }
    engine::Log& GetLog() const { return _log; }

    // Whether Save() writes; true for the whole run (nothing in the game clears it).
    bool CanSaveData = true;

    // Raising it runs Clear() on every live handler of every value type. The game itself
    // never raises it.
    engine::Event<> OnClearAll;

    // Raised with (key, new value) when a handler of value type T is set; the other
    // handlers of T bound to that key take the value. Handlers of other types are never told.
    template <class T>
    engine::Event<const std::string&, const T&>& OnCheckUpdateValue() {
        auto& list = _keyUpdateLists[std::type_index(typeid(T))];
        if (!list) {
            list = std::make_unique<KeyUpdateList<T>>();
        }
        return static_cast<KeyUpdateList<T>&>(*list).event;
    }

    std::weak_ptr<const void> WatchLife() const { return _life.Watch(); }

private:
    struct KeyUpdateListBase {
        virtual ~KeyUpdateListBase() = default;
    };
    template <class T>
    struct KeyUpdateList final : KeyUpdateListBase {
        engine::Event<const std::string&, const T&> event;
    };

    engine::SettingsStore& _store;
    engine::Log& _log;
    std::unordered_map<std::type_index, std::unique_ptr<KeyUpdateListBase>> _keyUpdateLists;
    engine::LifeToken _life;
};

}  // namespace Korvan::GameData::PPSave
