/*
 * Hands the kick direction back unsteered, cut to its low 16 bits.
 */
#include "match/actions/pending_passplan.h"

uint32_t actKickSteerPastOpponents(int, uint32_t dir, int32_t, int) { return dir & 0xFFFFu; }
