// Per-player match parameters and stamina.
#include "match/core/squad.h"

#include <cstring>

#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/sharedwords.h"

SquadParamRecord mtSquad[2 * MT_SQUAD_SLOTS];

// Only the low bit of side counts and slot wraps at MT_SQUAD_SLOTS, so the index stays inside the
// array: side 1, slot 33 gives record 33.
SquadParamRecord* mtSquadRecord(uint32_t side, uint32_t slot) { return &mtSquad[(side & 1) * MT_SQUAD_SLOTS + slot % MT_SQUAD_SLOTS]; }
SquadParamRecord* mtPersonSquad(const PersonRecord* p) { return p ? mtSquadRecord(p->team, p->squadSlot) : nullptr; }
uint32_t mtSquadClassByte(const SquadParamRecord& r) { return (r.lead[1] >> 8) & 255; }
uint32_t mtSquadStaminaAbility(const SquadParamRecord& r) { return mtAbilityBits(r.ability, ABIL_B7); }
int32_t mtBodySizeAbility(const SquadParamRecord* r) { return r ? int32_t(mtAbilityBits(r->ability, ABIL_BODY_SIZE)) : 0; }

// Stretches f..100 onto 0..100, dropping the fraction: v 80 over f 50 gives 60. f must stay below
// 100, or the divisor can reach zero.
int32_t mtRescale(int32_t v, int32_t f) { return v > f ? (v - f) * 100 / (100 - f) : 0; }

uint32_t mtStaminaValue(uint32_t a, uint32_t c, uint32_t L) {
    const int64_t ai = a;
    const int64_t base = mtRescale(static_cast<int32_t>(a), 50) + (2 - static_cast<int64_t>(c)) * 3;
    // Both branches give 14700 at ability 70, so the value does not jump there. Ability 80, class
    // 1, length 10: base 63, q 21200, sum 44760, times 11 x 100 makes 49236000.
    const int64_t q = a < 70 ? 14700 : (ai - 70) * 200 + 3 * ai * ai;
    // Up to about 2.7e9 at the longest match: past i32.
    return static_cast<uint32_t>((base * 120 + q + ai * 200) * (static_cast<int64_t>(L) + 1) * 100);
}

// Reads the ability words and mtMatchLength, so both must be in place first; stamina already spent
// is overwritten.
void mtInitStamina() {
    for (SquadParamRecord& r : mtSquad) {
        uint32_t v = mtStaminaValue(mtSquadStaminaAbility(r), mtSquadClassByte(r), mtMatchLength);
        r.maxStamina = r.stamina = r.periodStamina = v;
        r.staminaScale = mtFramesPerSecond * 1000u;
    }
}

// Competitions carry their players' stamina from match to match.
void mtInitStaminaUnlessCompetition() {
    if (mtGameModeWord == 1 || mtGameModeWord == 2 || mtGameModeWord == 4) return;
    mtInitStamina();
}

void mtRestoreStamina() {
    for (SquadParamRecord& r : mtSquad) r.stamina = r.periodStamina;
}

SquadAbsenceState mtSquadAbsence[2 * MT_SQUAD_SLOTS];

SquadAbsenceState* mtAbsenceOf(const SquadParamRecord* r) {
    // A record outside the squads has no absence: a fresh blank each time,
    // whatever was written to the last one.
    static SquadAbsenceState blank;
    if (!r || r < mtSquad || r >= mtSquad + 2 * MT_SQUAD_SLOTS) {
        blank = SquadAbsenceState{};
        return &blank;
    }
    return &mtSquadAbsence[r - mtSquad];
}

// Stamina is zero afterwards too, so mtInitStamina has to run once the abilities are filled in
// again.
void mtSquadReset() {
    std::memset(mtSquad, 0, sizeof mtSquad);
    std::memset(mtSquadAbsence, 0, sizeof mtSquadAbsence);
    mtSquadTreatmentReset();
}
