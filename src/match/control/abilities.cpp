// Ability condition modifiers.
#include "match/control/abilities.h"
#include "match/control/condition.h"

#include "match/core/match.h"
#include "match/core/matchoptions.h"
#include "match/core/pitch.h"
#include "match/core/squad.h"

namespace {

// Places one 7-bit ability in the block and gives its rates. cond0 and cond1 are raises, cond3 and
// cond4 cuts; cond1 also serves as the rate of the minor cut.
struct Field {
    uint8_t word, shift;
    uint16_t cond0, cond1, cond3, cond4;  // per mille
    uint16_t injury1, injury2;            // per 200, per 100
    uint16_t scaled;                      // per 100000 after the scale; 0 none
};

// The order matters: fields 3, 22 and 23 are picked by their position in this table, so inserting
// or moving a row means changing those indices as well.
constexpr Field kFields[ABILITY_FIELDS] = {
    {0, 16, 120, 64, 80, 160, 32, 64, 0},  {0, 23, 120, 64, 80, 160, 32, 64, 0},
    {1, 0, 120, 60, 120, 180, 18, 72, 0},  {1, 7, 120, 60, 60, 120, 24, 72, 0},
    {1, 14, 90, 48, 60, 120, 24, 96, 0},   {1, 21, 120, 60, 90, 180, 24, 96, 0},
    {2, 0, 120, 60, 90, 180, 24, 96, 0},   {2, 7, 120, 60, 90, 180, 24, 96, 0},
    {2, 14, 90, 48, 48, 90, 24, 96, 0},    {2, 21, 90, 48, 60, 120, 24, 96, 0},
    {3, 0, 90, 48, 48, 90, 18, 72, 96},    {3, 7, 60, 30, 30, 60, 18, 72, 0},
    {3, 14, 90, 48, 48, 90, 18, 72, 96},   {3, 21, 60, 30, 30, 60, 18, 72, 0},
    {4, 0, 90, 48, 48, 90, 18, 72, 96},    {4, 7, 120, 60, 60, 120, 18, 72, 0},
    {4, 14, 90, 48, 48, 90, 18, 72, 96},   {4, 21, 90, 48, 60, 120, 18, 72, 120},
    {5, 0, 90, 48, 60, 120, 18, 72, 0},    {5, 7, 90, 48, 48, 90, 18, 72, 96},
    {5, 14, 120, 60, 60, 120, 24, 96, 0},  {6, 0, 90, 48, 60, 120, 18, 72, 120},
    {6, 7, 90, 48, 60, 120, 30, 90, 0},    {6, 14, 120, 60, 90, 180, 30, 90, 0},
};

constexpr uint32_t kFieldMask = 0x7F;
constexpr uint32_t kAbilityMax = 99;
constexpr int kStaminaField = 23;   // param[6] bits 14..20: sets the scaled cut's scale
constexpr int kScaledFixedField = 3;  // param[1] bits 7..13: cut 60 per mille, unscaled

uint32_t get(const uint32_t* b, const Field& f) { return (b[f.word] >> f.shift) & kFieldMask; }

// Values are worked out wide and put back limited to 0..99 for a raise, so a
// field above 114 cannot wrap its 7 bits on the way.
void put(uint32_t* b, const Field& f, int64_t v) {
    if (v < 0) v = 0;
    if (v > int64_t(kFieldMask)) v = kFieldMask;
    b[f.word] = (b[f.word] & ~(kFieldMask << f.shift)) | (uint32_t(v) << f.shift);
}

// The cut is rounded down, so the result leans high: 80 at 90 per mille loses 7 and becomes 73,
// and a small value such as 5 at 60 per mille loses nothing.
void lower(uint32_t* b, const Field& f, uint32_t factor, uint32_t per) {
    const int64_t v = get(b, f);
    put(b, f, v - v * factor / per);
}

// The gain is rounded down before the cap: 80 at 120 per mille gains 9 and becomes 89, while 90
// would reach 100 and stops at 99.
void raise(uint32_t* b, const Field& f, uint32_t factor) {
    const int64_t v = get(b, f);
    const int64_t r = v + v * factor / 1000;
    put(b, f, r > int64_t(kAbilityMax) ? int64_t(kAbilityMax) : r);
}

}  // namespace

