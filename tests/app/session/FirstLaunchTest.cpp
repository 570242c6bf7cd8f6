// The first launch of the real clinic as a new player meets it: nothing moves until the
// avatar is picked, however long that takes, and the pick starts the clinic as it always
// starts (a burst of three to five visitors walking in from outside).
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/session/GameSession.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiButton.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/flow/screens/ChooseScreenUI.h"

namespace {

namespace fs = std::filesystem;

template <class T>
T* Find(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (T* component = object->GetComponent<T>()) {
            return component;
        }
    }
    return nullptr;
}

std::vector<const VisitorController*> Visitors(engine::Scene& scene) {
    std::vector<const VisitorController*> visitors;
    for (const auto& object : scene.Objects()) {
        if (const auto* visitor = object->GetComponent<VisitorController>();
            visitor != nullptr && object->ActiveInHierarchy()) {
            visitors.push_back(visitor);
        }
    }
    return visitors;
}

TEST(FirstLaunchTest, NoVisitorComesBeforeTheAvatarPickAndThePickBringsTheUsualBurst) {
    const fs::path dir = fs::temp_directory_path() / "pawclinic-first-launch";
    fs::remove_all(dir);
    app::AppOptions options;
    options.saveDir = dir;
    options.headless = true;
    options.seed = 5;
    {
        auto opened = app::GameSession::Open(options);
        ASSERT_TRUE(opened) << opened.Error();
        app::GameSession& session = *opened.Value();
        engine::Scene& scene = session.GetScene();

        // A player who takes 27 seconds to choose.
        session.RunHeadless(27.0);
        EXPECT_TRUE(Visitors(scene).empty()) << "visitors came before the avatar was picked";
        auto* spawner = Find<VisitorQueueController>(scene);
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->SpawnedVisitors(), 0);

        auto* choice = Find<Game::UI::ChooseScreenUI>(scene);
        ASSERT_NE(choice, nullptr);
        ASSERT_NE(choice->maleButton, nullptr);
        ASSERT_TRUE(choice->maleButton->Press());
        session.RunHeadless(0.1);
        // The burst's first visitor appears outside and walks in; none is in the line yet.
        const auto first = Visitors(scene);
        ASSERT_EQ(first.size(), 1u) << "the burst spawns one visitor at a time";
        session.RunHeadless(10.0);
        const int burst = spawner->SpawnedVisitors();
        EXPECT_GE(burst, 3);
        EXPECT_LE(burst, 5);
    }
    fs::remove_all(dir);
}

}  // namespace
