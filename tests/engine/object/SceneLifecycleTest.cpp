/*
 * Runs small scenes through their life and checks which hooks fire, how often and in what order.
 * Probe components write named hooks to a shared journal or bump counters, the fixture advances
 * frames, and each test compares the result with an exact expectation. Most tests depend on when
 * things happen: some effects come at the call itself, others wait for the next frame or for its
 * end. Small helper components destroy objects from inside hooks, to exercise changes made while
 * the scene is iterating.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::Recorder;

// Writes every hook it receives to a shared journal as "<name>.<hook>".
class HookProbe : public engine::Cloneable<HookProbe> {
public:
    HookProbe(Recorder& recorder, std::string name)
        : _recorder(&recorder), _name(std::move(name)) {}

    // The per-frame hooks are counted, not journaled, so a test can run many frames and still
    // compare the whole journal with a short exact list.
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

    void Start() override { Record("Start"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // A probe named "p" receiving Start adds the line "p.Start"; the name tells apart probes that
    // share one journal.
    void Record(const char* hook) { _recorder->Add(_name + "." + hook); }

    // Not owned: the recorder must outlive the probe, because OnDisable and OnDestroy still write
    // through this pointer during teardown.
    Recorder* _recorder;
    std::string _name;
};

// The journal outlives the scene (bases are destroyed last), so teardown hooks can write.
struct JournalFirst {
    Recorder recorder;
};

// The order of the bases matters. With SceneFixture first, the recorder would be destroyed before
// the scene, and the last hooks would write to a dead object.
class SceneLifecycleTest : protected JournalFirst, public testing_support::SceneFixture {};

// Serial numbers follow creation, copies included, and do not depend on where the objects
// were allocated: a second scene that creates the same objects numbers them the same.
TEST_F(SceneLifecycleTest, ObjectsAreNumberedInTheOrderTheyAreMade) {
    // The serials are read as original, its child, copy, copy's child. Expecting 1, 2, 3, 4
    // therefore also fixes that Instantiate numbers the copied root before the copied child.
    const auto numbers = [](engine::Scene& made) {
        engine::GameObject& first = made.CreateObject("first");
        made.CreateObject("child", &first.GetTransform());
        engine::GameObject& copy = made.Instantiate(first);
        return std::vector<std::uint64_t>{
            first.GetSerial(), first.GetTransform().Children()[0]->GetGameObject().GetSerial(),
            copy.GetSerial(), copy.GetTransform().Children()[0]->GetGameObject().GetSerial()};
    };
    const std::vector<std::uint64_t> here = numbers(scene);
    EXPECT_EQ(here, (std::vector<std::uint64_t>{1, 2, 3, 4}));
    engine::Scene other;
    EXPECT_EQ(numbers(other), here);
}

TEST_F(SceneLifecycleTest, HooksRunOncePerFrameAndPhysicsStepAfterStart) {
    HookProbe& probe = Object().AddComponent<HookProbe>(recorder, "p");
    // OnEnable has already run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"p.OnEnable"}));
    Seconds(1.0);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"p.OnEnable", "p.Start"}));
    EXPECT_EQ(probe.updates, 60);
    EXPECT_EQ(probe.lateUpdates, 60);
    // Frames and physics steps advance at different rates: one second holds 60 frames but 50 steps
    // of 0.02 s.
    EXPECT_EQ(probe.fixedUpdates, 50);
}

TEST_F(SceneLifecycleTest, DeactivatingAParentSilencesTheSubtreeUntilReactivated) {
    engine::GameObject& parent = Object("parent");
    engine::GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    HookProbe& probe = child.AddComponent<HookProbe>(recorder, "c");
    Frames(1);
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child keeps its own active flag while the parent is off, which is why reactivating the
    // parent alone is enough to bring it back.
    EXPECT_TRUE(child.ActiveSelf());
    Frames(10);
    EXPECT_EQ(probe.updates, 1);
    parent.SetActive(true);
    Frames(1);
    // One update before the pause, none in the ten silent frames, one after: 1 + 0 + 1 = 2.
    EXPECT_EQ(probe.updates, 2);
    // The second OnEnable is not followed by a second Start, since Start runs once in a
    // behaviour's life.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"c.OnEnable", "c.Start", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneLifecycleTest, ADisabledBehaviourGetsNoUpdatesAndStartsOnlyWhenEnabled) {
    engine::GameObject& object = Object();
    HookProbe& probe = object.AddComponent<HookProbe>(recorder, "p");
    // Disabled before its first frame, so Start is still owed; it must stay pending through the
    // three frames below.
    probe.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(probe.updates, 0);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"p.OnEnable", "p.OnDisable"}));
    probe.SetEnabled(true);
    Frames(1);
    // Start and the first Update both happen in the one frame after enabling.
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(recorder.lines.back(), "p.Start");
}

TEST_F(SceneLifecycleTest, DestructionWaitsForTheEndOfTheFrameAndRunsHooksOnce) {
    engine::GameObject& parent = Object("parent");
    engine::GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    parent.AddComponent<HookProbe>(recorder, "parent");
    child.AddComponent<HookProbe>(recorder, "child");
    // Handles are taken because the references dangle once the frame ends, while a handle can
    // still be tested and turns false.
    const engine::Handle<engine::GameObject> parentHandle = parent.GetHandle();
    const engine::Handle<engine::GameObject> childHandle = child.GetHandle();
    Frames(1);
    // Drops the OnEnable and Start lines, leaving only what destruction writes.
    recorder.Clear();

    scene.Destroy(parent);
    // The repeated request must not queue the hooks twice; the exact journal below would show a
    // duplicate.
    scene.Destroy(parent);
    EXPECT_TRUE(parentHandle);
    // Marking the parent marks its child at once, and Find already skips it although the object
    // still exists.
    EXPECT_TRUE(child.IsDestroyPending());
    EXPECT_EQ(scene.Find("child"), nullptr);
    Frames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    // Each object finishes its OnDisable and OnDestroy before the next one begins, parent ahead of
    // child.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"parent.OnDisable", "parent.OnDestroy",
                                                        "child.OnDisable", "child.OnDestroy"}));
    EXPECT_TRUE(scene.Objects().empty());
}

// Destroys another object from its Update, and itself from a later one.
class Destroyer : public engine::Cloneable<Destroyer> {
public:
    engine::GameObject* victim = nullptr;
    bool destroySelf = false;

    void Update() override {
        if (victim) {
            GetScene().Destroy(*victim);
            // Cleared after one use, so a later Update doesn't reach through a pointer to an
            // object that is gone.
            victim = nullptr;
        }
        if (destroySelf) {
            // Passing the component, not its object, removes only this component.
            GetScene().Destroy(*this);
        }
    }
};

// Counts its updates into a counter that outlives it.
class Ticker : public engine::Cloneable<Ticker> {
public:
    // The count lives with the caller, so it can still be read after the ticker has been
    // destroyed.
    explicit Ticker(int& ticks) : _ticks(&ticks) {}
    void Update() override { ++*_ticks; }

private:
    int* _ticks;
};

TEST_F(SceneLifecycleTest, ObjectsDestroyedDuringUpdateAreSkippedForTheRestOfTheFrame) {
    engine::GameObject& first = Object("first");
    engine::GameObject& second = Object("second");
    Destroyer& destroyer = first.AddComponent<Destroyer>();
    int victimUpdates = 0;
    second.AddComponent<Ticker>(victimUpdates);
    Frames(1);
    destroyer.victim = &second;
    Frames(1);
    // The first frame ticks once. In the second, the object created first updates first and marks
    // the victim before its turn, so the count stays 1; with the opposite order it would reach 2.
    EXPECT_EQ(victimUpdates, 1) << "the victim was updated after its destruction was asked for";
    EXPECT_EQ(scene.Objects().size(), 1u);

    destroyer.destroySelf = true;
    Frames(1);
    // Looked up through the object, because the destroyer reference no longer refers to a living
    // component.
    EXPECT_EQ(first.GetComponent<Destroyer>(), nullptr);
    EXPECT_EQ(scene.Objects().size(), 1u) << "destroying a component leaves its object";
}

// A destruction hook that destroys another object: both go in the same frame.
class ChainDestroyer : public engine::Cloneable<ChainDestroyer> {
public:
    engine::GameObject* next = nullptr;
    void OnDestroy() override {
        if (next) {
            // This request arrives while the scene is already carrying out destructions, so that
            // pass has to pick up objects marked along the way.
            GetScene().Destroy(*next);
        }
    }
};

TEST_F(SceneLifecycleTest, DestroyingFromADestroyHookFinishesInTheSameFrame) {
    engine::GameObject& a = Object("a");
    engine::GameObject& b = Object("b");
    a.AddComponent<ChainDestroyer>().next = &b;
    b.AddComponent<HookProbe>(recorder, "b");
    scene.Destroy(a);
    Frames(1);
    EXPECT_TRUE(scene.Objects().empty());
    // Only b carries a probe, so this line proves that b was fully destroyed within the single
    // frame, not merely marked.
    EXPECT_EQ(recorder.lines.back(), "b.OnDestroy");
}

TEST_F(SceneLifecycleTest, ApplicationPauseReachesActiveBehaviours) {
    Object("on").AddComponent<HookProbe>(recorder, "on");
    engine::GameObject& off = Object("off");
    off.AddComponent<HookProbe>(recorder, "off");
    off.SetActive(false);
    Frames(1);
    // Removes the lines from setup, including the OnDisable that deactivating "off" caused.
    recorder.Clear();
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"on.Pause", "on.Resume"}));
}

TEST_F(SceneLifecycleTest, SceneTeardownSendsDisableAndDestroyToEveryone) {
    // Declared outside the block so that it is still alive when the local scene's destructor sends
    // the last hooks.
    Recorder outer;
    {
        engine::Scene local;
        local.CreateObject("x").AddComponent<HookProbe>(outer, "x");
    }
    // No frame ever ran, so there is no Start, yet disable and destroy are still sent.
    EXPECT_EQ(outer.lines, (std::vector<std::string>{"x.OnEnable", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(SceneLifecycleTest, LookupsFindActiveObjectsAndComponents) {
    engine::GameObject& root = Object("root");
    engine::GameObject& hidden = scene.CreateObject("hidden", &root.GetTransform());
    hidden.SetTag("Player");
    hidden.AddComponent<HookProbe>(recorder, "h");
    hidden.SetActive(false);
    EXPECT_EQ(scene.Find("hidden"), nullptr);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("Player").empty());
    EXPECT_EQ(root.GetComponentInChildren<HookProbe>(), nullptr);
    // Passing true includes inactive objects; the default search above skips them.
    EXPECT_NE(root.GetComponentInChildren<HookProbe>(true), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(scene.Find("hidden"), &hidden);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Player").size(), 1u);
    // The search towards the parents begins at the object itself: the root has no probe, so the
    // match is the object's own.
    EXPECT_EQ(hidden.GetComponentInParent<HookProbe>(), hidden.GetComponent<HookProbe>());
    EXPECT_EQ(scene.FindObjectOfType<HookProbe>(), hidden.GetComponent<HookProbe>());
}

// Template libraries share the game's log while they are loaded and dropped; the lines must
// keep the running scene's game time, not a library's clock that never moves.
TEST(SceneLogClockTest, LogTimeStaysTheRunningScenesWhileTemplateLibrariesComeAndGo) {
    // Declared before the scenes, which hold its address, so it is destroyed after them.
    engine::Log log;
    engine::MemoryLogSink& sink = log.AddSink<engine::MemoryLogSink>();
    engine::Scene scene(engine::SceneSettings{.log = &log});
    // A nonzero time set by hand, so a line stamped by the dormant scene's unmoved clock would
    // stand out.
    scene.GetTime().time = 12.5;
    {
        engine::Scene templates(engine::SceneSettings{.log = &log, .dormant = true});
        log.Info("while the templates load");
    }
    // Logged after the template scene is gone, to check that its destruction doesn't detach the
    // running scene's clock from the log.
    log.Info("after they are gone");

    // An assertion that stops the test here, since the indexing below needs both entries.
    ASSERT_EQ(sink.Entries().size(), 2u);
    EXPECT_DOUBLE_EQ(sink.Entries()[0].gameTime, 12.5);
    EXPECT_DOUBLE_EQ(sink.Entries()[1].gameTime, 12.5);
}

}  // namespace
