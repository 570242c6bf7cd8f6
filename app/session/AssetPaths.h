#pragma once

#include <filesystem>

namespace app {

// The assets folder: $PAWCLINIC_ASSETS when set, else the source tree's assets/ (the game
// runs from its build tree; an installed game would set the variable).
std::filesystem::path AssetRoot();
// The clinic, played unless --scene names another file.
std::filesystem::path DefaultSceneFile();

}  // namespace app
