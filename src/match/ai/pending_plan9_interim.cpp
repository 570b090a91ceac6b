// Least bodies until the pass lane, plan 1 and plan 12 routines land: the
// picker answers as a test sets it (from a given call on) and logs its calls,
// the other tests answer what the tests set.
#include "match/ai/pending_plan9.h"


uint32_t PassLockWord[2] = {255, 255};

PickCallLog aiInterimPicks;
int aiInterimPickAnswer = -1;
int aiInterimPickFrom = 0;
int aiInterimPickUntil = 1 << 30;
int aiInterimReleaseAnswer, aiInterimTurnBlocked, aiInterimReviewAnswer, aiInterimBackPassAnswer;
uint16_t aiInterimDribbleDirAnswer = 65535;

int aiPickPassReceiver(int, uint32_t dir, int minRating, uint32_t cone) {
    const int n = aiInterimPicks.count;
    if (n < PICK_LOG) aiInterimPicks.calls[n] = {dir & 0xFFFFu, minRating, cone};
    aiInterimPicks.count = n + 1;
    return n >= aiInterimPickFrom && n < aiInterimPickUntil ? aiInterimPickAnswer : -1;
}
int aiTryReleasePass(int, int) { return aiInterimReleaseAnswer; }
int aiTurnBlockedCheck(int, uint32_t) { return aiInterimTurnBlocked; }
int aiPassPlanReview(int) { return aiInterimReviewAnswer; }
uint16_t aiChooseDribbleDir(int) { return aiInterimDribbleDirAnswer; }
int aiBackPassCheck(int, int) { return aiInterimBackPassAnswer; }

void aiInterimPlan9Reset() {
    aiInterimPicks = {};
    aiInterimPickAnswer = -1;
    aiInterimPickFrom = 0;
    aiInterimPickUntil = 1 << 30;
    aiInterimReleaseAnswer = aiInterimTurnBlocked = aiInterimReviewAnswer = aiInterimBackPassAnswer = 0;
    aiInterimDribbleDirAnswer = 65535;
    PassLockWord[0] = PassLockWord[1] = 255;
}
