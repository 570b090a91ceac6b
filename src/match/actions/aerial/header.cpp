/*
 * Plays a header from the rise to the end of the landing and works out how the ball leaves the
 * head. st34Header picks the phase by actionStep; the rise tests for contact and hands a hit to
 * strike, which finds direction, lift and power in that order because each needs the one before.
 * The phases rely on what actTryStartHeader stored in the person: auxDir, stateWordC, turnRate,
 * velY and kickDir. Heights are negative upward, so a rising body has a negative velY.
 */
#include "match/actions/aerial/header.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/aerial/landing.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/kickcalls.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotaim.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/sector.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/tally.h"
#include "match/teamai/personstate.h"
#include "sound/sound.h"

using namespace falls;

namespace {

constexpr int kFirstStrikeFrame = 12;  // the head cannot reach the ball before this frame

int32_t strikeSkill(const PersonRecord* p) { return shot::rescaled(p, 5, 7, 50); }
int32_t turnStrike(const PersonRecord* p, int floor) { return shot::rescaled(p, 4, 14, floor); }
// The heading decisions' percentage chance.
int32_t aerialSkill(const PersonRecord* p) { return p->aerialSkill; }

// The motions whose landing the body follows.
bool facingFromMotion(uint32_t m) {
    return (m >= 119 && m <= 124) || m == 130 || m == 142 || m == 144 || (m >= 149 && m <= 152) || m == 570;
}

void assignIfHuman(PersonRecord* p) {
    if (mtLastToucher() == p->index && mtBall->touchKind == 4) return;
    if (taiIsHumanControlled(p->index)) taiAssignBallAction(p->index);
}

// Power of the header before its shaping by motion.
int32_t headerPower(PersonRecord* p, uint32_t m, uint32_t dir, int32_t lift, int32_t turn) {
    const int32_t s = strikeSkill(p);
    int32_t pw = 24064 - mtRandom(1024);
    if (s >= 70) pw += mtRandom(10 * s) + 10 * s;
    if (!sysMotionAtEventFrame(p->motion)) pw -= pw / 10;
    pw -= mtRandom(pw / 8);
    // A fast ball lends speed only when the header turns it by 48 or more: 18432 adds 4096 / 4 =
    // 1024. A slow one costs half its shortfall, so 8192 takes off 1024.
    const int32_t bs = mtBall->speed;
    if (bs >= 14337 && mtAngleDiffAbs(dir, mtBall->dir) >= 48)
        pw += (bs - 14336) / 4;
    else if (bs < 10240)
        pw -= (10240 - bs) / 2;
    // A header close to the line of the run gains from it: runSpeed 4096 adds 2048 + 2867 = 4915.
    // One far off that line loses power with the turn, except in motions 119 and 131.
    if ((turn < 16 || (turn <= 32 && mtAngleDiffAbs(p->facing, p->moveDir) <= 16)) && p->runSpeed > 3072) {
        pw += 2048 + p->runSpeed * 7 / 10;
    } else if (turn > 64 && m != 119 && m != 131) {
        const int32_t t = 99 - turnStrike(p, 30);
        const int32_t d = turn - mtRandom(32);
        if (p->runSpeed <= 4352)
            pw += -1024 - (mtRandom(t / 5) + 16) * d;
        else
            pw += -2048 - (mtRandom(t / 2) + 32) * d;
    }
    if (p->contactFlag || plDistToOppActive(p->index) < 65536u) pw = (mtRandom(balance(p)) + 900) * pw / 1000;
    if (lift > 4) {
        const int32_t dy = std::abs(int32_t(BodyPoint[1] - mtBall->predY[0]));
        pw += (-2 * (mtRandom((99 - s) / 15) + 12) * dy) / 3;
        const float k = float(16 - mtRandom(turnStrike(p, 30) / 10));
        pw = int32_t(float(pw) - k * (mtBall->vertSpeed * 0.005319149f + float(lift)) * 0.6666667f);
    }
    if (lift > 24 && p->runSpeed < (576 - int32_t(p->tiredness)) * 12 && mtChance(int16_t(s))) {
        // With no spread the cut is 235 for each unit of lift above 16, so lift 32 loses 3760. A
        // spare header keeps its power.
        const bool spare = lift < 49 && plDistToOppKeeper(p->index) >= 262144u && !mtChance(int16_t(s - 40));
        if (!spare) pw += ((-15 - mtRandomSpread(4)) * 188 / 12) * (lift - 16);
    }
    // The last draw comes after both limits, so the result can end below the floor: 14336 may
    // still lose close to 1792.
    pw = mtMinInt(pw, turn < 49 ? 31744 : 25600);
    pw = mtMaxInt(pw, 14336 - mtRandom(1024));
    pw -= mtRandom(pw / 8);
    return pw;
}

// The ball leaves the head: power, lift and direction shaped by the header motion.
void strike(PersonRecord* p, uint32_t m) {
    uint32_t dir = actShotDirError(p->index, p->kickDir, 0);
    int32_t lift = actHeaderLift(p->index, dir);
    const int32_t turn = int32_t(mtAngleDiffAbs(dir, p->moveDir));
    int32_t pw = headerPower(p, m, dir, lift, turn);
    const int32_t bs = mtBall->speed;
    const int32_t s = strikeSkill(p);
    // Captures dir by reference, so in case 120 it measures the direction after the bend, not the
    // one first aimed at.
    auto dev = [&] { return int32_t(mtAngleDiffAbs(dir, mtBall->dir)); };
    switch (m) {
    case 119: case 131: case 146: {  // backward headers
        // Starts straight behind the facing and moves at most 10240 toward the aim, so the ball
        // leaves within about 56 degrees of directly backward.
        dir = mtAngleApproach(dir, p->facing + 32768u, 10240) & 0xFFFFu;
        pw = mtMinInt(pw * 9 / 10, 22784);
        // The head adds at most 8192 to the ball's own speed, or 4096 once that is above 16384: a
        // ball at 17000 gets no more than 21096.
        pw = mtMinInt(pw, bs + 8192);
        if (bs > 16384 && pw > bs + 4096) pw = bs + 4096;
        if (m == 131)
            lift -= 16;
        else
            lift = mtMaxInt(lift, 12);
        const int32_t e = mtRandom((99 - s) / 10);
        lift += e;
        pw -= (mtRandom(48) + 96) * e;
        break;
    }
    case 120:
        dir = mtAngleApproach(dir, mirrorOf(p) ? p->facing + 20480u : p->facing - 20480u, 3072) & 0xFFFFu;
        [[fallthrough]];
    case 151:
        pw = mtMinInt(actKickSpeedFromBall(p->index, pw, lift, 14336, 12288), 23552);
        if (dev() < 48) pw += (dev() - 96) * 16 - mtRandom(512);
        break;
    case 123:
        pw = (mtRandom(11) + 80) * pw / 100;
        if (dev() < 48) pw += (dev() - 96) * 16 - mtRandom(512);
        break;
    case 130:
        pw = pw * 97 / 100;
        [[fallthrough]];
    case 125:
        pw = mtMinInt(actKickSpeedFromBall(p->index, pw, lift, 10240, 12288), 20480);
        // Comes after the cap, so the power may pass 20480: a deviation of 40 adds 512, while 0,
        // straight on along the ball's path, costs 2048.
        if (dev() < 48) pw += (dev() - 32) * 64;
        break;
    case 152:
        pw = mtMinInt(actKickSpeedFromBall(p->index, pw * 95 / 100, lift, 10240, 12288), 20480);
        if (dev() < 48) pw += (dev() - 32) * 64;
        break;
    case 150: pw = mtMaxInt(mtMinInt(actKickSpeedFromBall(p->index, pw, lift, 10240, 12288), 26624), 16384); break;
    case 613:  // the diving header
        pw = mtMinInt(actKickSpeedFromBall(p->index, pw, lift, -4096, 8192), 20480);
        // Ball speed becomes extra lift, 20480 giving 40. The bounds let this motion go beyond the
        // 48 where actHeaderLift stops.
        lift += bs / 512;
        lift = lift < 32 ? 32 : lift > 64 ? 64 : lift;
        break;
    default:
        if (dev() < 48) pw += (dev() - 32) * 64;
        break;
    }
    // Motion and contact limit the direction last, after the cases have bent it; curve side, kick
    // and wantDir all use this value.
    dir = actKickDirToContact(p->index, actKickDirWithinMotion(p->index, uint16_t(dir)));
    mtBall->curveSide = mtAngleAhead(p->facing, dir) ? 1 : 0;
    mtBall->curveCounter = uint16_t(160 - mtRandom(48));
    mtBall->spin = -(pw / 24) - mtRandom(2048);
    ballKick(p->index, dir, pw, lift, 0);
    mtTallyPlay(p->index, TALLY_HEADER);
    ballSetSpinFromKickMotion(p->index);
    p->wantDir = uint16_t(dir);
    mtBall->state = 4;
    sndPlayMatchEvent(2);
    actAfterShot(p->index, 0);
    plRefCaseNoteKick(p->index, 4);
}

void riseStep(PersonRecord* p, int f) {
    actTurnFacingToward(p->index, p->turnRate);
    actClampVelY512(p->index);
    p->pos[1] += p->velY / mtFrameRateFactor;
    if (f < kFirstStrikeFrame) return;
    if (p->runSpeed < 2048 && uint32_t(f) < p->stateWordC) actSteerToBallMeet(p->index, int(p->stateWordC));
    const uint32_t m = mtMotionIdOf(p);
    // Sets BodyPoint for this frame; headerPower and actHeaderLift read it, so it must come before
    // the strike.
    mtMotionContactPoint(p, int(m), f, p->facing, mirrorOf(p));
    const int32_t dNow = actStrikeContactDistNow(p->index);
    const int32_t dNext = actStrikeContactDistNext(p->index);
    const bool atContact = sysMotionIsAtFrame(p->motion, float(p->auxDir)) != 0;
    // The strike is tried at the planned contact frame, or sooner if the ball is within 96 and the
    // next step brings it no nearer: 60 now and 70 next tries it, 60 and 50 waits.
    if ((atContact || (dNow < 96 && dNow < dNext)) && actStrikeContactTest(p->index, 1, 1)) strike(p, m);
    if (actFinishMotionToState(p->index)) return;
    // The descent starts at the contact frame whether or not the ball was hit.
    if (sysMotionIsAtFrame(p->motion, float(p->auxDir))) {
        actSetLandingVelY(p->index);
        p->actionStep = 2;
    }
}

void comeDownStep(PersonRecord* p, int f) {
    const uint32_t m = mtMotionIdOf(p);
    if (m == 118)
        actTurnFacingToward(p->index, p->turnRate);
    else if (facingFromMotion(m))
        actApplyMotionFacing(p->index);
    else if (m == 137)
        p->facing = uint16_t(mirrorOf(p) ? p->facing - p->turnRate : p->facing + p->turnRate);
    p->runSpeed = p->runSpeed * 98 / 100;
    actClampVelY512(p->index);
    // velY is taken off whole here, while the rise adds it divided by the frame rate factor, so
    // the landing speed has its own sign and scale.
    p->pos[1] -= p->velY;
    assignIfHuman(p);
    // The landing ends by motion frame, not by height, so the height is set to 0 to remove any
    // rest or overshoot.
    if (f >= sectionEndFrame(m)) {
        p->runSpeed = p->motionSpeed = p->runSpeed * 95 / 100;
        p->pos[1] = 0.0f;
        p->actionStep = 3;
    }
}

void landedStep(PersonRecord* p) {
    mtPersonSetAttention(p->index, 1);
    sysMotionSetSpeedPct(p->motion, mtRandomSpread(20));
    actTryLoseBalance(p->index);  // a balance reaction changes the state; the step still finishes
    const uint32_t m = mtMotionIdOf(p);
    if (facingFromMotion(m)) {
        actApplyMotionFacing(p->index);
        actTryLateReceive(p->index);
    } else if (mtMotionIn(m, {125, 137, 140, 141, 470, 613})) {
        actApplyMotionMovement(p->index);
    } else {
        p->runSpeed = p->runSpeed * 9 / 10;
    }
    actFinishMotionToState(p->index);
    assignIfHuman(p);
}

// After a jump in the dribble: the holder runs on toward the ball once the
// recovery motion allows; anyone else goes back to what he was doing.
void recoveryStep(PersonRecord* p) {
    mtPersonSetAttention(p->index, 1);
    actApplyMotionFacing(p->index);
    actChargeKickPower(p->index);
    if (BallHolder == p->index && mtMotionFrameOf(p) >= 16.0f) {
        // This flip counts only if he runs straight on with motion 106; for the turn, 109, the
        // mirror is set afresh from the side the ball is on.
        if (mtMotionIdOf(p) == 127) p->motion->mirror ^= 1;
        p->facing = uint16_t(mtAngleApproachScaled(p->angleToBall, p->facing, 4096));
        if (mtAngleDiffAbs(p->facing, p->angleToBall) < 23) {
            start(p, 106, 3);
        } else {
            p->motion->mirror = mtAngleAhead(p->facing, p->angleToBall) ? 1 : 0;
            start(p, 109, 3);
        }
        p->turnGoal = p->angleToBall;
        p->moveDir = p->facing;
        if (p->resumeState == MT_RESUME_NONE)
            mtSetActionState(p, ACT_1_RUN, 0);
        else
            actRestoreSavedState(p->index);
        return;
    }
    if (sysMotionEnded(p->motion)) {
        start(p, 0, 0);
        if (p->resumeState == MT_RESUME_NONE)
            mtSetActionState(p, ACT_0_STAND, 0);
        else
            actRestoreSavedState(p->index);
    }
    actDispatchCommand(p->index, 22);
}

}  // namespace

