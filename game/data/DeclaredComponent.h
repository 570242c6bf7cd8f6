#pragma once

#include <string>

#include "game/data/JsonPath.h"

namespace engine {
class Behaviour;
}  // namespace engine

namespace Game::SceneData {

class ComponentTypeBase;

// A component as a file declared it: for whole-scene checks to name where to mend.
struct DeclaredComponent {
    engine::Behaviour* component = nullptr;
    const ComponentTypeBase* type = nullptr;
    std::string file;
    JsonPath path;   // the component's entry, "/objects/3/components/1"
    std::string id;  // the component's id; empty when the file gave none
    // Empty for the scene file; the template's name for a template file.
    std::string templateName;

    bool InTemplate() const { return !templateName.empty(); }
    // The path of one of its settings, "/objects/3/components/1/settings/<setting>".
    JsonPath SettingPath(const std::string& setting) const { return path / "settings" / setting; }
};

}  // namespace Game::SceneData
