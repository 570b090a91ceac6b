// Automatic line-up: the best available eleven for the side's shape, the
// bench, set-piece takers and captain, rating masks per shape position and the
// re-laying of position codes after a shape change.
#pragma once
#include <cstdint>

#include "match/setpiece/manager/posrating.h"

struct LineupWork {
    uint8_t replaceMode;          // 1: a weak starter is replaced too
    uint8_t useStamina;           // 0: ratings at stamina 100
    uint8_t squadSize;            // below 11 means 23
    uint8_t restrictedLimitXI;    // most restricted starters
    uint8_t restrictedLimitBench; // most restricted in the squad
    uint8_t roster[32];           // roster position -> squad slot
    uint8_t available[32];        // per squad slot from here on
    uint8_t weak[32];
    uint8_t late[32];
    uint8_t restricted[32];
    const uint32_t* abilities[32];
    uint8_t code[11];             // shape positions 0..10
    uint8_t x[10];                // depth of positions 1..10
    uint8_t y[10];                // lateral value of positions 1..10
    uint8_t stamina[32];          // percent
    uint8_t fatigue[32];
};

struct TakerWork {
    uint8_t takers[5];
    uint8_t roster[32];
    uint8_t available[32];
    const uint32_t* abilities[32];
    uint8_t code[11];
    uint8_t captain;  // the captain's squad slot for the captain choice
};

// A strategy slot of the side set-up record: x of position p at byte p, y at
// 10 + p (p 1..10), codes from 21, nine flag bytes per position from 32 and
// the instruction bytes from 131.
constexpr int TM_SLOT_X = 0;
constexpr int TM_SLOT_Y = 10;
constexpr int TM_SLOT_CODE = 21;
constexpr int TM_SLOT_FLAGS = 32;
constexpr int TM_SLOT_INSTR = 131;
uint8_t* tmActiveStrategySlot(int side);
// 1 when a pad steers the side (a pad record of it or its main pad).
int tmSidePadSteered(int side);

int tmStaminaValue(const LineupWork& w, int slot);
int tmLineupValidate(LineupWork* w);
void tmLineupAuto(LineupWork* w);
void tmLineupForSide(int side);

void tmBuildPositionMasks(TmMasks out[11], const uint8_t eligible[11], const uint8_t codes[11], const uint8_t x[10]);
void tmRelayCodes(uint8_t codes[11], const uint8_t y[10]);
void tmRelayTactics(uint8_t* strategySlot);

void tmTakersLoad(TakerWork* w, int side);
void tmTakersChoose(TakerWork* w);
void tmTakersStore(const TakerWork* w, int side);
int tmTakerPick(TakerWork* w, int kind);
int tmCaptainPick(const TakerWork* w);
void tmCaptainUpdate(int side);
