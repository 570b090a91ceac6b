// Least bodies until the meet, guarding and support modules land.
#include "match/control/motion/pending_pass.h"

#include "match/actions/actions.h"
#include "match/control/control.h"
#include "match/control/meet.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/person.h"

uint16_t ContactDir;

// Straight at the meet point, up to the wanted speed.
void plRunToBallMeet(int person, int32_t speed, int, int) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The direction is set before the speed and the movement, which work on the record.
    // plMeetPoint must already hold the point for this ball.
    p->moveDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], plMeetPoint[0], plMeetPoint[1]));
    plApproachRunSpeed(person, speed, 32);
    actApplyMotionMovement(person);
    actApplyMotionFacing(person);
}
// Searches afresh on each call; no earlier result is reused.
void plBallMeetPointEnsure(int person) { plFindBallMeetPoint(person); }
void plGuardStep(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int dist) {
    plRunStepGuarded(person, dir, faceDir, speed, dist);
}
int32_t plCarrySpeed(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t low = (448 - int32_t(p->tiredness)) * 12;
    // The cap at topSpeed comes first and the floor last, so the floor wins. At tiredness 0, a run
    // speed of 3000 with a top speed of 6000 gives 4536, which is then raised to 5376.
    int32_t s = p->runSpeed + 1536 < p->topSpeed ? p->runSpeed + 1536 : p->topSpeed;
    return s < low ? low : s;
}
void plClearApproachTimers(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->approachLatch = 0;
    p->timerA = 0;
    p->cmdHoldTimer = 0;
}
void plPickTeammateState69(int, int) {}
uint32_t plLimitKickDir(int, uint32_t dir) { return dir & 0xffffu; }
// The angle plays no part here: the answer is 97 percent of the top speed.
int32_t plApproachSpeedForAngle(int person, uint32_t) { return mtPerson(uint32_t(person))->topSpeed * 97 / 100; }
int plPreferAimPoint(int) { return 0; }
void plSetTargetClamped(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = x;
    p->targetZ = z;
}
int32_t plSpeedUnderHighBall(int person) { return mtPerson(uint32_t(person))->runSpeed; }
