#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/CloneMap.h"
#include "tests/game/actors/movement/PathMoveFixture.h"

namespace {

using path_move_test::GroundAngle;
using path_move_test::GroundDistance;
using path_move_test::MoveTargetPoint;
using path_move_test::PathfindingMoveModule;
using path_move_test::PathMoveFixture;
using Strings = std::vector<std::string>;

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A 20 x 20 floor with nothing on it and one person standing at `from`.
class PathfindingMoveLifecycleTest : public PathMoveFixture {
protected:
    path_move_test::Person& Standing(glm::vec3 from = {-6, 0, 0}) {
        Floor();
        BuildNav();
        path_move_test::Person& person = AddPerson("visitor", from);
        Frames(2);
        return person;
    }
    // Walks until OnStartMove, and then a little.
    void WalkAWhile(path_move_test::Person& person, glm::vec3 to, double seconds = 0.3) {
        person.Go(to, to + glm::vec3(0, 0, 1));
        ASSERT_TRUE(RunUntil([&] { return person.Count("OnStartMove") == 1; }, 1.0));
        Seconds(seconds);
    }
    bool Completed(const path_move_test::Person& person) const {
        return person.owner->completedAt.has_value();
    }
};

// Within notMoveDistance (+ the avoidance) of the target there is no walk: no start and no
// end event, but the person turns, and the wait ends once the turn is over.
TEST_F(PathfindingMoveLifecycleTest, TargetInRangeAtTheStartOnlyTurns) {
    const struct {
        const char* name;
        glm::vec3 target;
        float targetAvoidance;
    } cases[] = {
        {"within notMoveDistance", {0.05f, 0, 0}, 0.0f},
        {"within the avoidance", {1.05f, 0, 0}, 1.0f},
    };
    Floor();
    BuildNav();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path_move_test::Person& person = AddPerson("visitor", {0, 0, 0}, {0, 0, 1});
        person.module->endMoveRotationSpeed = 90.0f;  // a quarter turn in one second
        Frames(2);
        const glm::vec3 lookTarget(-5, 0, 0);
        person.Go(c.target, lookTarget, c.targetAvoidance);
        ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 3.0));

        EXPECT_TRUE(person.Events().empty());
        const Strings messages = person.Messages();
        ASSERT_EQ(messages.size(), 6u);
        EXPECT_EQ(messages[0], "Set Target");
        EXPECT_EQ(messages[1], "Recalculate Path...");
        EXPECT_EQ(messages[2], "Path recalculated!");
        EXPECT_TRUE(StartsWith(messages[3], "Remaining Distance: ")) << messages[3];
        EXPECT_EQ(messages[4], "Target in range. Not move");
        EXPECT_EQ(messages[5], "Begin end move");
        EXPECT_LT(GroundAngle(person.Forward(), lookTarget), 0.5f);
        const double turnStarted = person.Find("Begin end move")->time;
        EXPECT_GE(*person.owner->completedAt, turnStarted + 1.0);
        EXPECT_LE(*person.owner->completedAt, turnStarted + 1.0 + 3 * kFrame);
        EXPECT_FALSE(person.module->WaitForStopOnce()->EventHappened()) << "nobody walked";
        EXPECT_TRUE(person.module->LastMoveArrived()) << "in range counts as there";
        EXPECT_LT(GroundDistance(person.Position(), {0, 0, 0}), 1e-3f);
        scene.Destroy(*person.object);
        Frames(1);
    }
}

