// Least bodies of the team AI's holder tests and the on-ball move until the
// team AI builds them.
#include "match/teamai/plansetters.h"

#include "match/ai/plan.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

uint8_t TeamStepCounter;

namespace {
PersonRecord* per(int person) { return mtPerson(uint32_t(person)); }
int sideOf(const PersonRecord* p) { return p->side & 1; }
}  // namespace

void aiForcedMove(int person, int code) { aiMoveCode[sideOf(per(person))] = uint8_t(code); }

// A computer-left person with the ball at his feet; nobody else yet.
int aiMayGoForBall(int person) { return per(person)->controlByte != 0 && BallHolder != 0 && BallHolder == person; }

