/*
 * Brings a moving person to a stand, facing or heading a wanted way. actStopAndTurn picks the
 * ending from the current motion, the speed and the angle to the new direction, and writes the
 * mirror, goals, turn rate and hold time. actStopToIdle then has to be called step after step: it
 * moves the person according to those values, swaps in the standing motion when the ending is
 * over, and answers 1 once the stop is done. Both take their standing motion from actStandMotion.
 */
#include "match/actions/turn/stopping.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <initializer_list>

#include "match/actions/actions.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

// The index is not checked, so n must lie inside the table. Where a count can grow past 32,
// taiFramesToSteps is used instead.
uint8_t T(int n) { return FrameStepTable[n]; }

// Doubled because the header counts in units of two motion frames, while starts and c->frame use
// single ones. Without a header the result is 0, so a jump to it goes to the motion's beginning.
int sectionEnd(uint32_t m) {
    const MotionHeader* h = sysMotionGetHeader(int(m));
    return h ? 2 * h->sectionEnd : 0;
}

// The start frame is a single byte, so 256 would wrap to 0. Code that writes c->frame directly is
// not bound by this.
void start(MotionCtrl* c, uint32_t m, int frame) { sysMotionStart(c, int(m), uint8_t(frame & 255)); }
void blend(MotionCtrl* c, int frames) { sysMotionBlendFromPose(c, frames); }
void jumpToSectionEnd(MotionCtrl* c) {
    const float se = float(sectionEnd(c->motionId));
    // Moves forward only; a motion already past its section end keeps its frame and is not played
    // back.
    if (c->frame < se) c->frame = se;
}

// Side m: the mirror that makes a turn lead from the movement toward dir.
void sideM(PersonRecord* p, uint32_t dir) { p->motion->mirror = mtAngleAhead(p->moveDir, dir) ? 1 : 0; }

// The movement swung a quarter turn to the mirrored side, then toward dir by at most 6144.
uint16_t pivotGoal(const PersonRecord* p, uint32_t dir) {
    // Reads the mirror, so sideM has to run first. With moveDir 0 and the mirror clear the quarter
    // turn is 16384: a dir of 20000 is within reach and is returned as it is, while 30000 gives
    // 16384 + 6144 = 22528.
    const uint32_t g = (p->motion->mirror ? p->moveDir - 16384u : p->moveDir + 16384u) & 0xFFFFu;
    return uint16_t(mtAngleApproach(dir, g, 6144));
}

uint16_t rateOver20(const PersonRecord* p) {
    // The turnGoal must be set before this call. The rate has no sign; the turning code takes the
    // sense from the mirror or from the goal.
    return uint16_t(plDivByCount(int32_t(mtAngleDiff(p->facing, p->turnGoal)), T(20), 0));
}

