// How well a player would play a position code of the side's shape: 25
// ability formulas chosen per position by three tier masks, weighted per
// position kind and scaled by the side's style, stamina, the flank foot and
// how natural the position is for him.
#pragma once
#include <cstdint>

// Side style levels (0..4): attack, defence, substitution and condition care.
constexpr int TM_STYLE_ATTACK = 0;
constexpr int TM_STYLE_DEFENCE = 1;
constexpr int TM_STYLE_SUBS = 6;
constexpr int TM_STYLE_CARE = 14;
constexpr int TM_ABILITY_FORMULAS = 25;

// Tier masks 0..2; bit b selects formula b.
struct TmMasks {
    uint32_t tier[3];
};

// Bit sets written as bit numbers.
constexpr uint32_t tmBits() { return 0; }
template <typename... T>
constexpr uint32_t tmBits(int b, T... rest) { return (1u << b) | tmBits(rest...); }

// Formula b's value for the ability words; its weight goes to weightOut.
int tmRateAbility(int b, const uint32_t* ab, int* weightOut);
const TmMasks& tmDefaultMasks(int kind);  // kind 0..12; others give kind 0's

int tmRatePlayer(const uint8_t* style, const uint32_t* ab, int code, const TmMasks& masks, int stamina);
int tmRatePlayerDefault(const uint8_t* style, const uint32_t* ab, int code, int stamina);
int tmRateForKind(int kind, const uint8_t* style, const uint32_t* ab, int stamina);
int tmRateStd(const uint32_t* ab, int code);
int tmRateStdStyle(const uint8_t* style, const uint32_t* ab, int code);
// Kind with the best rating among the available ones (255 none); rating to out.
int tmBestKind(const uint8_t* style, const uint8_t available[13], int* out, const uint32_t* ab);
int tmSetPieceScore(const uint8_t* style, const uint32_t* ab, int kind);
int tmPositionLevel(int kind, const uint32_t* ab);  // 0..11
int tmSideFactor(const uint32_t* ab, int code, int bit);  // 0..100
int tmFootSuitsSide(const uint32_t* ab, int side);
int tmBitCount(uint32_t mask);  // set bits among 0..24
int tmConditionClass(const uint32_t* ab);  // 0..3
