// Least bodies until the match records keep the team line tasks and tests.
#include "match/camera/teamlines.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

void recTeamTaskB() {}
void recTeamTaskC() {}

bool recIsOpenTowardGoal(int person) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const float gx = p.side ? -13465.0f : 13465.0f;
    const uint32_t dir = mtAngleTo(p.pos[0], p.pos[2], gx, 0.0f);
    // The opponents: persons 1..11 for side 1, 12..22 for side 0.
    const int first = p.side ? 1 : 12;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& q = mtPersons[i];
        if (!mtPersonIsActive(&q)) continue;
        // The product is positive only when the opponent lies on the goal's side of the person in
        // x; one exactly level gives 0 and is skipped too.
        if ((q.pos[0] - p.pos[0]) * (gx - p.pos[0]) <= 0.0f) continue;  // behind him
        // One opponent within 16 angle units either side of the line to the goal's centre is
        // enough, however far away he is.
        if (mtAngleDiffAbs(dir, mtAngleTo(p.pos[0], p.pos[2], q.pos[0], q.pos[2])) < 16) return false;
    }
    return true;
}

int recPadControl(int person) { return mtPerson(uint32_t(person))->controllerSlot < 8 ? 1 : 0; }

bool recIsSetPiecePerson(int) { return false; }
