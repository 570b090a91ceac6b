// Open play and the restart situations: open play (1), the free-kick
// stoppage (12), the corner (4), the goal kick (9), the penalty (24) and the
// placed restart with one opponent (28), with the action states of their
// takers (45 goal kick, 47 corner, 49 penalty bystanders, 76 placed restart).
#pragma once

#include <cstdint>

// Each restart's steps (level 2 of the sequence state), the number in each
// name. Every restart waits through the same four checks (the scene asked
// for, an injured player leaving, a pending substitution, the injuries due),
// each passing on to the next; see mtRestartSceneChecks.

// The free-kick stoppage's steps (situation 12).
enum FoulStoppageStep : uint8_t {
    FOUL_STOP_0_START = 0,         ///< the stoppage begins: the placement, the whistle
    FOUL_STOP_1_WAIT = 1,          ///< the placement and the wait, then the fade
    FOUL_STOP_2_CARD_CHECK = 2,    ///< a card due holds the restart; the replay comes back here
    FOUL_STOP_3_TO_FREE_KICK = 3,  ///< on to the free kick; the held card hands back here
};

// The corner's steps (situation 4).
enum CornerStep : uint8_t {
    CORNER_0_SETUP = 0,               ///< the taker chosen, the roles, the whistle
    CORNER_1_WAIT = 1,                ///< the wait before the fade, or the corner scene
    CORNER_2_FADE = 2,                ///< the fade, then perhaps the replay
    CORNER_3_RESTART_HOOK = 3,        ///< the restart hook's wait; the replay comes back here
    CORNER_4_SUBSTITUTION_NEED = 4,   ///< a substitution needed before the checks
    CORNER_5_SCENE_CHECK = 5,         ///< a scene asked for
    CORNER_6_LEAVING_CHECK = 6,       ///< an injured player leaving
    CORNER_7_SUBSTITUTION_CHECK = 7,  ///< a pending substitution
    CORNER_8_INJURY_CHECK = 8,        ///< the injuries due
    CORNER_9_BANK = 9,                ///< the taker's style and his set-piece bank
    CORNER_10_PLACE = 10,             ///< the players clear of the spot, the short-corner choice
    CORNER_11_REDRESS = 11,           ///< the re-dressing after a substitution
    CORNER_12_REDRESS_WAIT = 12,      ///< the same wait
    CORNER_13_START = 13,             ///< the taker placed; the held card hands back here
    CORNER_14_TAKEN = 14,             ///< the corner plays on through the restart run
};

// The goal kick's steps (situation 9).
enum GoalKickStep : uint8_t {
    GOAL_KICK_0_SETUP = 0,               ///< the opponent chosen, the roles, the whistle
    GOAL_KICK_1_PLACE = 1,               ///< the kicker placed; the held card hands back here
    GOAL_KICK_2_TAKEN = 2,               ///< the kick plays on through the restart run
    GOAL_KICK_3_WAIT = 3,                ///< the wait before the fade, or the corner scene
    GOAL_KICK_4_FADE = 4,                ///< the fade, then perhaps the replay
    GOAL_KICK_5_SUBSTITUTION_NEED = 5,   ///< a substitution needed; the replay comes back here
    GOAL_KICK_6_RESTART_HOOK = 6,        ///< the restart hook's wait
    GOAL_KICK_7_SCENE_CHECK = 7,         ///< a scene asked for
    GOAL_KICK_8_LEAVING_CHECK = 8,       ///< an injured player leaving
    GOAL_KICK_9_SUBSTITUTION_CHECK = 9,  ///< a pending substitution
    GOAL_KICK_10_INJURY_CHECK = 10,      ///< the injuries due
    GOAL_KICK_11_BANK = 11,              ///< the kicker's variant, style and set-piece bank
    GOAL_KICK_12_READY = 12,             ///< the players at their places, the bank loaded
    GOAL_KICK_13_REDRESS = 13,           ///< the re-dressing after a substitution
};

// The penalty's steps (situation 24).
enum PenaltyStep : uint8_t {
    PENALTY_0_SETUP = 0,               ///< faded out: the taker chosen, the ball on the spot
    PENALTY_1_SCENE_CHECK = 1,         ///< a scene asked for
    PENALTY_2_LEAVING_CHECK = 2,       ///< an injured player leaving
    PENALTY_3_SUBSTITUTION_CHECK = 3,  ///< a pending substitution
    PENALTY_4_INJURY_CHECK = 4,        ///< the injuries due
    PENALTY_5_BANK = 5,                ///< the taker's style and his set-piece bank
    PENALTY_6_BANK_WAIT = 6,           ///< the wait for the bank
    PENALTY_7_PLACE = 7,               ///< taker, keeper and bystanders placed; the held card hands back here
    PENALTY_8_TAKEN = 8,               ///< the kick plays on through the restart run
    PENALTY_9_RESTART_HOOK = 9,        ///< the restart hook's wait
    PENALTY_10_RETAKE = 10,            ///< the re-dressing after a substitution, then the bank again
    PENALTY_11_RETAKE_WAIT = 11,       ///< the same wait
};

