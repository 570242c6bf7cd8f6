/*
 * Checks the life of an action zone: Init makes it free, BeginAction takes it for one person, and
 * CompleteAction frees it again after a success or an interruption. A recording zone journals its
 * hooks together with the number of log lines at that moment, which lets the tests prove the order
 * of logging, hook and release. A waiter component counts how often a wait for a completed action
 * has ended. A success is remembered until one wait uses it up or an interruption cancels it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/clinic/zones/ActionID.h"
#include "tests/game/clinic/zones/ZoneFixture.h"

namespace {

using Lines = std::vector<std::string>;
using people_test::TestPeople;
using zone_test::RecordingZone;
using zone_test::Waiter;
using zone_test::ZoneFixture;

class BaseActionZoneTest : public ZoneFixture {
protected:
    Waiter& waiter = Object("Waiter").AddComponent<Waiter>();
};

// Builds the exact rich-text log line: an outer colour for the outcome and a fixed cyan for the
// kind. The text is compared character by character, including the trailing space in "Begin action
// ".
std::string Line(const char* colour, const std::string& kind, const std::string& rest) {
    return std::string("<color=#") + colour + ">[<color=#00FFFF>" + kind + "</color>] : " + rest +
           "</color>";
}

TEST_F(BaseActionZoneTest, InitMakesTheZoneFreeForItsKind) {
    engine::GameObject& object = Object("Shelf");
    // The component is added by hand here, so that the zone can be looked at before Init.
    RecordingZone& zone = object.AddComponent<RecordingZone>();
    EXPECT_FALSE(zone.IsAwailable()) << "nothing is served before Init";

    zone.Init(ActionID::Healing);
    EXPECT_EQ(zone.ActionID(), ActionID::Healing);
    EXPECT_FLOAT_EQ(zone.ActionTime(), 2.0f) << "the default action time";
    EXPECT_TRUE(zone.IsAwailable());
    EXPECT_EQ(zone.CurrentPeople(), nullptr);
    EXPECT_FALSE(zone.AssistantPosition().has_value()) << "no assistantPosition set";
}

TEST_F(BaseActionZoneTest, TheAssistantStandsOnTheGroundFacingAlongThePointsForward) {
    engine::GameObject& object = Object("Desk");
    engine::Transform& stand = scene.CreateObject("Stand", &object.GetTransform()).GetTransform();
    stand.SetPosition({3.0f, 1.5f, -2.0f});
    // A yaw of 90 degrees turns forward from +Z to +X. The stand at (3, 1.5, -2) then gives the
    // move position (3, 0, -2) and, one unit ahead, the look target (4, 0, -2).
    stand.SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward along +X
    RecordingZone& zone = object.AddComponent<RecordingZone>();
    zone.assistantPosition = &stand;
    zone.Init(ActionID::Reception);

    // Asserted, because the optional is dereferenced right after.
    ASSERT_TRUE(zone.AssistantPosition().has_value());
    const auto& point = *zone.AssistantPosition();
    EXPECT_NEAR(glm::distance(point.MovePosition, glm::vec3(3.0f, 0.0f, -2.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(point.LookTarget, glm::vec3(4.0f, 0.0f, -2.0f)), 0.0f, 1e-5f);
}

TEST_F(BaseActionZoneTest, TheKindsOwnTestIsAskedOnlyWhileTheZoneIsFree) {
    RecordingZone& zone = MakeZone(ActionID::Wash);
    TestPeople& alice = InitedPerson("Alice");

    zone.extraCondition = false;
    EXPECT_FALSE(zone.IsAwailable());
    zone.extraCondition = true;
    EXPECT_TRUE(zone.IsAwailable());
    // One question for each of the two IsAwailable calls above; the count must not grow while the
    // zone is busy.
    EXPECT_EQ(zone.conditionAsked, 2);

    zone.BeginAction(alice);
    EXPECT_FALSE(zone.IsAwailable());
    EXPECT_EQ(zone.conditionAsked, 2) << "a busy zone does not ask its kind";
    zone.CompleteAction(true);
    EXPECT_TRUE(zone.IsAwailable());
}

TEST_F(BaseActionZoneTest, BeginActionServesThePersonAndLogsBeforeTheHook) {
    RecordingZone& zone = MakeZone(ActionID::Wash);
    TestPeople& alice = InitedPerson("Alice");
    // Init may already have logged, so only lines from this index on belong to BeginAction.
    const std::size_t before = log.Entries().size();

    const glm::vec3 face = zone.BeginAction(alice);

    EXPECT_EQ(face, zone.facePoint) << "the point the hook returned";
    EXPECT_FALSE(zone.IsAwailable());
    EXPECT_EQ(zone.CurrentPeople(), &alice);
    EXPECT_EQ(LogLines(before), Lines{Line("00FF00", "Wash", "Begin action ")});
    // The hook saw one line more than there were before the call, so the log line was written
    // before the hook ran.
    EXPECT_EQ(zone.journal.lines,
              Lines{"OnBeginAction Alice after " + std::to_string(before + 1) + " lines"});
}

TEST_F(BaseActionZoneTest, CompleteActionTellsTheHookWhileServingThenFreesTheZone) {
    struct Case {
        bool notInterrupt;
        const char* colour;
        const char* word;
    };
    const Case cases[] = {
        {true, "00FF00", "Complete action"},
        {false, "FFEB04", "Interrupt action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        RecordingZone& zone = MakeZone(ActionID::Sleep);
        TestPeople& bob = InitedPerson("Bob");
        zone.BeginAction(bob);
        // Drops the entry from BeginAction, so that the journal holds only what the completion
        // adds.
        zone.journal.Clear();
        const std::size_t before = log.Entries().size();

        zone.CompleteAction(c.notInterrupt);

        EXPECT_EQ(LogLines(before), Lines{Line(c.colour, "Sleep", c.word)});
        // The second line is the zone's state as seen from inside the hook: the person is still
        // set and the zone still busy. Both are cleared only after the hook returns, as the checks
        // below show.
        EXPECT_EQ(zone.journal.lines, (Lines{std::string("OnCompleteAction Bob ") +
                                                 (c.notInterrupt ? "true" : "false") + " after " +
                                                 std::to_string(before + 1) + " lines",
                                             "  served Bob, busy"}));
        EXPECT_TRUE(zone.IsAwailable());
        EXPECT_EQ(zone.CurrentPeople(), nullptr);
    }
}

TEST_F(BaseActionZoneTest, ACompletionWithNobodyServedDoesNothing) {
    RecordingZone& zone = MakeZone(ActionID::Reception);
    TestPeople& alice = InitedPerson("Alice");
    // Taken after setup, so that a single line logged by either call would be noticed.
    const std::size_t untouched = log.Entries().size();
    zone.CompleteAction(true);
    zone.CompleteAction(false);
    EXPECT_EQ(log.Entries().size(), untouched);
    EXPECT_TRUE(zone.journal.lines.empty());

    // The same rule after a real action: the first completion clears the person, so a repeated one
    // finds nobody to serve.
    zone.BeginAction(alice);
    zone.CompleteAction(true);
    zone.journal.Clear();
    const std::size_t afterFirst = log.Entries().size();
    zone.CompleteAction(true);
    zone.TestCompleteAction();
    EXPECT_EQ(log.Entries().size(), afterFirst) << "the second completion is ignored";
    EXPECT_TRUE(zone.journal.lines.empty());
}

TEST_F(BaseActionZoneTest, TestCompleteActionCompletesWithSuccess) {
    RecordingZone& zone = MakeZone(ActionID::Money);
    TestPeople& alice = InitedPerson("Alice");
    // Without a log the zone must still work; the journal lines then carry no line count.
    zone.log = nullptr;
    zone.BeginAction(alice);
    zone.journal.Clear();
    zone.TestCompleteAction();
    EXPECT_EQ(zone.journal.lines, (Lines{"OnCompleteAction Alice true", "  served Alice, busy"}));
    EXPECT_TRUE(zone.IsAwailable());
}

TEST_F(BaseActionZoneTest, LogLinesNameEveryKind) {
    struct Case {
        ActionID kind;
        const char* name;
    };
    // The names are written out by hand rather than taken from ActionIDName, so a wrong name there
    // cannot agree with itself.
    const Case cases[] = {
        {ActionID::Money, "Money"},     {ActionID::Reception, "Reception"},
        {ActionID::Wash, "Wash"},       {ActionID::Healing, "Healing"},
        {ActionID::Sleep, "Sleep"},     {ActionID::GetHeal, "GetHeal"},
        {ActionID::GetWash, "GetWash"}, {ActionID::GetEat, "GetEat"},
    };
    TestPeople& alice = InitedPerson("Alice");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ActionIDName(c.kind), c.name);
        RecordingZone& zone = MakeZone(c.kind);
        const std::size_t before = log.Entries().size();
        zone.BeginAction(alice);
        // Interrupting gives each kind one line in each format and frees Alice's zone before the
        // next round.
        zone.CompleteAction(false);
        EXPECT_EQ(LogLines(before), (Lines{Line("00FF00", c.name, "Begin action "),
                                           Line("FFEB04", c.name, "Interrupt action")}));
    }
    // A value outside the enumeration is printed as its number instead of failing.
    EXPECT_EQ(ActionIDName(static_cast<ActionID>(42)), "42") << "bad scene data stays readable";
}

TEST_F(BaseActionZoneTest, BeginningABusyZoneWarnsAndServesTheNewcomer) {
    RecordingZone& zone = MakeZone(ActionID::Healing);
    TestPeople& alice = InitedPerson("Alice");
    TestPeople& bob = InitedPerson("Bob");
    zone.BeginAction(alice);
    // Bob replaces Alice although her action was not completed; the zone warns but does not
    // refuse. The completion below therefore reports Bob alone.
    zone.BeginAction(bob);
    EXPECT_TRUE(log.Contains("BeginAction on a busy Healing zone", engine::LogLevel::Warning));
    EXPECT_EQ(zone.CurrentPeople(), &bob);
    zone.journal.Clear();
    zone.log = nullptr;
    zone.CompleteAction(true);
    EXPECT_EQ(zone.journal.lines, (Lines{"OnCompleteAction Bob true", "  served Bob, busy"}));
}

TEST_F(BaseActionZoneTest, OnlyASuccessEndsTheWaitAndEachSuccessEndsOneWait) {
    RecordingZone& zone = MakeZone(ActionID::Wash);
    TestPeople& alice = InitedPerson("Alice");
    // The wait starts before any action, so it has to last through the interruption and end on the
    // later success.
    waiter.Wait(zone);

    zone.BeginAction(alice);
    zone.CompleteAction(false);
    Frames(5);
    EXPECT_EQ(waiter.ended, 0) << "an interrupted action keeps the wait going";

    zone.BeginAction(alice);
    zone.CompleteAction(true);
    // The wait needs two frames: one in which it sees the success, and the next in which the
    // waiter carries on.
    Frames(1);
    EXPECT_EQ(waiter.ended, 0) << "the success is seen in this frame; the wait ends a frame on";
    Frames(1);
    EXPECT_EQ(waiter.ended, 1);

    // The success was used up by the first wait, so this one must hold until a new action
    // succeeds.
    waiter.Wait(zone);
    Frames(5);
    EXPECT_EQ(waiter.ended, 1) << "the first wait consumed that success";
    zone.BeginAction(alice);
    zone.CompleteAction(true);
    Frames(2);
    EXPECT_EQ(waiter.ended, 2);
}

TEST_F(BaseActionZoneTest, ASuccessBeforeTheWaitEndsItAtOnceUnlessAnInterruptionFollowed) {
    // Only the last completion counts: {true, false} ends with an interruption and keeps waiting,
    // while {false, true} ends at once.
    struct Case {
        const char* name;
        std::vector<bool> completions;  // before the wait begins
        bool endsAtOnce;
    };
    const Case cases[] = {
        {"success", {true}, true},
        {"success, then interruption", {true, false}, false},
        {"interruption, then success", {false, true}, true},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh zone and waiter, since a leftover success would end the next
        // case's wait.
        RecordingZone& zone = MakeZone(ActionID::GetEat);
        TestPeople& alice = InitedPerson("Alice");
        Waiter& own = Object("Waiter").AddComponent<Waiter>();
        for (const bool success : c.completions) {
            zone.BeginAction(alice);
            zone.CompleteAction(success);
        }
        own.Wait(zone);
        // One frame is enough here, against two above, because the success was already there when
        // the wait began.
        Frames(1);
        EXPECT_EQ(own.ended, c.endsAtOnce ? 1 : 0);
        // Ten more frames show that a pending wait does not end by itself and that a finished one
        // is not counted twice.
        Frames(10);
        EXPECT_EQ(own.ended, c.endsAtOnce ? 1 : 0) << "nothing else happened meanwhile";
    }
}

}  // namespace
