#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "game/data/LoadProblem.h"
#include "game/data/LoadedScene.h"

namespace Game::SceneData {

// The parsed documents of a load, by file name.
using ParsedFiles = std::map<std::string, nlohmann::json, std::less<>>;

// A scene file checked without any save (SceneLoader::Check): every problem found, and, when
// there is none, what the check read, parsed and built, for the real load to start from
// (SceneLoader::Load(CheckedScene&, ...)) instead of doing it all again.
class CheckedScene {
public:
    CheckedScene();
    CheckedScene(CheckedScene&&) noexcept;
    CheckedScene& operator=(CheckedScene&&) noexcept;
    ~CheckedScene();

    // Empty when the file loads.
    const std::vector<LoadProblem>& Problems() const { return _problems; }
    bool Loads() const { return _problems.empty(); }

private:
    friend class SceneLoader;

    std::string _sceneFile;
    std::vector<std::string> _templateFiles;  // in load order
    std::vector<LoadProblem> _problems;
    ParsedFiles _parsed;
    // The dry run's scene, holding its navigation mesh (when the scene has one), and the
    // geometry that mesh was built from.
    std::unique_ptr<LoadedScene> _dryRun;
    engine::NavGeometry _meshGeometry;
};

}  // namespace Game::SceneData
