// Least bodies of the later chapters' kick routines: the meet direction is
// the bearing of the ball's predicted point, the run plays at the bank's
// step, and the specialised kicks (headers, clearances, keeper actions)
// start nothing.
#include "match/actions/kickcalls.h"

#include "match/actions/shotcommon.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

uint16_t actDirToMeetPoint(int person, uint32_t, int steps) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int i = shot::step(steps);
    return uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]));
}

float actRunFrameStep(int) {
    const float b = sysMotionBankPtr ? sysMotionBankPtr->baseFrameStep : 1.0f;
    return b > 0.0f ? b : 1.0f;
}

float actFramesToEventPer(int person, float divisor) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || divisor <= 0.0f) return actRunFrameStep(person);  // no steps: play at the plain step
    const MotionHeader* h = sysMotionGetHeader(p->motion->motionId);
    const float event = h ? float(h->eventFrame) : 0.0f;
    return (2.0f * event - p->motion->frame) / divisor;
}

int32_t actAttr3Bonus(int person, int32_t v) {
    static const int32_t kScale[8] = {130, 120, 110, 108, 106, 104, 102, 101};
    return v * (kScale[shot::weakFoot(mtPerson(uint32_t(person)))] - 100) / 100;
}

void actSetupKick(int) {}
int actPickBallAction(int, int) { return 255; }
int actHoldBallForAim(int) { return 0; }

void actStartLongKick(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 9;
    p->actionStep = 0;
}

int actTryHeader(int) { return 0; }
int actChooseClearMotion(int) { return 0; }
int actClearUnderPressure(int) { return 0; }
void actBodyContact(int, int, int) {}
