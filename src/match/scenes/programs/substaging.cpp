/*
 * Turns the facts about the shown substitutions into table indices: a style for each, then from
 * the styles a motion set, motion ids, a scene file, a camera row and its shot list. The style
 * choice must come first, because scrStyleMotionSetIndex and scrStyleSceneFile read the styles
 * held in SubstitutionWork; the rest work from their arguments alone. The board digit cells at the
 * end are independent of the styles.
 */
#include "match/scenes/programs/substaging.h"

#include "match/scenes/framework/subnote.h"

namespace {

constexpr int kCodeInjured = 6;
constexpr BoardCell kBlank = {0, 1};

// The pair of styles of a substitution before the other's style is known.
void stylePair(const SubStyleInput& in, int r, uint8_t pair[2]) {
    // Bit 0 of the draw only swaps preference within a pair. The two entries of a pair always
    // differ, which the caller relies on for its second choice.
    auto order = [&](uint8_t a, uint8_t b) {
        pair[0] = (r & 1) ? b : a;
        pair[1] = (r & 1) ? a : b;
    };
    if (!in.hasOutgoing) {
        order(7, 8);
    } else if (in.code == kCodeInjured) {
        pair[0] = 5, pair[1] = 4;
    } else if (in.forced) {
        pair[0] = 6, pair[1] = 2;
    } else if (!in.sideLeads) {
        order(0, 1);
    } else if (in.code == 3 || in.code == 4) {
        pair[0] = 4, pair[1] = 2;
    } else {
        order(2, 3);
    }
}

}  // namespace

void scrSubstitutionChooseStyles(const SubStyleInput in[2], int r, uint8_t style[2]) {
    style[0] = style[1] = SUB_STYLE_NONE;
    for (int k = 0; k < 2; k++) {
        if (!in[k].shown) continue;
        uint8_t pair[2];
        stylePair(in[k], r, pair);
        // Two shown substitutions never share a style. With both sides not leading and an even r,
        // each pair is 0, 1: the first place takes 0, the second finds it used and takes 1.
        style[k] = pair[0] == style[k ^ 1] ? pair[1] : pair[0];
    }
}

int scrStyleMotionSetOf(uint8_t style0, uint8_t style1) {
    uint32_t mask = 0;
    if (style0 < 9) mask |= 1u << style0;
    if (style1 < 9) mask |= 1u << style1;
    if (!mask) return 0;
    static constexpr uint8_t kSets[17][3] = {
        {255, 255, 255}, {0, 4, 6}, {1, 4, 6}, {0, 1, 2}, {0, 1, 3}, {2, 3, 4}, {2, 3, 6}, {0, 1, 7}, {2, 3, 7},
        {4, 6, 7},       {0, 1, 8}, {2, 3, 8}, {4, 6, 8}, {0, 1, 5}, {2, 3, 5}, {4, 5, 6}, {5, 7, 8},
    };
    // Row 0 is skipped because its 255 entries are no valid shift counts. The first row holding
    // both styles wins: styles 2 and 4 are both in rows 5, {2, 3, 4}, and no earlier one, so the
    // answer is 5.
    for (int i = 1; i < 17; i++) {
        const uint32_t row = (1u << kSets[i][0]) | (1u << kSets[i][1]) | (1u << kSets[i][2]);
        if ((mask & row) == mask) return i;
    }
    return SUB_MOTION_SET_NONE;
}

int scrStyleMotionSetIndex() { return scrStyleMotionSetOf(SubstitutionWork.style[0], SubstitutionWork.style[1]); }

