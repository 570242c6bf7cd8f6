#include "engine/input/JoystickScriptDriver.h"
#include "tests/engine/input/JoystickFixture.h"

namespace {

using Step = engine::JoystickScriptDriver::Step;

class JoystickScriptDriverTest : public input_test::JoystickFixture {
protected:
    engine::JoystickScriptDriver& script = joystick.AddDriver<engine::JoystickScriptDriver>();
};

TEST_F(JoystickScriptDriverTest, ByHandBeginSetAndEnd) {
    script.SetDirection({0, 0.3f});  // kept until the drag begins
    EXPECT_FALSE(joystick.IsDragging());
    ExpectDirection({0, 0});

    EXPECT_TRUE(script.Begin());
    EXPECT_TRUE(script.Begin());
    EXPECT_EQ(starts, 1);
    ExpectDirection({0, 0.3f});

    script.SetDirection({3, 4});  // clamped to length 1
    ExpectDirection({0.6f, 0.8f});

    script.End();
    script.End();
    EXPECT_EQ(ends, 1);
}

TEST_F(JoystickScriptDriverTest, ATimelinePlaysOnTheGameClockFromWhenItStarted) {
    Seconds(1.0);  // the timeline counts from Play, not from the start of the game
    script.Play({
        {0.0, {0, 1}},
        {0.5, {1, 0}},
        {0.5, {0.5f, 0}},  // same time: applied in order in the same frame
        {1.0, {}, false},
    });
    EXPECT_TRUE(script.IsPlaying());
    EXPECT_FALSE(joystick.IsDragging());

    Frames(1);
    EXPECT_EQ(starts, 1);
    ExpectDirection({0, 1});

    Frames(28);  // 29/60 s after Play
    ExpectDirection({0, 1});
    Frames(1);  // 0.5 s after Play
    ExpectDirection({0.5f, 0});

    Seconds(0.5);
    EXPECT_FALSE(joystick.IsDragging());
    EXPECT_FALSE(script.IsPlaying());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(JoystickScriptDriverTest, AFrameThatPassesSeveralStepsAppliesThemAll) {
    script.Play({{0.01, {1, 0}}, {0.012, {}, false}, {0.014, {0, -1}}});
    Frames(1);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);
    ExpectDirection({0, -1});

    // Stopping leaves the stick as the last step left it.
    script.Play({{0.5, {}, false}});
    script.Stop();
    Seconds(1.0);
    EXPECT_TRUE(joystick.IsDragging());
}

}  // namespace
