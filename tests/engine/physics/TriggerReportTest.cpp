#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Recorder.h"

namespace engine::test {
namespace {

using testing_support::Recorder;
using Lines = std::vector<std::string>;

// Journals each report as "<own object> enter|exit <other collider's object>", and may
// react to it.
class TriggerProbe : public Cloneable<TriggerProbe> {
public:
    explicit TriggerProbe(Recorder& recorder) : _recorder(&recorder) {}

    std::function<void(Collider&)> onEnter;
    Collider* lastOther = nullptr;

    void OnTriggerEnter(Collider& other) override {
        Record("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

private:
    void Record(const char* what, Collider& other) {
        lastOther = &other;
        _recorder->Add(GetGameObject().GetName() + " " + what + " " +
                       other.GetGameObject().GetName());
    }

    Recorder* _recorder;
};

// The journal outlives the scene (bases are destroyed last), so teardown cannot dangle.
struct JournalFirst {
    Recorder recorder;
};

class TriggerReportTest : protected JournalFirst, public PhysicsFixture {
protected:
    // A trigger box around the position, 2 m on each side, listening.
    BoxCollider& Zone(const char* name, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject& object = Object(name);
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.size = glm::vec3(2.0f);
        box.isTrigger = true;
        object.AddComponent<TriggerProbe>(recorder);
        return box;
    }
    // A kinematic ball of 0.5 m radius, listening.
    SphereCollider& Body(const char* name, glm::vec3 position, Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        SphereCollider& ball = object.AddComponent<SphereCollider>();
        ball.kinematic = true;
        object.AddComponent<TriggerProbe>(recorder);
        return ball;
    }
    static void Place(Collider& collider, glm::vec3 position) {
        collider.GetTransform().SetPosition(position);
    }
};

TEST_F(TriggerReportTest, EntersOnceStaysSilentInsideAndExitsOnceOnLeaving) {
    BoxCollider& zone = Zone("zone");
    SphereCollider& body = Body("body", {-3, 0, 0});
    for (int step = 0; step <= 60; ++step) {
        const float x = -3.0f + 0.1f * static_cast<float>(step);
        Place(body, {x, 0, 0});
        PhysicsSteps(1);
        // The ball touches the box while its centre is within 1 + 0.5 m of the box centre;
        // right at the edge rounding may say either.
        if (std::abs(std::abs(x) - 1.5f) > 1e-3f) {
            EXPECT_EQ(world.AreOverlapping(zone, body), std::abs(x) < 1.5f) << "x " << x;
        }
    }
    EXPECT_EQ(recorder.lines,
              (Lines{"zone enter body", "body enter zone", "zone exit body", "body exit zone"}));
}

// The world keeps a still collider's volume between steps, so every way the volume can
// change must reach it by the next step: its own settings, its transform, an ancestor's
// move, turn or scale, a new parent. A ball waits just outside the zone, and the changes
// bring the zone over it and away again.
TEST_F(TriggerReportTest, AStillVolumeIsSeenAgainWhenAnythingItIsMadeFromChanges) {
    GameObject& holder = Object("holder");
    GameObject& other = Object("other");
    other.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    BoxCollider& zone = Zone("zone");
    zone.GetTransform().SetParent(&holder.GetTransform(), false);
    SphereCollider& body = Body("body", {2.5f, 0, 0});  // met by a zone centred in 1..4 on x
    Transform& holderPose = holder.GetTransform();
    Transform& zonePose = zone.GetTransform();
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool inside;
    };
    const Change changes[] = {
        {"size", [&] { zone.size = glm::vec3(6.0f, 2.0f, 2.0f); }, true},
        {"size back", [&] { zone.size = glm::vec3(2.0f); }, false},
        {"centre",
         [&] {
             zone.center = {2.0f, 0.0f, 0.0f};
         },
         true},
        {"centre back", [&] { zone.center = glm::vec3(0.0f); }, false},
        {"own move",
         [&] {
             zonePose.SetLocalPosition({2.0f, 0.0f, 0.0f});
         },
         true},
        {"own move back", [&] { zonePose.SetLocalPosition(glm::vec3(0.0f)); }, false},
        {"parent move",
         [&] {
             holderPose.SetPosition({2.0f, 0.0f, 0.0f});
         },
         true},
        {"parent move back", [&] { holderPose.SetPosition(glm::vec3(0.0f)); }, false},
        {"own move off the parent's centre",
         [&] {
             zonePose.SetLocalPosition({1.5f, 0.0f, 0.0f});
         },
         true},
        {"parent turn",
         [&] {
             holderPose.SetEulerAngles({0.0f, 180.0f, 0.0f});
         },
         false},
        {"parent turn back", [&] { holderPose.SetEulerAngles(glm::vec3(0.0f)); }, true},
        {"parent scale", [&] { holderPose.SetLocalScale(glm::vec3(0.25f)); }, false},
        {"new parent", [&] { zonePose.SetParent(&other.GetTransform(), false); }, true},
    };
    PhysicsSteps(1);
    ASSERT_FALSE(world.AreOverlapping(zone, body));
    for (const Change& change : changes) {
        change.apply();
        PhysicsSteps(1);
        EXPECT_EQ(world.AreOverlapping(zone, body), change.inside) << "after " << change.name;
    }
}

TEST_F(TriggerReportTest, EveryEnabledBehaviourOfBothObjectsHearsWithTheOtherCollider) {
    BoxCollider& zone = Zone("zone");
    SphereCollider& body = Body("body", {5, 0, 0});
    TriggerProbe& second = zone.GetGameObject().AddComponent<TriggerProbe>(recorder);
    TriggerProbe& muted = zone.GetGameObject().AddComponent<TriggerProbe>(recorder);
    muted.SetEnabled(false);
    PhysicsSteps(1);

    Place(body, {0.5f, 0, 0});
    PhysicsSteps(1);
    EXPECT_EQ(recorder.lines, (Lines{"zone enter body", "zone enter body", "body enter zone"}));
    EXPECT_EQ(zone.GetGameObject().GetComponent<TriggerProbe>()->lastOther, &body);
    EXPECT_EQ(second.lastOther, &body);
    EXPECT_EQ(muted.lastOther, nullptr);
    EXPECT_EQ(body.GetGameObject().GetComponent<TriggerProbe>()->lastOther, &zone);
}

struct PairCase {
    const char* name;
    bool firstTrigger;
    bool firstKinematic;
    bool secondTrigger;
    bool secondKinematic;
    bool reports;
};

class TriggerPairRuleTest : public TriggerReportTest,
                            public ::testing::WithParamInterface<PairCase> {};

// Reports need a trigger and a moving body; the pair is made to overlap by moving the
// first collider into the second, so that even static ones have "moved".
TEST_P(TriggerPairRuleTest, ReportsOnlyWithATriggerAndAMovingBody) {
    const PairCase& c = GetParam();
    SphereCollider& first = Body("first", {5, 0, 0});
    first.isTrigger = c.firstTrigger;
    first.kinematic = c.firstKinematic;
    SphereCollider& second = Body("second", {0, 0, 0});
    second.isTrigger = c.secondTrigger;
    second.kinematic = c.secondKinematic;
    PhysicsSteps(1);
    Place(first, {0.3f, 0, 0});
    PhysicsSteps(3);
    EXPECT_EQ(!recorder.lines.empty(), c.reports);
    EXPECT_EQ(world.AreOverlapping(first, second), c.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TriggerPairRuleTest,
    ::testing::Values(PairCase{"static_trigger_static_trigger", true, false, true, false, false},
                      PairCase{"static_trigger_static_solid", true, false, false, false, false},
                      PairCase{"static_solid_static_solid", false, false, false, false, false},
                      PairCase{"moving_solid_static_trigger", false, true, true, false, true},
                      PairCase{"moving_trigger_static_solid", true, true, false, false, true},
                      PairCase{"moving_trigger_moving_trigger", true, true, true, true, true},
                      PairCase{"moving_solid_moving_solid", false, true, false, true, false}),
    CaseName());

TEST_F(TriggerReportTest, CollidersOfOneObjectNeverPairUp) {
    SphereCollider& body = Body("body", {0, 0, 0});
    SphereCollider& own = body.GetGameObject().AddComponent<SphereCollider>();
    own.isTrigger = true;
    PhysicsSteps(3);
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(TriggerReportTest, AnObjectWithACharacterMoverIsAMovingBody) {
    BoxCollider& zone = Zone("zone");
    GameObject& person = Object("person");
    person.GetTransform().SetPosition({5, 0, 0});
    CapsuleCollider& capsule = person.AddComponent<CapsuleCollider>();
    PhysicsSteps(1);
    Place(capsule, {0.5f, 0, 0});
    PhysicsSteps(1);
    EXPECT_TRUE(recorder.lines.empty()) << "a lone capsule is static";

    // Added after the collider joined: the mover turns it into a moving body.
    person.AddComponent<CharacterMover>();
    PhysicsSteps(1);
    EXPECT_EQ(recorder.lines, (Lines{"zone enter person"}));
    EXPECT_TRUE(world.AreOverlapping(zone, capsule));
}

enum class Silence { DisableBody, DeactivateBody, DeactivateParent, DisableZone, DeactivateZone };

class TriggerSilentEndTest : public TriggerReportTest,
                             public ::testing::WithParamInterface<Silence> {};

TEST_P(TriggerSilentEndTest, EndsWithoutExitAndReentersWhenBackWhileOverlapping) {
    GameObject& parent = Object("parent");
    BoxCollider& zone = Zone("zone");
    SphereCollider& body = Body("body", {0.5f, 0, 0}, &parent.GetTransform());
    PhysicsSteps(1);
    ASSERT_EQ(recorder.lines, (Lines{"zone enter body", "body enter zone"}));
    recorder.Clear();

    const auto set = [&](bool on) {
        switch (GetParam()) {
            case Silence::DisableBody:
                body.SetEnabled(on);
                break;
            case Silence::DeactivateBody:
                body.GetGameObject().SetActive(on);
                break;
            case Silence::DeactivateParent:
                parent.SetActive(on);
                break;
            case Silence::DisableZone:
                zone.SetEnabled(on);
                break;
            case Silence::DeactivateZone:
                zone.GetGameObject().SetActive(on);
                break;
        }
    };
    set(false);
    EXPECT_FALSE(world.AreOverlapping(zone, body));
    PhysicsSteps(5);
    Place(body, {8, 0, 0});  // even leaving while away says nothing
    PhysicsSteps(2);
    Place(body, {0.5f, 0, 0});
    PhysicsSteps(2);
    EXPECT_TRUE(recorder.lines.empty());

    set(true);
    EXPECT_TRUE(recorder.lines.empty()) << "reported in the physics step, not at once";
    PhysicsSteps(1);
    // Whichever rejoined is the newer member, so the order of the two may turn.
    EXPECT_THAT(recorder.lines,
                ::testing::UnorderedElementsAre("zone enter body", "body enter zone"));
    PhysicsSteps(3);
    EXPECT_EQ(recorder.lines.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerSilentEndTest,
                         ::testing::Values(Silence::DisableBody, Silence::DeactivateBody,
                                           Silence::DeactivateParent, Silence::DisableZone,
                                           Silence::DeactivateZone));

TEST_F(TriggerReportTest, ADestroyedObjectLeavesSilentlyAndItsCollidersLeaveTheWorld) {
    Zone("zone");
    SphereCollider& body = Body("body", {0, 0, 0});
    PhysicsSteps(1);
    recorder.Clear();
    const std::size_t members = world.MemberCount();
    scene.Destroy(body.GetGameObject());
    PhysicsSteps(5);
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_EQ(world.MemberCount(), members - 1);
}

TEST_F(TriggerReportTest, AHandlerMayDestroyWhatIsBeingReported) {
    BoxCollider& zone = Zone("zone");
    Body("first", {5, 0, 0});
    Body("second", {5, 0, 0});
    Body("third", {5, 0, 0});
    // The zone swallows the first visitor, and shuts itself when the second arrives.
    auto& listener = *zone.GetGameObject().GetComponent<TriggerProbe>();
    listener.onEnter = [&](Collider& other) {
        if (other.GetGameObject().GetName() == "first") {
            scene.Destroy(other.GetGameObject());
        } else {
            scene.Destroy(zone.GetGameObject());
        }
    };
    PhysicsSteps(1);
    for (const char* name : {"first", "second", "third"}) {
        scene.Find(name)->GetTransform().SetPosition({0, 0, 0});
    }
    PhysicsSteps(1);
    // The destroyed first body hears nothing more; the zone goes with its first report
    // about the second, so the rest of that step is never delivered.
    EXPECT_EQ(recorder.lines, (Lines{"zone enter first", "zone enter second"}));
    recorder.Clear();
    PhysicsSteps(5);
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_EQ(scene.Find("zone"), nullptr);
    EXPECT_EQ(world.MemberCount(), 2u);
}

TEST_F(TriggerReportTest, AHandlerMayDisableAndEnableCollidersDuringReports) {
    BoxCollider& zone = Zone("zone");
    SphereCollider& body = Body("body", {5, 0, 0});
    SphereCollider& other = Body("other", {5, 0, 0});
    // The body's arrival turns the other body off and back on: it rejoins as a newcomer.
    body.GetGameObject().GetComponent<TriggerProbe>()->onEnter = [&](Collider&) {
        other.SetEnabled(false);
        other.SetEnabled(true);
    };
    PhysicsSteps(1);
    Place(body, {0, 0, 0});
    Place(other, {0, 0, 0});
    PhysicsSteps(1);
    EXPECT_EQ(recorder.lines, (Lines{"zone enter body", "body enter zone"}));
    recorder.Clear();
    PhysicsSteps(1);
    EXPECT_EQ(recorder.lines, (Lines{"zone enter other", "other enter zone"}));
    EXPECT_TRUE(world.AreOverlapping(zone, other));
}

TEST_F(TriggerReportTest, ReportsFollowRegistrationOrderWithExitsFirst) {
    // Made in an order unlike their names or addresses; joined in this order.
    SphereCollider& late = Body("c", {-20, 0, 0});
    BoxCollider& right = Zone("right", {4, 0, 0});
    SphereCollider& early = Body("a", {-20, 0, 0});
    Zone("left", {0, 0, 0});
    SphereCollider& walker = Body("walker", {0, 0, 0});
    PhysicsSteps(1);
    recorder.Clear();

    // In one step: the walker crosses from the left zone to the right one, and the other
    // two arrive in the left one.
    Place(walker, right.GetTransform().GetPosition());
    Place(late, {0, 0, 0});
    Place(early, {0, 0, 0});
    PhysicsSteps(1);
    EXPECT_EQ(recorder.lines, (Lines{
                                  "left exit walker",
                                  "walker exit left",  // exits come first
                                  "c enter left",
                                  "left enter c",  // c joined first
                                  "right enter walker",
                                  "walker enter right",
                                  "a enter left",
                                  "left enter a",
                              }));
}

}  // namespace
}  // namespace engine::test
