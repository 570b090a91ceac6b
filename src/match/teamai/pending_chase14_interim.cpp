// Least bodies: the side values start clear and the team has no recorded
// events. No writer of the side's lead ball player is given: until one is,
// he is the side's first active person (the holder while the side has the
// ball), so the lead and through passes have someone to start from.
#include "match/teamai/pending_chase14.h"

#include "match/core/person.h"
#include "match/teamai/teamai.h"

uint8_t sidePlanCount[2];
uint8_t attackStyleFlag[2];
uint8_t SideLeadPlayer[2] = {255, 255};
uint8_t TeamShootFlag[2];
uint8_t ShapeAlertFlag;
uint8_t TeamWingTactic[2];

void taiChase14InterimReset() {
    for (int s = 0; s < 2; s++) {
        sidePlanCount[s] = attackStyleFlag[s] = 0;
        SideLeadPlayer[s] = 255;
        SideSupportLock[s] = TeamShootFlag[s] = TeamWingTactic[s] = 0;
    }
    ShapeAlertFlag = 0;
}

void taiSideLeadInterimStep() {
    for (int s = 0; s < 2; s++) {
        const uint8_t first = taiSideActivePair[s][0];
        SideLeadPlayer[s] = first == 255 ? 255 : mtPerson(first)->index;
    }
}

int recCountTeamEvents(int, int, int) { return 0; }
