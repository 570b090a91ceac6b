#include "match/control/motion/runoff.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"

void plClearKickMemory(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->kickPower = 0;
    if (p->actionState != 11 && p->actionState != 14) p->resumeState = 255;
    p->repeatTimer = 0;
    if (BallOwner == p->index) {
        mtBall->state = BALL_STOPPED;
        ballPredictPath(FrameStepTable[24]);
        mtBall->reachCountdown = FrameStepTable[2];
    }
}

void plSaveResumeState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    switch (p->actionState) {
    case 1: case 2: case 11: case 14: case 27:
        if (p->resumeState == 255) plClearKickMemory(person);
        return;
    case 4: case 5: case 6: case 8:
        p->resumeState = p->actionState;
        return;
    case 9: case 10: case 65:
        p->kickPower = 0;
        p->resumeState = p->actionState;
        return;
    case 42: {
        p->kickPower = 0;
        const float u = p->side ? -p->pos[0] : p->pos[0];
        p->resumeState = u <= 4096.0f ? 10 : 9;
        return;
    }
    default:
        p->kickPower = 0;
        p->resumeState = 255;
        plClearKickMemory(person);
        return;
    }
}

void plTakeBallControl(int person) {
    const uint8_t s = mtGetSeqState(1);
    if (s == 4 || s == 7 || s == 9) return;
    const PersonRecord* p = mtPerson(uint32_t(person));
    mtPushLastToucher(p->index);
    LastTaker = p->index;
    BallOwner = p->index;
    ballSetHolder(p->index);
}
