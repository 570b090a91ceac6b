// Language selection: the cursor over the installed languages, the choice and
// the remount of the language archives.
#include <cstring>

#include "database/database.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "runtime/view.h"

int dbLangKind;
uint8_t dbLangInstalled[9];
int dbLangCursor;

namespace {
// List position -> language number (English, French, German, Italian, Spanish).
constexpr int kListLang[DB_LANG_ENTRIES] = {0, 1, 2, 3, 4};
int gStep;
int gRemountStep;
int gRemountKind;
int gMoved;

bool installed(int pos) { return pos >= 0 && pos < 5 && dbLangInstalled[kListLang[pos]]; }
int installedCount() {
    int n = 0;
    for (int p = 0; p < 5; ++p) n += installed(p);
    return n;
}
int firstInstalled() {
    for (int p = 0; p < 5; ++p)
        if (installed(p)) return p;
    return 0;
}
uint32_t currentLanguage(int kind) { return sysGetLanguage(kind == 3 ? 1 : 0); }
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
            gMoved = 1;
            return;
        }
    }
}

void dbLangOpen(int kind) {
    dbLangKind = kind;
    dbLangCursor = dbLangCursorOf(static_cast<int>(currentLanguage(kind)));
    if (!installed(dbLangCursor)) dbLangCursor = firstInstalled();
}

namespace {
// Mount the chosen language's archive of kind k (0 sound, 1 text); 1 when done.
int remount(int k) {
    if (gRemountStep == 0) {
        gRemountKind = k;
        fileMountLangArchive(0, dbLangChosen() + 1, k);
        gRemountStep = 1;
    }
    if (!fileMountPoll()) return 0;
    gRemountStep = 0;
    return 1;
}
}  // namespace

// Confirm the cursor: 1 when the selection is over. Confirming the current
// language changes nothing.
int dbLangConfirm() {
    int kind = dbLangKind;
    int chosen = dbLangChosen();
    bool same = kind == 3 ? currentLanguage(3) == static_cast<uint32_t>(chosen)
                          : currentLanguage(2) == static_cast<uint32_t>(chosen) &&
                                (kind != 1 || currentLanguage(3) == static_cast<uint32_t>(chosen));
    if (same) return 1;
    if (kind != 2 && !remount(0)) return 0;
    if (kind != 3 && !remount(1)) return 0;
    if (kind != 3) sysSetLanguage(0, chosen);
    if (kind != 2) sysSetLanguage(1, chosen);
    if (kind != 1)
        if (uint8_t* so = dbGetSoundOptions()) so[5] = static_cast<uint8_t>(chosen);
    dbDefaultNamesForLanguage(sysGetLanguage(0));
    return 1;
}

int dbLangCancel() {
    dbLangCursor = dbLangCursorOf(static_cast<int>(currentLanguage(dbLangKind)));
    return 1;
}

int dbLangSelect() {
    if (gStep == 0) {
        dbLangOpen(dbLangKind ? dbLangKind : 1);
        gStep = 1;
        if (dbLangKind == 1 && installedCount() <= 1) {
            // One language (or none): take it without a screen.
            int lang = installedCount() ? kListLang[firstInstalled()] : 0;
            sysSetLanguage(0, lang);
            sysSetLanguage(1, lang);
            dbDefaultNamesForLanguage(lang);
            gStep = 0;
            dbLangKind = 0;
            return 1;
        }
    }
    return 0;
}

int dbDataStart() {
    static int step;
    switch (step) {
    case 0:
        if (sysModeGet(0) == 1) dbLangKind = 1;
        sysGroupActivate(10);  // the language-choice screen's data group
        step = 1;
        return 0;
    case 1:
        if (!fileQueuesIdle()) return 0;
        step = 2;
        return 0;
    case 2:
        // No dialog yet: the first start takes the language under the cursor.
        if (!dbLangSelect()) {
            if (dbLangKind == 1 && !dbLangConfirm()) return 0;
            gStep = 0;
            dbLangKind = 0;
        }
        sysGroupSlotClear(5);
        step = 0;
        return 1;
    default:
        step = 0;
        return 0;
    }
}
