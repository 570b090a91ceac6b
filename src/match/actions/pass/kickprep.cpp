/*
 * Settles one kick step by step: a receiver, a target point, a direction and length, and then the
 * turn between the run and the kick. Without a receiver the kick becomes a stored one, a cross or
 * a plain 4096 ball; with one it aims at passTargetX and passTargetZ. The direction is then bent
 * away from opponents and written back to the person, and the run direction is chosen from the
 * bent result. Later steps read what earlier ones stored, so their order matters. The first-time
 * kick plan comes last and receives the finished values.
 */
#include "match/actions/pass/kickprep.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/pass/firsttime.h"
#include "match/actions/pass/passreceiver.h"
#include "match/actions/pass/passtarget.h"
#include "match/actions/basic/kickflight.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/shot/shotcommon.h"
#include <cstdint>
#include "match/ai/services.h"  // plTeammateAffinity
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/defenceline.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

namespace {

// Clamps to the prediction table, so a step count outside it reads the first or last entry instead
// of running past the array.
int pathIndex(int frames) {
    const int32_t k = plSteps(frames);
    return k < 0 ? 0 : (k >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : int(k));
}


int32_t floorDist(float x0, float z0, float x1, float z1) {
    const double dx = double(x1) - x0, dz = double(z1) - z0;
    return int32_t(std::floor(std::sqrt(dx * dx + dz * dz)));
}

// A target already named is kept when controlByte is nonzero, and both aim words are turned to
// him. Otherwise he may be dropped below, and a new search runs only if no valid target remains.
void chooseReceiver(PersonRecord* p) {
    if (p->controlByte != 0 && mtNamesPerson(p->targetPerson)) {
        p->kickAimDir = p->angleTo[p->targetPerson % MT_PERSONS];
        p->kickDirWord = p->kickAimDir;
        return;
    }
    // The target must lie within 32 of the forced direction by both aim words; one miss clears him
    // to 255 so that the last line searches again.
    if (ForcedDirCode && p->controlByte == 0 && mtNamesPerson(p->targetPerson) && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
        const uint32_t d8 = plGetDir8(p->index);
        if (mtAngleDiffAbs(d8, p->kickAimDir) >= 32 || mtAngleDiffAbs(d8, p->kickDirWord) >= 32) p->targetPerson = 255;
    }
    if (!mtNamesPerson(p->targetPerson)) p->targetPerson = actChoosePassReceiver(p->index);
}

// A cross into the box: beside the far post's line, short of the opposing
// defence, never outside the penalty area's depth.
void crossPoint(PersonRecord* p, uint32_t& dir, int32_t& dist) {
    const float sign = float(shot::sign(p));
    p->passKind = 5;
    // Moves 6144 across the pitch: from z 8000 to 1856, from z 3000 to -3144.
    float zc = p->pos[2] > 0 ? p->pos[2] - 6144.0f : p->pos[2] + 6144.0f;
    int32_t extra = 0;
    if (sign * p->pos[0] > 12953.0f) {
        extra = 384 + mtRandom(192);
        zc = 0.0f;
    }
    float xc = p->pos[0] - sign * float(mtRandom(256) + 128 + extra);
    // meetX is working storage here: first the least depth, then the defence limit, which it still
    // holds on return.
    mtBall->meetX = float(10649 + mtRandom(512));
    // The order decides which limit wins. With sign 1, xc 8000 and a least depth of 10700, xc
    // becomes 10700; a defence limit of 9000 pulls it back to 9000; the last floor lifts it to
    // 9241.
    if (sign * xc < mtBall->meetX) xc = sign * mtBall->meetX;
    mtBall->meetX = sign * float(1536 + mtRandom(512)) + plOppDefenceLineX(p->index);
    if (sign * mtBall->meetX < sign * xc) xc = mtBall->meetX;
    if (sign * xc < 9241.0f) xc = sign * 9241.0f;
    dir = mtAngleApproach(mtAngleTo(p->pos[0], p->pos[2], xc, zc), p->refDir, 20480) & 0xFFFFu;
    dist = floorDist(p->pos[0], p->pos[2], xc, zc);
    // Only the length is capped for a kick from the middle; the stored target point stays where it
    // was.
    if (std::abs(int32_t(p->pos[2])) < 2344 && dist > 4608) dist = 4608;
    p->passTargetX = int32_t(xc);
    p->passTargetZ = int32_t(zc);
}

// Kinds 5 and 8 are left out, so a cross and a kick with a stored direction are not bent.
bool steeredKind(uint8_t k) { return k == 0 || k == 1 || k == 2 || k == 3 || k == 4 || k == 6 || k == 7 || k == 9; }

}  // namespace

