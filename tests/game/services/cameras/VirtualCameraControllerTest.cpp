#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/log/MemoryLogSink.h"
#include "game/services/cameras/VirtualCameraController.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::CameraBlendStyle;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The clinic's camera rig: the real camera with its brain, the two shots as the scene holds
// them (enabled, at the virtual cameras' default priority) and the controller wired to them.
class VirtualCameraControllerTest : public testing_support::SceneFixture {
protected:
    static constexpr glm::vec3 kChoosePosition{0, 3, -4};
    static constexpr glm::vec3 kIdlePosition{10, 12, -10};

    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    engine::GameObject& cameraObject = Object("main camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::CameraBrain& brain = cameraObject.AddComponent<engine::CameraBrain>();
    engine::VirtualCamera& choose = Shot("choose camera", kChoosePosition);
    engine::VirtualCamera& idle = Shot("idle camera", kIdlePosition);
    VirtualCameraController& controller = Controller();

    engine::VirtualCamera& Shot(const char* name, glm::vec3 position) {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::VirtualCamera>();
    }
    VirtualCameraController& Controller() {
        auto& added = Object("camera controller").AddComponent<VirtualCameraController>();
        added.brain = &brain;
        added.chooseCamera = &choose;
        added.idleCamera = &idle;
        return added;
    }
    glm::vec3 Position() const { return cameraObject.GetTransform().GetPosition(); }
    bool HasError() const {
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.level == engine::LogLevel::Error) {
                return true;
            }
        }
        return false;
    }
};

// The first shot of a launch, for a first-time player and a returning one: only that shot
// is enabled, at priority 4, and the real camera is on it in the first frame, unblended.
TEST_F(VirtualCameraControllerTest, InitPutsTheFirstShotInPlaceAtOnce) {
    struct Case {
        bool showChooseCamera;
        const char* live;
    };
    for (const Case& c : {Case{true, "choose camera"}, Case{false, "idle camera"}}) {
        SCOPED_TRACE(c.live);
        engine::VirtualCamera& live = c.showChooseCamera ? choose : idle;
        engine::VirtualCamera& other = c.showChooseCamera ? idle : choose;
        // The brain's scene blend is a long one; Init must not use it.
        brain.SetDefaultBlend(CameraBlendStyle::Linear, 5.0f);

        controller.Init(c.showChooseCamera);
        EXPECT_TRUE(live.IsEnabled());
        EXPECT_EQ(live.priority, VirtualCameraController::LivePriority);
        EXPECT_FALSE(other.IsEnabled());
        EXPECT_EQ(controller.CurrentCamera(), &live);
        EXPECT_EQ(brain.defaultBlend.style, CameraBlendStyle::Linear);
        EXPECT_EQ(brain.defaultBlend.duration, 0.0f);
        EXPECT_EQ(controller.AllCameras(), (std::vector<engine::VirtualCamera*>{&choose, &idle}));

        Frames(1);
        EXPECT_EQ(brain.LiveCamera(), &live);
        EXPECT_FALSE(brain.IsBlending());
        ExpectNear(Position(), live.GetTransform().GetPosition());
        Seconds(2.0);
        EXPECT_EQ(brain.LiveCamera(), &live);
    }
    EXPECT_FALSE(HasError());
}

// First launch: the avatar is chosen and the camera glides to the play area in one second.
TEST_F(VirtualCameraControllerTest, IdleCameraBlendsFromTheChoiceShotInOneSecond) {
    controller.Init(true);
    Frames(1);
    ExpectNear(Position(), kChoosePosition);

    controller.IdleCamera();
    EXPECT_TRUE(idle.IsEnabled());
    EXPECT_EQ(idle.priority, VirtualCameraController::LivePriority);
    EXPECT_FALSE(choose.IsEnabled());
    EXPECT_EQ(choose.priority, 0);
    EXPECT_EQ(brain.defaultBlend.style, CameraBlendStyle::Linear);
    EXPECT_EQ(brain.defaultBlend.duration, 1.0f);

    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &idle);
    EXPECT_TRUE(brain.IsBlending());
    Seconds(0.5);
    ExpectNear(Position(), (kChoosePosition + kIdlePosition) * 0.5f);
    Seconds(0.5);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), kIdlePosition);
}

// A returning player's start-up asks for the idle shot once more; it is live already, so
// nothing changes, not even the brain's blend, and no blend starts.
TEST_F(VirtualCameraControllerTest, IdleCameraWhileIdleIsLiveChangesNothing) {
    controller.Init(false);
    Frames(1);
    brain.SetDefaultBlend(CameraBlendStyle::Cut, 7.0f);
    idle.priority = 9;

    controller.IdleCamera();
    EXPECT_EQ(brain.defaultBlend.style, CameraBlendStyle::Cut);
    EXPECT_EQ(brain.defaultBlend.duration, 7.0f);
    EXPECT_EQ(idle.priority, 9);
    EXPECT_FALSE(choose.IsEnabled());
    Frames(1);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), kIdlePosition);
}

TEST_F(VirtualCameraControllerTest, ManagedCamerasAreKeptOnceAndOnlyTheyAreTouched) {
    engine::VirtualCamera& stranger = Shot("stranger", {});
    controller.Init(true);
    EXPECT_TRUE(stranger.IsEnabled());

    controller.AddCamera(choose);
    controller.AddCamera(stranger);
    controller.AddCamera(stranger);
    EXPECT_EQ(controller.AllCameras(),
              (std::vector<engine::VirtualCamera*>{&choose, &idle, &stranger}));

    controller.DeactivateAll();
    EXPECT_FALSE(choose.IsEnabled());
    EXPECT_FALSE(idle.IsEnabled());
    EXPECT_FALSE(stranger.IsEnabled());

    stranger.SetEnabled(true);
    controller.ClearCameras();
    EXPECT_TRUE(controller.AllCameras().empty());
    controller.DeactivateAll();
    EXPECT_TRUE(stranger.IsEnabled());
}

// Any camera can be made live with any blend; the one before it drops to priority 0.
TEST_F(VirtualCameraControllerTest, ActivateCameraHandsOverWithTheGivenBlend) {
    engine::VirtualCamera& closeUp = Shot("close-up", {1, 1, 1});
    controller.Init(false);
    controller.ActivateCamera(closeUp, CameraBlendStyle::Cut, 0.25f);
    EXPECT_TRUE(closeUp.IsEnabled());
    EXPECT_EQ(closeUp.priority, VirtualCameraController::LivePriority);
    EXPECT_FALSE(idle.IsEnabled());
    EXPECT_EQ(idle.priority, 0);
    EXPECT_EQ(brain.defaultBlend.style, CameraBlendStyle::Cut);
    EXPECT_EQ(brain.defaultBlend.duration, 0.25f);
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &closeUp);
}

// Scene faults cost the shot, not the game: an error names what is missing.
TEST_F(VirtualCameraControllerTest, UnsetReferencesAreReportedAndSkipped) {
    controller.chooseCamera = nullptr;
    controller.Init(true);
    EXPECT_TRUE(HasError());
    EXPECT_EQ(controller.CurrentCamera(), nullptr);
    EXPECT_FALSE(idle.IsEnabled());
    EXPECT_EQ(controller.AllCameras(), (std::vector<engine::VirtualCamera*>{&idle}));

    controller.brain = nullptr;
    controller.IdleCamera();
    EXPECT_TRUE(idle.IsEnabled());
    EXPECT_EQ(idle.priority, VirtualCameraController::LivePriority);
    EXPECT_EQ(controller.CurrentCamera(), &idle);
}

}  // namespace
