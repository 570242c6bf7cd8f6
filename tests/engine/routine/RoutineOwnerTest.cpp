#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/engine/routine/RoutineFrames.h"

namespace engine::test {
namespace {

constexpr std::size_t kOwners = 300;
constexpr std::size_t kPerOwner = 3;

// Owners' routines started interleaved (owner 0, 1, ... then again), so that an owner's
// routines lie scattered through the scheduler's start order.
struct Crowd {
    RoutineFrames frames;
    std::array<int, kOwners> owners{};
    std::vector<std::vector<RoutineHandle>> handles{kOwners};

    Crowd() {
        for (std::size_t round = 0; round < kPerOwner; ++round) {
            for (std::size_t i = 0; i < kOwners; ++i) {
                StartIdle(i);
            }
        }
    }
    void StartIdle(std::size_t owner) {
        handles[owner].push_back(frames.scheduler.Start(
            AwaitRoutine(frames, "idle", Until([] { return false; })), &owners[owner]));
    }
    // The listed owners' routines are all stopped, every other owner's all run, and
    // nothing else runs but the given number of routines kept outside the crowd.
    void Expect(const std::vector<std::size_t>& stopped, std::size_t outside = 0) const {
        std::size_t running = 0;
        for (std::size_t i = 0; i < kOwners; ++i) {
            const bool isStopped = std::find(stopped.begin(), stopped.end(), i) != stopped.end();
            for (const RoutineHandle& handle : handles[i]) {
                EXPECT_EQ(handle.IsRunning(), !isStopped) << "owner " << i;
                running += handle.IsRunning() ? 1 : 0;
            }
        }
        EXPECT_EQ(frames.scheduler.RunningCount(), running + outside);
    }
};

TEST(RoutineOwnerTest, StopAllStopsExactlyTheOwnersRoutinesAmongMany) {
    Crowd crowd;
    crowd.frames.RunFrames(1);
    crowd.frames.scheduler.StopAll(&crowd.owners[17]);
    crowd.Expect({17});
    // Stopping it again, or an owner that never started anything, changes nothing.
    crowd.frames.scheduler.StopAll(&crowd.owners[17]);
    int stranger = 0;
    crowd.frames.scheduler.StopAll(&stranger);
    crowd.Expect({17});

    // After passes have dropped its ended entries, the owner may start again and be stopped
    // again, and owners stopped later are found as before.
    crowd.frames.RunFrames(2);
    crowd.handles[17].clear();
    crowd.StartIdle(17);
    // One of its routines ends beside the one still running, so its group is swept.
    crowd.frames.scheduler.Start(AwaitRoutine(crowd.frames, "brief", NextFrame()),
                                 &crowd.owners[17]);
    crowd.frames.RunFrames(2);
    crowd.Expect({});
    crowd.frames.scheduler.StopAll(&crowd.owners[17]);
    crowd.frames.scheduler.StopAll(&crowd.owners[kOwners - 1]);
    crowd.frames.scheduler.StopAll(&crowd.owners[0]);
    crowd.Expect({0, 17, kOwners - 1});
}

// Starts a routine for another owner on its first frame, inside a resume pass.
Routine StartForRoutine(RoutineFrames& frames, const void* owner, RoutineHandle& started) {
    co_await NextFrame();
    started = frames.scheduler.Start(AwaitRoutine(frames, "late", NextFrame()), owner);
    co_await Until([] { return false; });
}

TEST(RoutineOwnerTest, StopAllReachesRoutinesStartedDuringAPass) {
    Crowd crowd;
    RoutineHandle late;
    crowd.handles[6].push_back(crowd.frames.scheduler.Start(
        StartForRoutine(crowd.frames, &crowd.owners[5], late), &crowd.owners[6]));
    crowd.frames.RunFrames(1);
    ASSERT_TRUE(late.IsRunning());
    crowd.handles[5].push_back(late);
    // Stopped before the pass that would resume it: it never runs again.
    crowd.frames.scheduler.StopAll(&crowd.owners[5]);
    crowd.frames.RunFrames(2);
    crowd.Expect({5});
    EXPECT_TRUE(crowd.frames.trace.back().starts_with("late begin"));
}

// Stops its owner from its destructor, and starts a new routine for the same owner from
// there: the call that destroys it does not stop the routine started meanwhile.
class RestartOnDestroy {
public:
    RestartOnDestroy(RoutineFrames& frames, const void* owner, RoutineHandle& restarted)
        : _frames(frames), _owner(owner), _restarted(restarted) {}
    RestartOnDestroy(const RestartOnDestroy&) = delete;
    RestartOnDestroy& operator=(const RestartOnDestroy&) = delete;
    ~RestartOnDestroy() {
        _restarted = _frames.scheduler.Start(
            AwaitRoutine(_frames, "restarted", Until([] { return false; })), _owner);
    }

private:
    RoutineFrames& _frames;
    const void* _owner;
    RoutineHandle& _restarted;
};

Routine RestartingRoutine(RoutineFrames& frames, const void* owner, RoutineHandle& restarted) {
    RestartOnDestroy restarter(frames, owner, restarted);
    co_await Until([] { return false; });
}

TEST(RoutineOwnerTest, ARoutineStartedWhileStopAllDestroysFramesSurvivesThatCall) {
    Crowd crowd;
    RoutineHandle restarted;
    const RoutineHandle restarter = crowd.frames.scheduler.Start(
        RestartingRoutine(crowd.frames, &crowd.owners[9], restarted), &crowd.owners[9]);
    crowd.frames.scheduler.StopAll(&crowd.owners[9]);
    EXPECT_FALSE(restarter.IsRunning());
    ASSERT_TRUE(restarted.IsRunning());
    crowd.Expect({9}, 1);
    crowd.frames.scheduler.StopAll(&crowd.owners[9]);
    EXPECT_FALSE(restarted.IsRunning());
}

}  // namespace
}  // namespace engine::test
