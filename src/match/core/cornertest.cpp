// The wing plan's restart-corner test: a side that leads, in a match whose
// rule allows time wasting, takes the ball to the corner flag.
#include "match/core/cornertest.h"

#include "match/camera/records/records.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"

int mtRestartCornerTest(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (matchRuleSetting == 0) return 0;
    const int own = p->team & 1;
    return recGetTeamScore(own, 0) > recGetTeamScore(own ^ 1, 0) ? 1 : 0;
}
