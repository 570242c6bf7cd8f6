/*
 * Drives a pet through MoveToPosition and RunInArea a few frames at a time and compares its
 * position, heading, animator bools and arrival callbacks with what one unit per second on the
 * ground predicts. Pets come from PutDown, which initialises them before a test starts a move. The
 * tests then let time run, at 60 frames per second, and often cut the move short with a pick-up, a
 * new move or a destroyed object. Waits after such a cut outlast what was left, so a leftover
 * movement or callback would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "tests/game/actors/animals/PetFixture.h"

namespace {

using pet_test::PetFixture;
using pet_test::RecordingAnimal;

// The pet's heading about the vertical, as the unit direction of its forward axis on the
// ground.
glm::vec3 Heading(const engine::Transform& transform) {
    // The forward axis must not point straight up or down: with y cleared nothing would be left to
    // normalise.
    glm::vec3 forward = transform.Forward();
    forward.y = 0.0f;
    return glm::normalize(forward);
}

class BaseAnimalMoveTest : public PetFixture {
protected:
    engine::Transform& carrier = Holder("CarrierParticles", {0.0f, 2.0f, 0.0f});
    engine::Transform& pen = Holder("PenCentre", {10.0f, 3.0f, -4.0f});

    RecordingAnimal& PutDown(glm::vec3 position) {
        RecordingAnimal& pet = MakePet(AnimalType::Pig, position);
        // Init takes the holder's point and the shared served counter; with CareId::Nothing the
        // pet can move without going through a station first.
        pet.Init(CareId::Nothing, carrier, servedCount);
        return pet;
    }
};

TEST_F(BaseAnimalMoveTest, AMoveGoesAtOneUnitPerSecondAtThePetsHeightAndThenCallsBack) {
    RecordingAnimal& pet = PutDown({0.0f, 0.5f, 0.0f});
    int arrivals = 0;
    std::vector<bool> boolsOnArrival;
    // The target's height of 9 and the look point's -4 both differ from the pet's 0.5, so using
    // either would show. The look point shares the target's x: seen from the start it lies along
    // (3, 0, 5), but seen from the arrival point it would lie along (0, 0, 5).
    pet.MoveToPosition(MoveTargetPoint({3.0f, 9.0f, 0.0f}, {3.0f, -4.0f, 5.0f}), [&] {
        ++arrivals;
        boolsOnArrival = Bools(pet);
    });
    EXPECT_EQ(Bools(pet), (std::vector<bool>{false, true, false, false})) << "moves in 'sleep'";

    double lowest = 0.5;
    double highest = 0.5;
    // One frame at a time, so that a dip or hop in the middle of the move is caught as well as a
    // wrong height at its end.
    for (int frame = 0; frame < 174; ++frame) {  // 2.9 s
        Frames(1);
        lowest = std::min<double>(lowest, pet.GetTransform().GetPosition().y);
        highest = std::max<double>(highest, pet.GetTransform().GetPosition().y);
    }
    EXPECT_EQ(arrivals, 0);
    EXPECT_NEAR(pet.GetTransform().GetPosition().x, 2.9f, 0.03f) << "linear, 1 unit per second";
    // Brings the total to 3.05 s, just past the 3 s that 3 units take.
    Seconds(0.15);
    EXPECT_EQ(arrivals, 1);
    // Compared exactly: the move must end on the target itself, not within a frame's step of it.
    EXPECT_EQ(pet.GetTransform().GetPosition(), glm::vec3(3.0f, 0.5f, 0.0f));
    EXPECT_EQ(lowest, 0.5);
    EXPECT_EQ(highest, 0.5);
    EXPECT_EQ(boolsOnArrival, (std::vector<bool>{true, false, false, false}))
        << "'onHands' before the completion action";
    // The turn is aimed from where the pet set off, at the look point's ground position.
    EXPECT_NEAR(glm::dot(Heading(pet.GetTransform()), glm::normalize(glm::vec3(3.0f, 0.0f, 5.0f))),
                1.0f, 1e-4f);
}

TEST_F(BaseAnimalMoveTest, TheTurnTakesThreeTenthsOfASecond) {
    RecordingAnimal& pet = PutDown({0.0f, 0.0f, 0.0f});
    // 20 units keep the pet walking through both checks, so the turn is shown to run on its own
    // clock and not over the length of the move.
    pet.MoveToPosition(MoveTargetPoint({20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -5.0f}));
    Seconds(0.15);
    EXPECT_LT(glm::dot(Heading(pet.GetTransform()), glm::vec3(0.0f, 0.0f, -1.0f)), 0.99f);
    // 0.35 s in total, just past the end of the turn.
    Seconds(0.2);
    EXPECT_NEAR(glm::dot(Heading(pet.GetTransform()), glm::vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f);
}

TEST_F(BaseAnimalMoveTest, ANewMoveReplacesTheOneUnderWayWithoutItsCallback) {
    RecordingAnimal& pet = PutDown({0.0f, 0.0f, 0.0f});
    int first = 0;
    int second = 0;
    pet.MoveToPosition(MoveTargetPoint({1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), [&] { ++first; });
    Seconds(0.5);
    // The pet is near (0.5, 0, 0) by now, so this leg is about 2.5 units long and ends within the
    // 3 s below. The first move had only about 0.5 s left, so its callback would also have come by
    // then.
    pet.MoveToPosition(MoveTargetPoint({0.5f, 0.0f, 2.5f}, {0.5f, 0.0f, 2.5f}), [&] { ++second; });
    Seconds(3.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(glm::distance(pet.GetTransform().GetPosition(), glm::vec3(0.5f, 0.0f, 2.5f)), 0.0f,
                1e-5f);
}

// What ends a move under way, with the pet's state the moment after.
struct InterruptCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the pet
    // and the holder come in as arguments.
    void (*interrupt)(BaseAnimal& pet, engine::Transform& holder);
    // In the order Bools returns them: onHands, sleep, takeCare, eat.
    std::vector<bool> bools;
};

const InterruptCase kInterrupts[] = {
    {"TakeOnHands",
     [](BaseAnimal& pet, engine::Transform& holder) { pet.TakeOnHands(holder); },
     {true, false, false, false}},
    {"CompleteCare",
     [](BaseAnimal& pet, engine::Transform&) { pet.CompleteCare(); },
     {false, true, false, false}},
};

TEST_F(BaseAnimalMoveTest, PickingUpOrCompletingCareStopsAMoveAtOnceWithoutItsCallback) {
    for (const InterruptCase& c : kInterrupts) {
        SCOPED_TRACE(c.name);
        RecordingAnimal& pet = PutDown({0.0f, 0.0f, 0.0f});
        int arrivals = 0;
        pet.MoveToPosition(MoveTargetPoint({2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 9.0f}),
                           [&] { ++arrivals; });
        // A quarter of the way through a 2 s move, with the turn already over.
        Seconds(0.5);
        c.interrupt(pet, carrier);
        // Read with no frame run in between, so the interrupting call itself must set the bools.
        EXPECT_EQ(Bools(pet), c.bools);
        const glm::vec3 stopped = pet.GetTransform().GetPosition();
        Seconds(3.0);
        EXPECT_EQ(arrivals, 0);
        EXPECT_EQ(pet.GetTransform().GetPosition(), stopped);
    }
}

TEST_F(BaseAnimalMoveTest, APetPickedUpMidTurnStopsTurning) {
    RecordingAnimal& pet = PutDown({0.0f, 0.0f, 0.0f});
    pet.MoveToPosition(MoveTargetPoint({0.0f, 0.0f, 4.0f}, {-6.0f, 0.0f, 0.0f}));
    // A third of the turn's 0.3 s; the wait after the pick-up would be long enough to finish it.
    Seconds(0.1);
    pet.TakeOnHands(carrier);
    const glm::quat held = pet.GetTransform().GetRotation();
    Seconds(0.5);
    EXPECT_EQ(pet.GetTransform().GetRotation(), held);
}

TEST_F(BaseAnimalMoveTest, AWanderWalksLegsInsideTheCircleWithPausesOfOneToTwoSeconds) {
    const float radius = 2.0f;
    RecordingAnimal& pet = PutDown({10.0f, 0.25f, -4.0f});
    // The centre is at height 3 and the pet at 0.25, directly below it, so a leg aimed at the
    // centre's own height would fail the check on y.
    pet.RunInArea(pen, radius);

    // Sample the wander: each leg is a run of moving frames, each pause a run of still ones.
    std::vector<double> pauses;
    int stillFrames = 0;
    bool moving = true;
    glm::vec3 last = pet.GetTransform().GetPosition();
    // 3600 frames, one minute of game time.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        const glm::vec3 now = pet.GetTransform().GetPosition();
        const glm::vec2 offset(now.x - 10.0f, now.z + 4.0f);
        ASSERT_LE(glm::length(offset), radius + 1e-4f) << "frame " << frame;
        ASSERT_FLOAT_EQ(now.y, 0.25f) << "the pet keeps its height";
        const bool movedNow = now != last;
        if (!movedNow) {
            ++stillFrames;
        } else if (!moving && movedNow) {
            // A pause is recorded only when the pet moves again, so one still open when sampling
            // ends is left out. For example, 75 still frames give 1.25 s.
            pauses.push_back(stillFrames / 60.0);
            stillFrames = 0;
        }
        if (movedNow) {
            stillFrames = 0;
        }
        moving = movedNow;
        last = now;
    }
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_GE(pauses.size(), 10u) << "legs and pauses keep coming";
    for (double pause : pauses) {
        // Counting whole frames can miss the true length slightly, so three frames (0.05 s) are
        // allowed either way: 0.95 to 2.05 s.
        EXPECT_GE(pause, 1.0 - 3.0 / 60.0);
        EXPECT_LE(pause, 2.0 + 3.0 / 60.0);
    }
}

TEST_F(BaseAnimalMoveTest, AWanderingPetFacesTheCentreAsItSetsOff) {
    RecordingAnimal& pet = PutDown({13.0f, 0.0f, -4.0f});
    // The pet starts 3 units from the centre, well outside the circle, so the way to the centre is
    // plainly -X.
    pet.RunInArea(pen, 1.0f);
    Seconds(0.4);
    EXPECT_NEAR(glm::dot(Heading(pet.GetTransform()), glm::vec3(-1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
}

// What ends a wander, whether it happens during a leg or during the pause after one.
TEST_F(BaseAnimalMoveTest, PickingUpAWanderingPetEndsTheWanderInALegOrAPause) {
    for (const bool inPause : {false, true}) {
        SCOPED_TRACE(inPause ? "in a pause" : "in a leg");
        RecordingAnimal& pet = PutDown({10.0f, 0.0f, -4.0f});
        pet.RunInArea(pen, 3.0f);
        // Lets the wander set off before the test looks for movement.
        Frames(2);
        // Moving runs the frames itself, which is why the wait loop has an empty body; its limit
        // of 600 frames (10 s) keeps a pet that goes on walking from hanging the test.
        if (inPause) {
            // Until the first leg has ended.
            for (int frame = 0; frame < 600 && Moving(pet, 1); ++frame) {
            }
            ASSERT_FALSE(Moving(pet, 5));
        } else {
            ASSERT_TRUE(Moving(pet, 5));
        }
        pet.TakeOnHands(carrier);
        const glm::vec3 held = pet.GetTransform().GetPosition();
        // Far longer than the longest pause of 2 s, so a next leg still waiting to start would
        // have begun.
        Seconds(10.0);
        EXPECT_EQ(pet.GetTransform().GetPosition(), held) << "no next leg";
        EXPECT_EQ(Bools(pet), (std::vector<bool>{true, false, false, false}));
    }
}

TEST_F(BaseAnimalMoveTest, AMoveToTheFoodEndsTheWander) {
    RecordingAnimal& pet = PutDown({10.0f, 0.0f, -4.0f});
    pet.RunInArea(pen, 3.0f);
    Seconds(0.5);
    int arrived = 0;
    pet.MoveToPosition(MoveTargetPoint({12.0f, 0.0f, -4.0f}, {13.0f, 0.0f, -4.0f}), [&] {
        ++arrived;
        pet.Eat();
    });
    // After 0.5 s the pet is still near the centre, about 2 units from the target, so it arrives
    // with seconds to spare in which a surviving wander would set off again and spoil the position
    // and bools.
    Seconds(6.0);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(pet.GetTransform().GetPosition(), glm::vec3(12.0f, 0.0f, -4.0f));
    EXPECT_EQ(Bools(pet), (std::vector<bool>{false, false, false, true}))
        << "eating, not wandering";
}

TEST_F(BaseAnimalMoveTest, AWanderStopsWhenItsCentreGoes) {
    RecordingAnimal& pet = PutDown({10.0f, 0.0f, -4.0f});
    pet.RunInArea(pen, 2.0f);
    // The reference pen must not be used after this.
    scene.Destroy(pen.GetGameObject());
    // Leaves time for a leg already under way to run out; the test asks only that the pet has come
    // to rest by then.
    Seconds(8.0);
    const glm::vec3 stopped = pet.GetTransform().GetPosition();
    Seconds(5.0);
    EXPECT_EQ(pet.GetTransform().GetPosition(), stopped);
}

TEST_F(BaseAnimalMoveTest, ADestroyedPetLeavesNoTweenBehind) {
    RecordingAnimal& pet = PutDown({10.0f, 0.0f, -4.0f});
    pet.RunInArea(pen, 2.0f);
    Seconds(0.1);
    scene.Destroy(pet.GetGameObject());
    Seconds(5.0);
    // Counts the tweens of the whole scene, so the test must not start others of its own.
    EXPECT_EQ(scene.GetModule<engine::TweenManager>().Count(), 0);
}

}  // namespace
