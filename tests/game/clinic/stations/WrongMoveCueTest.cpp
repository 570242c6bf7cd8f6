/*
 * Checks the cue given when a carrier walks into a place that refuses the pet: one light vibration
 * and a shake of the pet's bubble. Entries are raised directly on the triggers' event, which the
 * cue listens to, so nobody has to walk. A recording haptics backend keeps the vibrations, and the
 * bubble's local position is sampled frame by frame. A place that accepts the pet, a locked place
 * and empty hands must all stay silent.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/services/HapticsPlugin.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WrongMoveCue.h"
#include "game/services/haptics/TapticController.h"
#include "tests/game/clinic/stations/StationFixture.h"

namespace station_test {
namespace {

// A cat bed, a dog bed still locked, and a carrier whose zone entries the cue hears.
class WrongMoveCueTest : public StationFixture {
protected:
    SleepZone& catBed = MakeBed(AnimalType::Cat);
    SleepZone& lockedDogBed = MakeBed(AnimalType::Dog, false);
    // Member initialisers run before SetUp, so the recording backend is in place before the
    // haptics controller is created.
    engine::RecordingHapticsBackend& haptics =
        scene.GetModule<engine::HapticsPlugin>().SetBackend<engine::RecordingHapticsBackend>(
            scene.GetTime());
    PlayerTriggers& triggers = scene.CreateObject("Triggers").AddComponent<PlayerTriggers>();
    WrongMoveCue& cue = scene.CreateObject("Cue").AddComponent<WrongMoveCue>();

    void SetUp() override {
        scene.CreateObject("Taptic").AddComponent<Game::TapticControl::TapticController>();
        // Connected before the frames below, in which the cue subscribes to these triggers.
        cue.triggers = &triggers;
        catBed.Init();
        lockedDogBed.Init();
        Frames(2);  // the haptics controller reads its switch; the cue starts listening
    }
    // Walks into the zone carrying the pet; the vibrations it caused and how far the pet's
    // bubble swung.
    struct Answer {
        std::size_t vibrations = 0;
        float swing = 0.0f;
    };
    Answer Enter(BaseActionZone& zone, BaseAnimal& pet) {
        // The carrier is set before the event is raised, because the cue judges the entry by what
        // this person holds.
        cue.people = &Carrying(pet);
        // The backend keeps its entries from one call to the next, so the count for this entry is
        // a difference.
        const std::size_t before = haptics.Entries().size();
        const glm::vec3 rest = pet.ParticlePosition()->GetTransform().GetLocalPosition();
        triggers.OnActionZoneEnter.Invoke(zone);
        Answer answer;
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            const glm::vec3 now = pet.ParticlePosition()->GetTransform().GetLocalPosition();
            // The bubble swings out and comes back, so the largest distance over the 30 frames is
            // kept; the last sample alone would read 0.
            answer.swing = std::max(answer.swing, glm::distance(now, rest));
        }
        answer.vibrations = haptics.Entries().size() - before;
        EXPECT_EQ(pet.ParticlePosition()->GetTransform().GetLocalPosition(), rest)
            << "the bubble is back in place after the shake";
        return answer;
    }
};

TEST_F(WrongMoveCueTest, APlaceThatRefusesThePetShakesItsBubbleAndBuzzes) {
    struct Case {
        const char* name;
        AnimalType kind;
        CareId care;
        bool locked;  // into the locked dog bed instead of the cat bed
        bool cue;
    };
    // In the last case a cat enters a dog bed, which would be refused for its kind as well. The
    // lock is what keeps it silent.
    const Case cases[] = {
        {"a washed cat onto the cat bed: taken, no cue", AnimalType::Cat, CareId::Nothing, false,
         false},
        {"an unwashed cat onto the cat bed", AnimalType::Cat, CareId::Washing, false, true},
        {"a dog onto the cat bed", AnimalType::Dog, CareId::Nothing, false, true},
        {"a locked bed says nothing", AnimalType::Cat, CareId::Nothing, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseAnimal& pet = Pet(c.kind, c.care);
        const Answer answer = Enter(c.locked ? lockedDogBed : catBed, pet);
        EXPECT_EQ(answer.vibrations, c.cue ? 1u : 0u);
        if (c.cue) {
            EXPECT_GT(answer.swing, 0.05f);
            // The swing is bounded on both sides: large enough to be seen, and no further than the
            // cue's own limit plus a small rounding margin.
            EXPECT_LE(answer.swing, WrongMoveCue::kShakeSwing + 1e-4f);
            // An assertion rather than an expectation, since calling back() on an empty list is
            // undefined.
            ASSERT_FALSE(haptics.Kinds().empty());
            EXPECT_EQ(haptics.Kinds().back(), engine::HapticKind::Light);
        } else {
            EXPECT_EQ(answer.swing, 0.0f);
        }
    }
}

TEST_F(WrongMoveCueTest, EmptyHandsGiveNoCue) {
    cue.people = &InitedPerson("Empty");
    triggers.OnActionZoneEnter.Invoke(catBed);
    Frames(2);
    // No difference is needed here: the backend is new for this test and nothing else has been
    // entered.
    EXPECT_TRUE(haptics.Entries().empty());
}

}  // namespace
}  // namespace station_test
