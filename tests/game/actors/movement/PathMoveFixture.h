#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ColourTags.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathRequester.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Cloneable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "tests/game/actors/movement/VecPrinter.h"
#include "tests/support/SceneFixture.h"

namespace path_move_test {

using Game::People::Module::PathfindingMoveModule;
using Korvan::Types::MoveTargetPoint;

// Stands in for a visitor or a bot: runs the owner's routine of calling SetTarget and then
// waiting on WaitForCompletePath, and notes when the wait ended.
class Owner final : public engine::Cloneable<Owner> {
public:
    PathfindingMoveModule* module = nullptr;
    std::optional<double> completedAt;  // game seconds when the latest wait ended

    void WaitForMove() {
        completedAt.reset();
        StopRoutine(*_wait);
        _wait = StartRoutine(WaitRoutine());
    }
    bool IsWaiting() const { return _wait->IsRunning(); }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(module); }

private:
    engine::Routine WaitRoutine() {
        co_await module->WaitForCompletePath();
        completedAt = GetScene().GetTime().time;
    }

    engine::NotCloned<engine::RoutineHandle> _wait;
};

// Runs test code in a behaviour's Update, every frame.
class Hook final : public engine::Cloneable<Hook> {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

// One walking person: the components the scene gives an NPC, the mover's owner, and a
// journal of its events and messages in order.
struct Person {
    engine::GameObject* object = nullptr;
    engine::CharacterMover* mover = nullptr;
    engine::AvoidanceAgent* agent = nullptr;
    engine::PathRequester* seeker = nullptr;
    PathfindingMoveModule* module = nullptr;
    Owner* owner = nullptr;

    struct Line {
        std::string text;  // "OnStartMove", "OnChangeSpeed 0.5", "OnEndMove" or a message
        bool isEvent = false;
        double time = 0.0;          // game seconds
        float currentSpeed = 0.0f;  // CurrentSpeed when it happened
    };
    std::vector<Line> journal;

    glm::vec3 Position() const { return object->GetTransform().GetPosition(); }
    glm::vec3 Forward() const { return object->GetTransform().Forward(); }

    // SetTarget and start the owner's wait for the move to complete.
    void Go(glm::vec3 to, glm::vec3 lookTarget, float targetAvoidance = 0.0f) {
        module->SetTarget(MoveTargetPoint(to, lookTarget), targetAvoidance);
        owner->WaitForMove();
    }

    std::vector<std::string> Events() const { return Texts(true); }
    std::vector<std::string> Messages() const { return Texts(false); }
    int Count(std::string_view text) const {
        int count = 0;
        for (const Line& line : journal) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
    // The first line with the text, if any.
    const Line* Find(std::string_view text) const {
        for (const Line& line : journal) {
            if (line.text == text) {
                return &line;
            }
        }
        return nullptr;
    }
    // Messages without the repath pairs, which come at random intervals while walking.
    std::vector<std::string> MessagesWithoutRepaths() const {
        std::vector<std::string> kept;
        for (const std::string& text : Messages()) {
            if (text != "Recalculate Path..." && text != "Path recalculated!") {
                kept.push_back(text);
            }
        }
        return kept;
    }
    void ClearJournal() { journal.clear(); }

private:
    std::vector<std::string> Texts(bool events) const {
        std::vector<std::string> texts;
        for (const Line& line : journal) {
            if (line.isEvent == events) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }
};

inline float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Degrees between two directions on the ground.
inline float GroundAngle(glm::vec3 a, glm::vec3 b) {
    const glm::vec2 u = glm::normalize(glm::vec2(a.x, a.z));
    const glm::vec2 v = glm::normalize(glm::vec2(b.x, b.z));
    const float cross = u.x * v.y - u.y * v.x;
    return std::abs(std::atan2(cross, glm::dot(u, v))) * 57.29578f;
}

// A floor with its top at y = 0, walls as static boxes, a navigation mesh built from them
// (or from geometry given in code), and persons with every component an NPC has.
class PathMoveFixture : public testing_support::SceneFixture {
protected:
    engine::NavMeshWorld& nav = scene.GetModule<engine::NavMeshWorld>();
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    engine::NavMeshBuildSettings navSettings;

    // A static box from its lower to its upper corner.
    engine::BoxCollider& Box(const char* name, glm::vec3 lower, glm::vec3 upper) {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(0.5f * (lower + upper));
        engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
        box.size = upper - lower;
        return box;
    }
    void Floor(float halfSize = 10.0f) {
        Box("floor", {-halfSize, -1.0f, -halfSize}, {halfSize, 0.0f, halfSize});
    }
    // A wall standing on the floor over the ground rectangle lower..upper (x, z).
    engine::BoxCollider& Wall(glm::vec2 lower, glm::vec2 upper) {
        return Box("wall", {lower.x, 0.0f, lower.y}, {upper.x, 2.5f, upper.y});
    }
    // The mesh from the static colliders there are now; later walls are unknown to it.
    void BuildNav() {
        const engine::Status built = nav.Build(navSettings);
        ASSERT_TRUE(built.IsOk()) << built.Error();
    }

    // A person standing at the position, initialised by its owner, with settled feet.
    // The final turn is quick unless a test asks otherwise (the default 5 degrees per
    // second would make every test wait half a minute for a turn).
    Person& AddPerson(const char* name, glm::vec3 position, glm::vec3 facing = {0, 0, 1}) {
        Person& person = _persons.emplace_back();
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().LookAt(position + facing);
        person.object = &object;
        person.mover = &object.AddComponent<engine::CharacterMover>();
        person.agent = &object.AddComponent<engine::AvoidanceAgent>();
        person.seeker = &object.AddComponent<engine::PathRequester>();
        person.module = &object.AddComponent<PathfindingMoveModule>();
        person.owner = &object.AddComponent<Owner>();
        person.owner->module = person.module;

        PathfindingMoveModule& module = *person.module;
        module.moveController = person.mover;
        module.rVO_Controller = person.agent;
        module.seeker = person.seeker;
        module.endMoveRotationSpeed = 720.0f;
        module.Init();
        Record(person);
        return person;
    }

    // The journal entries come from the owner-side subscriptions every NPC makes.
    void Record(Person& person) {
        PathfindingMoveModule& module = *person.module;
        const auto add = [this, &person](std::string text, bool isEvent) {
            person.journal.push_back(
                {std::move(text), isEvent, scene.GetTime().time, person.module->CurrentSpeed()});
        };
        module.OnStartMove.Subscribe([add] { add("OnStartMove", true); });
        module.OnEndMove.Subscribe([add] { add("OnEndMove", true); });
        module.OnChangeSpeed.Subscribe(
            [add](float share) { add(fmt::format("OnChangeSpeed {}", share), true); });
        module.OnSendMessage.Subscribe(
            [add](const std::string& message) { add(Plain(message), false); });
    }

    // The message without its colour tags and the "[MoveModule]: " prefix.
    static std::string Plain(std::string_view message) {
        std::string text = engine::StripColourTags(message);
        constexpr std::string_view prefix = "[MoveModule]: ";
        EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
        return text.substr(std::min(text.size(), prefix.size()));
    }

    // Runs frames until the condition holds or the seconds have run out; whether it holds.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        const double end = scene.GetTime().time + seconds;
        while (!condition()) {
            if (scene.GetTime().time >= end) {
                return false;
            }
            Frames(1);
        }
        return true;
    }

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    std::deque<Person> _persons;  // a deque keeps each Person where it is as more are added
};

}  // namespace path_move_test
