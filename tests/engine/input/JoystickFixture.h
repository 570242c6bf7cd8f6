/*
 * Gives the joystick driver tests a shared joystick, counters for its drag events and a tolerant
 * direction check.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/Joystick.h"
#include "tests/support/SceneFixture.h"

namespace input_test {

// The scene's joystick with its drag start and end counted.
class JoystickFixture : public testing_support::SceneFixture {
protected:
    engine::Joystick& joystick = scene.GetModule<engine::Joystick>();
    int starts = 0;
    int ends = 0;

    void SetUp() override {
        // The state must already have changed when an event is raised: dragging is on at the
        // start, and off with a zero direction at the end. Each test that drags checks this too.
        joystick.OnDragStart.Subscribe([this] {
            EXPECT_TRUE(joystick.IsDragging());
            ++starts;
        });
        joystick.OnDragEnd.Subscribe([this] {
            EXPECT_FALSE(joystick.IsDragging());
            EXPECT_EQ(joystick.Direction(), glm::vec2(0.0f));
            ++ends;
        });
    }

    void ExpectDirection(glm::vec2 expected, const char* what = "") const {
        EXPECT_NEAR(joystick.Direction().x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(joystick.Direction().y, expected.y, 1e-5f) << what;
    }
};

}  // namespace input_test
