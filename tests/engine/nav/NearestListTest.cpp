#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Random.h"
#include "engine/nav/NearestList.h"

namespace {

using engine::NearestList;
using Entry = NearestList::Entry;

constexpr float kNaNGap = std::numeric_limits<float>::quiet_NaN();

std::vector<std::uint32_t> Indices(const NearestList& list) {
    std::vector<std::uint32_t> indices;
    for (const Entry& entry : list.Entries()) {
        indices.push_back(entry.index);
    }
    return indices;
}

// Whatever order the candidates are offered in, the list holds the nearest within the
// distance, equal gaps in joining order, and the bound is the distance until the list is
// full, then the gap of its last.
TEST(NearestListTest, KeepsTheNearestWhateverTheOrderOfOffers) {
    engine::Random random(21);
    NearestList list;
    list.Reserve(12);
    for (int round = 0; round < 200; ++round) {
        std::vector<Entry> offers;
        const int count = 1 + round % 30;
        for (int i = 0; i < count; ++i) {
            // Gaps on a coarse step, so that ties are common; some beyond the distance.
            const float gap = static_cast<float>(random.Range(-4, 24)) * 0.25f;
            offers.push_back(
                {gap, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(100 + i)});
        }
        const std::size_t room = 1 + static_cast<std::size_t>(round % 12);
        const float distance = 4.0f;
        std::vector<Entry> expected;
        std::copy_if(offers.begin(), offers.end(), std::back_inserter(expected),
                     [&](const Entry& e) { return e.gap <= distance; });
        std::sort(expected.begin(), expected.end());
        expected.resize(std::min(expected.size(), room));

        // Shuffled: the grid offers in the order of its cells.
        for (std::size_t i = offers.size(); i > 1; --i) {
            std::swap(offers[i - 1],
                      offers[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
        }
        list.Begin(room, distance);
        for (const Entry& offer : offers) {
            list.Offer(offer);
            const std::span<const Entry> kept = list.Entries();
            ASSERT_EQ(list.Bound(), kept.size() == room ? kept.back().gap : distance);
        }
        ASSERT_EQ(list.Entries().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(list.Entries()[i].index, expected[i].index) << "round " << round;
            EXPECT_EQ(list.Entries()[i].slot, expected[i].slot) << "round " << round;
        }
    }
}

// An offer is kept only when it enters the list, which is when the bound may shrink; gaps
// that are not numbers, or beyond the distance, never enter, and a new query starts empty.
TEST(NearestListTest, OffersThatCannotEnterAreTurnedAway) {
    NearestList list;
    list.Reserve(4);
    list.Begin(2, 3.0f);
    EXPECT_FALSE(list.Offer({kNaNGap, 0, 0}));
    EXPECT_FALSE(list.Offer({3.5f, 1, 1}));
    EXPECT_TRUE(list.Offer({2.0f, 5, 2}));
    EXPECT_EQ(list.Bound(), 3.0f);
    EXPECT_TRUE(list.Offer({1.0f, 6, 3}));
    EXPECT_EQ(list.Bound(), 2.0f);
    // Equal to the last, but joined later: it would come after it, so it falls off.
    EXPECT_FALSE(list.Offer({2.0f, 7, 4}));
    // Equal to the last and joined earlier: it takes its place.
    EXPECT_TRUE(list.Offer({2.0f, 4, 5}));
    EXPECT_EQ(Indices(list), (std::vector<std::uint32_t>{6, 4}));
    EXPECT_EQ(list.Bound(), 2.0f);

    list.Begin(0, 3.0f);
    EXPECT_FALSE(list.Offer({0.5f, 0, 0}));
    EXPECT_TRUE(list.Entries().empty());
    list.Begin(4, 3.0f);
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_TRUE(list.Offer({-0.5f, 9, 0}));  // overlapping bodies have gaps below zero
    EXPECT_EQ(Indices(list), (std::vector<std::uint32_t>{9}));
}

}  // namespace
