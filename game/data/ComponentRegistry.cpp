/*
 * Stores the component types by file name and by C++ type, along with the whole-scene checks and
 * reserved keys. The name map owns each type description, and the type map only points at the same
 * objects, so Insert fills both together.
 */
#include "game/data/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace Game::SceneData {
namespace {

struct FreeDeleter {
    void operator()(char* text) const {
        std::free(text);
    }  // NOLINT: the ABI hands out malloc'd text
};

// "Game::Metagame::PlayerMoneyController" -> "PlayerMoneyController"; template arguments
// keep theirs.
std::string WithoutNamespaces(const std::string& name) {
    // Depth counts open angle brackets, so only a "::" outside them moves the start. For
    // "Game::Box<Game::Cat>" the first "::" sets start to 6, the second is at depth 1 and is
    // skipped, and the result is "Box<Game::Cat>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    return name.substr(start);
}

}  // namespace

const ComponentTypeBase* ComponentRegistry::Find(std::string_view name) const {
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second.get();
}

std::vector<std::string_view> ComponentRegistry::TypeNames() const {
    std::vector<std::string_view> names;
    names.reserve(_types.size());
    for (const auto& [name, type] : _types) {
        // The views point at the map's own keys, so they must not outlive the registered entries.
        names.push_back(name);
    }
    return names;
}

std::string ComponentRegistry::TypeName(std::type_index type) const {
    if (const auto found = _byType.find(type); found != _byType.end()) {
        return found->second->Name();
    }
    int status = 0;
    // Demangling can fail and return null; the raw type name is then used, so messages still get
    // some name.
    const std::unique_ptr<char, FreeDeleter> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status));
    return WithoutNamespaces(status == 0 && demangled ? std::string(demangled.get())
                                                      : std::string(type.name()));
}

void ComponentRegistry::AddCheck(std::string name, SceneCheck check) {
    _checks.push_back(NamedCheck{std::move(name), std::move(check)});
}

void ComponentRegistry::ReserveStoredKeys(const std::string& group,
                                          const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        _reservedKeys.push_back(StoredKeyUse{group, key, JsonPath()});
    }
}

void ComponentRegistry::Insert(std::unique_ptr<ComponentTypeBase> type) {
    // The assertion's text is fixed and cannot say which name clashed, so the name is printed
    // first.
    if (_types.contains(type->Name())) {
        std::fprintf(stderr, "component type \"%s\" registered twice\n", type->Name().c_str());
        ENGINE_ASSERT(false, "a component type name is registered twice");
    }
    ENGINE_ASSERT(!_byType.contains(type->Type()), "a component type is registered twice");
    // The plain pointer stays valid after the move below, which hands over ownership without
    // moving the object itself.
    _byType.emplace(type->Type(), type.get());
    std::string name = type->Name();
    _types.emplace(std::move(name), std::move(type));
}

}  // namespace Game::SceneData
