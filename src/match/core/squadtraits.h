// Squad record fields the scenes read that the squad build does not place
// yet: the trait word (bit 28 the leader trait) and the personality byte.
#pragma once
#include <cstdint>

struct SquadParamRecord;
uint32_t mtSquadTraitWord(const SquadParamRecord* record);
uint8_t mtSquadPersonality(const SquadParamRecord* record);  // 0..3
