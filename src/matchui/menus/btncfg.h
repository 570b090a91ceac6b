// The button configuration screen: for one pad at a time, two maps of eight
// button slots, each slot an action code, swapped two at a time, and a few
// control settings. Its frame driver closes with the automatic save.
#pragma once
#include <cstdint>

constexpr int BC_SLOTS = 8, BC_MAPS = 2, BC_PADS = 8, BC_SETTINGS = 7, BC_COPY_BYTES = 36;
constexpr uint32_t BC_ACTION_KEEPER_KICK = 8;  ///< the action that must sit in slot 4 or 6
// Where slot k of each map lives in the pad configuration.
extern const uint8_t mmBtnCfgMapByte[BC_MAPS][BC_SLOTS];
extern const uint32_t mmBtnCfgDefaults[BC_MAPS][BC_SLOTS];
enum : uint8_t { BC_FOCUS_TOP = 0, BC_FOCUS_MAP = 1, BC_FOCUS_SETTINGS = 2 };
constexpr uint8_t BC_NONE = 255;

struct Layout2D;
struct LayoutPart;
struct MnCursor;
struct MsgWindow;
struct ButtonMapWork {
    uint32_t map[BC_PADS][BC_MAPS][BC_SLOTS];
    uint8_t copy[BC_PADS][BC_COPY_BYTES];  ///< the entry state, for cancel
    uint8_t setting[BC_PADS][BC_SETTINGS];
    uint8_t pad;         ///< the edited pad
    uint8_t focus;
    uint8_t topRow;      ///< 0..1
    uint8_t slot;        ///< 0..7
    uint8_t settingRow;  ///< 0..6
    uint8_t first, second;  ///< selected slots, BC_NONE none
    uint8_t activeMap;   ///< 0 A, 1 B
    uint8_t scroll;      ///< the settings list's first row
    uint8_t scrollCounter;  ///< 0..3
    uint8_t dialogUp;
    uint8_t apply;       ///< set by the top rows' finish, cleared by cancel
    MsgWindow* dialog;
    float listY;         ///< the settings list's offset
    Layout2D* objects[9];
    LayoutPart* texts[32];
    MnCursor* cursors[2];  ///< focus and selection
};
extern ButtonMapWork mmBtnCfg;
extern uint8_t mmBtnCfgDriverStep, mmBtnCfgCloseStep;
extern const uint8_t mmBtnCfgSettingMax[BC_SETTINGS];

uint32_t mmBtnCfgScreen();
void mmBtnCfgRedraw();
uint32_t mmBtnCfgClose();
uint32_t mmBtnCfgAbort();

void mmBtnCfgInit();
void mmBtnCfgLoad();
void mmBtnCfgBuild();
uint32_t mmBtnCfgTopInput();
void mmBtnCfgMapInput();
void mmBtnCfgSettingsInput();
void mmBtnCfgDrawCursor();
void mmBtnCfgDrawSettings();
void mmBtnCfgDrawMapTitle();
void mmBtnCfgDrawMap();
void mmBtnCfgDrawSelection();
void mmBtnCfgScroll();
void mmBtnCfgWriteBack(int apply);
void mmBtnCfgFree();
void mmBtnCfgResetPad(int pad);
void mmBtnCfgSwap();
int mmBtnCfgSwapAllowed();
void mmBtnCfgErrorDialog(int action);
void mmBtnCfgHelp();
// The action code valid in that map: map A 8..15, map B 8..11 and 16..19.
int mmBtnCfgValidCode(int map, uint32_t code);
void mmBtnCfgReset();  // tests
