#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "tests/game/actors/visitors/VisitorFixture.h"

namespace {

using Names = std::vector<std::string>;
using visitor_test::GroundDistance;
using visitor_test::MoveTargetPoint;
using visitor_test::TestCashDesk;
using visitor_test::VisitorFixture;

constexpr float kAtPlace = 0.15f;  // units: arrival tolerance plus braking
constexpr double kEps = 1e-5;

// Face shapes that tell the moods apart: only Sad uses 9, only Happy (of the three a
// visitor shows) uses 8, and Neitral sends both to 0.
constexpr int kSadShape = 9;
constexpr int kHappyShape = 8;

class VisitorControllerTest : public VisitorFixture {};

TEST_F(VisitorControllerTest, ArrivesSadWithItsOwnPetInItsArmsNotTakenUp) {
    VisitorController& visitor = Spawn({2.0f, 0.0f, 3.0f}, {QueueSpawn::Dog}, CareId::Healing);
    BaseAnimal* pet = visitor.Pet();
    ASSERT_NE(pet, nullptr);
    EXPECT_NE(pet, &dogTemplate) << "a copy of the template, not the template";
    EXPECT_EQ(&pet->GetGameObject().GetScene(), &scene);
    EXPECT_EQ(pet->AnimalType(), AnimalType::Dog);
    EXPECT_EQ(pet->RequiredCare(), CareId::Healing);
    EXPECT_FALSE(pet->InHand()) << "put in its arms without TakeOnHands";
    EXPECT_EQ(visitor.Animal(), pet);
    EXPECT_EQ(pet->GetTransform().GetParent(), &ItemPoint(visitor));
    EXPECT_TRUE(visitor.GetAnimationController()->HasPet());
    EXPECT_EQ(pet->ParticlePosition()->GetTransform().GetParent(), &ParticlePoint(visitor));
    EXPECT_EQ(Effects(*pet), Names{}) << "no effect before it is first in line";
    EXPECT_GE(Shape(visitor, kSadShape), 30.0f) << "sad at once";
    EXPECT_FALSE(visitor.IsCompletePayment());
    ASSERT_TRUE(visitor.CompletePosition().has_value());
    EXPECT_EQ(*visitor.CompletePosition(), exit);
}

// Spawn settings and pet kinds are ordered differently for pigs and rabbits; they meet by
// name.
TEST_F(VisitorControllerTest, BringsAPetOfAKindTheSpawnSettingsName) {
    const struct {
        std::vector<QueueSpawn> settings;
        std::set<AnimalType> kinds;
    } cases[] = {
        {{QueueSpawn::Cat}, {AnimalType::Cat}},
        {{QueueSpawn::Dog}, {AnimalType::Dog}},
        {{QueueSpawn::Rabbit}, {AnimalType::Rabbit}},
        {{QueueSpawn::Pig}, {AnimalType::Pig}},
        {{QueueSpawn::Rabbit, QueueSpawn::Pig}, {AnimalType::Rabbit, AnimalType::Pig}},
        // Not a kind: any template.
        {{static_cast<QueueSpawn>(7)},
         {AnimalType::Cat, AnimalType::Dog, AnimalType::Pig, AnimalType::Rabbit}},
    };
    for (const auto& c : cases) {
        std::set<AnimalType> seen;
        for (int i = 0; i < 40; ++i) {
            seen.insert(Spawn({0.0f, 0.0f, 0.0f}, c.settings).Pet()->AnimalType());
        }
        EXPECT_EQ(seen, c.kinds) << static_cast<int>(c.settings.front());
    }
}

// The template list should cover every kind asked for; when it does not, or nothing is
// asked, the visitor still brings a pet rather than none, which could never finish its road.
TEST_F(VisitorControllerTest, FallsBackToAnyTemplateWhenNoneMatches) {
    visitorTemplate.animalsPrefabs = {&catTemplate, &dogTemplate};
    std::set<AnimalType> seen;
    for (int i = 0; i < 20; ++i) {
        seen.insert(Spawn({0.0f, 0.0f, 0.0f}, {QueueSpawn::Pig}).Pet()->AnimalType());
    }
    EXPECT_EQ(seen, (std::set<AnimalType>{AnimalType::Cat, AnimalType::Dog}));
    EXPECT_TRUE(log.Contains("no pet of kind 2", engine::LogLevel::Warning));

    seen.clear();
    for (int i = 0; i < 20; ++i) {
        seen.insert(Spawn({0.0f, 0.0f, 0.0f}, {}).Pet()->AnimalType());
    }
    EXPECT_EQ(seen, (std::set<AnimalType>{AnimalType::Cat, AnimalType::Dog}));

    visitorTemplate.animalsPrefabs.clear();
    VisitorController& empty = Spawn({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(empty.Pet(), nullptr);
    EXPECT_FALSE(empty.IsFull());
}

// The whole road on the engine clock: reception line, hand-over, waiting place, collecting
// the pet, the cash desk's line, paying, leaving, hidden.
class VisitorRoadTest : public VisitorFixture {
protected:
    static constexpr glm::vec3 kReception{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kCashDesk{-6.0f, 0.0f, -4.0f};
    const MoveTargetPoint waitingPlace{{6.0f, 0.0f, -5.0f}, {7.0f, 0.0f, -5.0f}};

    void SetUp() override {
        BuildFloor();
        reception = &MakeQueue("Reception", kReception, {0, 0, -1}, {0, 0, 1.5f}, 4);
        reception->Init();
        VisitorQueueModule& payLine = MakeQueue("CashDesk", kCashDesk, {0, 0, -1}, {0, 0, 1.5f}, 4);
        payLine.Init();
        desk = &MakeCashDesk(payLine);
    }

    // Walks and stands again: its OnEndMove count reaches `moves`.
    void WalkDone(const VisitorController& visitor, int moves) {
        ASSERT_TRUE(RunUntil([&] { return TrackOf(visitor).endMoves >= moves; }, 10.0))
            << "walk " << moves << " never ended";
    }
    // The reception desk's completed action: the pet from the visitor's arms into the
    // worker's, then the spawner sends the visitor to wait.
    void Receive(VisitorController& visitor, BasePeople& worker) {
        ASSERT_EQ(reception->DequeueVisitor(), &visitor);
        BaseAnimal* pet = visitor.GetInventory();
        if (pet != nullptr) {
            pet->StartService(false);
            worker.SetInventory(*pet);
        }
        visitor.BeginAwaitPet(waitingPlace, *desk);
    }
    // The stations and the resting zone, done: the pet lies at `at`, ready to collect.
    void Rest(BasePeople& worker, glm::vec3 at, float takeRange) {
        BaseAnimal* pet = worker.GetInventory();
        ASSERT_NE(pet, nullptr);
        pet->GetTransform().SetPosition(at);
        pet->CompleteCare();
        pet->CompleteAllProcedures(takeRange);
    }

    // Four walls around a square on the ground, put up after the mesh was built: paths run
    // straight into them and walks end there, given up.
    std::vector<engine::GameObject*> BoxIn(glm::vec2 centre, float half) {
        std::vector<engine::GameObject*> walls;
        const auto wall = [&](glm::vec2 lower, glm::vec2 upper) {
            engine::GameObject& object = Object("wall");
            object.GetTransform().SetPosition(
                {0.5f * (lower.x + upper.x), 1.0f, 0.5f * (lower.y + upper.y)});
            object.AddComponent<engine::BoxCollider>().size = {upper.x - lower.x, 2.0f,
                                                               upper.y - lower.y};
            walls.push_back(&object);
        };
        const float t = 0.15f;
        wall(centre + glm::vec2(-half, -half - t), centre + glm::vec2(half, -half + t));
        wall(centre + glm::vec2(-half, half - t), centre + glm::vec2(half, half + t));
        wall(centre + glm::vec2(-half - t, -half), centre + glm::vec2(-half + t, half));
        wall(centre + glm::vec2(half - t, -half), centre + glm::vec2(half + t, half));
        return walls;
    }
    void PullDown(const std::vector<engine::GameObject*>& walls) {
        for (engine::GameObject* wall : walls) {
            scene.Destroy(*wall);
        }
    }
    // Waits until the visitor has been told to walk `more` times beyond `before`.
    void AskedAgain(const VisitorController& visitor, std::size_t before, std::size_t more) {
        ASSERT_TRUE(
            RunUntil([&] { return TrackOf(visitor).setTargets.size() >= before + more; }, 10.0))
            << "it did not walk again";
    }

    VisitorQueueModule* reception = nullptr;
    TestCashDesk* desk = nullptr;
};

TEST_F(VisitorRoadTest, FromTheReceptionLineToTheExit) {
    people_test::TestPeople& worker = InitedPerson("Worker", {2.0f, 0.0f, -1.0f});
    VisitorController& visitor = Spawn({4.0f, 0.0f, 8.0f}, {QueueSpawn::Cat}, CareId::Washing);
    BaseAnimal& pet = *visitor.Pet();
    int completes = 0;
    visitor.OnCompleteVisitor.Subscribe([&](VisitorController& done) {
        EXPECT_EQ(&done, &visitor);
        EXPECT_TRUE(done.GetGameObject().ActiveSelf()) << "raised before it is hidden";
        ++completes;
    });

    // In line: first, so it goes to the service point showing what its pet needs.
    reception->EnqueueVisitor(visitor);
    EXPECT_EQ(Effects(pet), Names{"WashingFx"});
    WalkDone(visitor, 1);
    EXPECT_LE(GroundDistance(PositionOf(visitor), kReception), kAtPlace);
    EXPECT_GT(glm::dot(visitor.GetTransform().Forward(), glm::vec3(0, 0, -1)), 0.99f)
        << "faces the way the service point faces";
    EXPECT_FALSE(visitor.GetAnimationController()->IsWalking());

    // Served: neutral, off to the waiting place.
    Receive(visitor, worker);
    EXPECT_EQ(worker.Animal(), &pet);
    WalkDone(visitor, 2);
    EXPECT_LE(GroundDistance(PositionOf(visitor), waitingPlace.MovePosition), kAtPlace);
    EXPECT_EQ(Shape(visitor, kSadShape), 0.0f) << "neutral by now";
    Seconds(2.0);
    EXPECT_TRUE(desk->enqueued.empty()) << "waits for the pet's procedures";

    // The pet is ready: the visitor walks until it is within the pet's take range, takes it
    // up, and joins the cash desk's line 0.4 s later.
    const glm::vec3 petAt{-2.0f, 0.0f, -6.0f};
    Rest(worker, petAt, 1.5f);
    ASSERT_TRUE(RunUntil([&] { return pet.InHand(); }, 10.0));
    const double takenAt = scene.GetTime().time;
    const float reach = GroundDistance(PositionOf(visitor), petAt);
    EXPECT_LE(reach, 1.5f + 0.1f + kAtPlace) << "stops within the take range";
    EXPECT_GE(reach, 1.0f) << "and does not walk on to the pet";
    EXPECT_EQ(visitor.Animal(), &pet);
    EXPECT_EQ(pet.GetTransform().GetParent(), &ItemPoint(visitor));
    EXPECT_TRUE(desk->enqueued.empty());
    ASSERT_TRUE(RunUntil([&] { return !desk->enqueued.empty(); }, 1.0));
    EXPECT_EQ(desk->enqueued.front().first, &visitor);
    EXPECT_GE(desk->enqueued.front().second - takenAt, 0.4 - kEps);
    EXPECT_LE(desk->enqueued.front().second - takenAt, 0.4 + kFrame + kEps);
    Seconds(0.5);
    EXPECT_GE(Shape(visitor, kHappyShape), 49.0f) << "happy";

    // Paying: one note, laid down at the pet; the desk is let go 0.4 s after it, while the
    // visitor is still on its way out.
    desk->StartPaying();
    ASSERT_TRUE(RunUntil(
        [&] { return !desk->payments.empty() && desk->payments.front().end.has_value(); }, 10.0));
    ASSERT_EQ(desk->notes.size(), 1u);
    const TestCashDesk::Note& note = desk->notes.front();
    EXPECT_EQ(note.parent, &pet.GetTransform());
    EXPECT_LE(glm::distance(note.createdAt, note.parentAt), 1e-4f) << "made at the pet";
    ASSERT_TRUE(note.money);
    EXPECT_EQ(note.money->GetTransform().GetParent(), &pet.GetTransform());
    const double released = *desk->payments.front().end;
    EXPECT_GE(released - note.time, 0.4 - kEps);
    EXPECT_LE(released - note.time, 0.4 + kFrame + kEps);
    EXPECT_TRUE(visitor.IsCompletePayment());
    EXPECT_GT(GroundDistance(PositionOf(visitor), exit.MovePosition), 2.0f);
    EXPECT_EQ(completes, 0);

    // Gone: hidden at the exit with its pet, still there under the visitors' parent.
    ASSERT_TRUE(RunUntil([&] { return !visitor.GetGameObject().ActiveSelf(); }, 15.0));
    EXPECT_EQ(completes, 1);
    EXPECT_LE(GroundDistance(PositionOf(visitor), exit.MovePosition), kAtPlace);
    EXPECT_EQ(visitor.GetTransform().GetParent(), &visitorsParent.GetTransform());
    EXPECT_FALSE(visitor.GetGameObject().IsDestroyPending());
    EXPECT_FALSE(pet.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(visitor.Animal(), &pet);
    EXPECT_TRUE(pet.InHand());
    Frames(2);
    EXPECT_EQ(nav.AppliedCutCount(), 0);
    EXPECT_EQ(completes, 1);
}

// The cut is what makes others path around a standing visitor; a visitor's own walk must
// start on open mesh, and a walking visitor leaves no hole behind.
TEST_F(VisitorRoadTest, CutsTheMeshOnlyWhileStandingAfterAWalk) {
    VisitorController& first = Spawn({4.0f, 0.0f, 8.0f});
    reception->EnqueueVisitor(first);
    EXPECT_FALSE(CutOn(first)) << "off the moment it is told to walk";
    Frames(2);
    EXPECT_EQ(nav.AppliedCutCount(), 0);
    WalkDone(first, 1);
    EXPECT_TRUE(CutOn(first));
    Frames(1);
    EXPECT_EQ(nav.AppliedCutCount(), 1);

    // Somebody crossing the line's front goes around the standing visitor.
    VisitorController& passer = Spawn({-4.0f, 0.0f, 0.0f});
    passer.MoveToPosition(MoveTargetPoint({4.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}));
    float closest = std::numeric_limits<float>::max();
    ASSERT_TRUE(RunUntil(
        [&] {
            closest = std::min(closest, GroundDistance(PositionOf(passer), PositionOf(first)));
            return TrackOf(passer).endMoves == 1;
        },
        10.0));
    EXPECT_GE(closest, kCutRadius - 0.15f);
    EXPECT_LE(GroundDistance(PositionOf(passer), {4.0f, 0.0f, 0.0f}), kAtPlace);
    EXPECT_TRUE(CutOn(passer));

    // Told to walk again: the cut is off before its own path is asked for.
    Receive(first, InitedPerson("Worker", {2.0f, 0.0f, -1.0f}));
    EXPECT_FALSE(CutOn(first));
    Frames(1);
    EXPECT_EQ(nav.AppliedCutCount(), 1) << "only the passer's";
    WalkDone(first, 2);
    EXPECT_TRUE(CutOn(first));
}

// A pet in a pen may still be running about when its visitor comes: the visitor walks to
// where the pet was when it set out and takes it wherever it is once its walk is over.
TEST_F(VisitorRoadTest, TakesAPetThatWandersOffWhileItWalksToIt) {
    people_test::TestPeople& worker = InitedPerson("Worker", {2.0f, 0.0f, -1.0f});
    VisitorController& visitor = Spawn({4.0f, 0.0f, 8.0f}, {QueueSpawn::Rabbit}, CareId::Nothing);
    BaseAnimal& pet = *visitor.Pet();
    reception->EnqueueVisitor(visitor);
    WalkDone(visitor, 1);
    Receive(visitor, worker);
    WalkDone(visitor, 2);

    const glm::vec3 petAt{-2.0f, 0.0f, -6.0f};
    Rest(worker, petAt, 1.0f);
    const std::size_t ordersBefore = TrackOf(visitor).setTargets.size();
    ASSERT_TRUE(RunUntil([&] { return TrackOf(visitor).setTargets.size() > ordersBefore; }, 1.0));
    // The pen sends it off to its food meanwhile.
    bool reachedFood = false;
    const glm::vec3 food{-4.0f, 0.0f, -8.0f};
    pet.MoveToPosition(MoveTargetPoint(food, food + glm::vec3(-1, 0, 0)),
                       [&] { reachedFood = true; });

    glm::vec3 lastOnGround = pet.GetTransform().GetPosition();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!pet.InHand()) {
                lastOnGround = pet.GetTransform().GetPosition();
            }
            return pet.InHand();
        },
        10.0));
    EXPECT_GT(GroundDistance(lastOnGround, petAt), 1.0f) << "the pet had moved on";
    EXPECT_EQ(visitor.Animal(), &pet);
    EXPECT_EQ(pet.GetTransform().GetParent(), &ItemPoint(visitor));
    Seconds(4.0);
    EXPECT_FALSE(reachedFood) << "its walk ended when it was taken up";
    EXPECT_EQ(pet.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    ASSERT_EQ(desk->enqueued.size(), 1u);
}

// A walk on the visitor's own road that ends short of its place (walls the mesh does not
// know of stand in the way here; in the clinic, a crowd) is walked again a second later,
// for as long as it takes, and the road goes on once the way is clear. Held up close to its
// pet, the visitor takes it from there.
TEST_F(VisitorRoadTest, AWalkHeldUpOnItsRoadIsWalkedAgainUntilItGetsThere) {
    // Straight ahead of the cash desk, so that the walk out meets its wall square on.
    exit = MoveTargetPoint({-6.0f, 0.0f, 8.0f}, {-6.0f, 0.0f, 9.0f});
    people_test::TestPeople& worker = InitedPerson("Worker", {2.0f, 0.0f, -1.0f});
    VisitorController& visitor = Spawn({4.0f, 0.0f, 8.0f}, {QueueSpawn::Cat}, CareId::Washing);
    BaseAnimal& pet = *visitor.Pet();
    reception->EnqueueVisitor(visitor);
    WalkDone(visitor, 1);

    // To the waiting place, walled off: asked again and again, then there.
    std::vector<engine::GameObject*> walls = BoxIn({6.0f, -5.0f}, 1.0f);
    const std::size_t ordered = TrackOf(visitor).setTargets.size();
    Receive(visitor, worker);
    AskedAgain(visitor, ordered, 3);
    EXPECT_GT(GroundDistance(PositionOf(visitor), waitingPlace.MovePosition), 0.8f);
    PullDown(walls);
    ASSERT_TRUE(RunUntil(
        [&] {
            return GroundDistance(PositionOf(visitor), waitingPlace.MovePosition) <= kAtPlace &&
                   !visitor.moveModule->HasMoveUnderWay();
        },
        10.0));

    // To the pet, held up far from it: again; held up close to it: taken from there.
    const glm::vec3 petAt{-2.0f, 0.0f, -6.0f};
    walls = BoxIn({-2.0f, -6.0f}, 4.5f);
    Rest(worker, petAt, 1.0f);
    const std::size_t beforePet = TrackOf(visitor).setTargets.size();
    AskedAgain(visitor, beforePet, 3);
    EXPECT_FALSE(pet.InHand());
    PullDown(walls);
    walls = BoxIn({-2.0f, -6.0f}, 2.0f);
    ASSERT_TRUE(RunUntil([&] { return pet.InHand(); }, 10.0));
    EXPECT_GT(GroundDistance(PositionOf(visitor), petAt), 1.5f) << "from beyond the wall";
    PullDown(walls);

    // Out, to an exit walled off for a while: not hidden where the walk gave up.
    walls = BoxIn({exit.MovePosition.x, exit.MovePosition.z}, 1.0f);
    desk->StartPaying();
    ASSERT_TRUE(RunUntil([&] { return visitor.IsCompletePayment(); }, 15.0));
    const std::size_t beforeExit = TrackOf(visitor).setTargets.size();
    AskedAgain(visitor, beforeExit, 3);
    EXPECT_TRUE(visitor.GetGameObject().ActiveSelf());
    PullDown(walls);
    ASSERT_TRUE(RunUntil([&] { return !visitor.GetGameObject().ActiveSelf(); }, 15.0));
    EXPECT_LE(GroundDistance(PositionOf(visitor), exit.MovePosition), kAtPlace);
}

// Someone standing right on the exit (a body the avoidance gives way to, no cut in the
// mesh): the visitor jostles a step short of it and never stands still long enough to give
// up. Held up that close, it is out all the same, instead of walking on the spot for ever.
TEST_F(VisitorRoadTest, SomeoneStandingOnTheExitDoesNotKeepAPaidVisitorIn) {
    people_test::TestPeople& worker = InitedPerson("Worker", {2.0f, 0.0f, -1.0f});
    VisitorController& visitor = Spawn({4.0f, 0.0f, 8.0f}, {QueueSpawn::Cat}, CareId::Washing);
    reception->EnqueueVisitor(visitor);
    WalkDone(visitor, 1);
    Receive(visitor, worker);
    Rest(worker, {2.0f, 0.0f, -5.0f}, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return visitor.Pet()->InHand(); }, 15.0));

