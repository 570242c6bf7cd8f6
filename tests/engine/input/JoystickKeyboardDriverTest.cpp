/*
 * Checks how held keys are combined into a joystick direction, and how the keyboard shares the
 * stick with a pointer. The first key down begins a drag and the last key up ends it, whatever
 * direction results in between. A driver that finds the stick taken has to wait, which the last
 * test follows from pointer to keys and back.
 */
#include <cmath>
#include <vector>

#include "engine/input/JoystickDragDriver.h"
#include "engine/input/JoystickKeyboardDriver.h"
#include "tests/engine/input/JoystickFixture.h"

namespace {

using Key = engine::JoystickKeyboardDriver::Key;

class JoystickKeyboardDriverTest : public input_test::JoystickFixture {
protected:
    engine::JoystickKeyboardDriver& keys = joystick.AddDriver<engine::JoystickKeyboardDriver>();
};

// Two perpendicular directions are shortened to length 1, so each part is about 0.707.
const float kDiagonal = 1.0f / std::sqrt(2.0f);

struct KeyCase {
    const char* name;
    std::vector<Key> down;
    std::vector<Key> up;  // let go again afterwards
    glm::vec2 direction;
};

TEST_F(JoystickKeyboardDriverTest, PressedDirectionsAddUpToAUnitDeflection) {
    // W and the up arrow count as one direction, but each is tracked by itself, so releasing one
    // keeps the other. With A, W and D the sideways keys cancel and only up is left. A zero
    // direction with keys held is still a drag.
    const KeyCase cases[] = {
        {"W", {Key::W}, {}, {0, 1}},
        {"down arrow", {Key::Down}, {}, {0, -1}},
        {"W and D", {Key::W, Key::D}, {}, {kDiagonal, kDiagonal}},
        {"left and down arrows", {Key::Left, Key::Down}, {}, {-kDiagonal, -kDiagonal}},
        {"W with the up arrow", {Key::W, Key::Up}, {}, {0, 1}},
        {"up arrow stays when W goes", {Key::W, Key::Up}, {Key::W}, {0, 1}},
        {"opposites cancel", {Key::W, Key::S}, {}, {0, 0}},
        {"three keys", {Key::A, Key::W, Key::D}, {}, {0, 1}},
        {"A S D, then S up", {Key::A, Key::S, Key::D}, {Key::S}, {0, 0}},
    };
    for (const KeyCase& c : cases) {
        for (const Key key : c.down) {
            keys.KeyDown(key);
        }
        for (const Key key : c.up) {
            keys.KeyUp(key);
        }
        ExpectDirection(c.direction, c.name);
        EXPECT_TRUE(joystick.IsDragging()) << c.name;
        // Clears the held keys so that the next row starts a drag of its own, which the counts
        // after the loop depend on.
        keys.ReleaseAll();
        EXPECT_FALSE(joystick.IsDragging()) << c.name;
    }
    EXPECT_EQ(starts, std::size(cases));
    EXPECT_EQ(ends, std::size(cases));
}

TEST_F(JoystickKeyboardDriverTest, TheDragRunsFromTheFirstKeyDownToTheLastKeyUp) {
    keys.KeyDown(Key::W);
    keys.KeyDown(Key::W);  // auto-repeat
    keys.KeyDown(Key::D);
    // A single release is enough despite the repeated press, leaving D alone to steer.
    keys.KeyUp(Key::W);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    ExpectDirection({1, 0});

    keys.KeyUp(Key::S);  // never pressed
    keys.KeyUp(Key::D);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(joystick.IsDragging());
}

TEST_F(JoystickKeyboardDriverTest, OneDriverHoldsTheStickUntilItLetsGo) {
    auto& drag = joystick.AddDriver<engine::JoystickDragDriver>();
    drag.PointerDown({0, 0});
    drag.PointerMove({0, 50});

    // The keys cannot steal or end the pointer's drag.
    keys.KeyDown(Key::D);
    keys.KeyUp(Key::D);
    // A stays down while the pointer holds the stick, and this is the key that takes over later.
    keys.KeyDown(Key::A);
    ExpectDirection({0, 0.5f});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);

    // Once the pointer lets go, the key still held takes over at the next frame.
    drag.PointerUp();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(joystick.IsDragging());
    Frames(1);
    EXPECT_TRUE(keys.HoldsJoystick());
    EXPECT_EQ(starts, 2);
    ExpectDirection({-1, 0});

    // ... and now the pointer waits for the keys.
    drag.PointerDown({100, 100});
    // The press is refused outright, so the drag driver does not follow this pointer.
    EXPECT_FALSE(drag.IsTracking());
    keys.KeyUp(Key::A);
    EXPECT_EQ(ends, 2);
}

}  // namespace
