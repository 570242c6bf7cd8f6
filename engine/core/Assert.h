#pragma once

#include <cstdio>
#include <cstdlib>

// Programmer errors: a broken invariant stops the program with a message for the person
// who will read it. Runtime failures (files, saves, queries) are results, never asserts.
#define ENGINE_ASSERT(condition, message)                                                  \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", __FILE__, __LINE__, \
                         #condition, message);                                             \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)
