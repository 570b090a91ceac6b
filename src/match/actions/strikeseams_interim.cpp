// Least bodies of the goalkeeper family's contact gaps and goal aim and of
// the other action states' opponent reaction.
#include "match/actions/strikeseams.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"

int actInterimEvadeAnswer;

namespace {

int clampStep(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}

}  // namespace

uint32_t actGoalAim(int person, int index, int) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int i = clampStep(index);
    const float s = p->side ? -1.0f : 1.0f;
    return mtAngleTo(mtBall->predX[i], mtBall->predZ[i], 13513.0f * s, 0.0f);
}

int actEvadeNearestOpp(int) { return actInterimEvadeAnswer; }
