// Play again: after a full-time result screen that answered "play again"
// the result task tears the finished match world down and sets the next
// match up with the same teams (or the teams the rematch team selection
// chose), then hands over to the match-flow shell, which loads and starts
// it as it does a match from the menus.
#pragma once
#include <cstdint>

// What the result screen keeps of the match it was set up for.
struct ResultKeptRecord {
    uint16_t teamId[2];    ///< the match's teams when the result screen was set up
    uint8_t editTeam[2];   ///< side 0 played edit team 242, side 1 edit team 243 (or one was loaded since)
    uint8_t editReloaded;  ///< the edit team that played was loaded again by the team selection
};
extern ResultKeptRecord hudResultKept;

enum : uint16_t {
    HUD_EDIT_TEAM_0 = 242,  ///< side 0's edit team
    HUD_EDIT_TEAM_1 = 243,  ///< side 1's edit team
};
// The result task's next-match flag.
enum : uint8_t {
    HUD_NEXT_MATCH_NONE = 0,
    HUD_NEXT_MATCH_SAME_TEAMS = 1,    ///< play again
    HUD_NEXT_MATCH_CHOOSE_TEAMS = 2,  ///< change teams: the menus' team selection first
};
constexpr int HUD_CONDITION_BYTES = 5;  ///< the stadium and the four condition bytes

struct RematchStateRecord {
    uint32_t step;          ///< hudRematchStep's step: 0, 1, 2, 3, then 6 done
    uint32_t teardownStep;  ///< hudMatchTeardownStep's step 0..5
    uint32_t kitRebuild;    ///< the kits are built again: a team changed, or an edit team played
    uint8_t conditions[HUD_CONDITION_BYTES];  ///< the finished match's, before the options are drawn again
};
extern RematchStateRecord RematchState;

void hudResultKeepTeams();  // part of the result screen's set-up
void hudRematchReset();
int hudRematchStep();         // 1 when the next match is set up
int hudMatchTeardownStep();   // 1 when the finished match's world is released
// Change teams is offered: a single match offline, at its end.
int hudTeamChangeOffered();
// The five bytes that decide whether the stadium stays loaded.
void hudMatchConditions(uint8_t out[HUD_CONDITION_BYTES]);
