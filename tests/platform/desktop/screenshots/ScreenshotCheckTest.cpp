// Checks the pictures the game took of itself under Xvfb (see
// tests/platform/desktop/CMakeLists.txt): the first-launch choice screen and an autoplayed
// clinic after two game minutes. Each must be a real picture of the scene, not a blank or
// garbled frame: the canvas and the world both drawn, and the two pictures different where
// the screens differ. One more moment is taken twice, in two runs of the same seed: the two
// files must be the same bytes. Positions come from
// the clinic's canvas (540 x 960 design size, shown at that size).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Colour {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A box of the picture in pixels, from the top-left (as the PNG stores it), end exclusive.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

class Picture {
public:
    explicit Picture(const std::string& file) {
        int channels = 0;
        _pixels.reset(stbi_load(file.c_str(), &_width, &_height, &channels, 3));
    }

    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    Colour At(int x, int y) const {
        const unsigned char* p = _pixels.get() + (static_cast<std::size_t>(y) * _width + x) * 3;
        return {p[0], p[1], p[2]};
    }

    // The share of the box's pixels that pass the test, 0..1.
    // The part of the box inside the picture.
    Box Clip(const Box& box) const {
        return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, _width),
                std::min(box.bottom, _height)};
    }

    template <class Test>
    double Share(const Box& wanted, Test&& test) const {
        const Box box = Clip(wanted);
        long hits = 0;
        long total = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                hits += test(At(x, y)) ? 1 : 0;
                ++total;
            }
        }
        return total > 0 ? static_cast<double>(hits) / static_cast<double>(total) : 0.0;
    }

    Box Whole() const { return {0, 0, _width, _height}; }

private:
    struct Free {
        void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
    };
    int _width = 0;
    int _height = 0;
    std::unique_ptr<unsigned char, Free> _pixels;
};

// The scene's colours (0..1) as 8-bit values.
constexpr Colour FromScene(float r, float g, float b) {
    return {static_cast<int>(r * 255.0f + 0.5f), static_cast<int>(g * 255.0f + 0.5f),
            static_cast<int>(b * 255.0f + 0.5f)};
}

// A canvas colour, drawn flat: each channel within the tolerance.
auto Near(Colour want, int tolerance = 36) {
    return [want, tolerance](Colour c) {
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
               std::abs(c.b - want.b) <= tolerance;
    };
}

// A world colour, which the light and the shadows brighten or darken: the same mix of red,
// green and blue at any brightness between a shadow and a highlight.
auto Lit(Colour base) {
    return [base](Colour c) {
        const double sum = c.r + c.g + c.b;
        const double baseSum = base.r + base.g + base.b;
        if (sum < 0.45 * baseSum || sum > 1.25 * baseSum + 20.0) {
            return false;
        }
        constexpr double kTolerance = 0.015;
        return std::abs(c.r / sum - base.r / baseSum) < kTolerance &&
               std::abs(c.g / sum - base.g / baseSum) < kTolerance &&
               std::abs(c.b / sum - base.b / baseSum) < kTolerance;
    };
}

// A colour as seen through the choice screen's backdrop (its colour at 35 % opacity).
Colour ThroughBackdrop(Colour c) {
    constexpr float kAlpha = 0.35f;
    const Colour backdrop = {20, 31, 51};
    const auto mix = [kAlpha](int under, int over) {
        return static_cast<int>(static_cast<float>(under) * (1.0f - kAlpha) +
                                static_cast<float>(over) * kAlpha);
    };
    return {mix(c.r, backdrop.r), mix(c.g, backdrop.g), mix(c.b, backdrop.b)};
}

double MeanDifference(const Picture& a, const Picture& b, const Box& wanted) {
    const Box box = b.Clip(a.Clip(wanted));
    double sum = 0.0;
    long count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Colour p = a.At(x, y);
            const Colour q = b.At(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            ++count;
        }
    }
    return count > 0 ? sum / (3.0 * static_cast<double>(count)) : 0.0;
}

// From the clinic's canvas at 540 x 960: the choice screen's two buttons (200 x 90, their
// bottom edges 130 above the screen's, centred 115 either side of the middle), the avatar
// cards above them, and the wallet's coin (44 x 44, 12 in from the wallet panel's left
// edge; the panel is 210 x 64, 20 below the top, centred).
constexpr Box kHimButton{55, 740, 255, 830};
constexpr Box kHerButton{285, 740, 485, 830};
constexpr Box kHimCard{90, 585, 220, 715};
constexpr Box kHerCard{320, 585, 450, 715};
constexpr Box kWalletCoin{177, 30, 221, 74};
// The scene's colours for them: the buttons', the avatars' skin, the coin's.
constexpr Colour kHimColour = FromScene(0.25f, 0.5f, 0.9f);
constexpr Colour kHerColour = FromScene(0.9f, 0.42f, 0.6f);
constexpr Colour kSkinColour = FromScene(0.98f, 0.84f, 0.71f);
constexpr Colour kCoinColour = FromScene(1.0f, 0.82f, 0.2f);
// The world's: the floor inside the clinic, and props that only the world has (wood, the
// wash and healing stations' blue and red, the cat and dog beds' cushions, the supply
// shelf's green, the people's skin).
constexpr Colour kInsideFloor = FromScene(0.93f, 0.9f, 0.84f);
constexpr std::array<Colour, 7> kProps = {
    FromScene(0.72f, 0.52f, 0.34f), FromScene(0.42f, 0.68f, 0.95f), FromScene(0.92f, 0.38f, 0.4f),
    FromScene(0.62f, 0.45f, 0.85f), FromScene(0.95f, 0.6f, 0.25f),  FromScene(0.3f, 0.8f, 0.35f),
    FromScene(0.98f, 0.84f, 0.71f)};

