/*
 * Turns a player's packed ability words into one number for a position code. Mask bits pick
 * formulas in three tiers; tmRatePlayer scales each value by tier weight, style, stamina and flank
 * foot, divides the sum by the matching weights and multiplies by how natural the position is. The
 * other rating functions fill in default masks, a representative code, full stamina or a neutral
 * style and end up in tmRatePlayer, so a change there moves their results too. The tables are
 * constant and no result is cached.
 */
#include "match/setpiece/manager/posrating.h"

#include <initializer_list>

#include "match/core/formation.h"
#include "match/core/sidecfg.h"

namespace {

uint32_t V(const uint32_t* ab, int w, int k) { return (ab[w] >> (7 * k)) & 127u; }
uint32_t B(const uint32_t* ab, int w, int b) { return (ab[w] >> b) & 1u; }
// These two fields start at bits 16 and 23 of word 0, off the seven-bit grid that V can address.
uint32_t Vh(const uint32_t* ab) { return (ab[0] >> 16) & 127u; }
uint32_t Vt(const uint32_t* ab) { return (ab[0] >> 23) & 127u; }
uint32_t V7(const uint32_t* ab) { return ab[7] & 127u; }
uint32_t S9(const uint32_t* ab) { return (ab[9] >> 14) & 63u; }

// Indexed by formula number, so an entry has to move together with its case in formula(). The
// weights go into the divisor in tmRatePlayer: raising one lowers the share of that formula's
// value in the rating.
const int kWeight[TM_ABILITY_FORMULAS] = {300, 100, 200, 115, 200, 15,  250, 275, 220, 220, 100, 55, 370,
                                           15,  20,  330, 180, 240, 25, 480, 200, 15,  15,  140, 800};

// The arithmetic is integer and truncates at each division, so regrouping terms changes results.
// The trailing constants collect one +1 per undivided field. For case 0, fields of 99, 80 and 70
// give 50 + 80 + 70 + 2 = 202, then 202 * 300 / 250 = 242; case 6 is the same sum without the
// scaling.
int formula(int b, const uint32_t* a) {
    switch (b) {
    case 0: return int(((V(a, 1, 0) + 1) / 2 + V(a, 6, 1) + Vh(a) + 2) * 300 / 250);
    case 1: return int(V(a, 1, 1) + 1);
    case 2: return int(V(a, 2, 1) + V(a, 6, 0) + 2);
    case 3:
        return int((Vh(a) + V(a, 2, 2) + V(a, 2, 1) + V(a, 6, 0) + V(a, 1, 0) + 5) / 5 +
                   5 * (B(a, 8, 20) + 2 * B(a, 4, 29)));
    case 4: return int(V(a, 1, 3) + V(a, 1, 2) + 2);
    case 5: return int(15 * B(a, 6, 31));
    case 6: return int((V(a, 1, 0) + 1) / 2 + V(a, 6, 1) + Vh(a) + 2);
    case 7:
        return int(5 * (B(a, 8, 20) + 2 * B(a, 4, 28) + B(a, 8, 18) + B(a, 4, 29)) + (V(a, 2, 1) + 1) / 2 +
                   V(a, 2, 3) + V(a, 2, 2) + 2);
    case 8: return int((V(a, 2, 1) + 1) / 5 + V(a, 3, 1) + V(a, 3, 0) + 2);
    case 9: return int((V(a, 2, 1) + 1) / 5 + V(a, 3, 3) + V(a, 3, 2) + 2);
    case 10: return int(V(a, 5, 0) + 1);
    case 11: return int(15 * (B(a, 7, 23) + B(a, 5, 29)) + 25 * B(a, 5, 28));
    case 12:
        return int(5 * (B(a, 4, 30) + B(a, 4, 31) + B(a, 5, 30) + 3 * B(a, 5, 31)) + (V(a, 2, 2) + 1) / 5 +
                   (V(a, 2, 1) + 1) / 5 + V(a, 4, 2) + V(a, 4, 1) + V(a, 4, 0) + 3);
    case 13: return int(15 * B(a, 6, 30));
    case 14: return int(5 * (B(a, 5, 30) + 2 * B(a, 8, 18) + B(a, 5, 31)));
    case 15: return int(15 * (B(a, 4, 30) + B(a, 4, 31)) + (S9(a) + 143) / 2 + V(a, 5, 2) + V(a, 5, 1) + 2);
    case 16:
        return int(((V(a, 1, 3) + 1) / 2 + V(a, 5, 1) + V(a, 2, 0) + 2) / 2 + 10 * (B(a, 7, 23) + 2 * B(a, 4, 30)) +
                   25 * B(a, 5, 30));
    case 17:
        return int(((V(a, 2, 1) + 1) / 2 + (V(a, 3, 0) + 1) / 2 + Vh(a) + V(a, 6, 0) + 2) / 3 +
                   10 * (B(a, 7, 23) + 2 * B(a, 6, 28) + B(a, 7, 21)) + V(a, 1, 0) + 1);
    case 18: return int((V(a, 4, 1) + 1) / 4);
    case 19:
        return int(15 * (B(a, 7, 26) + B(a, 7, 27)) + (V(a, 1, 0) + 1) * 3 / 2 + 2 * Vt(a) + V(a, 2, 0) + 3);
    case 20: return int((S9(a) + 143) / 2 + V(a, 5, 2) + 1);
    case 21: return int(15 * B(a, 7, 25));
    case 22: return int(15 * B(a, 7, 28));
    case 23: return int((V(a, 2, 1) + 1) / 4 + (V(a, 6, 0) + 1) / 2 + (V7(a) + 1) / 2 + 15 * B(a, 7, 23));
    // The first bracket is scaled by field V(a, 6, 3) as a percentage. The closing 145 is the 143
    // that goes with S9 plus 2 for doubling that field's value plus one.
    case 24:
        return int((25 * (B(a, 7, 29) + B(a, 7, 30)) + (V(a, 1, 3) + 1) / 2 + V(a, 5, 2) + Vt(a) + V(a, 2, 0) + 3) *
                       (V(a, 6, 3) + 1) / 100 +
                   S9(a) + 2 * V(a, 6, 3) + 145);
    default: return 0;
    }
}

// One row per position kind, one mask per tier. The tier a formula sits in decides its weight, its
// style adjustment and how far tiredness can reduce it.
const TmMasks kDefault[13] = {
    {{0, tmBits(18), tmBits(24)}},
    {{0, tmBits(8, 9, 11, 23), tmBits(19, 20, 21, 22)}},
    {{0, tmBits(8, 9, 11, 23), tmBits(19, 20, 21, 22)}},
    {{0, tmBits(8, 9, 11, 23), tmBits(19, 20, 21, 22)}},
    {{0, tmBits(1, 4, 6, 7, 9, 10, 11), tmBits(1, 4, 19, 21)}},
    {{tmBits(2), tmBits(1, 4, 6, 9, 11), tmBits(3, 8, 19, 21, 23)}},
    {{tmBits(2), tmBits(1, 4, 6, 7, 9, 10, 11), tmBits(1, 4, 19, 21)}},
    {{tmBits(0, 2), tmBits(1, 4, 8, 9, 11, 12, 13, 16), tmBits(3, 8, 23)}},
    {{tmBits(0, 2), tmBits(7, 9, 10, 11), tmBits(1, 4, 19)}},
    {{tmBits(2), tmBits(3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16), tmBits(19)}},
    {{tmBits(2), tmBits(6, 9, 10, 12, 15), tmBits(19)}},
    {{tmBits(2), tmBits(4, 6, 7, 8, 11, 12, 13, 14, 15, 16), tmBits(19)}},
    {{tmBits(2), tmBits(4, 6, 7, 8, 11, 12, 14, 15, 16, 17), tmBits(19)}},
};

// Tier weights are in tenths. The attack level adjusts tier 1 and the defence level tier 2, while
// tier 0 ignores style. In the rows below weight plus adjustment stays within 1..11, so a selected
// formula is not cancelled or turned negative. baseBonus is added after the weighted average.
struct KindWeights {
    int8_t tier[3];
    int8_t attackAdj[5];
    int8_t defenceAdj[5];
    uint8_t baseBonus;
};
const KindWeights kWeights[13] = {
    {{10, 10, 10}, {-1, -1, 0, 0, 0}, {0, 0, 0, 1, 1}, 0},
    {{10, 6, 10}, {-1, -1, 0, 0, 0}, {0, 0, 0, 1, 1}, 40},
    {{10, 3, 10}, {-1, -1, 0, 0, 0}, {0, 0, 0, 1, 1}, 40},
    {{10, 3, 10}, {-1, -1, 0, 0, 0}, {0, 0, 0, 1, 1}, 10},
    {{10, 10, 8}, {-1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, 10},
    {{10, 9, 10}, {-1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, 40},
    {{10, 10, 8}, {-1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, 40},
    {{10, 10, 10}, {-1, 0, 0, 0, 1}, {-1, 0, 0, 0, 1}, 40},
    {{10, 10, 7}, {0, 0, 0, 0, 1}, {-1, 0, 0, 0, 0}, 40},
    {{10, 10, 4}, {0, 0, 0, 1, 1}, {-1, -1, 0, 0, 0}, 40},
    {{10, 10, 2}, {0, 0, 0, 1, 1}, {-1, -1, 0, 0, 0}, 10},
    {{10, 10, 3}, {0, 0, 0, 1, 1}, {-1, -1, 0, 0, 0}, 25},
    {{10, 10, 2}, {0, 0, 0, 1, 1}, {-1, -1, 0, 0, 0}, 0},
};

// Percent of a tier's score kept at stamina 0.
const int kStaminaFloor[3] = {30, 25, 45};

// Main position (row) against position kind: 2 same, 1 related.
const uint8_t kRelation[13][13] = {
    {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 1, 1, 2, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 2, 1, 1, 1, 1, 0, 0, 0},
    {0, 0, 0, 0, 1, 1, 2, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 1, 2, 1, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 1, 1, 2, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 0, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2},
};

// Each kind's representative code, and the kinds whose playable flags count
// for the group rule of a rarely suited position.
const uint8_t kKindCode[13] = {0, 5, 4, 3, 8, 12, 15, 19, 22, 26, 29, 33, 38};

// Without a style the level is 2, the middle column, which is 0 in every adjustment row.
int styleLevel(const uint8_t* style, int byte) { return style ? style[byte] : 2; }

// A level outside 0..4 counts as no adjustment, which also keeps the index inside the row.
int adjustment(const int8_t* row, int level) { return level >= 0 && level <= 4 ? row[level] : 0; }

bool inList(int v, std::initializer_list<int> l) {
    for (int x : l)
        if (x == v) return true;
    return false;
}

}  // namespace

// A formula number out of range or a null player gives value 0 and weight 0, so neither side of
// the average moves. weightOut may be null.
int tmRateAbility(int b, const uint32_t* ab, int* weightOut) {
    if (b < 0 || b >= TM_ABILITY_FORMULAS || !ab) {
        if (weightOut) *weightOut = 0;
        return 0;
    }
    if (weightOut) *weightOut = kWeight[b];
    return formula(b, ab);
}

const TmMasks& tmDefaultMasks(int kind) { return kDefault[kind >= 0 && kind <= 12 ? kind : 0]; }

int tmConditionClass(const uint32_t* ab) { return ab ? int((ab[8] >> 15) & 3u) : 0; }

// Bits from 25 up select no formula and are masked off before counting.
int tmBitCount(uint32_t mask) { return __builtin_popcount(mask & 0x1FFFFFFu); }

// The top two bits of word 3 say how to read the foot bit. With 0, side 1 wants the bit set and
// side 2 wants it clear; 1 swaps that; 2 suits both sides; 3 suits neither. Any side other than 1
// or 2 suits everyone except a null player.
int tmFootSuitsSide(const uint32_t* ab, int side) {
    if (!ab) return 0;
    const int p = int(ab[3] >> 30);
    const int foot = int(ab[0] & 1u);
    if (p == 2) return 1;
    if (side == 1) return p == 0 ? foot : p == 1 ? !foot : 0;
    if (side == 2) return p == 0 ? !foot : p == 1 ? foot : 0;
    return 1;
}

// Percentage applied to one formula's score; formulas and codes outside the lists keep 100. For
// listed ones ab must not be null, which tmRatePlayer has checked before it calls.
int tmSideFactor(const uint32_t* ab, int code, int bit) {
    if (!inList(bit, {8, 9, 10, 12, 13, 14, 16})) return 100;
    const bool a = inList(code, {8, 15, 18, 22, 25, 29, 32, 37});
    const bool bGrp = inList(code, {9, 16, 20, 23, 27, 30, 34, 39});
    const bool c = inList(code, {10, 17, 24, 31, 36});
    const bool d = inList(code, {14, 21, 28, 35, 40});
    if (!a && !bGrp && !c && !d) return 100;
    if (a && tmFootSuitsSide(ab, 1)) return 100;
    if (bGrp && tmFootSuitsSide(ab, 2)) return 100;
    const int foot = int(ab[0] & 1u);
    // A player on the unsuited foot is scaled by two three-bit fields of word 7; otherwise both
    // count as 7 and the result is 100. With fields 3 and 4, av is 42 and ev is 28 + 50 = 78, so
    // formulas 9 and 10 get 32 percent, and the rest 16 + 50 = 66.
    const bool weak = ((a || c) && foot == 0) || ((bGrp || d) && foot == 1);
    const int av = (weak ? int((ab[7] >> 13) & 7u) : 7) * 100 / 7;
    const int ev = (weak ? int((ab[7] >> 16) & 7u) : 7) * 50 / 7 + 50;
    const int g = (bit == 9 || bit == 10) ? ev * av * 100 / 10000 : ev * av * 50 / 10000 + 50;
    if (a || bGrp) return g;
    // The c and d codes take half the loss: 32 percent becomes 100 - 68 / 2 = 66.
    return 100 - (100 - g) / 2;
}

// Starts from the stored suitability and refines both ends: a value below 4 rises to 4 if the
// player can play some position of the same group, and a 9 becomes 10 or 11 when his main position
// is related or identical.
int tmPositionLevel(int kind, const uint32_t* ab) {
    if (!ab) return 0;
    const int base = mtPositionSuitability(ab, kind);
    if (base < 4 && kind >= 1 && kind <= 12) {
        // Order within a group does not matter, since the first hit returns the same 4.
        static const int8_t kGroupA[] = {2, 1, 3, 4}, kGroupB[] = {5, 6, 8, 7, 9}, kGroupC[] = {12, 11, 10};
        const int8_t* g = kind <= 4 ? kGroupA : kind <= 9 ? kGroupB : kGroupC;
        const int n = kind <= 4 ? 4 : kind <= 9 ? 5 : 3;
        for (int i = 0; i < n; i++)
            if (mtPlayerCanPlayPosition(ab, g[i])) return 4;
    }
    if (base == 9 && kind >= 0 && kind < 13) {
        const int m = int((ab[0] >> 12) & 15u);
        // The four-bit main position can hold 13..15, which have no row in kRelation; the bound
        // keeps the read inside the table.
        return m <= 12 ? 9 + kRelation[m][kind] : 9;
    }
    return base;
}

// The rating is a weighted average in thousandths plus a bonus, scaled by (level + 9) / 20. A
// total of 990 over weights of 1000 gives 990000 / 1090 = 908, with bonus 40 makes 948; level 11
// keeps 948 and level 4 leaves 616.
int tmRatePlayer(const uint8_t* style, const uint32_t* ab, int code, const TmMasks& masks, int stamina) {
    if (!ab) return 0;
    const int kind = mtSlotToPositionKind(code);
    const KindWeights& kw = kWeights[kind <= 12 ? kind : 0];
    const int adj[3] = {0, adjustment(kw.attackAdj, styleLevel(style, TM_STYLE_ATTACK)),
                        adjustment(kw.defenceAdj, styleLevel(style, TM_STYLE_DEFENCE))};
    int64_t total = 0, weightSum = 0;
    for (int t = 0; t < 3; t++) {
        for (int b = 0; b < TM_ABILITY_FORMULAS; b++) {
            if (!(masks.tier[t] >> b & 1u)) continue;
            int w = 0;
            const int value = tmRateAbility(b, ab, &w);
            const int k = kw.tier[t] + adj[t];
            int64_t s = int64_t(k) * value / 10;
            const int64_t wk = int64_t(k) * w / 10;
            // Stamina of 90 or more costs nothing; below that the score falls in a straight line
            // to the tier's floor. At 45, tier 0 keeps 100 - 70 * 45 / 90 = 65 percent.
            if (stamina < 90) s = s * (100 - (100 - kStaminaFloor[t]) * (90 - stamina) / 90) / 100;
            // Stamina and foot reduce the score but not wk, so they lower the average instead of
            // cancelling out.
            total += tmSideFactor(ab, code, b) * s / 100;
            weightSum += wk;
        }
    }
    const int level = tmPositionLevel(kind, ab);
    // Only players at level 10 or 11 gain from the condition class: 0, 10, 40 or 90 points. The 90
    // in the divisor below applies at any level and equals the top gain.
    if (level > 9) {
        const int c = tmConditionClass(ab);
        total += 10 * c * c;
    }
    if (weightSum + 90 != 0) total = total * 1000 / (weightSum + 90);
    total += kw.baseBonus;
    if (total == 0) total = 1;
    return int((level + 9) * total / 20);
}

int tmRatePlayerDefault(const uint8_t* style, const uint32_t* ab, int code, int stamina) {
    return tmRatePlayer(style, ab, code, tmDefaultMasks(mtSlotToPositionKind(code)), stamina);
}

int tmRateForKind(int kind, const uint8_t* style, const uint32_t* ab, int stamina) {
    if (kind < 0 || kind > 12) return 0;
    int code = kKindCode[kind];
    // These four codes are side 1 flank codes and the next code is the side 2 counterpart. Moving
    // a player over when side 1 does not suit him avoids rating him on the wrong flank.
    if ((code == 8 || code == 15 || code == 22 || code == 29) && !tmFootSuitsSide(ab, 1)) code++;
    return tmRatePlayerDefault(style, ab, code, stamina);
}

int tmRateStdStyle(const uint8_t* style, const uint32_t* ab, int code) {
    return tmRatePlayerDefault(style, ab, code, 100);
}

int tmRateStd(const uint32_t* ab, int code) {
    // Sixteen bytes cover the highest style index in use, 14. With a neutral style and full
    // stamina the result does not depend on the team's settings.
    uint8_t style[16] = {};
    mtFillNeutralOptions(style);
    return tmRateStdStyle(style, ab, code);
}

int tmBestKind(const uint8_t* style, const uint8_t available[13], int* out, const uint32_t* ab) {
    int best = 255, bestRating = -1;
    for (int k = 0; k < 13; k++) {
        if (!available || !available[k]) continue;
        const int r = tmRateForKind(k, style, ab, 100);
        // The strict comparison lets the lowest kind win a tie. Starting at -1 means a rating of 0
        // can still be chosen, so 255 comes back only when no kind is available.
        if (r > bestRating) bestRating = r, best = k;
    }
    if (out) *out = best == 255 ? 0 : bestRating;
    return best;
}

int tmSetPieceScore(const uint8_t* style, const uint32_t* ab, int kind) { return tmRateForKind(kind, style, ab, 100); }
