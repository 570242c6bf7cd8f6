/*
 * Checks how long a pooled PathResult lives: it is lent to a callback, kept for as long as someone
 * holds a claim on it, and handed out again afterwards. Request runs one path and one frame, so
 * its callback has finished when it returns, and a test can then look at the pool's InUse and
 * Capacity. Claims are told apart by the owner's address, which is why the tests pass pointers to
 * otherwise meaningless ints. A pointer kept beyond the callback without a claim may be refilled
 * by the next answer.
 */
#include <vector>

#include "tests/engine/nav/NavFixture.h"

namespace {

using nav_test::NavFixture;

class PathResultPoolTest : public NavFixture {
protected:
    void SetUp() override {
        AddFloor();
        BuildMesh();
    }
    // Runs one request and hands its pooled result to the callback.
    void Request(glm::vec3 end, const std::function<void(engine::PathResult&)>& onResult) {
        Requester().StartPath({-5, 0, 0}, end, onResult);
        Frames(1);
    }
};

TEST_F(PathResultPoolTest, ClaimedResultIsNotReusedAndAReleasedOneIs) {
    const int owner = 0;
    engine::PathResult* kept = nullptr;
    Request({5, 0, 0}, [&](engine::PathResult& result) {
        // Without this claim the result would go back to the pool as soon as the callback
        // returned, and the requests below would overwrite it.
        result.Claim(&owner);
        kept = &result;
    });
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(world.GetResultPool().InUse(), 1);

    // Later answers get other results and leave the kept one as it was.
    std::vector<engine::PathResult*> others;
    // These results are not claimed, so each is free again before the next request; their pointers
    // are only compared with the kept one.
    for (int i = 0; i < 3; ++i) {
        Request({5, 0, static_cast<float>(i + 1)},
                [&](engine::PathResult& result) { others.push_back(&result); });
    }
    for (engine::PathResult* other : others) {
        EXPECT_NE(other, kept);
    }
    EXPECT_EQ(kept->originalEndPoint, glm::vec3(5, 0, 0));
    EXPECT_FALSE(kept->error);
    EXPECT_EQ(world.GetResultPool().InUse(), 1);

    kept->Release(&owner);
    EXPECT_EQ(world.GetResultPool().InUse(), 0);
    engine::PathResult* next = nullptr;
    Request({5, 0, 4}, [&](engine::PathResult& result) { next = &result; });
    EXPECT_EQ(next, kept) << "the released result goes back on top of the free list";
    // The result is already back in the pool, but its contents stay until it is handed out again,
    // and no request has run since.
    EXPECT_EQ(next->originalEndPoint, glm::vec3(5, 0, 4));
}

TEST_F(PathResultPoolTest, ResultStaysUntilEveryOwnerHasReleasedIt) {
    const int first = 0;
    // Both owners hold the value 0 but have different addresses, so they count as two claims.
    const int second = 0;
    engine::PathResult* kept = nullptr;
    Request({5, 0, 0}, [&](engine::PathResult& result) {
        result.Claim(&first);
        result.Claim(&second);
        kept = &result;
    });
    EXPECT_EQ(kept->ClaimCount(), 2);
    kept->Release(&first);
    EXPECT_EQ(world.GetResultPool().InUse(), 1);
    EXPECT_TRUE(kept->IsClaimedBy(&second));
    kept->Release(&second);
    EXPECT_EQ(world.GetResultPool().InUse(), 0);
}

TEST_F(PathResultPoolTest, ReleaseInsideTheCallbackRecyclesOnlyAfterItReturns) {
    const int owner = 0;
    Request({5, 0, 0}, [&](engine::PathResult& result) {
        result.Claim(&owner);
        result.Release(&owner);
        // Still ours until the callback returns.
        EXPECT_EQ(world.GetResultPool().InUse(), 1);
        // The last claim is gone by now, yet the path must still be readable: the pool itself
        // holds the result while the callback runs.
        EXPECT_FALSE(result.vectorPath.empty());
    });
    EXPECT_EQ(world.GetResultPool().InUse(), 0);
}

TEST_F(PathResultPoolTest, PoolGrowsInChunksWithoutMovingLiveResults) {
    engine::PathResultPool& pool = world.GetResultPool();
    const int chunk = engine::NavMeshWorld::kResultChunk;
    EXPECT_EQ(pool.Capacity(), chunk);

    const int owner = 0;
    std::vector<engine::PathResult*> kept;
    // Five more than one chunk forces the pool to grow in the middle of the frame, while earlier
    // results are claimed. Each pass needs a requester of its own, or a new StartPath would cancel
    // the one before. The i % 8 keeps the end's z within 0 to 7, on the floor.
    for (int i = 0; i < chunk + 5; ++i) {
        // All answered in the same frame, each claimed.
        Requester().StartPath({-5, 0, 0}, {5, 0, static_cast<float>(i % 8)},
                              [&](engine::PathResult& result) {
                                  result.Claim(&owner);
                                  kept.push_back(&result);
                              });
    }
    Frames(1);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(chunk + 5));
    EXPECT_EQ(pool.Capacity(), 2 * chunk);
    EXPECT_EQ(pool.InUse(), chunk + 5);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Requests are answered in order, so kept[i] belongs to request i. Had growth moved the
        // results, these pointers would dangle.
        EXPECT_EQ(kept[i]->originalEndPoint, glm::vec3(5, 0, static_cast<float>(i % 8)));
        EXPECT_FALSE(kept[i]->vectorPath.empty());
    }
    for (engine::PathResult* result : kept) {
        result->Release(&owner);
    }
    EXPECT_EQ(pool.InUse(), 0);
    // Releasing everything does not shrink the pool; the second chunk stays for reuse.
    EXPECT_EQ(pool.Capacity(), 2 * chunk);
}

// Standalone results (ComputePath into a result of one's own) take claims too, and never
// go near the pool.
TEST_F(PathResultPoolTest, StandaloneResultTracksClaims) {
    // Lives on the stack and is filled by ComputePath before it returns, so no frame has to run.
    engine::PathResult result;
    world.ComputePath({-5, 0, 0}, {5, 0, 0}, result);
    EXPECT_FALSE(result.error) << result.errorMessage;
    const int owner = 0;
    result.Claim(&owner);
    result.Release(&owner);
    EXPECT_EQ(result.ClaimCount(), 0);
    EXPECT_EQ(world.GetResultPool().InUse(), 0);
}

using PathResultPoolDeathTest = PathResultPoolTest;

// GoogleTest runs suites named *DeathTest before the others. The threadsafe style starts the test
// program afresh for each death check and runs this test again up to that statement.
TEST_F(PathResultPoolDeathTest, MisusedClaimsStopWithAClearMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int owner = 0;
    const int stranger = 0;
    engine::PathResult* kept = nullptr;
    Request({5, 0, 0}, [&](engine::PathResult& result) {
        result.Claim(&owner);
        kept = &result;
    });
    // Each fatal call happens in a child process, so here the owner's claim survives for the next
    // check. The first two checks need that claim held and the last two need it released, so the
    // Release between them must stay in place.
    EXPECT_DEATH(kept->Release(&stranger), "holds no claim");
    EXPECT_DEATH(kept->Claim(&owner), "already holds a claim");
    kept->Release(&owner);
    EXPECT_DEATH(kept->Release(&owner), "released twice");
    EXPECT_DEATH(kept->Claim(&owner), "back in the pool");
}

}  // namespace
