// Least body of the rematch team selection until its grids over the result
// screen are built: change teams ends the result screen as play again does,
// with the next-match flag asking for the teams to be chosen, and the match
// hands over to the main menu's team selection (its grids, random pick, edit
// teams and kit screen), from which the next match starts.
#include "matchui/menupages.h"
#include "matchui/result/rematch.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"

namespace {
constexpr int32_t kBackToMenu = 1, kPlayAgain = 9;
}  // namespace

int32_t hudTeamSelectStep() {
    if (!hudTeamChangeOffered()) return kBackToMenu;
    ResultState.nextMatch = HUD_NEXT_MATCH_CHOOSE_TEAMS;
    hudResultViewShow(0);
    return kPlayAgain;
}