TEST_F(PathfindingMoveLifecycleTest, SecondTargetWhileWalkingContinuesTheSameWalk) {
    path_move_test::Person& person = Standing();
    WalkAWhile(person, {6, 0, 0});
    const glm::vec3 second(0, 0, 4);
    person.Go(second, {0, 0, 8});
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 10.0));

    EXPECT_EQ(person.Count("OnStartMove"), 1);
    EXPECT_EQ(person.Count("OnEndMove"), 1);
    EXPECT_EQ(person.Events().back(), "OnEndMove");
    const Strings messages = person.MessagesWithoutRepaths();
    ASSERT_EQ(messages.size(), 8u);
    EXPECT_EQ(messages[0], "Set Target");
    EXPECT_EQ(messages[2], "Start move");
    EXPECT_EQ(messages[3], "Set Target");
    EXPECT_TRUE(StartsWith(messages[4], "Remaining Distance: ")) << messages[4];
    EXPECT_EQ(messages[5], "Continue move");
    EXPECT_EQ(messages[6], "Begin end move");
    EXPECT_EQ(messages[7], "End move");
    EXPECT_LE(GroundDistance(person.Position(), second), 0.15f);
}

TEST_F(PathfindingMoveLifecycleTest, SoftStopEndsTheWalkAtTheNextFrameAndLaterChangesNothing) {
    path_move_test::Person& person = Standing();
    WalkAWhile(person, {6, 0, 0});
    person.module->StopMove(false);
    EXPECT_EQ(person.Messages().back(), "Stop move ");
    EXPECT_EQ(person.Find("Begin end move"), nullptr);
    Frames(1);
    ASSERT_NE(person.Find("Begin end move"), nullptr) << "ended in the frame after the stop";
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 2.0));
    EXPECT_EQ(person.Events().back(), "OnEndMove");
    EXPECT_EQ(person.Events()[person.Events().size() - 2], "OnChangeSpeed 0");
    EXPECT_GT(GroundDistance(person.Position(), {6, 0, 0}), 5.0f) << "stopped on the way";

    // After the move is complete (and the person has braked to a stand) a soft stop is only
    // a message.
    Seconds(0.5);
    person.ClearJournal();
    const glm::vec3 standing = person.Position();
    person.module->StopMove(false);
    person.owner->WaitForMove();
    Frames(30);
    EXPECT_EQ(person.Messages(), Strings{"Stop move "});
    EXPECT_TRUE(person.Events().empty());
    EXPECT_TRUE(Completed(person)) << "the move is still complete";
    EXPECT_LT(GroundDistance(person.Position(), standing), 0.05f);
}

// A complete stop fires nothing and leaves the wait holding; the walk is not over for the
// events either, so the next target continues it.
TEST_F(PathfindingMoveLifecycleTest, CompleteStopIsSilentAndTheNextTargetContinuesTheWalk) {
    path_move_test::Person& person = Standing();
    WalkAWhile(person, {6, 0, 0});
    person.ClearJournal();
    person.module->StopMove(true);
    Seconds(1.0);
    const glm::vec3 stopped = person.Position();
    Seconds(1.0);
    EXPECT_EQ(person.Messages(), Strings{"Stop move COMPLETELY"});
    EXPECT_TRUE(person.Events().empty());
    EXPECT_FALSE(Completed(person));
    EXPECT_LT(GroundDistance(person.Position(), stopped), 1e-3f) << "the idle drive holds it";

    person.Go(stopped + glm::vec3(2, 0, 0), stopped + glm::vec3(4, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 5.0));
    EXPECT_EQ(person.Count("Continue move"), 1);
    EXPECT_EQ(person.Count("OnStartMove"), 0);
    EXPECT_EQ(person.Count("OnEndMove"), 1);
}

