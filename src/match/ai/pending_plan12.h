// Player AI routines the pass, turn-and-pass and escape plans call before
// their owners land: the pass receiver search and option tests, the pass
// plan review and receiver swaps, the dribble direction choice, the shot
// try and the pass path test.
#pragma once
#include <cstdint>

// The side's pass-exclusion word: the person the picker skips (255 none).
extern uint32_t PassLockWord[2];

// The receiver in the cone along dir with at least the rating, -1 none.
int aiPickPassReceiver(int holder, uint32_t dir, int minRating, uint32_t cone);
// True when index names another person of the person's side.
int aiIsOtherOfSameSide(int person, int index);
// The pass option tests: 1 when that kind of pass to the receiver is on.
int aiPassOptionThrough(int holder, int receiver);
int aiPassOptionThroughShort(int holder, int receiver);
int aiPassOptionIntoBox(int holder, int receiver);
int aiPassOptionInside(int holder, int receiver);
// Review of a running pass plan, 0..4.
int aiPassPlanReview(int person);
// The receiver of a quick release pass, 255 none.
int aiFindReleaseReceiver(int holder, int mode);
// A team-mate on nearly the receiver's line but nearer, 0 none.
int aiNearerReceiver(int holder, int receiver, int flag);
// True when the passing plan should hold the ball for now (the lane test).
int aiHoldPassCheck(int holder, uint32_t dir, uint32_t distSq);
// 0 when a run direction was chosen into the side's aiRunOctantDir, 65535 none.
uint16_t aiChooseDribbleDir(int person);
// The shot tries; 1 when one took over.
int aiTryShotChain(int person);
// The pass path test toward a team-mate, 0..2 (2 the higher kick mode).
int aiPassLaneState(int person, int mate);

// The least bodies' answers, for tests: the picker answers entry n on its
// n-th call (-1 past the table) and logs each call.
struct AiInterimPick {
    uint32_t dir;
    int minRating;
    uint32_t cone;
    uint32_t lockWord;  // the side's pass-exclusion word at the call
};
extern int aiInterimPickAnswers[16];
extern AiInterimPick aiInterimPickLog[16];
extern uint32_t aiInterimPickCalls;
extern int aiInterimReviewAnswer, aiInterimReleaseAnswer, aiInterimNearerAnswer, aiInterimHoldAnswer;
extern int aiInterimOptionAnswers[4];  // through, through short, into the box, inside
extern int aiInterimShotAnswer, aiInterimLaneAnswer;
void aiPlan12InterimReset();
