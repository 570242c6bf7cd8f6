/*
 * Locates the assets folder, treating an empty PAWCLINIC_ASSETS as unset, and the default scene
 * inside it.
 */
#include "app/session/AssetPaths.h"

#include <cstdlib>

namespace app {

std::filesystem::path AssetRoot() {
    if (const char* root = std::getenv("PAWCLINIC_ASSETS"); root != nullptr && *root != '\0') {
        return root;
    }
    return PAWCLINIC_ASSET_DIR;
}

std::filesystem::path DefaultSceneFile() {
    return AssetRoot() / "scenes" / "clinic.json";
}

}  // namespace app