// A turn cut short runs no end: OnEndMove comes only when a later move ends, and the wait
// holds until then.
TEST_F(PathfindingMoveLifecycleTest, LookAtOrANewTargetDuringTheFinalTurnCancelsItsEnd) {
    const glm::vec3 lookPoint(-3, 0, -5);
    const struct {
        const char* name;
        bool lookAt;  // LookAt, else a new target
    } cases[] = {{"LookAt", true}, {"SetTarget", false}};
    Floor();
    BuildNav();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path_move_test::Person& person = AddPerson("visitor", {-6, 0, 0}, {0, 0, 1});
        person.module->endMoveRotationSpeed = 30.0f;  // three seconds for the quarter turn
        Frames(2);
        person.Go({-3, 0, 0}, {-3, 0, 5});
        ASSERT_TRUE(RunUntil([&] { return person.Find("Begin end move") != nullptr; }, 3.0));
        Seconds(0.5);
        if (c.lookAt) {
            person.module->LookAt(lookPoint);
            Seconds(8.0);
            EXPECT_LT(GroundAngle(person.Forward(), lookPoint - person.Position()), 0.5f);
            EXPECT_EQ(person.Count("OnEndMove"), 0);
            EXPECT_FALSE(Completed(person));
        }
        person.Go({-3, 0, 2}, {-3, 0, 5});
        ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 10.0));
        EXPECT_EQ(person.Count("OnStartMove"), 1);
        EXPECT_EQ(person.Count("Continue move"), 1);
        EXPECT_EQ(person.Count("OnEndMove"), 1);
        EXPECT_EQ(person.Count("Begin end move"), 2);
        scene.Destroy(*person.object);
        Frames(1);
    }
}

TEST_F(PathfindingMoveLifecycleTest, DisabledModuleIgnoresTargets) {
    path_move_test::Person& person = Standing();
    person.module->SetEnable(false);
    EXPECT_FALSE(person.mover->IsEnabled());
    EXPECT_FALSE(person.agent->IsEnabled());
    person.ClearJournal();

    person.module->SetTarget(MoveTargetPoint({6, 0, 0}, {6, 0, 1}), 0.0f);
    EXPECT_FALSE(person.seeker->IsPending());
    Seconds(1.0);
    EXPECT_TRUE(person.journal.empty());
    EXPECT_LT(GroundDistance(person.Position(), {-6, 0, 0}), 1e-3f);

    person.module->SetEnable(true);
    EXPECT_TRUE(person.mover->IsEnabled());
    EXPECT_TRUE(person.agent->IsEnabled());
    person.Go({6, 0, 0}, {6, 0, 1});
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 6.0));
    EXPECT_EQ(person.Count("OnStartMove"), 1);
    EXPECT_LE(GroundDistance(person.Position(), {6, 0, 0}), 0.15f);
}

// Each frame's speed is compared with the previous frame's: a speed drifting by 0.05 a
// frame is never reported however far it drifts; a jump is, before CurrentSpeed takes it.
TEST_F(PathfindingMoveLifecycleTest, SpeedChangesAreReportedFrameToFrame) {
    path_move_test::Person& person = Standing({-9, 0, 0});
    person.module->slowdownDistance = 0.0f;  // the walking speed is the maximum speed
    WalkAWhile(person, {9, 0, 0}, 0.05);
    person.ClearJournal();

    float speed = person.module->speed;
    for (int frame = 0; frame < 20; ++frame) {
        speed += 0.05f;
        person.module->SetSpeed(speed);
        Frames(1);
    }
    EXPECT_TRUE(person.Events().empty());
    EXPECT_NEAR(person.module->CurrentSpeed(), 6.0f, 1e-4f) << "drifted by a whole 1";

    person.module->SetSpeed(6.3f);
    Frames(1);
    ASSERT_EQ(person.Events(), Strings{"OnChangeSpeed 1"});
    EXPECT_NEAR(person.journal.back().currentSpeed, 6.0f, 1e-4f) << "read inside the handler";
    EXPECT_NEAR(person.module->CurrentSpeed(), 6.3f, 1e-4f);
}

TEST_F(PathfindingMoveLifecycleTest, MissingTargetIsLoggedAndNothingMoves) {
    path_move_test::Person& person = Standing();
    person.module->SetTarget(std::nullopt, 0.0f);
    person.owner->WaitForMove();
    Seconds(1.0);
    EXPECT_TRUE(log.Contains("Target is NULL!", engine::LogLevel::Error));
    EXPECT_EQ(person.Messages(), Strings{"Set Target"});
    EXPECT_TRUE(person.Events().empty());
    EXPECT_FALSE(person.seeker->IsPending());
    EXPECT_FALSE(Completed(person)) << "the wait holds until a later move ends";
    EXPECT_LT(GroundDistance(person.Position(), {-6, 0, 0}), 1e-3f);
}

