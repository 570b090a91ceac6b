// The substitutions a side queued (by a pad in the menus or by the computer
// manager), carried out at the next stoppage and announced on the fourth
// official's board; a side's line-up and tactics kept as a snapshot; the
// injury marks (dressings) on injured players.
#pragma once
#include <cstdint>

#include "match/core/pitch.h"

struct SubstitutionEntry;

constexpr int SUB_BOARD_PAIRS = 7;
constexpr int SUB_BOARD_FRAMES = 151;  // counted frames the board stays up
constexpr uint32_t SUB_NO_MARK = 0xFFFFFFFFu;

// One side's board: the pairs (in, out) shown, 255 empty.
struct SubBoard {
    uint8_t count;
    uint8_t pairs[SUB_BOARD_PAIRS][2];
};
static_assert(sizeof(SubBoard) == 15);

// One side's line-up and tactics, in a block the caller keeps.
struct LineupSnapshot {
    uint8_t order[32];
    uint16_t playerWord[32];
    uint8_t strategyCodes[4];
    uint8_t keySlot;
    uint8_t control;
    uint8_t roles[6];  // in the order 0, 1, 3, 4, 2, 5 of the side's roles
    uint8_t formations[3][171];
};
static_assert(sizeof(LineupSnapshot) == 622);

extern uint8_t mtSubsShown[2];   // carried out and already on the board
extern uint8_t subNews[2];       // carried out, not yet announced
extern SubBoard subBoards[2];
extern uint16_t subBoardTimer;
extern uint8_t subBoardState;    // 0..5
extern uint8_t subBoardRequest;  // the overlay shows the board while set
extern uint8_t RedressPending;
extern uint8_t subLooksRequested[2][SUB_BOARD_PAIRS];  // the preload mode (0 keeper, 1 outfield) of each pair, 255 none
// Per squad record: the ticks of the three injury marks, SUB_NO_MARK none.
extern uint32_t subInjuryTicks[2 * MT_SQUAD_SLOTS][3];
// Per person: the model's two mark bytes (bits 1, 2 of the first; the third
// mark in the second).
extern uint8_t subModelMarks[MT_PERSONS][2];

// 1 when both slots are set, the incoming player sits on the bench and was
// never substituted, and the outgoing player is on the pitch, not sent off
// and booked fewer than two times.
int subIsValid(const SubstitutionEntry& entry, int side);
// Drops every open entry that is no longer valid; later entries move up.
void subPurgeInvalid();
// Carries out the open entries of both sides: the two players change places
// in the roster order, the roles pass to the incoming player, the entry gets
// the minute and the position code; the open counts become 0.
void subExecutePending();
// At a stoppage: carries out the queue and binds the persons to the line-up;
// a changed line-up (mtTeamChanged) becomes RedressPending, which tells the
// caller to dress the players again.
void subApplyAfterStop();

void subBoardStep();
// Empties both boards; a new match starts with nothing shown.
void subBoardClear();
void subBoardPrepare();

void subSaveLineup(int side, LineupSnapshot* snapshot);
// mode 0: tactics and roles; 1..4 also the order; 1 and 4 up rebuild the
// set-piece roles; every mode but 3 then compacts the line-up.
void subRestoreLineup(int side, const LineupSnapshot* snapshot, int mode);
// Moves empty roster slots out of the places in use.
void subCompactLineup(int side);

void subResetInjuryMarks();
void subClearHealedMarks();
void subNoteInjury(int person, int part);  // part 1..3
void subApplyInjuryMarks(int person, uint32_t tick);
void subApplyAllInjuryMarks();
