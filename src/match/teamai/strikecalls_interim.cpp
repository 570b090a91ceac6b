// Least bodies of the team AI's strike choosers: they start nothing unless a
// test says otherwise (the strike test itself is with the kick helpers).
#include "match/teamai/strikecalls.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"

uint8_t AiDecisionLevel = 3;
TaiStrikeInterim taiStrikeInterim;

void taiStrikeInterimReset() { taiStrikeInterim = TaiStrikeInterim{}; }

int taiChooseVolleyKick(int, uint32_t, uint32_t, int32_t) { return taiStrikeInterim.volleyKick; }
int taiChooseAngledKick(int, uint32_t, uint32_t, int, int32_t, uint32_t, int) { return taiStrikeInterim.angledKick; }
int taiChooseAngledKickB(int, uint32_t, uint32_t, int, int32_t, uint32_t, int) { return taiStrikeInterim.angledKickB; }
int taiChooseOneTouchKick(int, uint32_t, int, int32_t) { return taiStrikeInterim.oneTouchKick; }
int taiChooseDribbleTouch(int, int, uint32_t, uint32_t, int32_t) { return taiStrikeInterim.dribbleTouch; }
int taiChooseCarryTouch(int, int, uint32_t, uint32_t, int) { return taiStrikeInterim.carryTouch; }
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
