/*
 * Follows animation marks from a clip to the code that subscribes to them. A mark carries the name
 * of an operation, the animator calls it on a component of the same object, and the component
 * raises its event. The tests first call the operations directly, then let real and hand-written
 * clips do it while time passes, with subscribers noting what they hear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/actors/people/AnimationEvent.h"
#include "game/actors/people/AnimationEventListener.h"
#include "tests/game/actors/animals/PetFixture.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

namespace {

using Names = std::vector<std::string>;

class AnimationEventTest : public testing_support::SceneFixture {
protected:
    testing_support::Recorder heard;

    void Listen(AnimationEvent& relay) {
        relay.OnAnimationBeginEvent.Subscribe([this] { heard.Add("begin"); });
        relay.OnAnimationActionEvent.Subscribe([this] { heard.Add("action"); });
        relay.OnAnimationEndEvent.Subscribe([this] { heard.Add("end"); });
    }
    // Sets the parameters that select the washing state and then the trigger; the clip starts only
    // once frames run.
    static void Wash(engine::Animator& animator) {
        animator.SetBool("working", true);
        animator.SetInteger("workId", 0);
        animator.SetTrigger("changeState");
    }
};

TEST_F(AnimationEventTest, EachOperationRaisesItsEventAndNobodyListeningIsFine) {
    AnimationEvent& relay = Object("Model").AddComponent<AnimationEvent>();
    // Called before anyone subscribes, so it leaves no trace: the expected list starts with "end".
    // The odd order also shows that no operation depends on another having come first.
    relay.AnimationBegin_Event();
    Listen(relay);
    relay.AnimationEnd_Event();
    relay.AnimationBegin_Event();
    relay.AnimationAction_Event();
    EXPECT_EQ(heard.lines, (Names{"end", "begin", "action"}));

    AnimationEventListener& listener = Object("Clip").AddComponent<AnimationEventListener>();
    listener.AnimationEvent();
    listener.OnInvokeEvent.Subscribe([this] { heard.Add("invoke"); });
    listener.AnimationEvent();
    EXPECT_EQ(heard.lines.back(), "invoke");
}

TEST_F(AnimationEventTest, AWorkClipsMarksReachTheRelayOnItsModel) {
    // The relay must be reached whether it was added before the animator or after it.
    for (const bool relayFirst : {true, false}) {
        SCOPED_TRACE(relayFirst ? "relay added first" : "animator added first");
        heard.Clear();
        engine::GameObject& model = Object("Model");
        AnimationEvent* relay = relayFirst ? &model.AddComponent<AnimationEvent>() : nullptr;
        auto& animator =
            model.AddComponent<engine::Animator>(pet_test::LoadController("person.json"));
        if (relay == nullptr) {
            relay = &model.AddComponent<AnimationEvent>();
        }
        Listen(*relay);

        Wash(animator);
        Seconds(1.5);  // one pass of the washing clip
        EXPECT_EQ(heard.lines, (Names{"begin", "action", "end"}));

        // The clip keeps looping while the relay is off. Marks passed in that time are lost, not
        // saved up, so the third pass brings the count to 3 + 3 = 6 and not 9.
        relay->SetEnabled(false);
        Seconds(1.5);
        EXPECT_EQ(heard.lines.size(), 3u) << "a disabled relay hears nothing";
        relay->SetEnabled(true);
        Seconds(1.5);
        EXPECT_EQ(heard.lines.size(), 6u);
        // Removes this round's model and its relay, which writes to the same recorder, before the
        // next round starts.
        scene.Destroy(model);
        Frames(1);
    }
}

TEST_F(AnimationEventTest, AListenerHearsItsOwnMarkOnly) {
    // The looping clip lasts one second, so three seconds pass the 0.5 mark at 0.5, 1.5 and 2.5:
    // three calls. The mark at 0.7 names an operation of the other component and must not add to
    // them.
    auto loaded = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [],
        "states": [{"name": "wave", "length": 1.0, "loop": true, "events": [
            {"name": "AnimationEvent", "time": 0.5},
            {"name": "AnimationAction_Event", "time": 0.7}]}],
        "transitions": []
    })"),
                                                       "listener.json");
    ASSERT_TRUE(loaded.IsOk()) << loaded.Error();
    engine::GameObject& clip = Object("Clip");
    clip.AddComponent<engine::Animator>(
        std::make_shared<const engine::AnimatorController>(std::move(loaded).Value()));
    AnimationEventListener& listener = clip.AddComponent<AnimationEventListener>();
    int invoked = 0;
    listener.OnInvokeEvent.Subscribe([&] { ++invoked; });
    Seconds(3.0);
    EXPECT_EQ(invoked, 3);
}

}  // namespace
