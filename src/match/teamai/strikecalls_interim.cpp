// Least bodies of the team AI's first touch, shot preference, contest and
// open-goal answers until those are built.
#include "match/teamai/strikecalls.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"

uint8_t AiDecisionLevel = 3;

int taiTryFirstTouch(int, uint32_t, uint32_t, int, int32_t, uint32_t) { return taiStrikeInterim.firstTouch; }
int taiPreferLowShot(int) { return taiStrikeInterim.preferLowShot; }
int taiCheckBallContested(int person, int frame, uint32_t r2) {
    if (taiStrikeInterim.contestAnswer) return taiStrikeInterim.contestAnswer(person, frame, r2);
    return taiStrikeInterim.ballContested;
}
uint32_t taiFindOpenGoalDir(int, float, int) { return taiStrikeInterim.openGoalDir; }

int taiOppBlocksFromPerson(int person, uint32_t dir, uint32_t halfAngle, uint32_t range2) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int g = 1 - (p->side & 1);
    for (int i = g * 11 + 1; i <= g * 11 + 11; ++i)
        if (p->distTo[i] < range2 && mtAngleDiffAbs(p->angleTo[i], dir) <= halfAngle) return 1;
    return 0;
}
