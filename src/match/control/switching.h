// Controlled-player switching: hand-overs of a person to a pad control
// record, the re-deal of the records to the persons nearest the play, the
// set-piece save and restore, cooldowns, and the automatic switching step.
#pragma once
#include <cstdint>

// Pad number + 1 whose record should head its team's chain next; 0 none.
extern uint8_t ChainHeadPadRequest;

// Reasons: 0 arm a switch, 1 and 8 hand over (8: a receiver, keepers
// excepted), 2 ask for a manual switch, 3, 6 and 7 re-deal by distance,
// 4 make the person the side's first active one and hand over, 5 hand over
// near the ball.
void taiSwitchControlledPlayer(int person, int reason);
void taiGiveControllerTo(int person);
void taiAdvanceChainHead(int person);
void taiSetChainHeadToPad(int person);
// kind 2: two logic steps, no owner; 3: 16 frames; else 28 frames owned by
// the person's pad record.
void taiSetSwitchCooldown(int person, int kind);
// 2 when the person has the set piece's role in the current situation, else 1.
int taiSetPieceRole(int person);
void taiSaveControllersForSetPiece();
void taiRestoreControllersAfterSetPiece();
// Re-evaluates which person each pad control record controls after the
// records or the persons changed.
void taiRedealControllers();

// Once per logic step of live play: cooldowns, the switch button and the
// pending switch of half the records.
void taiAutoSwitchStep();
