// Least bodies until the match core keeps the goal-kind byte and the
// commentary-block word: nothing in the match writes either, so every goal
// is a plain one and the commentary is never held off, unless a test sets
// them.
#include "match/core/match.h"

MtFlowWordsInterim mtFlowWordsInterim;

uint8_t mtGoalKindByte() { return mtFlowWordsInterim.goalKind; }
uint32_t mtCommentaryBlockWord() { return mtFlowWordsInterim.commentaryBlock; }