// The placed restart's steps (situation 28).
enum PlacedRestartStep : uint8_t {
    PLACED_0_ENTRY = 0,               ///< the records' entry step
    PLACED_1_SCENE_CHECK = 1,         ///< a scene asked for
    PLACED_2_LEAVING_CHECK = 2,       ///< an injured player leaving
    PLACED_3_SUBSTITUTION_CHECK = 3,  ///< a pending substitution
    PLACED_4_INJURY_CHECK = 4,        ///< the injuries due
    PLACED_5_EXIT = 5,                ///< the records' exit step
    PLACED_6_SETUP = 6,               ///< the bank, then the set-up; the held card hands back here
    PLACED_7_REDRESS = 7,             ///< the re-dressing after a substitution
    PLACED_8_REDRESS_WAIT = 8,        ///< the same wait
    PLACED_9_TAKEN = 9,               ///< the kick waits in the referee's card step
    PLACED_10_RESTART_HOOK = 10,      ///< the restart hook's wait
};

void mtOpenPlayStep();
void mtCornerKickStep();
void mtGoalKickStep();
void mtFoulStoppageStep();
void mtPenaltyKickStep();
void mtPlacedRestartStep();

void mtCornerShortChoice(int taker);
void mtCornerPairPlace();
void mtCornerStart();
uint8_t mtGoalKickOpponent(int kicker);
void mtPlacedRestartSetup(int walk);
// The goal kick's long kick: spin, curve, speed and lift drawn in order, then launched.
void mtGoalKickLaunch(int person);

void mtGoalKickTakerState(int person);    // action state 45
void mtCornerTakerState(int person);      // action state 47
void mtPenaltyBystanderState(int person); // action state 49
void mtPlacedRestartState(int person);    // action state 76

extern uint8_t SetPieceKicker;       // the restart's kicker, 255 none
extern uint8_t SetPiecePartner;      // the set-piece opponent, 255 none
// The restart set-ups write the defending bytes into the possession bytes
// (SideOutOfPossession: 0 the team that kicks, 1 the team that defends); this
// copy is what the corner, goal-kick and penalty handlers restore them from.
extern uint8_t mtDefendingSaved[2];
extern uint8_t mtPlayHoldByte;
extern uint8_t mtBallOutByte;        // set by the ball-out check
extern uint32_t mtSituationTimer;
extern uint16_t mtStoppageWait;      // counted down by the handlers
extern uint8_t mtFirstRestartByte;   // set after the first set-up
extern uint8_t mtRestartByte;        // 1 from a ball out of play until the restart starts
// The lane flags of open play stand while set; nothing in the match sets it, so
// they always run.
extern uint8_t mtLaneHold;
extern int16_t mtMarkerX;            // 32767 hides the ground marker
extern uint8_t mtReplayAvailable;    // the incident may be replayed before the restart
extern uint8_t mtReplayKind;
extern uint8_t mtReplayMarker;
extern uint8_t mtIntroByte;          // set by the match start-ups of the modes
extern uint8_t mtGoalLineOutByte;    // set by the ball-out decisions
extern uint8_t mtSavedKicker;        // the goal kick's kicker across its steps
extern uint8_t mtCornerFlagWord;     // set while a corner taker aims
extern uint8_t mtCornerVariantByte;  // 1 when the aiming corner taker's command holds bit 10 (0x400)
// How long the corner's near-post defender keeps his post after the kick;
// nothing in the match sets it, so it stays 0 from the reset.
extern uint8_t mtCornerPostMarkByte;
// How long the short-corner partner holds his run once the taker runs up to
// pass; nothing in the match sets it either, so it stays 0 from the reset.
extern uint8_t mtCornerPassDelayByte;
extern uint8_t mtReplayReturn[2];    // situation and step a replay of the incident returns to

void mtOpenPlayReset();  // tests: a fresh start
void mtSetRestartByte(int value);

// The checks every restart waits through, from step first of its situation:
// the scene request, the injured leaving, a pending substitution and the
// injuries; each passed check goes on to its step (a pending substitution
// that skips to the retake to cSkip). 0 when the step is none of the four.
int mtRestartSceneChecks(uint8_t a, uint8_t b, uint8_t c, uint8_t cSkip, uint8_t d, uint8_t first);
