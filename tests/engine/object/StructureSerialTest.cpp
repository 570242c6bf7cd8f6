#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

class Marker : public engine::Cloneable<Marker> {};

// The structure serial follows what Objects() and Components() hold, and nothing else, so a
// view may keep what it found in them while the serial stands still.
class StructureSerialTest : public testing_support::SceneFixture {
protected:
    engine::GameObject& parent = Object("parent");
    engine::GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    Marker& marker = child.AddComponent<Marker>();

    void SetUp() override { Frames(1); }

    // Whether the change moved the serial, after the frame it was made in has ended.
    bool Moves(const std::function<void()>& change) {
        const std::uint64_t before = scene.StructureSerial();
        change();
        Frames(1);
        return scene.StructureSerial() != before;
    }
};

TEST_F(StructureSerialTest, MovesWhenAnObjectOrComponentComesOrGoes) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"an object created", [&] { scene.CreateObject("new"); }},
        {"a child created", [&] { scene.CreateObject("new", &child.GetTransform()); }},
        {"a component added", [&] { parent.AddComponent<Marker>(); }},
        {"a tree copied", [&] { scene.Instantiate(parent); }},
        {"a component destroyed", [&] { scene.Destroy(marker); }},
        {"an object destroyed", [&] { scene.Destroy(child); }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Moves(c.change)) << c.what;
    }
}

TEST_F(StructureSerialTest, StandsStillThroughPlainFramesAndChangesOfState) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a plain frame", [] {}},
        {"a parent deactivated", [&] { parent.SetActive(false); }},
        {"a parent reactivated", [&] { parent.SetActive(true); }},
        {"a component disabled", [&] { marker.SetEnabled(false); }},
        {"an object moved",
         [&] {
             child.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
         }},
        {"a name changed", [&] { child.SetName("renamed"); }},
        {"an object re-parented", [&] { child.GetTransform().SetParent(nullptr); }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Moves(c.change)) << c.what;
    }
}

// Marked objects stay in Objects() until the frame ends; the serial moves when they leave,
// which is when a pointer kept to them would dangle.
TEST_F(StructureSerialTest, ADestroyedObjectMovesItWhenItLeaves) {
    const std::uint64_t before = scene.StructureSerial();
    scene.Destroy(child);
    scene.Destroy(child);  // a second mark is no change
    EXPECT_EQ(scene.StructureSerial(), before);
    Frames(1);
    const std::uint64_t gone = scene.StructureSerial();
    EXPECT_NE(gone, before);
    Frames(3);
    EXPECT_EQ(scene.StructureSerial(), gone);
}

}  // namespace
