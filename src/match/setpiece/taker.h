// The free kick's taker, the set-piece roles of the kicker's side and where
// every player stands while the kick is taken.
#pragma once
#include <cstdint>

extern uint8_t WallSize;         // players in the free-kick wall, 0 none
extern uint8_t WallList[10];     // the wall members in order, 255 after the last
extern uint8_t RunnerOrder[7];   // a permutation of 0..6: the n-th runner's order index
extern uint16_t RunnerCount;     // runners given the runner role
extern uint16_t ShapeShiftWord;  // 60 while roles are in force, 0 for a kick too deep for them
extern uint8_t SideHeadedRunner[2];  // per pitch side the defender who goes up, 0 none

// Set-piece roles in the person's aiReactTimer word.
constexpr uint32_t SP_ROLE_NONE = 0, SP_ROLE_COVER = 16, SP_ROLE_MIDFIELD = 32, SP_ROLE_RUNNER = 253;
constexpr uint8_t SP_WALL_WALK = 6;  // walkMode of a wall member

void spSetupRestartTaker();
// The person's free-kick place into MarkPointX/MarkPointZ; kickerSide is the
// kicker's pitch side.
void spPlaceForFreeKick(int person, int kickerSide);
// kind 0 free kick, 1 corner, 2 count the runners only.
void spAssignFreeKickRoles(int shuffle, int kind);
int spWallSizeForSpot(int kickerSide);  // 0..5
void spBuildWall();
void spPlaceKeeperForFreeKick();
