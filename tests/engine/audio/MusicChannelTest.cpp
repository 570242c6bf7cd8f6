/*
 * Drives a music channel in blocks of frames and reads back its mix, its fade and whether it is
 * playing. The clips hold constant values, so one sample of the mix shows both the segment and the
 * loudness. A channel gets its segments, then its volume, then Play; MixInto and Skip both move it
 * forward, and Stop starts a fade-out that ends after enough frames have passed. The last test
 * advances two channels side by side and compares them after every step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/MusicChannel.h"

namespace {

using engine::MusicChannel;
using engine::SoundClip;

// At 1000 frames a second, a frame is a millisecond: Play(1.0f) fades in over 1000 frames.
constexpr int kMusicRate = 1000;

// Segment i holds the value i + 1 throughout, so the mix tells which one plays.
std::vector<SoundClip> Segments(int count, int samples) {
    std::vector<SoundClip> clips;
    for (int i = 0; i < count; ++i) {
        // Samples are tenths, 0.1 for the first clip and 0.2 for the second, so ten times a sample
        // gives the segment's number.
        clips.emplace_back(std::vector<float>(static_cast<std::size_t>(samples),
                                              static_cast<float>(i + 1) / 10.0f),
                           kMusicRate);
    }
    return clips;
}

// The pointers refer to the elements of clips and are good only while that vector is neither
// resized nor destroyed.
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
    // 500 mixed and 600 skipped frames make 1100, past the 1000-frame fade, so the fade must hold
    // at 1.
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
    // No fade-in here: a partly faded sample would be read below as another segment.
    music.Play(0.0f);
    std::vector<float> out(2 * 10 * 200, 0.0f);
    music.MixInto(out);
    std::vector<int> order;
    for (std::size_t frame = 0; frame < out.size() / 2; frame += 10) {
        // The cast truncates, so a half is added first: 0.3 becomes 3.5 and then 3.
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

// Skipping (a headless run's mix) must leave the music where mixing the same span would:
// the same segment, the same place in it, the same fade, through fade-ins, segment ends and
// a fade-out, whatever size the spans come in.
TEST(MusicChannel, SkippingLeavesTheMusicWhereMixingTheSameSpanWould) {
    const auto clips = Segments(3, 70);
    // Span 1 reaches Stop still fading in, 37 straddles segment ends, 70 lands exactly on them,
    // and 735 passes ten segments in one step.
    for (const std::size_t span : {1u, 37u, 70u, 735u}) {
        MusicChannel skipped(kMusicRate);
        MusicChannel mixed(kMusicRate);
        for (MusicChannel* music : {&skipped, &mixed}) {
            music->SetSegments(Pointers(clips), 5);
            music->SetVolume(1.0f);
            music->Play(0.3f);
        }
        std::vector<float> scratch(2 * span, 0.0f);
        for (int step = 0; step < 40; ++step) {
            if (step == 25) {
                skipped.Stop(0.5f);
                mixed.Stop(0.5f);
            }
            skipped.Skip(span);
            mixed.MixInto(scratch);
            ASSERT_EQ(skipped.IsPlaying(), mixed.IsPlaying())
                << "span " << span << ", step " << step;
            ASSERT_FLOAT_EQ(skipped.Fade(), mixed.Fade()) << "span " << span << ", step " << step;
            std::vector<float> a(2 * 5, 0.0f);
            std::vector<float> b(2 * 5, 0.0f);
            // Copies are mixed, because mixing five frames from the originals would move them on.
            MusicChannel skippedCopy = skipped;
            MusicChannel mixedCopy = mixed;
            skippedCopy.MixInto(a);
            mixedCopy.MixInto(b);
            ASSERT_EQ(a, b) << "span " << span << ", step " << step;
        }
    }
}
