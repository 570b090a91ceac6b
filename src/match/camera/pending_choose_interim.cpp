// Least bodies of the record tests the choosers and pickers ask: plain
// counts over the persons of a side, as the records would answer them.
#include "match/camera/pending_choose.h"

#include <cmath>

#include "match/ai/behaviour.h"
#include "match/camera/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

int recCountBehaviour(int side, int behaviour) {
    const int first = mtGroupFirstPerson(side & 1);
    int n = 0;
    for (int i = first; i < first + 11; i++)
        if (mtPerson(uint32_t(i))->behaviour == behaviour) n++;
    return n;
}

int recFindInBehaviour(int side, int behaviour) {
    const int first = mtGroupFirstPerson(side & 1);
    for (int i = first; i < first + 11; i++)
        if (mtPerson(uint32_t(i))->behaviour == behaviour) return i;
    return 0;
}

bool recBlocksPartner(int person) {
    const int b = mtPerson(uint32_t(person))->behaviour;
    return b == 1 || b == 2 || b == 6 || (b >= 9 && b <= 11) || b == 13 || (b >= 15 && b <= 26) || b == 28 ||
           b == 32;
}

int recCountRunnersAhead(int person, int) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int side = p->side & 1;
    const float s = side ? -1.0f : 1.0f;
    const int first = mtGroupFirstPerson(side);
    int n = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* q = mtPerson(uint32_t(i));
        const int b = q->behaviour;
        const bool run = b == 1 || b == 2 || b == 6 || b == 13 || (b >= 15 && b <= 26) || b == 28 || b == 32;
        if (run && mtPersonIsActive(q) && s * q->pos[0] >= s * TeamLines[side].midLine) n++;
    }
    return n;
}

bool recMayHoldLine(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (plFocusBeyond3008(person) || SideOutOfPossession[p->team & 1]) return false;
    const float s = p->side ? -1.0f : 1.0f;
    const float behind = s * (mtBall->pos[0] - p->pos[0]);
    if (behind > (p->behaviour == 29 ? 2560.0f : 2048.0f)) return false;
    return p->index != KeyAttackers[0] && p->index != KeyAttackers[1] && p->index != KeyAttackers[2];
}
