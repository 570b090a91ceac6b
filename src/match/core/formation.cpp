/*
 * Turns formation slot codes into position kinds, sided kinds and team lines, and rates how well a
 * player's ability words suit a position. Slots are looked up in an ordered range table. The
 * rating first tests the player's own flag for the kind, then walks a list of related kinds, and
 * the slot version finally halves the result for the wrong side preference. The tables are
 * constant, so the functions keep no state.
 */
#include "match/core/formation.h"

namespace {

struct SlotRow {
    uint8_t last;  // rows cover the slot codes up to and including this one
    uint8_t kind, sided, line;
};
const SlotRow kSlots[] = {
    {0, 0, 0, 0},   {3, 3, 1, 1},   {4, 2, 2, 1},   {5, 1, 3, 1},   {7, 3, 1, 1},   {8, 4, 4, 1},
    {9, 4, 5, 1},   {14, 5, 6, 2},  {15, 6, 7, 2},  {16, 6, 8, 2},  {21, 7, 9, 2},  {22, 8, 10, 2},
    {23, 8, 11, 2}, {28, 9, 12, 2}, {29, 10, 13, 3}, {30, 10, 14, 3}, {35, 11, 15, 3}, {40, 12, 16, 3},
};
const SlotRow kBeyond = {255, 0, 0, 3};

const SlotRow& slotRow(int slot) {
    if (slot < 0 || slot > 40) return kBeyond;
    for (const SlotRow& r : kSlots)
        if (slot <= r.last) return r;
    return kBeyond;
}

// Playable flag of each kind: ability word and bit; -1 where no flag exists.
struct Flag {
    int8_t word, bit;
};
const Flag kFlags[13] = {{0, 30}, {-1, 0}, {0, 31}, {1, 28}, {1, 29}, {1, 30}, {1, 31},
                         {2, 28}, {2, 29}, {2, 30}, {2, 31}, {3, 28}, {3, 29}};

// Fallback ratings: the first alternative whose kinds the player can play
// (either of two kinds; -1 = no second kind) gives the rating.
struct Alt {
    int8_t a, b;
    uint8_t rating;
};
struct AltRow {
    uint8_t count;
    Alt alts[6];
};
// Order matters more than rating: a kind 5 player able to play both 2 and 7 gets 5 from the first
// row, not the 6 further down.
const AltRow kAlts[13] = {
    {0, {}},
    {3, {{2, -1, 6}, {3, -1, 4}, {5, -1, 3}}},
    {3, {{1, -1, 8}, {3, -1, 3}, {5, -1, 3}}},
    {3, {{2, 1, 6}, {5, -1, 5}, {4, -1, 3}}},
    {3, {{6, -1, 7}, {8, -1, 3}, {10, -1, 1}}},
    {5, {{2, 1, 5}, {3, -1, 4}, {7, -1, 6}, {9, -1, 1}, {6, -1, 2}}},
    {4, {{4, -1, 7}, {8, -1, 4}, {10, 5, 2}, {7, -1, 1}}},
    {3, {{5, 9, 6}, {8, -1, 2}, {6, -1, 1}}},
    {5, {{10, -1, 7}, {6, -1, 5}, {4, -1, 3}, {9, 7, 1}, {11, -1, 1}}},
    {5, {{11, -1, 8}, {12, -1, 2}, {7, -1, 6}, {5, -1, 2}, {8, -1, 1}}},
    {5, {{8, -1, 7}, {6, -1, 2}, {9, -1, 1}, {11, -1, 4}, {12, -1, 2}}},
    {4, {{9, -1, 8}, {8, -1, 1}, {12, -1, 7}, {10, -1, 4}}},
    {2, {{11, -1, 7}, {10, 9, 2}}},
};

}  // namespace

int mtSlotToPositionKind(int slot) { return slotRow(slot).kind; }
int mtSlotToSidedKind(int slot) { return slotRow(slot).sided; }
int mtSlotToLine(int slot) { return slotRow(slot).line; }

int mtPositionKindToLine(int kind) {
    if (kind <= 0) return 0;
    if (kind <= 4) return 1;
    if (kind <= 9) return 2;
    return 3;
}

int mtPlayerCanPlayPosition(const uint32_t* w, int kind) {
    if (kind < 0 || kind > 12 || kFlags[kind].word < 0) return 0;
    return (w[kFlags[kind].word] >> kFlags[kind].bit) & 1u;
}

// Kind 1 has no flag, so it is rated through its alternatives and reaches 8 at best.
int mtPositionSuitability(const uint32_t* w, int kind) {
    if (kind > 12 || kind < 0) return 9;
    if (mtPlayerCanPlayPosition(w, kind)) return 9;
    const AltRow& row = kAlts[kind];
    for (int i = 0; i < row.count; i++) {
        const Alt& a = row.alts[i];
        if (mtPlayerCanPlayPosition(w, a.a) || (a.b >= 0 && mtPlayerCanPlayPosition(w, a.b))) return a.rating;
    }
    return 0;
}

int mtSlotSuitability(const uint32_t* w, int slot) {
    const int r = mtPositionSuitability(w, mtSlotToPositionKind(slot));
    const uint32_t f = w[3] >> 30;
    // With f 0, b picks the lane; f 1 reverses it, and f 2 or 3 fits both. Halving drops the
    // fraction, so 9 becomes 4.
    const uint32_t b = w[0] & 1u;
    // Lane slots keep the full rating only for a player whose side preference fits.
    if (slot == 8 || slot == 15 || slot == 22 || slot == 29) return (f >= 2 || (f == 0 && b == 1) || (f == 1 && b == 0)) ? r : r / 2;
    if (slot == 9 || slot == 16 || slot == 23 || slot == 30) return (f >= 2 || (f == 0 && b == 0) || (f == 1 && b == 1)) ? r : r / 2;
    return r;
}
