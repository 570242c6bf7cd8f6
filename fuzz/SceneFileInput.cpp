#include "fuzz/SceneFileInput.h"

#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "fuzz/FuzzCheck.h"
#include "game/data/ClinicTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneLoader.h"

namespace fuzzing {
namespace {

namespace sd = Game::SceneData;

// The name the fuzzed text goes by; templates are named after their file's stem.
constexpr const char* kSceneName = "fuzzed-scene.json";
constexpr const char* kTemplateName = "templates/fuzzed.json";
// The scene around a fuzzed template: it names the template, so references into it resolve.
constexpr const char* kHostScene = R"({"objects": [
  {"id": "spawner", "components": [{"type": "VisitorQueueController", "settings": {
    "visitorPrefab": "template:fuzzed"}}]}]})";

const sd::ComponentRegistry& Registry() {
    static const sd::ComponentRegistry registry = [] {
        sd::ComponentRegistry types;
        sd::RegisterClinicTypes(types);
        return types;
    }();
    return registry;
}

const sd::SceneLoader& Loader() {
    static const sd::SceneLoader loader(Registry(), {.assetRoot = PAWCLINIC_FUZZ_ASSET_DIR});
    return loader;
}

// Read once: every input is checked against the same shipped library.
const std::vector<sd::SceneSource>& ShippedTemplates() {
    static const std::vector<sd::SceneSource> templates = [] {
        std::vector<sd::LoadProblem> problems;
        std::vector<sd::SceneSource> sources = Loader().ReadTemplateFolder(problems);
        FuzzCheck(problems.empty() && !sources.empty(),
                  "the shipped templates under " PAWCLINIC_FUZZ_ASSET_DIR " read");
        return sources;
    }();
    return templates;
}

// The dry run CheckFile makes: a dormant scene with its own store in memory, so no save is
// touched and nothing runs.
void CheckLoad(const sd::SceneSource& scene, const std::vector<sd::SceneSource>& templates) {
    engine::SceneSettings settings;
    settings.dormant = true;
    const sd::LoadResult<sd::LoadedScene> result = Loader().Load(scene, templates, settings);
    if (result.IsOk()) {
        return;
    }
    for (const sd::LoadProblem& problem : result.Problems()) {
        FuzzCheck(!problem.message.empty(), "every problem says what is wrong");
        FuzzCheck(problem.path.empty() || problem.path.front() == '/',
                  "a problem's path is a JSON pointer");
        bool known = problem.file == scene.file;
        for (const sd::SceneSource& source : templates) {
            known = known || problem.file == source.file;
        }
        FuzzCheck(known, "a problem names one of the files it was given");
    }
}

}  // namespace

void LoadSceneFileInput(std::span<const std::uint8_t> input) {
    const std::string text(input.begin(), input.end());
    // Only a "template:" reference reaches into the library, and building the library is
    // most of a load's time: a text that names no template is loaded without it, which
    // finds the same problems several times faster.
    const bool namesTemplates = text.find("template:") != std::string::npos;
    std::vector<sd::SceneSource> templates;
    if (namesTemplates) {
        templates = ShippedTemplates();
    }
    CheckLoad(sd::SceneSource{kSceneName, text}, templates);

    templates.push_back(sd::SceneSource{kTemplateName, text});
    CheckLoad(sd::SceneSource{"host-scene.json", kHostScene}, templates);
}

}  // namespace fuzzing
