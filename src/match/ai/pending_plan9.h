// Pass and dribble routines of the player AI that the switch-play and carry
// plans call, owned elsewhere and not built yet: the receiver picker and the
// pass lock word, the release pass, the turn and pass-plan reviews, the
// dribble direction choice and plan 12's back-pass test.
#pragma once
#include <cstdint>

extern uint32_t PassLockWord[2];  // per side: while the lock runs and this is not 255 the picker refuses
// A receiver around dir among team-mates rated minRating or more; -1 none.
int aiPickPassReceiver(int holder, uint32_t dir, int minRating, uint32_t cone);
int aiTryReleasePass(int holder, int mode);       // plan 10 step 1 toward a quick release receiver
int aiTurnBlockedCheck(int holder, uint32_t dir);  // a turn toward dir is blocked
int aiPassPlanReview(int person);                 // 0..4
// 0 when a direction was chosen (into aiRunOctantDir), 65535 none.
uint16_t aiChooseDribbleDir(int person);
int aiBackPassCheck(int person, int strict);      // a back pass to the own keeper is on

// Test hooks of the least bodies.
constexpr int PICK_LOG = 16;
struct PickCall {
    uint32_t dir;
    int minRating;
    uint32_t cone;
};
struct PickCallLog {
    int count;
    PickCall calls[PICK_LOG];
};
extern PickCallLog aiInterimPicks;       // the picker's calls in order
extern int aiInterimPickAnswer;          // what the picker answers ...
extern int aiInterimPickFrom;            // ... from this call on (earlier calls: -1)
extern int aiInterimPickUntil;           // ... and before this one (later calls: -1)
extern int aiInterimReleaseAnswer, aiInterimTurnBlocked, aiInterimReviewAnswer, aiInterimBackPassAnswer;
extern uint16_t aiInterimDribbleDirAnswer;
void aiInterimPlan9Reset();
