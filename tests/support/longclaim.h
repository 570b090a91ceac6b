// A claim that plays several whole matches: under the sanitizers it takes
// minutes, so that build leaves it to the optimised build's program of such
// claims (c9_test_long), which plays the same matches (the builds' words
// agree). C9_LONG_CLAIMS=1 in the environment runs it under the sanitizers too.
#pragma once
#include <cstdlib>
#include <cstring>

inline bool c9LongClaimRunsElsewhere() {
#ifdef C9_LONG_CLAIMS_ELSEWHERE
    const char* v = std::getenv("C9_LONG_CLAIMS");
    return !(v && std::strcmp(v, "1") == 0);
#else
    return false;
#endif
}

#define C9_LONG_CLAIM()                 \
    if (c9LongClaimRunsElsewhere())     \
    GTEST_SKIP() << "a long claim: the optimised build's c9_test_long plays it (C9_LONG_CLAIMS=1 plays it here)"
