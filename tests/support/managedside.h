// A side for the computer manager's tests: the active strategy slot holds
// the eleven's codes and places, and the squad of 32 is filled at full
// stamina (the eleven by their codes, five on the bench by kind, weak
// reserves after them).
#pragma once
#include <cstdint>
#include <cstring>

#include "match/core/formation.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/lineup.h"
#include "support/squadkit.h"

inline void c9FillManagedSide(int side, const uint8_t codes[11], const uint8_t benchKinds[5]) {
    uint8_t* slot = tmActiveStrategySlot(side);
    std::memcpy(slot + TM_SLOT_CODE, codes, 11);
    for (int p = 1; p <= 10; p++) {
        slot[TM_SLOT_X + p] = uint8_t(10 + 8 * p);
        slot[TM_SLOT_Y + p] = uint8_t(9 * p);
    }
    for (int s = 0; s < 32; s++) {
        SquadParamRecord& r = *mtSquadRecord(uint32_t(side), uint32_t(s));
        const int kind = s < 11 ? mtSlotToPositionKind(codes[s]) : s < 16 ? benchKinds[s - 11] : 7;
        c9MakePlayer(r.ability, kind, s < 16 ? 50 : 10);
        r.usable = 1;
        r.maxStamina = 10000;
        r.stamina = 10000;
    }
}
