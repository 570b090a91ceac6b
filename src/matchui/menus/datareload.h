// The data reload of the options (the start of the game data run again
// behind a covered screen, the system data saved afterwards) and the menu
// data the database's own load screens borrow.
#pragma once
#include <cstdint>

extern uint32_t mmDataReloadStep;  // 0..5
extern uint32_t mmDbMenuDataStep;  // 0..1

// Each frame while the reload is chosen; when done it restarts the pre-match flow.
void mmDataReloadScreen();
// 0 while loading, 1 when done (the next call starts a new load).
int mmDbMenuDataLoad();
int mmDbMenuDataUnload();  // 1
void mmDataReloadReset();  // tests

constexpr int MM_RELOAD_DATA_GROUP = 10, MM_RELOAD_SLOT = 5;
constexpr int MM_RELOAD_GUIDE = 26, MM_RELOAD_GUIDE_DONE = 2;
constexpr int MM_DB_MENU_FILE = 234, MM_DB_LANG_PACK = 19, MM_DB_TEXTURE_GROUP = 12;
inline constexpr uint32_t mmDbMenuTextures[3] = {20240, 20233, 20015};
inline constexpr uint32_t mmDbMenuLayouts[7] = {0x102cc, 0x102cd, 0x102ce, 0x102cf, 0x102d1, 0x102d0, 0x102cc};
inline constexpr uint32_t MM_RELOAD_HEADER_TEXT = 0x9000b, MM_RELOAD_HEADER_VOICE = 0x60008;
inline constexpr uint32_t mmDataReloadTexts[] = {MM_RELOAD_HEADER_TEXT, MM_RELOAD_HEADER_VOICE, 0x90000, 0x30012};
