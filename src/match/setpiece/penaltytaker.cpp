/*
 * Writes a fixed base kick speed into the taker's record, only while the situation is
 * SIT_24_PENALTY.
 */
#include "match/setpiece/penaltytaker.h"

#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

void spPreparePenaltyKick(int taker) {
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_24_PENALTY) return;
    mtPerson(uint32_t(taker))->kickBaseSpeed = SP_PENALTY_BASE_SPEED;
}
