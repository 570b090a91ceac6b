/*
 * Chooses and starts the motion for a ball kicked first time, sorted by how far the kick turns
 * from the run. The entry packs the request into a Plan and hands it to one tier: reverse, turn
 * kick, half turn or small turn. Most tiers step through start frames of a motion, work out in how
 * many steps its event would come, and take the first pairing the reach and strike tests accept.
 * Success shows as the kick state with a step that suits the motion; when nothing fits, the action
 * state stays as it was.
 */
#include "match/actions/pass/firsttime.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/aerial/strikeplan.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/passmotion.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/actions/shot/shotcommon.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/teamai/halfturnkick.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/receivegates.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

// This is a second name for the field in StrikePlan, not a copy: what the ground-strike pick
// writes here is what the small tier reads from the plan.
uint16_t& planMoveDir = StrikePlan.planMoveDir;

namespace {

// The difference wraps at 65536: for a = 1000 and b = 60000 it is 6536, so the answer is 1, and
// with the two swapped it is 0. Equal directions answer 1.
int onSide(uint32_t a, uint32_t b) { return ((a - b) & 0xFFFFu) <= 32768u ? 1 : 0; }

// The ball at path index k is above the person's hip line (96 / 183 of his stature).
bool ballHigh(const PersonRecord* p, int k) {
    const int last = BALL_PREDICT_STEPS - 1;
    k = k < 0 ? 0 : (k > last ? last : k);
    // For a body size of 35 this is -183 x 96 / 183 = -96; a bigger body gives a higher line.
    const int32_t h = (-148 - shot::bodySize(p)) * 96 / 183;
    return mtBall->predY[k] < float(h);
}

// Each point of tiredness takes 12 off a speed threshold: 4096 at tiredness 50 becomes 3496.
int32_t limit(const PersonRecord* p, int32_t v) { return v - 12 * int32_t(p->tiredness); }

}  // namespace