    engine::GameObject& standing = scene.CreateObject("Standing");
    standing.GetTransform().SetPosition(exit.MovePosition);
    standing.AddComponent<engine::AvoidanceAgent>().SetTarget(exit.MovePosition, 0.0f, 0.0f);
    desk->StartPaying();
    ASSERT_TRUE(RunUntil([&] { return visitor.IsCompletePayment(); }, 15.0));
    ASSERT_TRUE(RunUntil([&] { return !visitor.GetGameObject().ActiveSelf(); }, 20.0))
        << "it stood " << GroundDistance(PositionOf(visitor), exit.MovePosition)
        << " units from the exit";
    EXPECT_LT(GroundDistance(PositionOf(visitor), exit.MovePosition),
              Game::People::Module::PathfindingMoveModule::kHeldUpReach);
}

// Only possible with a template that lists no pets. Such a visitor still goes its whole
// way: nothing to show in line, nothing to collect, and its note is laid down where it
// stands.
TEST_F(VisitorRoadTest, AVisitorWithoutAPetStillGoesItsWholeWay) {
    visitorTemplate.animalsPrefabs.clear();
    people_test::TestPeople& worker = InitedPerson("Worker", {2.0f, 0.0f, -1.0f});
    VisitorController& visitor = Spawn({4.0f, 0.0f, 8.0f});
    ASSERT_EQ(visitor.Pet(), nullptr);
    reception->EnqueueVisitor(visitor);
    WalkDone(visitor, 1);
    const double servedAt = scene.GetTime().time;
    Receive(visitor, worker);
    EXPECT_FALSE(worker.IsFull());

    ASSERT_TRUE(RunUntil([&] { return !desk->enqueued.empty(); }, 1.0));
    EXPECT_GE(desk->enqueued.front().second - servedAt, 0.1 - kEps);
    EXPECT_LE(desk->enqueued.front().second - servedAt, 0.1 + kFrame + kEps);

    desk->StartPaying();
    ASSERT_TRUE(RunUntil([&] { return !visitor.GetGameObject().ActiveSelf(); }, 20.0));
    ASSERT_EQ(desk->notes.size(), 1u);
    EXPECT_EQ(desk->notes.front().parent, &visitor.GetTransform());
    ASSERT_EQ(desk->payments.size(), 1u);
    EXPECT_TRUE(desk->payments.front().end.has_value());
}

// The desk's payment loop waits on the visitor; a visitor that can no longer pay must not
// hold the desk (and everyone in its line) for ever.
TEST_F(VisitorRoadTest, TheDeskIsLetGoWhenTheVisitorGoesInTheMiddleOfPaying) {
    const struct {
        const char* name;
        bool destroy;
    } cases[] = {{"hidden", false}, {"destroyed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desk->payments.clear();
        desk->notes.clear();
        VisitorController& visitor = Spawn({2.0f, 0.0f, 2.0f});
        desk->Pay(visitor);
        ASSERT_EQ(desk->notes.size(), 1u) << "the note goes down at once";
        Frames(3);
        if (c.destroy) {
            scene.Destroy(visitor.GetGameObject());
        } else {
            visitor.GetGameObject().SetActive(false);
        }
        Frames(2);
        ASSERT_EQ(desk->payments.size(), 1u);
        EXPECT_TRUE(desk->payments.front().end.has_value());
        EXPECT_LT(*desk->payments.front().end - desk->notes.front().time, 0.4 - kEps);
    }
}

}  // namespace
