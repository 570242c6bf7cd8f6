#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "tests/game/clinic/spawning/SpawnFixture.h"

namespace spawn_test {
namespace {

const std::vector<QueueSpawn> kSpawnCats{QueueSpawn::Cat};

class VisitorQueueControllerSpawnTest : public SpawnFixture {
protected:
    void SetUp() override { BuildFloor(); }

    // Starts the clinic's spawner with cats that need washing; the game time it started at.
    double Start(const SpawnClinic& clinic) {
        clinic.spawner->SetAwailableSpawn(kSpawnCats, CareId::Washing);
        const double start = scene.GetTime().time;
        clinic.spawner->Init(*clinic.zones);
        return start;
    }
};

// Twelve spawners on one seeded clock: every burst holds 3 to 5 visitors, the first made
// the moment the spawner starts and each next one 0.7 to 1.5 s after the one before, into a
// line that holds only two; and the three sizes all turn up.
TEST_F(VisitorQueueControllerSpawnTest, TheFirstBurstMakesThreeToFiveVisitorsWhateverTheLine) {
    std::vector<SpawnClinic> clinics;
    std::vector<std::vector<double>> times;
    for (int i = 0; i < 12; ++i) {
        clinics.push_back(MakeClinic(2));
        const double start = Start(clinics.back());
        ASSERT_EQ(Spawned(clinics.back()).size(), 1u) << "the first visitor comes at once";
        times.push_back({start});
    }
    // The regular spawns begin 20 s after the start at the earliest.
    const double end = scene.GetTime().time + 19.5;
    while (scene.GetTime().time < end) {
        Frames(1);
        for (std::size_t i = 0; i < clinics.size(); ++i) {
            while (Spawned(clinics[i]).size() > times[i].size()) {
                times[i].push_back(scene.GetTime().time);
            }
        }
    }

    std::set<std::size_t> sizes;
    for (std::size_t i = 0; i < clinics.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "spawner " << i);
        sizes.insert(times[i].size());
        EXPECT_GE(times[i].size(), 3u);
        EXPECT_LE(times[i].size(), 5u);
        for (std::size_t k = 1; k < times[i].size(); ++k) {
            const double gap = times[i][k] - times[i][k - 1];
            EXPECT_GE(gap, 0.7 - 1e-6);
            EXPECT_LE(gap, 1.5 + kFrame + 1e-6);
        }
        EXPECT_TRUE(clinics[i].line->IsMaxQueue());
        EXPECT_EQ(clinics[i].line->QueueCount() + clinics[i].line->AwaitCount(),
                  static_cast<int>(times[i].size()));
        EXPECT_EQ(clinics[i].spawner->SpawnedVisitors(), static_cast<int>(times[i].size()));
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{3, 4, 5}));
}

// Regular visitors come every 20 to 39 whole seconds of game time while the line has room.
TEST_F(VisitorQueueControllerSpawnTest, RegularVisitorsComeEvery20To39WholeSeconds) {
    SpawnClinic clinic = MakeClinic(12);
    const double start = Start(clinic);
    const std::vector<double> times = SpawnTimes(clinic, 150.0, 0);

    // The burst ends within 5 x 1.5 s; everything after it is a regular spawn.
    std::vector<double> regular{start};
    for (double time : times) {
        if (time > start + 8.0) {
            regular.push_back(time);
        }
    }
    ASSERT_GE(regular.size(), 4u) << "150 s hold at least three regular spawns";
    for (std::size_t k = 1; k < regular.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "regular spawn " << k);
        const double gap = regular[k] - regular[k - 1];
        EXPECT_GE(gap, 20.0 - 1e-6);
        EXPECT_LE(gap, 39.0 + kFrame + 1e-6);
        // Whole seconds: a wait ends in the first frame at or after its time.
        EXPECT_LE(gap - std::floor(gap + 1e-6), kFrame + 1e-6);
    }
}

// While the line is full the regular spawns are skipped and not made up: once a place is
// free, the next attempt makes exactly one visitor, which fills the line again.
TEST_F(VisitorQueueControllerSpawnTest, AFullLineSkipsRegularSpawnsWithoutMakingThemUp) {
    SpawnClinic clinic = MakeClinic(6);
    Start(clinic);
    Seconds(8.0);
    const std::size_t burst = Spawned(clinic).size();
    QueueOwnVisitors(clinic, 6 - static_cast<int>(burst));
    ASSERT_TRUE(clinic.line->IsMaxQueue());

    // Two attempts at least fall in these 80 s (the second by 8 + 39 + 39 s).
    Seconds(80.0);
    EXPECT_EQ(Spawned(clinic).size(), burst);

    // Five remain after the move-up: not short, so only the regular routine answers.
    ASSERT_NE(clinic.line->DequeueVisitor(), nullptr);
    const std::vector<double> times = SpawnTimes(clinic, 40.0, burst);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_TRUE(clinic.line->IsMaxQueue());

    Seconds(80.0);
    EXPECT_EQ(Spawned(clinic).size(), burst + 1);
}

// A completed reception that leaves two visitors in the line brings exactly one new visitor,
// once the line has moved up.
TEST_F(VisitorQueueControllerSpawnTest, AShortLineAfterAReceptionBringsOneVisitor) {
    SpawnClinic clinic = MakeClinic(8);
    Start(clinic);
    Seconds(8.0);
    // Down to three, taken out together so that only one move-up runs, which ends with
    // three left and says nothing.
    while (clinic.line->QueueCount() > 3) {
        clinic.line->DequeueVisitor();
    }
    Seconds(1.5);
    const std::size_t before = Spawned(clinic).size();

    const double received = scene.GetTime().time;
    const TestPeople& worker = Receive(clinic);
    ASSERT_NE(worker.Animal(), nullptr) << "the desk handed a pet over";
    const std::vector<double> times = SpawnTimes(clinic, 5.0, before);

    ASSERT_EQ(times.size(), 1u);
    EXPECT_GE(times[0] - received, VisitorQueueModule::kNextQueueDelay);
    EXPECT_EQ(clinic.line->QueueCount(), 3);
}

// The line's signal is answered with one visitor each time, without asking the line's
// capacity: a full line sends the newcomer to its overflow.
TEST_F(VisitorQueueControllerSpawnTest, EveryShortLineSignalMakesOneVisitorEvenIntoAFullLine) {
    SpawnClinic clinic = MakeClinic(2);
    Start(clinic);
    Seconds(8.0);
    const std::size_t burst = Spawned(clinic).size();
    const int waiting = clinic.line->AwaitCount();
    ASSERT_TRUE(clinic.line->IsMaxQueue());

    clinic.reception->OnLowVisitors.Invoke();
    clinic.reception->OnLowVisitors.Invoke();

    EXPECT_EQ(Spawned(clinic).size(), burst + 2);
    EXPECT_EQ(clinic.line->AwaitCount(), waiting + 2);
}

}  // namespace
}  // namespace spawn_test
