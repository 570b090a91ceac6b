// Least bodies: the holder tests answer no; no back-line pair is kept.
#include "match/teamai/pending_plan12.h"

uint8_t taiBackLinePair[2][2] = {{255, 255}, {255, 255}};
int taiInterimWaitAnswer, taiInterimHighAnswer, taiInterimMarkAnswer, taiInterimNearGoalAnswer;

void taiPlan12InterimReset() {
    taiInterimWaitAnswer = taiInterimHighAnswer = taiInterimMarkAnswer = taiInterimNearGoalAnswer = 0;
    for (auto& pair : taiBackLinePair) pair[0] = pair[1] = 255;
}

int taiPassWaitTest(int, int) { return taiInterimWaitAnswer; }
int taiHighBallTest(int) { return taiInterimHighAnswer; }
int taiMarkingTest(int) { return taiInterimMarkAnswer; }
int taiNearGoalTest(int) { return taiInterimNearGoalAnswer; }
