// Least body until the overlay is built: the shown score is two words.
#include "matchui/hudscore.h"

#include "match/camera/records/records.h"

int32_t hudShownScore[2];
void hudScoreSnapshot() {
    for (int team = 0; team < 2; team++) hudShownScore[team] = recGetTeamScore(team, 0);
}
