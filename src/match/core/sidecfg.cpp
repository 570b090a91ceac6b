/*
 * Keeps one global block of per-side match settings and answers questions about it, above all
 * whether a side's condition is met by two scores. The mode byte decides how the rules union is
 * read: 1 means seven records per side, 2 a tie with one record per side. Both init routines begin
 * with mtCfgReset, which wipes levels, strengths and condition routines, so setters come after
 * them. A record is then opened in steps: kind 2, condition on, limits.
 */
#include "match/core/sidecfg.h"

#include <cstring>

#include "match/camera/records/records.h"
#include "match/camera/tactics/teamsettings.h"

MatchSideConfig mtSideConfig;
MatchCondFn mtCondTableA[7];
MatchCondFn mtCondTableB[7];

namespace {

uint8_t gTactics[2][16];
int8_t gStrength[2][5];
MatchPairRecord gPair;

constexpr uint8_t kLevelReset = 27;  // levels 3 and 3, pairing class 0

bool validSide(int side) { return side == 0 || side == 1; }
// Any side but 0 lands on side1 here, so callers check validSide first.
uint8_t& sideByte(int side) { return side == 0 ? mtSideConfig.side0 : mtSideConfig.side1; }

void defaultRecord(MatchObjective& r, uint8_t kind) {
    r = MatchObjective{kind, 0, 32767, 0, 0, 32767, 0};
}

// A record that answers: kind 2 only.
MatchObjective* activeRecord(int side, int index) {
    MatchObjective* r = mtCfgGetSideRecord(side, index);
    return r && r->kind == 2 ? r : nullptr;
}

// Goals brought from the first leg, 0 unless the tie is in its second leg. It reads the tie half
// of the union without looking at the mode, so callers make sure of mode 2.
uint16_t carried(int side) {
    const MatchTieRules& t = mtSideConfig.rules.tie;
    if (!(t.twoLeg && t.firstLegPlayed)) return 0;
    return side == 0 ? t.carried0 : t.carried1;
}

}  // namespace

void mtCfgReset() {
    // Bits 6-7 of side 1's byte must be saved before the memset and put back afterwards; side 0's
    // pairing bits do return to 0.
    const uint8_t keep = mtSideConfig.side1 & 0xc0;
    std::memset(&mtSideConfig, 0, sizeof mtSideConfig);
    mtSideConfig.option4 = mtSideConfig.option5 = 255;
    mtSideConfig.side0 = kLevelReset;
    mtSideConfig.side1 = uint8_t(kLevelReset | keep);
    mtSideConfig.squadSize = 23;
    std::memset(gStrength, 0, sizeof gStrength);
    for (int i = 0; i < 7; i++) mtCondTableA[i] = mtCondTableB[i] = nullptr;
    recResetTeamSettings();
}

int mtCfgGetStrengthByte(int side, int index) {
    return validSide(side) && index >= 0 && index < 5 ? gStrength[side][index] : 0;
}
void mtCfgSetStrengthBytes(int side, const int8_t bytes[5]) {
    if (validSide(side) && bytes) std::memcpy(gStrength[side], bytes, sizeof gStrength[side]);
}

void mtCfgInitRecords() {
    mtCfgReset();
    // The mode goes in after the reset, which zeroes it. Records start as kind 0, so none answers
    // until mtCfgSetSideRecKind makes it 2.
    mtSideConfig.mode = 1;
    for (MatchSideBlock& s : mtSideConfig.rules.sides) {
        s.count = 7;
        for (MatchObjective& r : s.records) defaultRecord(r, 0);
    }
}

// Mind the argument order: side 1's carried goals come before side 0's.
void mtCfgInitTwoLeg(int twoLeg, int firstLegPlayed, uint16_t carried1, uint16_t carried0, int awayGoals) {
    mtCfgReset();
    mtSideConfig.mode = 2;
    MatchTieRules& t = mtSideConfig.rules.tie;
    // Tie records are active from the start, yet condA is still 0: mtCfgTestSideCondA answers 0
    // until mtCfgSetSideRecCondA switches it on.
    for (MatchObjective& r : t.records) defaultRecord(r, 2);
    if (!twoLeg) return;
    t.awayGoals = awayGoals != 0;
    t.twoLeg = 1;
    if (firstLegPlayed) {
        t.firstLegPlayed = 1;
        t.carried0 = carried0;
        t.carried1 = carried1;
    }
}