// The fallback for motions without an ending of their own, and for cases that break out of the
// switch. It splits by speed: below 512 the person simply stands, above 3328 he needs a running
// stop, and in between a short turn will do. Angles md and fd are in 1/256 of a turn.
void generalRule(int person, PersonRecord* p, uint32_t dir, uint32_t md, uint32_t fd, bool referee) {
    MotionCtrl* c = p->motion;
    const int32_t v = p->runSpeed;
    const uint32_t fm = mtAngleDiffAbs(p->facing, p->moveDir);
    if (v < 512) {
        const uint32_t stand = actStandMotion(person, referee);
        // Starting the motion again on every call would hold it at frame 0, so a standing motion
        // that is already right is left running.
        if (c->motionId != stand) {
            start(c, stand, 0);
            blend(c, 4);
        }
        return;
    }
    if (v > 3328) {
        // A narrow window above 3328: with tiredness 0 it ends at 3840, with 20 at 3600, and from
        // 43 upward it is empty and the rules below decide.
        if (v < (320 - int32_t(p->tiredness)) * 12 && fm < 33) {
            if (md < 32) {
                // Starting two frames past the section end goes straight into the closing part of
                // the motion.
                start(c, 696, sectionEnd(696) + 2);
                blend(c, 4);
                return;
            }
            if (md < 80) {
                sideM(p, dir);
                p->turnGoal = pivotGoal(p, dir);
                p->turnRate = rateOver20(p);
                start(c, 191, sectionEnd(191) + 2);
                blend(c, 4);
                return;
            }
        }
        if (md < 41 && fm < 33) {
            start(c, 704, 60);
            p->motionSpeed = v;
            blend(c, 6);
            return;
        }
        if (fm < 96) {
            if (md > 96) {
                // The facing is brought up to date first because the mirror on the next line is
                // chosen from it.
                plTurnFacingForMotion(person);
                c->mirror = mtAngleAhead(dir, p->facing) ? 0 : 1;
                start(c, 188, 0);
                actSetTurnRate(person, dir);
                // The new direction goes into faceGoal while turnGoal keeps the movement: the
                // person turns on the spot and still slides the old way.
                p->faceGoal = uint16_t(dir);
                p->turnGoal = p->moveDir;
            } else {
                if (fm <= 32)
                    sideM(p, dir);
                else
                    c->mirror = mtAngleAhead(p->facing, dir) ? 1 : 0;
                sysMotionBlendToPose(c, 200, 4.0f, 6);
                // Limits the change of movement to 20480, or 112.5 degrees, however far away dir
                // is.
                p->turnGoal = uint16_t(mtAngleApproach(dir, p->moveDir, 20480));
                actSetTurnRate(person, p->turnGoal);
            }
            p->motionSpeed = v;
            blend(c, 6);
            return;
        }
        // The person faces well away from his movement here, so the turn goes through motion 1,
        // entered at its section end.
        start(c, 1, sectionEnd(1));
        p->turnGoal = uint16_t(dir);
        return;
    }
    if (md >= 96 && fd >= 96) {
        start(c, 910, 0);
        c->mirror = mtAngleAhead(dir, p->facing) ? 0 : 1;
        actSetTurnRate(person, dir);
        blend(c, 16);
        return;
    }
    if (md >= 48) {
        c->mirror = mtAngleAhead(dir, p->moveDir) ? 1 : 0;
        if (fd <= 32) {
            start(c, 294, 0);
            blend(c, 6);
            // Set after the start and the blend, since the start would put the frame back to 0.
            c->frame = float(sectionEnd(294));
        } else if (v < 1664) {
            start(c, 911, 0);
            blend(c, 10);
            p->turnGoal = uint16_t(c->mirror ? p->moveDir + 16384u : p->moveDir - 16384u);
            p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 90));
        } else {
            start(c, 193, 0);
            // 193 is used with the opposite mirror to 911, yet both get the same goal: a mirror of
            // 1 gives 911 moveDir + 16384, and once flipped to 0 gives 193 the same. Adding 49152
            // equals subtracting 16384 on a 65536 circle.
            c->mirror ^= 1;
            blend(c, 6);
            p->turnGoal = uint16_t(c->mirror ? p->moveDir + 49152u : p->moveDir + 16384u);
            p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 90));
        }
        return;
    }
    start(c, actStandMotion(person, referee), 0);
    blend(c, 6);
    // While this time lasts, standingRule lets the speed fade by a tenth per step and does not
    // brake hard.
    p->holdTimer = T(4);
}

// The start of a turn that ends in 188 (the turn on the spot).
void startTurn188(int person, PersonRecord* p, uint32_t dir, int position) {
    // A position of 0 or more enters 188 at the point the old motion had reached; -1 starts it
    // from the beginning.
    if (position >= 0)
        sysMotionStartAtPos(p->motion, 188, position);
    else
        start(p->motion, 188, 0);
    p->motionSpeed = p->runSpeed;
    actSetTurnRate(person, dir);
    p->faceGoal = uint16_t(dir);
    p->turnGoal = p->moveDir;
}

}  // namespace

