// Least bodies: the side values start clear and the team has no recorded
// events.
#include "match/teamai/pending_chase14.h"

#include "match/teamai/teamai.h"

uint8_t TeamShootFlag[2];
uint8_t ShapeAlertFlag;

void taiChase14InterimReset() {
    for (int s = 0; s < 2; s++) {
        SideSupportLock[s] = TeamShootFlag[s] = 0;
    }
    ShapeAlertFlag = 0;
}

int recCountTeamEvents(int, int, int) { return 0; }