MatchSideConfig* mtCfgGetBlock() { return &mtSideConfig; }
uint8_t mtCfgGetMode() { return mtSideConfig.mode; }
int mtCfgIsKnockoutMode() { return mtSideConfig.mode == 2; }
int mtCfgGetSideLevel(int side) { return validSide(side) ? sideByte(side) & 7 : 3; }
int mtCfgGetSideLevel2(int side) { return validSide(side) ? (sideByte(side) >> 3) & 7 : 3; }
int mtCfgGetSide0Top2() { return mtSideConfig.side0 >> 6; }
void mtSetPairingLevel(int level) { mtSideConfig.side0 = uint8_t((mtSideConfig.side0 & 0x3f) | (level & 3) << 6); }
int mtCfgSide0TopSet() { return mtCfgGetSide0Top2() != 0; }
uint8_t mtCfgGetByte3() { return mtSideConfig.squadSize; }
uint8_t mtCfgGetByte4() { return mtSideConfig.option4; }
uint8_t mtCfgGetByte5() { return mtSideConfig.option5; }
uint8_t mtCfgGetSideByteA(int side) { return validSide(side) ? mtSideConfig.sideByteA[side] : 0; }

// The mode test matters because the tie shares its bytes with the sides' records. The next two
// getters go through this one, so they answer 0 for a single match too.
int mtCfgGetTwoLegFlag() { return mtSideConfig.mode == 2 ? mtSideConfig.rules.tie.twoLeg : 0; }
int mtCfgGetTieRule() { return mtCfgGetTwoLegFlag() ? mtSideConfig.rules.tie.firstLegPlayed : 0; }
int mtCfgGetAwayGoalsRule() { return mtCfgGetTwoLegFlag() ? mtSideConfig.rules.tie.awayGoals : 0; }

uint16_t mtCfgGetSideBonus(int side) {
    if (mtSideConfig.mode != 2 || !validSide(side)) return 0;
    return carried(side);
}

int mtCfgGetSideRecordCount(int side) {
    if (mtSideConfig.mode == 1) return validSide(side) ? mtSideConfig.rules.sides[side].count : 0;
    return mtSideConfig.mode == 2 ? 0 : 7;
}

int mtCfgGetSideFlag(int side) {
    return mtSideConfig.mode == 1 && validSide(side) ? mtSideConfig.rules.sides[side].flag : 0;
}

MatchObjective* mtCfgGetSideRecord(int side, int index) {
    if (!validSide(side)) return nullptr;
    if (mtSideConfig.mode == 1 && index >= 0 && index < 7) return &mtSideConfig.rules.sides[side].records[index];
    if (mtSideConfig.mode == 2 && index == 0) return &mtSideConfig.rules.tie.records[side];
    return nullptr;
}

int mtCfgGetSideRecKind(int side, int index) {
    const MatchObjective* r = mtCfgGetSideRecord(side, index);
    return r ? r->kind : 0;
}

int mtCfgGetSideRecByte1(int side, int index) {
    const MatchObjective* r = activeRecord(side, index);
    return r ? r->condA : 0;
}

int mtCfgGetSideRecByte12(int side, int index) {
    const MatchObjective* r = activeRecord(side, index);
    return r ? r->condB : 0;
}

int mtCfgGetSideRecLimitA(int side, int index, int which) {
    const MatchObjective* r = activeRecord(side, index);
    if (!r || !r->condA) return which ? 0 : 32767;
    return which ? r->aParam2 : r->aParam1;
}

int mtCfgGetSideRecLimitB(int side, int index, int which) {
    const MatchObjective* r = activeRecord(side, index);
    if (!r || !r->condB) return which ? 0 : 32767;
    return which ? r->bParam2 : r->bParam1;
}

int mtCfgTestSideCondA(int side, int index, int16_t own, int16_t other) {
    const MatchObjective* r = activeRecord(side, index);
    if (!r || !r->condA) return 0;
    if (mtSideConfig.mode != 2) {
        MatchCondFn fn = index >= 0 && index < 7 ? mtCondTableA[index] : nullptr;
        if (!fn) return 0;
        // The routine always sees side 0's value first.
        return side == 0 ? fn(side, own, other) : fn(side, other, own);
    }
    const MatchTieRules& t = mtSideConfig.rules.tie;
    // The first of two legs settles nothing, so neither side has met the condition yet.
    if (t.twoLeg && !t.firstLegPlayed) return 0;
    const int16_t d = int16_t(own + carried(side) - other - carried(1 - side));
    if (d > 0) return 1;
    if (d < 0) return 0;
    // Without the away goals rule a level aggregate meets the condition for neither side. With it,
    // take carried goals 1 for side 0 and 2 for side 1, then a second leg of 3-2: both total 4.
    // Side 1 gets 2 - 1 = 1 and succeeds; side 0 gets 1 - 2 = -1 and fails.
    if (!mtCfgGetAwayGoalsRule()) return 0;
    // Level on aggregate: away goals decide (side 0 scored its carried goals away).
    const int16_t away = side == 1 ? int16_t(own - carried(0)) : int16_t(carried(0) - other);
    return away > 0;
}

