/*
 * Drives path requests through a live scene, frame by frame, and checks what comes back, in which
 * frame, in what order, and whether a callback runs at all. A test first adds geometry and builds
 * the mesh, then either takes a finished Answer from Path or calls StartPath on a PathRequester
 * and steps the scene with Frames, which is when callbacks run. Hook lets a test make its request
 * from inside Update or LateUpdate. Callbacks mostly capture the test's locals by reference, so
 * the frames that deliver them must run while those locals are alive.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"
#include "tests/engine/nav/NavFixture.h"

namespace {

using nav_test::Answer;
using nav_test::NavFixture;

// Runs test code from inside a frame's phases.
class Hook final : public engine::Cloneable<Hook> {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

    void Update() override {
        // A hook that was never set, or was reset to nullptr, is skipped, because calling an empty
        // std::function throws std::bad_function_call.
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            onLateUpdate();
        }
    }
};

class PathRequestTest : public NavFixture {
protected:
    // A 20 x 20 m floor with a wall across the middle: x in -0.25..0.25, z in -4..4.
    void BuildFloorWithWall() {
        AddFloor();
        AddBlock({0.0f, 0.0f}, {0.25f, 4.0f});
        // The build has to come last: floor and block are just geometry until then, and the mesh
        // holds what was added before it.
        BuildMesh();
    }
};

TEST_F(PathRequestTest, PathAroundAWallStartsAndEndsAtTheRequestedPoints) {
    BuildFloorWithWall();
    const glm::vec3 start(-5.0f, 0.0f, 1.0f);
    const glm::vec3 end(5.0f, 0.0f, -1.0f);

    const Answer answer = Path(start, end);

    ASSERT_FALSE(answer.error) << answer.message;
    EXPECT_FALSE(answer.partial);
    EXPECT_TRUE(answer.message.empty());
    EXPECT_EQ(answer.originalStart, start);
    EXPECT_EQ(answer.originalEnd, end);
    // The straight line from (-5, 1) to (5, -1) meets x = 0 at z = 0, in the middle of the wall,
    // so a valid path needs at least one bend between its two ends.
    ASSERT_GE(answer.waypoints.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(nav_test::GroundDistance(answer.waypoints.front(), start), 1e-3f);
    EXPECT_LT(nav_test::GroundDistance(answer.waypoints.back(), end), 1e-3f);
    // Every segment keeps (almost) an agent radius from the wall.
    const float clearance = settings.agentRadius - 0.05f;
    // Writing i + 1 < size() instead of i < size() - 1 keeps the unsigned arithmetic from wrapping
    // round when there are no waypoints. The wall's rectangle is grown by the clearance on all
    // sides, so a segment that merely passes too close counts as crossing it.
    for (std::size_t i = 0; i + 1 < answer.waypoints.size(); ++i) {
        EXPECT_FALSE(nav_test::SegmentCrossesRectangle(answer.waypoints[i], answer.waypoints[i + 1],
                                                       {-0.25f - clearance, -4.0f - clearance},
                                                       {0.25f + clearance, 4.0f + clearance}))
            << "segment " << i << " cuts through the wall";
        // The mesh is built from cells of cellHeight, so a height may differ from the true floor
        // at y = 0 by about a cell; one and a half cells are allowed.
        EXPECT_NEAR(answer.waypoints[i].y, 0.0f, settings.cellHeight * 1.5f);
    }
}

// A path of no length still has a start and an end, so code that reads front and back or walks the
// segments needs no special case for it.
TEST_F(PathRequestTest, StartOnTheEndGivesTwoWaypoints) {
    BuildFloorWithWall();
    const Answer answer = Path({3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f});
    ASSERT_FALSE(answer.error) << answer.message;
    ASSERT_EQ(answer.waypoints.size(), 2u);
    EXPECT_LT(nav_test::GroundDistance(answer.waypoints[0], answer.waypoints[1]), 1e-4f);
}

// Wherever in frame N a request is made, it is answered in frame N + 1 and never during
// StartPath itself.
TEST_F(PathRequestTest, AnswerComesInTheNextFrameWhereverTheRequestWasMade) {
    BuildFloorWithWall();
    enum class Where { BetweenFrames, InUpdate, InLateUpdate, InAPathCallback };
    const struct {
        const char* name;
        Where where;
    } cases[] = {{"between frames", Where::BetweenFrames},
                 {"in Update", Where::InUpdate},
                 {"in LateUpdate", Where::InLateUpdate},
                 {"in a path callback", Where::InAPathCallback}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& person = Object(c.name);
        engine::PathRequester& requester = person.AddComponent<engine::PathRequester>();
        Hook& hook = person.AddComponent<Hook>();
        // -1 stands for "not yet" in both variables. The hooks test requestFrame for it, and the
        // check after StartPath tests answerFrame.
        std::int64_t requestFrame = -1;
        std::int64_t answerFrame = -1;
        bool answeredDuringStartPath = false;
        const auto request = [&] {
            requestFrame = scene.GetTime().frameCount;
            requester.StartPath({-5, 0, 0}, {5, 0, 0}, [&](engine::PathResult& result) {
                EXPECT_FALSE(result.error) << result.errorMessage;
                answerFrame = scene.GetTime().frameCount;
            });
            // Read straight after StartPath returns: answerFrame can be set by now only if the
            // callback ran inside that call.
            answeredDuringStartPath = answerFrame >= 0;
        };
        switch (c.where) {
            case Where::BetweenFrames:
                request();
                break;
            case Where::InUpdate:
                // The hook runs in each of the four frames below, so the guard lets just the first
                // one make the request. Without it every frame would call StartPath again,
                // replacing the request before and moving requestFrame on.
                hook.onUpdate = [&] {
                    if (requestFrame < 0) {
                        request();
                    }
                };
                break;
            case Where::InLateUpdate:
                hook.onLateUpdate = [&] {
                    if (requestFrame < 0) {
                        request();
                    }
                };
                break;
            case Where::InAPathCallback:
                // The outer request only serves to get into a callback. If it is made in frame N,
                // its callback runs in N + 1 and calls StartPath on the same requester, so the
                // answer that counts is due in N + 2.
                requester.StartPath({-5, 0, 0}, {5, 0, 1}, [&](engine::PathResult&) { request(); });
                break;
        }
        // Four frames leave room for the slowest case, which needs two answers one after the
        // other, and would also show a late answer as a wrong frame number rather than as none.
        Frames(4);
        EXPECT_FALSE(answeredDuringStartPath);
        ASSERT_GE(requestFrame, 0);
        EXPECT_EQ(answerFrame, requestFrame + 1);
        // The hooks refer to locals of this loop pass, while the object stays in the scene. Left
        // set, they would run during the next case's frames with dangling references.
        hook.onUpdate = nullptr;
        hook.onLateUpdate = nullptr;
    }
}

TEST_F(PathRequestTest, RequestsAreAnsweredInTheOrderTheyWereMade) {
    BuildFloorWithWall();
    std::vector<std::string> order;
    // Three separate requesters are needed, as a second StartPath on the same one would cancel the
    // first. The callback takes name by value because the loop variable is gone by the time the
    // frame runs.
    for (const char* name : {"first", "second", "third"}) {
        Requester(name).StartPath({-5, 0, 0}, {5, 0, 0},
                                  [&order, name](engine::PathResult&) { order.push_back(name); });
    }
    EXPECT_EQ(world.PendingRequestCount(), 3);
    // A single frame empties the whole queue; requests are not spread over several frames.
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(world.PendingRequestCount(), 0);
}

TEST_F(PathRequestTest, CancelledRequestsNeverCallBack) {
    BuildFloorWithWall();
    enum class How { NewStartPath, CancelPath, DestroyRequester, DestroyObject };
    const struct {
        const char* name;
        How how;
    } cases[] = {{"a new StartPath", How::NewStartPath},
                 {"CancelPath", How::CancelPath},
                 {"destroying the requester", How::DestroyRequester},
                 {"destroying its object", How::DestroyObject}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& person = Object(c.name);
        engine::PathRequester& requester = person.AddComponent<engine::PathRequester>();
        int firstCalls = 0;
        int secondCalls = 0;
        requester.StartPath({-5, 0, 0}, {5, 0, 0}, [&](engine::PathResult&) { ++firstCalls; });
        // The request must still be waiting here, or the cases below would cancel nothing and pass
        // for the wrong reason.
        EXPECT_TRUE(requester.IsPending());
        switch (c.how) {
            case How::NewStartPath:
                requester.StartPath({-5, 0, 0}, {5, 0, 2}, [&](engine::PathResult& result) {
                    ++secondCalls;
                    // The end point differs from the first request's (z = 2, not 0), which shows
                    // that the answer belongs to the second request.
                    EXPECT_EQ(result.originalEndPoint, glm::vec3(5, 0, 2));
                });
                break;
            case How::CancelPath:
                requester.CancelPath();
                EXPECT_FALSE(requester.IsPending());
                break;
            case How::DestroyRequester:
                // From here on the requester reference may dangle, so the checks after the switch
                // use only the counters and the world.
                scene.Destroy(requester);
                break;
            case How::DestroyObject:
                scene.Destroy(person);
                break;
        }
        Frames(3);
        EXPECT_EQ(firstCalls, 0);
        EXPECT_EQ(secondCalls, c.how == How::NewStartPath ? 1 : 0);
        EXPECT_EQ(world.PendingRequestCount(), 0);
        // A cancelled request must not leave a pooled result taken, even though no callback ever
        // saw it.
        EXPECT_EQ(world.GetResultPool().InUse(), 0);
    }
}

TEST_F(PathRequestTest, DisabledRequesterStillGetsItsAnswer) {
    BuildFloorWithWall();
    engine::GameObject& person = Object("person");
    engine::PathRequester& requester = person.AddComponent<engine::PathRequester>();
    int calls = 0;
    requester.StartPath({-5, 0, 0}, {5, 0, 0}, [&](engine::PathResult&) { ++calls; });
    // Deactivated after the request but before the frame that answers it: delivery does not depend
    // on the object being active, so waiting code is not left hanging.
    person.SetActive(false);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(PathRequestTest, UnanswerableRequestsComeBackAsErrorsWithAMessage) {
    AddFloor();
    // A closed room around (5, 5): its floor is walkable but cannot be reached.
    AddBlock({5.0f, 3.3f}, {2.0f, 0.2f});
    // The four blocks overlap at the corners, so the room has no gap. Their outer faces lie at 3.1
    // and 6.9 and their inner faces at 3.5 and 6.5 on both axes.
    AddBlock({5.0f, 6.7f}, {2.0f, 0.2f});
    AddBlock({3.3f, 5.0f}, {0.2f, 2.0f});
    AddBlock({6.7f, 5.0f}, {0.2f, 2.0f});
    const struct {
        const char* name;
        bool build;
        glm::vec3 start;
        glm::vec3 end;
        const char* mentions;
        bool partial;
    } cases[] = {
        {"no mesh built", false, {-5, 0, -5}, {5, 0, -5}, "no navigation mesh", false},
        {"start off the mesh", true, {-30, 0, -5}, {5, 0, -5}, "start point", false},
        {"end off the mesh", true, {-5, 0, -5}, {40, 0, 0}, "end point", false},
        {"end below the floor", true, {-5, 0, -5}, {0, -5, 0}, "end point", false},
        {"end walled in", true, {-5, 0, -5}, {5, 0, 5}, "cannot be reached", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mesh is built once, at the first case that wants it, and stays for the rest. The
        // case without a mesh therefore has to remain first in the table.
        if (c.build && !world.IsBuilt()) {
            BuildMesh();
        }
        const Answer answer = Path(c.start, c.end);
        EXPECT_TRUE(answer.error);
        EXPECT_EQ(answer.partial, c.partial);
        EXPECT_NE(answer.message.find(c.mentions), std::string::npos) << answer.message;
        EXPECT_EQ(answer.originalStart, c.start);
        EXPECT_EQ(answer.originalEnd, c.end);
        if (c.partial) {
            // The waypoints lead to the reachable point nearest the end: outside the room,
            // next to its wall.
            ASSERT_GE(answer.waypoints.size(), 2u);
            const glm::vec3 last = answer.waypoints.back();
            // From the room's centre to an outer face is 5 - 3.1 = 1.9 m; the other 0.6 m allows
            // for the agent radius and the rounding to cells.
            EXPECT_LT(nav_test::GroundDistance(last, c.end), 2.5f);
            EXPECT_TRUE(last.x < 3.1f || last.x > 6.9f || last.z < 3.1f || last.z > 6.9f)
                << "ended inside the room";
        } else {
            EXPECT_TRUE(answer.waypoints.empty());
        }
    }
}

}  // namespace
