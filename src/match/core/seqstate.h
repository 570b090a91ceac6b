// Match sequence state: ten levels; 0 the stage, 1 the play situation,
// 2 the situation's step, 3 the referee's card sequence, 4..9 only cleared.
#pragma once
#include <cstdint>

constexpr int MT_SEQ_LEVELS = 10;
struct MatchSeqState { uint8_t level[MT_SEQ_LEVELS]; };
static_assert(sizeof(MatchSeqState) == 10);

uint8_t mtGetSeqState(int level);
// Stores value at level and zeroes every deeper level.
void mtSetSeqState(int level, uint8_t value);
void mtAdvanceSeqState(int level);
void mtSetSeqStateAll(const uint8_t bytes[MT_SEQ_LEVELS]);
void mtClearSeqState();
uint8_t* mtSeqStatePtr();
