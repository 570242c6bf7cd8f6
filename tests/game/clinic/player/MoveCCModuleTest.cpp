/*
 * Pushes a scripted joystick in a headless scene, lets frames run and checks what the movement
 * module makes of it through the mover's velocity, the character's position and facing, and the
 * counted start, stop and move callbacks. A drag start gives the module control, its per-frame
 * routine turns the deflection into a velocity and a heading, and the drag end takes control away.
 * State therefore changes in the frame after an input, so the tests run at least one frame before
 * reading the result. The later tests cover falling, repeated initialisation, destruction and
 * copying.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "engine/object/Scene.h"
#include "tests/game/clinic/player/PlayerSceneFixture.h"

namespace player_test {
namespace {

// The per-frame distances and the air decay below are worked out from this value, so they hold
// only while the scene advances by the same step.
constexpr float kFrame = 1.0f / 60.0f;  // seconds, the headless frame

using ScreenLog = Korvan::Screen::ScreenMessageController;

// --- The deflection threshold ---------------------------------------------------------

struct DeflectionCase {
    // Also used as the generated test's suffix, so it must be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    float deflection;  // to the right, 0..1
    bool moves;
    // Deflection times the 5 m/s full speed, so 0.3 gives 1.5; below the threshold it is zero.
    float speed;  // m/s once up to speed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing case is printed as raw bytes.
void PrintTo(const DeflectionCase& c, std::ostream* os) {
    *os << c.name;
}

class DeflectionTest : public PlayerSceneFixture,
                       public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(DeflectionTest, MovesFromTheThresholdOnAndAlwaysTurnsTowardTheDeflection) {
    const DeflectionCase& c = GetParam();
    const glm::vec3 start = Position();
    Push({c.deflection, 0.0f});
    // Half a second leaves time to finish both speeding up and turning, so the checks below read
    // settled values.
    Seconds(0.5);

    EXPECT_EQ(move.IsMove(), c.moves);
    EXPECT_EQ(starts, c.moves ? 1 : 0);
    EXPECT_EQ(stops, 0);
    EXPECT_NEAR(PlanarSpeed(mover.GetVelocity()), c.speed, 1e-3f);
    if (c.moves) {
        // Half of what full speed would cover in 0.5 s, which leaves room for speeding up from
        // rest. At 5 m/s the bound is 1.25 m.
        EXPECT_GT(Position().x - start.x, 0.5f * c.speed * 0.5f);
        // OnMove reports the mover's speed before each frame's move: from rest up to speed.
        ASSERT_FALSE(speeds.empty());
        EXPECT_FLOAT_EQ(speeds.front(), 0.0f);
        EXPECT_NEAR(speeds.back(), c.speed, 1e-3f);
    } else {
        EXPECT_NEAR(glm::distance(Position(), start), 0.0f, 1e-4f);
        EXPECT_TRUE(speeds.empty());
    }
    // Turned from +Z to face the push, moving or not.
    EXPECT_LT(AngleBetween(Forward(), {1.0f, 0.0f, 0.0f}), 1.0f);
}

// The pair 0.29 and 0.3 brackets the threshold and shows that the threshold itself counts as
// moving. Speed is not rescaled above it: 0.3 starts straight at 1.5 m/s rather than creeping up
// from zero.
INSTANTIATE_TEST_SUITE_P(MoveCCModule, DeflectionTest,
                         ::testing::Values(DeflectionCase{"below", 0.29f, false, 0.0f},
                                           DeflectionCase{"at", 0.3f, true, 1.5f},
                                           DeflectionCase{"half", 0.5f, true, 2.5f},
                                           DeflectionCase{"full", 1.0f, true, 5.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Camera-relative walking ----------------------------------------------------------

struct CameraCase {
    const char* name;
    bool hasCamera;
    float heading;   // degrees
    glm::vec2 push;  // joystick deflection
    // For a heading h, pushing up walks along (sin h, 0, cos h) and pushing right along (cos h, 0,
    // -sin h).
    glm::vec3 walk;  // expected direction of travel
    glm::vec3 face;  // expected facing: the stick's own axes, whatever the camera
};

void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraHeadingTest : public PlayerSceneFixture,
                          public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraHeadingTest, PushingUpWalksAwayFromTheCameraWhileFacingKeepsTheStickAxes) {
    const CameraCase& c = GetParam();
    // Without a camera the stick's axes are world axes: up is +Z and right is +X.
    if (c.hasCamera) {
        MakeCamera(c.heading);
    }
    Push(c.push);
    Seconds(0.5);

    const glm::vec3 velocity = mover.GetVelocity();
    EXPECT_NEAR(PlanarSpeed(velocity), 5.0f, 1e-3f);
    // The vertical part is dropped so that only the direction over the ground is compared.
    EXPECT_LT(AngleBetween({velocity.x, 0.0f, velocity.z}, c.walk), 0.01);
    EXPECT_LT(AngleBetween(Forward(), c.face), 1.0f);
}

// At heading 90, up becomes +X and right becomes -Z, while the facing stays at +Z and +X. Heading
// 0 must match the case without a camera. The right-hand pushes catch a mirrored rotation, which
// up alone at 0 and 180 would not show.
INSTANTIATE_TEST_SUITE_P(
    MoveCCModule, CameraHeadingTest,
    ::testing::Values(CameraCase{"NoCameraUp", false, 0.0f, {0, 1}, {0, 0, 1}, {0, 0, 1}},
                      CameraCase{"Heading0Up", true, 0.0f, {0, 1}, {0, 0, 1}, {0, 0, 1}},
                      CameraCase{"Heading90Up", true, 90.0f, {0, 1}, {1, 0, 0}, {0, 0, 1}},
                      CameraCase{"Heading90Right", true, 90.0f, {1, 0}, {0, 0, -1}, {1, 0, 0}},
                      CameraCase{"Heading180Up", true, 180.0f, {0, 1}, {0, 0, -1}, {0, 0, 1}},
                      CameraCase{"Heading270Right", true, 270.0f, {1, 0}, {0, 0, 1}, {1, 0, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Starting, stopping and coasting --------------------------------------------------

using MoveCCModuleTest = PlayerSceneFixture;

TEST_F(MoveCCModuleTest, ReleasingStopsOnceInTheNextFrameAndCoastsWithoutOnMove) {
    Push({0.0f, 1.0f});
    Seconds(0.5);
    ASSERT_TRUE(move.IsMove());
    ASSERT_EQ(starts, 1);
    // Clears the start already counted, so the zero expected for starts below speaks only of the
    // time after the release.
    ResetCounts();

    Release();
    EXPECT_TRUE(move.IsMove()) << "the state changes in the move routine, not in the handler";
    // Taken before the stopping frame, so the coasting distance includes that frame.
    const glm::vec3 released = Position();
    Frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(move.IsMove());

    Seconds(0.5);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(speeds.empty()) << "no OnMove while coasting to a stop";
    // The mover brakes it (from 5 m/s at 20 m/s² and 8/s: about 0.14 s, some 0.3 m).
    EXPECT_GT(Position().z - released.z, 0.1f);
    EXPECT_LT(Position().z - released.z, 0.6f);
    EXPECT_NEAR(PlanarSpeed(mover.GetVelocity()), 0.0f, 1e-4f);
    // And it keeps facing where it walked.
    EXPECT_LT(AngleBetween(Forward(), {0.0f, 0.0f, 1.0f}), 0.1f);
}

// The drag never ends here; only the direction changes, so the stop and the second start come from
// the threshold alone. 0.2 lies below 0.3 and 0.8 above it.
TEST_F(MoveCCModuleTest, FallingBelowTheThresholdMidDragStopsAndRisingAboveStartsAgain) {
    Push({0.0f, 1.0f});
    Frames(10);
    stick.SetDirection({0.0f, 0.2f});
    Frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(move.IsMove());
    stick.SetDirection({0.0f, 0.8f});
    Frames(1);
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(move.IsMove());
    // Further frames above the threshold must not raise the start again; it marks the change, not
    // the state.
    Frames(10);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 1);
}

TEST_F(MoveCCModuleTest, EachDragStartPutsStartMoveOnTheScreenOnce) {
    Push({0.0f, 1.0f});
    Frames(2);
    Release();
    Frames(2);
    Push({1.0f, 0.0f});
    Frames(2);

    // The log is reached through a static call, so a count of two holds only if it was empty when
    // the test began.
    const auto& messages = ScreenLog::LogMessages();
    ASSERT_EQ(messages.size(), 2u);
    for (const Korvan::Screen::ScreenMessageBlock& block : messages) {
        EXPECT_EQ(block.Message, "Start Move");
        EXPECT_FALSE(block.Color.has_value());
        EXPECT_FALSE(block.Bold);
    }
}

TEST_F(MoveCCModuleTest, StopMoveDropsControlUntilTheNextDragStarts) {
    Push({0.0f, 1.0f});
    Frames(10);
    // Called in mid-drag, and like a release it shows only after the next frame.
    move.StopMove();
    Frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(move.IsMove());

    // Still dragging, but the stick no longer counts, not even to turn.
    stick.SetDirection({1.0f, 0.0f});
    Seconds(0.3);
    EXPECT_FALSE(move.IsMove());
    EXPECT_NEAR(PlanarSpeed(mover.GetVelocity()), 0.0f, 1e-4f);
    EXPECT_LT(AngleBetween(Forward(), {0.0f, 0.0f, 1.0f}), 0.1f);

    // The release has to come first: only a new drag start hands control back, and a changed
    // direction within the old drag does not.
    Release();
    Push({1.0f, 0.0f});
    Seconds(0.3);
    EXPECT_TRUE(move.IsMove());
    // The first push and this one; the direction change in between added none.
    EXPECT_EQ(starts, 2);
}

TEST_F(MoveCCModuleTest, ADisabledMoverLeavesTheCharacterAloneUntilEnabledAgain) {
    mover.SetEnabled(false);
    const glm::vec3 start = Position();
    Push({1.0f, 0.0f});
    Seconds(0.3);
    EXPECT_FALSE(move.IsMove());
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(speeds.empty());
    // Compared exactly, because a disabled mover must not shift the character even by a rounding
    // error.
    EXPECT_EQ(Position(), start);
    EXPECT_LT(AngleBetween(Forward(), {0.0f, 0.0f, 1.0f}), 1e-3f);

    // No new push follows. The drag that began while the mover was disabled is still remembered,
    // so enabling alone starts the movement.
    mover.SetEnabled(true);
    Seconds(0.3);
    EXPECT_TRUE(move.IsMove());
    EXPECT_EQ(starts, 1);
    EXPECT_GT(Position().x, start.x + 0.5f);
}

TEST_F(MoveCCModuleTest, SetCharacteristicsChangesTheFullDeflectionSpeedButMaxSpeedStillCaps) {
    move.SetCharacteristics(2.0f, 0.1f);
    Push({0.0f, 1.0f});
    Seconds(0.5);
    EXPECT_NEAR(PlanarSpeed(mover.GetVelocity()), 2.0f, 1e-3f);

    // Set in mid-drag, so the new speed applies without another Init or another drag start. 8 m/s
    // is asked for and 5 m/s comes out.
    move.SetCharacteristics(8.0f, 0.1f);
    Seconds(0.5);
    EXPECT_NEAR(PlanarSpeed(mover.GetVelocity()), 5.0f, 1e-3f) << "maxSpeed is the mover's cap";
}

TEST_F(MoveCCModuleTest, ASecondInitTakesTheNewTuningAndListensToTheJoystickOnce) {
    move.maxSpeed = 3.0f;
    // Counted after the fixture's own Init, so an equal count afterwards means the second Init
    // replaced the subscription instead of adding one.
    const std::size_t listeners = joystick.OnDragStart.Count();
    move.Init(joystick, player);
    EXPECT_EQ(joystick.OnDragStart.Count(), listeners);
    EXPECT_EQ(joystick.OnDragEnd.Count(), listeners);

    Push({0.0f, 1.0f});
    Seconds(0.5);
    EXPECT_NEAR(PlanarSpeed(mover.GetVelocity()), 3.0f, 1e-3f);
    EXPECT_EQ(starts, 1);
    // A doubled subscription would log the message twice for this single push.
    EXPECT_EQ(ScreenLog::LogMessages().size(), 1u);

    // One routine: a frame moves the character by one frame's worth, not two.
    const glm::vec3 before = Position();
    Frames(1);
    // At 3 m/s one frame covers 3/60 = 0.05 m; two routines moving the character would cover 0.1
    // m.
    EXPECT_NEAR(Position().z - before.z, 3.0f * kFrame, 1e-3f);
}

TEST_F(MoveCCModuleTest, InitDuringADragWaitsForTheNextDragStart) {
    Push({0.0f, 1.0f});
    Frames(5);
    // The stick is still held, but Init forgets the running drag, so the start count stays at one
    // until the stick is released and pushed again.
    move.Init(joystick, player);
    Frames(5);
    EXPECT_FALSE(move.IsMove());
    EXPECT_EQ(starts, 1);
    Release();
    Push({0.0f, 1.0f});
    Frames(2);
    EXPECT_TRUE(move.IsMove());
}

// --- Off a ledge ----------------------------------------------------------------------

class LedgeTest : public PlayerSceneFixture {
protected:
    static constexpr float kLedgeZ = 1.0f;  // metres ahead of the character

    // The ground ends just ahead of the character; 5 m below is a lower floor.
    void BuildGround() override {
        // The boxes are given by their lowest and highest corners, so the tops lie at y = 0 and y
        // = -5. The lower floor reaches far beyond the ledge to catch the character wherever it
        // comes down.
        Floor({-5.0f, -1.0f, -5.0f}, {5.0f, 0.0f, kLedgeZ});
        Floor({-50.0f, -6.0f, -50.0f}, {50.0f, -5.0f, 50.0f});
    }
};

TEST_F(LedgeTest, AirborneTheCharacterOnlyFallsAndSlowsByAirFrictionUntilItLands) {
    Push({0.0f, 1.0f});
    int guard = 0;
    // Runs until the character is both off the ground and 0.4 m past the edge, so that the edge
    // cannot disturb the fall. The limit of 120 frames, two seconds, keeps a character that never
    // falls from hanging the test; the asserts below then say which condition failed.
    while ((mover.IsGrounded() || Position().z < kLedgeZ + 0.4f) && ++guard < 120) {
        Frames(1);
    }
    ASSERT_FALSE(mover.IsGrounded()) << "the character should have walked off the ledge";
    ASSERT_GT(Position().z, kLedgeZ + 0.4f) << "and be clear of its edge";
    EXPECT_TRUE(move.IsMove()) << "still driven in the air";

    // Steer sideways in the air: with no acceleration nothing is gained that way, and the
    // forward speed wears off by air friction alone (0.5/s, against 8/s on the ground),
    // while gravity adds 9.81 m/s² downward.
    stick.SetDirection({1.0f, 0.0f});
    glm::vec3 previous = mover.GetVelocity();
    // Enough forward speed must remain for the decay to be measurable frame by frame.
    ASSERT_GT(previous.z, 4.0f);
    // About 0.9917 per frame, so 5 m/s becomes roughly 4.96 m/s after the first one.
    const float decay = std::exp(-0.5f * kFrame);
    int airborneFrames = 0;
    for (;;) {
        Frames(1);
        // Checked before the expectations, because the landing frame no longer follows the
        // airborne rules. The limit of 240 frames ends a fall that never lands.
        if (mover.IsGrounded() || airborneFrames > 240) {
            break;
        }
        ++airborneFrames;
        const glm::vec3 velocity = mover.GetVelocity();
        EXPECT_NEAR(velocity.x, 0.0f, 1e-5f) << "frame " << airborneFrames;
        EXPECT_NEAR(velocity.z, previous.z * decay, 1e-4f) << "frame " << airborneFrames;
        EXPECT_NEAR(velocity.y, previous.y - 9.81f * kFrame, 1e-3f) << "frame " << airborneFrames;
        previous = velocity;
    }
    // Falling 5 m from rest takes sqrt(2 * 5 / 9.81), about 1.01 s or 60 frames. Part of the fall
    // is already over when counting begins, hence the lower bound.
    EXPECT_GT(airborneFrames, 30) << "a 5 m fall takes about a second";
    ASSERT_TRUE(mover.IsGrounded());
    EXPECT_NEAR(Position().y, -5.0f, 0.05f);

    // Grounded again: full acceleration toward the stick, ground friction on the rest.
    Seconds(1.0);
    const glm::vec3 velocity = mover.GetVelocity();
    EXPECT_NEAR(velocity.x, 5.0f, 1e-3f);
    EXPECT_NEAR(velocity.z, 0.0f, 0.01f);
}

// --- Lifetime -------------------------------------------------------------------------

// An owner that can let its module go while it lives on.
class DroppingOwner final : public engine::Cloneable<DroppingOwner> {
public:
    // Held by pointer so that a test can destroy the module while its owner and the joystick live
    // on.
    std::unique_ptr<MoveCCModule> move = std::make_unique<MoveCCModule>();
    DroppingOwner() = default;
    // A unique_ptr cannot be copied, so a cloned owner gets a fresh module of its own instead of
    // sharing this one.
    DroppingOwner(const DroppingOwner& other)
        : engine::Cloneable<DroppingOwner>(other), move(std::make_unique<MoveCCModule>()) {}
};

TEST_F(MoveCCModuleTest, AModuleThatGoesStopsItsRoutineAndLeavesTheJoystick) {
    DroppingOwner& owner = character.AddComponent<DroppingOwner>();
    const std::size_t listeners = joystick.OnDragStart.Count();
    // Uses the fixture's mover, so two modules listen to the same joystick until this one is
    // dropped.
    owner.move->characterMovement = &mover;
    owner.move->Init(joystick, owner);
    EXPECT_EQ(joystick.OnDragStart.Count(), listeners + 1);

    owner.move.reset();
    EXPECT_EQ(joystick.OnDragStart.Count(), listeners);
    EXPECT_EQ(joystick.OnDragEnd.Count(), listeners);
    Push({0.0f, 1.0f});
    Seconds(0.2);  // the fixture's own module still drives; nothing touches the gone one
    Release();
    Frames(2);
    // Counted through the fixture's module, which must still see the release after the other one
    // has gone.
    EXPECT_EQ(stops, 1);
}

TEST_F(MoveCCModuleTest, DestroyingTheCharacterEndsTheRoutineAndTheSubscriptions) {
    const std::size_t listeners = joystick.OnDragStart.Count();
    scene.Destroy(character);
    Frames(1);
    // One fewer, because the fixture's module went with its character.
    EXPECT_EQ(joystick.OnDragStart.Count(), listeners - 1);
    // Nothing is expected of these calls beyond running through: they raise the drag events and
    // frames that would reach a module still subscribed or a routine still alive.
    Push({0.0f, 1.0f});
    Frames(5);
    Release();
    Frames(1);
}

TEST_F(MoveCCModuleTest, ACopiedCharacterGetsTheTuningAndItsOwnMoverButStartsUninitialised) {
    move.maxSpeed = 4.0f;
    // The original is copied while it moves, so a running state carried over by mistake would show
    // in the copy.
    Push({0.0f, 1.0f});
    Frames(5);
    ASSERT_TRUE(move.IsMove());

    engine::GameObject& copy = scene.Instantiate(character);
    PlayerStub* copied = copy.GetComponent<PlayerStub>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->move.maxSpeed, 4.0f);
    // The pointer has to lead to the copy's own mover; one still leading to the original would
    // make the copy drive the wrong character.
    EXPECT_EQ(copied->move.characterMovement, copy.GetComponent<engine::CharacterMover>());
    EXPECT_FALSE(copied->move.IsMove());
    EXPECT_TRUE(copied->move.OnStartMove.Empty());

    const glm::vec3 copyStart = copy.GetTransform().GetPosition();
    // The stick is still held during these frames, so a copy that had subscribed or started a
    // routine would have a push to follow.
    Frames(10);
    EXPECT_EQ(copy.GetTransform().GetPosition(), copyStart) << "no routine runs on the copy";
}

}  // namespace
}  // namespace player_test