// Loaded, and of the window's size (the boxes above are laid out for it).
::testing::AssertionResult Usable(const Picture& shot) {
    if (!shot.Loaded()) {
        return ::testing::AssertionFailure() << "no readable PNG";
    }
    if (shot.Width() != 540 || shot.Height() != 960) {
        return ::testing::AssertionFailure()
               << shot.Width() << " x " << shot.Height() << " instead of 540 x 960";
    }
    return ::testing::AssertionSuccess();
}

const Picture& ChoiceScreen() {
    static const Picture picture(PAWCLINIC_SHOT_DIR "/choice-screen.png");
    return picture;
}

const Picture& Clinic() {
    static const Picture picture(PAWCLINIC_SHOT_DIR "/clinic-two-minutes.png");
    return picture;
}

const Picture& StockChange() {
    static const Picture picture(PAWCLINIC_SHOT_DIR "/stock-change.png");
    return picture;
}

const Picture& Leaderboard() {
    static const Picture picture(PAWCLINIC_SHOT_DIR "/leaderboard.png");
    return picture;
}

// A world label's dark plate (and the wallet's, the shadows, hair): dark and nearly grey.
bool DarkPlate(Colour c) {
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    return high < 120 && high - low < 40;
}

class ScreenshotCheckTest : public ::testing::TestWithParam<const char*> {
protected:
    static const Picture& Shot(const std::string& name) {
        if (name == "stock-change") {
            return StockChange();
        }
        if (name == "leaderboard") {
            return Leaderboard();
        }
        return name == "choice-screen" ? ChoiceScreen() : Clinic();
    }
};

TEST_P(ScreenshotCheckTest, IsARealPictureOfThePortraitWindow) {
    const Picture& shot = Shot(GetParam());
    ASSERT_TRUE(Usable(shot)) << GetParam();

    std::unordered_map<std::uint32_t, long> counts;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            const Colour c = shot.At(x, y);
            ++counts[static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b)];
        }
    }
    long commonest = 0;
    for (const auto& [colour, count] : counts) {
        commonest = std::max(commonest, count);
    }
    const double pixels = static_cast<double>(shot.Width()) * shot.Height();
    EXPECT_GE(counts.size(), 500u) << "a lit, shaded scene has many colours; a blank frame one";
    EXPECT_LT(static_cast<double>(commonest) / pixels, 0.7)
        << "one colour covers most of the picture";
}

