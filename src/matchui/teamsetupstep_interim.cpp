// Least body until the pre-match team set-up step is built: no set-up screen
// is shown; a mode-five match between two sides of one team has its two
// squads arranged from that team, and the step reports itself finished.
#include "match/core/match.h"
#include "match/setpiece/manager/lineopt.h"
#include "matchui/matchui.h"

int mmTeamSetupStep() {
    if (mtGameModeWord == 5) tmLineupReserveSide();
    return 1;
}
