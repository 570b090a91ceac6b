// Checks of a replay ring that did not come from this match's recorder.
#include "match/camera/replay/ringcheck.h"

#include <cmath>
#include <cstring>

#include "match/camera/replay/replay.h"

namespace {

constexpr uint8_t kNetRegionMax = 2;      // region + 1: -1, 0 or 1
constexpr uint8_t kFlagsUsed = 0x1f;      // blend mode, mirror, blending, blend started
constexpr int kLastPerson = 22;           // an attention target is a person
constexpr uint16_t kBankNone = 160;       // the motion bank's files are 0..159
// A motion frame beyond it is no frame of any motion.
constexpr float kFrameMax = 65536.0f;

bool netFits(uint8_t b) { return (b & 15) <= kNetRegionMax; }
bool cutFits(uint8_t c) { return c == 0 || c == RP_CUT; }
bool frameFits(float f) { return std::isfinite(f) && f >= 0.0f && f < kFrameMax; }

uint8_t checkPerson(const ReplayPersonEntry& e) {
    if (e.flags & ~kFlagsUsed) return RP_CHECK_PERSON_FLAGS;
    if ((e.attPacked >> 3) > kLastPerson) return RP_CHECK_PERSON_TARGET;
    if (!frameFits(e.frame) || !frameFits(e.srcFrame)) return RP_CHECK_PERSON_FRAME;
    if (!cutFits(e.cut)) return RP_CHECK_CUT;
    return RP_CHECK_OK;
}

// The cursor and ring as the loader reads them; static: the ring is 255,600 bytes.
struct Saved {
    ReplayRing ring;
    ReplayCursor cursor;
};
Saved gLoad;

}  // namespace

uint8_t rpCheckRing(const ReplayRing* ring) {
    if (!ring) return RP_CHECK_SIZE;
    if (!netFits(ring->spare[0])) return RP_CHECK_NET;
    for (const ReplayFrame& f : ring->frames) {
        if (!netFits(f.netByte)) return RP_CHECK_NET;
        for (const ReplayPersonEntry& e : f.persons)
            if (const uint8_t why = checkPerson(e)) return why;
        if (!cutFits(f.ballCut)) return RP_CHECK_CUT;
        if (f.bankA > kBankNone || f.bankB > kBankNone) return RP_CHECK_BANK;
    }
    return RP_CHECK_OK;
}

uint8_t rpCheckCursor(const ReplayCursor* c) {
    if (!c) return RP_CHECK_SIZE;
    if (c->frame >= RP_RING_FRAMES || c->lastWritten >= RP_RING_FRAMES || c->newest >= RP_RING_FRAMES ||
        c->oldest >= RP_RING_FRAMES || c->subFrame >= 8 || c->mark >= RP_RING_FRAMES * 8)
        return RP_CHECK_CURSOR;
    for (uint16_t w : c->window)
        if (w >= RP_RING_FRAMES) return RP_CHECK_CURSOR;
    return RP_CHECK_OK;
}

uint8_t rpLoadRing(const void* data, size_t size) {
    if (!data || size != sizeof(ReplayRing) + sizeof(ReplayCursor)) return RP_CHECK_SIZE;
    std::memcpy(&gLoad.ring, data, sizeof(ReplayRing));
    std::memcpy(&gLoad.cursor, static_cast<const uint8_t*>(data) + sizeof(ReplayRing), sizeof(ReplayCursor));
    if (const uint8_t why = rpCheckRing(&gLoad.ring)) return why;
    if (const uint8_t why = rpCheckCursor(&gLoad.cursor)) return why;
    rpRing = gLoad.ring;
    rpCursor = gLoad.cursor;
    return RP_CHECK_OK;
}