// A failed path request at the start ends the move as if the target were in range: the
// person turns, a walk under way gets its OnEndMove, and the wait ends.
TEST_F(PathfindingMoveLifecycleTest, FailedPathAtTheStartEndsTheMoveAsInRange) {
    const glm::vec3 offTheMesh(40, 0, 40);
    const struct {
        const char* name;
        bool walking;
    } cases[] = {{"standing", false}, {"walking", true}};
    Floor();
    BuildNav();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path_move_test::Person& person = AddPerson("visitor", {-6, 0, 0}, {0, 0, 1});
        Frames(2);
        if (c.walking) {
            WalkAWhile(person, {6, 0, 0});
        }
        person.ClearJournal();
        person.Go(offTheMesh, offTheMesh);
        ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 2.0));

        // A repath under way when the target changed may answer first: the failed answer
        // is the last one, and "End move" follows only a walk.
        Strings messages = person.Messages();
        EXPECT_EQ(messages.front(), "Set Target");
        if (c.walking) {
            ASSERT_EQ(messages.back(), "End move");
            messages.pop_back();
        }
        ASSERT_GE(messages.size(), 4u);
        const Strings ending(messages.end() - 4, messages.end());
        EXPECT_TRUE(StartsWith(ending[0], "Path failed: ")) << ending[0];
        EXPECT_EQ(ending[1], "Remaining Distance: 0");
        EXPECT_EQ(ending[2], "No path. Not move");
        EXPECT_EQ(ending[3], "Begin end move");
        EXPECT_EQ(person.Count("OnEndMove"), c.walking ? 1 : 0);
        EXPECT_EQ(person.Count("OnStartMove"), 0);
        EXPECT_LT(GroundAngle(person.Forward(), offTheMesh - person.Position()), 0.5f);
        EXPECT_FALSE(person.module->LastMoveArrived());
        scene.Destroy(*person.object);
        Frames(1);
    }
}

// A failed answer mid-walk leaves no waypoints: the person stands and, like any blocked
// person, gives up after 0.7 s of standing.
TEST_F(PathfindingMoveLifecycleTest, FailedRepathMidWalkStandsAndGivesUp) {
    path_move_test::Person& person = Standing({-9, 0, 0});
    WalkAWhile(person, {9, 0, 0}, 0.1);
    // The mesh moves far away: every later request starts off it.
    engine::NavGeometry elsewhere;
    elsewhere.AddBox({100, -0.5f, 100}, {2, 0.5f, 2});
    ASSERT_TRUE(nav.Build(navSettings, elsewhere).IsOk());
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 5.0));

    const Strings messages = person.MessagesWithoutRepaths();
    EXPECT_TRUE(StartsWith(messages[3], "Path failed: ")) << messages[3];
    EXPECT_EQ(person.Count("Long move time!"), 1);
    EXPECT_EQ(person.Events().back(), "OnEndMove");
    EXPECT_GT(GroundDistance(person.Position(), {9, 0, 0}), 5.0f);
}

// The owner's usual handler gives the next target from OnEndMove: that move must start
// afresh (with OnStartMove) and the wait must hold until it, too, is over.
TEST_F(PathfindingMoveLifecycleTest, NextTargetGivenFromOnEndMoveIsAMoveOfItsOwn) {
    path_move_test::Person& person = Standing();
    const glm::vec3 first(-2, 0, 0);
    const glm::vec3 second(-2, 0, 4);
    bool chained = false;
    person.module->OnEndMove.Subscribe([&] {
        if (!chained) {
            chained = true;
            person.module->SetTarget(MoveTargetPoint(second, second + glm::vec3(0, 0, 1)), 0.0f);
        }
    });
    person.Go(first, first + glm::vec3(1, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return person.Count("OnEndMove") == 1; }, 5.0));
    Frames(1);
    EXPECT_FALSE(Completed(person)) << "the second move is under way";

    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 5.0));
    EXPECT_EQ(person.Count("OnStartMove"), 2);
    EXPECT_EQ(person.Count("OnEndMove"), 2);
    EXPECT_LE(GroundDistance(person.Position(), second), 0.15f);
}

