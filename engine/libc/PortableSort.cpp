#include "engine/libc/PortableSort.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine::portable {

namespace {

using Compare = int (*)(const void*, const void*);

struct FreeBuffer {
    void operator()(unsigned char* buffer) const { std::free(buffer); }
};

// Merges the sorted runs [begin, middle) and [middle, end) of size-byte elements through
// scratch; on ties the left run goes first, which keeps the sort stable.
void Merge(unsigned char* begin, unsigned char* middle, unsigned char* end, std::size_t size,
           Compare compare, unsigned char* scratch) {
    unsigned char* left = begin;
    unsigned char* right = middle;
    unsigned char* out = scratch;
    while (left < middle && right < end) {
        unsigned char*& taken = compare(right, left) < 0 ? right : left;
        std::memcpy(out, taken, size);
        taken += size;
        out += size;
    }
    std::memcpy(out, left, static_cast<std::size_t>(middle - left));
    out += middle - left;
    std::memcpy(out, right, static_cast<std::size_t>(end - right));
    std::memcpy(begin, scratch, static_cast<std::size_t>(end - begin));
}

// Stable insertion sort for short runs and for when no scratch memory can be had.
void InsertionSort(unsigned char* begin, std::size_t count, std::size_t size, Compare compare,
                   unsigned char* held) {
    for (std::size_t i = 1; i < count; ++i) {
        std::size_t j = i;
        std::memcpy(held, begin + i * size, size);
        while (j > 0 && compare(held, begin + (j - 1) * size) < 0) {
            --j;
        }
        if (j != i) {
            std::memmove(begin + (j + 1) * size, begin + j * size, (i - j) * size);
            std::memcpy(begin + j * size, held, size);
        }
    }
}

// Insertion sort by swapping neighbours byte by byte: no memory at all.
void SwapSort(unsigned char* begin, std::size_t count, std::size_t size, Compare compare) {
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0; --j) {
            unsigned char* a = begin + (j - 1) * size;
            unsigned char* b = a + size;
            if (compare(b, a) >= 0) {
                break;
            }
            for (std::size_t k = 0; k < size; ++k) {
                const unsigned char byte = a[k];
                a[k] = b[k];
                b[k] = byte;
            }
        }
    }
}

constexpr std::size_t kInsertionRun = 16;

void MergeSort(unsigned char* begin, std::size_t count, std::size_t size, Compare compare,
               unsigned char* scratch) {
    if (count <= kInsertionRun) {
        InsertionSort(begin, count, size, compare, scratch);
        return;
    }
    const std::size_t half = count / 2;
    MergeSort(begin, half, size, compare, scratch);
    MergeSort(begin + half * size, count - half, size, compare, scratch);
    Merge(begin, begin + half * size, begin + count * size, size, compare, scratch);
}

}  // namespace

void Sort(void* base, std::size_t count, std::size_t size, Compare compare) {
    if (count < 2 || size == 0) {
        return;
    }
    unsigned char* begin = static_cast<unsigned char*>(base);
    // The C library's qsort cannot fail, so without scratch memory the sort goes on in
    // place, slower but to the same order.
    const std::unique_ptr<unsigned char, FreeBuffer> scratch(
        static_cast<unsigned char*>(std::malloc(count * size)));
    if (scratch) {
        MergeSort(begin, count, size, compare, scratch.get());
        return;
    }
    SwapSort(begin, count, size, compare);
}

}  // namespace engine::portable

extern "C" void qsort(void* base, std::size_t count, std::size_t size,
                      int (*compare)(const void*, const void*)) {
    engine::portable::Sort(base, count, size, compare);
}
