// Least body: the pass path test answers what a test sets (0 by default).
#include "match/ai/pending_plan12.h"

#include "match/ai/pending_plan1.h"

int aiInterimLaneAnswer;

void aiPlan12InterimReset() {
    aiInterimLaneAnswer = 0;
    aiInterimShotAnswer = 0;
}

int aiPassLaneState(int, int) { return aiInterimLaneAnswer; }
