// The resources the pre-match screens share: loaded in steps when the main
// menu starts and released when it leaves for a match, a competition, edit
// mode or online play; the reset of the pre-match menu records; the trophy
// room's fixed view.
#pragma once
#include <cstdint>

struct LayoutDef;

extern uint32_t preMatchResLoaded;  // 1 while the resources are loaded
extern uint32_t mmMenuResLoadStep;  // 0..2
extern uint32_t mmMenuResFreeStep;  // 0..1
extern LayoutDef* mmMenuLayoutDef;  // the team selection grid's layout, current after the load
extern uint32_t PreMatchState;
extern uint8_t mmScreenResult;      // 0 none, 1 back, 2 confirm; 255 after a clear

constexpr uint32_t MM_MENU_LAYOUT = 0x1001b;     // header style 6, kept for the menus
constexpr uint32_t MM_MENU_GRID_LAYOUT = 0x102c2;
constexpr uint32_t MM_MENU_SIDE_LAYOUT = 0x10289;
constexpr uint32_t MM_SIDE_SCREEN_LAYOUT = 0x102c8;  // the side selection screen
constexpr int MM_MENU_TEXTURE_FILE = 234;        // covers, backdrop, header bars, list previews
constexpr int MM_MENU_LANG_FILE = 19;
constexpr uint32_t MM_MENU_BOARD_LAYOUTS = 16;   // 0x10231..0x10240
constexpr uint32_t MM_MENU_BOARD_FIRST = 0x10231;
constexpr int MM_MENU_DATA_GROUP = 33;

// The language pack of a language (0..5; others take the first).
uint32_t mmMenuLangPack(uint32_t language);
uint32_t mmMenuResOpen();   // 1 when loaded (at once when already loaded)
uint32_t mmMenuResClose();  // 1 when released (at once when nothing is loaded)

constexpr int MM_MENU_RECORD_BYTES = 100;
extern uint8_t mmPreMatchMenuRecords[MM_MENU_RECORD_BYTES];  // 10-byte records and the words after them
void mmPreMatchClearSelections();
void mmSetPreMatchState(uint32_t state);
void mmTrophyRoomView();

void mmMenuResReset();  // tests
