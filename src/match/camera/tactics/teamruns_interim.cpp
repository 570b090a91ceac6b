// Least bodies until the match records are built: no runs logged, every
// player in neutral form.
#include "match/camera/tactics/teamruns.h"

#include <algorithm>
#include <cstring>

RecRunReport recInterimRuns[2][REC_INTERIM_RUNS];
uint8_t recInterimRunCount[2];
int8_t recInterimStatus[2][32];

int recReportRunsOfTeam(RecRunReport* out, int team, int max) {
    if (!out || team < 0 || team > 1 || max <= 0) return 0;
    // The smallest of the caller's room, the logged count and the array size wins, so neither
    // array is overrun. A count of 0 copies nothing and returns 0.
    const int n = std::min<int>({max, recInterimRunCount[team], REC_INTERIM_RUNS});
    std::memcpy(out, recInterimRuns[team], sizeof(RecRunReport) * size_t(n));
    return n;
}
int8_t recGetPlayerStatusByte(int team, int slot) {
    // A bad team or slot reads as 0, the same value a reset leaves in each entry.
    if (team < 0 || team > 1 || slot < 0 || slot > 31) return 0;
    return recInterimStatus[team][slot];
}

// Zeroed counts alone make recReportRunsOfTeam report no runs.
void recInterimTacticsReset() {
    std::memset(recInterimRuns, 0, sizeof recInterimRuns);
    std::memset(recInterimRunCount, 0, sizeof recInterimRunCount);
    std::memset(recInterimStatus, 0, sizeof recInterimStatus);
}
