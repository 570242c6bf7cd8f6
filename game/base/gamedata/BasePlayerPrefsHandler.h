#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/object/Handle.h"
#include "game/base/gamedata/BaseDataEditorCommand.h"

namespace Korvan::GameData::PPSave {

// A handler bound to one key of the settings store. Creating one puts its Clear on the
// registry's clear-all list; destroying it takes it off again.
class BasePlayerPrefsHandler : public BaseDataEditorCommand {
public:
    ~BasePlayerPrefsHandler() override;

    const std::string& PlayerPrefName() const { return _playerPrefName; }
    // 0 int, 1 float, 2 text, -1 any other value type (bool, records).
    int TypeCode() const { return _typeCode; }

    // Resets the value to its default and removes the key from the store.
    virtual void Clear() = 0;

protected:
    BasePlayerPrefsHandler(PlayerPrefsRegistry& registry, std::string playerPrefName);

    void BaseOnSaveData() final { OnSave(); }
    virtual void OnSave() = 0;

    void SetTypeCode(int typeCode) { _typeCode = typeCode; }

    // Subscriptions made for this handler check it before running: an event raised while
    // a handler is being destroyed must not reach it.
    std::weak_ptr<const void> WatchLife() const { return _life.Watch(); }

private:
    std::string _playerPrefName;
    int _typeCode = -1;
    engine::SubscriptionId _clearAllSubscription = 0;
    engine::LifeToken _life;
};

}  // namespace Korvan::GameData::PPSave