uint32_t actStandMotion(int person, bool referee) {
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    // These situations override everything else, whatever the person is doing.
    if (s == 6 || s == 7 || s == 10 || s == 12) return 1161;
    const PersonRecord* p = mtPerson(uint32_t(person));
    // The referee flag matters for index 0 alone. actStopAndTurn passes true and actStopToIdle
    // passes false, so that person can get a different standing motion from each.
    if (p->actionState == ACT_7_MOVE_TO_POSITION || (referee && p->index == 0)) return MOTION_STAND;
    return 0;
}

void actStartMotionAtSectionEnd(int person, uint32_t motion) {
    MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (!c) return;
    start(c, motion, 0);
    // Writing the frame after a start at 0 gets round the byte limit on start frames.
    c->frame = float(sectionEnd(motion));
    blend(c, 4);
}

void actStopAndTurn(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    // Wraps the direction so that callers may pass sums beyond 65535.
    dir &= 0xFFFFu;
    const uint32_t md = mtAngleDiffAbs(dir, p->moveDir), fd = mtAngleDiffAbs(dir, p->facing);
    const int32_t v = p->runSpeed;
    uint32_t m = c->motionId;
    // A person who already stands is just slowed down; the requested direction has no effect.
    if (mtMotionIn(m, {MOTION_STAND, 0, 274, 302, 423})) {
        plDecelerate(person, 1024);
        return;
    }
    // These motions are cut short in favour of standing, with a hold time so that the remaining
    // speed fades.
    if (mtMotionIn(m, {277, 278, 279, 280, 281, 283, 284, 285, 286, 290, 291, 292, 293, 296, 297, 299, 300, 421, 193,
                   707, 978})) {
        start(c, actStandMotion(person, true), 0);
        blend(c, 6);
        p->holdTimer = T(5);
        return;
    }
    switch (m) {
    case 287:
    case 294:
        // At speed, and outside open play, the motion's own ending is played; otherwise the person
        // goes straight to standing. Both ways keep the movement as the goal.
        if (v >= 2048 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY)
            c->frame = float(sectionEnd(m));
        else
            start(c, actStandMotion(person, true), 0);
        p->turnGoal = p->moveDir;
        blend(c, 6);
        return;
    case 912:
        if (md > 48) break;
        {
            // A faster person gets a longer blend and an equally long hold: speed 3000 gives 5 + 4
            // = 9.
            const int k = v / 512 + 4;
            sysMotionBlendToPose(c, MOTION_STAND, 0.0f, k);
            p->holdTimer = uint8_t(k > 32 ? taiFramesToSteps(k) : T(k));
        }
        return;
    case 913:
        sysMotionBlendToPose(c, MOTION_STAND, 0.0f, 8);
        p->holdTimer = T(3);
        return;
    case 915:
        if (md < 48) {
            c->frame = 88.0f;
            return;
        }
        start(c, 911, 0);
        c->mirror = mtAngleAhead(dir, p->facing) ? 1 : 0;
        p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 90));
        p->turnGoal = uint16_t(c->mirror ? p->moveDir + 16384u : p->moveDir - 16384u);
        return;
    case 696:
        // A break from here or from the other cases leads to generalRule at the bottom, not to the
        // end of the function.
        if (md >= 32) break;
        c->frame = float(sectionEnd(696));
        return;
    case 43:
    case 45:
    case 704:
        if (m != 704) {
            // 43 and 45 are first turned into 704 at the same phase, so that the ending below
            // suits all three.
            sysMotionSwitchKeepPhase(c, 704, c->frame);
            m = 704;
        }
        if (md >= 22) break;
        if (sysMotionGetPos(c) < 5000) c->mirror ^= 1;
        jumpToSectionEnd(c);
        p->motionSpeed = v;
        return;
    case 897:
    case 899:
        start(c, actStandMotion(person, true), 0);
        plDecelerate(person, 1024);
        return;
    case 183:
        // Keeps the position reached in 183, so the change to 188 does not start the turn over.
        startTurn188(person, p, dir, sysMotionGetPos(c));
        return;
    case 188:
    case 107:
        // These already turn the person, and a new start would throw away the progress made.
        return;
    case 3:
        c->mirror = mtAngleAhead(dir, p->facing) ? 0 : 1;
        startTurn188(person, p, dir, -1);
        return;
    case 17:
    case 20:
    case 190:
        // Stops out of a run. Above 96 the person turns on the spot, from 23 to 96 he pivots
        // through 182, and below that he brakes straight ahead.
        if (md > 96) {
            plTurnFacingForMotion(person);
            startTurn188(person, p, dir, -1);
            blend(c, 6);
        } else if (md >= 23) {
            sideM(p, dir);
            start(c, 182, sectionEnd(182) + 2);
            p->turnGoal = pivotGoal(p, dir);
            p->turnRate = rateOver20(p);
        } else if (v > mtTiredSpeed(p, 7424)) {
            start(c, 706, 4);
        } else if (v <= (448 - int32_t(p->tiredness)) * 12) {
            start(c, 696, sectionEnd(696));
        } else {
            start(c, 708, 10);
        }
        return;
    case 191:
        if (md < 23 || md >= 80) break;
        p->turnGoal = pivotGoal(p, dir);
        p->turnRate = rateOver20(p);
        c->frame = float(sectionEnd(191) + 2);
        blend(c, 4);
        return;
    case 182:
    case 194:
    case 195:
    case 196:
    case 197:
    case 198:
        if (m != 182) {
            sysMotionSwitchKeepPhase(c, 182, c->frame);
            m = 182;
        }
        // Only the middle band from 41 to 79 moves on to 200 here; smaller and larger angles take
        // the general rule, by now with motion 182 running.
        if (md < 41 || md >= 80) break;
        sideM(p, dir);
        sysMotionBlendToPose(c, 200, 4.0f, 6);
        if (p->actionState == ACT_7_MOVE_TO_POSITION) p->actionStep = 11;  // the move state's turn out of the run
        p->turnGoal = uint16_t(c->mirror ? p->moveDir - 16384u : p->moveDir + 16384u);
        actSetTurnRate(person, p->turnGoal);
        p->motionSpeed = v;
        p->specialMove = T(2);
        return;
    case 276:
        p->motionSpeed = v;
        c->mirror = mtAngleAhead(dir, p->moveDir) ? 0 : 1;
        c->frame = float(sectionEnd(276));
        p->turnGoal = uint16_t(c->mirror ? p->moveDir + 49152u : p->moveDir + 16384u);
        return;
    case 1:
        if (v <= 2048) {
            // Speed 2048 gives a blend of 4 and the matching hold time; near a standstill it is 2.
            const int k = v / 1024 + 2;
            sysMotionBlendTo(c, int(actStandMotion(person, true)), 0.0f, k);
            p->holdTimer = T(k);
        } else {
            p->turnGoal = uint16_t(dir);
            jumpToSectionEnd(c);
        }
        return;
    case 2:
        p->turnGoal = uint16_t(dir);
        p->wantDir = 113;
        jumpToSectionEnd(c);
        return;
    case 93:
        // 93 is the turn-back that actBallSteerTouch starts; it ends through the closing part of
        // motion 1.
        start(c, 1, sectionEnd(1));
        p->turnGoal = uint16_t(dir);
        return;
    case 106:
        if (v >= 2048) break;
        start(c, actStandMotion(person, true), 0);
        blend(c, 6);
        p->holdTimer = T(4);
        return;
    default:
        break;
    }
    generalRule(person, p, dir, md, fd, true);
}

