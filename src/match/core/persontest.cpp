/*
 * Decides whether a match person can take part; availability is tested first, so a null person
 * fails before the active test reads the action state.
 */
#include "match/core/persontest.h"
#include "match/core/actionstates.h"

#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/squad.h"

int mtPersonIsAvailable(const PersonRecord* p) {
    if (!p || !mtMotionCtrlInPlay(p->motion)) return 0;
    const SquadParamRecord* r = mtSquadRecord(p->team, p->squadSlot);
    return r && !r->unavailable && r->usable;
}

int mtPersonIsActive(const PersonRecord* p) { return mtPersonIsAvailable(p) && p->actionState != ACT_255_INACTIVE; }