TEST_F(PathfindingMoveLifecycleTest, FollowsAMovingTargetAndReAimsWhenItShifts) {
    path_move_test::Person& person = Standing();
    engine::GameObject& pet = Object("pet");
    pet.GetTransform().SetPosition({2, 0, 0});
    person.module->SetMovableTarget(&pet.GetTransform(), 1.0f, 1.0f);
    person.owner->WaitForMove();

    ASSERT_TRUE(RunUntil([&] { return person.Find("Wait for shifted") != nullptr; }, 6.0));
    EXPECT_LE(GroundDistance(person.Position(), pet.GetTransform().GetPosition()), 1.2f);
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 2.0)) << "the walk ends as usual";
    EXPECT_EQ(person.Count("OnStartMove"), 1);
    EXPECT_EQ(person.Count("OnEndMove"), 1);

    // Moved less than the threshold from the aim: nothing happens.
    pet.GetTransform().SetPosition({2, 0, 0.8f});
    Seconds(1.0);
    EXPECT_EQ(person.Count("Target has shifted"), 0);

    person.ClearJournal();
    pet.GetTransform().SetPosition({2, 0, -5});
    ASSERT_TRUE(RunUntil([&] { return person.Find("Wait for shifted") != nullptr; }, 6.0));
    const Strings messages = person.MessagesWithoutRepaths();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Target has shifted");
    EXPECT_EQ(messages[1], "Set Target");
    EXPECT_LE(GroundDistance(person.Position(), {2, 0, -5}), 1.2f);

    // A destroyed target ends the following; a stop of following leaves the person be.
    scene.Destroy(pet);
    Seconds(1.0);
    person.ClearJournal();
    Seconds(2.0);
    EXPECT_TRUE(person.journal.empty());
}

TEST_F(PathfindingMoveLifecycleTest, SoftStopWhenTheFollowedTargetIsReached) {
    path_move_test::Person& person = Standing();
    engine::GameObject& pet = Object("pet");
    pet.GetTransform().SetPosition({4, 0, 0});
    // Arrival in range of a path would need 0.1 more than the avoidance: the watch within
    // the avoidance itself stops the walk first.
    person.module->trashold = 0.0f;
    person.module->SetMovableTarget(&pet.GetTransform(), 1.0f, 2.0f);
    person.owner->WaitForMove();
    ASSERT_TRUE(RunUntil([&] { return person.Find("Stop move ") != nullptr; }, 6.0));
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 2.0));
    EXPECT_EQ(person.Find("Long move time!"), nullptr);
    EXPECT_EQ(person.Events().back(), "OnEndMove");
    EXPECT_NEAR(GroundDistance(person.Position(), {4, 0, 0}), 2.0f, 0.15f);

    person.module->SetMovableTarget(nullptr, 1.0f, 1.0f);
    person.ClearJournal();
    pet.GetTransform().SetPosition({4, 0, 6});
    Seconds(2.0);
    EXPECT_TRUE(person.journal.empty()) << "no longer following";
}

