#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ClinicTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/LoadProblem.h"
#include "game/data/LoadResult.h"
#include "game/data/LoadedScene.h"
#include "game/data/SceneLoader.h"

namespace scene_test {

namespace sd = Game::SceneData;

// tests/game/data/data: test assets (animation/, templates/, scenes/ under assets/).
inline std::filesystem::path DataDir() {
    return std::filesystem::path(__FILE__).parent_path() / "data";
}
inline std::filesystem::path AssetRoot() {
    return DataDir() / "assets";
}

inline sd::ComponentRegistry ClinicRegistry() {
    sd::ComponentRegistry registry;
    sd::RegisterClinicTypes(registry);
    return registry;
}

inline sd::LoadOptions TestOptions() {
    sd::LoadOptions options;
    options.assetRoot = AssetRoot();
    return options;
}

// A template file of the test assets, as a source.
inline sd::SceneSource TestTemplate(const std::string& name) {
    std::vector<sd::LoadProblem> problems;
    sd::SceneSource source =
        sd::SceneLoader::ReadSource(AssetRoot() / "templates" / (name + ".json"), problems);
    EXPECT_TRUE(problems.empty()) << name;
    return source;
}

// The problems as lines, for failure messages.
inline std::string Lines(const std::vector<sd::LoadProblem>& problems) {
    std::string text;
    for (const sd::LoadProblem& problem : problems) {
        text += "  " + problem.ToString() + "\n";
    }
    return text;
}

// Whether a problem at exactly this path (in this file, when given) says `fragment`.
inline ::testing::AssertionResult HasProblem(const std::vector<sd::LoadProblem>& problems,
                                             std::string_view path, std::string_view fragment,
                                             std::string_view file = {}) {
    for (const sd::LoadProblem& problem : problems) {
        if (problem.path == path && problem.message.find(fragment) != std::string::npos &&
            (file.empty() || problem.file == file)) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << "no problem at \"" << path << "\" saying \"" << fragment << "\" among:\n"
           << Lines(problems);
}

// The path of the first component of the type on the object with the id, in a document.
inline std::string ComponentPath(const nlohmann::json& document, std::string_view objectId,
                                 std::string_view type) {
    const nlohmann::json& objects = document.at("objects");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].value("id", "") != objectId) {
            continue;
        }
        const nlohmann::json& components = objects[i].at("components");
        for (std::size_t j = 0; j < components.size(); ++j) {
            if (components[j].at("type") == type) {
                return "/objects/" + std::to_string(i) + "/components/" + std::to_string(j);
            }
        }
    }
    ADD_FAILURE() << "no " << type << " on \"" << objectId << "\"";
    return {};
}

// The components entry of the first component of the type on the object, to patch.
inline nlohmann::json& ComponentEntry(nlohmann::json& document, std::string_view objectId,
                                      std::string_view type) {
    for (nlohmann::json& object : document.at("objects")) {
        if (object.value("id", "") == objectId) {
            for (nlohmann::json& component : object.at("components")) {
                if (component.at("type") == type) {
                    return component;
                }
            }
        }
    }
    ADD_FAILURE() << "no " << type << " on \"" << objectId << "\"";
    static nlohmann::json none;
    return none;
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::vector<sd::LoadProblem> problems;
    const sd::SceneSource source = sd::SceneLoader::ReadSource(file, problems);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    return nlohmann::json::parse(source.text);
}

}  // namespace scene_test
