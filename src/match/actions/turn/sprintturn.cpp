/*
 * Decides how a person running with the ball changes direction: a cut at high speed, or a steering
 * touch picked by how far the command lies off the facing. Both functions choose a motion, side
 * and heading, measure the contact and the speed it needs, and refuse by returning 0 before
 * anything on the person is changed. The person's speeds, directions and turn rate are written
 * once a motion has been accepted. Commands that are too wide go to actTryBallTurn, whose answer
 * is passed back.
 */
#include "match/actions/turn/sprintturn.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/common/shared.h"
#include "match/control/padcommand.h"

using namespace bt;

namespace {

// These two measure the need from the whole distance.
int32_t need1(float dist, int k) { return needStep(std::trunc(dist), k); }

// The factor on the base step climbs in bands: a sum of 100 gives 1.0, 140 gives 940 / 800 =
// 1.175, and 180 gives 680 / 500 = 1.36. It jumps at the band edges, so a small change in ability
// can shift the timing noticeably.
float steerPace(const PersonRecord* p) {
    const int32_t a2 = resc(p, 2, 14, 20, 40) + int32_t(bits(p, 2, 7, 13));
    const float b = sysMotionBaseStep();
    if (a2 <= 120) return b;
    if (a2 <= 160) return float(a2 + 800) * b * 0.00125f;
    return float(a2 + 500) * b * 0.002f;
}

// The header counts in units of two motion frames, hence the doubling; a motion without a header
// gives 0.
int eventFrame2(int m) {
    const MotionHeader* h = sysMotionGetHeader(m);
    return h ? 2 * int(h->eventFrame) : 0;
}

}  // namespace

int actTrySprintTurn(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t dir = plGetDir8(person);
    const uint32_t d = mtAngleDiffAbs(dir, p->facing);
    // Below 8/256 of a turn the command counts as straight on. At the other end, 80 and more is no
    // longer a cut and goes to the ball turn.
    if (p->runSpeed < mtTiredSpeed(p, 6400) || !ForcedDirCode || d < 8) return 0;
    if (d >= 80) return actTryBallTurn(person);
    const int32_t t3 = resc(p, 2, 21, 27, 40);
    // Ability quickens the motion: two values that add up to 144 give 720 / 576 = 1.25 times the
    // base step.
    const float s = float(t3 + resc(p, 2, 14, 20, 40) + 576) * sysMotionBaseStep() / 576.0f;
    const int t0 = actBallTurnLevel(person);
    int k = motFramesAtSpeed(float(12 - t0), s);
    const int side = mtAngleAhead(dir, p->facing) ? 1 : 0;
    if (higher(p, k, 96)) return actTryDragBackTurn(person, dir, side);
    int m;
    uint32_t w;
    // The foot picks the motion, and the two swing opposite ways for the same side: with side 1,
    // 29 subtracts its angle and 30 adds it.
    if ((side != 0) != preferredFoot(p)) {
        m = 29;
        const uint32_t R = uint32_t(motTurnRateForDegrees(29, 12, 25));
        w = side == 1 ? p->facing - R : p->facing + R;
    } else {
        m = 30;
        const uint32_t R = uint32_t(motTurnRateForDegrees(30, 12, 15));
        w = side == 1 ? p->facing + R : p->facing - R;
    }
    w &= 0xFFFFu;
    const int32_t lim = 3 * 2 * t3 + p->topSpeed - 809;
    // Rounds the facing to the nearest of 16 directions and moves at most one of them toward the
    // command. A facing of 10000 rounds to 8192, and a command at 16384 then gives 12288. The mask
    // also wraps a facing near 65535 round to 0.
    const uint32_t w2 = mtAngleStepToward(dir, (p->facing + 2048u) & 0xF000u, 4096);
    Contact ct = contactAt(p, m, 0, w, side, k);
    int32_t need = need1(ct.dist, k);
    int f = t0;
    // When the plain cut needs more than the limit, 67 or 63 may take its place. It starts at
    // frame 0 with the full 12 frames, so k, f, w, the contact and the need must all be replaced
    // together.
    if (bits(p, 12, 14, 20) >= 81 && need > lim) {
        const int k2 = motFramesAtSpeed(12.0f, s);
        if (actTurnTowardPressure(person, k2, d)) {
            k = k2;
            f = 0;
            m = m == 30 ? 67 : 63;
            w = mtAngleStepToward(w2, p->facing, uint32_t(motTurnRateForDegrees(m, 12, 45)));
            ct = contactAt(p, m, 0, w, side, k);
            need = need1(ct.dist, k);
        }
    }
    // Accepts a need from 1536 below the running speed to 512 above it, and the upper part must
    // also respect lim. With runSpeed 6500 and lim 6200, needs of 5400 and 5800 pass, while 6300
    // is refused.
    if (p->runSpeed > need + 1536 || need > p->runSpeed + 512 || (need > p->runSpeed - 1024 && need > lim)) return 0;
    if (mtAngleDiffAbs(ct.pdir, p->moveDir) > 24) return 0;
    const int step = m == 29 ? 24 : m == 30 ? 25 : m == 63 ? 136 : 152;
    startTurn(person, m, f, k, side, step, 5);
    p->moveDir = uint16_t(ct.pdir);
    p->runSpeed = p->motionSpeed = need;
    p->wantDir = uint16_t(w);
    p->lookDir = uint16_t(w2);
    p->turnRate = uint16_t(actTurnPerStep(person, w, k));
    p->stateWordB = 0;
    if (m == 63 || m == 67) p->auxDir = uint16_t(dir);
    return 1;
}

