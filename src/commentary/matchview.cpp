// The commentary's match view over the landed match records.
#include "commentary/matchview.h"

#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/sidecfg.h"
#include "match/scenes/framework/winner.h"
#include "match/setpiece/restart.h"

int32_t cmtMvScoreOf(int side) {
    if (mtForcedResultFlag) return (mtForcedWinner ? 0 : 1) == side ? 3 : 0;
    return recGetTeamScore(side, 0);
}
int32_t cmtMvSideBonus(int side) { return int16_t(mtCfgGetSideBonus(side)); }
int cmtMvWinnerSide() { return mtMatchWinnerSide(); }
int cmtMvPaused() { return mtPauseByte ? 1 : 0; }
int cmtMvLoading() { return mtLoadingIconRequested() ? 1 : 0; }
int cmtMvCelebrationFlag() { return mtCelebrationFlag() ? 1 : 0; }
// The side the match favours, 1 + its team; no "both" setting is kept yet.
int cmtMvFavourMode() { return mtSpecialSide <= 2 ? mtSpecialSide : 0; }
