#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/object/Scene.h"
#include "game/data/CheckedScene.h"
#include "game/data/LoadProblem.h"
#include "game/data/LoadResult.h"
#include "game/data/LoadedScene.h"

namespace Game::SceneData {

class ComponentRegistry;
struct SceneNavigation;

// One file's text and the name problems call it by.
struct SceneSource {
    std::string file;  // "assets/scenes/clinic.json"; a template's name is its stem
    std::string text;
};

struct LoadOptions {
    // The assets folder: animation controllers in animation/, templates in templates/.
    std::filesystem::path assetRoot = "assets";
    // Build the navigation mesh of a scene file with a "navigation" section once the scene
    // is active (a mesh that does not build is a problem too).
    bool buildNavigation = true;
    // The scene file is one to play: without objects or without a "navigation" section (no
    // one could walk) it is a problem. Scenes that only test a few pieces go without both.
    bool requirePlayable = false;
};

// Loads scene files and the template library into engine scenes.
//
// The file format (every key but "objects" optional; "about" is a note for people,
// allowed in every object and ignored):
//   {"objects": [
//      {"id": "desk", "name": "Reception", "tag": "InteractiveArea", "active": true,
//       "parent": "clinic",
//       "transform": {"position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//       "components": [
//         {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2]}},
//         {"type": "GetAnimalZone", "id": "desk-zone", "enabled": true,
//          "settings": {"actionTime": 1.5, "visitorQueue": "desk-line"}}]}],
//    "navigation": {...}}                       (scene files only; see SceneNavigation)
// - Objects: name defaults to the id; tag to "Untagged"; active to true; the transform is
//   local to the parent (position in units, rotation as Euler degrees applied z, x, y,
//   scale), each part defaulting to the identity. Parents are object ids of the same file,
//   given in any order; children keep the file's order.
// - Components: "type" is a registered type name; "settings" holds only what differs from
//   the component's own defaults. Object and component ids share one namespace per file.
// - References: a GameObject or Transform setting takes an object id, a component setting
//   a component id (the component must be of that type, a base or an interface of it);
//   null for none. "template:<name>" is the root object of assets/templates/<name>.json,
//   and for a component setting that root's first component of the type;
//   "template:<name>/<id>" an object or component inside that template. Templates may
//   name each other; a template cannot name scene objects.
// - Templates: one file per template, in the same format, with exactly one root object;
//   they load into a dormant scene that the game instantiates from.
//
// Loading never stops at the first problem: it builds what it can, resolves what it can,
// runs the stored-key check and the registry's whole-scene checks, and fails with every
// problem found. Nothing runs meanwhile: objects stay inactive until everything is in
// place and the scene is activated (OnEnable runs then; Init of nothing).
class SceneLoader {
public:
    // A scene or template file larger than this is refused unread: the clinic is about 100 KB.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    explicit SceneLoader(const ComponentRegistry& registry, LoadOptions options = {});

    // Reads the scene file and every *.json in <assetRoot>/templates (sorted by name).
    LoadResult<LoadedScene> LoadFile(const std::filesystem::path& sceneFile,
                                     engine::SceneSettings settings) const;
    // The same from texts in memory.
    LoadResult<LoadedScene> Load(const SceneSource& scene,
                                 const std::vector<SceneSource>& templates,
                                 engine::SceneSettings settings) const;
    // Every problem LoadFile would find, without a running scene or any save: a dry run
    // into a dormant scene with a store in memory. Empty when the file loads.
    std::vector<LoadProblem> CheckFile(const std::filesystem::path& sceneFile) const;
    // The same check, keeping what it read, parsed and built for the load that follows.
    CheckedScene Check(const std::filesystem::path& sceneFile) const;
    // Loads a checked file that loads (Loads()) from what its check kept: no file is read or
    // parsed again, and the navigation mesh is the check's when the scene, once active, is
    // built from the same geometry (otherwise it is built anew).
    LoadResult<LoadedScene> Load(CheckedScene checked, engine::SceneSettings settings) const;

    // The files of <assetRoot>/templates; a file that cannot be read is a problem and left
    // out.
    std::vector<SceneSource> ReadTemplateFolder(std::vector<LoadProblem>& problems) const;
    // The file's text; a file that cannot be read, is not a regular file or is larger than
    // kMaxFileBytes is a problem (and an empty text).
    static SceneSource ReadSource(const std::filesystem::path& file,
                                  std::vector<LoadProblem>& problems);

    const LoadOptions& Options() const { return _options; }

private:
    // Load, failing also for the problems found before it (files that could not be read).
    // Documents already in `parsed` are not parsed again; those parsed go into it. With a
    // `check`, its mesh is taken over where it fits, and a dry run keeps in it the geometry
    // it built its mesh from.
    LoadResult<LoadedScene> Load(const SceneSource& scene,
                                 const std::vector<SceneSource>& templates,
                                 engine::SceneSettings settings, std::vector<LoadProblem> earlier,
                                 ParsedFiles& parsed, CheckedScene* check) const;
    // The scene's navigation mesh: the check's when it fits, otherwise built.
    engine::Status BuildNavigation(const SceneNavigation& navigation, engine::Scene& scene,
                                   CheckedScene* check) const;

    const ComponentRegistry& _registry;
    LoadOptions _options;
};

}  // namespace Game::SceneData
