// The match's pause flags: the match code says when a pause may open, the
// pause control opens and resumes it.
#pragma once
#include <cstdint>

struct PauseFlagsRecord {
    uint8_t allowed;  // 1 while the match permits a pause now
    uint8_t state;    // 0 running, 1 paused, 2 resume asked, 3 held for the result screens
    uint8_t pad;      // the pad whose request paused the match
    uint32_t resultActive;  // the end-of-period result task runs
};
extern PauseFlagsRecord PauseFlags;
