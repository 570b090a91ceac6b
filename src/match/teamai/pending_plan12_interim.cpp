// Least bodies: a clearance asks for a kick with no receiver, the kick aim
// presses the kick button the command reader turns into the kick state; the
// holder tests answer no; no back-line pair is kept.
#include "match/teamai/pending_plan12.h"

#include "match/actions/command.h"
#include "match/actions/pass.h"
#include "match/ai/attackcode.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/plansetters.h"

uint8_t taiBackLinePair[2][2] = {{255, 255}, {255, 255}};
uint32_t taiInterimClearCalls;
int taiInterimClearAnswer = 1;
int taiInterimWaitAnswer, taiInterimHighAnswer, taiInterimMarkAnswer, taiInterimNearGoalAnswer;

void taiPlan12InterimReset() {
    taiInterimClearCalls = 0;
    taiInterimClearAnswer = 1;
    taiInterimWaitAnswer = taiInterimHighAnswer = taiInterimMarkAnswer = taiInterimNearGoalAnswer = 0;
    for (auto& pair : taiBackLinePair) pair[0] = pair[1] = 255;
}

int aiClearBall(int person) {
    taiInterimClearCalls++;
    if (!taiInterimClearAnswer) return 0;
    PersonRecord* p = mtPerson(uint32_t(person));
    p->aimDir = p->facing;
    aiSetKickToward(person, MT_PERSON_NONE, 254, CMD_KICK9);
    return 1;
}

int taiPassWaitTest(int, int) { return taiInterimWaitAnswer; }
int taiHighBallTest(int) { return taiInterimHighAnswer; }
int taiMarkingTest(int) { return taiInterimMarkAnswer; }
int taiNearGoalTest(int) { return taiInterimNearGoalAnswer; }
