// Least bodies until the match records keep the team lines and play flags.
#include "match/camera/teamlines.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"

uint8_t aiOpenSpace, aiCaseCountdown;

void recTeamTaskB() {}
void recTeamTaskC() {}

bool recIsOpenTowardGoal(int person) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const float gx = p.side ? -13465.0f : 13465.0f;
    const uint32_t dir = mtAngleTo(p.pos[0], p.pos[2], gx, 0.0f);
    const int first = p.side ? 1 : 12;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& q = mtPersons[i];
        if (!mtPersonIsActive(&q)) continue;
        if ((q.pos[0] - p.pos[0]) * (gx - p.pos[0]) <= 0.0f) continue;  // behind him
        if (mtAngleDiffAbs(dir, mtAngleTo(p.pos[0], p.pos[2], q.pos[0], q.pos[2])) < 16) return false;
    }
    return true;
}

int recPadControl(int person) { return mtPerson(uint32_t(person))->controllerSlot < 8 ? 1 : 0; }

bool recRunChance(int person) {
    const uint8_t r = mtPerson(uint32_t(person))->currentRating;
    return r >= 2 && mtChance(int16_t(r + 20));
}

int recCountForwards(int person, int flag) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const int first = p.side ? 13 : 2;
    int n = 0;
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& q = mtPersons[i];
        if (!mtPersonIsActive(&q) || q.formationPos < 29) continue;
        if (flag == 1 && std::fabs(q.pos[0] - TeamLines[(p.side & 1) ^ 1].rearLine2) >= 6144.0f) continue;
        n++;
    }
    return n;
}

bool recIsSetPiecePerson(int) { return false; }
