// Least bodies: no receiver, no pass option, nothing to review (each
// answer settable by tests), and the dribble direction is the freest octant
// at or nearest the facing.
#include "match/ai/pending_plan12.h"

#include "match/ai/plan.h"
#include "match/control/queries/escape.h"
#include "match/core/person.h"

uint32_t PassLockWord[2] = {255, 255};
int aiInterimPickAnswers[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
AiInterimPick aiInterimPickLog[16];
uint32_t aiInterimPickCalls;
int aiInterimReviewAnswer, aiInterimReleaseAnswer = 255, aiInterimNearerAnswer, aiInterimHoldAnswer;
int aiInterimOptionAnswers[4];
int aiInterimShotAnswer, aiInterimLaneAnswer;

void aiPlan12InterimReset() {
    for (int& a : aiInterimPickAnswers) a = -1;
    aiInterimPickCalls = 0;
    aiInterimReviewAnswer = aiInterimNearerAnswer = aiInterimHoldAnswer = 0;
    aiInterimReleaseAnswer = 255;
    for (int& a : aiInterimOptionAnswers) a = 0;
    aiInterimShotAnswer = aiInterimLaneAnswer = 0;
    PassLockWord[0] = PassLockWord[1] = 255;
}

int aiPickPassReceiver(int holder, uint32_t dir, int minRating, uint32_t cone) {
    const uint32_t n = aiInterimPickCalls++;
    uint32_t& lock = PassLockWord[mtPerson(uint32_t(holder))->side & 1];
    if (n < 16) aiInterimPickLog[n] = {dir, minRating, cone, lock};
    lock = 255;  // every pick clears the exclusion
    return n < 16 ? aiInterimPickAnswers[n] : -1;
}

int aiIsOtherOfSameSide(int person, int index) {
    if (index < 1 || index > 22 || index == person) return 0;
    return (index < 12) == (person < 12) ? 1 : 0;
}

int aiPassOptionThrough(int, int) { return aiInterimOptionAnswers[0]; }
int aiPassOptionThroughShort(int, int) { return aiInterimOptionAnswers[1]; }
int aiPassOptionIntoBox(int, int) { return aiInterimOptionAnswers[2]; }
int aiPassOptionInside(int, int) { return aiInterimOptionAnswers[3]; }
int aiPassPlanReview(int) { return aiInterimReviewAnswer; }
int aiFindReleaseReceiver(int, int) { return aiInterimReleaseAnswer; }
int aiNearerReceiver(int, int, int) { return aiInterimNearerAnswer; }
int aiHoldPassCheck(int, uint32_t, uint32_t) { return aiInterimHoldAnswer; }

uint16_t aiChooseDribbleDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    uint16_t d = p->facing;
    if (plDirThreat(d) > 50) d = plLeastThreatDir();
    if (plDirThreat(d) > 50) return 65535;
    aiRunOctantDir[p->side & 1] = uint16_t((d + 4096u) & 0xE000u);
    aiDashFlag[p->side & 1] = 0;
    return 0;
}

int aiTryShotChain(int) { return aiInterimShotAnswer; }
int aiPassLaneState(int, int) { return aiInterimLaneAnswer; }
