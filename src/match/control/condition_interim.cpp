// Least body until the squad record keeps a condition byte: a table of
// levels, every player neutral (2) unless a test sets his level.
#include "match/control/condition.h"

#include <algorithm>

#include "match/core/pitch.h"

uint8_t plInterimCondition[2 * MT_SQUAD_SLOTS];
namespace {
const bool gNeutral = (std::fill(plInterimCondition, plInterimCondition + 2 * MT_SQUAD_SLOTS, uint8_t(2)), true);
}

uint8_t plSquadConditionByte(int team, int slot) {
    (void)gNeutral;
    return plInterimCondition[((team & 1) * MT_SQUAD_SLOTS + (slot & 31)) % (2 * MT_SQUAD_SLOTS)];
}
