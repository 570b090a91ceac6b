// Formation places: the point a player's two grid codes and his side's ball
// focus give him, the kick-off places of both teams, and the formation codes
// of the outfield persons.
#pragma once
#include <cstdint>

#include "match/ai/behaviour.h"  // aiPointX, aiPointZ

// Per team two rows of ten bytes, one column per outfield person (persons
// 2-11 or 13-22 of the team's block, in order): row A the x grid code, row B
// the z grid code. A code 0..104 names a cell of a 7 x 15 grid.
extern uint8_t FormationPairTable[2][20];
// The grid codes of the outfield slot 0..9 of a team.
uint8_t formationCodeX(int team, int slot);
uint8_t formationCodeZ(int team, int slot);

// x and z of a grid code; a code past the grid reads its last cell.
int32_t taiGridX(int code);
int32_t taiGridZ(int code);

extern float sideFocus[2][2];      // per side the ball focus the places follow (x, z)
extern float sidePrevFocus[2][2];  // the focus before, for the hysteresis of open play

// The person's formation place for the present play situation into the
// placement point aiPointX/aiPointZ (the point every placement leaves).
void taiPlacePerson(int person);

// The kick-off place of each formation index 1..11 per team (x, z), filled by
// taiPlaceKickoffPositions and read by the kick-off placement.
constexpr int TAI_KICKOFF_ENTRIES = 156;
extern int16_t KickoffFormationTable[2][TAI_KICKOFF_ENTRIES][2];
// Both teams' outfield kick-off places, each in its own half.
void taiPlaceKickoffPositions();

// A formation: per line-up position 0..10 (0 the keeper) the position code
// (1..40) and its two grid codes.
struct FormationRecord {
    uint8_t code[11];
    uint8_t rowA[11];
    uint8_t rowB[11];
};
constexpr int TAI_FORMATIONS = 4;  // 4-4-2, 4-3-3, 3-5-2, 5-3-2
extern const FormationRecord kFormations[TAI_FORMATIONS];
extern uint8_t TeamFormation[2];   // per team the index of its current formation
const FormationRecord& taiTeamFormation(int team);

// Every outfield person's position code (formationPos) from his line-up
// place in his team's formation, and each one's grid codes into
// FormationPairTable.
void plApplyFormationPositions();
