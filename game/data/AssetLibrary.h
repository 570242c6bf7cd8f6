#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {
class AnimatorController;
}  // namespace engine

namespace Game::SceneData {

// The asset files scene settings name (animator controllers so far), read once per load
// and shared by every component that names them, as the engine shares a controller between
// animators.
class AssetLibrary {
public:
    // root: the assets folder ("assets"), holding animation/, templates/ and scenes/.
    explicit AssetLibrary(std::filesystem::path root);

    // The controller in <root>/animation/<name>.json. A name is a file name without its
    // extension; anything that would leave the folder ("../x", "a/b") is refused.
    engine::Result<std::shared_ptr<const engine::AnimatorController>> AnimatorController(
        std::string_view name);

    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
    // Failures are kept too, so a name misspelt on fifty objects is read (and told) once
    // per object without fifty file reads.
    std::map<std::string, engine::Result<std::shared_ptr<const engine::AnimatorController>>,
             std::less<>>
        _controllers;
};

}  // namespace Game::SceneData
