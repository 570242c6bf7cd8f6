#pragma once

#include <memory>

namespace Korvan::GameData::PPSave {

class PlayerPrefsRegistry;

// The root of the stored value handlers: something that can be saved.
class BaseDataEditorCommand {
public:
    virtual ~BaseDataEditorCommand() = default;
    BaseDataEditorCommand(const BaseDataEditorCommand&) = delete;
    BaseDataEditorCommand& operator=(const BaseDataEditorCommand&) = delete;

    // Writes the value held in memory to the store, when the registry allows saving.
    // Nothing is compared, notified or logged.
    void Save();

protected:
    explicit BaseDataEditorCommand(PlayerPrefsRegistry& registry);

    virtual void BaseOnSaveData() = 0;

    // The registry, or null once it is gone (at teardown): then a handler keeps its value
    // in memory only and writes, notifies and logs nothing.
    PlayerPrefsRegistry* Registry() const { return _registryLife.expired() ? nullptr : &_registry; }

private:
    PlayerPrefsRegistry& _registry;
    std::weak_ptr<const void> _registryLife;
};

}  // namespace Korvan::GameData::PPSave