int actBallSteerTouch(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    const bool buffered = p->resumeState != MT_RESUME_NONE;
    // The holder needs a reason to touch the ball again: a command on the pad or a saved state to
    // resume.
    if (person == BallHolder && !buffered && !ForcedDirCode) return 0;
    uint32_t dir = plGetDir8(person);
    float s = steerPace(p);
    uint32_t dm = mtAngleDiffAbs(dir, p->facing);
    // During motion 46 the angle is taken from a quarter turn beside the movement, on the mirror's
    // side, and not from the facing. A saved state also replaces the command with the movement,
    // which makes dv 0 below.
    if (c->motionId == 46) {
        if (buffered) dir = p->moveDir;
        dm = mtAngleDiffAbs(dir, c->mirror ? p->moveDir + 16384u : p->moveDir - 16384u);
    } else if (c->motionId == 73 || c->motionId == 79) {
        if (person == BallHolder && !ForcedDirCode) return 0;
        // A command within 15 of the heading already wanted brings nothing new, so the touch in
        // progress is left to run.
        if (person == BallHolder && !buffered && mtAngleDiffAbs(dir, p->wantDir) < 15) return 0;
    }
    uint32_t dv = mtAngleDiffAbs(dir, p->moveDir);
    const bool bit200 = (p->heldWord & 0x200u) != 0;
    int m = 0, k = 0, side = 0, start = 0;
    uint32_t aim = dir;
    bool shortTouch = false;
    enum { kBand, kTouch } go = kBand;
    if (dm >= 112) {
        if (!bit200) return actTryBallTurn(person);
        // The turn-back.
        side = (mtAngleDiffAbs(dir, p->moveDir) < 33 || p->runSpeed < 2048) ? (preferredFoot(p) ? 1 : 0)
                                                                  : (mtAngleAhead(p->moveDir, dir) ? 1 : 0);
        m = 93;
        k = motFramesAtSpeed(float(eventFrame2(93) - 4), s);
        // The turn-back aims at the opposite of the command. Its start frame of 4 matches the 4
        // frames taken off the time to the event.
        aim = (dir + 32768u) & 0xFFFFu;
        p->waitCount = 0;
        start = 4;
    } else {
        // A slow person gets the short touch: dv 0 leads to motion 96 further down, and dm 64 is
        // stored as band 2 in auxDir. The ball's direction in aim just settles the side, because
        // aim is then set to the facing.
        if (p->runSpeed <= 2048 && !bit200) {
            aim = mtBall->dir;
            dv = 0;
            dm = 64;
            go = kTouch;
        }
        if (go == kBand && dm >= 80) {
            k = motFramesAtSpeed(14.0f, s);
            side = mtAngleAhead(p->facing, dir) ? 1 : 0;
            // dv tells whether the movement already agrees with the command. If it does not, 92 is
            // used with the other side, and its angle has the opposite sign.
            if (dv < 64) {
                m = 91;
                const uint32_t r = uint32_t(motTurnRateToEvent(91, 135));
                aim = side == 1 ? p->facing - r : p->facing + r;
            } else {
                side ^= 1;
                m = 92;
                const uint32_t r = uint32_t(motTurnRateToEvent(92, 135));
                aim = side == 1 ? p->facing + r : p->facing - r;
            }
        } else if (go == kBand && dm < 48) {
            // Commands close to the facing: under 24 the touch goes straight at the command, from
            // 24 to 47 it swings 2184, or 12 degrees, from the facing.
            start = 2;
            k = motFramesAtSpeed(6.0f, s);
            side = mtAngleAhead(p->facing, p->moveDir) ? 1 : 0;
            m = 90;
            aim = dir;
            if (dm >= 24) {
                if (dv < 64) {
                    m = 94;
                    aim = side == 1 ? p->facing - 2184u : p->facing + 2184u;
                } else {
                    m = 95;
                    aim = side == 1 ? p->facing + 2184u : p->facing - 2184u;
                }
            }
        } else {
            go = kTouch;
        }
        if (go == kTouch) {
            side = mtAngleAhead(p->facing, aim) ? 1 : 0;
            if (person != BallHolder || dv < 64) {
                // The short touch can only follow motions 46, 73 and 79; from others there is no
                // touch at all.
                if (!(c->motionId == 46 || c->motionId == 73 || c->motionId == 79)) return 0;
                m = 96;
                k = motFramesAtSpeed(8.0f, s);
                start = 22;
                shortTouch = true;
            } else {
                m = 848;
                k = motFramesAtSpeed(10.0f, s);
            }
            aim = p->facing;
        }
    }
    aim &= 0xFFFFu;
    // The short touch skips the checks on reach, height and speed, and its need is capped later
    // instead.
    if (!shortTouch) {
        if (mtBall->reachCountdown != 0 || !taiIsFirstToBallPoint(person, k) || higher(p, k, 96)) return 0;
    }
    // Allows 1024 above the running speed, but no more than kickBoost and no less than 3584:
    // runSpeed 5000 with kickBoost 7000 gives 6024, and runSpeed 2000 gives 3584.
    const int32_t lim = taiMax(taiMin(p->kickBoost, p->runSpeed + 1024), 3584);
    Contact ct = contactAt(p, m, 0, aim, side, k);
    int32_t need = need1(ct.dist, k);
    // 849 stands in when 848 would need the person to speed up beyond his tired pace. The contact
    // belongs to a motion, so it is measured again.
    if (m == 848 && need > p->runSpeed && need > mtTiredSpeed(p, 4352)) {
        m = 849;
        ct = contactAt(p, m, 0, aim, side, k);
        need = need1(ct.dist, k);
    }
    if (!shortTouch) {
        if (p->runSpeed > need + 2560) {
            s *= 1.5f;
            k = motFramesAtSpeed(8.0f, s);
            ct = contactAt(p, m, 0, aim, side, k);
        }
        if (p->runSpeed >= 1025 && mtAngleDiffAbs(ct.pdir, p->moveDir) >= 48) return 0;
        if (need > p->runSpeed && need > lim) return 0;
    }
    sysMotionStart(c, m, uint8_t(start));
    p->touchMode = 0;
    plSaveResumeState(person);
    if (shortTouch) {
        p->flickPower = 0;
        // Keeps the short touch at or under 95 percent of kickBoost: 6000 allows 5700.
        need = taiMin(need, p->kickBoost * 95 / 100);
        p->facing = uint16_t(mtAngleStepToward(aim, p->facing, 8192));
        const int32_t left = int32_t(int16_t(uint16_t(aim - p->facing)));
        const int steps = motFramesAtSpeed(float(sysMotionLength(m) - start), s);
        p->turnRate = uint16_t(plDivByCount(left, steps, 0));
        c->speed = s;
    } else {
        p->flickPower = uint32_t(k);
        p->turnRate = uint16_t(actTurnPerStep(person, aim, k));
        p->moveDir = uint16_t(ct.pdir);
        c->speed = actFramesToEventPer(person, k);
    }
    p->runSpeed = p->motionSpeed = need;
    c->mirror = uint8_t(side);
    // Holds a band number here, not an angle: dm 100 is stored as 3.
    p->auxDir = uint16_t(dm / 32);
    p->wantDir = p->lookDir = uint16_t(aim);
    p->stateWordB = 0;
    p->stateAux = 0;
    p->actionState = ACT_2_FIRST_TOUCH;
    p->actionStep = uint16_t(m == 93 ? 241 : (m == 848 || m == 849) ? 210 : 240);
    sysMotionBlendFromPose(c, 6);
    return 1;
}
