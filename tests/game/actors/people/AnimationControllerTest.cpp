/*
 * Checks how the people's animation controller turns requests such as walking, carrying and
 * working into animator parameters, and when it fires the trigger that makes the state machine
 * move on. A table drives each operation from a preset parameter state, and a later test plays a
 * chain of operations through the real machine to see which state it lands in. The remaining tests
 * cover reading the state back, the outline, the random outfits and the references inside a copied
 * model. All of them share a fixture that builds one person with one model.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/OutfitRandomizer.h"
#include "engine/render/Outline.h"
#include "game/actors/people/AnimationController.h"
#include "tests/game/actors/people/PeopleFixture.h"

namespace {

using people_test::PeopleFixture;

// The four parameters the controller reads and writes.
struct Params {
    bool walk;
    bool pet;
    bool working;
    int workId;

    // Compares all four fields, so a case also fails when an operation touches a parameter it
    // should have left alone.
    bool operator==(const Params&) const = default;
};

// Found by GoogleTest through the type's namespace, so a failed comparison shows the parameters by
// name; it also labels the cases of the read-back test.
std::ostream& operator<<(std::ostream& out, const Params& p) {
    return out << "walk " << p.walk << ", pet " << p.pet << ", working " << p.working << ", workId "
               << p.workId;
}

// One row: write before, run operation, then expect after and the trigger state in fired.
struct OperationCase {
    const char* name;
    Params before;
    std::function<void(AnimationController&)> operation;
    Params after;
    // Kept apart from after, because some operations fire without changing a parameter, such as
    // IdleAnimation(true) on someone already idle.
    bool fired;  // "changeState"
};

constexpr Params kIdle{false, false, false, -1};
constexpr Params kWalking{true, false, false, -1};
constexpr Params kCarrying{false, true, false, -1};
constexpr Params kCarryWalking{true, true, false, -1};
// Washing is workId 0 and Healing is 1, so a cleared working flag with workId 0 does not mean
// washing; the flag has to be read first.
constexpr Params kWashing{false, false, true, 0};
constexpr Params kWalkWashing{true, false, true, 0};

// The rows pin down what each operation leaves alone. WalkAnimation and IdleAnimation(false) end
// work but keep the old workId, and WalkAnimation keeps a carried pet. SetMove changes only walk,
// so SetMove(false) does not end washing. Starting a job clears walk and pet.
// WorkingAnimation(Nothing) does nothing unless working is set; when it is, walk, pet and working
// are cleared and workId stays. SetPet fires in both rows at work, even where SetPet(false) finds
// no pet to put down.
const OperationCase kOperations[] = {
    {"WalkAnimation standing", kIdle, [](auto& c) { c.WalkAnimation(); }, kWalking, true},
    {"WalkAnimation walking", kWalking, [](auto& c) { c.WalkAnimation(); }, kWalking, false},
    {"WalkAnimation working",
     kWashing,
     [](auto& c) { c.WalkAnimation(); },
     {true, false, false, 0},
     true},
    {"WalkAnimation walking and working",
     kWalkWashing,
     [](auto& c) { c.WalkAnimation(); },
     {true, false, false, 0},
     true},
    {"WalkAnimation carrying", kCarrying, [](auto& c) { c.WalkAnimation(); }, kCarryWalking, true},

    {"IdleAnimation(false) standing", kIdle, [](auto& c) { c.IdleAnimation(false); }, kIdle, false},
    {"IdleAnimation(true) standing", kIdle, [](auto& c) { c.IdleAnimation(true); }, kIdle, true},
    {"IdleAnimation(false) walking", kCarryWalking, [](auto& c) { c.IdleAnimation(false); },
     kCarrying, true},
    {"IdleAnimation(false) working",
     kWashing,
     [](auto& c) { c.IdleAnimation(false); },
     {false, false, false, 0},
     true},

    {"SetMove(true) standing", kCarrying, [](auto& c) { c.SetMove(true); }, kCarryWalking, true},
    {"SetMove(true) walking", kWalking, [](auto& c) { c.SetMove(true); }, kWalking, false},
    {"SetMove(false) walking", kWalking, [](auto& c) { c.SetMove(false); }, kIdle, true},
    {"SetMove(false) standing", kIdle, [](auto& c) { c.SetMove(false); }, kIdle, false},
    {"SetMove(false) standing at work", kWashing, [](auto& c) { c.SetMove(false); }, kWashing,
     false},

    {"SetPet(true) empty-handed", kWalking, [](auto& c) { c.SetPet(true); }, kCarryWalking, true},
    {"SetPet(true) carrying", kCarrying, [](auto& c) { c.SetPet(true); }, kCarrying, false},
    {"SetPet(false) carrying", kCarrying, [](auto& c) { c.SetPet(false); }, kIdle, true},
    {"SetPet(false) empty-handed", kIdle, [](auto& c) { c.SetPet(false); }, kIdle, false},
    {"SetPet(false) at work", kWashing, [](auto& c) { c.SetPet(false); }, kWashing, true},
    {"SetPet(true) at work",
     kWashing,
     [](auto& c) { c.SetPet(true); },
     {false, true, true, 0},
     true},

    {"WorkingAnimation(Washing) carrying and walking", kCarryWalking,
     [](auto& c) { c.WorkingAnimation(WorkId::Washing); }, kWashing, true},
    {"WorkingAnimation(Washing) washing", kWashing,
     [](auto& c) { c.WorkingAnimation(WorkId::Washing); }, kWashing, false},
    {"WorkingAnimation(Healing) washing",
     kWashing,
     [](auto& c) { c.WorkingAnimation(WorkId::Healing); },
     {false, false, true, 1},
     true},
    {"WorkingAnimation(Nothing) standing", kCarrying,
     [](auto& c) { c.WorkingAnimation(WorkId::Nothing); }, kCarrying, false},
    {"WorkingAnimation(Nothing) with a stale workId",
     {false, true, false, 1},
     [](auto& c) { c.WorkingAnimation(WorkId::Nothing); },
     {false, true, false, 1},
     false},
    {"WorkingAnimation(Nothing) washing",
     {true, true, true, 0},
     [](auto& c) { c.WorkingAnimation(WorkId::Nothing); },
     {false, false, false, 0},
     true},
};

class AnimationControllerTest : public PeopleFixture {
protected:
    // These three are declared in the order they depend on each other: the controller is built on
    // person, and animator is taken from the controller.
    engine::GameObject& person = Object("Person");
    AnimationController& controller = MakeModel(person, "Model");
    engine::Animator& animator = *controller.animator;

    // Writes every parameter and drops a trigger left by the case before; otherwise an operation
    // that should stay quiet would seem to have fired.
    void Set(const Params& p) {
        animator.SetBool("walk", p.walk);
        animator.SetBool("pet", p.pet);
        animator.SetBool("working", p.working);
        animator.SetInteger("workId", p.workId);
        animator.ResetTrigger("changeState");
    }
    Params Read() const {
        return {animator.GetBool("walk"), animator.GetBool("pet"), animator.GetBool("working"),
                animator.GetInteger("workId")};
    }
};

TEST_F(AnimationControllerTest, EachOperationSetsTheParametersAndFiresChangeStateOnlyOnAChange) {
    // All rows run on the same controller with no frame in between, so the trigger is still there
    // to be read after the operation.
    for (const OperationCase& c : kOperations) {
        SCOPED_TRACE(c.name);
        Set(c.before);
        c.operation(controller);
        EXPECT_EQ(Read(), c.after);
        EXPECT_EQ(animator.GetTrigger("changeState"), c.fired);
    }
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning)) << "every name is in person.json";
}

// The third case has working false with workId 1 and still expects Nothing: a leftover id, as
// WalkAnimation leaves behind, must not count as a job.
TEST_F(AnimationControllerTest, TheStateIsReadBackFromTheMachine) {
    const struct {
        Params params;
        bool walking, hasPet, working;
        WorkId work;
    } cases[] = {
        {kIdle, false, false, false, WorkId::Nothing},
        {kCarryWalking, true, true, false, WorkId::Nothing},
        {{false, false, false, 1}, false, false, false, WorkId::Nothing},
        {kWashing, false, false, true, WorkId::Washing},
        {{false, false, true, 1}, false, false, true, WorkId::Healing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.params);
        Set(c.params);
        EXPECT_EQ(controller.IsWalking(), c.walking);
        EXPECT_EQ(controller.HasPet(), c.hasPet);
        EXPECT_EQ(controller.IsWorking(), c.working);
        EXPECT_EQ(controller.CurrentWork(), c.work);
    }
    controller.SetSpeed(2.75f);
    EXPECT_FLOAT_EQ(animator.GetFloat("moveSpeed"), 2.75f);
}

TEST_F(AnimationControllerTest, TheShippedMachineFollowsTheChanges) {
    controller.Init();
    EXPECT_TRUE(animator.GetTrigger("changeState")) << "Init forces the idle state";
    // Lets the machine deal with the trigger from Init, so that the first step starts from a
    // settled state.
    Frames(1);
    // The steps form a chain in which each starts from the state the last one left, so their order
    // matters. Washing drops the pet taken earlier, which is why stopping work leads to idle and
    // not to carry_idle, and why the pet has to be set again before walking away with it.
    const struct {
        const char* step;
        std::function<void()> change;
        const char* state;
    } steps[] = {
        {"walk", [&] { controller.SetMove(true); }, "walk"},
        {"take a pet", [&] { controller.SetPet(true); }, "carry_walk"},
        {"stop", [&] { controller.SetMove(false); }, "carry_idle"},
        {"wash", [&] { controller.WorkingAnimation(WorkId::Washing); }, "work_washing"},
        {"heal", [&] { controller.WorkingAnimation(WorkId::Healing); }, "work_healing"},
        {"stop working", [&] { controller.WorkingAnimation(WorkId::Nothing); }, "idle"},
        {"pet back", [&] { controller.SetPet(true); }, "carry_idle"},
        {"walk away", [&] { controller.WalkAnimation(); }, "carry_walk"},
        {"give it", [&] { controller.SetPet(false); }, "walk"},
        {"stand", [&] { controller.IdleAnimation(false); }, "idle"},
    };
    for (const auto& step : steps) {
        step.change();
        // The operations only set parameters and the trigger; the machine changes state when a
        // frame runs, so CurrentState is read after it.
        Frames(1);
        EXPECT_EQ(animator.CurrentState(), step.state) << step.step;
    }
}

TEST_F(AnimationControllerTest, CompleteInitOutlinesTheModelOnce) {
    controller.outlineColor = {1.0f, 0.5f, 0.0f, 1.0f};
    controller.thickness = 3.5f;
    controller.outlineMode = engine::OutlineMode::OutlineVisible;
    // Shows that the outline found later was added by CompleteInit and did not come with the
    // model.
    ASSERT_EQ(controller.GetGameObject().GetComponent<engine::Outline>(), nullptr);

    controller.CompleteInit();
    const auto outlines = controller.GetGameObject().GetComponents<engine::Outline>();
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0]->outlineMode, engine::OutlineMode::OutlineVisible);
    EXPECT_FLOAT_EQ(outlines[0]->outlineWidth, 3.5f);
    EXPECT_EQ(outlines[0]->outlineColor, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(outlines[0]->IsDrawn());

    // A second call must find the existing outline and update it. The count stays at one, and the
    // pointer taken before the call shows the new width.
    controller.thickness = 1.0f;
    controller.CompleteInit();
    EXPECT_EQ(controller.GetGameObject().GetComponents<engine::Outline>().size(), 1u);
    EXPECT_FLOAT_EQ(outlines[0]->outlineWidth, 1.0f);
}

TEST_F(AnimationControllerTest, RandomizeClothesDressesTheMaleOutfitThenTheFemaleOne) {
    // Five colours, matching Range(0, 5) below, whose result is used directly as an index and so
    // has to stay within 0 to 4.
    const std::vector<glm::vec4> palette = {{1.0f, 0.0f, 0.0f, 1.0f},
                                            {0.0f, 1.0f, 0.0f, 1.0f},
                                            {0.0f, 0.0f, 1.0f, 1.0f},
                                            {1.0f, 1.0f, 0.0f, 1.0f},
                                            {0.0f, 1.0f, 1.0f, 1.0f}};
    auto& male = Object("MaleOutfit").AddComponent<engine::OutfitRandomizer>();
    auto& female = Object("FemaleOutfit").AddComponent<engine::OutfitRandomizer>();
    for (engine::OutfitRandomizer* outfit : {&male, &female}) {
        outfit->bodyPalette = palette;
        outfit->clothesPalette = palette;
    }

    // Absent randomisers are skipped.
    controller.RandomizeClothes();
    // The male randomiser exists in the scene but is not assigned yet, so it must stay unprepared.
    controller.femalePrefabMaker = &female;
    // A copy of the scene's generator taken just before the call. It yields the same numbers
    // without advancing the scene's own, so the test can predict the colours. The draws must be
    // repeated in the controller's order: body first, then clothes.
    engine::Random twin = scene.GetRandom();
    controller.RandomizeClothes();
    EXPECT_FALSE(male.IsPrepared());
    EXPECT_TRUE(female.IsPrepared());
    EXPECT_EQ(female.BodyColor(), palette[static_cast<std::size_t>(twin.Range(0, 5))]);
    EXPECT_EQ(female.ClothesColor(), palette[static_cast<std::size_t>(twin.Range(0, 5))]);

    controller.malePrefabMaker = &male;
    // Copied again for a run of four draws: male body, male clothes, female body, female clothes.
    // Drawing for the female outfit first would swap the expected colours.
    twin = scene.GetRandom();
    controller.RandomizeClothes();
    const glm::vec4 maleBody = palette[static_cast<std::size_t>(twin.Range(0, 5))];
    const glm::vec4 maleClothes = palette[static_cast<std::size_t>(twin.Range(0, 5))];
    EXPECT_EQ(male.BodyColor(), maleBody);
    EXPECT_EQ(male.ClothesColor(), maleClothes);
    EXPECT_EQ(female.BodyColor(), palette[static_cast<std::size_t>(twin.Range(0, 5))]);
    EXPECT_EQ(female.ClothesColor(), palette[static_cast<std::size_t>(twin.Range(0, 5))]);
}

TEST_F(AnimationControllerTest, ACopiedModelPointsAtItsOwnParts) {
    engine::GameObject& copy = scene.Instantiate(person);
    AnimationController& cloned = *copy.GetComponentInChildren<AnimationController>();
    // The casts give both pointers one type, which a braced list in a range-for needs. A part
    // still pointing into the original person would fail the IsChildOf check.
    for (const engine::Behaviour* part :
         {static_cast<const engine::Behaviour*>(cloned.animator),
          static_cast<const engine::Behaviour*>(cloned.faceController)}) {
        EXPECT_TRUE(part->GetTransform().IsChildOf(copy.GetTransform()));
    }
    for (const engine::Transform* point :
         {cloned.ItemPosition(), cloned.ParticlePosition(), cloned.BeltInventoryPosition()}) {
        EXPECT_TRUE(point->IsChildOf(copy.GetTransform()));
    }
    // Walking the copy must leave the original standing, which shows that the two do not share
    // animator state.
    cloned.WalkAnimation();
    EXPECT_TRUE(cloned.IsWalking());
    EXPECT_FALSE(controller.IsWalking());
}

}  // namespace
