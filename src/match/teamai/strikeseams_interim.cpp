// Least bodies of the team AI's answers to the strike states.
#include "match/teamai/strikeseams.h"

#include <initializer_list>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

TaiStrikeSeams taiStrikeSeams;

// The ball 15, 10 or 4 frames ahead within 128 of the own goal line (or past it) between the area's sides.
int taiIsBallIntoOwnGoalArea(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float s = p->side ? -1.0f : 1.0f;
    const int last = ballPathLength() - 1;
    for (int f : {15, 10, 4}) {
        int k = FrameStepTable[f];
        if (k > last) k = last < 0 ? 0 : last;
        const float x = mtBall->predX[k] * s, z = mtBall->predZ[k];
        if (x < -13337.0f && z < 5160.0f && z > -5160.0f) return 1;
    }
    return 0;
}

int taiOppChaserOrSecond(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t* pair = taiSideActivePair[(p->side ^ 1) & 1];
    if (pair[0] == 0 || pair[0] >= MT_PERSONS) return 0;
    if (mtPersons[pair[0]].actionState != 16) return pair[0];
    return pair[1] != 0 && pair[1] < MT_PERSONS ? pair[1] : pair[0];
}

int taiCanChallenge(int, int, int) { return taiStrikeSeams.canChallenge; }
int taiIsBallAwkward(int, uint32_t, int) { return taiStrikeSeams.awkward; }
void taiResolveBodyContacts(int) { taiStrikeSeams.bodyContactCalls++; }
