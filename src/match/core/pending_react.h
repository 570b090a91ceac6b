// Match-state bytes the players' reaction scenes read: who touched the ball
// for the restart, who sent the ball out, when the restart was set up, and
// when a treated player came back on.
#pragma once
#include <cstdint>

extern uint8_t RestartTouchPerson;  // person recorded with the restart (mod 23; 255 person 1)
extern uint8_t OutCulprit;          // whose touch sent the ball out of play (mod 23; 255 person 1)
extern uint8_t RestartMinute;       // the match minute stored when the current restart was set up

struct SquadParamRecord;
// The match minute at which a treated player came back on (0 none yet).
uint8_t* mtSquadReturnMinute(const SquadParamRecord* record);

// The squad entry's fields the substitution decision reads; until the squad
// records carry them they live beside the records.
struct SquadSubstitutionFields {
    uint8_t statusBits;     // bit 0, and bit 2: must leave injured
    uint8_t condition;      // the 2-bit condition value of the personal word
    uint8_t positionCode;   // bits 12-15 of the position word
    uint32_t forcedReason;  // 0, 1 and 2 mean none
};
SquadSubstitutionFields* mtSquadSubFields(const SquadParamRecord* record);
int mtSquadStatusFirstBit(const SquadParamRecord* record);  // status bit 0
uint32_t mtSquadForcedReason(const SquadParamRecord* record);  // 0, 1, 2 none
int mtSquadPositionCode(const SquadParamRecord* record);    // bits 12-15 of the position word
// The match's control-mode byte (0..3; 3 plays every substitution scene).
extern uint8_t mtControlModeByte;
