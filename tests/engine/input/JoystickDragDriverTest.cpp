/*
 * Checks how pointer presses, moves and releases become a joystick direction and a single drag.
 * The driver under test is added to the fixture's joystick, whose start and end events are counted
 * there. Moves are measured from where the press landed, and only the pointer that began the drag
 * can steer or end it.
 */
#include "engine/input/JoystickDragDriver.h"
#include "tests/engine/input/JoystickFixture.h"

namespace {

class JoystickDragDriverTest : public input_test::JoystickFixture {
protected:
    engine::JoystickDragDriver& drag = joystick.AddDriver<engine::JoystickDragDriver>();
};

struct DragCase {
    const char* name;
    glm::vec2 offset;     // pixels from where the press began
    glm::vec2 direction;  // for a 100 pixel radius
};

TEST_F(JoystickDragDriverTest, TheDirectionIsTheOffsetOverTheRadiusClampedToOne) {
    joystick.handleRadius = 100.0f;
    // The rows share one press, so each offset counts from the origin and not from the row before.
    // An offset of (300, 400) is 500 long and is cut to (0.6, 0.8), with the handle held 100
    // pixels out.
    const DragCase cases[] = {
        {"at rest", {0, 0}, {0, 0}},
        {"half right", {50, 0}, {0.5f, 0}},
        {"full up", {0, 100}, {0, 1}},
        {"down-left inside", {-30, -40}, {-0.3f, -0.4f}},
        {"far beyond, clamped", {300, 400}, {0.6f, 0.8f}},
        {"far left, clamped", {-1000, 0}, {-1, 0}},
    };
    // A floating stick: its centre is wherever the press lands.
    const glm::vec2 origin{500, 200};
    drag.PointerDown(origin);
    for (const DragCase& c : cases) {
        drag.PointerMove(origin + c.offset);
        ExpectDirection(c.direction, c.name);
        EXPECT_LE(glm::length(joystick.Direction()), 1.0f + 1e-6f) << c.name;
        EXPECT_LE(glm::length(drag.HandlePosition() - origin), 100.0f + 1e-3f) << c.name;
    }
    EXPECT_EQ(drag.Origin(), origin);
}

TEST_F(JoystickDragDriverTest, DragStartAndEndAreRaisedExactlyOncePerDrag) {
    drag.PointerDown({10, 10}, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(joystick.IsDragging());

    drag.PointerMove({60, 10}, 1);
    drag.PointerDown({300, 300}, 2);  // a second finger neither restarts nor moves it
    drag.PointerMove({300, 300}, 2);
    drag.PointerUp(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    // Pointer 1 moved 50 pixels, which reads as 0.5 at the default radius of 100.
    ExpectDirection({0.5f, 0});

    drag.PointerUp(1);
    drag.PointerUp(1);
    drag.PointerMove({90, 10}, 1);  // after the drag a move changes nothing
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(joystick.IsDragging());
    ExpectDirection({0, 0});

    drag.PointerDown({0, 0});
    // Cancelling raises the end event as a release does, and repeating it has no effect.
    drag.Cancel();
    drag.Cancel();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(JoystickDragDriverTest, ShortDeflectionsInsideTheDeadZoneReadAsZero) {
    joystick.deadZone = 0.2f;
    drag.PointerDown({0, 0});
    // 15 of 100 pixels is 0.15, below the dead zone, yet the drag goes on. At 20 pixels the limit
    // itself already counts and is passed on as 0.2, without rescaling.
    drag.PointerMove({0, 15});
    ExpectDirection({0, 0});
    EXPECT_TRUE(joystick.IsDragging());
    drag.PointerMove({0, 20});
    ExpectDirection({0, 0.2f});
}

}  // namespace
