#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "tests/game/actors/visitors/VisitorFixture.h"

namespace {

using visitor_test::GroundDistance;
using visitor_test::MoveTargetPoint;
using visitor_test::VisitorFixture;

constexpr float kQueueAtPlace = 0.15f;  // units: arrival tolerance plus braking
constexpr double kQueueEps = 1e-5;

// A reception line along +z behind a service point at the origin that faces -z, on a
// floor with its mesh; visitors come from a row at z = 8.
class VisitorQueueTest : public VisitorFixture {
protected:
    static constexpr glm::vec3 kService{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kStep{0.0f, 0.0f, 1.5f};
    // Where served visitors are sent out of the way.
    const MoveTargetPoint aside{{7.0f, 0.0f, -6.0f}, {8.0f, 0.0f, -6.0f}};

    VisitorQueueModule& Line(int places) {
        return MakeQueue("Reception", kService, {0.0f, 0.0f, -1.0f}, kStep, places);
    }
    static glm::vec3 Place(int index) { return kService + static_cast<float>(index + 1) * kStep; }
    static glm::vec3 SpawnPoint(int i) {
        return {-5.0f + 2.0f * static_cast<float>(i), 0.0f, 8.0f};
    }

    std::vector<VisitorController*> Arrive(VisitorQueueModule& queue, int count) {
        std::vector<VisitorController*> visitors;
        for (int i = 0; i < count; ++i) {
            visitors.push_back(&Spawn(SpawnPoint(i)));
            queue.EnqueueVisitor(*visitors.back());
        }
        return visitors;
    }
    // Every visitor given an order has walked it and stands.
    bool AllArrived(const std::vector<VisitorController*>& visitors) {
        for (VisitorController* visitor : visitors) {
            const visitor_test::Track& track = TrackOf(*visitor);
            if (!track.setTargets.empty() && track.endMoves == 0) {
                return false;
            }
            if (visitor->GetAnimationController()->IsWalking()) {
                return false;
            }
        }
        return true;
    }
    void SettleLine(const std::vector<VisitorController*>& visitors) {
        ASSERT_TRUE(RunUntil([&] { return AllArrived(visitors); }, 10.0));
    }
};

TEST_F(VisitorQueueTest, FourPlacesHoldFourAndTheFifthJoinsAtTheThirdPlaceOnceThereIsRoom) {
    BuildFloor();
    VisitorQueueModule& queue = Line(4);
    queue.Init();
    const std::vector<VisitorController*> v = Arrive(queue, 6);
    EXPECT_EQ(queue.QueueCount(), 4);
    EXPECT_EQ(queue.AwaitCount(), 2);
    EXPECT_TRUE(queue.IsMaxQueue());
    EXPECT_EQ(queue.PeekVisitor(), v[0]);
    // Only the first shows what its pet needs.
    EXPECT_EQ(Effects(*v[0]->Pet()), (std::vector<std::string>{"WashingFx"}));
    EXPECT_TRUE(Effects(*v[1]->Pet()).empty());

    SettleLine(v);
    EXPECT_LE(GroundDistance(PositionOf(*v[0]), kService), kQueueAtPlace);
    for (int i = 1; i < 4; ++i) {
        EXPECT_LE(GroundDistance(PositionOf(*v[i]), Place(i - 1)), kQueueAtPlace) << i;
    }
    for (int i = 4; i < 6; ++i) {
        EXPECT_TRUE(TrackOf(*v[i]).setTargets.empty()) << i << " was moved";
        EXPECT_EQ(PositionOf(*v[i]), SpawnPoint(i)) << i << " did not stay put";
    }

    ASSERT_EQ(queue.DequeueVisitor(), v[0]);
    v[0]->MoveToPosition(aside);
    Frames(1);
    EXPECT_EQ(TrackOf(*v[4]).setTargets.size(), 1u) << "the fifth joins at once";
    EXPECT_EQ(queue.QueueCount(), 4);
    EXPECT_EQ(queue.AwaitCount(), 1);

    Seconds(1.0);  // the move-up
    SettleLine(v);
    EXPECT_LE(GroundDistance(PositionOf(*v[1]), kService), kQueueAtPlace);
    for (int i = 2; i < 5; ++i) {
        EXPECT_LE(GroundDistance(PositionOf(*v[i]), Place(i - 2)), kQueueAtPlace) << i;
    }
    EXPECT_TRUE(TrackOf(*v[5]).setTargets.empty());
    EXPECT_EQ(PositionOf(*v[5]), SpawnPoint(5));
    for (VisitorController* visitor : v) {
        EXPECT_GT(GroundDistance(PositionOf(*visitor), Place(3)), 1.0f)
            << "nobody is given the last place";
    }
}

// After a dequeue the line waits half a second, then sends the new first visitor to the
// service point, the next one a frame later, each further one 0.1 s more after the one
// before; after the last one's own delay, a line of two or fewer says it is short.
struct MoveUpCase {
    int lineLength;
    bool lowVisitors;
};

class VisitorQueueMoveUpTest : public VisitorQueueTest,
                               public testing::WithParamInterface<MoveUpCase> {};

TEST_P(VisitorQueueMoveUpTest, StaggersTheWalksAndSaysWhenTheLineIsShort) {
    const MoveUpCase c = GetParam();
    BuildFloor();
    VisitorQueueModule& queue = Line(4);
    queue.Init();
    int lows = 0;
    double lowAt = 0.0;
    queue.OnLowVisitors.Subscribe([&] {
        ++lows;
        lowAt = scene.GetTime().time;
    });
    const std::vector<VisitorController*> v = Arrive(queue, c.lineLength);
    SettleLine(v);
    EXPECT_EQ(lows, 0) << "a join never raises it";

    const double dequeuedAt = scene.GetTime().time;
    ASSERT_EQ(queue.DequeueVisitor(), v[0]);
    v[0]->MoveToPosition(aside);
    Seconds(1.5);

    // Seconds from the one sent before (the dequeue, for the first) to the i-th visitor.
    const auto sendGap = [](int i) {
        return i == 1 ? VisitorQueueModule::kNextQueueDelay : (i == 2 ? kFrame : 0.1 * (i - 2));
    };
    double previous = dequeuedAt;
    for (int i = 1; i < c.lineLength; ++i) {
        const std::vector<double>& orders = TrackOf(*v[i]).setTargets;
        ASSERT_EQ(orders.size(), 2u) << i;
        // A timed wait ends in the first frame at or after its time; the next-frame one
        // in exactly the next frame.
        const double slack = i == 2 ? 0.0 : kFrame;
        EXPECT_GE(orders[1] - previous, sendGap(i) - kQueueEps) << i;
        EXPECT_LE(orders[1] - previous, sendGap(i) + slack + kQueueEps) << i;
        previous = orders[1];
    }
    EXPECT_EQ(lows, c.lowVisitors ? 1 : 0);
    if (c.lowVisitors) {
        // After the last one sent, its own delay: none for a line left empty (the half
        // second only), the next frame after a first, 0.1 s per place after later ones.
        const int left = c.lineLength - 1;
        const double last = left == 0 ? VisitorQueueModule::kNextQueueDelay
                                      : (left == 1 ? kFrame : 0.1 * (left - 1));
        EXPECT_GE(lowAt - previous, last - kQueueEps);
        EXPECT_LE(lowAt - previous, last + kFrame + kQueueEps);
    }
    SettleLine(v);
    if (c.lineLength > 1) {
        EXPECT_LE(GroundDistance(PositionOf(*v[1]), kService), kQueueAtPlace);
    }
    for (int i = 2; i < c.lineLength; ++i) {
        EXPECT_LE(GroundDistance(PositionOf(*v[i]), Place(i - 2)), kQueueAtPlace) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(LineLengths, VisitorQueueMoveUpTest,
                         testing::Values(MoveUpCase{4, false}, MoveUpCase{3, true},
                                         MoveUpCase{1, true}),
                         [](const testing::TestParamInfo<MoveUpCase>& param) {
                             return "LineOf" + std::to_string(param.param.lineLength);
                         });

TEST_F(VisitorQueueTest, ASecondDequeueWithinHalfASecondStartsTheMoveUpOver) {
    BuildFloor();
    VisitorQueueModule& queue = Line(4);
    queue.Init();
    int lows = 0;
    queue.OnLowVisitors.Subscribe([&] { ++lows; });
    const std::vector<VisitorController*> v = Arrive(queue, 4);
    SettleLine(v);

    ASSERT_EQ(queue.DequeueVisitor(), v[0]);
    v[0]->MoveToPosition(aside);
    Seconds(0.3);
    const double secondAt = scene.GetTime().time;
    ASSERT_EQ(queue.DequeueVisitor(), v[1]);
    v[1]->MoveToPosition(MoveTargetPoint({-7.0f, 0.0f, -6.0f}, {-8.0f, 0.0f, -6.0f}));
    Seconds(1.5);

    for (int i = 2; i < 4; ++i) {
        const std::vector<double>& orders = TrackOf(*v[i]).setTargets;
        ASSERT_EQ(orders.size(), 2u) << i << ": moved once, by the second move-up only";
        EXPECT_GE(orders[1] - secondAt, VisitorQueueModule::kNextQueueDelay - kQueueEps) << i;
    }
    EXPECT_EQ(lows, 1);
    SettleLine(v);
    EXPECT_LE(GroundDistance(PositionOf(*v[2]), kService), kQueueAtPlace);
    EXPECT_LE(GroundDistance(PositionOf(*v[3]), Place(0)), kQueueAtPlace);
}

// A walk to a place can end short of it: held up on the way, the mover gives up. The line
// sends such a visitor again once its way is clear, or the desk would wait for good for a
// first visitor who never arrives; visitors at their places are left alone.
TEST_F(VisitorQueueTest, AVisitorHeldUpShortOfItsPlaceIsSentAgain) {
    BuildFloor();
    VisitorQueueModule& queue = Line(3);
    queue.Init();
    // Walls the mesh does not know of, all round the first visitor's spawn point.
    const glm::vec3 cage = SpawnPoint(0);
    std::vector<engine::GameObject*> walls;
    for (const glm::vec3 side : {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f),
                                 glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 0.0f, -1.0f)}) {
        engine::GameObject& wall = Object("wall");
        wall.GetTransform().SetPosition(cage + 0.8f * side + glm::vec3(0.0f, 1.0f, 0.0f));
        wall.AddComponent<engine::BoxCollider>().size =
            side.x != 0.0f ? glm::vec3(0.2f, 2.0f, 1.8f) : glm::vec3(1.8f, 2.0f, 0.2f);
        walls.push_back(&wall);
    }
    const std::vector<VisitorController*> v = Arrive(queue, 2);
    ASSERT_TRUE(RunUntil(
        [&] {
            return !v[0]->moveModule->HasMoveUnderWay() && !v[1]->moveModule->HasMoveUnderWay();
        },
        10.0));
    ASSERT_GT(GroundDistance(PositionOf(*v[0]), kService), 5.0f) << "the wall held it up";
    Seconds(3.0);
    EXPECT_GT(TrackOf(*v[0]).setTargets.size(), 1u) << "sent again while held up";

    for (engine::GameObject* wall : walls) {
        scene.Destroy(*wall);
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            return GroundDistance(PositionOf(*v[0]), kService) <= kQueueAtPlace &&
                   GroundDistance(PositionOf(*v[1]), Place(0)) <= kQueueAtPlace;
        },
        15.0))
        << "the first stands " << GroundDistance(PositionOf(*v[0]), kService)
        << " off the service point";
    SettleLine(v);
    const std::size_t orders = TrackOf(*v[0]).setTargets.size() + TrackOf(*v[1]).setTargets.size();
    Seconds(5.0);
    EXPECT_EQ(TrackOf(*v[0]).setTargets.size() + TrackOf(*v[1]).setTargets.size(), orders)
        << "nobody at its place is sent anywhere";
    EXPECT_TRUE(queue.PeekOnPosition(1.0f));
}