namespace {

// Turning up by s (+ with the mirror clear), every frame, or toward a goal.
void turnUp(PersonRecord* p, uint32_t s) {
    p->facing = uint16_t(p->motion->mirror ? p->facing - s : p->facing + s);
}
void turnDownToward(PersonRecord* p, uint32_t s, uint32_t g) {
    // Lands exactly on the goal once a step would reach or pass it: facing 1000, goal 900 and step
    // 300 give 900. The mirror works the other way round from turnUp.
    if (mtAngleDiff(p->facing, g) <= s)
        p->facing = uint16_t(g);
    else
        p->facing = uint16_t(p->motion->mirror ? p->facing + s : p->facing - s);
}
void stepToward(PersonRecord* p, uint32_t g, uint32_t s) { p->facing = uint16_t(mtAngleApproach(g, p->facing, s)); }

// Bundles what the endings in actStopToIdle share. b is the blend into standing, 8 when settling
// and 4 otherwise.
struct Stop {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint8_t settle;
    int b;
    void stand() {
        start(c, actStandMotion(person, false), 0);
        blend(c, b);
    }
    // With settle, the state-7 waiting step (and its wait when asked).
    void settleInto(int step, bool wait) {
        if (!settle) return;
        if (wait) p->stateTimer = actMoveWaitFrames(person);
        // Step 0 means leave actionStep alone, so finish(0) sets the wait but no new step.
        if (step) p->actionStep = uint16_t(step);
    }
    uint32_t finish(int step) {
        stand();
        p->runSpeed = 0;
        settleInto(step, true);
        return 1;
    }
    uint32_t standingRule() {
        // The fade shrinks 3000 to 2700 and then 2430, and the answer stays 0 even if the speed
        // runs out, because the hold time must end first. After that the braking goes on until the
        // speed is exactly 0.
        if (p->holdTimer) {
            p->runSpeed = p->runSpeed * 90 / 100;
            return 0;
        }
        plDecelerate(person, 1024);
        settleInto(5, true);
        return p->runSpeed == 0 ? 1 : 0;
    }
};

}  // namespace

