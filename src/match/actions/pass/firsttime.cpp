#include "match/actions/pass/firsttime.h"

#include "match/actions/ballcontrol.h"
#include "match/actions/shotcommon.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/teamai/kickcalls.h"

uint16_t planMoveDir;

namespace {

uint32_t gap(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFFu, b & 0xFFFFu); }

int onSide(uint32_t a, uint32_t b) { return ((a - b) & 0xFFFFu) <= 32768u ? 1 : 0; }

// The ball at path index k is above the person's hip line (96 / 183 of his stature).
bool ballHigh(const PersonRecord* p, int k) {
    const int last = BALL_PREDICT_STEPS - 1;
    k = k < 0 ? 0 : (k > last ? last : k);
    const int32_t h = (-148 - shot::bodySize(p)) * 96 / 183;
    return mtBall->predY[k] < float(h);
}

int32_t limit(const PersonRecord* p, int32_t v) { return v - 12 * int32_t(p->tiredness); }

}  // namespace

int actPickGroundStrike(int person, uint32_t dir, uint32_t, uint32_t runDir, uint32_t T, int side, int k,
                        int32_t carry, float fs, int32_t dist, int j, int sideKnown) {
    PersonRecord* p = mtPerson(uint32_t(person));
    TouchChoiceGap = 0;
    const uint32_t g = gap(p->facing, p->moveDir);
    const int32_t sg = side == 1 ? -1 : 1;
    const int pf = shot::preferredFoot(p);
    runDir &= 0xFFFFu;
    if (T > 4096) {
        const int s9 = onSide(runDir, dir);
        int motion;
        uint32_t aim = runDir;
        if (ballHigh(p, k)) {
            motion = 222;
        } else {
            if (dist <= 4096) {
                motion = 211;
            } else {
                motion = 207;
                aim = runDir - uint32_t(sg * motTurnRateToEvent(207, 30));
            }
            if (!taiCheckStrikeReach(p->index, motion, j, aim, side, k, fs) &&
                (p->runSpeed < limit(p, 4096) || g > 32)) {
                if (p->runSpeed > limit(p, 3840) && gap(dir, p->moveDir) <= 40 && g > 32 && g < 96) {
                    TouchChoiceMirror = uint32_t(s9);
                    planMoveDir = uint16_t(p->facing + sg * motTurnRateToEvent(395, 98));
                    return 395;
                }
                if (dist < 4608) {
                    aim = runDir + uint32_t(sg * motTurnRateToEvent(motion, 10));
                    motion = 225;
                } else {
                    motion = 228;
                    aim = runDir;
                }
            }
        }
        planMoveDir = uint16_t(aim);
        TouchChoiceMirror = uint32_t(s9);
        return motion;
    }
    const bool ownSide = pf == side || !sideKnown;
    int motion = ownSide ? (dist < 4608 ? 224 : 228) : 227;
    int mSide = ownSide ? side : pf;
    if (taiTryStrikeAtFrame(p->index, motion, mSide, j, k, runDir, carry, fs, 0)) {
        TouchChoiceMirror = uint32_t(mSide);
        planMoveDir = uint16_t(runDir);
        TouchChoiceGap = 1;
        return motion;
    }
    if ((p->runSpeed < limit(p, 4096) || g < 32) && !taiCheckStrikeReach(p->index, motion, j, runDir, side, k, fs))
        return 0;
    motion = dist <= 5120 ? 210 : 206;
    uint32_t aim = runDir;
    mSide = ownSide ? side : pf;
    if (ownSide) {
        if (T > 2048 && side != onSide(p->facing, dir) && j < 5) {
            mSide = onSide(dir, runDir);
            if (dist < 4096) {
                motion = 214;
                aim = runDir + uint32_t(sg * motTurnRateToEvent(214, 15));
            } else {
                motion = 213;
                aim = runDir + uint32_t(sg * motTurnRateToEvent(213, 75));
            }
        }
    } else if (j < 5) {
        if (dist < 4096) {
            aim = runDir + uint32_t(sg * motTurnRateToEvent(motion, 15));
            motion = 214;
        } else {
            motion = 213;
            aim = runDir + uint32_t(sg * motTurnRateToEvent(213, 75));
        }
    }
    planMoveDir = uint16_t(aim);
    TouchChoiceMirror = uint32_t(mSide);
    return motion;
}
