// The pads' sides, levels, names and button configurations before a match,
// and their hand-over to the match's controller records.
#pragma once
#include <cstdint>

constexpr int MM_PADS = 8;
constexpr int MM_PAD_NAME_BYTES = 44;

// Side values of a pad side record.
constexpr int8_t MM_SIDE_MIDDLE = 0;
constexpr int8_t MM_SIDE_FIRST = -1, MM_SIDE_SECOND = 1;          // a pad playing for a side
constexpr int8_t MM_SIDE_FIRST_OWNER = -3, MM_SIDE_SECOND_OWNER = 3;  // owns the side, no player of its own
constexpr int8_t MM_SIDE_ABSENT = 10;
constexpr int8_t MM_SIDE_PLACE = 2, MM_SIDE_PLACE_FIXED = 11;     // ± a side place without a pad of its own

struct PadSideRecord {
    uint8_t editMode;   // 1 while the pad's player edits its configuration number
    int8_t side;
    uint8_t level;      // 0..9
    uint8_t config;     // 0..3
    char name[MM_PAD_NAME_BYTES];
    uint16_t nameExtra;
    uint8_t optionFlag;  // cleared whenever the level becomes 0
    uint8_t slotOnSide;  // 0..10
};
static_assert(sizeof(PadSideRecord) == 52);

extern PadSideRecord mmPadSides[MM_PADS];
extern uint8_t mmPadPresent[MM_PADS];
extern int8_t mmPadRememberedSide[MM_PADS];
extern uint8_t mmMenuPad;       // the pad that operates the menus and side 0
extern uint8_t mmMenuPadSide1;  // the pad that operates the menus of side 1
extern uint8_t mmSideTwoPads;
extern uint8_t mmMenuLeadFixed;  // 255: no fixed lead pad
extern uint8_t cmpHumanSide;     // 0 none, 1 first side, 2 second side, 3 both
extern uint8_t mmSideOwner[2];   // the pads holding -3 and +3, 255 none
extern PadSideRecord mmPadSideSaved[MM_PADS];
extern uint32_t mmPadSideSavedValid[MM_PADS];
extern uint8_t mmPadConfigSaved[MM_PADS][54];
extern uint32_t mmPadConfigSavedValid[MM_PADS];

// 1 while no pad may change sides; 1 while no level may be 0. Closing screens clear both.
extern uint32_t mmSideLock;
extern uint32_t mmSideLevelFloor;
void mmSideLockSet(uint32_t value);
uint32_t mmSideLockGet();
void mmSideLevelFloorSet(uint32_t value);
uint32_t mmSideLevelFloorGet();
PadSideRecord* mmPadSideSavedGet(int n);
void mmPadSideSavedSetValid(int n, uint32_t flag);
uint32_t mmPadSideSavedIsValid(int n);
uint8_t* mmPadConfigSavedGet(int n);
void mmPadConfigSavedSetValid(int n, uint32_t flag);

void mmPadSideLoad(PadSideRecord* records);
void mmPadSideStore(const PadSideRecord* records);
void mmPadSideRefresh(int pad, PadSideRecord* records);
void mmPadSideReset(int twoPads);
// The records of a restored save on pads 0 and 1, one on each side; a pad of
// level 0 that so comes onto a side is noted for the team set-up step.
void mmPadSideResetFromSave();
void mmPadSideApplySaved();
void mmPadSideFixSlot(int pad, PadSideRecord* records);
void mmPadSidesToControl(const PadSideRecord* records);
void mmPadSideSnapshot(int restore);
uint8_t mmSideOwnerPad(int side);
uint8_t mmMenuLeadPad();
const uint8_t* mmPadConfigSource(int n);
void mmPadConfigToMatch();
int mmPadSidesOnline();  // 1 in online mode: the records then come from the peers
// The side screen's commit of the sides (the side selection keeps its own copy).
void mmSideCommit();

void mmPadSidesReset();  // tests
