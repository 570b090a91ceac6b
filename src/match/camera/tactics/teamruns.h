// Match records the computer team manager's tactical changes read: the
// decoded attack runs of a team and the players' form bytes.
#pragma once
#include <cstdint>

#include "match/camera/tactics/kickoffshape.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/stats.h"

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

#include "match/camera/records/report.h"
