#pragma once

#include <cstddef>

// qsort with one answer on every platform.
//
// qsort leaves the order of equal elements to the C library, and glibc's and musl's
// choose differently. The navigation library sorts with it while building the mesh
// (bounding-volume items, contour holes), so with ties the desktop and the browser would
// build different trees, answer path queries differently and play different games from one
// seed. PortableSort.cpp defines qsort itself as a stable merge sort, whose result is fixed
// by the comparison alone; Sort is the same function under our own name.
namespace engine::portable {

void Sort(void* base, std::size_t count, std::size_t size,
          int (*compare)(const void*, const void*));

}  // namespace engine::portable
