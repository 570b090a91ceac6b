// The loaders that open three pre-match screens from a match, mode five and
// the online menus: each covers the screen, hides the pause layer, loads the
// screen's packs and layouts, runs it until it closes, unloads and uncovers.
// Online each keeps a network exit job that unloads the screen if the
// connection ends while it is open.
#pragma once
#include <cstdint>

constexpr uint32_t MM_SUB_HEADER_LAYOUT = 0x1001e;
constexpr int MM_SUB_FILE_LIST_TEXTURES = 230, MM_SUB_FILE_LIST_LANG = 17;
constexpr int MM_SUB_SIDES_TEXTURES = 235, MM_SUB_SIDES_LANG = 20;
constexpr int MM_SUB_SOUND_TEXTURES = 236, MM_SUB_SOUND_LANG = 19;
constexpr uint32_t MM_SUB_SIDES_LAYOUT = 0x102c8, MM_SUB_SIDES_ONLINE_LAYOUT = 0x102d2;
constexpr int MM_SUB_DATA_GROUP = 3, MM_SUB_GROUP_SLOT = 4;

// One step word per loader (0..8; the side selection's 0..9).
extern uint32_t mmSubFileListStep, mmSubSideSelectStep, mmSubSoundOptionsStep;
extern int32_t mmSubFileListJob, mmSubSideSelectJob, mmSubSoundOptionsJob;

int mmSubFileList();
int mmSubSideSelect();
int mmSubSoundOptions();
int mmSubFileListExit();
int mmSubSideSelectExit();
int mmSubSoundOptionsExit();
void mmSubFileListUnload();
void mmSubSoundOptionsUnload();
void mmSubLoadersReset();  // tests
