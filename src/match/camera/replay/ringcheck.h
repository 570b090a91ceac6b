// A replay ring from outside the running match (a saved replay): checked
// entry by entry and refused whole when one entry does not fit, so the
// playback never indexes past its tables with what it reads.
#pragma once
#include <cstddef>
#include <cstdint>

struct ReplayRing;
struct ReplayCursor;

// What a refusal names, 0 for a ring that fits.
enum : uint8_t {
    RP_CHECK_OK = 0, RP_CHECK_SIZE = 1, RP_CHECK_NET = 2, RP_CHECK_PERSON_FLAGS = 3, RP_CHECK_PERSON_TARGET = 4,
    RP_CHECK_PERSON_FRAME = 5, RP_CHECK_CUT = 6, RP_CHECK_BANK = 7, RP_CHECK_CURSOR = 8,
};

uint8_t rpCheckRing(const ReplayRing* ring);
uint8_t rpCheckCursor(const ReplayCursor* cursor);
// A saved ring and its cursor: size bytes of the ring, then the cursor's
// bytes. Copied into the match's ring and cursor only when all of it fits.
uint8_t rpLoadRing(const void* data, size_t size);
