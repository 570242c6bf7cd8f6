#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "app/StressSetup.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathResult.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/store/SettingsStore.h"
#include "game/people/visitors/VisitorController.h"

namespace {

namespace fs = std::filesystem;

// The shipped clinic from a fresh save, autoplayed, with the stress options of a test.
class StressSetupTest : public ::testing::Test {
protected:
    fs::path dir;
    app::AppOptions options;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("pawclinic-stress-") + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        options.saveDir = dir;
        options.headless = true;
        options.autoplay = true;
        options.avatar = app::AvatarChoice::Male;
        options.seed = 3;
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::vector<engine::GameObject*> ActiveVisitors(const engine::Scene& scene) {
        std::vector<engine::GameObject*> visitors;
        for (const auto& object : scene.Objects()) {
            if (object->ActiveInHierarchy() && object->GetComponent<VisitorController>()) {
                visitors.push_back(object.get());
            }
        }
        return visitors;
    }
    static std::vector<glm::vec3> ArrivalSpots(const engine::Scene& scene) {
        std::vector<glm::vec3> spots;
        for (const auto& object : scene.Objects()) {
            if (object->GetName().rfind("stress-arrival-spot-", 0) == 0) {
                spots.push_back(object->GetTransform().GetPosition());
            }
        }
        return spots;
    }
};

// More assistants than the clinic has purchase places: the places are hired first (their
// levels stored as hired, as a purchase would), the rest are copies of their bots; the
// crowd is there once the spawner runs, and a visitor who goes is replaced.
TEST_F(StressSetupTest, FillsTheClinicAndHiresBeyondThePurchasePlaces) {
    options.visitors = 40;
    options.assistants = 5;
    auto session = app::GameSession::Open(options);
    ASSERT_TRUE(session) << session.Error();
    app::GameSession& game = *session.Value();
    engine::Scene& scene = game.GetScene();
    EXPECT_EQ(scene.GetStore().GetInt("AssistantLevel"), 0);
    EXPECT_EQ(scene.GetStore().GetInt("PigRabbitAssistantLevel"), 0);

    game.RunHeadless(5.0);
    EXPECT_GE(ActiveVisitors(scene).size(), 40u);
    EXPECT_EQ(app::RunReport::Collect(scene, 0.0).assistants, 5);

    // Visitors leave by going inactive with their pets; the head count brings in others.
    const std::vector<engine::GameObject*> visitors = ActiveVisitors(scene);
    for (std::size_t i = 0; i < 10; ++i) {
        visitors[i]->SetActive(false);
    }
    EXPECT_LT(ActiveVisitors(scene).size(), 40u);
    game.RunHeadless(app::StressSetup::kRefillSeconds + 0.1);
    EXPECT_GE(ActiveVisitors(scene).size(), 40u);
}

// Fewer assistants than purchase places: only the first places are hired, the others stay
// for sale; no bot is copied.
TEST_F(StressSetupTest, HiresOnlyAsManyAsAskedFor) {
    options.assistants = 1;
    auto session = app::GameSession::Open(options);
    ASSERT_TRUE(session) << session.Error();
    app::GameSession& game = *session.Value();
    game.RunHeadless(2.0);
    engine::Scene& scene = game.GetScene();
    EXPECT_EQ(scene.GetStore().GetInt("AssistantLevel"), 0);
    EXPECT_LT(scene.GetStore().GetInt("PigRabbitAssistantLevel", -1), 0);
    EXPECT_EQ(app::RunReport::Collect(scene, 0.0).assistants, 1);
    EXPECT_TRUE(ArrivalSpots(scene).empty()) << "no crowd asked for, the arrival area is kept";
}

// The crowd waits on the open ground around the arrival area: every spot is on the mesh,
// a straight walk from the area's centre, and no nearer the desk than the centre, so the
// doorway and the line stay clear.
TEST_F(StressSetupTest, ArrivalSpotsLieOnOpenGroundAwayFromTheDesk) {
    options.visitors = 300;
    auto session = app::GameSession::Open(options);
    ASSERT_TRUE(session) << session.Error();
    engine::Scene& scene = session.Value()->GetScene();
    const std::vector<glm::vec3> spots = ArrivalSpots(scene);
    ASSERT_GE(spots.size(), 100u);
    EXPECT_LE(spots.size(), 300u);

    auto& nav = scene.GetModule<engine::NavMeshWorld>();
    const engine::GameObject* desk = scene.Find("reception-spot");
    ASSERT_NE(desk, nullptr);
    const auto walk = [&nav](glm::vec3 from, glm::vec3 to) {
        engine::PathResult path;
        nav.ComputePath(from, to, path);
        float length = 0.0f;
        for (std::size_t i = 1; i < path.vectorPath.size(); ++i) {
            length += glm::distance(path.vectorPath[i - 1], path.vectorPath[i]);
        }
        return path.error ? -1.0f : length;
    };
    const glm::vec3 centre = spots.front();  // the nearest spot is the centre itself
    const float centreToDesk = walk(centre, desk->GetTransform().GetPosition());
    ASSERT_GT(centreToDesk, 0.0f);
    for (const glm::vec3 spot : spots) {
        const auto onMesh = nav.FindNearestPoint(spot, glm::vec3(0.1f, 1.0f, 0.1f));
        ASSERT_TRUE(onMesh) << spot.x << ", " << spot.z;
        EXPECT_LT(glm::distance(onMesh.Value(), spot), 0.06f) << spot.x << ", " << spot.z;
        const float straight = glm::distance(centre, spot);
        EXPECT_LE(walk(centre, spot), straight * 1.02f + 0.06f) << spot.x << ", " << spot.z;
        EXPECT_GE(walk(spot, desk->GetTransform().GetPosition()), centreToDesk - 1e-3f)
            << spot.x << ", " << spot.z;
    }
}

TEST_F(StressSetupTest, WithoutStressOptionsNothingIsAdded) {
    auto session = app::GameSession::Open(options);
    ASSERT_TRUE(session) << session.Error();
    engine::Scene& scene = session.Value()->GetScene();
    EXPECT_EQ(scene.Find("StressSetup"), nullptr);
    EXPECT_FALSE(scene.GetStore().HasKey("AssistantLevel"));
    EXPECT_TRUE(ArrivalSpots(scene).empty());
}

}  // namespace