// Only the horizontal distance counts, and it must be strictly below the threshold.
TEST_F(VisitorQueueTest, PeekOnPositionMeasuresOnTheGroundAndStrictly) {
    BuildFloor();
    VisitorQueueModule& queue = Line(3);
    queue.Init();
    EXPECT_FALSE(queue.PeekOnPosition(1.0f)) << "empty line";
    VisitorController& first = *Arrive(queue, 1).front();
    const struct {
        glm::vec3 offset;
        bool onPosition;
    } cases[] = {
        {{0.99f, 0.0f, 0.0f}, true}, {{1.0f, 0.0f, 0.0f}, false},   {{0.6f, 0.0f, 0.8f}, false},
        {{0.3f, 4.0f, 0.3f}, true},  {{0.0f, -3.0f, 0.999f}, true}, {{-0.8f, 0.0f, -0.7f}, false},
    };
    for (const auto& c : cases) {
        first.GetTransform().SetPosition(kService + c.offset);
        EXPECT_EQ(queue.PeekOnPosition(1.0f), c.onPosition)
            << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
    }
}

TEST_F(VisitorQueueTest, EarlyComersWaitInTheOverflowUntilInitAndJoinInTheirOrder) {
    BuildFloor();
    VisitorQueueModule& queue = Line(3);
    const std::vector<VisitorController*> v = Arrive(queue, 4);
    EXPECT_EQ(queue.QueueCount(), 0);
    EXPECT_EQ(queue.AwaitCount(), 4);
    EXPECT_FALSE(queue.IsMaxQueue());
    EXPECT_EQ(queue.PeekVisitor(), nullptr);
    Frames(30);
    for (VisitorController* visitor : v) {
        EXPECT_TRUE(TrackOf(*visitor).setTargets.empty());
    }

    queue.Init();
    EXPECT_EQ(queue.PeekVisitor(), v[0]);
    EXPECT_EQ(queue.QueueCount(), 3);
    EXPECT_EQ(queue.AwaitCount(), 1);
    SettleLine(v);
    EXPECT_LE(GroundDistance(PositionOf(*v[0]), kService), kQueueAtPlace);
    EXPECT_LE(GroundDistance(PositionOf(*v[1]), Place(0)), kQueueAtPlace);
    EXPECT_LE(GroundDistance(PositionOf(*v[2]), Place(1)), kQueueAtPlace);
    EXPECT_EQ(PositionOf(*v[3]), SpawnPoint(3));

    ASSERT_EQ(queue.DequeueVisitor(), v[0]);
    v[0]->MoveToPosition(aside);
    Seconds(1.0);
    EXPECT_EQ(queue.AwaitCount(), 0);
    SettleLine(v);
    EXPECT_LE(GroundDistance(PositionOf(*v[3]), Place(1)), kQueueAtPlace);
}

