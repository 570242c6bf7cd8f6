/*
 * Checks that a clip built with a callback reports its length without calling it and runs it once
 * for later reads, while a clip built from samples counts as made at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/SoundClip.h"

namespace {

using engine::SoundClip;

TEST(SoundClip, AClipMadeLaterKnowsItsLengthAtOnceAndIsMadeOnceOnItsFirstRead) {
    int made = 0;
    const SoundClip clip(8000, 8000, [&made] {
        ++made;
        return std::vector<float>(8000, -0.5f);
    });
    EXPECT_FALSE(clip.Made());
    EXPECT_EQ(clip.Frames(), 8000u);
    EXPECT_FLOAT_EQ(clip.Duration(), 1.0f);
    EXPECT_FALSE(clip.Empty());
    EXPECT_EQ(made, 0) << "its length needs no samples";

    // The samples are -0.5, so a peak of 0.5 shows that magnitude counts, not sign.
    EXPECT_FLOAT_EQ(clip.Peak(), 0.5f);
    EXPECT_FLOAT_EQ(clip.Rms(), 0.5f);
    EXPECT_EQ(clip.Samples().size(), 8000u);
    EXPECT_TRUE(clip.Made());
    EXPECT_EQ(made, 1);
}

TEST(SoundClip, AClipMadeAtOnceHoldsItsSamples) {
    const SoundClip clip(std::vector<float>{0.0f, 0.5f, -1.0f, 0.0f}, 4);
    EXPECT_TRUE(clip.Made());
    EXPECT_EQ(clip.Frames(), 4u);
    EXPECT_FLOAT_EQ(clip.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
    EXPECT_TRUE(SoundClip().Empty());
}

}  // namespace
