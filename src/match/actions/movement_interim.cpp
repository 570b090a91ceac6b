// Least bodies until the shared action routines are built.
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "match/actions/shared.h"
#include "match/control/motion/meet.h"
#include "match/control/motion/support.h"
#include "match/core/ballowner.h"
#include "match/teamai/teamai.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "runtime/motion.h"

uint8_t actAssistOption;

void actAutoAssistButtons(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!actAssistOption || p->formationPos == 0) return;
    if (p->actionState != 11 && p->actionState != 27) return;
    if (mtBall->touchKind == 6) return;
    p->heldWord |= 0xA00u;
}

// No exercise filters until mode five's input filter is built.
void taiModeFiveInputHook(void*, int) {}

namespace {
bool kickState(int s) { return s == 4 || s == 5 || s == 6 || s == 8 || s == 9 || s == 10 || s == 65; }
}  // namespace

int actKickKind(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (kickState(p->actionState)) return p->actionState;
    if (kickState(p->resumeState)) return p->resumeState;
    return p->actionState;
}

// The turn per step that brings the facing to dir in the given frames at 60 per second.
int32_t actTurnPerStep(int person, uint32_t dir, int frames) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int steps = frames <= 32 ? FrameStepTable[frames < 0 ? 0 : frames] : taiFramesToSteps(frames);
    return plDivByCount(int32_t(mtAngleDiff(p->facing, dir)), steps, 0);
}

// No lunge until the tackling states are built.
int actTurnLungeAtHolder(int, int) { return 0; }

namespace {
float bankStep() {
    const float b = sysMotionBankPtr ? sysMotionBankPtr->baseFrameStep : 1.0f;
    return b > 0.0f ? b : 1.0f;
}
int eventFrame2(int motion) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    return h ? 2 * int(h->eventFrame) : 0;
}
int clampStep(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}
}  // namespace

// No ability raise until the run set-ups are built.
float actRunFrameStep(int) { return bankStep(); }

float actFramesToEventPer(int person, int steps) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || steps <= 0) return bankStep();
    return float(eventFrame2(p->motion->motionId) - p->motion->frame) / float(steps);
}

// 1/256 frames from start to the motion's event at the playback pace; 0 when
// the event is behind or the pace is none.
int32_t actFramesToMotionEvent(int, int motion, float start, int, float pace) {
    const float left = float(eventFrame2(motion)) - start;
    if (pace <= 0.0f || left <= 0.0f) return 0;
    return int32_t(left * 256.0f / pace);
}

// The direction to the ball's predicted point, until the meet aims are built.
uint32_t actDirToMeetPoint(int person, uint32_t, int steps) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = clampStep(steps);
    return mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[k], mtBall->predZ[k]);
}

uint32_t actInterimSupportSetups;
void actSupportSetup(int, int) { actInterimSupportSetups++; }
