// Walk-cycle steps: one frame of walking toward a direction (or along one
// while facing another), with the walk cycle, the turns on the spot, the
// backward step and the slowing step; a person faster than a walk goes to
// the run step.
#include "match/control/motion/walk.h"
#include "match/core/reads.h"

#include "match/control/motion/walk_kit.h"

#include "match/actions/actions.h"
#include "match/actions/position/positionkit.h"
#include "match/actions/turn/stopping.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/special.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"

using namespace poskit;

using namespace walkkit;


// Moves a walking person one frame per call, with subStep carrying the state from one call to the
// next. A special move may take the frame first, then the shared handlers, then the case for the
// current sub-step. A case whose expected motion is no longer playing breaks out to the choice at
// the end, which picks a new motion from speed and angle. Both functions use the same sub-step
// numbers, and turnGoal, turnRate and the mirror set when a turn starts are read by the frames
// that follow.
void plStepMotion908Dir(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    dir &= 0xFFFFu;
    if (p->specialMove && plSpecialMoveStep(person, dir, 256) == 1) return;
    p->runDir = p->moveDir;
    const uint32_t A = mtAngleDiff(p->facing, dir);
    bool handled = false;
    // True ends the frame. False with handled set means the sub-step was a shared one that is
    // finished or has lost its motion, so the switch is skipped and the choice runs at once.
    if (sharedHandler(person, p, c, dir, false, handled)) return;
    if (!handled) {
        switch (p->subStep) {
        case 23:
            if (!playing(c, 747)) break;
            if (turnOutEnded(person, p, c)) {
                sysMotionStartAtPos(c, 908, 0);
                p->moveDir = p->facing;
                p->subStep = 128;
            }
            return;
        case 128:
            if (!playing(c, 908)) break;
            sysMotionKeepInLoop(c);
            // More than 18432 (101.25 degrees) off is too far to steer while walking, so the
            // person stops first. From 2048 (11.25 degrees) at 832 or faster, sub-step 130 takes
            // the turn, but not before the motion reaches its section start.
            if (A > 18432) {
                actStopAndTurn(person, dir);
                p->subStep = 129;
            } else if (sectionReached(c) && p->runSpeed >= 832 && A >= 2048) {
                p->turnGoal = uint16_t(dir);
                p->subStep = 130;
                plApproachRunSpeed(person, 1331, int32_t(p->tiredness) + 32);
            } else {
                if (c->frame >= 12.0f) p->facing = p->moveDir = approach(dir, p->facing, 192);
                actApplyMotionMovement(person);
            }
            return;
        case 131:
            if (!playing(c, 913)) break;
            sysMotionKeepInLoop(c);
            // The backward step keeps the back toward the travel: for dir 10000 the facing goal is
            // 42768.
            p->facing = approach(dir + 32768u, p->facing, 1024);
            actApplyMotionMovement(person);
            if (sysMotionIsAtPos(c, 0)) {
                start(c, 914, 0);
                c->mirror = ((dir - p->angleToBall) & 0xFFFFu) <= 32768u ? 1 : 0;
                p->turnGoal = uint16_t(dir);
                p->turnRate = uint16_t(plTurnRateToDir(person, dir));
                // turnBySide takes its side from c->mirror and its size from turnRate, so both
                // must be set before this first turning step.
                turnBySide(p, p->turnRate);
                blend(c, 6);
                p->subStep = 132;
            }
            return;
        case 132:
            if (!playing(c, 914)) break;
            turnOut(person, p, c, false);
            return;
        case 133:
            if (!playing(c, 711)) break;
            slowing(p, c, false);
            return;
        case 144:
            if (!playing(c, 915)) break;
            sysMotionKeepInLoop(c);
            if (A > 18432) {
                actStopAndTurn(person, p->angleToBall);
                p->subStep = 129;
                return;
            }
            if (c->frame >= 12.0f) p->facing = p->moveDir = approach(dir, p->facing, 160);
            actApplyMotionMovement(person);
            return;
        default: break;
        }
    }
    // The choice.
    if (fastRun(person, p, c, p->angleToBall)) return;
    const bool openPlay = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    if (p->runSpeed >= 1024) {
        // At 1024 or more the stride carries on only if the person faces within 45 degrees of dir
        // and moves almost along the facing. In open play at speed 2000 with A at 4000, cycle 915
        // takes over at the same frame; with A at 9000 the person stops.
        if (A <= 8192 && mtAngleDiffAbs(p->facing, p->moveDir) < 16) {
            if (p->runSpeed > 3072) {
                start(c, 711, 0);
                p->subStep = 133;
            } else if (openPlay) {
                sysMotionSwitchKeepPhase(c, 915, c->frame);
                p->subStep = 144;
            } else {
                sysMotionSwitchKeepPhase(c, 908, c->frame);
                p->subStep = 128;
            }
        } else {
            actStopAndTurn(person, p->angleToBall);
            p->subStep = 129;
        }
        return;
    }
    // Below 1024 the angle alone decides: above 135 degrees the turn-around, above 45 the turn
    // 748, otherwise the walk. An angle of 10000 therefore starts 748.
    if (A > 24576) {
        turnAround(person, p, c, dir);
        return;
    }
    if (A > 8192) {
        plStartTurn748(person, dir);
        return;
    }
    // A person already playing 908 stays in it even in open play, and a cycle that is playing is
    // not restarted, which would jerk the stride.
    if (openPlay && !playing(c, 908)) {
        if (!playing(c, 915)) {
            start(c, 915, 0);
            blend(c, 4);
        }
        p->subStep = 144;
    } else {
        if (!playing(c, 908)) {
            start(c, 908, 0);
            blend(c, 2);
        }
        p->subStep = 128;
    }
    p->motionSpeed = 3072;
    p->moveDir = p->facing;
    walkTimer(p);
}

