// The eight in-match pad control records: which pad drives which person,
// and the questions the rest of the match asks about who controls whom.
#pragma once
#include <cstdint>

constexpr int PAD_CONTROL_RECORDS = 8;
constexpr uint8_t PAD_SLOT_COMPUTER = 8;  // a computer-run record, no pad
constexpr uint8_t PAD_SLOT_FREE = 255;
constexpr uint8_t PAD_MODE_LOCKED = 0;    // always drives one roster player
constexpr uint8_t PAD_MODE_NO_SETTING = 9;

struct PadControlRecord {
    uint8_t padSlot;       // 0..7 a pad, 8 computer-run, 255 free
    uint8_t team;          // 0 or 1, 255 free
    uint8_t nextInChain;   // next switching record of the team, 255 none
    uint8_t controlMode;   // 0 locked to one player, else switching
    uint8_t assistSetting;
    uint8_t setting5, setting6;
    uint8_t firstPerson;   // first person of the team on the pitch, 255 none
    uint8_t switchRequest;
    uint8_t holdCount;
    uint8_t lockOut;
    uint8_t person;        // 1..22 the controlled person, 255 none
    uint8_t savedPerson;
    uint8_t rosterSlot;    // a locked record's squad slot
    uint8_t bindPadSlot, bindTeam, bindPerson, bindMode;
};
static_assert(sizeof(PadControlRecord) == 18);

extern PadControlRecord PadControlRecords[PAD_CONTROL_RECORDS];
extern uint8_t ControllerChainHead[2];          // by team, 255 none
extern uint8_t KickerControllerSaved;           // 255 none
extern uint8_t PersonSwitchCooldown[22];        // team x 11 + side slot
extern uint8_t PersonSwitchCooldownOwner[22];   // 255 none
extern uint8_t TeamSwitchPressCount[2];         // at most 10

// Every record free and the companions cleared: the set-up's first step.
void plPadControlReset();
// First person of a team on the pitch for the current end swap.
int taiTeamFirstPerson(int team);

bool taiBindLockedController(int record);
void plPadSlotsBindPersons();  // binds records 0..7 in order
void taiClearControllerPerson(int record);

bool taiHasController(int person);
bool taiHasActiveController(int person);  // a pad (0..7) record controls it
uint8_t taiActiveControllerOf(int person);  // 255 none
bool taiIsHumanControlled(int person);
int taiGetControlState(int person);
bool taiIsSwitchMode1Controlled(int person);
bool taiIsLockedControlled(int person);
uint8_t taiControllerForSwitch(int person);
bool taiControlledByOther(int person, int record);
int taiCountTeamControllers(int team, int extra);
bool taiMayPassControl(int person);
bool taiIsReadyToAct(int person);
// 1 when a pad drives the person and holds the stay button (hold the
// position, no command): he does not go for the ball.
int plPadPersonHoldsBack(int person);
