/*
 * Runs routines owned by a behaviour inside a real scene and checks when they resume and what ends
 * them. Walker writes its hooks and its routines' steps into a shared Recorder, so one list shows
 * how both interleave. Its routines are started through StartRoutine, which ties them to the
 * behaviour: deactivating the object, destroying the behaviour or its object, or ending the scene
 * stops them. The guards in the long-waiting routines then write a "destroyed" line, which the
 * tests look for or count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/engine/routine/RoutineFrames.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::Recorder;

// Writes its hooks and its routine's progress as "<what> <frame>".
class Walker : public engine::Cloneable<Walker> {
public:
    explicit Walker(Recorder& recorder) : _recorder(&recorder) {}

    engine::RoutineHandle handle;

    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }

    engine::Routine StepRoutine() {
        Record("begin");
        co_await engine::NextFrame();
        Record("next frame");
        co_await engine::EndOfFrame();
        Record("end of frame");
        co_await engine::NextPhysicsStep();
        Record("physics step");
    }

    engine::Routine IdleRoutine() {
        // Writes "idle destroyed" when the coroutine frame goes, whether the routine finished or
        // was stopped. Only a finished one writes "idle past its wait" first.
        engine::test::FrameGuard guard(_recorder->lines, "idle");
        co_await engine::WaitForSeconds(100.0f);
        Record("idle past its wait");
    }

    // What a banknote does when it lands: it removes its own object and goes on to its next
    // wait, where the object's end stops it.
    engine::Routine DestroySelfRoutine() {
        engine::test::FrameGuard guard(_recorder->lines, "self-destroyer");
        co_await engine::NextFrame();
        // The object lasts until the end of the frame, so the Record call after this one may still
        // reach the scene through it.
        GetScene().Destroy(GetGameObject());
        Record("destroyed its object");
        co_await engine::NextFrame();
        Record("past its own end");
    }

    void Record(const std::string& what) {
        // The count is still 0 before the first frame, so a routine's first step, run inside
        // StartRoutine, reads "begin 0".
        _recorder->Add(what + " " + std::to_string(GetScene().GetTime().frameCount));
    }

private:
    Recorder* _recorder;
};

// Holds the recorder in a base class of its own, because bases are built in order and destroyed in
// reverse. Listed before SceneFixture, it outlives the scene, whose teardown still makes guards
// write into the recorder's lines.
struct RecorderFirst {
    Recorder recorder;
};

class RoutineSceneTest : protected RecorderFirst, public testing_support::SceneFixture {};

// Frames last 1/60 s and physics steps 0.02 s: frame 1 has no step, frames 2 and 3 one each.
TEST_F(RoutineSceneTest, TheSceneResumesRoutinesInItsFramePhases) {
    Walker& walker = Object().AddComponent<Walker>(recorder);
    walker.handle = walker.StartRoutine(walker.StepRoutine());
    Frames(3);
    // Time adds up to about 0.017 s, 0.033 s and 0.05 s, which passes the step marks 0.02 and 0.04
    // in frames 2 and 3. The routine resumes after the hook of its phase: "next frame 1" follows
    // Update, and "physics step 2" follows FixedUpdate but comes before Update.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                  "begin 0", "Update 1", "next frame 1", "LateUpdate 1",
                                  "end of frame 1", "FixedUpdate 2", "physics step 2", "Update 2",
                                  "LateUpdate 2", "FixedUpdate 3", "Update 3", "LateUpdate 3"}));
    EXPECT_FALSE(walker.handle.IsRunning());
}

TEST_F(RoutineSceneTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    engine::GameObject& object = Object();
    Walker& walker = object.AddComponent<Walker>(recorder);
    walker.handle = walker.StartRoutine(walker.IdleRoutine());
    Frames(1);
    object.SetActive(false);
    // No frame has run since SetActive, so the routine's frame was destroyed inside that call.
    EXPECT_EQ(recorder.lines.back(), "idle destroyed");
    EXPECT_FALSE(walker.handle.IsRunning());
    object.SetActive(true);
    // Longer than the routine's 100 s wait, with the object active again: reactivating it brings
    // no routine back.
    Seconds(101.0);
    EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineSceneTest, DestroyingTheBehaviourStopsItsRoutinesAtTheEndOfTheFrame) {
    Walker& walker = Object().AddComponent<Walker>(recorder);
    Walker& other = Object("other").AddComponent<Walker>(recorder);
    walker.handle = walker.StartRoutine(walker.IdleRoutine());
    other.handle = other.StartRoutine(other.IdleRoutine());
    // A copy, because walker.handle is a member of the behaviour and goes with it at the end of
    // the frame.
    const engine::RoutineHandle handle = walker.handle;
    scene.Destroy(walker);
    EXPECT_TRUE(handle.IsRunning());  // the behaviour goes at the end of the frame
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(other.handle.IsRunning());
    EXPECT_EQ(scene.GetRoutines().RunningCount(), 1u);
}

TEST_F(RoutineSceneTest, ARoutineMayDestroyItsOwnObject) {
    Walker& walker = Object().AddComponent<Walker>(recorder);
    const engine::RoutineHandle handle = walker.StartRoutine(walker.DestroySelfRoutine());
    recorder.Clear();
    Frames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);
    const std::vector<std::string> expected = {"Update 1", "destroyed its object 1",
                                               "self-destroyer destroyed"};
    // Frame 1 has no "LateUpdate 1", so the object gets no further hooks once Destroy is called,
    // and the routine never reaches "past its own end".
    EXPECT_EQ(recorder.lines, expected);
}

// Teardown stops every behaviour's routines by owner; with thousands of behaviours each
// stop must find its own routines without disturbing the others'.
TEST_F(RoutineSceneTest, TearingDownThousandsOfBehavioursStopsEachOnesRoutines) {
    constexpr int kWalkers = 3000;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kWalkers; ++i) {
        engine::GameObject& object = Object();
        Walker& walker = object.AddComponent<Walker>(recorder);
        walker.handle = walker.StartRoutine(walker.IdleRoutine());
        // The second handle is dropped on purpose: a routine runs on without one, and the counts
        // below include it.
        walker.StartRoutine(walker.IdleRoutine());
        objects.push_back(&object);
    }
    Frames(1);
    recorder.Clear();
    // Every other object goes first: the survivors' routines run on untouched.
    for (int i = 0; i < kWalkers; i += 2) {
        scene.Destroy(*objects[i]);
    }
    Frames(1);
    // Half of the 3000 walkers went, with two routines each: 1500 * 2 = 3000 lines, and as many
    // routines still running. The lines are counted because the survivors' hooks write into the
    // same list.
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "idle destroyed"), kWalkers);
    EXPECT_EQ(scene.GetRoutines().RunningCount(), static_cast<std::size_t>(kWalkers));
    for (int i = 1; i < kWalkers; i += 2) {
        EXPECT_TRUE(objects[i]->GetComponent<Walker>()->handle.IsRunning());
    }
    for (int i = 1; i < kWalkers; i += 2) {
        scene.Destroy(*objects[i]);
    }
    Frames(1);
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "idle destroyed"),
              2 * kWalkers);
    EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);
}

// The scene's own end stops the routines of everything still in it.
TEST(RoutineSceneEndTest, DestroyingASceneWithThousandsOfBehavioursEndsTheirRoutines) {
    // Declared outside the block so that it outlives the scene, whose destructor makes the guards
    // write here. No frame has to run first: StartRoutine already takes each routine past its
    // guard to the wait.
    Recorder recorder;
    {
        engine::Scene scene;
        for (int i = 0; i < 3000; ++i) {
            Walker& walker = scene.CreateObject("walker").AddComponent<Walker>(recorder);
            walker.StartRoutine(walker.IdleRoutine());
        }
    }
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "idle destroyed"), 3000);
}

}  // namespace
