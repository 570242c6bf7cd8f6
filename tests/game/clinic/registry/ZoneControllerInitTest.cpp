/*
 * Checks how the registry's Init brings a clinic up: in which order, with which registry handed
 * on, what happens with empty entries and what a second call does. The order is observed from
 * inside, by noting the text of UpZones at each stage event and at the call to the assistant zone,
 * and then comparing the whole journal. The other tests let Init run through and look at the
 * zones, the recorded calls and the log afterwards. Each test calls BuildClinic first and makes
 * its changes to the registry's lists before Init.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/clinic/registry/RegistryFixture.h"

namespace registry_test {
namespace {

// These texts are part of the expected journal lines, so a changed word fails the order test. The
// switch has no default, which lets a compiler warn about an enumerator without a case; a value
// outside the cases ends at "?".
const char* StageName(ZoneInitStage stage) {
    switch (stage) {
        case ZoneInitStage::Reception:
            return "Reception";
        case ZoneInitStage::Healing:
            return "Healing";
        case ZoneInitStage::Wash:
            return "Wash";
        case ZoneInitStage::CashDesk:
            return "CashDesk";
        case ZoneInitStage::SleepZones:
            return "SleepZones";
        case ZoneInitStage::SupplyShelves:
            return "SupplyShelves";
        case ZoneInitStage::PurchasableRooms:
            return "PurchasableRooms";
        case ZoneInitStage::AssistantPurchaseZones:
            return "AssistantPurchaseZones";
        case ZoneInitStage::AnimalActionZones:
            return "AnimalActionZones";
    }
    return "?";
}

class ZoneControllerInitTest : public RegistryFixture {
protected:
    // At every stage, and when the assistant zone is called, what was up at that moment.
    std::vector<std::string> RecordInit() {
        std::vector<std::string> journal;
        // Subscribed before Init, or the stages would pass unrecorded. A stage is announced before
        // its own zones are up, so the expected Healing line lists "reception" but not "healing".
        registry.OnInitStage.Subscribe([this, &journal](ZoneInitStage stage) {
            journal.push_back(std::string(StageName(stage)) + ": " + UpZones());
        });
        // BuildClinic has to have run by now, since it fills assistantZones; with an empty list
        // the "assistant Init" line would be missing.
        for (RecordingAssistantZone* zone : assistantZones) {
            zone->probe = [this, &journal] { journal.push_back("assistant Init: " + UpZones()); };
        }
        registry.Init();
        // No further stage follows the pens, so this closing line is what shows that they came up.
        journal.push_back("done: " + UpZones());
        return journal;
    }
};

// Each line shows what was up when the next stage began, so a zone brought up out of turn
// shows in the line of the stage it jumped.
TEST_F(ZoneControllerInitTest, BringsTheZonesUpInTheClinicsOrder) {
    BuildClinic();

    // Nine stages, one assistant call and the closing line make eleven entries, and a missing,
    // repeated or swapped one fails the comparison. Both beds appear together in the SupplyShelves
    // line because they belong to the same stage.
    EXPECT_EQ(RecordInit(),
              (std::vector<std::string>{
                  "Reception: none",
                  "Healing: reception",
                  "Wash: reception healing",
                  "CashDesk: reception healing wash",
                  "SleepZones: reception healing wash cash",
                  "SupplyShelves: reception healing wash cash bed bed",
                  "PurchasableRooms: reception healing wash cash bed bed shelf",
                  "AssistantPurchaseZones: reception healing wash cash bed bed shelf room",
                  "assistant Init: reception healing wash cash bed bed shelf room",
                  "AnimalActionZones: reception healing wash cash bed bed shelf room assistant",
                  "done: reception healing wash cash bed bed shelf room assistant pen pen",
              }));
}

TEST_F(ZoneControllerInitTest, HandsItselfToTheZonesBuiltAboveIt) {
    BuildClinic();
    // Added to the registry's list but not to assistantZones, so the loops below go through the
    // registry and cast back to the recording type.
    registry.buyAssistantZones.push_back(
        &scene.CreateObject("SecondAssistantZone").AddComponent<RecordingAssistantZone>());
    std::vector<std::string> order;
    for (IRegistryInitZone* zone : registry.buyAssistantZones) {
        auto* recording = static_cast<RecordingAssistantZone*>(zone);
        // The pointer is captured by value because the loop variable is gone by the time Init runs
        // the probe; order is captured by reference so that both probes write to one list.
        recording->probe = [&order, recording] {
            order.push_back(recording->GetGameObject().GetName());
        };
    }

    registry.Init();

    EXPECT_EQ(order, (std::vector<std::string>{"AssistantZone", "SecondAssistantZone"}));
    for (IRegistryInitZone* zone : registry.buyAssistantZones) {
        // Equality with a one-element list checks two things at once: the zone was called a single
        // time, and it was given this very registry.
        EXPECT_EQ(static_cast<RecordingAssistantZone*>(zone)->given,
                  std::vector<ZoneController*>{&registry});
    }
}

// A scene that leaves entries empty still brings every other zone up, and says which.
TEST_F(ZoneControllerInitTest, SkipsEmptyEntriesWithAnErrorAndBringsTheRestUp) {
    BuildClinic();
    registry.reception = nullptr;
    // The null goes between the two beds, so the log must name index 1 and the bed behind it, now
    // at index 2, must still come up.
    registry.sleepZones.insert(registry.sleepZones.begin() + 1, nullptr);
    registry.buyAssistantZones.insert(registry.buyAssistantZones.begin(), nullptr);

    registry.Init();

    // Only "reception" is missing compared with a full clinic. The nulls in the two lists leave no
    // gap, as both beds and the assistant zone are still there.
    EXPECT_EQ(UpZones(), "healing wash cash bed bed shelf room assistant pen pen");
    EXPECT_EQ(LogCount("ZoneController::Init: reception is not set in the scene; that zone "
                       "stays down"),
              1);
    EXPECT_EQ(LogCount("ZoneController::Init: sleepZones[1] is not set in the scene; that zone "
                       "stays down"),
              1);
    EXPECT_EQ(LogCount("ZoneController::Init: buyAssistantZones[0] is not set in the scene; that "
                       "zone stays down"),
              1);
}

// Bringing the zones up again would put every bed back to empty, dropping a sleeping pet
// that nobody could then collect.
TEST_F(ZoneControllerInitTest, ASecondInitLeavesTheRunningZonesAlone) {
    BuildClinic();
    registry.Init();
    // BuildClinic puts the cat bed first, hence the cat as its guest.
    SleepZone& bed = *registry.sleepZones[0];
    RecordingAnimal& cat = Pet(AnimalType::Cat, CareId::Nothing);
    TestPeople& carrier = Carrying(cat);
    bed.BeginAction(carrier);
    bed.CompleteAction(true);
    // Lets some of the sleep pass, so that a bed started afresh would differ from the remaining
    // time noted next.
    Seconds(1.0);
    const float remaining = bed.RemainingSleepTime();
    int stages = 0;
    // Subscribed after the first Init, so the count covers the second call alone and has to stay
    // at 0.
    registry.OnInitStage.Subscribe([&stages](ZoneInitStage) { ++stages; });

    registry.Init();

    EXPECT_EQ(stages, 0);
    EXPECT_EQ(bed.Animal(), &cat);
    EXPECT_FLOAT_EQ(bed.RemainingSleepTime(), remaining);
    EXPECT_EQ(assistantZones[0]->given.size(), 1u);
    EXPECT_EQ(LogCount("ZoneController::Init called again: the zones are up already and are "
                       "left as they are"),
              1);
}

TEST_F(ZoneControllerInitTest, GivesTheDesksAndStationsItWasSetWith) {
    BuildClinic();
    registry.Init();

    EXPECT_EQ(registry.GetAnimalZone(), registry.reception);
    EXPECT_EQ(registry.MoneyZone(), registry.moneyZone);
    EXPECT_EQ(registry.WashZone(), registry.washZone);
    EXPECT_EQ(registry.HealingZone(), registry.healingZone);
    // Pointer equality alone would not notice a wash station stored as the healing one, as both
    // come from MakeCareStation; the action IDs tell them apart.
    EXPECT_EQ(registry.GetAnimalZone()->ActionID(), ActionID::Reception);
    EXPECT_EQ(registry.WashZone()->ActionID(), ActionID::Wash);
    EXPECT_EQ(registry.HealingZone()->ActionID(), ActionID::Healing);
}

}  // namespace
}  // namespace registry_test
