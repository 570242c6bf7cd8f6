#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/MusicChannel.h"

namespace {

using engine::MusicChannel;
using engine::SoundClip;

constexpr int kMusicRate = 1000;

// Segment i holds the value i + 1 throughout, so the mix tells which one plays.
std::vector<SoundClip> Segments(int count, int samples) {
    std::vector<SoundClip> clips;
    for (int i = 0; i < count; ++i) {
        clips.emplace_back(std::vector<float>(static_cast<std::size_t>(samples),
                                              static_cast<float>(i + 1) / 10.0f),
                           kMusicRate);
    }
    return clips;
}

std::vector<const SoundClip*> Pointers(const std::vector<SoundClip>& clips) {
    std::vector<const SoundClip*> pointers;
    for (const SoundClip& clip : clips) {
        pointers.push_back(&clip);
    }
    return pointers;
}

TEST(MusicChannel, FadesInToItsVolumeAndOutToSilenceThenStops) {
    const auto clips = Segments(1, 5000);
    MusicChannel music(kMusicRate);
    music.SetSegments(Pointers(clips), 1);
    music.SetVolume(0.5f);
    music.Play(1.0f);
    std::vector<float> out(2 * 500, 0.0f);
    music.MixInto(out);
    EXPECT_NEAR(out[0], 0.0f, 1e-3f) << "starts silent";
    EXPECT_NEAR(music.Fade(), 0.5f, 0.01f) << "half way after half the fade";
    music.Skip(600);
    EXPECT_FLOAT_EQ(music.Fade(), 1.0f);
    std::fill(out.begin(), out.end(), 0.0f);
    music.MixInto(out);
    EXPECT_NEAR(out[0], 0.05f, 1e-4f) << "segment 1 at volume 0.5";

    music.Stop(0.2f);
    EXPECT_TRUE(music.IsPlaying()) << "still fading";
    music.Skip(250);
    EXPECT_FALSE(music.IsPlaying());
    std::fill(out.begin(), out.end(), 0.0f);
    music.MixInto(out);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(MusicChannel, NeverPlaysTheSameSegmentTwiceInARowAndVisitsThemAll) {
    const auto clips = Segments(4, 10);
    MusicChannel music(kMusicRate);
    music.SetSegments(Pointers(clips), 7);
    music.SetVolume(1.0f);
    music.Play(0.0f);
    std::vector<float> out(2 * 10 * 200, 0.0f);
    music.MixInto(out);
    std::vector<int> order;
    for (std::size_t frame = 0; frame < out.size() / 2; frame += 10) {
        order.push_back(static_cast<int>(out[2 * frame] * 10.0f + 0.5f));
    }
    std::vector<int> seen(5, 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        ++seen[static_cast<std::size_t>(order[i])];
        if (i > 0) {
            EXPECT_NE(order[i], order[i - 1]) << "at segment " << i;
        }
    }
    for (int segment = 1; segment <= 4; ++segment) {
        EXPECT_GT(seen[static_cast<std::size_t>(segment)], 20) << "segment " << segment;
    }
}

TEST(MusicChannel, WithoutSegmentsNothingPlays) {
    MusicChannel music(kMusicRate);
    music.Play(0.5f);
    EXPECT_FALSE(music.IsPlaying());
}

}  // namespace
