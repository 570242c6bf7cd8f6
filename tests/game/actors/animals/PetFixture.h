#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/GameAnalyticsEventSender.h"
#include "game/services/analytics/MultyAnalyticController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ShippedAssets.h"

namespace pet_test {

using testing_support::RepositoryRoot;

using testing_support::LoadController;

// A pet kind that writes down its hooks, to check when BaseAnimal calls them.
class RecordingAnimal final : public engine::Cloneable<RecordingAnimal, BaseAnimal> {
public:
    std::vector<std::string> hooks;

protected:
    void OnInit() override { hooks.push_back("OnInit"); }
    void OnCompleteCare(CareId completedCare) override {
        hooks.push_back("OnCompleteCare " + std::to_string(static_cast<int>(completedCare)));
    }
    void OnSleep() override { hooks.push_back("OnSleep"); }
    void OnCompleteAllProcedures() override { hooks.push_back("OnCompleteAllProcedures"); }
};

// The analytics fan-out registered as the game's start-up does, with GameAnalytics writing
// into a journal in memory. The fan-out leaves InstObj when its scene goes.
inline engine::MemoryAnalyticsJournal& RegisterAnalytics(engine::Scene& scene) {
    auto& journal =
        scene.GetModule<AnalyticsServices>().SetJournal<engine::MemoryAnalyticsJournal>();
    engine::GameObject& object = scene.CreateObject("Analytics");
    auto& sender = object.AddComponent<GameAnalyticsEventSender>();
    auto& fanOut = object.AddComponent<MultyAnalyticController>();
    fanOut.gameAnalyticSender = &sender;
    fanOut.Init(0, 0);
    journal.Clear();
    return journal;
}

// The stage events in the journal as "event level animal care", e.g. "level_start 3 cat
// washing"; other events are left out.
inline std::vector<std::string> StageEvents(const engine::MemoryAnalyticsJournal& journal) {
    std::vector<std::string> stages;
    for (const std::string& line : journal.Lines()) {
        const nlohmann::json record = nlohmann::json::parse(line);
        const std::string event = record.at("event");
        if (event != "level_start" && event != "level_complete") {
            continue;
        }
        std::string text = event;
        for (const char* key : {"level", "animal", "care"}) {
            for (const auto& pair : record.at("params")) {
                // Compared as text: g++ 12 at -O3 warns (-Warray-bounds) inside json's
                // own comparison with a C string.
                if (pair.at(0).is_string() && pair.at(0).get<std::string>() == key) {
                    text += " " + (pair.at(1).is_string() ? pair.at(1).get<std::string>()
                                                          : pair.at(1).dump());
                }
            }
        }
        stages.push_back(text);
    }
    return stages;
}

// A scene with pets built in code: each pet has a model with the shipped pet state machine,
// a particle place on its back and three effect templates from a template library.
class PetFixture : public testing_support::SceneFixture {
protected:
    using MoveTargetPoint = Korvan::Types::MoveTargetPoint;
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    static constexpr glm::vec3 kParticlePlace{0.0f, 0.8f, 0.0f};

    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    engine::Scene templates{engine::SceneSettings{.dormant = true}};
    engine::GameObject& washingFx = templates.CreateObject("WashingFx");
    engine::GameObject& healingFx = templates.CreateObject("HealingFx");
    engine::GameObject& sleepingFx = templates.CreateObject("SleepingFx");
    std::shared_ptr<const engine::AnimatorController> petController = LoadController("pet.json");
    Korvan::GameData::PPSave::PlayerPrefsRegistry& registry =
        scene.GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
    IntPlayerPrefsHandler servedCount{registry, "PlayerServicedCount", 0};

    template <class Kind = RecordingAnimal>
    Kind& MakePet(AnimalType type = AnimalType::Cat, glm::vec3 position = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject& root = scene.CreateObject("Pet");
        root.GetTransform().SetPosition(position);
        engine::GameObject& model = scene.CreateObject("Model", &root.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(petController);
        auto& animations = model.AddComponent<AnimalAnimationController>();
        animations.animator = &animator;
        engine::GameObject& place = scene.CreateObject("ParticlePlace", &root.GetTransform());
        place.GetTransform().SetLocalPosition(kParticlePlace);

        Kind& pet = root.AddComponent<Kind>();
        pet.animalType = type;
        pet.animations = &animations;
        pet.particlePlace = &place.GetTransform();
        pet.washingParticle = &washingFx;
        pet.healingParticle = &healingFx;
        pet.sleepingParticle = &sleepingFx;
        return pet;
    }

    // An object standing for a person's particle point, where a held pet's effect floats.
    engine::Transform& Holder(const char* name, glm::vec3 position) {
        engine::Transform& point = scene.CreateObject(name).GetTransform();
        point.SetPosition(position);
        return point;
    }

    static engine::Animator& AnimatorOf(const BaseAnimal& pet) { return *pet.animations->animator; }

    // The pet's state-machine bools in the order onHands, sleep, takeCare, eat.
    static std::vector<bool> Bools(const BaseAnimal& pet) {
        const engine::Animator& animator = AnimatorOf(pet);
        return {animator.GetBool("onHands"), animator.GetBool("sleep"),
                animator.GetBool("takeCare"), animator.GetBool("eat")};
    }

    // The names of the effects now under the pet's anchor, those on their way out left out.
    static std::vector<std::string> Effects(const BaseAnimal& pet) {
        std::vector<std::string> names;
        const engine::GameObject* anchor = pet.ParticlePosition();
        if (anchor == nullptr) {
            return names;
        }
        for (const engine::Transform* child : anchor->GetTransform().Children()) {
            if (!child->GetGameObject().IsDestroyPending()) {
                names.push_back(child->GetGameObject().GetName());
            }
        }
        return names;
    }

    // Every effect object alive in the scene, wherever it hangs: a leak shows here.
    int LiveEffects() const {
        int count = 0;
        for (const auto& object : scene.Objects()) {
            const std::string& name = object->GetName();
            if (!object->IsDestroyPending() &&
                (name == "WashingFx" || name == "HealingFx" || name == "SleepingFx")) {
                ++count;
            }
        }
        return count;
    }

    // A wander or move is under way: the pet's position changes over the next frames.
    bool Moving(const BaseAnimal& pet, int frames = 10) {
        const glm::vec3 before = pet.GetTransform().GetPosition();
        Frames(frames);
        return pet.GetTransform().GetPosition() != before;
    }
};

}  // namespace pet_test
