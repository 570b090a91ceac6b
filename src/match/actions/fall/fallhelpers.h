// Small readings the knock-down, fall and stagger code shares: frame steps,
// the speed limits by tiredness, the rescaled abilities a fall weighs, motion
// header bytes and the side tests of two angles.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "match/control/abilities.h"
#include "match/core/reads.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace falls {

// n frames at 60 a second as steps: the table up to 32 frames, the conversion past it.
inline int32_t T(int n) { return plSteps(n); }
inline int32_t cruise(const PersonRecord* p) { return mtTiredSpeed(p, 4864); }
inline int32_t top(const PersonRecord* p) { return mtTiredSpeed(p, 6400); }
inline int32_t fast(const PersonRecord* p) { return (448 - int32_t(p->tiredness)) * 12; }

// A 7-bit field of the person's ability word; 0 without a squad record.
inline uint32_t abilityField(const PersonRecord* p, int word, int shift) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? mtAbilityBits(r->ability, AbilityField{uint8_t(word), uint8_t(shift), 7}) : 0u;
}
inline int32_t balance(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 1, 0), 50)); }
inline int32_t agility(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 0, 16), 20)); }
inline int32_t bodyAbility(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 0, 23), 20)); }
// Word 11: the base copy of word 1.
inline int32_t steadiness(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(mtAbilityBits(r->abilityBase, ABIL_B0)) : 0;
}

inline const MotionHeader* header(uint32_t m) { return sysMotionGetHeader(int(m & 0xFFFFu)); }
// Header byte 13 shifted right by one.
inline int headerKind(uint32_t m) {
    const MotionHeader* h = header(m);
    return h ? h->kindByte >> 1 : 0;
}
// Header byte 13 with bit 0 cleared: the kind x 2 (30 the standing
// tackles of kind 15, 32 the tackles of kind 16, 34 the staggers); 0 for
// no motion.
inline int headerKindByte(uint32_t m) {
    const MotionHeader* h = header(m);
    return h ? h->kindByte & ~1 : 0;
}
inline int eventFrame(uint32_t m) {
    const MotionHeader* h = header(m);
    return h ? 2 * int(h->eventFrame) : 0;
}
// Byte 3 of the header times two: where a fall may get up.
inline int getUpFrame(uint32_t m) {
    const MotionHeader* h = header(m);
    return h ? 2 * int(h->spare3) : 0;
}
inline int sectionEndFrame(uint32_t m) {
    const MotionHeader* h = header(m);
    return h ? 2 * int(h->sectionEnd) : 0;
}
inline int32_t referenceSpeed(uint32_t m) {
    const MotionHeader* h = header(m);
    return h ? int32_t(h->speedWord) : 0;
}
inline uint8_t mirrorOf(const PersonRecord* p) { return p->motion ? p->motion->mirror : 0; }
inline bool active(const PersonRecord* p) { return p->motion && p->motion->active; }
inline uint32_t dirToPerson(const PersonRecord* p, const PersonRecord* q) { return mtAngleToPoint(p, q->pos[0], q->pos[2]); }
inline int64_t distSq(const PersonRecord* p, float x, float z) { return mtDistSqInt(p->pos[0], p->pos[2], x, z); }

inline void start(PersonRecord* p, uint32_t m, float frame) {
    if (p->motion) sysMotionStartAtFrame(p->motion, int(m), frame);
}
inline void blend(PersonRecord* p, int frames) {
    if (p->motion) sysMotionBlendFromPose(p->motion, frames);
}

}  // namespace falls
