// Match records the computer team manager's tactical changes read before the
// records land: the decoded attack runs of a team, the players' form bytes
// and the quarter counter.
#pragma once
#include <cstdint>

#include "match/camera/tactics/kickoffshape.h"
#include "match/camera/records/teamrecords.h"

// One decoded attack run of the play log.
struct RecRunReport {
    uint8_t team;
    uint8_t endKind;
    uint8_t startCol, startRow;
    uint8_t endCol, endRow;
    uint8_t setPieceStart;
    uint8_t startSlot, endSlot;
    uint8_t playerChanges;
    uint16_t duration;  // frames
};
static_assert(sizeof(RecRunReport) == 12);

// Up to max runs of the team into out; the count copied.
int recReportRunsOfTeam(RecRunReport* out, int team, int max);
// The player's signed form byte, 0 without a statistics entry.
int8_t recGetPlayerStatusByte(int team, int slot);

// Until the records are built these are what the two read (tests set them;
// recInterimTacticsReset clears all).
constexpr int REC_INTERIM_RUNS = 24;
extern RecRunReport recInterimRuns[2][REC_INTERIM_RUNS];
extern uint8_t recInterimRunCount[2];
extern int8_t recInterimStatus[2][32];
void recInterimTacticsReset();
