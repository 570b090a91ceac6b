// Action state 53: a player standing in the free-kick wall. He holds his
// pose, decides with the rest of the wall to jump, stay or charge, jumps at
// the taker's moment and leaves the wall once the kick is gone.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

// Wall actions (kickBytes[2] of a member); 255 none chosen.
constexpr uint8_t SP_WALL_JUMP = 1, SP_WALL_STAY = 2, SP_WALL_CHARGE = 3, SP_WALL_NONE = 255;
constexpr uint16_t SP_WALL_POSE_A = 35, SP_WALL_POSE_B = 39;  // the bank's two standing poses
constexpr uint32_t SP_CMD_WALL_CHARGE = 0x20000, SP_CMD_WALL_STAY = 0x40000, SP_CMD_WALL_JUMP = 0x80000;

struct WallDecision {
    uint8_t made, action, variant;
};
extern WallDecision WallAction;

void spState53(int person);
int spIsWallMember(int person);
void spPlaceWallMember(int person, int force);
void spWallIdleStep(int person);
void spWallChooseActions(int person);
void spWallComputerCommand(int person);
int spWallJumpNow();  // 1 jump, 255 the set piece is over for the wall, 0 wait
void spWallStartJump(int person);
void spWallJumpMotion(int person);
int spCollectOtherWallMembers(int person, uint8_t* out);  // at most 8
int spWallCountInState53(int step);
int spWallMayAct(int person);
// The member's wall action and his action-chosen flag.
uint8_t& spWallActionOf(int person);
uint8_t& spWallChosenOf(int person);
