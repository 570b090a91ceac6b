// Match sequence state: ten levels; 0 the stage, 1 the play situation,
// 2 the situation's step, 3 the referee's card sequence, 4..9 only cleared.
#pragma once
#include <cstdint>

constexpr int MT_SEQ_LEVELS = 10;

// The levels a caller names; 4..9 are only ever cleared.
enum MatchSeqLevel : int {
    SEQ_0_STAGE = 0,      ///< the match stage (MatchStage)
    SEQ_1_SITUATION = 1,  ///< the play situation (MatchSituation); before play the stage's own step
    SEQ_2_STEP = 2,       ///< the situation's own step
    SEQ_3_SUBSTEP = 3,    ///< a step's own sub-step: the referee's card sequence, the throw-in's fade
};

// Level 0: stages 0..3 run once per period start, each writing the next;
// play lasts until a situation ends the period or the match.
enum MatchStage : uint8_t {
    STAGE_0_INTRO = 0,    ///< the persons' first motions, the fade-in, the kick-off set-up
    STAGE_1_RESET = 1,    ///< the match records reset
    STAGE_2_PERIOD = 2,   ///< a period starts: its records, the teams' ends
    STAGE_3_DRESS = 3,    ///< the persons dressed, then play
    STAGE_4_IN_PLAY = 4,  ///< in play: the situation dispatch
};
struct MatchSeqState { uint8_t level[MT_SEQ_LEVELS]; };
static_assert(sizeof(MatchSeqState) == 10);

uint8_t mtGetSeqState(int level);
// Stores value at level and zeroes every deeper level.
void mtSetSeqState(int level, uint8_t value);
void mtAdvanceSeqState(int level);
void mtSetSeqStateAll(const uint8_t bytes[MT_SEQ_LEVELS]);
void mtClearSeqState();
uint8_t* mtSeqStatePtr();
