// Locks a person in his motion whatever his action state, as a reaction
// motion (1132) does, on the controller he has; unlocking gives him back a
// fresh controller's motion 0.
#pragma once
#include "match/core/person.h"
#include "runtime/motion.h"

constexpr MotionId kC9LockingMotion = MotionId(1132);

inline void c9LockInMotion(int person, bool locked = true) {
    if (MotionCtrl* c = mtPersons[person].motion) c->motionId = locked ? kC9LockingMotion : MotionId(0);
}
