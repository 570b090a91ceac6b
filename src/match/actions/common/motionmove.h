// How the playing motion moves a person: its movement table steers moveDir
// and drives runSpeed, and each motion id's rule picks the reference speed
// (motionSpeed) the table scales. actApplyMotionMovement is in actions.h.
#pragma once
#include <cstdint>

// Direction modes of the table step.
constexpr uint32_t MOVE_DIR_NONE = 0;        // moveDir left alone
constexpr uint32_t MOVE_DIR_ABSOLUTE = 1;    // moveDir = facing + table angle
constexpr uint32_t MOVE_DIR_RELATIVE = 128;  // moveDir turned by table angle - base
constexpr uint32_t MOVE_DIR_FACING = 255;    // the facing follows the movement

// One frame of the running motion's movement table: direction by dirMode,
// runSpeed toward the table's share of motionSpeed when useSpeed is non-zero,
// blend tenths of the table speed against the current one (0: all table).
void actApplyMotionStep(int person, uint32_t dirMode, int32_t useSpeed, uint16_t baseAngle, int32_t blend);

