/*
 * Loads animator controllers by name and remembers each outcome, good or bad. The first request
 * checks the name, reads the file and stores the result; later requests return the stored one, so
 * a file changed on disk is not read again by the same library.
 */
#include "game/data/AssetLibrary.h"

#include <fmt/format.h>

#include <utility>

#include "engine/anim/AnimatorController.h"

namespace Game::SceneData {
namespace {

bool IsPlainName(std::string_view name) {
    // The leading dot test also refuses "..", which contains no separator.
    if (name.empty() || name.front() == '.') {
        return false;
    }
    return name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

AssetLibrary::AssetLibrary(std::filesystem::path root) : _root(std::move(root)) {}

engine::Result<std::shared_ptr<const engine::AnimatorController>> AssetLibrary::AnimatorController(
    std::string_view name) {
    using ControllerResult = engine::Result<std::shared_ptr<const engine::AnimatorController>>;
    if (auto found = _controllers.find(name); found != _controllers.end()) {
        return found->second;
    }
    // A placeholder that both branches below replace.
    ControllerResult result = ControllerResult::Fail("");
    if (!IsPlainName(name)) {
        result = ControllerResult::Fail(
            fmt::format("\"{}\" is not an animator controller name (a file name in {} without its "
                        "extension)",
                        name, (_root / "animation").string()));
    } else {
        engine::Result<engine::AnimatorController> loaded =
            engine::AnimatorController::Load(_root / "animation" / (std::string(name) + ".json"));
        if (loaded.IsOk()) {
            result = ControllerResult::Ok(
                std::make_shared<const engine::AnimatorController>(std::move(loaded).Value()));
        } else {
            result = ControllerResult::Fail(loaded.Error());
        }
    }
    // Refused names are stored as well, under the exact text asked for.
    return _controllers.emplace(std::string(name), std::move(result)).first->second;
}

}  // namespace Game::SceneData
