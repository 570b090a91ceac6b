// Least bodies of the team AI's kick helpers until the team AI is built.
#include "match/teamai/kickcalls.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/strikecalls.h"
#include "runtime/motion.h"

int taiInterimStrikeAnswer = -1;
int taiInterimStrikeMinFrames;
StrikeCall taiInterimLastStrike;
uint32_t taiInterimStrikeCalls;

namespace {
constexpr float kStrikeReach = 96.0f;  // the foot's reach around the body

int clampStep(int n) {
    const int last = ballPathLength() - 1;
    return n < 0 ? 0 : n > last ? (last < 0 ? 0 : last) : n;
}
}  // namespace

void taiKickCallsReset() {
    taiInterimStrikeAnswer = -1;
    taiInterimStrikeMinFrames = 0;
    taiInterimLastStrike = {};
    taiInterimStrikeCalls = 0;
}

// Accepts when the ball's predicted point that many steps ahead lies within
// the foot's reach of where the person's run carries it.
int taiTryStrikeAtFrame(int person, int motion, int mirror, int start, int frames, uint32_t aim, int32_t speed,
                        float, int) {
    taiInterimStrikeCalls++;
    TaiStrikeInterim& t = taiStrikeInterim;
    t.strikeCalls++;
    t.lastMotion = motion;
    t.lastMirror = mirror;
    t.lastStart = start;
    t.lastFrame = frames;
    t.lastDir = aim & 0xFFFFu;
    const PersonRecord* p = mtPerson(uint32_t(person));
    int ok = taiInterimStrikeAnswer;
    if (t.strikeAccepts) {
        ok = t.strikeAccepts(person, motion, mirror, start, frames, aim & 0xFFFFu);
    } else if (ok < 0) {
        const int n = clampStep(frames);
        const float run = float(p->runSpeed) / 256.0f * float(frames);
        const float x = p->pos[0] + float(mtCosMul(p->moveDir, 4096)) / 4096.0f * run;
        const float z = p->pos[2] + float(mtNegSinMul(p->moveDir, 4096)) / 4096.0f * run;
        const float dx = mtBall->predX[n] - x, dz = mtBall->predZ[n] - z;
        ok = dx * dx + dz * dz <= kStrikeReach * kStrikeReach;
    } else if (ok && frames < taiInterimStrikeMinFrames) {
        ok = 0;
    }
    if (ok) taiInterimLastStrike = {motion, mirror, start, frames, aim, speed};
    return ok ? 1 : 0;
}
int taiCheckStrikeReach(int person, int motion, int start, uint32_t, int, int frames, float) {
    taiStrikeInterim.reachCalls++;
    return taiStrikeInterim.reachAccepts ? taiStrikeInterim.reachAccepts(person, motion, start, frames) : 1;
}


int taiOwnSideIndexOr(int person, int index) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int first = p->side ? 12 : 1;
    if (index >= first && index < first + 11 && index != p->index) return index;
    for (uint8_t m : p->nearest[p->side & 1])
        if (m != p->index) return m;
    return 0;
}

int taiMayLeavePlay(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState == 251) return 0;
    const BallRecord& b = *mtBall;
    if (std::fabs(b.pos[0]) > 13721.0f || std::fabs(b.pos[2]) > 8857.0f) return 1;
    if (mtGetSeqState(1) != 1) return 1;
    return BallHolder != 0 && BallHolder != p->index;
}
void taiCarryBall(int) {}