TEST_F(VisitorQueueTest, WithoutQueuePositionsEveryVisitorWaitsForGood) {
    BuildFloor();
    VisitorQueueModule& queue = Line(0);
    queue.Init();
    EXPECT_TRUE(queue.IsMaxQueue()) << "full at zero";
    const std::vector<VisitorController*> v = Arrive(queue, 2);
    Seconds(2.0);
    EXPECT_EQ(queue.QueueCount(), 0);
    EXPECT_EQ(queue.AwaitCount(), 2);
    EXPECT_TRUE(queue.IsEmptyQueue());
    EXPECT_EQ(queue.PeekVisitor(), nullptr);
    EXPECT_EQ(queue.DequeueVisitor(), nullptr);
    EXPECT_FALSE(queue.PeekOnPosition(100.0f));
    for (VisitorController* visitor : v) {
        EXPECT_TRUE(TrackOf(*visitor).setTargets.empty());
    }
}

// Nothing in the game destroys a visitor in a line; if something did, the line closes up
// instead of handing out or moving a visitor that is gone.
TEST_F(VisitorQueueTest, AVisitorDestroyedInTheLineOrOverflowIsLeftOut) {
    BuildFloor();
    VisitorQueueModule& queue = Line(3);
    queue.Init();
    std::vector<VisitorController*> v = Arrive(queue, 5);
    SettleLine(v);
    scene.Destroy(v[0]->GetGameObject());
    scene.Destroy(v[3]->GetGameObject());
    Frames(1);
    v.erase(v.begin() + 3);
    v.erase(v.begin());  // v: the second, third and fifth

    EXPECT_EQ(queue.QueueCount(), 2);
    EXPECT_EQ(queue.PeekVisitor(), v[0]);
    EXPECT_FALSE(queue.IsMaxQueue());
    Frames(1);
    EXPECT_EQ(queue.QueueCount(), 3) << "the fifth came in from the overflow";
    EXPECT_EQ(queue.AwaitCount(), 0);

    ASSERT_EQ(queue.DequeueVisitor(), v[0]);
    v[0]->MoveToPosition(aside);
    Seconds(1.0);
    SettleLine(v);
    EXPECT_LE(GroundDistance(PositionOf(*v[1]), kService), kQueueAtPlace);
    EXPECT_LE(GroundDistance(PositionOf(*v[2]), Place(0)), kQueueAtPlace);
}

}  // namespace
