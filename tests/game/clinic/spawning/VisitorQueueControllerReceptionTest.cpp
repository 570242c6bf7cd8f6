#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "game/actors/animals/BaseAnimal.h"
#include "tests/game/clinic/spawning/SpawnFixture.h"

namespace spawn_test {
namespace {

const std::vector<QueueSpawn> kCats{QueueSpawn::Cat};

class VisitorQueueControllerReceptionTest : public SpawnFixture {
protected:
    void SetUp() override { BuildFloor(); }

    void Start(const SpawnClinic& clinic) {
        clinic.spawner->SetAwailableSpawn(kCats, CareId::Washing);
        clinic.spawner->Init(*clinic.zones);
    }

    // The waiting place the visitor stands at, or -1.
    static int WaitPlaceOf(const SpawnClinic& clinic, const VisitorController& visitor) {
        for (std::size_t i = 0; i < clinic.waitMarkers.size(); ++i) {
            if (visitor_test::GroundDistance(PositionOf(visitor),
                                             clinic.waitMarkers[i]->GetPosition()) < 0.3f) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // The worker puts the pet down and its rest is over: its visitor comes for it.
    static void FinishPet(TestPeople& worker) {
        BaseAnimal* pet = worker.GetInventory();
        ASSERT_NE(pet, nullptr);
        pet->CompleteAllProcedures(1.0f);
    }
};

// Each served visitor walks to a waiting place of the await zone (two in a row never to the
// same one), and once its pet is done it collects it and joins the registry's cash desk.
TEST_F(VisitorQueueControllerReceptionTest, ServedVisitorsWaitAtWaitingPlacesThenGoToPay) {
    SpawnClinic clinic = MakeClinic(8);
    Start(clinic);
    Seconds(6.0);
    VisitorController& first = *Spawned(clinic)[0];
    VisitorController& second = *Spawned(clinic)[1];
    TestPeople& firstWorker = Receive(clinic, "FirstWorker");
    Seconds(1.0);
    Receive(clinic, "SecondWorker");

    ASSERT_TRUE(RunUntil(
        [&] { return WaitPlaceOf(clinic, first) >= 0 && WaitPlaceOf(clinic, second) >= 0; }, 20.0));
    EXPECT_NE(WaitPlaceOf(clinic, first), WaitPlaceOf(clinic, second));
    EXPECT_EQ(first.Animal(), nullptr);

    BaseAnimal* pet = first.Pet();
    FinishPet(firstWorker);
    ASSERT_TRUE(RunUntil([&] { return clinic.payLine->PeekVisitor() == &first; }, 30.0));
    EXPECT_EQ(first.Animal(), pet);
}

// A visitor that has paid and gone out at the exit is hidden, then destroyed with its pet at
// the end of that frame (the spawner decides it): hours of play must not keep every visitor
// there ever was. Nothing refers to either afterwards.
TEST_F(VisitorQueueControllerReceptionTest, AVisitorGoneOutAtTheExitIsDestroyedWithItsPet) {
    SpawnClinic clinic = MakeClinic(8);
    visitor_test::TestCashDesk& desk = MakeCashDesk(*clinic.payLine);
    desk.StartPaying();
    Start(clinic);
    Seconds(6.0);
    VisitorController& first = *Spawned(clinic)[0];
    const engine::Handle<VisitorController> visitor = engine::MakeHandle(first);
    const engine::Handle<BaseAnimal> pet = engine::MakeHandle(*first.Pet());
    bool hiddenAlive = false;
    first.OnCompleteVisitor.Subscribe([&](VisitorController& gone) {
        // Told at the exit, the visitor is still whole: others may still look at it.
        hiddenAlive = visitor && pet && gone.Animal() == pet.Get();
    });
    TestPeople& worker = Receive(clinic);
    Seconds(1.0);
    FinishPet(worker);

    ASSERT_TRUE(RunUntil([&] { return !visitor; }, 60.0)) << "the visitor never left";
    EXPECT_TRUE(hiddenAlive);
    EXPECT_FALSE(pet) << "the pet goes with its visitor";
    ASSERT_EQ(desk.payments.size(), 1u);
    for (const VisitorController* other : Spawned(clinic)) {
        EXPECT_TRUE(other->GetGameObject().ActiveSelf()) << "only the one that left is gone";
    }

    // Nothing refers to it any more: the lines, the desk and the spawner go on serving the
    // next visitor without ever handing out the one that is gone (a stale reference would
    // show here, and under the sanitizers as a use after free).
    const VisitorController* gone = &first;
    const int spawnedBefore = static_cast<int>(Spawned(clinic).size());
    VisitorController* next = clinic.line->PeekVisitor();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, gone);
    const engine::Handle<VisitorController> nextHandle = engine::MakeHandle(*next);
    ASSERT_TRUE(RunUntil([&] { return clinic.line->PeekOnPosition(1.0f); }, 20.0));
    TestPeople& nextWorker = Receive(clinic, "NextWorker");
    Seconds(1.0);
    FinishPet(nextWorker);
    ASSERT_TRUE(RunUntil(
        [&] {
            EXPECT_NE(clinic.line->PeekVisitor(), gone);
            EXPECT_NE(clinic.payLine->PeekVisitor(), gone);
            return !nextHandle;
        },
        60.0))
        << "the next visitor never left";
    ASSERT_EQ(desk.payments.size(), 2u);
    EXPECT_EQ(desk.payments[1].visitor, next);
    EXPECT_GE(static_cast<int>(Spawned(clinic).size()), spawnedBefore - 1);
}

// Without an await zone a served visitor waits where it stands, and still pays in the end.
TEST_F(VisitorQueueControllerReceptionTest, WithoutAnAwaitZoneTheVisitorWaitsWhereItStands) {
    SpawnClinic clinic = MakeClinic(8);
    clinic.spawner->awaitZone = nullptr;
    Start(clinic);
    Seconds(8.0);
    VisitorController& first = *Spawned(clinic)[0];
    const glm::vec3 served = PositionOf(first);
    TestPeople& worker = Receive(clinic);
    Seconds(3.0);

    EXPECT_LT(visitor_test::GroundDistance(PositionOf(first), served), 0.3f);

    FinishPet(worker);
    EXPECT_TRUE(RunUntil([&] { return clinic.payLine->PeekVisitor() == &first; }, 30.0));
}

TEST_F(VisitorQueueControllerReceptionTest, WithoutACashDeskTheServedVisitorStaysWithAnError) {
    SpawnClinic clinic = MakeClinic(8);
    clinic.zones->moneyZone = nullptr;
    Start(clinic);
    Seconds(8.0);
    VisitorController& first = *Spawned(clinic)[0];
    const glm::vec3 served = PositionOf(first);
    Receive(clinic);
    Seconds(3.0);

    EXPECT_LT(visitor_test::GroundDistance(PositionOf(first), served), 0.3f);
    EXPECT_EQ(LogCount("VisitorQueueController::ReceptionedVisitor: the zone registry has no cash "
                       "desk; the served visitor cannot wait to pay and stays where it is"),
              1);
}

// A spawner that is gone leaves no call behind on the desk, and makes no more visitors.
TEST_F(VisitorQueueControllerReceptionTest, ADestroyedSpawnerLeavesTheDeskAlone) {
    SpawnClinic clinic = MakeClinic(8);
    Start(clinic);
    Seconds(8.0);
    const std::size_t made = Spawned(clinic).size();
    scene.Destroy(clinic.spawner->GetGameObject());
    Frames(1);

    EXPECT_TRUE(clinic.reception->OnLowVisitors.Empty());
    EXPECT_TRUE(clinic.reception->OnReceptionedVisitor.Empty());
    clinic.reception->OnLowVisitors.Invoke();
    Receive(clinic);
    Seconds(60.0);
    EXPECT_EQ(Spawned(clinic).size(), made);
}

// With no reception desk in the registry the spawner starts nothing; given one, it starts.
TEST_F(VisitorQueueControllerReceptionTest, NoReceptionDeskNoSpawnerUntilOneIsThere) {
    SpawnClinic clinic = MakeClinic(8);
    clinic.zones->reception = nullptr;
    Start(clinic);
    Seconds(45.0);

    EXPECT_FALSE(clinic.spawner->IsInited());
    EXPECT_TRUE(Spawned(clinic).empty());
    EXPECT_EQ(LogCount("VisitorQueueController::Init: the zone registry has no reception desk, so "
                       "no visitor can queue; the spawner stays idle"),
              1);

    clinic.zones->reception = clinic.reception;
    clinic.spawner->Init(*clinic.zones);
    EXPECT_TRUE(clinic.spawner->IsInited());
    EXPECT_EQ(Spawned(clinic).size(), 1u);
}

// A second start would double every spawn from then on.
TEST_F(VisitorQueueControllerReceptionTest, ASecondInitStartsNothingMore) {
    SpawnClinic clinic = MakeClinic(12);
    Start(clinic);
    clinic.spawner->Init(*clinic.zones);
    Seconds(8.0);
    const std::size_t burst = Spawned(clinic).size();

    clinic.reception->OnLowVisitors.Invoke();

    EXPECT_LE(burst, 5u);
    EXPECT_EQ(Spawned(clinic).size(), burst + 1);
    EXPECT_EQ(LogCount("VisitorQueueController::Init called again: the spawner runs already"), 1);
}

}  // namespace
}  // namespace spawn_test
