// The period-end scene (play situation 10): the players stop and react to
// the result at half-time and at the final whistle, the result caption is
// shown, and the match goes on to the highlights.
#pragma once
#include "match/core/scenesteps.h"  // PeriodEndStep
#include <cstddef>
#include <cstdint>

// One of the four group-routine slots of the players' reactions.
struct PeriodEndRoutineSlot {
    uint8_t state;    // 0 gathering, 1 in place, 2 first motion started, 255 given up
    uint8_t part[3];  // person of places 0..2; the slot is free when all three are equal
    float contactX[2], contactZ[2];
    uint8_t kind;
    uint8_t mirror;
    uint8_t spare[2];
};
static_assert(sizeof(PeriodEndRoutineSlot) == 24, "routine slot layout");
constexpr int PERIOD_END_ROUTINE_SLOTS = 4;

// Scene flags.
constexpr uint32_t PE_FLAG_SET_READY = 0x8;     // the reaction data is loaded or not needed
constexpr uint32_t PE_FLAG_SHORT = 0x10;        // short scene: every player roams at once
constexpr uint32_t PE_FLAG_INJURED_HUMAN = 0x20;
constexpr uint32_t PE_FLAG_NO_LIMIT = 0x40;     // the scene runs until skipped

struct PeriodEndWorkRecord {
    uint32_t modeHook[2];  // mode five's routine words; kept through a snapshot restore
    uint8_t subState;      // 0..5
    uint8_t kind;          // the period-end outcome taken at the start, 0..6
    uint16_t length;       // scene length in frames
    // The result part, cleared by the classification.
    uint8_t resultKind;    // 0..10
    uint8_t decidingSide;  // 0, 1, 2 none
    uint8_t winner;        // 0, 1, 2 level
    uint8_t humanSides;    // bit 0 side 0 has a controller, bit 1 side 1
    uint8_t featured;      // 255 none
    uint8_t savedReplayKind;
    uint8_t otherCode;     // the other side's result code
    uint8_t reaction[2];   // reaction code per side, 0..14
    uint8_t heading[2];    // where the side's players walk, 0..5
    uint8_t focusSide;     // 0, 1, other values either
    uint32_t motionSet;
    uint32_t actionMask, routineMask, variantMask;
    uint32_t flags;
    float centreX[2], centreZ[2];
    // The group routines' head and slots.
    uint32_t usedKinds;
    uint16_t frame;         // the scene's frame counter
    uint16_t managerFrames;
    PeriodEndRoutineSlot slot[PERIOD_END_ROUTINE_SLOTS];
};
static_assert(sizeof(PeriodEndWorkRecord) == 68 + 4 * 24, "period-end block layout");
constexpr size_t PERIOD_END_RESULT_FIRST = offsetof(PeriodEndWorkRecord, resultKind);
extern PeriodEndWorkRecord PeriodEndWork;
// The outcome of the last period end (kind above), 255 before the first.
extern uint8_t PeriodEndOutcome;
// The part of the block a snapshot keeps and a new match clears: all past
// mode five's two routine words.
constexpr uint32_t kPeriodEndPlayedBytes = uint32_t(sizeof(PeriodEndWorkRecord) - offsetof(PeriodEndWorkRecord, subState));


// Situation 10's program.
void scrPeriodEndScene();
// A new match: the block cleared past mode five's two routine words.
void scrPeriodEndSceneReset();
void scrPeriodEndStart();
void scrPeriodEndMain();
void scrPeriodEndHandOver();
// The steps of the run, callable one by one.
void scrPeriodEndClassify();
void scrPeriodEndReactions();
void scrPeriodEndReactionSet();
void scrPeriodEndLength();

// deciding side + 1 when a human side decided the match by its condition
// (result kind 3), else 0.
int scrPeriodEndWinnerSide();
void scrPeriodEndSetModeHooks(uint32_t a, uint32_t b);
void scrPeriodEndSetReactions(uint8_t side0, uint8_t side1, uint8_t heading);
// What the camera director films of a person in this scene.
void scrPeriodEndPersonShot(int person, int* kind, int* value);
// The pad that controls a side, 255 none.
int scrSideController(int side);
