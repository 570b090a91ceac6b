// Small readings the keeper's coming-out, ball-taking, release and contact
// code shares: frame counts as steps, angle differences, the person and ball
// words under the names the keeper states give them.
#pragma once
#include <cstdint>

#include "match/actions/fall/fallhelpers.h"
#include "match/core/reads.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace gk {

// Steps for n frames at 60 per second: the table holds 33 entries, longer
// counts go to the converter.
inline int F(int n) {
    if (n < 0) return 0;
    return n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n);
}
// The side factor: +1 for pitch group 0, -1 for group 1.
inline int dirOf(const PersonRecord* p) { return p->side ? -1 : 1; }
inline float frameOf(const PersonRecord* p) { return mtMotionFrameOf(p); }
inline int mirrorSign(const PersonRecord* p) { return falls::mirrorOf(p) ? -1 : 1; }
inline int eventFrame(uint32_t m) { return falls::eventFrame(m); }
inline int32_t length(uint32_t m) { return sysMotionBankPtr ? sysMotionLength(int(m)) : 0; }
inline uint32_t dirTo(const PersonRecord* p, float x, float z) { return mtAngleToPoint(p, x, z); }
inline uint32_t dirToPerson(const PersonRecord* p, const PersonRecord* q) { return falls::dirToPerson(p, q); }
inline int64_t distSqP(const PersonRecord* a, const PersonRecord* b) {
    return mtDistSqWhole(a->pos[0], a->pos[2], b->pos[0], b->pos[2]);
}
// A prediction index held to the path.
inline int step(int n) {
    const int len = ballPathLength();
    if (n < 0 || len <= 0) return 0;
    return n >= len ? len - 1 : n;
}
inline float predX(int n) { return mtBall->predX[step(n)]; }
inline float predY(int n) { return mtBall->predY[step(n)]; }
inline float predZ(int n) { return mtBall->predZ[step(n)]; }
inline void start(PersonRecord* p, uint32_t m, float frame = 0.0f) { falls::start(p, m, frame); }
inline void blend(PersonRecord* p, int frames) { falls::blend(p, frames); }
inline void setState(PersonRecord* p, uint8_t s, uint16_t st) { mtSetActionState(p, s, st); }
inline void setMirror(PersonRecord* p, int m) {
    if (p->motion) p->motion->mirror = uint8_t(m ? 1 : 0);
}

}  // namespace gk
