/*
 * Tests the driver that turns a gamepad stick into joystick drags. A reading passes through a dead
 * zone, and what is left is rescaled; a drag runs while the result is not zero. The joystick can
 * be held by another driver, in which case the stick waits its turn. The fixture supplies the
 * joystick and counts drag starts and ends.
 */
#include <glm/geometric.hpp>
#include <limits>

#include "engine/input/JoystickScriptDriver.h"
#include "platform/desktop/GamepadStickDriver.h"
#include "tests/view/input/PlatformFixture.h"

namespace {

using frontend::GamepadStickDriver;

class GamepadStickDriverTest : public platform_test::PlatformFixture {
protected:
    GamepadStickDriver& stick = joystick.AddDriver<GamepadStickDriver>();
};

TEST_F(GamepadStickDriverTest, TheDeadZoneSwallowsDriftAndTheRestIsRescaled) {
    stick.deadZone = 0.2f;
    struct Case {
        const char* what;
        glm::vec2 raw;
        glm::vec2 deflection;
    };
    // With a zone of 0.2, a length maps to (length - 0.2) / 0.8: 0.3 gives 0.125 and 0.6 gives
    // 0.5. The drift row has a length of about 0.18 and vanishes; the corner's 1.41 is cut to 1.
    const Case cases[] = {
        {"at rest", {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"drift inside the zone", {0.1f, -0.15f}, {0.0f, 0.0f}},
        {"on the zone's edge", {0.2f, 0.0f}, {0.0f, 0.0f}},
        {"just outside creeps", {0.0f, 0.3f}, {0.0f, 0.125f}},
        {"halfway out", {-0.6f, 0.0f}, {-0.5f, 0.0f}},
        {"full travel", {0.0f, -1.0f}, {0.0f, -1.0f}},
        {"a square gate's corner stays at one", {1.0f, 1.0f}, {0.70710678f, 0.70710678f}},
    };
    for (const Case& c : cases) {
        stick.SetStick(c.raw);
        ExpectDirection(c.deflection, c.what);
        EXPECT_EQ(joystick.IsDragging(), c.deflection != glm::vec2(0.0f)) << c.what;
    }
}

TEST_F(GamepadStickDriverTest, ControllerAxesAreNormalisedWithYUp) {
    struct Case {
        const char* what;
        int x;
        int y;
        glm::vec2 stick;
    };
    // The axis range is lopsided. Dividing -32768 by 32767 would give about -1.00003, outside the
    // tolerance, so both ends must come out at exactly one. The y axis also changes sign.
    const Case cases[] = {
        {"centre", 0, 0, {0.0f, 0.0f}},
        {"full right", 32767, 0, {1.0f, 0.0f}},
        {"full left, one step further", -32768, 0, {-1.0f, 0.0f}},
        {"pushed away from the player is up", 0, -32768, {0.0f, 1.0f}},
        {"pulled back is down", 0, 32767, {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 stickPosition = GamepadStickDriver::FromControllerAxes(c.x, c.y);
        EXPECT_NEAR(stickPosition.x, c.stick.x, 1e-6f) << c.what;
        EXPECT_NEAR(stickPosition.y, c.stick.y, 1e-6f) << c.what;
    }
}

TEST_F(GamepadStickDriverTest, LeavingAndReenteringTheZoneIsOneDrag) {
    stick.SetStick({0.0f, 0.5f});
    stick.SetStick({0.5f, 0.5f});
    stick.SetStick({0.9f, 0.0f});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    // Back inside the zone, which ends the first drag; the next push starts a second one.
    stick.SetStick({0.05f, 0.0f});
    EXPECT_EQ(ends, 1);
    stick.SetStick({0.9f, 0.0f});
    stick.ReleaseStick();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
    ExpectDirection({0.0f, 0.0f});
}

TEST_F(GamepadStickDriverTest, AHeldStickWaitsForTheJoystickAndTakesItOverWhenFree) {
    auto& script = joystick.AddDriver<engine::JoystickScriptDriver>();
    script.SetDirection({-1.0f, 0.0f});
    ASSERT_TRUE(script.Begin());
    stick.SetStick({0.0f, 1.0f});
    ExpectDirection({-1.0f, 0.0f}, "the script still holds it");
    script.End();
    // No new reading is sent: the driver has to remember the held position and claim the free
    // joystick on its own during this frame.
    Frames(1);
    EXPECT_TRUE(stick.HoldsJoystick());
    ExpectDirection({0.0f, 1.0f}, "the stick took over");
}

TEST_F(GamepadStickDriverTest, ABrokenReadingIsRest) {
    stick.SetStick({0.0f, 1.0f});
    // One NaN axis voids the whole reading, although y is a valid 0.5, and it ends the running
    // drag. Comparisons with NaN are false, so a plain length check against the zone would not
    // catch it.
    stick.SetStick({std::numeric_limits<float>::quiet_NaN(), 0.5f});
    EXPECT_FALSE(joystick.IsDragging());
    ExpectDirection({0.0f, 0.0f});
}

}  // namespace
