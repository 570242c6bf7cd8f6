/*
 * Sorts generated items through the portable sort and through qsort, then checks that keys ascend
 * and that equal keys keep their original order. Each item carries its starting position, which
 * the comparator ignores, so a reordered tie shows up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/libc/PortableSort.h"

namespace {

struct Item {
    int key;
    int order;  // position before sorting, to see ties keep it
};

// Gives -1, 0 or 1 by comparing; subtracting the keys could overflow an int.
int ByKey(const void* a, const void* b) {
    const int left = static_cast<const Item*>(a)->key;
    const int right = static_cast<const Item*>(b)->key;
    return (left > right) - (left < right);
}

std::vector<Item> Items(int count, int distinctKeys) {
    std::vector<Item> items;
    // The fixed start makes each run sort the same items, and unsigned overflow wraps by
    // definition. Keys come from the upper 16 bits, so they stay below 65536 even with
    // distinctKeys at 100000.
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        items.push_back({static_cast<int>((state >> 16) % static_cast<unsigned>(distinctKeys)), i});
    }
    return items;
}

void ExpectSortedStably(const std::vector<Item>& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        ASSERT_LE(items[i - 1].key, items[i].key) << "at " << i;
        if (items[i - 1].key == items[i].key) {
            ASSERT_LT(items[i - 1].order, items[i].order) << "tie reordered at " << i;
        }
    }
}

// Short runs (insertion), long ones (merging), many ties and none.
TEST(PortableSort, SortsAndKeepsTiesInOrder) {
    const struct {
        int count;
        int distinctKeys;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {15, 3}, {16, 16}, {17, 2}, {1000, 7}, {4096, 100000}};
    for (const auto& c : cases) {
        std::vector<Item> items = Items(c.count, c.distinctKeys);
        engine::portable::Sort(items.data(), items.size(), sizeof(Item), ByKey);
        SCOPED_TRACE(c.count);
        ExpectSortedStably(items);
    }
}

// The program's qsort is this one, so the navigation library's sorts are stable too.
TEST(PortableSort, QsortIsThePortableSort) {
    std::vector<Item> items = Items(500, 4);
    std::qsort(items.data(), items.size(), sizeof(Item), ByKey);
    ExpectSortedStably(items);
}

}  // namespace
