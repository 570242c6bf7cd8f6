/*
 * Joins a problem's parts with colons, dropping an empty path so that no doubled separator
 * appears.
 */
#include "game/data/LoadProblem.h"

namespace Game::SceneData {

std::string LoadProblem::ToString() const {
    if (path.empty()) {
        return file + ": " + message;
    }
    return file + ": " + path + ": " + message;
}

}  // namespace Game::SceneData