int scrStyleMotionAlias(int second, int set, int role) {
    if (set < 1 || set > 16) return 0;
    if (role == 9 || role > 11 || role < 0) return 65535;
    switch (role) {
    case 0: return 1435 + second;
    case 2: return 1437 + second;
    case 4: return 1439 + second;
    case 10: return 1442;
    case 11: return 1441;
    default: break;
    }
    // Columns: roles 1, 3, 5, 6, and 7 and 8 together.
    static constexpr uint8_t kColumns[16][5] = {
        {0, 0, 0, 3, 0}, {1, 0, 0, 3, 0}, {5, 0, 0, 0, 0}, {5, 3, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 1, 0, 5, 0},
        {3, 0, 0, 0, 5}, {0, 5, 0, 0, 1}, {0, 0, 0, 3, 1}, {3, 0, 0, 0, 5}, {0, 5, 0, 0, 1}, {0, 0, 0, 3, 1},
        {3, 0, 5, 0, 0}, {0, 5, 1, 0, 0}, {0, 0, 1, 3, 0}, {0, 0, 5, 0, 1},
    };
    // A set offers the id pairs 1435, 1437 and 1439, and a column value of 1, 3 or 5 picks one.
    // Set 6 holds styles 2, 3 and 6: role 3 reads 1 and gets 1435, role 6 reads 5 and gets 1439. A
    // 0 marks a role whose number is not in the set, so kColumns must change together with kSets.
    const int column = role == 1 ? 0 : role == 3 ? 1 : role == 5 ? 2 : role == 6 ? 3 : 4;
    return 1434 + kColumns[set - 1][column] + second;
}

int scrStyleSceneFileOf(uint8_t style) {
    static constexpr uint16_t kFiles[9] = {143, 144, 145, 146, 147, 148, 142, 149, 150};
    return style < 9 ? kFiles[style] : 0;
}

int scrStyleSceneFile() { return scrStyleSceneFileOf(SubstitutionWork.style[0]); }

// Each style owns a block of rows in scrSubstitutionShotList, and styles 0 to 2 split theirs by
// side. Style 2 on side 1 with d = 3 and n = 0 gives 16 + 1 + 4 = 21.
int scrSubstitutionShotRow(uint8_t style, int side, int d, int n, int sameSide, int stored) {
    if (d < 0) d = -d;
    const int s1 = side ? 1 : 0;
    switch (style) {
    case 0: return d % 3 + 2 + 3 * s1;
    case 1: return d % 3 + 8 + 3 * s1;
    case 2:
        if (!n) return 16 + (d & 1) + 4 * s1;
        return (sameSide ? 15 : 14 + (d & 1)) + 4 * s1;
    case 3:
        if (!n) return 24 + (d & 1);
        return sameSide ? 23 : 22 + (d & 1);
    case 4:
        if (stored) return 26 + d % 3;
        return n ? 26 : 27 + (d & 1);
    case 5: return sameSide ? 29 : 29 + (d & 1);
    case 6: return d & 1;
    case 7: return sameSide ? 31 : 31 + (d & 1);
    case 8: return sameSide ? 33 : 33 + (d & 1);
    default: return 0;
    }
}

void scrSubstitutionShotList(int row, SubShot list[3]) {
    static constexpr uint8_t kRows[35][2] = {
        {1, 104}, {2, 108}, {1, 104}, {2, 108}, {3, 104}, {4, 104}, {5, 108}, {6, 104},  // 0-7
        {1, 108}, {2, 104}, {3, 108}, {4, 108}, {5, 104}, {6, 108},                      // 8-13
        {1, 104}, {2, 108}, {3, 104}, {4, 108}, {5, 104}, {6, 108}, {7, 104}, {8, 108},  // 14-21
        {1, 104}, {2, 108}, {3, 104}, {4, 108},                                          // 22-25
        {1, 104}, {2, 108}, {3, 108},                                                    // 26-28
        {1, 104}, {2, 108}, {1, 104}, {2, 108}, {1, 104}, {2, 108},                      // 29-34
    };
    // An unknown row falls back to row 0, so the list is filled whatever the input.
    if (row < 0 || row > 34) row = 0;
    list[0] = {kRows[row][0], 65535};
    list[1] = {kRows[row][1], 65535};
    list[2] = {100, 65535};
}

BoardCell scrBoardDigitCell(int digit) {
    // Row 0 of the texture holds 1 to 6; row 1 holds the blank, then 7, 8, 9 and 0.
    if (digit >= 1 && digit <= 6) return {uint8_t(digit - 1), 0};
    if (digit >= 7 && digit <= 9) return {uint8_t(digit - 6), 1};
    if (digit == 0) return {4, 1};
    return kBlank;
}

void scrBoardNumberCells(int number, BoardCell* units, BoardCell* tens) {
    if (number < 0 || number >= 100) {
        *units = *tens = kBlank;
        return;
    }
    *units = scrBoardDigitCell(number % 10);
    *tens = number < 10 ? kBlank : scrBoardDigitCell(number / 10);
}
