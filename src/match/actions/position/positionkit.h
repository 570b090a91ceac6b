// The measures the move-to-position state and its turns share: the speed
// limits by tiredness, coarse and fine angle differences, the turning steps
// of the turn motions and the motion calls by their short names.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "match/control/motion/meetpoint.h"
#include "match/core/reads.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace poskit {

// n frames at 60 a second as steps: the table up to 32 frames, the conversion past it.
inline int32_t T(int n) { return plSteps(n); }
inline int32_t top(const PersonRecord* p) { return mtTiredSpeed(p, 6400); }
inline int32_t fast(const PersonRecord* p) { return (448 - int32_t(p->tiredness)) * 12; }
inline int32_t cruise(const PersonRecord* p) { return mtTiredSpeed(p, 4864); }
inline int32_t medium(const PersonRecord* p) { return mtTiredSpeed(p, 4352); }
inline int32_t floorSpeed(const PersonRecord* p) { return mtTiredSpeed(p, 2816); }
// Below the running cap and asking no more than the cruise speed.
inline bool slowWanted(const PersonRecord* p) { return p->runSpeed < top(p) && p->wantSpeed <= cruise(p); }
// The mirror that makes a turn from x lead toward dir.
inline uint8_t mirrorToward(uint32_t x, uint32_t dir) { return ((dir - x) & 0xFFFFu) < 32769u ? 1 : 0; }

inline uint16_t approach(uint32_t target, uint32_t current, uint32_t s) {
    return uint16_t(mtAngleApproachScaled(target & 0xFFFFu, current & 0xFFFFu, s));
}
inline uint16_t stepToward(uint32_t target, uint32_t current, uint32_t s) {
    return uint16_t(mtAngleApproach(target & 0xFFFFu, current & 0xFFFFu, s));
}

// Turning down by s: - with the mirror clear, + with it set; toward a goal
// it lands on the goal once within the step.
inline void turnDown(PersonRecord* p, uint32_t s) {
    p->facing = uint16_t(p->motion->mirror ? p->facing + s : p->facing - s);
}
inline void turnUp(PersonRecord* p, uint32_t s) {
    p->facing = uint16_t(p->motion->mirror ? p->facing - s : p->facing + s);
}
inline void turnDownToward(PersonRecord* p, uint32_t s, uint32_t g) {
    if (mtAngleDiff(p->facing, g) <= s)
        p->facing = uint16_t(g);
    else
        turnDown(p, s);
}
inline void turnUpToward(PersonRecord* p, uint32_t s, uint32_t g) {
    if (mtAngleDiff(p->facing, g) <= s)
        p->facing = uint16_t(g);
    else
        turnUp(p, s);
}

inline void start(MotionCtrl* c, uint32_t m, int frame) { sysMotionStart(c, int(m), uint8_t(frame & 255)); }
inline void blend(MotionCtrl* c, int n) { sysMotionBlendFromPose(c, n); }
inline void switchTo(MotionCtrl* c, uint32_t m) { sysMotionSwitchKeepPhase(c, int(m), c->frame); }
inline bool ended(const MotionCtrl* c) { return sysMotionEnded(c) != 0; }
inline int loopStart(uint32_t m) { return sysMotionSectionStart(int(m)); }
inline int sectionEnd(uint32_t m) { return sysMotionSectionEnd(int(m)); }
// The playback step x 1.4 of the bank's base step (the faster walking variants).
inline void quickStep(MotionCtrl* c) {
    const float base = sysMotionBankPtr && sysMotionBankPtr->baseFrameStep > 0.0f ? sysMotionBankPtr->baseFrameStep : 1.0f;
    c->speed = 1.4f * base;
}

// Squared distance from the person to a point, of the truncated differences.
inline uint32_t dist2To(const PersonRecord* p, float x, float z) {
    const int64_t dx = int32_t(x - p->pos[0]), dz = int32_t(z - p->pos[2]);
    const int64_t d = dx * dx + dz * dz;  // two 32-bit squares: 64 bits
    return d > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(d);
}

}  // namespace poskit
