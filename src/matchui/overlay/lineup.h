// In-match line-up changes made from the pause menu: swaps of two line-up
// positions, substitutions queued as pending (carried out by the match when
// play resumes) and taken back, the step the match must run for them when
// the menu closes, and the lists of players who came on and went off that
// the substitution announcement shows.
//
// Positions are indexes into a side's roster (mtTeamBlock): 0..10 on the
// pitch (0 the goalkeeper's), 11 and above on the bench.
#pragma once
#include <cstdint>

enum : int {
    LINEUP_0_REFUSED = 0,
    LINEUP_1_SWAP = 1,       ///< both on the pitch or both on the bench
    LINEUP_2_SUBSTITUTE = 2, ///< a new pending substitution
    LINEUP_3_TAKE_BACK = 3,  ///< exactly a pending pair: it is removed
};
constexpr int LINEUP_ON_PITCH = 11;
constexpr int LINEUP_POSITIONS = 32;
constexpr int LINEUP_LIST_MAX = 7;  ///< the substitution entries of a side

int lineupCheckSwap(int posA, int posB, int side);
int lineupCanSwap(int side, int posA, int posB);
int lineupApplySwap(int posA, int posB, int side);
int lineupApplySwapRegs(int side, int posA, int posB);

void lineupSaveTakers();        // when the pause menu opens
void lineupCommitAfterPause();  // when it closes
extern uint8_t LineupSavedTakers[2];
extern uint8_t LineupSyncRequested;  ///< online: the peers are asked to come into step

int lineupSentFlag();
void lineupClearSent();
void lineupSetSent();

// kind 0 came on, 1 went off; the count written to out (at most max).
int lineupList(int kind, int side, uint8_t* out, int max);
int lineupListCameOn(int max, int side, uint8_t* out);
int lineupListWentOff(int side, int max, uint8_t* out);

void lineupReset();  // tests
