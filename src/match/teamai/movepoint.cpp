// The move to a point: the target is kept on the pitch, the run step picks
// the pace and the sprint bit, and the positioning state runs the person to
// targetX/targetZ.
#include "match/teamai/movetargets.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/ai/pace.h"
#include "match/ai/runmode.h"
#include "match/control/queries/areas.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include <cstdint>
#include "match/teamai/kickoffsit.h"  // taiKickOffPlaceAll
#include "match/teamai/restartzone.h"  // taiKeepOutOfRestartZone
#include "match/teamai/referee.h"
#include "match/core/angles.h"

namespace {

constexpr uint32_t kSprintBit = 0x800;

bool openPlay() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; }

// The sprint bit of this frame's command word.
void sprint(PersonRecord* p) { p->commandWord |= kSprintBit; }

// Keeps |v| (taken as a whole number) within limit, with v's sign.
float limitAbs(float v, int32_t limit) {
    if (std::abs(int32_t(v)) > limit) return v < 0.0f ? float(-limit) : float(limit);
    return v;
}

// Open play keeps players off the goal lines by where the ball focus is.
int32_t openPlayLimitX(int person) { return plFocusBeyond3008(person) ? 12441 : 12953; }

uint32_t distSqToTarget(const PersonRecord* p) {
    const int64_t dx = int32_t(p->pos[0] - p->targetX), dz = int32_t(p->pos[2] - p->targetZ);
    return uint32_t(dx * dx + dz * dz);  // far points pass 31 bits
}

}  // namespace

void aiMoveToPoint(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = x + float(p->aiJitterX);
    p->targetZ = limitAbs(z + float(p->aiJitterZ), 8217);
    p->targetX = limitAbs(p->targetX, openPlay() ? openPlayLimitX(person) : 13337);
    const uint32_t d = distSqToTarget(p);
    // Standing on his point outside his think frame: a new small offset.
    if (p->actionState == ACT_7_MOVE_TO_POSITION && p->actionStep == 4 && d < 65536 && p->runSpeed == 0 && !mtPersonStaggerDue(person)) {
        p->aiJitterX = int16_t((mtRandom(5) - 2) * 256);
        p->aiJitterZ = int16_t((mtRandom(5) - 2) * 256);
    }
    if (p->aiNoMove) return;
    aiSetMovePace(person, d);
    if (openPlay() && aiSprintCheck(person, d)) sprint(p);
}

void aiSetTargetPoint(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = limitAbs(x, openPlayLimitX(person));
    p->targetZ = limitAbs(z, 8217);
}

int aiRunToTarget(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = x;
    p->targetZ = z;
    taiKeepOutOfRestartZone(person);
    const uint32_t d = distSqToTarget(p);
    aiSetRestartPace(person, d);
    const int wants = aiRestartSprintCheck(person, d) ? 1 : 0;
    if (wants) sprint(p);
    return wants;
}

int aiRunToTargetSmooth(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A long run away from the ball keeps going even when the pace would not ask for it.
    int keepRunning = distSqToTarget(p) > 4194304u && mtAngleDiff(p->angleToBall, p->moveDir) > 16384 ? 1 : 0;
    if (!openPlay() || smoothRunBlock != 0) keepRunning = 0;
    p->targetX = limitAbs(x, 12953);
    p->targetZ = limitAbs(z, 8217);
    const uint32_t d = distSqToTarget(p);
    aiSetRunPace(person, d);
    if (!keepRunning && !aiRunSprintCheck(person, d)) return 0;
    sprint(p);
    // Nearly along his run already: bend the target onto it so he does not weave.
    const uint32_t toTarget = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
    if (mtAngleDiff(toTarget, p->moveDir) < 4096) {
        const int32_t r = int32_t(std::sqrt(double(d)));
        const uint32_t a = mtAngleApproachScaled(toTarget, p->moveDir, 2048);
        p->targetX = p->pos[0] + float(mtCosMul(a, r));
        p->targetZ = p->pos[2] + float(mtNegSinMul(a, r));
    }
    return 1;
}