void st34Header(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    plBallMeetPointWith(p->index, -640);
    const int f = int(p->motion->frame);
    switch (p->actionStep) {
    case 0:
        p->actionStep = 1;
        riseStep(p, f);
        break;
    case 1: riseStep(p, f); break;
    case 2: comeDownStep(p, f); break;
    case 3: landedStep(p); break;
    case ACT_LANDING_RECOVERY_STEP: recoveryStep(p); break;
    default: break;
    }
    actNotifyKickRequest(p->index, p->kickPower);
}

void actClampVelY512(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->velY = p->velY < -512.0f ? -512.0f : p->velY > 512.0f ? 512.0f : p->velY;
}

// There is more room upward (negative) than downward: a base step of 64 gives -320 to 128.
void actClampVelYToStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float step = sysMotionBankPtr->baseFrameStep;
    p->velY = p->velY < -5.0f * step ? -5.0f * step : p->velY > 2.0f * step ? 2.0f * step : p->velY;
}

int actTryLateReceive(int person) {
    if (mtBall->touchKind == 4 || mtBall->touchKind == 8) return 0;
    return taiTryReceiveBallLate(person);
}

// Builds a lift from goal distance and body size, then corrects and limits it by dy, the ball's
// height above the head. BodyPoint must already hold the current contact point. Backward motions
// may also move the ball.
int32_t actHeaderLift(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t s = strikeSkill(p);
    const int32_t fd = int32_t(std::sqrt(double(p->oppGoalDist2)));
    const float dyf = BodyPoint[1] - mtBall->predY[0];  // > 0: the ball above the head
    const int32_t dy = int32_t(dyf);
    const int32_t aer = aerialSkill(p);
    int32_t lift = mtRandom((99 - s) / 3);
    lift += mtRandom(8);
    // Close to goal the lift goes down, farther out up: without the draws, distance 1024 gives -4
    // - 8 = -12 and 3072 gives +4.
    if (fd <= 2048)
        lift += -4 - (2048 - fd) / (128 - mtRandom((99 - s) / 5));
    else
        lift += fd / (768 - mtRandom(99 - s));
    const int32_t size = shot::bodySize(p);
    if (148 + size > 180) lift -= (size - 32) / (mtRandom(3) + 3);
    const uint32_t m = mtMotionIdOf(p);
    if (m == 119 || m == 131 || m == 146) {
        // Backward headers go up by 24 to 48 and skip the height cases below. A ball under the
        // contact point is raised to it.
        lift = mtMaxInt(lift, 24);
        if (mtBall->pos[1] > BodyPoint[1]) mtBall->pos[1] = BodyPoint[1];
        return mtMinInt(lift, 48);
    }
    if (m == 125 || m == 150) {
        lift = BodyPoint[1] <= mtBall->predY[0] ? mtRandom(16) - 24 : mtMaxInt(lift, 8);
    } else if (dy < 1 && (dy <= -4 || (mtChance(int16_t(aer)) && (!p->contactFlag || mtChance(int16_t(aer - 40)))))) {
        if (dy < -8 && (dy < -24 || mtChance(int16_t(aer - 40)))) {
            lift = lift + mtRandom(12) - 28;
            // Here fd / 128 is at most 15, so the sum can only lower a lift that is not yet steep
            // enough.
            if (lift >= -15 && fd < 2048 && !p->contactFlag && !plSectorClear(p->index, mtBall->prevDir, 32, 262144))
                lift = fd / 128 - mtRandom(8) + lift - 16;
        } else if (dy < -8) {
            // w is -4 or -3, so the chance is the aerial skill less 40 or less 30.
            const int32_t w = int32_t((shot::param(p, 5) >> 30) & 1u) - 4;
            lift = mtChance(int16_t(aer + 10 * w)) ? lift - mtRandom(12) : lift + mtRandom(8) + 4;
        } else {
            lift = lift + mtRandom(8) + 4;
        }
    } else if (dy >= 20 && !(dy < 36 && mtChance(int16_t(aer - 80)))) {
        lift = lift + mtRandom(32) + 15;
    } else if (dy >= 16 && !mtChance(int16_t(s))) {
        lift += dy >= 24 ? mtRandom(2 * dy) + 2 * dy : mtRandom(2 * dy) + dy;
    } else {
        lift = lift + mtRandom(16) + 16;
    }
    // From here dy overrules the choice above: 24 or more draws a fresh upward lift, below -24
    // forces -32 or lower, and -9 to -24 allows at most half of dy, so -20 gives -10 or lower.
    int32_t l2 = int32_t(dyf * 0.25f + float(lift));
    if (dy >= 24) l2 = mtRandom(24) + 24;
    if (dy < -24)
        l2 = l2 > -32 ? -32 - mtRandom(16) : mtMinInt(l2, dy / 2);
    else if (dy < -8)
        l2 = mtMinInt(l2, dy / 2);
    if (std::abs(dy) > 8) return mtMinInt(l2, 48);
    // A nearly level contact that keeps the ball's direction also keeps its vertical movement:
    // vertSpeed 3760 with the factor at 5 gives a lift of about -10.
    if (mtAngleDiffAbs(mtBall->dir, dir) < 33 && std::fabs(mtBall->vertSpeed) > 3008.0f)
        return mtMinInt(int32_t(float(mtRandom(4) + 5) * mtBall->vertSpeed * -0.0005319149f), 48);
    if (l2 > 16)
        l2 = 16 + mtRandomSpread(8);
    else if (l2 < -16)
        l2 = -16 + mtRandomSpread(8);
    return mtMinInt(l2, 48);
}