void actPlanKick(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float sign = float(shot::sign(p));
    if (p->passKind < 4) chooseReceiver(p);

    actSetPassTarget(p->index);
    uint32_t dir;
    int32_t dist;
    PersonRecord* r = nullptr;
    if (!mtNamesPerson(p->targetPerson)) {
        if (p->passKind == 8) {
            dist = p->kickDist;
            dir = p->kickDirWord & 0xFFFFu;
        } else if (p->controlByte != 0 || (sign * p->pos[0] > 9241.0f && mtAngleDiffAbs(p->kickAimDir, p->refDir) < 65)) {
            crossPoint(p, dir, dist);
        } else {
            // No plan is made on this path: the timer is shortened at most, and the kick fields
            // keep their old values.
            if (mtBall->touchKind == 15) {
                const int32_t w = plSteps(8);
                if (int32_t(p->stateTimer) > w) p->stateTimer = uint8_t(w);
                return;
            }
            dir = p->kickDirWord & 0xFFFFu;
            // In the own end a kick at the own goal goes wide of it on the person's side.
            if (sign * p->pos[0] < -9241.0f && std::abs(int32_t(p->pos[2])) < 5160 &&
                mtAngleDiffAbs(dir, mtAngleTo(p->pos[0], p->pos[2], -13465.0f * sign, 0.0f)) <= 32)
                dir = mtAngleTo(p->pos[0], p->pos[2], -13465.0f * sign, p->pos[2] >= 0 ? 2048.0f : -2048.0f);
            dist = 4096;
        }
    } else {
        r = mtPerson(p->targetPerson);
        float fx = p->pos[0], fz = p->pos[2];
        // The holder's direction starts from the ball's predicted spot four frames on; the length
        // is still measured from the ball's present place.
        if (BallHolder == p->index) {
            const int k4 = pathIndex(4);
            fx = mtBall->predX[k4];
            fz = mtBall->predZ[k4];
        }
        dir = mtAngleTo(fx, fz, float(p->passTargetX), float(p->passTargetZ));
        dist = floorDist(mtBall->pos[0], mtBall->pos[2], float(p->passTargetX), float(p->passTargetZ));
        if (p->controlByte == 0 && (p->passKind == 5 || p->passKind == 6))
            p->passKind = p->actionState == ACT_5_KICK ? 0 : ((p->commandWord & 0x400u) ? 3 : 1);
    }
    if ((p->passKind == 3 || p->passKind == 7) && mtAngleDiffAbs(p->facing, dir) >= 96) p->passKind = 1;
    p->kickDist = dist;

    // Steer the kick off the opponents in its lane; short kicks may turn more.
    const uint32_t d0 = dir;
    // Read after the last change to passKind, so the tests below see the final kind.
    const uint8_t kind = p->passKind;
    if (kind == 1 || kind == 3 || kind == 4 || kind == 7) {
        // Forward kicks gain 40 percent, 3000 becoming 4200, before the length sets the steering
        // limit.
        if (mtAngleDiffAbs(dir, p->refDir) < 49) {
            dist = dist * 14 / 10;
            p->kickDist = dist;
        }
    }
    if (steeredKind(kind)) {
        const int32_t d2 = r && int32_t(r->ballDist) > dist ? int32_t(r->ballDist) : dist;
        const uint32_t dirS = actKickSteerPastOpponents(p->index, dir, d2, 0);
        // The limit shrinks with length: 4096 up to a length of 2048, 2796 at 3000, and 2048 from
        // 4096 on.
        int32_t step = dist > 0 ? 8388608 / dist : 4096;  // no length: the widest turn
        step = step < 2048 ? 2048 : (step > 4096 ? 4096 : step);
        dir = mtAngleApproach(dirS, dir, uint32_t(step)) & 0xFFFFu;
    }
    p->kickDirWord = dir;
    p->kickDirShift = int32_t(mtAngleDiffAbs(dir, d0));

    const uint32_t runDir = actChooseRunDir(p->index, dir, 10) & 0xFFFFu;
    p->kickRunGap = int32_t(mtAngleDiffAbs(runDir, dir));
    const int32_t carry = plCarrySpeed(p->index);
    const float fs = actRunFrameStep(p->index);
    const uint32_t T = mtAngleDiff(runDir, dir);
    // The masked difference survives the wrap: run 0x1000 and kick 0xF000 give 0x2000, so s is 1.
    const int s = ((runDir - dir) & 0xFFFFu) <= 32768u ? 1 : 0;

    // Give-and-go: the receiver plays it straight back into the passer's run.
    if (r && p->runSpeed > mtBall->speed && float(plSteps(16)) <= BallTouchTimer &&
        (kind == 1 || kind == 3 || kind == 4 || kind == 7) && BallHolder == p->index && taiIsPersonLocked(r->index) == 0 &&
        mtChance(int16_t(plTeammateAffinity(p->index, r->index) + 1 - 60)) &&
        mtAngleDiffAbs(mtAngleTo(r->pos[0], r->pos[2], p->pos[0], p->pos[2]), r->facing) <= 64 && r->actionState != ACT_70_FOULED_PLAYER) {
        PassTarget[0] = p->passTargetX;
        PassTarget[1] = p->passTargetZ;
        r->targetPerson = p->index;
        r->actionState = ACT_5_KICK;
        r->actionStep = 144;
        // stateTimer is a byte, so a longer wait is held at 255 instead of wrapping to a short
        // one.
        const int w = taiFramesToSteps(80);
        r->stateTimer = uint8_t(w > 255 ? 255 : w);
    }

    actPlanFirstTimeKick(p->index, dir, dist, runDir, T, s, carry, fs);
}
