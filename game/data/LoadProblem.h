#pragma once

#include <string>

namespace Game::SceneData {

// One thing wrong with a scene or template file: which file, where in it and what is wrong,
// written for the level designer who has to mend it.
struct LoadProblem {
    // The file as the loader was given it, e.g. "assets/scenes/clinic.json".
    std::string file;
    // A JSON pointer into the file, e.g. "/objects/12/components/0/settings/actionTime";
    // empty for the file as a whole (it cannot be read, it is no JSON).
    std::string path;
    std::string message;

    // "file: path: message", or "file: message" for the file as a whole.
    std::string ToString() const;
    bool operator==(const LoadProblem&) const = default;
};

}  // namespace Game::SceneData
