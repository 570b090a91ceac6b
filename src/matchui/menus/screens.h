// The screens of the pre-match flow. Each step answers 0 while the screen is
// open, then its result once (1 back, 2 confirm), and opens anew on the next
// call.
#pragma once
#include <cstdint>

struct PadSideRecord;
uint32_t mmSideSelectScreen();
uint32_t mmSideSelectInput();
// One pad's row handling: pad p works row r (the cursor's row for pad 0).
void mmSideSelectPadInput(int pad, int row, PadSideRecord* records);
extern uint8_t mmSideScreenState;    // 0 build .. 11 finish
extern uint32_t mmSideScreenResult;  // 0, 1 back, 2 confirm
extern int16_t mmSideCursor;         // pad 0's row 0..7; 8 or more no row
extern uint8_t mmSideSavedConfig[8];  // a row's configuration while it is edited
extern uint32_t mmSidePresentMask;
// What a pad's row shows: its column (0 first side, 1 middle, 2 second),
// its two arrows, its level and its configuration text.
struct SideScreenPadView {
    uint8_t column;
    uint8_t arrow[2];
    uint8_t showLevel;
    char config[48];
};
extern SideScreenPadView mmSideScreenView[8];
void mmSideScreenBuildObjects();
void mmSideScreenPlacePad(int pad);
void mmSideScreenShowName(int pad);
void mmSideScreenArrows(int pad);
void mmSideScreenArrowBlink();
void mmSideScreenArrowGuard();
void mmSideScreenTexts();
void mmSideScreenConfigTexts();
void mmSideScreenBuild();
void mmSideScreenFree();
void mmSideScreenRedraw();
void mmSideMoveLeft(int pad);
void mmSideMoveRight(int pad);
int mmSideHasLeader(int side);
void mmSideStoreConfigNumbers();

uint32_t mmTeamSelectScreen();
// The screen's parts, by the names the rematch's team selection shares.
void mmTeamSelectBuild();
void mmTeamSelectFree();
void mmTeamSelectDraw(int screen);
void mmTeamSelectShowSide1(int on);
uint32_t mmTeamSelectInput(int screen);
uint32_t mmTeamSelectTurnInput(int screen, int side);  // one pad, the sides in turn
uint32_t mmTeamSelectSideInput(int screen, int side);  // both sides at once
int mmTeamSelectFinish();                              // 1 when done
int mmTeamSelectUncover();
void mmTeamSelectOpen(int screen);
void mmTeamSelectRandomPick(int side);
// A side's grid filled from the team categories, each category the row of its number.
void mmTeamSelectFillGrid(int side);
// The save operation that reads the edit team (234 on a side) before the match; 0 none.
uint32_t mmTeamSelectEditOp(uint16_t team0, uint16_t team1);
struct TeamSelectWork;
TeamSelectWork* mmTeamSelectGrid(int side);  // the side's grid while the screen is built
// Any grid filled with the team selection's categories, the edit team's row
// only when asked (the competition entry board has no edit team).
void mmTeamGridFillCategories(TeamSelectWork* grid, int withEditRow);
// Asks for both emblem atlases (a step byte of the caller's, 0 to start) and
// answers 1 once they are in, or once the file queues went idle without one.
int mmEmblemAtlasesIn(uint8_t* step);
// Back from the next screen (1), or re-shown under the kit screen (2).
void mmTeamSelectReenter(int how);
void mmTeamSelectRestoreCursors();
extern uint16_t mmTeamSelectMode;  // 0 side 0 picks, 1 side 1 picks, 2 both at once
extern uint32_t mmTeamSelectState;

uint32_t mmKitSelectScreen(int screen);
void mmKitSelectOpen();
uint32_t mmKitSelectInput();
void mmKitSelectDraw();
void mmKitSelectDrawArrows();
void mmKitSelectDrawKits();
int mmKitSelectUncover();
int mmKitSelectClose();  // 1 when done
void mmKitSelectFree();
// Per side: the shirt group (five sprites), the shorts and the two socks.
enum : int { MM_KIT_SHIRT = 0, MM_KIT_SHORTS = 1, MM_KIT_SOCK_L = 2, MM_KIT_SOCK_R = 3, MM_KIT_GROUPS = 4 };
struct SpriteGroup;
extern SpriteGroup* mmKitSpriteGroups[2][MM_KIT_GROUPS];
void mmKitSelectBuildKitSprites();  // loads the kit pictures in the main menu, makes the groups
void mmKitSelectFreeKitSprites();
extern uint32_t mmKitSelectState;  // 0 load, 1 open, 2 uncover, 3 input, 4 close
// One pad: side 0's value is the combination 0..3 (0 both first kits, 1 side 1
// second, 2 side 0 second, 3 both second); two pads: each side 0 first, 1 second.
extern int8_t mmKitCombination[2];
extern uint32_t mmKitPartEdit[2];  // 1 while the side edits its kit's parts
extern uint32_t mmKitPartRow[2];   // 0 shirt, 1 shorts, 2 socks
extern uint32_t mmKitEditedSide;   // one pad: the side whose parts are edited
void mmKitSelectReset();
uint32_t mmMatchSettingsScreen();
void mmMatchSettingsLoad();
void mmMatchSettingsStore();

void mmScreensReset();  // tests
void mmSideSelectReset();
