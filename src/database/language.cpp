// Language selection: the cursor over the installed languages, the screens of
// the first start and of the options, and the remount of the language archives.
#include "database/language.h"

#include <cstring>

#include "database/database.h"
#include "database/langdialog.h"
#include "platform/win32/pad.h"
#include "platform/win32/settings.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "ui/ui.h"

int dbLangKind;
uint8_t dbLangInstalled[DB_LANG_FLAGS];
int dbLangCursor;

namespace {
// List position -> language number (English, French, German, Italian, Spanish).
constexpr int kListLang[DB_LANG_ENTRIES] = {0, 1, 2, 3, 4};
constexpr const char* kLangNames[DB_LANG_ENTRIES] = {"English", ("Fran\xC3\xA7" "ais"), "Deutsch", "Italiano",
                                                     "Espa\xC3\xB1ol"};
// Titles by selection kind.
constexpr const char* kTitles[4] = {"", "LANGUAGE", "TEXT LANGUAGE", "COMMENTARY LANGUAGE"};
// The language resource pack the screens need while they are up.
FileId langPack() { return mnLangFileId(0); }
// Memory area the new language's packs are loaded into.
constexpr int kTextArea = 3;

// Pad buttons to events, in priority order: the first pressed one wins.
struct PadEvent {
    uint32_t buttons;
    uint32_t event;
};
constexpr PadEvent kPadEvents[] = {
    {1u << 13 | 1u << 3, DB_LANG_EV_CONFIRM},  // Circle, Start
    {1u << 14 | 1u << 12, DB_LANG_EV_CANCEL},  // Cross, Triangle
    {1u << 4, DB_LANG_EV_UP},
    {1u << 6, DB_LANG_EV_DOWN},
    {1u << 18, DB_LANG_EV_STICK_UP},    // left stick, upper half
    {1u << 19, DB_LANG_EV_STICK_DOWN},  // left stick, lower half
};

int gSelectStep;
int gScreenStep;
int gApplyStep;
int gRemountStep;
int gDataStep;
int gPackRequested;  // the selection loaded the language pack itself
int gSavedHeap;

bool installed(int pos) { return pos >= 0 && pos < 5 && dbLangInstalled[kListLang[pos]]; }
int firstInstalled() {
    for (int p = 0; p < 5; ++p)
        if (installed(p)) return p;
    return 0;
}
// The runtime word the screen's kind edits: commentary the voice setting, else the text language.
uint32_t currentLanguage(int kind) { return sysGetLanguage(kind == DB_LANG_COMMENTARY ? SYS_LANG_VOICE : SYS_LANG_TEXT); }
bool changesText(int kind) { return kind != DB_LANG_COMMENTARY; }
bool changesCommentary(int kind) { return kind != DB_LANG_TEXT; }
bool isCurrent(int kind, int language) {
    uint32_t l = static_cast<uint32_t>(language);
    return (!changesText(kind) || sysGetLanguage(SYS_LANG_TEXT) == l) &&
           (!changesCommentary(kind) || sysGetLanguage(SYS_LANG_VOICE) == l);
}

void openDialog(int kind) {
    dbLangOpen(kind);
    dbLangDlgSetTitle(kTitles[kind >= 1 && kind <= 3 ? kind : 1]);
    for (int p = 0; p < static_cast<int>(DB_LANG_ENTRIES); ++p) {
        dbLangDlgGrey(p, !installed(p));
        dbLangDlgSetItem(p, kLangNames[p]);
    }
    dbLangDlgSetCursor(dbLangCursor);
    dbLangDlgOpen();
}

// Moves the cursor for an up or down event; 1 when the event was one.
int moveEvent(uint32_t ev) {
    int dir = ev == DB_LANG_EV_UP || ev == DB_LANG_EV_STICK_UP ? -1
              : ev == DB_LANG_EV_DOWN || ev == DB_LANG_EV_STICK_DOWN ? +1
                                                                   : 0;
    if (!dir) return 0;
    dbLangMove(dir);
    dbLangDlgSetCursor(dbLangCursor);
    SD_call(DB_LANG_SND_MOVE);
    return 1;
}

// Switches to the chosen language for the kind: archives, packs, settings,
// placeholder names; closes the dialog. 1 when done.
int applyChoice(int kind) {
    int chosen = dbLangChosen();
    switch (gApplyStep) {
        case 0:
            if (changesCommentary(kind) && !dbLangRemount(DB_LANG_ARCHIVE_SOUND)) return 0;
            gApplyStep = 1;
            [[fallthrough]];
        case 1:
            if (changesText(kind) && !dbLangRemount(DB_LANG_ARCHIVE_TEXT)) return 0;
            if (changesText(kind)) {
                sprResPackUnload(langPack());
                gSavedHeap = memGetCurrentHeap();
                memSelectHeap(kTextArea);
                sysSetLanguage(SYS_LANG_TEXT, static_cast<uint32_t>(chosen));
            }
            if (changesCommentary(kind)) sysSetLanguage(SYS_LANG_VOICE, static_cast<uint32_t>(chosen));
            // The options keep the commentary language in the sound options too.
            if (kind == DB_LANG_COMMENTARY)
                if (uint8_t* so = dbGetSoundOptions()) so[5] = static_cast<uint8_t>(chosen);
            if (changesText(kind)) sprResPackLoad(langPack());
            gApplyStep = 2;
            [[fallthrough]];
        case 2:
            if (changesText(kind)) {
                if (!fileQueuesIdle()) return 0;
                memSelectHeap(gSavedHeap);
                dbDefaultNamesForLanguage(sysGetLanguage(SYS_LANG_TEXT));
            }
            dbLangDlgClose();
            if (changesCommentary(kind)) sndSetSpeechLanguage(static_cast<int>(sysGetLanguage(SYS_LANG_VOICE)));
            gApplyStep = 0;
            return 1;
        default:
            gApplyStep = 0;
            return 0;
    }
}

// One frame of input on the open screen: the next screen step.
int inputStep(int kind, int canCancel) {
    uint32_t ev = dbLangPadEvent();
    if (moveEvent(ev)) return 1;
    if (ev == DB_LANG_EV_CANCEL && canCancel) {
        SD_call(DB_LANG_SND_CANCEL);
        dbLangCancel();
        dbLangDlgSetCursor(dbLangCursor);
        dbLangDlgClose();
        return 3;
    }
    if (ev != DB_LANG_EV_CONFIRM || !installed(dbLangCursor)) return 1;
    SD_call(DB_LANG_SND_CONFIRM);
    if (!isCurrent(kind, dbLangChosen())) return 2;
    dbLangDlgClose();
    return 3;
}

// The screen of either kind: 0 open, 1 input, 2 switching, 3 closing.
int screenStep(int kind, int canCancel) {
    switch (gScreenStep) {
        case 0:
            openDialog(kind);
            gScreenStep = 1;
            return 0;
        case 1:
            dbLangDlgUpdate();
            // Without a window (none could be made) the screen still takes input.
            if (dbLangDlgStatus() != MN_DLG_OPEN && dbLangDlgStatus() != -1) return 0;
            gScreenStep = inputStep(kind, canCancel);
            if (gScreenStep != 2) return 0;
            [[fallthrough]];
        case 2:
            dbLangDlgUpdate();
            if (!applyChoice(kind)) return 0;
            gScreenStep = 3;
            return 0;
        case 3:
            dbLangDlgUpdate();
            if (dbLangDlgStatus() != MN_DLG_CLOSED && dbLangDlgStatus() != -1) return 0;
            gScreenStep = 0;
            return 1;
        default:
            gScreenStep = 0;
            return 0;
    }
}
}  // namespace

