#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::Recorder;

// The scene calls a behaviour only in the phases whose hook its class has; these classes
// cover where a hook can come from.
class Still : public engine::Cloneable<Still> {};

class Ticking : public engine::Cloneable<Ticking> {
public:
    Recorder* recorder = nullptr;
    std::string name;
    void Update() override { recorder->Add(name + ".Update"); }
};

// A base between the class and Behaviour with hooks of its own: they are the class's too.
class SteppingBase : public engine::Behaviour {
public:
    Recorder* recorder = nullptr;
    std::string name;
    void FixedUpdate() override { recorder->Add(name + ".FixedUpdate"); }
};

class SteppingAndLate : public engine::Cloneable<SteppingAndLate, SteppingBase> {
public:
    void LateUpdate() override { recorder->Add(name + ".LateUpdate"); }
};

// Written without Cloneable: nothing can be known of it, so every phase calls it.
class HandMade : public engine::Behaviour {
public:
    std::unique_ptr<engine::Behaviour> Clone() const override {
        return std::make_unique<HandMade>(*this);
    }
};

TEST(FrameHooksTest, EachClassHasTheHooksItOrABaseOverrides) {
    EXPECT_EQ(Still().FrameHooks(), 0u);
    EXPECT_EQ(Ticking().FrameHooks(), engine::kUpdateHook);
    EXPECT_EQ(SteppingAndLate().FrameHooks(), engine::kFixedUpdateHook | engine::kLateUpdateHook);
    EXPECT_EQ(HandMade().FrameHooks(), engine::kAllFrameHooks);
}

class FrameHooksOrderTest : public testing_support::SceneFixture {
protected:
    Recorder recorder;

    // The lines of the frame phases, without the physics steps' (which fall in some frames
    // and not in others).
    std::vector<std::string> FrameLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : recorder.lines) {
            if (line.find(".FixedUpdate") == std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    Ticking& AddTicking(engine::GameObject& object, const char* name) {
        Ticking& ticking = object.AddComponent<Ticking>();
        ticking.recorder = &recorder;
        ticking.name = name;
        return ticking;
    }
};

// Behaviours with a hook keep the order they were attached in, whatever behaviours without
// it lie between them; the destroyed leave, copies join at the end, and a disabled one
// sits out until enabled again.
TEST_F(FrameHooksOrderTest, HooksRunInAttachOrderThroughDestructionAndCopies) {
    engine::GameObject& first = Object("first");
    AddTicking(first, "a");
    first.AddComponent<Still>();
    engine::GameObject& second = Object("second");
    second.AddComponent<Still>();
    Ticking& b = AddTicking(second, "b");
    SteppingAndLate& c = second.AddComponent<SteppingAndLate>();
    c.recorder = &recorder;
    c.name = "c";
    AddTicking(Object("third"), "d");

    Frames(1);
    recorder.Clear();
    Frames(1);
    EXPECT_EQ(FrameLines(),
              (std::vector<std::string>{"a.Update", "b.Update", "d.Update", "c.LateUpdate"}));

    scene.Destroy(b);
    b.SetEnabled(true);  // nothing: it is on its way out
    engine::GameObject& copy = scene.Instantiate(first);
    copy.GetComponent<Ticking>()->name = "a copy";
    Frames(1);
    recorder.Clear();
    Seconds(0.1);  // five physics steps in six frames
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "c.FixedUpdate"), 5);
    recorder.Clear();
    Frames(1);
    EXPECT_EQ(FrameLines(),
              (std::vector<std::string>{"a.Update", "d.Update", "a copy.Update", "c.LateUpdate"}));

    recorder.Clear();
    first.GetComponent<Ticking>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(FrameLines(),
              (std::vector<std::string>{"d.Update", "a copy.Update", "c.LateUpdate"}));
    recorder.Clear();
    first.GetComponent<Ticking>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(FrameLines(),
              (std::vector<std::string>{"a.Update", "d.Update", "a copy.Update", "c.LateUpdate"}));
}

}  // namespace