uint32_t actStopToIdle(int person, uint8_t settle) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    // Without a motion the answer is 0, the same as for a stop still under way, so a caller
    // waiting for 1 would keep waiting.
    if (!c) return 0;
    Stop s{person, p, c, settle, settle ? 8 : 4};
    p->runDir = p->moveDir;
    const uint32_t m = c->motionId;
    const float f = c->frame;
    switch (m) {
    case 36:
    case 709:
        actApplyMotionFacing(person);
        // The end of these motions is not yet the end of the stop: the answer is 0, and
        // standingRule finishes the job in later calls.
        if (sysMotionEnded(c)) {
            p->subStep = 129;
            s.stand();
        }
        return 0;
    case 908:
        s.stand();
        p->holdTimer = T(4);
        return 1;
    case 910:
    case 188:
        // Turns by the fixed rate without looking at a goal, so the rate set at the start must fit
        // the motion's length.
        turnUp(p, p->turnRate);
        actApplyMotionMovement(person);
        return sysMotionEnded(c) ? s.finish(m == 188 ? 5 : 0) : 0;
    case 911:
        stepToward(p, p->turnGoal, p->turnRate);
        actApplyMotionMovement(person);
        return sysMotionEnded(c) ? s.finish(0) : 0;
    case 913:
        // Stops turning within 4096, or 22.5 degrees, of the goal, leaving a small difference in
        // the facing.
        if (mtAngleDiff(p->facing, p->turnGoal) > 4096) stepToward(p, p->turnGoal, p->turnRate);
        actApplyMotionMovement(person);
        return sysMotionEnded(c) ? s.finish(4) : 0;
    case 915:
        p->runSpeed = p->runSpeed * 90 / 100;
        return sysMotionEnded(c) ? s.finish(4) : 0;
    case 708: {
        // The brake eases off in three stages and never stops the person
        // before the motion does.
        const int32_t pct = f <= 6.0f ? 95 : 90, floor = f <= 6.0f ? 2304 : f <= 19.0f ? 1536 : 1024;
        // At frame 3 a speed of 2400 would fall to 2280 and is held at 2304. The floor also lifts
        // a slower person up to it.
        const int32_t v = p->runSpeed * pct / 100;
        p->runSpeed = v > floor ? v : floor;
        if (!sysMotionEnded(c)) return 0;
        s.stand();
        s.settleInto(5, true);
        return 1;
    }
    case 704: {
        // The movement follows the facing throughout, so any turn in the motion bends the path
        // with it.
        p->moveDir = p->facing;
        if (f >= 80.0f) {
            const MotionHeader* h = sysMotionGetHeader(704);
            if (h) p->motionSpeed = h->speedWord;
        }
        actApplyMotionMovement(person);
        if (!sysMotionEnded(c)) return 0;
        s.stand();
        p->runSpeed = 0;
        s.settleInto(5, false);
        return 1;
    }
    case 706:
        actApplyMotionFacing(person);
        // Ends at frame 24 without waiting for the motion to finish. The speed is not cleared
        // here, unlike in finish.
        if (f < 24.0f) return 0;
        s.stand();
        s.settleInto(4, true);
        return 1;
    case 191:
    case 696:
        if (m == 191) turnUp(p, p->turnRate);
        actApplyMotionMovement(person);
        return sysMotionEnded(c) ? s.finish(5) : 0;
    case 182:
    case 193:
    case 291:
    case 293:
    case 294:
    case 296:
    case 297:
        stepToward(p, p->turnGoal, p->turnRate);
        actApplyMotionMovement(person);
        return sysMotionEnded(c) ? s.finish(5) : 0;
    case 192: {
        // The goal is worked out anew from moveDir on each step, so moveDir must stay put until
        // the motion ends; the line that hands it turnGoal comes after that.
        const uint32_t g = (c->mirror ? p->moveDir - 16384u : p->moveDir + 16384u) & 0xFFFFu;
        p->facing = uint16_t(mtAngleApproachScaled(g, p->facing, 3072));
        plDecelerate(person, 1024);
        if (!sysMotionEnded(c)) return 0;
        s.stand();
        p->moveDir = p->runDir = p->turnGoal;
        s.settleInto(4, true);
        return 1;
    }
    case 200:
        stepToward(p, p->turnGoal, p->turnRate);
        actApplyMotionMovement(person);
        if (!sysMotionEnded(c)) return 0;
        s.stand();
        // The standing motion begins unmirrored, and the movement takes over the goal that the
        // facing has been turning to.
        c->mirror = 0;
        p->moveDir = p->runDir = p->turnGoal;
        s.settleInto(5, true);
        return 1;
    case 276:
    case 1:
        p->facing = uint16_t(mtAngleApproachScaled(p->turnGoal, p->facing, 4096));
        actApplyMotionMovement(person);
        if (!sysMotionEnded(c)) return 0;
        // Motion 1 ends at a full stop, while 276 keeps its remaining speed.
        if (m == 1) return s.finish(5);
        s.stand();
        s.settleInto(5, true);
        return 1;
    case 2:
        actApplyMotionMovement(person);
        return sysMotionEnded(c) ? s.finish(5) : 0;
    case 284:
        actApplyMotionMovement(person);
        if (sysMotionEnded(c)) {
            s.stand();
            p->holdTimer = T(2);
            p->specialMove = 0;
        }
        return 0;
    case 107:
        if (sysMotionEnded(c)) {
            // 107 runs on into the motion chained to it, so the answer stays 0 and the next call
            // is handled by that motion's own case.
            sysMotionChainNext(c);
            return 0;
        }
        turnDownToward(p, p->turnRate, p->turnGoal);
        actApplyMotionMovement(person);
        return 0;
    case 0:
    case MOTION_STAND:
    case 274:
        return s.standingRule();
    default:
        // A motion with no ending of its own is replaced by standing at once, and the same call
        // already applies the hold or the braking.
        s.stand();
        return s.standingRule();
    }
}
