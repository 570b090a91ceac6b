// The records' per-frame play flags the team AI reads: each team's pressure,
// the lane flags of both sides with their countdowns, the open-space flag of
// the ball player and the forward watch on the defending side's roles.
#pragma once
#include <cstdint>

#include "match/core/openplay.h"  // mtLaneHold

extern uint8_t aiHoldTime;       // steps of open play in the current possession, up to 255
extern uint8_t HoldTimeTeam;     // the team whose possession aiHoldTime counts
constexpr uint8_t kHoldTimeNoTeam = 255;
extern uint8_t aiOpenSpace;      // the ball player has nobody close and a free lane ahead
extern uint8_t aiCaseCountdown;  // 5 or 1 around play cases, lowered while the ball is held
extern uint8_t recHoldLateFlag[2];     // the possession passed the first and the second late limit
extern uint8_t recOpenSpaceCountdown;  // frames aiOpenSpace stays set without a test
extern uint16_t recForwardWatchTimer;  // frames since a deep role of the defending side went up
extern uint8_t recAttackLevelCopy[2];  // per team: the attack level the team AI last saw

// Limits and restart values (frames of the match step).
constexpr uint8_t REC_HOLD_LATE_A = 96;      // first late limit of a possession
constexpr uint8_t REC_HOLD_LATE_B = 192;     // second late limit
constexpr uint8_t REC_LANE_FRAMES = 20;      // a side's lane flag holds this long once open
constexpr uint8_t REC_OPEN_SPACE_FRAMES = 20;  // aiOpenSpace holds this long once found
constexpr uint8_t REC_CASE_NEAR = 5;         // aiCaseCountdown around a play case
constexpr uint16_t REC_FORWARD_WATCH = 12;   // frames the forward watch runs

void recPlayFlagsReset();  // all of the above as a match starts

// SideHoldWeight (per team 0..99, declared with the line figures) from the stamina and marking of its back and middle players.
void recUpdatePressure();
// Open play: the possession's hold counter and late flags, the sides' lane
// flags (the play case's side bytes) and aiCaseCountdown.
void recUpdateLaneFlags();
// aiOpenSpace from the ball player's surroundings.
void recUpdateBallPressure();
// The forward-watch timer and the team AI's recompute on an attack-level change.
void recUpdateForwardWatch();

// Match core services these read (least bodies until the core keeps them).
// The lane test from the ball towards the point for the person: 2 passed;
// 0 and 1 fail near a play case; any other value fails.
int mtLineCrossTest(int person, float x, float z);
constexpr int MT_LINE_CROSS_PASSED = 2;
uint32_t mtPersonTimer(int person);  // compared between the two sides' key persons

extern uint8_t SideHoldWeight[2]; // per team 0..99: the pull back to that line