// Unlike condition A there is no aggregate here: in a tie, too, the answer comes from
// mtCondTableB, and is 0 when the slot is empty.
int mtCfgTestSideCondB(int side, int index, int16_t own, int16_t other) {
    const MatchObjective* r = activeRecord(side, index);
    if (!r || !r->condB) return 0;
    MatchCondFn fn = index >= 0 && index < 7 ? mtCondTableB[index] : nullptr;
    if (!fn) return 0;
    return side == 0 ? fn(side, own, other) : fn(side, other, own);
}

void mtCfgSetByte3(int n) { mtSideConfig.squadSize = uint8_t(n >= 24 ? 23 : n); }
void mtCfgSetByte4(uint8_t v) { mtSideConfig.option4 = v; }
void mtCfgSetByte5(uint8_t v) { mtSideConfig.option5 = v; }

void mtCfgSetSideLevel(int side, int v) {
    if (validSide(side) && v >= 0 && v < 6) sideByte(side) = uint8_t((sideByte(side) & ~7) | v);
}
void mtCfgSetSideLevel2(int side, int v) {
    // From the reset value 27, v = 5 gives 3 | 40 = 43: the first level is still 3, the second now
    // 5.
    if (validSide(side) && v >= 0 && v < 6) sideByte(side) = uint8_t((sideByte(side) & ~0x38) | (v << 3));
}
void mtCfgSetSide0Top2(int v) {
    if (v >= 0 && v < 4) mtSideConfig.side0 = uint8_t((mtSideConfig.side0 & 0x3f) | (v << 6));
}
void mtCfgSetSideByteA(int side, uint8_t v) {
    if (validSide(side)) mtSideConfig.sideByteA[side] = v;
}
void mtCfgSetSideByteB(int side, uint8_t v) {
    if (validSide(side)) mtSideConfig.sideByteB[side] = v;
}
void mtCfgSetConditionFn(int index, MatchCondFn fn) {
    if (index >= 0 && index < 7) mtCondTableA[index] = fn;
}
void mtCfgSetSideFlag(int side, uint8_t v) {
    if (mtSideConfig.mode == 1 && validSide(side)) mtSideConfig.rules.sides[side].flag = v;
}
void mtCfgSetSideRecordCount(int side, int n) {
    if (mtSideConfig.mode == 1 && validSide(side)) mtSideConfig.rules.sides[side].count = uint8_t(n > 7 ? 7 : n);
}

void mtCfgSetSideRecKind(int side, int index, int kind) {
    MatchObjective* r = mtCfgGetSideRecord(side, index);
    if (!r || kind < 0 || kind >= 4) return;
    // Any kind but 2 wipes conditions and limits back to the defaults; 2 keeps what the record
    // holds.
    if (kind != 2)
        defaultRecord(*r, uint8_t(kind));
    else
        r->kind = 2;
}

void mtCfgSetSideRecCondA(int side, int index, int on) {
    if (MatchObjective* r = activeRecord(side, index)) r->condA = on != 0;
}
void mtCfgSetSideRecCondB(int side, int index, int on) {
    if (MatchObjective* r = activeRecord(side, index)) r->condB = on != 0;
}
void mtCfgSetSideRecLimitA(int side, int index, uint16_t p1, uint16_t p2) {
    MatchObjective* r = activeRecord(side, index);
    // Limits are dropped unless the condition is already on, so mtCfgSetSideRecCondA goes first.
    if (r && r->condA) {
        r->aParam1 = p1;
        r->aParam2 = p2;
    }
}
void mtCfgSetSideRecLimitB(int side, int index, uint16_t p1, uint16_t p2) {
    MatchObjective* r = activeRecord(side, index);
    if (r && r->condB) {
        r->bParam1 = p1;
        r->bParam2 = p2;
    }
}

// A bad side yields side 0's own record, and the pointer is writable, so writing through it
// changes side 0.
uint8_t* mtGetSideTacticRecord(int side) { return gTactics[validSide(side) ? side : 0]; }
void mtSetSideTacticRecord(int side, const uint8_t* source) {
    if (validSide(side) && source) std::memcpy(gTactics[side], source, 16);
}
void mtFillNeutralOptions(uint8_t* array) {
    if (array) std::memset(array, 2, 15);
}

// The result points at the one shared gPair, which the next successful call overwrites; copy it to
// keep it.
const MatchPairRecord* mtBuildPairRecord(uint16_t entry) {
    const int8_t first = recPairFirst(entry);
    const int8_t second = recPairSecond(entry);
    if (first == -1 || uint8_t(second) == 255) return nullptr;
    // Both bytes must agree in their top bit, which becomes sign. With first 0x83 and second 0x85
    // the record holds sign 1, first 3 and second 5.
    if ((uint8_t(first) & 0x80) != (uint8_t(second) & 0x80)) return nullptr;
    gPair.sign = first < 0;
    gPair.first = uint8_t(first) & 31;
    gPair.second = uint8_t(second) & 31;
    gPair.third = recPairThird(entry);
    return &gPair;
}