void plStepMotion908Dir2(int person, uint32_t moveDir, uint32_t faceDir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const uint32_t M = moveDir & 0xFFFFu, F = faceDir & 0xFFFFu;
    if (p->specialMove && plSpecialMoveStep(person, M, 256) == 1) return;
    const uint32_t A = mtAngleDiff(p->facing, M);
    // A tells how far the body must turn to walk forward along M, C how far travel and wanted
    // facing lie apart. C picks between the forward walk and the backward step.
    const uint32_t C = mtAngleDiffAbs(M, F);
    bool handled = false;
    if (sharedHandler(person, p, c, M, true, handled)) return;
    if (!handled) {
        switch (p->subStep) {
        case 23:
            if (!playing(c, 747)) break;
            if (turnOutEnded(person, p, c)) {
                sysMotionChainNext(c);
                p->subStep = 128;
            }
            return;
        case 128:
            if (!playing(c, 908)) break;
            sysMotionKeepInLoop(c);
            if (p->runSpeed > 1024 && A > 18432) {
                actStopAndTurn(person, M);
                p->subStep = 129;
                return;
            }
            if (sectionReached(c) && p->runSpeed >= 832 && A >= 2048) {
                p->turnGoal = uint16_t(M);
                p->subStep = 130;
                plApproachRunSpeed(person, 1664, int32_t(p->tiredness) + 32);
                return;
            }
            if (c->frame >= 12.0f) p->facing = p->moveDir = approach(M, p->facing, 32);
            actApplyMotionMovement(person);
            // Travel and facing agree, so the frame is done. Otherwise the choice below runs in
            // this same call, after the movement, to go over to the backward step.
            if (C < 96) return;
            break;
        case 131:
            // The backward step starts at C >= 96 but is left at 88 or less, so an angle wavering
            // between the two does not flip the motion each frame.
            if (!playing(c, 913) || C <= 88) break;
            sysMotionKeepInLoop(c);
            if (ended(c)) c->frame = float(sysMotionSectionStart(913));
            p->facing = approach(M + 32768u, p->facing, 1024);
            actApplyMotionMovement(person);
            return;
        case 132:
            if (!playing(c, 914)) break;
            turnOut(person, p, c, true);
            return;
        case 133:
            if (!playing(c, 711)) break;
            slowing(p, c, true);
            return;
        default: break;
        }
    }
    // The choice.
    if (fastRun(person, p, c, F)) return;
    // Below 1024, the code past this block is reached only with A under 8192 and C from 57 to 95;
    // wider turns and a closer match return from inside it.
    if (C < 96) {
        if (p->runSpeed < 1024) {
            if (A >= 24576) {
                plStartTurn747(person, M);
                return;
            }
            if (A >= 8192) {
                plStartTurn748(person, M);
                return;
            }
            if (C < 57) {
                start(c, 908, 0);
                blend(c, 8);
                p->moveDir = p->facing;
                walkTimer(p);
                p->subStep = 128;
                return;
            }
        }
        const uint32_t gap = mtAngleDiffAbs(p->facing, p->moveDir);
        if (p->runSpeed > 3072 && gap < 17) {
            // The mirror follows the half of the cycle now playing, so it must be read before
            // start replaces the motion.
            c->mirror = sysMotionGetPos(c) < 5000 ? 1 : 0;
            start(c, 711, 0);
            p->subStep = 133;
        } else if (playing(c, 913)) {
            start(c, 914, 0);
            c->mirror = ((M - F) & 0xFFFFu) <= 32768u ? 1 : 0;
            p->turnGoal = uint16_t(M);
            p->turnRate = uint16_t(plTurnRateToDir(person, M));
            p->subStep = 132;
            turnBySide(p, p->turnRate);
        } else if (p->runSpeed <= 1024 || (A <= 8192 && gap < 33)) {
            sysMotionSwitchKeepPhase(c, 908, c->frame);
            p->subStep = 128;
        } else {
            actStopAndTurn(person, F);
            // Sub-step 24 holds the frame until actStopToIdle reports the end and then makes a new
            // choice in that same frame, whereas 129 first clears runSpeed and subStep and waits
            // for the next call.
            p->subStep = 24;
        }
        return;
    }
    if (playing(c, 908) || playing(c, 912) || playing(c, 915)) {
        // Turns the back toward the travel. With M 0 and F 30000 the goal is 32768, F - goal wraps
        // to 62768 and mirror becomes 1. This is one first step; sub-step 131 brings the facing
        // the rest of the way.
        p->turnGoal = uint16_t(M + 32768u);
        c->mirror = ((F - p->turnGoal) & 0xFFFFu) > 32768u ? 1 : 0;
        p->turnRate = uint16_t(plTurnRateToDir(person, p->turnGoal));
        p->motionSpeed = 1664;
        turnBySide(p, p->turnRate);
    }
    if (p->runSpeed < 1024) {
        start(c, 913, 0);
        blend(c, 6);
        p->motionSpeed = 1664;
        p->moveDir = uint16_t(M);
        p->subStep = 131;
    } else {
        actStopAndTurn(person, F);
        p->subStep = 24;
    }
}
