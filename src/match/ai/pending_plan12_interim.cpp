// Least bodies: no receiver, no pass option, nothing to review, and the
// dribble direction is the freest octant near the facing.
#include "match/ai/pending_plan12.h"

#include "match/ai/plan.h"
#include "match/control/queries/escape.h"
#include "match/core/person.h"

uint32_t PassLockWord[2] = {255, 255};

int aiPickPassReceiver(int, uint32_t, int, uint32_t) { return -1; }

int aiIsOtherOfSameSide(int person, int index) {
    if (index < 1 || index > 22 || index == person) return 0;
    return (index < 12) == (person < 12) ? 1 : 0;
}

int aiPassOptionThrough(int, int) { return 0; }
int aiPassOptionThroughShort(int, int) { return 0; }
int aiPassOptionIntoBox(int, int) { return 0; }
int aiPassOptionInside(int, int) { return 0; }
int aiPassPlanReview(int) { return 0; }
int aiFindReleaseReceiver(int, int) { return 255; }
int aiNearerReceiver(int, int, int) { return 0; }
int aiHoldPassCheck(int, uint32_t, uint32_t) { return 0; }

uint16_t aiChooseDribbleDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    uint16_t d = plFreeDirNear(p->facing, 8, 50);
    if (d == ESCAPE_NONE) return 65535;
    aiRunOctantDir[p->side & 1] = uint16_t((d + 4096u) & 0xE000u);
    aiDashFlag[p->side & 1] = 0;
    return 0;
}

int aiTryShotChain(int) { return 0; }
int aiPassLaneState(int, int) { return 0; }
