// Language selection: the list, the cursor, the screens of the first start and
// of the options, and the remount of the language archives.
#pragma once
#include <cstdint>

enum : uint32_t { DB_LANG_ENTRIES = 5, DB_LANG_FLAGS = 9 };
// Selection kinds, set by the options before they start the selection.
enum : int { DB_LANG_IDLE = 0, DB_LANG_FIRST_START = 1, DB_LANG_TEXT = 2, DB_LANG_COMMENTARY = 3 };
// Archive kinds of the remount, as the file layer numbers them.
enum : int { DB_LANG_ARCHIVE_SOUND = 0, DB_LANG_ARCHIVE_TEXT = 1 };
// Screen input events, one a frame.
enum : uint32_t {
    DB_LANG_EV_UP = 1,
    DB_LANG_EV_DOWN = 2,
    DB_LANG_EV_STICK_UP = 16,
    DB_LANG_EV_STICK_DOWN = 32,
    DB_LANG_EV_CONFIRM = 256,
    DB_LANG_EV_CANCEL = 512,
};
// Sounds of the screens and of the archive switch.
enum : uint32_t {
    DB_LANG_SND_MOVE = 0x8400f802u,
    DB_LANG_SND_CONFIRM = 0x84008400u,
    DB_LANG_SND_CANCEL = 0x84008401u,
    DB_LANG_SND_MENU_LOOP = 0x9a080400u,   // stopped for the switch, started again after
    DB_LANG_STREAM_MUSIC = 0x9a088d2eu,    // faded out for the switch
    DB_LANG_STREAM_WAIT_A = 0x9a08852cu,   // both must be idle before the players go
    DB_LANG_STREAM_WAIT_B = 0x96008d2fu,
};

extern int dbLangKind;                        // DB_LANG_*
extern uint8_t dbLangInstalled[DB_LANG_FLAGS];  // by language number, taken when a screen opens
extern int dbLangCursor;

int dbLangChosen();
int dbLangCursorOf(int language);
// Moves the cursor one step (dir -1 up, +1 down) over installed languages;
// with none installed it stays put.
void dbLangMove(int dir);
// Takes the installed flags and puts the cursor on the current language of
// the kind (the first installed one when that is not installed).
void dbLangOpen(int kind);
// Puts the cursor back on the current language.
int dbLangCancel();
// The first pad's pressed buttons as one event (0 for none).
uint32_t dbLangPadEvent();

// Step machines: each returns 1 when finished and starts again from its first step.
int dbLangSelect();
int dbLangScreen();
int dbLangOptionScreen();
int dbLangRemount(int archiveKind);

void dbLangReset();  // back to a fresh start (tests)
