// Open play on the default bank, everybody else on the touchlines: a
// computer runner at the centre running along +x at 3000, a low ball rolling
// on ahead of him (60 unless said) at 2500 that he touched last, nobody
// holding it, and him his side's first active person.
#pragma once
#include "match/core/actionstates.h"

#include "match/actions/basic/geometry.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"

inline PersonRecord* c9RunnerBehindRollingBall(int runner, float ahead = 60.0f) {
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    c9StillAfterKickOff();
    c9KeepersInGoal();
    c9OutfieldToTouchlines({runner});
    PersonRecord* p = &mtPersons[runner];
    p->pos[0] = p->pos[2] = 0.0f;
    p->facing = p->moveDir = 0;
    p->runSpeed = p->motionSpeed = 3000;
    p->topSpeed = 7000;
    p->actionState = ACT_1_RUN;
    p->controlByte = 2;
    p->heldWord = 0;
    sysMotionStart(p->motion, 1, 0);  // a run cycle
    ballPlace(ahead, 0.0f);
    mtBall->dir = 0;
    mtBall->speed = 2500;
    mtBall->state = 2;
    mtBall->touchKind = 1;
    ballPredictPath(224);
    LastToucherHistory[0] = uint8_t(runner);
    BallTouchTimer = 100.0f;
    BallHolder = BallOwner = 0;
    for (int i = 1; i <= 22; i++) plRefreshPersonGeometry(i, 1);
    taiSideActivePair[0][0] = uint8_t(runner);
    taiSideActivePair[1][0] = 255;
    return p;
}