void plApplyConditionLevel(uint32_t* block, int level) {
    if (!block) return;
    for (const Field& f : kFields) switch (level) {
        case 0: raise(block, f, f.cond0); break;
        case 1: raise(block, f, f.cond1); break;
        case 3: lower(block, f, f.cond3, 1000); break;
        case 4: lower(block, f, f.cond4, 1000); break;
        // Level 2, like a level outside 0..4, leaves the block as it is.
        default: break;
        }
}

void plApplyInjuryCut(int level, int, uint32_t* block) {
    if (!block) return;
    for (const Field& f : kFields) {
        // The two levels divide by different bases, so the table numbers do not compare directly:
        // 32 per 200 takes 80 down to 68, while 64 per 100 takes it down to 29.
        if (level == 1) lower(block, f, f.injury1, 200);
        else if (level == 2) lower(block, f, f.injury2, 100);
    }
}

void plApplyMinorCut(uint32_t* block) {
    if (!block) return;
    for (const Field& f : kFields) lower(block, f, f.cond1, 1000);
}

void plApplyScaledCut(uint32_t* block) {
    if (!block) return;
    lower(block, kFields[kScaledFixedField], 60, 1000);
    // The scale falls from 100 at 50 to 2 at 99; above 100 it would turn
    // negative, so it stops at 0.
    const int64_t v = get(block, kFields[kStaminaField]);
    // Read once before the loop. The field it comes from has no scaled rate, so the loop leaves it
    // alone. A value of 60 gives p = 80, and a field of 90 with rate 96 then loses 90 x 80 x 96 /
    // 100000 = 6 and becomes 84.
    int64_t p = v < 50 ? 100 : (100 - v) * 2;
    if (p < 0) p = 0;
    for (const Field& f : kFields) {
        if (!f.scaled) continue;
        const int64_t x = get(block, f);
        put(block, f, x - x * p * f.scaled / 100000);
    }
}

// Changes the block in place, each step working on the rounded result of the one before, so a
// second call on the same block compounds the cuts. Start from a fresh copy of the base abilities.
void plApplyAbilityModifiers(uint32_t* block, int conditionLevel, int injuryLevel, int minorCut, int scaledCut,
                             int raiseTwo) {
    if (!block) return;
    // Runs first because its scale depends on field 23, which the injury, minor and condition
    // steps all change.
    if (scaledCut) plApplyScaledCut(block);
    if (injuryLevel > 0) plApplyInjuryCut(injuryLevel, 0, block);
    if (minorCut) plApplyMinorCut(block);
    plApplyConditionLevel(block, conditionLevel);
    // Comes last so that both fields end at 99 whatever the cuts did. Set earlier, field 23 would
    // shrink the scale of the scaled cut to 2.
    if (raiseTwo) {
        put(block, kFields[22], kAbilityMax);
        put(block, kFields[23], kAbilityMax);
    }
}

uint32_t plRescalePercent(uint32_t value, uint32_t floor) {
    // The first test keeps the unsigned subtraction from wrapping, the second keeps the divisor
    // above 0. With floor 60, a value of 80 gives 20 x 100 / 40 = 50.
    if (value <= floor || floor >= 100) return 0;
    return (value - floor) * 100 / (100 - floor);
}

// Returns a pointer, not a copy, so running the modifiers straight on it would overwrite the base
// values.
uint32_t* plSquadBaseAbilities(int team, int slot) {
    if (team < 0 || team > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS) return nullptr;
    return mtSquadRecord(uint32_t(team), uint32_t(slot))->abilityBase;
}

uint8_t plSquadConditionByte(int team, int slot) {
    // An invalid team or slot answers 2, the level at which plApplyConditionLevel changes nothing.
    if (team < 0 || team > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS) return 2;
    return mtAbsenceOf(mtSquadRecord(uint32_t(team), uint32_t(slot)))->sqCurlClass;
}

bool mtExtraTimeRuleOn() {
    if (mtPeriod < 2) return false;
    switch (mtGameModeWord) {
    // The option counts only in these modes, and only the exact value 1 turns the rule on.
    case 0: case 1: case 2: case 4: case 8: case 14: return ExtraPeriodOption == 1;
    default: return true;
    }
}
