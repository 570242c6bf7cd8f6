/*
 * Builds the scene that visitor tests run in: a floor with a navigation mesh, spawned copies of a
 * visitor template, waiting lines, and a cash desk that records what it is asked to do. A test
 * usually builds the floor, makes a line and perhaps a desk on the line's object, then spawns
 * visitors and runs frames. Spawn listens to each copy's mover and stores what it hears in a
 * Track, while the desk stores its own records of joins, banknotes and payments. All times come
 * from the scene's clock, so entries from different records can be compared directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathRequester.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Cloneable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "game/actors/animals/CatController.h"
#include "game/actors/animals/DogController.h"
#include "game/actors/animals/PigController.h"
#include "game/actors/animals/RabbitController.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/visitors/IVisitorCashDesk.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "tests/game/actors/people/PeopleFixture.h"

namespace visitor_test {

using Game::People::Module::PathfindingMoveModule;
using Korvan::Types::MoveTargetPoint;

// Height is left out: from (0, 0, 0) to (3, 9, 4) the result is 5, whatever the two y values are.
inline float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A cash desk as far as visitors see it: its own line, a payment loop like the real
// desk's (wait for a visitor on the paying spot, take it out of the line, await its
// PaymentForServices), and banknotes hung on the parent the visitor names, as the real
// banknote's own set-up does.
class TestCashDesk final : public engine::Cloneable<TestCashDesk>, public IVisitorCashDesk {
public:
    // Both positions are copied at hand-over because the desk re-parents and moves the note
    // straight afterwards, and the parent may move on later.
    struct Note {
        engine::Handle<engine::GameObject> money;
        engine::Transform* parent = nullptr;
        glm::vec3 createdAt{0.0f};  // world position when handed over
        glm::vec3 parentAt{0.0f};   // the parent's world position then
        double time = 0.0;          // game seconds
    };
    struct Payment {
        VisitorController* visitor = nullptr;
        double begin = 0.0;  // game seconds: taken out of the line
        // Stays empty until PaymentForServices has finished, which tells a payment still under way
        // from a completed one.
        std::optional<double> end;
    };

    // Must be set before a visitor is enqueued or StartPaying is called, as both paths use it
    // without a null check; MakeCashDesk sets it. Pay alone does not need it.
    VisitorQueueModule* visitorQueue = nullptr;
    std::vector<std::pair<VisitorController*, double>> enqueued;
    std::vector<Note> notes;
    std::vector<Payment> payments;

    void EnqueueVisitor(VisitorController& visitor) override {
        // Records that the desk was asked, with the game time. It does not mean the visitor got a
        // place, since a full line keeps newcomers in its overflow.
        enqueued.emplace_back(&visitor, GetScene().GetTime().time);
        visitorQueue->EnqueueVisitor(visitor);
    }
    void AddVisitorMoney(engine::GameObject& money, engine::Transform& parent,
                         glm::vec3 localPosition) override {
        // Recorded before the note is re-parented, so createdAt is where the visitor made it and
        // not where the desk hung it.
        notes.push_back({money.GetHandle(), &parent, money.GetTransform().GetPosition(),
                         parent.GetPosition(), GetScene().GetTime().time});
        money.GetTransform().SetParent(&parent, true);
        // Set after SetParent because the local position counts from the new parent; set earlier,
        // it would refer to the old one.
        money.GetTransform().SetLocalPosition(localPosition);
    }

    // The payment loop, for good.
    void StartPaying() { StartRoutine(PayRoutine()); }
    // One payment of a visitor wherever it is, as the loop's last step does.
    void Pay(VisitorController& visitor) { StartRoutine(PayOneRoutine(&visitor)); }

private:
    // Serves one visitor at a time: awaiting PayOneRoutine keeps the loop from looking at the next
    // visitor until the current payment has finished.
    engine::Routine PayRoutine() {
        for (;;) {
            const engine::RoutineWait someone =
                engine::Until([this] { return !visitorQueue->IsEmptyQueue(); });
            co_await someone;
            // The first visitor has to be less than 1 unit from the service point on the ground;
            // at exactly 1 the wait goes on. An empty line also counts as not on position, so the
            // dequeue below is not reached while nobody is there.
            const engine::RoutineWait onSpot =
                engine::Until([this] { return visitorQueue->PeekOnPosition(1.0f); });
            co_await onSpot;
            co_await PayOneRoutine(visitorQueue->DequeueVisitor());
        }
    }
    engine::Routine PayOneRoutine(VisitorController* visitor) {
        payments.push_back({visitor, GetScene().GetTime().time, std::nullopt});
        // An index is kept instead of a reference because another Pay can append to the vector
        // during the await and move its elements. With two overlapping payments the first still
        // closes entry 0 and the second entry 1. Entries must therefore not be removed while a
        // payment runs.
        const std::size_t index = payments.size() - 1;
        co_await visitor->PaymentForServices(*this);
        payments[index].end = GetScene().GetTime().time;
    }
};

// What a spawned visitor's mover was told and did, in game seconds.
struct Track {
    VisitorController* visitor = nullptr;
    // One entry per order to walk somewhere, so the size is the number of orders and an empty list
    // means the visitor was never sent anywhere after Spawn.
    std::vector<double> setTargets;
    int startMoves = 0;
    int endMoves = 0;
};

// A floor with its navigation mesh, and visitors made as the spawner makes them: copies of
// a visitor template (two person models, the NPC mover with its siblings, a nav-mesh cut,
// one pet template of each kind and a banknote template) under a parent object, set up
// with Init.
class VisitorFixture : public people_test::PeopleFixture {
protected:
    // One frame in game seconds. Timing checks allow this much slack, as a timed wait can only end
    // on a frame.
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kCutRadius = 0.6f;

    engine::NavMeshWorld& nav = scene.GetModule<engine::NavMeshWorld>();
    engine::NavMeshBuildSettings navSettings;
    engine::GameObject& visitorsParent = Object("Visitors");
    engine::GameObject& banknote = templates.CreateObject("Banknote");
    BaseAnimal& catTemplate = PetTemplate<CatController>(AnimalType::Cat);
    BaseAnimal& dogTemplate = PetTemplate<DogController>(AnimalType::Dog);
    BaseAnimal& pigTemplate = PetTemplate<PigController>(AnimalType::Pig);
    BaseAnimal& rabbitTemplate = PetTemplate<RabbitController>(AnimalType::Rabbit);
    // Has to stay below the banknote and the pet templates: members are initialised in declaration
    // order, and MakeVisitorTemplate stores the addresses of all of them.
    VisitorController& visitorTemplate = MakeVisitorTemplate();
    // Handed to each visitor by Spawn. Its first point is 8 units out on x and z, so a floor with
    // a halfSize below 8 would not reach it.
    MoveTargetPoint exit{{8.0f, 0.0f, 8.0f}, {9.0f, 0.0f, 8.0f}};
    // A deque because Spawn's callbacks hold references to its elements: appending to a deque
    // leaves those valid, while a growing vector would not.
    std::deque<Track> tracks;

    // The floor's top is at y = 0, from -halfSize to halfSize on x and z.
    void BuildFloor(float halfSize = 10.0f) {
        engine::GameObject& floor = Object("floor");
        // The box is 1 unit thick and centred at -0.5, so it spans y from -1 to 0. The default
        // halfSize of 10 makes it 20 units wide.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().size = {2.0f * halfSize, 1.0f, 2.0f * halfSize};
        // Runs once the floor's collider is in place. Colliders added after this call are unknown
        // to the mesh, which a test can use to block a path the mesh believes is open. Changes to
        // navSettings have to come before it.
        const engine::Status built = nav.Build(navSettings);
        // A failed ASSERT leaves only this function; the calling test carries on without a mesh,
        // with the failure recorded.
        ASSERT_TRUE(built.IsOk()) << built.Error();
    }

    VisitorController& Spawn(glm::vec3 position, std::vector<QueueSpawn> kinds = {QueueSpawn::Cat},
                             CareId care = CareId::Washing) {
        engine::GameObject& copy = scene.Instantiate(visitorTemplate.GetGameObject(), position,
                                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.GetTransform().SetParent(&visitorsParent.GetTransform(), true);
        VisitorController& visitor = *copy.GetComponent<VisitorController>();
        visitor.Init(nullptr, exit, kinds, care, servedCount);
        Track& track = tracks.emplace_back();
        track.visitor = &visitor;
        // The counts belong to one visitor only if cloning has pointed moveModule at the copy's
        // own mover and not at the template's.
        PathfindingMoveModule& module = *visitor.moveModule;
        // Orders are recognised by the words "Set Target" in the mover's messages, so this text
        // has to match the mover's wording. Subscribing comes after Init, so the track covers only
        // what happens from then on.
        module.OnSendMessage.Subscribe([this, &track](const std::string& message) {
            if (message.find("Set Target") != std::string::npos) {
                track.setTargets.push_back(scene.GetTime().time);
            }
        });
        module.OnStartMove.Subscribe([&track] { ++track.startMoves; });
        module.OnEndMove.Subscribe([&track] { ++track.endMoves; });
        return visitor;
    }

    // Looks a visitor up by address. For one that Spawn did not make, the test is marked as failed
    // and the first track is returned so that the caller still gets a reference; this needs at
    // least one spawned visitor.
    Track& TrackOf(const VisitorController& visitor) {
        for (Track& track : tracks) {
            if (track.visitor == &visitor) {
                return track;
            }
        }
        ADD_FAILURE() << "not a spawned visitor";
        return tracks.front();
    }

    // A line on an object of its own: the service point at `service` facing `facing`, the
    // places one `step` after another behind it.
    VisitorQueueModule& MakeQueue(const char* name, glm::vec3 service, glm::vec3 facing,
                                  glm::vec3 step, int places) {
        engine::GameObject& owner = Object(name);
        VisitorQueueModule& queue = owner.AddComponent<VisitorQueueModule>();
        queue.visitorPosition = &Place(owner, "ServicePoint", service, facing);
        // Counting starts at 1 because the service point itself is not a queue position. With the
        // service point at the origin, a step of (0, 0, 1.5) and 3 places, they lie at z = 1.5, 3
        // and 4.5. With 0 places the list stays empty.
        for (int i = 1; i <= places; ++i) {
            queue.queuePositions.push_back(
                &Place(owner, "QueuePosition", service + static_cast<float>(i) * step, facing));
        }
        // Init is left to the test, so that it can also let visitors come before the line is
        // ready.
        return queue;
    }

    // The desk shares the line's object. It does not take payments until StartPaying or Pay is
    // called.
    TestCashDesk& MakeCashDesk(VisitorQueueModule& queue) {
        TestCashDesk& desk = queue.GetGameObject().AddComponent<TestCashDesk>();
        desk.visitorQueue = &queue;
        return desk;
    }

    // Runs frames until the condition holds or the seconds have run out; whether it holds.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        const double end = scene.GetTime().time + seconds;
        // The condition is checked before the clock, so one that already holds runs no frame, and
        // one that comes true in the last frame still counts. With 0 seconds it is tested just
        // once.
        while (!condition()) {
            if (scene.GetTime().time >= end) {
                return false;
            }
            Frames(1);
        }
        return true;
    }

    static bool CutOn(const VisitorController& visitor) {
        return visitor.navMeshCut->IsActiveAndEnabled();
    }
    static float Shape(const VisitorController& visitor, int index) {
        // Reads the face of whichever of the two person models GetAnimationController returns, so
        // a test need not know which one is in use.
        return visitor.GetAnimationController()->Face().renderer->GetBlendShapeWeight(index);
    }
    static glm::vec3 PositionOf(const VisitorController& visitor) {
        return visitor.GetTransform().GetPosition();
    }

private:
    engine::Transform& Place(engine::GameObject& owner, const char* name, glm::vec3 position,
                             glm::vec3 facing) {
        engine::Transform& place = scene.CreateObject(name, &owner.GetTransform()).GetTransform();
        place.SetPosition(position);
        // LookAt takes a point in the world, not a direction, hence the sum: a place at (0, 0,
        // 1.5) facing (0, 0, -1) looks at (0, 0, 0.5). The position is set first, and facing must
        // not be zero.
        place.LookAt(position + facing);
        return place;
    }

    // Nothing checks that the type matches Kind, so the caller has to pass a fitting pair. The
    // result is a BaseAnimal so that all kinds fit in the visitor's one prefab list.
    template <class Kind>
    BaseAnimal& PetTemplate(AnimalType type) {
        engine::GameObject& root = templates.CreateObject("Pet");
        engine::GameObject& model = templates.CreateObject("Model", &root.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(petController);
        auto& animations = model.AddComponent<AnimalAnimationController>();
        animations.animator = &animator;
        engine::GameObject& place = templates.CreateObject("ParticlePlace", &root.GetTransform());
        place.GetTransform().SetLocalPosition(kParticlePlace);
        Kind& pet = root.AddComponent<Kind>();
        pet.animalType = type;
        pet.animations = &animations;
        pet.particlePlace = &place.GetTransform();
        // Each pet kind points at the same effects, so the name of a running effect tells which
        // care is shown, not which animal shows it.
        pet.washingParticle = &washingFx;
        pet.healingParticle = &healingFx;
        pet.sleepingParticle = &sleepingFx;
        return pet;
    }

    // The animator, face and points all sit below the model's own object, so the male and female
    // models of one visitor share no parts.
    AnimationController& TemplateModel(engine::GameObject& person, const char* name) {
        engine::GameObject& model = templates.CreateObject(name, &person.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(personController);
        engine::GameObject& face = templates.CreateObject("Face", &model.GetTransform());
        auto& mesh = face.AddComponent<engine::BlendShapeMesh>(kFaceShapes);
        auto& faceController = face.AddComponent<FaceController>();
        faceController.renderer = &mesh;
        auto& controller = model.AddComponent<AnimationController>();
        controller.animator = &animator;
        controller.faceController = &faceController;
        controller.itemPosition = &TemplatePoint(model, "Item", kItemPoint);
        controller.particlePosition = &TemplatePoint(model, "Particles", kParticlePoint);
        return controller;
    }

    engine::Transform& TemplatePoint(engine::GameObject& model, const char* name, glm::vec3 local) {
        engine::Transform& point =
            templates.CreateObject(name, &model.GetTransform()).GetTransform();
        // Set relative to the model, so the point follows it when the visitor walks or turns.
        point.SetLocalPosition(local);
        return point;
    }

    VisitorController& MakeVisitorTemplate() {
        engine::GameObject& root = templates.CreateObject("Visitor");
        auto& mover = root.AddComponent<engine::CharacterMover>();
        auto& agent = root.AddComponent<engine::AvoidanceAgent>();
        auto& seeker = root.AddComponent<engine::PathRequester>();
        auto& module = root.AddComponent<PathfindingMoveModule>();
        // The mover works through these siblings on the same root object, so they are added first
        // and then linked by hand.
        module.moveController = &mover;
        module.rVO_Controller = &agent;
        module.seeker = &seeker;
        module.speed = 4.0f;
        // The default 5 degrees per second would have every test wait half a minute for a
        // visitor's final turn.
        module.endMoveRotationSpeed = 720.0f;
        auto& cut = root.AddComponent<engine::NavCut>();
        cut.radius = kCutRadius;
        VisitorController& visitor = root.AddComponent<VisitorController>();
        visitor.maleAnimationController = &TemplateModel(root, "Male");
        visitor.femaleAnimationController = &TemplateModel(root, "Female");
        visitor.moveModule = &module;
        visitor.animalsPrefabs = {&catTemplate, &dogTemplate, &pigTemplate, &rabbitTemplate};
        visitor.moneyPrefab = &banknote;
        visitor.navMeshCut = &cut;
        return visitor;
    }
};

}  // namespace visitor_test
