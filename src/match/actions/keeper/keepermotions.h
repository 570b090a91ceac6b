// The keeper's motions that several of his states start or test, each named
// once with its id.
#pragma once
#include <cstdint>

constexpr uint32_t MOTION_GK_STANCE = 302;           ///< the ready stance (and the stand after a save)
constexpr uint32_t MOTION_GK_HOLD = 344;             ///< holding the ball in his hands
constexpr uint32_t MOTION_GK_HURDLE = 460;           ///< the opponent jumps the keeper
constexpr uint32_t MOTION_GK_STANCE_NEAR = 423;      ///< the ready stance with an opponent close
constexpr uint32_t MOTION_GK_UP_WITH_BALL = 434;     ///< getting up with the ball
constexpr uint32_t MOTION_GK_WALK_WITH_BALL = 629;   ///< walking forward with the ball
constexpr uint32_t MOTION_GK_DOWN = 650;             ///< on the ground
constexpr uint32_t MOTION_GK_LIE = 670;              ///< lying down after a save
constexpr uint32_t MOTION_GK_SIT_UP = 678;           ///< the running get-up
