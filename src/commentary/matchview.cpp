// The commentary's match view over the landed match records.
#include "commentary/matchview.h"

#include "match/camera/records/teamrecords.h"
#include "match/core/sidecfg.h"
#include "match/scenes/framework/winner.h"
#include "match/setpiece/restart.h"

int32_t cmtMvScoreOf(int side) {
    if (mtForcedResultFlag) return (mtForcedWinner ? 0 : 1) == side ? 3 : 0;
    return recGetTeamScore(side, 0);
}
int32_t cmtMvSideBonus(int side) { return int16_t(mtCfgGetSideBonus(side)); }
int cmtMvWinnerSide() { return mtMatchWinnerSide(); }
