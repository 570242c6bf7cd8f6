#pragma once

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Event.h"
#include "engine/store/SettingsStore.h"
#include "game/base/gamedata/BasePlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/PlayerPrefsValue.h"
#include "game/base/utils/DebugX.h"

namespace Korvan::GameData::PPSave {

// A value of type T bound to one key. The store is read once, at creation; from then on
// the value in memory is the truth and every change is written through at once (unless
// AutoSave is off). Handlers of the same T bound to the same key stay in step.
//
// Not copyable or movable: the registry's lists refer to the handler where it stands.
template <class T>
class BaseGenericPlayerPrefsHandler : public BasePlayerPrefsHandler {
public:
    ~BaseGenericPlayerPrefsHandler() override;

    // The value in memory; reading it never touches the store.
    const T& Value() const { return _lastValue; }
    // Sets the value. A value equal to the current one changes nothing: no write, no
    // notification, no log line. Otherwise it is written (with AutoSave on), the other
    // handlers of the key take it, and a "save value" line is logged (with AutoSave off too).
    void Value(T value);

    void Clear() override;

    // Whether setting Value writes to the store at once; when off, only Save() writes.
    bool AutoSave = true;

    // Raised after Clear(), once the key is gone from the store.
    engine::Event<> OnClear;

protected:
    BaseGenericPlayerPrefsHandler(PlayerPrefsRegistry& registry, std::string playerPrefName,
                                  T defaultValue);

    // Reads the stored value (or the default) and writes it straight back, so the key
    // exists from then on, then joins the key-update list. Every leaf constructor ends with
    // it: the base constructor cannot, since GetValue and SetValue are the leaf's and do
    // not exist yet while the base is being built.
    void Load();

    void OnSave() override { SetValue(_lastValue); }
    // The value of the key in the store, or the default when the key is absent.
    virtual T GetValue() const = 0;
    // Writes the value to the store under the key.
    virtual void SetValue(const T& value) = 0;

    const T& DefaultValue() const { return _defaultValue; }
    // The value in memory, for records changed in place (see PPGenericStorage::EditValue).
    T& LastValue() { return _lastValue; }

    // The store, for GetValue and SetValue; this class calls them only while the registry
    // lives.
    engine::SettingsStore& Store() const {
        PlayerPrefsRegistry* registry = Registry();
        ENGINE_ASSERT(registry != nullptr,
                      "a stored value handler reached for the store after its game's "
                      "PlayerPrefsRegistry was destroyed");
        return registry->GetStore();
    }

private:
    void OnKeyUpdated(const std::string& key, const T& value);

    T _defaultValue;
    T _lastValue;
    engine::SubscriptionId _keyUpdateSubscription = 0;
};

template <class T>
BaseGenericPlayerPrefsHandler<T>::BaseGenericPlayerPrefsHandler(PlayerPrefsRegistry& registry,
                                                                std::string playerPrefName,
                                                                T defaultValue)
    : BasePlayerPrefsHandler(registry, std::move(playerPrefName)),
      _defaultValue(std::move(defaultValue)),
      _lastValue(_defaultValue) {
    SetTypeCode(PlayerPrefsTypeCode<T>());
    if (TypeCode() == -1) {
        DebugX::ColorMessage(registry.GetLog(),
                             PlayerPrefsTypeName<T>() +
                                 " is wrong type for PlayerPrefs! Если так задумано и нет "
                                 "конфликтов - все нормально, забей");
    }
}

template <class T>
BaseGenericPlayerPrefsHandler<T>::~BaseGenericPlayerPrefsHandler() {
    if (PlayerPrefsRegistry* registry = Registry(); registry && _keyUpdateSubscription != 0) {
        registry->template OnCheckUpdateValue<T>().Unsubscribe(_keyUpdateSubscription);
    }
}

template <class T>
void BaseGenericPlayerPrefsHandler<T>::Load() {
    PlayerPrefsRegistry* registry = Registry();
    ENGINE_ASSERT(registry != nullptr,
                  "a stored value handler was created on a destroyed PlayerPrefsRegistry");
    _lastValue = GetValue();
    SetValue(_lastValue);
    _keyUpdateSubscription = registry->template OnCheckUpdateValue<T>().Subscribe(
        [this, life = WatchLife()](const std::string& key, const T& value) {
            if (!life.expired()) {
                OnKeyUpdated(key, value);
            }
        });
}

template <class T>
void BaseGenericPlayerPrefsHandler<T>::Value(T value) {
    if (ComparePlayerPrefsValues(value, _lastValue) == 0) {
        return;
    }
    _lastValue = std::move(value);
    PlayerPrefsRegistry* registry = Registry();
    if (registry == nullptr) {
        return;
    }
    if (AutoSave) {
        SetValue(_lastValue);
    }
    // A copy, since a handler told of the change could in turn change this one.
    const T changed = _lastValue;
    registry->template OnCheckUpdateValue<T>().Invoke(PlayerPrefName(), changed);
    DebugX::ColorMessage(
        registry->GetLog(),
        fmt::format("{0} save value {1}!", PlayerPrefName(), PlayerPrefsValueText(changed)),
        DebugX::Yellow);
}

template <class T>
void BaseGenericPlayerPrefsHandler<T>::Clear() {
    Value(_defaultValue);
    if (PlayerPrefsRegistry* registry = Registry()) {
        registry->GetStore().DeleteKey(PlayerPrefName());
    }
    OnClear.Invoke();
}

template <class T>
void BaseGenericPlayerPrefsHandler<T>::OnKeyUpdated(const std::string& key, const T& value) {
    if (key == PlayerPrefName() && ComparePlayerPrefsValues(_lastValue, value) != 0) {
        _lastValue = value;
    }
}

}  // namespace Korvan::GameData::PPSave
