// The field family's action states: the person record's actionState byte,
// each state named once with its number in the name, so that a name found in
// a table or a test leads to its handler in src/top/actiontable.cpp
// and its number to the same line. The goalkeeper's own family (129-159) is
// named in src/match/actions/keeper/family.h. A state not named here has no
// handler: it only lets the person's motion run.
#pragma once
#include <cstdint>

enum : uint8_t {
    ACT_0_STAND = 0,                     ///< standing, watching the play
    ACT_1_RUN = 1,                       ///< running to a target
    ACT_2_FIRST_TOUCH = 2,               ///< the first touch of a ball reached
    ACT_3_DRIBBLE = 3,                   ///< running with the ball at his feet
    ACT_4_SHOT = 4,                      ///< the shot, from its run-up to the strike
    ACT_5_KICK = 5,                      ///< a kick of the ball at his feet
    ACT_6_KICK_OTHER_KIND = 6,           ///< as 5; only the kick kind differs
    ACT_7_MOVE_TO_POSITION = 7,          ///< moving to (and standing at) his position
    ACT_8_PASS = 8,                      ///< the pass, from its run-up to the kick
    ACT_9_CROSS = 9,                     ///< the cross
    ACT_10_CLEAR = 10,                   ///< the clearance kick
    ACT_11_PASS_RECEIVER = 11,           ///< waiting for a pass played to him
    ACT_12_TACKLE = 12,                  ///< the tackle
    ACT_13_STRIKE = 13,                  ///< meeting the ball: he reaches its point first
    ACT_14_RECEIVE = 14,                 ///< receiving the ball
    ACT_15_CHASE_BALL = 15,              ///< chasing a loose ball
    ACT_16_KNOCKED_DOWN = 16,            ///< knocked down
    ACT_17_DOWN_GET_UP = 17,             ///< down, getting up
    ACT_18_RUNNING_TOUCH = 18,           ///< the running touch of the team AI
    ACT_20_STAGGER = 20,                 ///< staggering from a challenge
    ACT_21_RUN_IN = 21,                  ///< waiting to run in at a restart
    ACT_22_CLOSE_DOWN = 22,              ///< closing down the ball holder
    ACT_23_COVER = 23,                   ///< covering a team-mate who closes down
    ACT_24_MOVING = 24,                  ///< the team AI's moving state
    ACT_26_GUARD_POST = 26,              ///< guarding a goal post
    ACT_27_RECEIVE_RUN = 27,             ///< running on to receive a pass
    ACT_29_CORNER_RUN = 29,              ///< to the ball placed at the corner
    ACT_30_HEIGHT_STRIKE = 30,           ///< a strike of a ball at height
    ACT_31_SIDE_VOLLEY = 31,             ///< the side volley
    ACT_32_OVERHEAD = 32,                ///< the overhead kick
    ACT_33_VOLLEY = 33,                  ///< the volley
    ACT_34_HEADER = 34,                  ///< the header
    ACT_36_AERIAL_RECEIVE = 36,          ///< receiving a ball in the air
    ACT_37_QUICK_RECEIVE = 37,           ///< the quick-touch form of 36
    ACT_38_FIRST_TIME_PASS = 38,         ///< the first-time pass to a receiver
    ACT_39_FIRST_TIME_SHOT = 39,         ///< the first-time shot
    ACT_40_FIRST_TIME_PRESSED = 40,      ///< the first-time strike under pressure, played back
    ACT_41_DIVING_STRIKE = 41,           ///< the diving strike
    ACT_42_AERIAL_PASS = 42,             ///< the aerial pass
    ACT_43_KICK_OFF = 43,                ///< the kick-off's takers and lines
    ACT_44_THROW_IN = 44,                ///< the throw-in's thrower
    ACT_45_GOAL_KICK_TAKER = 45,         ///< the goal kick's taker
    ACT_46_PERIOD_END_REACTION = 46,     ///< scene: the players' reactions at a period's end
    ACT_47_CORNER_TAKER = 47,            ///< the corner's taker
    ACT_48_SET_PIECE_TAKER = 48,         ///< the set piece's taker
    ACT_49_PENALTY_BYSTANDER = 49,       ///< a bystander at a penalty
    ACT_50_FOUL_OFFENDER = 50,           ///< scene: the foul's offender
    ACT_51_CELEBRATION = 51,             ///< scene: the goal's celebration
    ACT_53_WALL = 53,                    ///< a member of the wall
    ACT_54_PENALTY = 54,                 ///< the penalty's taker
    ACT_55_STRIKE_CONTEST = 55,          ///< meeting the ball: an opponent is at least as near
    ACT_64_DRIBBLE_MOVE = 64,            ///< the on-ball dribble move
    ACT_65_CLEAR_OTHER_KIND = 65,        ///< as 10; only the kick kind differs
    ACT_66_STOOP = 66,                   ///< the stooping strike
    ACT_67_PRESS_CHASE = 67,             ///< the chase of a press slot, as 15
    ACT_68_STRIKE_DEFLECT = 68,          ///< meeting a low fast ball on the run
    ACT_69_SUPPORT_RUN = 69,             ///< the support run
    ACT_70_FOULED_PLAYER = 70,           ///< scene: the fouled player
    ACT_71_REACTION = 71,                ///< scene: the players' reactions
    ACT_72_FOUL_BYSTANDER = 72,          ///< scene: a bystander at a foul
    ACT_73_SHOOTOUT_WALK_ON = 73,        ///< scene: the shoot-out's walk on
    ACT_74_SHOOTOUT_PERSON = 74,         ///< scene: the shoot-out's persons
    ACT_75_ANIMATE_ONLY = 75,            ///< scene: only his motion plays
    ACT_76_PLACED_RESTART = 76,          ///< at a placed restart
    ACT_77_WALK_AND_REACT = 77,          ///< scene: walking, then reacting
    ACT_78_WALK_AND_REACT_SECOND = 78,   ///< scene: as 77, for its second hook
    ACT_81_OFFSIDE_PLAYER = 81,          ///< scene: a player caught offside
    ACT_82_INJURY = 82,                  ///< lying injured and treated
    ACT_83_STOP = 83,                    ///< stopping where he is
    ACT_84_HOLD_PLAY = 84,               ///< holding the play
    ACT_224_REFEREE = 224,               ///< the referee
    ACT_225_REFEREE_AT_FOUL = 225,       ///< scene: the referee at a foul
    ACT_226_RESTART_REACTION = 226,      ///< scene: the reaction to a restart
    ACT_251_FORCED_SHOT = 251,           ///< the forced shot: as 4 on the full gauge
    ACT_253_STOPPAGE_STAND = 253,        ///< standing in position during a stoppage
    ACT_255_INACTIVE = 255,              ///< out of play (in mode five: to his bench)
};