TEST_F(PathfindingMoveLifecycleTest, MessagesAreColouredAndWrittenToTheLogOnlyOnRequest) {
    path_move_test::Person& person = Standing();
    person.module->StopMove(false);
    EXPECT_EQ(log.Count("Stop move"), 0u) << "nobody writes them by default";

    const engine::SubscriptionId writer = person.module->WriteMessagesTo(scene.GetLog());
    person.module->StopMove(false);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().text,
              "<color=#00FFFF>[MoveModule]</color>: <color=#FFEB04>Stop move </color>");
    person.module->OnSendMessage.Unsubscribe(writer);

    // The flags silence each kind of message.
    person.module->logEvents = false;
    person.module->logProccess = false;
    person.ClearJournal();
    person.Go({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 5.0));
    EXPECT_TRUE(person.Messages().empty());
    EXPECT_EQ(person.Count("OnEndMove"), 1);

    person.module->ClearSubscribes();
    person.ClearJournal();
    person.module->logEvents = true;
    person.Go({-3, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(RunUntil([&] { return Completed(person); }, 5.0));
    EXPECT_TRUE(person.journal.empty()) << "every subscriber was removed";
}

// What a copy takes: the settings and the references, pointed at its own siblings; never
// the run-time state of the original's move.
TEST_F(PathfindingMoveLifecycleTest, CopyTakesSettingsAndItsOwnSiblings) {
    path_move_test::Person& person = Standing();
    person.module->repathRate = 2.5f;
    WalkAWhile(person, {6, 0, 0});
    // Cloned to one side, out of the original's way.
    engine::GameObject& copy =
        scene.Instantiate(*person.object, {-6, 0, -4}, person.object->GetTransform().GetRotation());
    auto* module = copy.GetComponent<PathfindingMoveModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->moveController, copy.GetComponent<engine::CharacterMover>());
    EXPECT_EQ(module->rVO_Controller, copy.GetComponent<engine::AvoidanceAgent>());
    EXPECT_EQ(module->seeker, copy.GetComponent<engine::PathRequester>());
    EXPECT_EQ(module->repathRate, 2.5f);
    EXPECT_EQ(module->CurrentSpeed(), 0.0f);
    EXPECT_EQ(module->RemainingDistance(), 0.0f);
    EXPECT_EQ(module->WaitForStopOnce(), nullptr) << "made by its own Init";

    // The original walks on undisturbed, and the copy walks on its own once initialised.
    module->Init();
    int copyEnds = 0;
    module->OnEndMove.Subscribe([&] { ++copyEnds; });
    module->SetTarget(MoveTargetPoint({-6, 0, -7}, {-6, 0, -9}), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Completed(person) && copyEnds == 1; }, 8.0));
    EXPECT_LE(GroundDistance(person.Position(), {6, 0, 0}), 0.15f);
    EXPECT_EQ(person.Count("OnEndMove"), 1);
}

// Destroying the module lets go of everything that points back at it: its path claim, a
// path answer still on its way and the final turn; the owner's wait does not hang.
TEST_F(PathfindingMoveLifecycleTest, DestroyedModuleLetsGoOfPathsTurnsAndWaiters) {
    const struct {
        const char* name;
        double after;  // seconds after SetTarget
    } cases[] = {{"waiting for its path", 0.0}, {"walking", 0.4}, {"turning", -1.0}};
    Floor();
    BuildNav();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path_move_test::Person& person = AddPerson("visitor", {-2, 0, 0}, {0, 0, 1});
        person.module->endMoveRotationSpeed = 90.0f;  // the quarter turn takes a second
        Frames(2);
        if (c.after == 0.0) {
            // Asked and destroyed in the same frame: the answer comes after it is gone.
            path_move_test::Hook& hook = Object("hook").AddComponent<path_move_test::Hook>();
            hook.onUpdate = [&] {
                person.Go({0, 0, 0}, {0, 0, -5});
                scene.Destroy(*person.module);
                hook.onUpdate = nullptr;
            };
            Frames(1);
            EXPECT_TRUE(person.seeker->IsPending());
        } else {
            person.Go({0, 0, 0}, {0, 0, -5});
            if (c.after > 0.0) {
                Seconds(c.after);
            } else {
                ASSERT_TRUE(RunUntil([&] { return person.Find("Begin end move") != nullptr; }, 3));
            }
            scene.Destroy(*person.module);
        }
        Seconds(2.0);  // past the end of the turn, had it gone on
        EXPECT_EQ(nav.GetResultPool().InUse(), 0);
        EXPECT_TRUE(Completed(person));
        scene.Destroy(*person.object);
        Frames(1);
    }
}

}  // namespace
