// The side selection's checks on the live side records, which the mode-5
// shell, the main menu and the side screens' guide ask before a match.
#pragma once
#include <cstdint>

// The level and side of every record, kept for the compare.
void mmSideSnapshotSave();
// Marks the side-changed flag (once set it stays until taken) when a record
// of level 0 on side -1 or +1 was not so at the snapshot.
void mmSideSnapshotCompare();
// 1 when a pad of level 0 has come onto a side and one still plays there:
// the pre-match team set-up step runs before the match. Clears the flag.
uint32_t mmSideTakeKindZeroChange();

// The level-0-pad-on-a-side flag: set when some pad of level 0 plays on side
// -1 or +1 at the update, else cleared.
void mmUpdateAnyKindZeroOnSide();
uint8_t mmAnyKindZeroOnSide();
void mmClearAnyKindZeroOnSide();

void mmSideSnapshotReset();  // tests

// The online side selection: panel 0 this machine's pad, panel 1 the peer's,
// whose commands arrive as pad 1's; pad 0 confirms or goes back for both.
// 0 while open, 2 once it has closed (mmScreenResult then holds 1 back or 2
// confirm). The exit also runs as a network exit job when the connection
// ends while the screen is open; 0 until its cover is down, then 2.
struct PadSideRecord;
extern PadSideRecord mmOnlineSideWork[8];  // records 0 and 1 used
extern uint32_t mmOnlineSideState;         // 0 set-up, 1 uncover, 2 input, 4 exit
uint32_t mmOnlineSideScreen();
int mmOnlineSideExit();
void mmOnlineSideReset();  // tests