INSTANTIATE_TEST_SUITE_P(Shots, ScreenshotCheckTest,
                         ::testing::Values("choice-screen", "clinic-two-minutes", "stock-change"),
                         [](const ::testing::TestParamInfo<const char*>& shot) {
                             std::string name = shot.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ScreenshotCompareTest, TheChoiceScreenShowsBothAvatarsOverTheDimmedClinic) {
    const Picture& choice = ChoiceScreen();
    ASSERT_TRUE(Usable(choice));
    // The canvas: both buttons in their colours, a smiling face on each card.
    EXPECT_GT(choice.Share(kHimButton, Near(kHimColour)), 0.3) << "the blue \"Him\" button";
    EXPECT_GT(choice.Share(kHerButton, Near(kHerColour)), 0.3) << "the pink \"Her\" button";
    EXPECT_GT(choice.Share(kHimCard, Near(kSkinColour, 30)), 0.03) << "his face on the card";
    EXPECT_GT(choice.Share(kHerCard, Near(kSkinColour, 30)), 0.03) << "her face on the card";
    // The world under the backdrop: the clinic's floor, dimmed.
    EXPECT_GT(choice.Share(choice.Whole(), Lit(ThroughBackdrop(kInsideFloor))), 0.1)
        << "the clinic's floor does not show through the choice screen";
}

TEST(ScreenshotCompareTest, TheClinicAfterTwoMinutesShowsItsRoomsAndTheWallet) {
    const Picture& clinic = Clinic();
    ASSERT_TRUE(Usable(clinic));
    EXPECT_GT(clinic.Share(clinic.Whole(), Lit(kInsideFloor)), 0.2) << "the clinic's floor";
    int propsSeen = 0;
    for (const Colour& prop : kProps) {
        propsSeen += clinic.Share(clinic.Whole(), Lit(prop)) > 0.001 ? 1 : 0;
    }
    EXPECT_GE(propsSeen, 5) << "the stations, beds and people are not drawn";
    EXPECT_GT(clinic.Share(kWalletCoin, Near(kCoinColour)), 0.25) << "the wallet counter";
}

// The wash station's label is popping from 5/8 to 4/8: it stays a small plate over the
// station. (Drawn at fifty times its size it once covered the clinic with its dark plate.)
TEST(ScreenshotCompareTest, AStockLabelPopsSmallAsItsCountChanges) {
    const Picture& change = StockChange();
    const Picture& clinic = Clinic();
    ASSERT_TRUE(Usable(change));
    ASSERT_TRUE(Usable(clinic));
    const double dark = change.Share(change.Whole(), DarkPlate);
    EXPECT_LT(dark, 0.1) << "a dark plate covers much of the picture";
    EXPECT_LT(dark, clinic.Share(clinic.Whole(), DarkPlate) + 0.04)
        << "more dark plate than in a calm moment of play";
    EXPECT_GT(change.Share(change.Whole(), Lit(kInsideFloor)), 0.2) << "the clinic's floor";
}

// The board (460 x 600, centred) ranks the player's clinic by its pets served: after fifteen
// minutes it is below the four best clinics, so its gold row is the last of the five rows
// (400 x 70, 80 apart, the first 150 above the middle), not a fixed third place.
TEST(ScreenshotCompareTest, TheLeaderboardRanksThePlayersRealScore) {
    const Picture& board = Leaderboard();
    ASSERT_TRUE(Usable(board));
    const auto row = [](int index) {
        const int centre = 480 - 150 + 80 * index;
        return Box{90, centre - 25, 450, centre + 25};
    };
    const Colour gold = FromScene(0.93f, 0.78f, 0.22f);
    const Colour white = FromScene(0.93f, 0.95f, 0.97f);
    for (int index = 0; index < 4; ++index) {
        EXPECT_GT(board.Share(row(index), Near(white)), 0.5) << "row " << index + 1;
    }
    EXPECT_GT(board.Share(row(4), Near(gold, 40)), 0.5) << "the player's row is the last";
}

TEST(ScreenshotCompareTest, TheTwoPicturesDifferWhereTheScreensDo) {
    const Picture& choice = ChoiceScreen();
    const Picture& clinic = Clinic();
    ASSERT_TRUE(Usable(choice));
    ASSERT_TRUE(Usable(clinic));
    // Where the choice screen was, the clinic shows the world.
    for (const Box& box : {kHimButton, kHerButton, kHimCard, kHerCard}) {
        EXPECT_GT(MeanDifference(choice, clinic, box), 25.0)
            << "box at " << box.left << ", " << box.top;
    }
    EXPECT_LT(clinic.Share(kHimButton, Near(kHimColour)), 0.3);
    EXPECT_LT(clinic.Share(kHerButton, Near(kHerColour)), 0.3);
    // The wallet is bright in the clinic and dimmed under the choice screen's backdrop.
    EXPECT_LT(choice.Share(kWalletCoin, Near(kCoinColour)),
              clinic.Share(kWalletCoin, Near(kCoinColour)));
}

std::vector<char> FileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything drawn is a function of the game's state and time: no animation phase may come
// from an address, an unordered walk over pointers or the wall clock, or two runs differ.
// The disk filled up during play (the shot is skipped where no small disk can be mounted):
// the notice's red banner lies across the window under the wallet's strip, white text on it.
TEST(ScreenshotCompareTest, AFullDiskPutsTheNoticeUnderTheWallet) {
    const std::string file = PAWCLINIC_SHOT_DIR "/full-disk.png";
    if (!std::ifstream(file)) {
        GTEST_SKIP() << "no full-disk shot (it needs a small tmpfs, and so root)";
    }
    const Picture shot(file);
    ASSERT_TRUE(Usable(shot));
    const auto red = [](Colour c) { return c.r > 100 && c.r > 2 * c.g && c.r > 2 * c.b; };
    const auto white = Near({255, 255, 255}, 30);
    // The banner: 14 units in from each side, from 124 to 200 units down.
    const Box banner{24, 134, 516, 190};
    EXPECT_GT(shot.Share(banner, red), 0.6);
    EXPECT_GT(shot.Share(banner, white), 0.05);
    // Above it the wallet's strip is as it always is, not covered.
    EXPECT_LT(shot.Share({24, 20, 516, 110}, red), 0.05);
}

TEST(ScreenshotCompareTest, TwoRunsOfTheSameSeedDrawTheSameBytes) {
    const std::string first = PAWCLINIC_SHOT_DIR "/same-seed-first.png";
    const std::string second = PAWCLINIC_SHOT_DIR "/same-seed-second.png";
    const Picture picture(first);
    ASSERT_TRUE(Usable(picture)) << first;
    const std::vector<char> a = FileBytes(first);
    const std::vector<char> b = FileBytes(second);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << first << " and " << second << " differ (" << a.size() << " and "
                        << b.size() << " bytes)";
}

}  // namespace
