// The computer players' behaviours: the person record's behaviour byte, each
// behaviour named once with its number in the name, so that a name found in
// a test or a comparison leads to its handler's row in src/match/ai/behaviour.cpp.
// 35 and 54 are unused numbers, and 42 has no handler.
#pragma once
#include <cstdint>

enum : uint8_t {
    BEH_0_NONE = 0,                  ///< none yet: the dispatcher picks one
    BEH_1_CORNER_SETUP = 1,          ///< taking his place for a corner
    BEH_2_FREE_KICK_SETUP = 2,       ///< taking his place for a free kick
    BEH_3_THROW_IN = 3,              ///< the throw-in's persons, while it is taken
    BEH_4_RESTART_PLACE = 4,         ///< going to his restart place (situation 9)
    BEH_5_SHOOTOUT_WAIT = 5,         ///< waiting at a shoot-out
    BEH_6_PENALTY_WAIT = 6,          ///< waiting at a penalty
    BEH_7_RESTART_SHAPE = 7,         ///< the team's shape at a restart
    BEH_8_ATTACK_SHAPE = 8,          ///< the team's shape in attack
    BEH_9_WIDE_ROLE_A = 9,           ///< the first key attacker's wide role
    BEH_10_WIDE_ROLE_B = 10,         ///< the second key attacker's wide role
    BEH_11_STAY_UP = 11,             ///< the third key attacker, staying up
    BEH_12_BALL_PLANS = 12,          ///< the ball holder: his plans
    BEH_13_FORWARD_RUN = 13,         ///< the forward run
    BEH_14_CHASE_OWN = 14,           ///< chasing the ball
    BEH_15_MIDFIELD_RUN = 15,        ///< the midfield run, one a side
    BEH_16_COVER_MATE = 16,          ///< covering a team-mate (the support partner)
    BEH_17_SUPPORT_HOLDER = 17,      ///< one of the four supporting the holder
    BEH_18_LINE_RUNNER = 18,         ///< the runner along the line
    BEH_19_FREE_SPACE = 19,          ///< into free space
    BEH_20_HOLDING_MID = 20,         ///< the holding midfielder
    BEH_21_LINE_PROBE = 21,          ///< probing the defensive line
    BEH_22_DIAGONAL_RUN = 22,        ///< the diagonal run
    BEH_23_STRIKER_LINE = 23,        ///< the striker on the last line
    BEH_24_FLANK_ZONE = 24,          ///< holding a flank zone
    BEH_25_CENTRE_ZONE = 25,         ///< holding the centre zone
    BEH_26_POST_LINE = 26,           ///< on the line of a post
    BEH_27_WATCH_FORWARD = 27,       ///< watching a forward
    BEH_28_PARTNER_RUN = 28,         ///< the partner's run
    BEH_29_BACK_LINE = 29,           ///< in the back line (the trap's persons)
    BEH_30_RUN_BEHIND = 30,          ///< the run behind the line
    BEH_31_SCREEN = 31,              ///< screening in front of the back line
    BEH_32_BOX_STRIKER = 32,         ///< the striker in the box
    BEH_33_FLANK_OPPONENT = 33,      ///< on the flank's opponent
    BEH_34_WIDE_RUN = 34,            ///< the wide run
    BEH_36_DEFEND_SHAPE = 36,        ///< the team's shape in defence
    BEH_37_WIN_BALL = 37,            ///< going to win the ball
    BEH_38_OFFSIDE_TRAP = 38,        ///< springing the offside trap
    BEH_39_MARK = 39,                ///< marking his man
    BEH_40_MARK_PAUSE = 40,          ///< marking, paused
    BEH_41_SECOND_CHASER = 41,       ///< the second man to the ball
    BEH_42_DEFEND_RESERVED = 42,     ///< no handler; tested as the defending shape (36)
    BEH_43_LINE_HOLD = 43,           ///< holding the line
    BEH_44_LINE_HOLD_SECOND = 44,    ///< as 43, its second group
    BEH_45_LONG_BALL_COVER = 45,     ///< covering the long ball
    BEH_46_OFFSIDE_RECOVER = 46,     ///< back onside
    BEH_47_REAR_GUARD = 47,          ///< the rear guard
    BEH_48_GOAL_GUARD = 48,          ///< guarding the goal
    BEH_49_ZONE_BALANCE = 49,        ///< balancing the zones
    BEH_50_FOLLOW_RUNNER = 50,       ///< following a runner
    BEH_51_MID_BLOCK = 51,           ///< the midfield block
    BEH_52_GOAL_MOUTH = 52,          ///< in the goal mouth
    BEH_53_COUNTER_HOLD = 53,        ///< holding back against the counter
    BEH_55_SCENE_HELD = 55,          ///< held by a scene (the shoot-out): no handler
    BEH_56_IDLE = 56,                ///< idle: a handler that does nothing
    BEH_57_HALT = 57,                ///< standing while play is being stopped
};
constexpr int BEH_COUNT = 58;  ///< behaviour numbers 0..57