int dbLangChosen() { return kListLang[dbLangCursor >= 0 && dbLangCursor < 5 ? dbLangCursor : 0]; }
int dbLangCursorOf(int language) {
    for (int p = 0; p < 5; ++p)
        if (kListLang[p] == language) return p;
    return 0;
}

// At most one full turn: with nothing installed the cursor stays where it is.
void dbLangMove(int dir) {
    int p = dbLangCursor;
    for (int i = 0; i < 5; ++i) {
        p = dir < 0 ? (p + 4) % 5 : (p + 1) % 5;
        if (installed(p)) {
            dbLangCursor = p;
            return;
        }
    }
}

void dbLangOpen(int kind) {
    dbLangKind = kind;
    for (int l = 0; l < static_cast<int>(DB_LANG_FLAGS); ++l) dbLangInstalled[l] = static_cast<uint8_t>(pcLangInstalled(l));
    dbLangCursor = dbLangCursorOf(static_cast<int>(currentLanguage(kind)));
    if (!installed(dbLangCursor)) dbLangCursor = firstInstalled();
}

int dbLangCancel() {
    dbLangCursor = dbLangCursorOf(static_cast<int>(currentLanguage(dbLangKind)));
    return 1;
}

uint32_t dbLangPadEvent() {
    uint32_t pressed = padGetTrigX(0);
    for (const PadEvent& e : kPadEvents)
        if (pressed & e.buttons) return e.event;
    return 0;
}

