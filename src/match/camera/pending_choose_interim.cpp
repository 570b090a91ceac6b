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

bool recMayHoldLine(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (plFocusBeyond3008(person) || SideOutOfPossession[p->team & 1]) return false;
    const float s = p->side ? -1.0f : 1.0f;
    const float behind = s * (mtBall->pos[0] - p->pos[0]);
    if (behind > (p->behaviour == 29 ? 2560.0f : 2048.0f)) return false;
    return p->index != KeyAttackers[0] && p->index != KeyAttackers[1] && p->index != KeyAttackers[2];
}
