#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/session/GameSession.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/flow/screens/GlobalCanvasController.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWavRate = 44100;

// The left channel of a 16-bit stereo WAV as written by the game, in -1..1.
std::vector<float> LeftChannel(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::vector<float> left;
    for (std::size_t at = 44; at + 3 < bytes.size(); at += 4) {
        const auto low = static_cast<unsigned char>(bytes[at]);
        const auto high = static_cast<unsigned char>(bytes[at + 1]);
        left.push_back(static_cast<std::int16_t>(low | (high << 8)) / 32767.0f);
    }
    return left;
}

float PeakBetween(const std::vector<float>& samples, double from, double to) {
    const auto first = static_cast<std::size_t>(std::max(from, 0.0) * kWavRate);
    const auto last = std::min(static_cast<std::size_t>(to * kWavRate), samples.size());
    float peak = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

class AudioWavTest : public ::testing::Test {
protected:
    // One directory per test: ctest runs the tests of this file side by side.
    fs::path dir = fs::temp_directory_path() /
                   (std::string("pawclinic-audio-wav-") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

// An autoplayed minute, headless, written to a WAV: each moment the wallet takes in a
// collected note stands out above the music.
TEST_F(AudioWavTest, AnAutoplayedMinuteIsAudibleWhereverNotesAreCollected) {
    app::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.avatar = app::AvatarChoice::Male;
    options.saveDir = dir / "save";
    options.audioWavFile = dir / "minute.wav";
    std::vector<double> collected;
    {
        auto session = app::GameSession::Open(options);
        ASSERT_TRUE(session) << session.Error();
        app::GameSession& game = *session.Value();
        int money = -1;
        while (game.GetScene().GetTime().time < 60.0) {
            game.RunFrame(1.0f / 60.0f);
            auto* wallet = Game::UI::GlobalCanvasController::PlayerMoneyController();
            if (wallet == nullptr) {
                continue;
            }
            const int now = wallet->PlayerMoneyCount();
            if (money >= 0 && now > money) {
                collected.push_back(game.GetScene().GetTime().time);
            }
            money = now;
        }
    }
    ASSERT_FALSE(collected.empty()) << "the scripted player collects notes within a minute";
    const std::vector<float> left = LeftChannel(options.audioWavFile);
    ASSERT_NEAR(static_cast<double>(left.size()) / kWavRate, 60.0, 0.1);

    // The music alone: the quietest half of the minute, second by second.
    std::vector<float> seconds;
    for (int second = 0; second < 60; ++second) {
        seconds.push_back(PeakBetween(left, second, second + 1));
    }
    std::sort(seconds.begin(), seconds.end());
    const float music = seconds[seconds.size() / 4];
    EXPECT_GT(music, 0.0f) << "the music plays under everything";
    for (const double at : collected) {
        // The tick starts with the frame the money came in and lasts a few hundredths.
        EXPECT_GT(PeakBetween(left, at - 0.02, at + 0.1), 1.5f * music) << "at " << at << " s";
    }
}

TEST_F(AudioWavTest, AnUnwritableWavIsAClearErrorBeforeAnythingRuns) {
    app::AppOptions options;
    options.headless = true;
    options.saveDir = dir / "save";
    options.audioWavFile = dir / "no-such-dir" / "x.wav";
    auto session = app::GameSession::Open(options);
    ASSERT_FALSE(session);
    EXPECT_NE(session.Error().find("--audio-wav"), std::string::npos) << session.Error();
}

}  // namespace
