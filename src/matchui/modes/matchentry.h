// The ways into the offline match: mode 5 (team set-up on screen while the
// match loads behind it), modes 10 and 11 (the short shells), and the
// background loader the other screens step too.
#pragma once
#include <cstdint>

extern uint32_t PreMatchSetupState;  // 0..6
extern uint32_t MatchLoadStep;       // 0..8 and beyond
extern uint32_t MatchLoadDelay;      // frames to wait before the next stepwise step
extern uint32_t OverlayLoadStep;     // 0..5
extern uint32_t StadiumLoadStep;     // 0..5
extern uint8_t StadiumLoadedFlag;    // the stadium is loaded and installed
extern uint16_t RebindPerson;        // 1..22 (255 reads as 1)
extern uint16_t RebindPass;          // 0..3
extern uint32_t PreMatchFlowWord;    // the pre-match flow's word; 1 changes two steps
extern uint32_t Mode10State, Mode11State;
extern uint8_t mmTeamSetupArg;       // the pre-match team set-up step's argument byte

constexpr uint32_t MM_LOAD_DELAY_FRAMES = 3;
constexpr uint32_t MM_REBINDS = 88;  // four passes over the 22 players

void mmMode5Handler();
uint32_t mmPreMatchSetupStep();  // 0 working, 1 start the match, 2 the presentation
void mmPreMatchSetupReset();
bool mmMatchLoadStep(int stepwise);
int32_t mmStadiumLoadStep(int stepwise);
void mmStadiumLoadReset();
uint32_t mmOverlayLoadStep();
void mmDressPersons();
uint32_t mmRebindPersonAssets();
void mmMode10Entry();
void mmMode11Entry();

void mmMatchEntryReset();  // tests