// Answers a motion number, or 0 when this start frame should be passed over. The aim goes to
// planMoveDir and the foot to TouchChoiceMirror; TouchChoiceGap becomes 1 only if the strike trial
// has already accepted the motion, otherwise the caller still has to try it.
int actPickGroundStrike(int person, uint32_t dir, uint32_t, uint32_t runDir, uint32_t T, int side, int k,
                        int32_t carry, float fs, int32_t dist, int j, int sideKnown) {
    PersonRecord* p = mtPerson(uint32_t(person));
    TouchChoiceGap = 0;
    const uint32_t g = mtAngleDiffAbs(p->facing, p->moveDir);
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
            // The first choice stands if it reaches the ball, or if he runs fast enough and nearly
            // straight. Only a slow or crosswise player who cannot reach it gets one of the
            // substitutes below.
            if (!taiCheckStrikeReach(p->index, motion, j, aim, side, k, fs) &&
                (p->runSpeed < limit(p, 4096) || g > 32)) {
                if (p->runSpeed > limit(p, 3840) && mtAngleDiffAbs(dir, p->moveDir) <= 40 && g > 32 && g < 96) {
                    TouchChoiceMirror = uint32_t(s9);
                    // The aim of 395 is counted from his facing, not from the run direction as
                    // with the other motions.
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
    // Unless the ball is known to lie on his weaker side he strikes with the given foot, by 224 or
    // 228 depending on the length; otherwise 227 brings the preferred foot over.
    int motion = ownSide ? (dist < 4608 ? 224 : 228) : 227;
    int mSide = ownSide ? side : pf;
    if (taiTryStrikeAtFrame(p->index, motion, mSide, j, k, runDir, carry, fs, 0)) {
        TouchChoiceMirror = uint32_t(mSide);
        planMoveDir = uint16_t(runDir);
        TouchChoiceGap = 1;
        return motion;
    }
    // Out of reach while slow or facing his run: 0 sends the caller on to an earlier start frame.
    if ((p->runSpeed < limit(p, 4096) || g < 32) && !taiCheckStrikeReach(p->index, motion, j, runDir, side, k, fs))
        return 0;
    motion = dist <= 5120 ? 210 : 206;
    uint32_t aim = runDir;
    mSide = ownSide ? side : pf;
    if (ownSide) {
        // The turning motions 213 and 214 are used only when the start frame is below 5.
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

namespace {
constexpr uint32_t REVERSE_TURN = 27648;      // a turn this sharp, or 22528 without a holder: reverse tier
constexpr uint32_t REVERSE_TURN_FREE = 22528;
// A full turn is 65536 units, so this is 112.5 degrees; HALF_TURN is about 62 degrees and
// FIRST_TOUCH_TURN 45.
constexpr uint32_t TURN_KICK_TURN = 20480;
constexpr uint32_t HALF_TURN = 11264;
constexpr uint32_t FIRST_TOUCH_TURN = 8192;
constexpr uint32_t FIRST_TOUCH_LOW_TURN = 12800;
constexpr uint32_t FULL_REVERSE = 28672;
constexpr int32_t NEAR_PASS = 7168;

int clampPath(int k) {
    const int last = BALL_PREDICT_STEPS - 1;
    // An index beyond the prediction reads its last step, so a long wait cannot run off the array.
    return k < 0 ? 0 : (k > last ? last : k);
}

// Heights of the stature scale (negative: above the ground).
int32_t height96(const PersonRecord* p) { return (-148 - shot::bodySize(p)) * 96 / 183; }
int32_t height64(const PersonRecord* p) { return (-148 - shot::bodySize(p)) * 64 / 183; }
bool aboveAt(int k, int32_t h) { return mtBall->predY[clampPath(k)] < float(h); }
bool aboveNow(int32_t h) { return mtBall->pos[1] < float(h); }

uint32_t distSq(int32_t dist) {
    const int64_t d2 = int64_t(dist) * dist;  // a long pass passes 32 bits
    // The square is capped, not wrapped: 65535 still fits, while 65536 squared would come out as 0
    // in 32 bits and make the longest pass look like the shortest.
    return d2 > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(d2);
}

int32_t volleyA(const PersonRecord* p) { return shot::bits(p, 11, 14, 7); }
int32_t volleyB(const PersonRecord* p) { return shot::bits(p, 15, 14, 7); }

// The request as all tiers see it. Both directions are already cut to 16 bits, and p has a motion,
// which the starting helpers use without testing it.
struct Plan {
    PersonRecord* p;
    uint32_t dir, runDir, T;
    int32_t dist, carry;
    int s;
    float fs;
    bool ownKind() const { return p->passKind == 3 || p->passKind == 7; }  // through balls out of a turn
};

// The step selects the part of the kick state that goes with the motion, so the two must be
// changed together. Without wait, receiveWait keeps its old value.
void enterKick(PersonRecord* p, int step, bool wait = true) {
    p->actionState = ACT_5_KICK;
    p->actionStep = uint16_t(step);
    if (wait) p->receiveWait = uint8_t(taiFramesToSteps(16));
}

// The motion started at frame j so that its event meets the ball k steps on.
void startAt(PersonRecord* p, int motion, int j, int k, int mirror, uint32_t aim) {
    sysMotionStart(p->motion, motion, uint8_t(j & 255));
    p->motion->mirror = uint8_t(mirror & 1);
    // The rate is asked for after the start because it is worked out for the motion now playing,
    // so that the event comes in k steps. The action state is left to the caller.
    p->motion->speed = actFramesToEventPer(p->index, k);
    p->turnRate = uint16_t(actTurnPerStep(p->index, aim, k));
    p->wantDir = uint16_t(aim);
}

// The common start of the half-turn tier.
void startHalfTurn(const Plan& c, int motion, int j, int k, uint32_t aim, int step) {
    PersonRecord* p = c.p;
    sysMotionStart(p->motion, motion, uint8_t(j & 255));
    // He is set straight along the run before the turn per step is worked out towards the aim.
    p->facing = uint16_t(c.runDir);
    p->motion->mirror = uint8_t(c.s & 1);
    p->turnRate = uint16_t(actTurnPerStep(p->index, aim, k));
    p->motion->speed = actFramesToEventPer(p->index, k);
    plTouchReleaseRun(p->index);
    sysMotionBlendFromPose(p->motion, 6);
    p->wantDir = uint16_t(aim);
    enterKick(p, step);
}

// The start of a ground strike of the small tier; the kick step follows the motion.
void startGroundStrike(const Plan& c, int motion, int side, int j, int k, uint32_t aim) {
    PersonRecord* p = c.p;
    int step = 16;
    switch (motion) {
    case 206: case 209: case 210: case 216: case 219: step = 17; break;
    case 207: case 211: step = 33; break;
    case 213: case 214: step = 19; break;
    case 254: step = 56; break;
    case 586: step = 89; break;
    // Motion 225 is always turned to the run direction, whatever aim the pick supplied.
    case 225: aim = c.runDir; break;
    default: break;
    }
    sysMotionStart(p->motion, motion, uint8_t(j & 255));
    p->motion->mirror = uint8_t(side & 1);
    enterKick(p, step);
    p->motion->speed = actFramesToEventPer(p->index, k);
    plTouchReleaseRun(p->index);
    sysMotionBlendFromPose(p->motion, 4);
    p->turnRate = uint16_t(actTurnPerStep(p->index, aim, k));
    p->wantDir = uint16_t(aim);
}

bool tryStrike(const Plan& c, int motion, int side, int j, int k, uint32_t aim, int32_t carry) {
    return taiTryStrikeAtFrame(c.p->index, motion, side, j, k, aim, carry, c.fs, 0) != 0;
}
bool reaches(const Plan& c, int motion, int j, uint32_t aim, int side, int k) {
    return taiCheckStrikeReach(c.p->index, motion, j, aim, side, k, c.fs) != 0;
}

bool tryTurnKick(const Plan& c) {
    return taiChooseAngledKickB(c.p->index, c.dir, c.runDir, c.s, c.carry, distSq(c.dist), c.dist < NEAR_PASS) != 0;
}
bool tryReverseKick(const Plan& c) {
    return taiChooseAngledKick(c.p->index, c.dir, c.runDir, c.s, c.carry, distSq(c.dist), c.dist < NEAR_PASS) != 0;
}

bool firstTouch(const Plan& c) {
    if (c.T < FIRST_TOUCH_TURN) return false;
    // A ball that will still be below the lower body line in ten frames is taken this way only up
    // to a turn of 12800, about 70 degrees; a higher one at larger turns too.
    if (!aboveAt(taiFramesToSteps(10), height64(c.p)) && c.T > FIRST_TOUCH_LOW_TURN) return false;
    if (taiTryFirstTouch(c.p->index, c.runDir, c.dir, c.s, c.carry, distSq(c.dist)) != 1) return false;
    enterKick(c.p, 66);
    return true;
}

// A through ball out of a turn.
void throughBall(const Plan& c, int side) {
    PersonRecord* p = c.p;
    const uint32_t d2 = distSq(c.dist);
    const int motion = actPickCrossMotionTurn(p->index, c.dir, c.runDir, side, d2);
    if (motion == 551) {  // no pass motion fits
        // The fallback starts its own motion, so only the step is set here: 88 for answer 1, 66
        // for answer 2, and nothing changes for other answers.
        const int r = plTurnPassMotion(p->index, c.runDir, c.dir, c.T, uint8_t(side), c.carry, int32_t(d2));
        if (r == 1) enterKick(p, 88, false);
        if (r == 2) enterKick(p, 66, false);
        return;
    }
    const uint32_t aim = StrikePlan.planFaceDir;
    int j = mtAngleDiffAbs(p->moveDir, mtBall->dir) > 32 ? 6 : 4;
    // j and m add up to 16, the frame of the contact: starting at frame 6 leaves 10 frames,
    // starting at 0 leaves 16. The latest start is tried first, so the soonest contact wins.
    for (int m = 16 - j; j >= 0; --j, ++m) {
        const int k = motFramesAtSpeed(float(m), c.fs);
        if (!tryStrike(c, motion, side, j, k, aim, c.carry)) continue;
        startAt(p, motion, j, k, side, aim);
        enterKick(p, 88, false);
        plBallTouch(p->index, aim, 0, k, 0);
        sysMotionBlendFromPose(p->motion, 4);
        return;
    }
}

void reverseTier(const Plan& c) {
    PersonRecord* p = c.p;
    const int32_t h96 = height96(p), h64 = height64(p);
    const int pf = shot::preferredFoot(p);
    for (int j = 0; j <= 6; j += 2) {
        const int k = motFramesAtSpeed(float(10 - j), c.fs);
        // A high ball, or one rising or falling fast, gets a turn kick first; this is tried only
        // once, on the first pass.
        if (j == 0 && (aboveNow(h96) || aboveAt(k, h64) || std::fabs(mtBall->vertSpeed) > 4512.0f)) {
            if (tryTurnKick(c)) return enterKick(p, 80);
        }
        if (aboveNow(h96)) return;
        // Beyond 3584 one angled kick is tried and the tier ends, whether or not it was accepted.
        if (c.dist > 3584) {
            if (c.T >= FULL_REVERSE ? tryReverseKick(c) : tryTurnKick(c)) enterKick(p, 80);
            return;
        }
        const uint32_t w = (c.dir - c.runDir + 2048u) & 0xFFFFu;
        // The added 2048 centres the test on straight back: a difference of 32768 gives 34816,
        // inside the range, and the preferred foot is used. A difference of 30000 gives 32048,
        // outside it, and the foot opposite the turn side is used.
        int s2 = (w >= 32768u && w <= 36863u) ? pf : 1 - c.s;
        uint32_t aim = c.dir + 32768u;
        int motion;
        if (!reaches(c, 179, j, aim, s2, k)) {
            if (c.T <= FULL_REVERSE) {
                s2 ^= 1;
                motion = 577;
                aim = s2 == 1 ? c.dir + 26624u : c.dir - 26624u;
            } else if (taiMayTouchOnRun(p->index) == 0) {
                motion = 578;
            } else {
                motion = 397;
                s2 = onSide(p->moveDir, c.dir);
                const uint32_t e = uint32_t(motTurnRateToEvent(397, 90));
                aim = s2 == 1 ? c.runDir - e : c.runDir + e;
            }
        } else if (c.T <= FULL_REVERSE) {
            s2 ^= 1;
            motion = 181;
            aim = c.runDir;
        } else {
            motion = c.dist < 2048 ? 179 : 180;
        }
        aim &= 0xFFFFu;
        // The strike test gets 512 more carry here than the request has.
        if (tryStrike(c, motion, s2, j, k, aim, c.carry + 512)) {
            startAt(p, motion, j, k, s2, aim);
            enterKick(p, 82);
            plBallTouch(p->index, aim, 0, k, 0);
            sysMotionBlendFromPose(p->motion, 4);
            return;
        }
        if (!aboveNow(h64) && mtAngleDiffAbs(p->facing, mtBall->dir) <= 32) p->touchMode = 0;
    }
}

void halfTurnTier(const Plan& c) {
    PersonRecord* p = c.p;
    if (c.ownKind()) return throughBall(c, c.s);
    // A ball already running fast and close to the wanted direction is left alone.
    if (mtAngleDiffAbs(mtBall->dir, c.dir) <= 32 && mtBall->speed > 10240) return;
    const int32_t h96 = height96(p);
    const int32_t g = c.s == 1 ? -1 : 1;
    const int32_t T = int32_t(c.T);
    int j = mtAngleDiffAbs(p->moveDir, mtBall->dir) > 32 ? 12 : 10;
    for (int m = 16 - j; j >= 0; j -= 2, m += 2) {
        int k = motFramesAtSpeed(float(m), c.fs);
        int motion;
        int32_t e;
        if (!aboveAt(k, h96)) {
            if (c.dist < 3584) {
                motion = 212;
                e = motTurnRateForDegrees(212, 16, 86);
            } else if (c.dist < 5632) {
                motion = 208;
                e = 0;
            } else {
                motion = 248;
                // The turn grows with the angle: at T = 12288 it is three quarters of the 135
                // degree rate, at 16384 all of it.
                e = motTurnRateForDegrees(248, 16, 135) * T / 16384;
            }
        } else if (volleyA(p) < 90 || volleyB(p) < 90) {
            motion = 223;
            e = motTurnRateForDegrees(223, 16, 15) * T / 16384;
        } else {
            motion = motPickOfTwoByHeight(p->index, mtBall->predY[clampPath(k)], 223, 585);
            e = motTurnRateForDegrees(motion, 16, 90) * T / 16384;
        }
        uint32_t aim = (c.runDir + uint32_t(g * e)) & 0xFFFFu;
        mtMotionContactPoint(p, motion, 0, uint16_t(aim), uint8_t(c.s));
        if (actSlowOrStopped(p->index) == 0 && reaches(c, motion, j, aim, c.s, k) &&
            tryStrike(c, motion, c.s, j, k, aim, c.carry)) {
            if (mtAngleDiffAbs(c.runDir, p->angleToBall) < 96 || mtAngleDiffAbs(c.runDir, mtBall->dir) > 32)
                return startHalfTurn(c, motion, j, k, aim, 49);
            // The strike would work, but he runs well away from the ball while it travels almost
            // his way, so an earlier start frame is tried instead.
            continue;
        }
        if (mtAngleDiffAbs(p->facing, p->moveDir) > 32 || p->runSpeed < limit(p, 4352)) {
            motion = 0;
            if (aboveAt(k, h96)) {
                motion = 230;
            } else if (taiMayTouchOnRun(p->index) == 0) {
                motion = c.dist >= 3584 ? 226 : 229;
            } else if (j <= 8) {
                motion = 395;
                // The step count is worked out again for 395, since k was counted to frame 16 of
                // the other motions.
                k = actFramesToEventFrom(395, float(j), c.fs);
            }
            if (motion) {
                aim = (c.runDir + uint32_t(g * motTurnRateToEvent(motion, 90))) & 0xFFFFu;
                if (tryStrike(c, motion, c.s, j, k, aim, c.carry)) return startHalfTurn(c, motion, j, k, aim, 48);
            }
        }
    }
}

void smallTier(const Plan& c) {
    PersonRecord* p = c.p;
    const int pf = shot::preferredFoot(p);
    const uint32_t g = mtAngleDiffAbs(p->facing, p->angleToBall);
    int side;
    int sideKnown;
    // The side is known only when the ball is well in front of him and, if it is free, either
    // closer still to his facing or travelling across it. Otherwise the foot follows the side the
    // ball lies on.
    if (g < 72 && (BallHolder != 0 || g < 48 || mtAngleDiffAbs(p->facing, mtBall->dir) > 56)) {
        sideKnown = 1;
        if (c.T <= 2560)
            side = pf;
        else if (mtAngleDiffAbs(c.dir, mtBall->dir) < 48)
            side = onSide(p->facing, c.dir);
        else
            side = c.s;
    } else {
        sideKnown = 0;
        side = onSide(p->angleToBall, p->facing);
    }
    if (taiTryHalfTurnKick(p->index, side, c.runDir, c.dir, c.carry)) return enterKick(p, 90);
    const uint32_t d2 = distSq(c.dist);
    if (c.ownKind()) {
        if (c.T >= 4864 && side == c.s) return throughBall(c, side);
        // Inside 5120 only the short pass is tried; if it finds no motion the kick is given up
        // rather than passed to the longer ones.
        if (d2 < 5120u * 5120u && (c.T <= 2048 || side == c.s)) {
            if (plShortPassMotion(p->index, c.runDir, uint8_t(side), c.carry)) enterKick(p, 64);
            return;
        }
        if (taiTryFirstTouch(p->index, c.runDir, c.dir, side, c.carry, d2) == 1) return enterKick(p, 66);
        if (plMidPassMotion(p->index, c.runDir, c.dir, uint8_t(side), c.carry)) enterKick(p, 65);
        return;
    }
    const int32_t h96 = height96(p);
    if (c.dist > 6656 && !aboveAt(motFramesAtSpeed(16.0f, c.fs), h96)) {
        if (plMidPassMotion(p->index, c.runDir, c.dir, uint8_t(side), c.carry)) return enterKick(p, 65);
        // If he holds the ball himself a refused long pass ends here; a free ball goes on to the
        // touch and the strikes.
        if (BallHolder == p->index) return;
    }
    const int touch = taiTryFirstTouch(p->index, c.runDir, c.dir, side, c.carry, d2);
    if (touch == 1) return enterKick(p, 66);
    // Answer 2 starts nothing, but it ends the search when the ball lies almost exactly along its
    // own travel.
    if (touch == 2 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) <= 16) return;

    int j = mtAngleDiffAbs(p->angleToBall, mtBall->dir) < 96 ? 6 : 8;
    for (int m = 16 - j; j >= 0; j -= 2, m += 2) {
        // The contact is counted to frame 10, not 16: j = 8 leaves 2 frames and j = 0 leaves 10.
        const int k = motFramesAtSpeed(float(m - 6), c.fs);
        int motion;
        int mSide = side;
        uint32_t aim = c.runDir;
        if (!aboveAt(k, h96)) {
            motion = actPickGroundStrike(p->index, c.dir, c.dir, c.runDir, c.T, side, k, c.carry, c.fs, c.dist, j,
                                         sideKnown);
            if (motion == 0) continue;
            aim = StrikePlan.planMoveDir;
            mSide = int(StrikePlan.planMirror & 1u);
            // The pick has already passed the strike trial, so the one at the end of the loop is
            // skipped.
            if (StrikePlan.planReady) return startGroundStrike(c, motion, mSide, j, k, aim);
        } else {
            if (BallHolder == 0 && c.T <= 12288 && c.dist <= 3584 && p->runSpeed <= limit(p, 4352)) {
                // A lifted touch over the ball's bounce.
                if (c.T <= 4096) {
                    motion = 870;
                    aim = mtAngleApproach(c.dir, c.runDir, 6144) & 0xFFFFu;
                } else {
                    motion = 878;
                    aim = mtAngleApproach(c.dir, (mtBall->dir + 32768u) & 0xFFFFu, 12288) & 0xFFFFu;
                }
                mtMotionStepSpeed(p, motion, 0);
                // Negative is up, so this asks whether the body point is more than 32 above the
                // ball: with -150 against -100, -118 is below -100 and 457 replaces the choice.
                if (BodyPoint[1] + 32.0f < mtBall->predY[clampPath(k)]) motion = 457;
                if (tryStrike(c, motion, side, j, k, aim, c.carry)) {
                    startAt(p, motion, j, k, side, aim);
                    enterKick(p, 91);
                    plBallTouch(p->index, aim, 0, k, 0);
                    p->touchMode = 3;
                    sysMotionBlendFromPose(p->motion, 4);
                    return;
                }
                if (mtAngleDiffAbs(aim, p->facing) <= 40) {
                    if (!reaches(c, 586, j, aim, side, k)) {
                        if (tryStrike(c, 586, side, j, k, aim, c.carry))
                            return startGroundStrike(c, 586, side, j, k, aim);
                    } else {
                        // Motion 254 is counted to frame 16, so a start at frame 4 leaves 12
                        // frames where k had 6.
                        const int k2 = motFramesAtSpeed(float(m), c.fs);
                        if (reaches(c, 254, j, c.runDir, side, k2) && tryStrike(c, 254, side, j, k2, c.runDir, c.carry))
                            return startGroundStrike(c, 254, side, j, k2, c.runDir);
                    }
                }
            }
            // The lifted touch may have changed the aim, so it is put back before the ordinary
            // high strikes are tried.
            aim = c.runDir;
            if (c.T < 4096) {
                motion = reaches(c, 220, j, c.runDir, side, k) ? 220 : (c.dist < 3584 ? 586 : 231);
            } else {
                // The weaker foot is accepted only for a turn of 4608 or more; below that, 215
                // uses the preferred one.
                if (side == pf || c.T >= 4608) {
                    motion = 222;
                    mSide = c.s;
                } else {
                    motion = 215;
                    mSide = pf;
                }
                if (!reaches(c, motion, j, c.runDir, side, k))
                    motion = mSide == side ? (c.dist < 3584 ? 586 : 231) : 215;
            }
        }
        if (tryStrike(c, motion, mSide, j, k, aim, c.carry)) return startGroundStrike(c, motion, mSide, j, k, aim);
        // For a small turn on the move 209 is the last resort at each start frame, with the
        // preferred foot before the other.
        if (c.T < 5120 && actSlowOrStopped(p->index) == 0) {
            const uint32_t a209 = mtAngleApproach(c.dir, c.runDir, 4096) & 0xFFFFu;
            if (tryStrike(c, 209, pf, j, k, a209, c.carry)) return startGroundStrike(c, 209, pf, j, k, a209);
            if (tryStrike(c, 209, 1 - pf, j, k, a209, c.carry)) return startGroundStrike(c, 209, 1 - pf, j, k, a209);
        }
    }
}

}  // namespace

void actPlanFirstTimeKick(int person, uint32_t dir, int32_t dist, uint32_t runDir, uint32_t T, int s, int32_t carry,
                          float fs) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    const Plan c{p, dir & 0xFFFFu, runDir & 0xFFFFu, T, dist, carry, s, fs};
    // The order of these tests matters because the ranges overlap: a turn of 24000 goes to the
    // reverse tier with a free ball, but to the turn kick when somebody holds it.
    if (T >= REVERSE_TURN || (T >= REVERSE_TURN_FREE && BallHolder == 0)) return reverseTier(c);
    if (T >= TURN_KICK_TURN) {
        if (tryTurnKick(c)) enterKick(p, 80);
        return;
    }
    if (T >= HALF_TURN) {
        // Above 11264 the half-turn kick is tried before the first touch; below it the first touch
        // comes first, and it refuses turns under 8192 by itself.
        if (taiTryHalfTurnKick(person, s, c.runDir, c.dir, carry)) return enterKick(p, 90);
        if (firstTouch(c)) return;
        return halfTurnTier(c);
    }
    if (firstTouch(c)) return;
    smallTier(c);
}
