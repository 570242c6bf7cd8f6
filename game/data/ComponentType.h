#pragma once

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/data/Fields.h"
#include "game/data/JsonPath.h"
#include "game/data/ReadContext.h"
#include "game/data/ValueReader.h"

namespace engine {
class Behaviour;
}  // namespace engine

namespace Game::SceneData {

// Gives a component's factory the settings it needs before the component exists (an
// Animator's controller): each one read is taken out of the settings the component reads
// afterwards. Only values, no references: nothing the factory is given may still wait for
// its target.
class ArgumentReader {
public:
    ArgumentReader(const nlohmann::json& settings, ReadContext& context, JsonPath path,
                   std::string ownerName)
        : _settings(settings), _context(context), _path(std::move(path)), _owner(ownerName) {}

    // Reads the setting into out when the file gives it; a required one it does not give
    // is a problem. Returns whether a value was read without a problem.
    template <class V>
    bool Read(std::string_view name, V& out, bool required) {
        static_assert(!std::is_pointer_v<V>, "factory arguments cannot be references");
        _consumed.emplace_back(name);
        const auto found = _settings.is_object() ? _settings.find(name) : _settings.end();
        if (!_settings.is_object() || found == _settings.end()) {
            if (required) {
                _context.Problem(
                    _path, "missing required setting \"" + std::string(name) + "\" of " + _owner);
            }
            return false;
        }
        const std::size_t before = _context.ProblemCount();
        ReadValue(out, *found, _context, _path / name);
        return _context.ProblemCount() == before;
    }

    const std::vector<std::string>& Consumed() const { return _consumed; }

private:
    const nlohmann::json& _settings;
    ReadContext& _context;
    JsonPath _path;
    std::string _owner;
    std::vector<std::string> _consumed;
};

// A component type files can name: how to add it to an object and its settings.
class ComponentTypeBase {
public:
    ComponentTypeBase(std::string name, std::type_index type)
        : _name(std::move(name)), _type(type) {}
    virtual ~ComponentTypeBase() = default;
    ComponentTypeBase(const ComponentTypeBase&) = delete;
    ComponentTypeBase& operator=(const ComponentTypeBase&) = delete;

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }

    // Adds the component to the object and reads its settings (null: none given) from the
    // file; references wait in the context for their targets.
    virtual engine::Behaviour& Create(engine::GameObject& object, const nlohmann::json& settings,
                                      ReadContext& context, const JsonPath& settingsPath) const = 0;
    // The stored keys the component's settings hold now.
    virtual void CollectStoredKeys(const engine::Behaviour& component,
                                   std::vector<StoredKeyUse>& keys,
                                   const JsonPath& settingsPath) const = 0;
    // The settings a file may give, factory arguments first, in declaration order.
    virtual std::vector<std::string> SettingNames() const = 0;

private:
    std::string _name;
    std::type_index _type;
};

template <class T>
class ComponentType final : public ComponentTypeBase {
public:
    // Adds the component to the object, reading what it is constructed with.
    using Factory = std::function<T&(engine::GameObject& object, ArgumentReader& arguments)>;

    explicit ComponentType(std::string name) : ComponentTypeBase(std::move(name), typeid(T)) {}

    // The settings read into the component after it is added.
    ComponentType& Settings(Fields<T> fields) {
        _fields = std::move(fields);
        return *this;
    }
    // Replaces AddComponent<T>() for types constructed with arguments; argumentNames are
    // the settings the factory reads, for SettingNames.
    ComponentType& Construct(Factory factory, std::vector<std::string> argumentNames) {
        _factory = std::move(factory);
        _argumentNames = std::move(argumentNames);
        return *this;
    }

    const Fields<T>& GetFields() const { return _fields; }

    engine::Behaviour& Create(engine::GameObject& object, const nlohmann::json& settings,
                              ReadContext& context, const JsonPath& settingsPath) const override {
        ArgumentReader arguments(settings, context, settingsPath, Name());
        T& component = _factory ? _factory(object, arguments) : object.AddComponent<T>();
        ReadRecord(component, _fields, settings, context, settingsPath, Name(),
                   arguments.Consumed());
        return component;
    }

    void CollectStoredKeys(const engine::Behaviour& component, std::vector<StoredKeyUse>& keys,
                           const JsonPath& settingsPath) const override {
        CollectRecordKeys(dynamic_cast<const T&>(component), _fields, keys, settingsPath);
    }

    std::vector<std::string> SettingNames() const override {
        std::vector<std::string> names = _argumentNames;
        for (const auto& binder : _fields.All()) {
            if (binder->Info().isSetting) {
                names.push_back(binder->Info().name);
            }
        }
        return names;
    }

private:
    Fields<T> _fields;
    Factory _factory;
    std::vector<std::string> _argumentNames;
};

}  // namespace Game::SceneData