int dbLangScreen() { return screenStep(DB_LANG_FIRST_START, 0); }
int dbLangOptionScreen() { return screenStep(dbLangKind, 1); }

// Unless this is the first start the menu sounds stop and the stream players
// go while the archive changes under them.
int dbLangRemount(int archiveKind) {
    bool quiet = dbLangKind == DB_LANG_FIRST_START;
    switch (gRemountStep) {
        case 0:
            if (!quiet) {
                SD_stop(DB_LANG_SND_MENU_LOOP);
                sndStopStream(DB_LANG_STREAM_MUSIC, 4);
            }
            gRemountStep = 1;
            [[fallthrough]];
        case 1:
            if (!quiet) {
                if (!sndIsStreamIdle(DB_LANG_STREAM_WAIT_A) || !sndIsStreamIdle(DB_LANG_STREAM_WAIT_B)) return 0;
                sndStreamReset();
                sndPlayersDestroy();
            }
            fileMountLangArchive(0, dbLangChosen() + 1, archiveKind);
            gRemountStep = 2;
            [[fallthrough]];
        case 2:
            if (!fileMountPoll()) return 0;
            if (!quiet) {
                sndPlayersCreate();
                SD_call(DB_LANG_SND_MENU_LOOP);
            }
            gRemountStep = 0;
            return 1;
        default:
            gRemountStep = 0;
            return 0;
    }
}

int dbLangSelect() {
    switch (gSelectStep) {
        case 0:
            dbLangDlgCreate();
            if (!sprResPackFind(langPack())) {
                sprResPackLoad(langPack());
                gPackRequested = 1;
            }
            gSelectStep = 1;
            [[fallthrough]];
        case 1:
            if (!fileQueuesIdle()) return 0;
            gSelectStep = 2;
            [[fallthrough]];
        case 2:
            if (dbLangKind == DB_LANG_TEXT || dbLangKind == DB_LANG_COMMENTARY) {
                if (!dbLangOptionScreen()) return 0;
            } else if (pcLangCount() <= 1) {
                // One language: it is taken without a screen. With none installed
                // there is nothing to choose and the languages stay as they are.
                if (pcLangCount() == 1) {
                    uint32_t lang = static_cast<uint32_t>(pcLangFromLocale());
                    sysSetLanguage(SYS_LANG_TEXT, lang);
                    sysSetLanguage(SYS_LANG_VOICE, lang);
                    dbDefaultNamesForLanguage(lang);
                }
            } else if (!dbLangScreen()) {
                return 0;
            }
            dbLangDlgFree();
            if (gPackRequested) sprResPackUnload(langPack());
            gPackRequested = 0;
            dbLangKind = DB_LANG_IDLE;
            gSelectStep = 0;
            return 1;
        default:
            gSelectStep = 0;
            return 0;
    }
}

int dbDataStart() {
    switch (gDataStep) {
        case 0:
            if (sysModeGet(0) == SYS_MODE_1_DATA_START) dbLangKind = DB_LANG_FIRST_START;
            sysGroupActivate(10);  // the language screens' data group
            gDataStep = 1;
            return 0;
        case 1:
            if (!fileQueuesIdle()) return 0;
            gDataStep = 2;
            [[fallthrough]];
        case 2:
            if (!dbLangSelect()) return 0;
            sysGroupSlotClear(5);
            gDataStep = 0;
            return 1;
        default:
            gDataStep = 0;
            return 0;
    }
}

void dbLangReset() {
    dbLangDlgFree();
    dbLangKind = DB_LANG_IDLE;
    std::memset(dbLangInstalled, 0, sizeof dbLangInstalled);
    dbLangCursor = 0;
    gSelectStep = gScreenStep = gApplyStep = gRemountStep = gDataStep = 0;
    gPackRequested = 0;
    gSavedHeap = 0;
}
