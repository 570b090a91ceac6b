// The plan chooser of a computer ball holder, the check of team-mates' calls
// and the follow-up queue of agreed moves.
#pragma once
#include <cstdint>

// One agreed follow-up: when person has the ball, kind says what it plays to target.
struct WallPassEntry {
    uint8_t person;  // 255 empty
    uint8_t kind;    // 1, 2, 6 pass; 3 long ball; 4 shooting approach; 5 wing play
    uint8_t target;
};
static_assert(sizeof(WallPassEntry) == 3);
extern WallPassEntry WallPassRecord[2][5];  // per side, entry 0 next

void aiCheckCalls(int person);
void aiChoosePlan(int person);
uint8_t aiChanceAdvance(int person, int kind);  // 0..99, kinds 0 and 1
uint8_t aiFindForwardReceiver(int person);      // 0 when none
void aiWallPassReset();                         // every entry empty
