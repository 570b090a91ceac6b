// What the walk-cycle steps share: the turn side of the walk's turning
// motions, the walk timer, the turn out and the slowing steps, the handlers
// of the common sub-steps and the hand-over to the run step.
#pragma once
#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/position/positionkit.h"
#include "match/actions/turn/stopping.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/target.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "runtime/motion.h"

namespace walkkit {

using namespace poskit;

inline bool playing(const MotionCtrl* c, uint32_t m) { return c->motionId == m; }

// Turning motions of the walk: facing grows by turnRate with the mirror set.
inline void turnBySide(PersonRecord* p, uint32_t s) { p->facing = uint16_t(p->motion->mirror ? p->facing + s : p->facing - s); }
// The turn out of a stop (747) turns and moves until the motion ends; true
// once it has, for the caller to go on into the walk.
inline bool turnOutEnded(int person, PersonRecord* p, MotionCtrl* c) {
    if (ended(c)) return true;
    turnBySide(p, p->turnRate);
    actApplyMotionMovement(person);
    return false;
}

inline bool sectionReached(const MotionCtrl* c) { return c->frame >= float(sysMotionSectionStart(c->motionId)); }

inline void walkTimer(PersonRecord* p) { p->stateTimer = uint8_t(mtRateByte + mtRandom(3 * int32_t(mtRateByte))); }

// Sub-steps 132 and 134: the turn out of the backward step or on the spot.
inline bool turnOut(int person, PersonRecord* p, MotionCtrl* c, bool toWalk) {
    p->facing = stepToward(p->turnGoal, p->facing, p->turnRate);
    actApplyMotionMovement(person);
    if (ended(c)) {
        if (toWalk)
            sysMotionStartAtPos(c, 908, 0);
        else
            sysMotionChainNext(c);
        p->subStep = 128;
    }
    return true;
}

// Sub-step 133: slowing from a jog to a walk, 3 percent a frame down to 1792.
inline bool slowing(PersonRecord* p, MotionCtrl* c, bool atPos) {
    const int32_t v = p->runSpeed * 97 / 100;
    p->runSpeed = v > 1792 ? v : 1792;
    if (ended(c)) {
        if (atPos)
            sysMotionStartAtPos(c, 908, 0);
        else
            start(c, 908, 28);
        blend(c, 4);
        p->subStep = 128;
    }
    return true;
}

// The handlers both steps share; true when the frame ends, false on to the choice.
inline bool sharedHandler(int person, PersonRecord* p, MotionCtrl* c, uint32_t dir, bool dir2, bool& handled) {
    handled = true;
    switch (p->subStep) {
    case 24:
        return !actStopToIdle(person, 0);
    case 129:
        if (actStopToIdle(person, 0)) {
            p->runSpeed = 0;
            p->subStep = 0;
        }
        return true;
    case 130:
        if (!playing(c, 908)) return false;
        sysMotionKeepInLoop(c);
        plTurnInPlaceStep(person, dir);
        return true;
    case 134:
        if (!playing(c, 748)) return false;
        return turnOut(person, p, c, false);
    case 147:
        if (!playing(c, 274)) return false;
        plDecelerate(person, 1024);
        return c->frame > 2.0f;
    default:
        handled = false;
        (void)dir2;
        return false;
    }
}

inline bool fastRun(int person, PersonRecord* p, const MotionCtrl* c, uint32_t faceDir) {
    if (p->runSpeed <= top(p) && !playing(c, 18)) return false;
    plRunStepSelect(person, p->moveDir, faceDir, fast(p), 2048);
    return true;
}

// A turn of more than about a half: the turn-around 747 two times in three,
// else the turn on the spot 913.
inline void turnAround(int person, PersonRecord* p, MotionCtrl* c, uint32_t dir) {
    if (mtRandom(3) != 0) {
        plStartTurn747(person, dir);
        return;
    }
    start(c, 913, 0);
    blend(c, 6);
    p->motionSpeed = 1664;
    p->subStep = 131;
}

}  // namespace walkkit
