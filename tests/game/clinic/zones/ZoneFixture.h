#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "game/actors/people/BasePeople.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/FilledType.h"
#include "game/clinic/zones/IFillObjectCarrier.h"
#include "tests/game/actors/people/PeopleFixture.h"
#include "tests/support/Recorder.h"

namespace zone_test {

// The name a recording names a person by: its object's.
inline std::string NameOf(const BasePeople& people) {
    return people.GetGameObject().GetName();
}

// Whether a world-space panel lies flat to the screen of a camera posed by `view`: its
// forward and up axes are the camera's.
inline ::testing::AssertionResult FacesAlong(const engine::Transform& panel,
                                             const engine::Transform& view) {
    constexpr float kTolerance = 1e-4f;
    const float forward = glm::dot(panel.Forward(), view.Forward());
    const float up = glm::dot(panel.Up(), view.Up());
    if (forward > 1.0f - kTolerance && up > 1.0f - kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "panel forward . camera forward = " << forward << ", panel up . camera up = " << up;
}

// A zone kind for tests: its tests and hooks are set from outside, and the hooks write down
// what they were given and what the zone looked like to them.
class RecordingZone final : public engine::Cloneable<RecordingZone, BaseActionZone> {
public:
    using BaseActionZone::CurrentPeople;
    using BaseActionZone::Init;

    bool AdditionalAwailableCondition() const override {
        ++conditionAsked;
        return extraCondition;
    }
    bool CanInteract(const BasePeople& /*people*/) const override { return canInteract; }

    testing_support::Recorder journal;
    // The log the hooks count lines of, so a recording shows whether a line came first.
    const engine::MemoryLogSink* log = nullptr;
    bool extraCondition = true;
    bool canInteract = true;
    glm::vec3 facePoint{4.0f, 0.0f, 1.0f};
    mutable int conditionAsked = 0;

protected:
    glm::vec3 OnBeginAction(BasePeople& people) override {
        journal.Add("OnBeginAction " + NameOf(people) + Context());
        return facePoint;
    }
    void OnCompleteAction(BasePeople& people, bool isComplete) override {
        journal.Add("OnCompleteAction " + NameOf(people) + (isComplete ? " true" : " false") +
                    Context());
        const BasePeople* served = CurrentPeople();
        journal.Add(std::string("  served ") + (served ? NameOf(*served) : "nobody") +
                    (IsAwailable() ? ", available" : ", busy"));
    }

private:
    std::string Context() const {
        return log ? " after " + std::to_string(log->Entries().size()) + " lines" : "";
    }
};

// Carries supplies the way the player does: the belt object of the kind carried shows,
// the others hide.
class TestCarrier final : public engine::Cloneable<TestCarrier, BasePeople>,
                          public IFillObjectCarrier {
public:
    using BasePeople::Init;

    void SetFillObject(FilledType filledType) override {
        handed.push_back(filledType);
        for (FilledObjects* object : belt) {
            object->Show(object->FilledType() == filledType);
        }
    }

    std::vector<FilledObjects*> belt;
    // Every kind handed over, in order.
    std::vector<FilledType> handed;

protected:
    void OnSetInventory(BaseAnimal& /*animal*/) override {}
    void OnGetInventory(BaseAnimal* /*animal*/) override {}
};

// Ends a routine on a zone's WaitForSuccessComplete and counts how many such waits ended.
class Waiter final : public engine::Cloneable<Waiter> {
public:
    void Wait(BaseActionZone& zone) { StartRoutine(WaitRoutine(zone)); }

    int ended = 0;

private:
    engine::Routine WaitRoutine(BaseActionZone& zone) {
        co_await zone.WaitForSuccessComplete();
        ++ended;
    }
};

// People and pets as in the people's tests, zones, and a main camera.
class ZoneFixture : public people_test::PeopleFixture {
protected:
    RecordingZone& MakeZone(ActionID actionID, const char* name = "Zone") {
        engine::GameObject& object = scene.CreateObject(name);
        RecordingZone& zone = object.AddComponent<RecordingZone>();
        zone.log = &log;
        zone.Init(actionID);
        return zone;
    }

    TestCarrier& MakeCarrier(const char* name = "Player") {
        engine::GameObject& root = scene.CreateObject(name);
        TestCarrier& carrier = root.AddComponent<TestCarrier>();
        carrier.maleAnimationController = &MakeModel(root, "Male");
        carrier.Init(true);
        return carrier;
    }

    // Hangs one hidden supply object of each kind (Heal, Wash, Eat) on the carrier's belt.
    void MakeBelt(TestCarrier& carrier) {
        engine::Transform& belt = *carrier.GetAnimationController()->BeltInventoryPosition();
        for (const FilledType kind : {FilledType::Heal, FilledType::Wash, FilledType::Eat}) {
            engine::GameObject& object = scene.CreateObject("Supply", &belt);
            FilledObjects& supply = object.AddComponent<FilledObjects>();
            supply.filledType = kind;
            supply.Show(false);
            carrier.belt.push_back(&supply);
        }
    }

    // The supply kinds whose belt objects show, in belt order.
    static std::vector<FilledType> BeltShown(const TestCarrier& carrier) {
        std::vector<FilledType> shown;
        for (const FilledObjects* object : carrier.belt) {
            if (object->GetGameObject().ActiveSelf()) {
                shown.push_back(object->FilledType());
            }
        }
        return shown;
    }

    engine::Camera& MakeCamera(glm::vec3 eulerDegrees, const char* name = "Camera") {
        engine::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition({0.0f, 8.0f, -6.0f});
        object.GetTransform().SetEulerAngles(eulerDegrees);
        return object.AddComponent<engine::Camera>();
    }

    // The log lines written so far, from the first one `from` on.
    std::vector<std::string> LogLines(std::size_t from = 0) const {
        std::vector<std::string> lines;
        for (std::size_t i = from; i < log.Entries().size(); ++i) {
            lines.push_back(log.Entries()[i].text);
        }
        return lines;
    }
};

}  // namespace zone_test
