// The computer ball holder's plans: the person record's plan word while he
// holds the ball (behaviour 12), each plan named once with its number in the
// name, so that a name found in a test or a comparison leads to its handler's
// row in src/match/ai/plans/plan.cpp. Other behaviours keep their own words
// in the same field (a watched person, a target), so only a holder's word is
// a plan.
#pragma once
#include <cstdint>

enum : uint8_t {
    PLAN_0_NONE = 0,                ///< no plan: the dispatcher picks one
    PLAN_1_DRIBBLE = 1,             ///< the dribble
    PLAN_2_CARRY = 2,               ///< carrying the ball
    PLAN_3_WING_PLAY = 3,           ///< wing play
    PLAN_4_DIRECT_RUN = 4,          ///< the direct run
    PLAN_5_DRIBBLE_AT_MARKER = 5,   ///< dribbling at his marker
    PLAN_6_PASS_TO_FREE_MATE = 6,   ///< the pass to a free team-mate
    PLAN_7_FEINT = 7,               ///< the feint
    PLAN_8_STEP_FROM_CODE = 8,      ///< the step the attack code asks for
    PLAN_9_SWITCH_PLAY = 9,         ///< switching play across the pitch
    PLAN_10_TARGET_PASS = 10,       ///< the pass to the target person
    PLAN_11_TURN_AND_PASS = 11,     ///< turning and passing
    PLAN_12_ESCAPE = 12,            ///< escaping pressure
    PLAN_13_SHOOTING_APPROACH = 13, ///< the approach to a shot
    PLAN_14_FORWARD_BALL = 14,      ///< the ball forward
    PLAN_15_KEEP_BALL = 15,         ///< keeping the ball with short passes
    PLAN_16_UNUSED = 16,            ///< no handler
    PLAN_17_KICK_OUT_WIDE = 17,     ///< forced: the ball kicked out wide
    PLAN_18_KICK_OUT_DEEP = 18,     ///< forced: the ball kicked out deep
};
