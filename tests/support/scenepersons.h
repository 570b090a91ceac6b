// The persons as a scene finds them: a fresh program state, both sides
// assigned, every person bound to his scene actor and standing in a motion
// controller of the fixture's own.
#pragma once
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "runtime/motion.h"
#include "support/reset.h"

inline void c9StageScenePersons(MotionCtrl (&motions)[MT_PERSONS]) {
    c9Reset();
    mtPersonsReset();
    mtAssignPersonSides();
    sysMotionBankReset();
    scrBindActors();
    for (int i = 0; i < MT_PERSONS; i++) {
        mtPersons[i].motion = &motions[i];
        motions[i].active = 1;
        motions[i].motionId = MOTION_STAND;
    }
}
