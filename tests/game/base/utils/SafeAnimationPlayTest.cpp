/*
 * Checks the helper that starts an animation clip by name, both with a real player on a scene
 * object and with a null one.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/object/Scene.h"
#include "game/base/utils/Extansions.h"

namespace Korvan {
namespace {

TEST(SafeAnimationPlayTest, PlaysTheNamedClipWhenThePlayerIsThere) {
    engine::Scene scene;
    engine::ClipPlayer& clips = scene.CreateObject("panel").AddComponent<engine::ClipPlayer>(
        std::vector<engine::ClipPlayer::Clip>{{"Show", 0.5f, false}, {"Hide", 0.5f, false}});

    Extansions::SafeAnimationPlay(&clips, "Show");
    EXPECT_TRUE(clips.IsPlaying("Show"));
    Extansions::SafeAnimationPlay(&clips, "Hide");
    EXPECT_TRUE(clips.IsPlaying("Hide"));
}

TEST(SafeAnimationPlayTest, DoesNothingWithoutAPlayer) {
    // No assertion is needed: the test passes if the call returns without a crash.
    Extansions::SafeAnimationPlay(nullptr, "Show");
}

}  // namespace
}  // namespace Korvan
