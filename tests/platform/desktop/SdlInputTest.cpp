#include "engine/input/JoystickDragDriver.h"
#include "platform/desktop/GamepadStickDriver.h"
#include "platform/desktop/SdlInput.h"
#include "tests/view/input/PlatformFixture.h"
#include "view/input/WindowGeometry.h"

namespace {

using frontend::SdlInput;
using frontend::WindowGeometry;

// Events as SDL hands them over; nothing here needs a display.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = key;
    return event;
}

SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

class SdlInputTest : public platform_test::PlatformFixture {
protected:
    SdlInput input{scene};
    const WindowGeometry window{{540, 960}, {540, 960}};

    void Send(const SDL_Event& event) { input.Handle(event, window); }
};

TEST_F(SdlInputTest, AMouseDragSteersWithTheWindowsYDownTurnedUp) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 500));
    EXPECT_TRUE(joystick.IsDragging());
    EXPECT_EQ(input.GetDragDriver().Origin(), glm::vec2(300.5f, 459.5f));
    // Moving the mouse up the window (smaller y) pushes the stick forward.
    Send(MouseMotion(300, 450));
    ExpectDirection({0.0f, 0.5f}, "up the window");
    Send(MouseMotion(200, 500));
    ExpectDirection({-1.0f, 0.0f}, "left, clamped");
    Send(MouseButton(SDL_MOUSEBUTTONUP, 200, 500));
    EXPECT_EQ(ends, 1);
}

TEST_F(SdlInputTest, OnlyTheLeftButtonAndRealMiceMakePresses) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 500, SDL_BUTTON_RIGHT));
    // SDL repeats every touch as a mouse; those copies must not start a second drag.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(starts, 0);
}

TEST_F(SdlInputTest, TouchesBehaveLikeTheMouse) {
    engine::UiCanvas& canvas = AddCanvas("Canvas");
    int clicks = 0;
    // Canvas (40, 100)..(240, 190): near the bottom-left of the window.
    AddButton(canvas, "Button", {40, 100}, {200, 90}, clicks);

    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f - 50.0f / 960.0f));
    ExpectDirection({0.0f, 0.5f}, "a finger sliding up");
    // A second finger taps the button (window y 960 - 150 = 810).
    Send(Finger(SDL_FINGERDOWN, 8, 100.0f / 540.0f, 810.0f / 960.0f));
    Send(Finger(SDL_FINGERUP, 8, 100.0f / 540.0f, 810.0f / 960.0f));
    EXPECT_EQ(clicks, 1);
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.4f));
    EXPECT_EQ(ends, 1);

    // The mouse on the same spot presses the same button.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 810));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 100, 810));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(starts, 1);
}

TEST_F(SdlInputTest, WasdAndTheArrowsSteerTogether) {
    struct Case {
        const char* what;
        std::vector<SDL_Scancode> held;
        glm::vec2 direction;
    };
    const float diagonal = 0.70710678f;
    const std::vector<Case> cases = {
        {"W", {SDL_SCANCODE_W}, {0, 1}},
        {"A", {SDL_SCANCODE_A}, {-1, 0}},
        {"S", {SDL_SCANCODE_S}, {0, -1}},
        {"D", {SDL_SCANCODE_D}, {1, 0}},
        {"up arrow", {SDL_SCANCODE_UP}, {0, 1}},
        {"left arrow", {SDL_SCANCODE_LEFT}, {-1, 0}},
        {"W and D", {SDL_SCANCODE_W, SDL_SCANCODE_D}, {diagonal, diagonal}},
        {"down and left arrows", {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, {-diagonal, -diagonal}},
        {"W with the right arrow", {SDL_SCANCODE_W, SDL_SCANCODE_RIGHT}, {diagonal, diagonal}},
        {"A and D cancel", {SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode key : c.held) {
            Send(Key(SDL_KEYDOWN, key));
        }
        ExpectDirection(c.direction, c.what);
        for (SDL_Scancode key : c.held) {
            Send(Key(SDL_KEYUP, key));
        }
        EXPECT_FALSE(joystick.IsDragging()) << c.what;
    }
    // W and the up arrow are one direction: letting one go keeps pushing.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_W));
    ExpectDirection({0, 1}, "the arrow still held");
}

TEST_F(SdlInputTest, OtherKeysAreNotJoystickKeys) {
    EXPECT_FALSE(SdlInput::JoystickKey(SDL_SCANCODE_Q).has_value());
    EXPECT_FALSE(SdlInput::JoystickKey(SDL_SCANCODE_SPACE).has_value());
    EXPECT_FALSE(input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_E), window));
    EXPECT_EQ(starts, 0);
}

TEST_F(SdlInputTest, TheLeftStickSteersAndThePadPushedFurthestWins) {
    input.GetGamepadDriver().deadZone = 0.2f;
    Send(Axis(1, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    ExpectDirection({0, 1}, "pushed forward");
    // The right stick is the camera's on a pad; the game has none, so it does nothing.
    EXPECT_FALSE(input.Handle(Axis(1, SDL_CONTROLLER_AXIS_RIGHTX, 32767), window));
    ExpectDirection({0, 1}, "the right stick");
    // A second pad lying on the desk drifts a little; it must not cut off the first.
    Send(Axis(2, SDL_CONTROLLER_AXIS_LEFTX, 3000));
    ExpectDirection({0, 1}, "drift of another pad");
    // Unplugging the steering pad lets go.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 1;
    Send(removed);
    EXPECT_FALSE(joystick.IsDragging());
    EXPECT_EQ(ends, 1);
}

TEST_F(SdlInputTest, ReleasingEverythingLetsGoOfMouseKeysAndStick) {
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    Send(Axis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    input.ReleaseAll();
    EXPECT_FALSE(joystick.IsDragging());
    Frames(1);
    EXPECT_FALSE(joystick.IsDragging()) << "nothing takes the stick back next frame";

    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 500));
    input.ReleaseAll();
    EXPECT_FALSE(joystick.IsDragging());
    // The key that went up while the window was away is already forgotten.
    Send(Key(SDL_KEYUP, SDL_SCANCODE_D));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 300, 500));
    EXPECT_EQ(starts, ends);
}

}  // namespace
