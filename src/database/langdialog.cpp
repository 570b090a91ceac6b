// The language screens' dialog. Out-of-range lines and items are ignored, so
// a caller's slip cannot write past the record.
#include "database/langdialog.h"

DbLangDialog dbLangDialog;

namespace {
constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
constexpr uint8_t kGrey[4] = {127, 127, 127, 255};  // languages not installed

void clearRecord() {
    dbLangDialog = DbLangDialog{};
    for (float& s : dbLangDialog.lineScale) s = 1.0f;
}
bool lineOk(int n) { return n >= 0 && n < DB_LANG_DLG_LINES; }
bool itemOk(int n) { return n >= 0 && n < DB_LANG_DLG_ITEMS; }
void setItem(int n, MnDlgEntry text) {
    if (!itemOk(n)) return;
    DbLangDlgItem& it = dbLangDialog.items[n];
    it.text = text;
    for (int i = 0; i < 4; i++) it.colour[i] = it.flags & DB_LANG_ITEM_GREY ? kGrey[i] : kWhite[i];
    if (n >= dbLangDialog.itemCount) dbLangDialog.itemCount = n + 1;
    dbLangDialog.textDirty = 1;
}
}  // namespace

int dbLangDlgCreate() {
    if (dbLangDialog.window) return 1;
    clearRecord();
    dbLangDialog.window = mnDlgCreateDefault();
    mnDlgFrameShow(dbLangDialog.window, 1);  // the frame itself stays closed until the window opens
    return dbLangDialog.window ? 1 : 0;
}

void dbLangDlgFree() {
    mnDlgFree(dbLangDialog.window);
    clearRecord();
}

int dbLangDlgOpen() {
    dbLangDlgUpdate();  // the page is in place before the window grows
    return mnDlgOpen(dbLangDialog.window);
}
int dbLangDlgClose() { return mnDlgClose(dbLangDialog.window); }
int dbLangDlgStatus() { return mnDlgGetStatus(dbLangDialog.window); }

void dbLangDlgSetTitle(const char* text) {
    dbLangDialog.title = MnDlgEntry{text ? MN_DLG_STRING : MN_DLG_EMPTY, text, 0};
    dbLangDialog.textDirty = 1;
}
void dbLangDlgSetLine(int n, const char* text) {
    if (!lineOk(n)) return;
    dbLangDialog.lines[n] = MnDlgEntry{text ? MN_DLG_STRING : MN_DLG_EMPTY, text, 0};
    dbLangDialog.textDirty = 1;
}
void dbLangDlgSetLineText(int n, uint32_t textId) {
    if (!lineOk(n)) return;
    dbLangDialog.lines[n] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, textId};
    dbLangDialog.textDirty = 1;
}
void dbLangDlgSetItemText(int n, uint32_t textId) { setItem(n, MnDlgEntry{MN_DLG_TEXT_ID, nullptr, textId}); }
void dbLangDlgSetItem(int n, const char* text) {
    setItem(n, MnDlgEntry{text ? MN_DLG_STRING : MN_DLG_EMPTY, text, 0});
}

void dbLangDlgGrey(int n, int grey) {
    if (!itemOk(n)) return;
    DbLangDlgItem& it = dbLangDialog.items[n];
    it.flags = static_cast<uint8_t>(grey ? it.flags | DB_LANG_ITEM_GREY : it.flags & ~DB_LANG_ITEM_GREY);
    for (int i = 0; i < 4; i++) it.colour[i] = grey ? kGrey[i] : kWhite[i];
    dbLangDialog.itemsDirty = 1;
}

void dbLangDlgSetCursor(int n) {
    if (!itemOk(n)) return;
    dbLangDialog.cursor = n;
    dbLangDialog.cursorDirty = 1;
}

void dbLangDlgSetScale(int n, float scale) {
    if (!lineOk(n)) return;
    dbLangDialog.lineScale[n] = scale;
    dbLangDialog.textDirty = 1;
}

void dbLangDlgUpdate() {
    DbLangDialog& d = dbLangDialog;
    if (!d.window) return;
    if (d.textDirty) {
        MnDlgContent page{};
        page.title = d.title;
        for (int i = 0; i < DB_LANG_DLG_LINES; i++) page.lines[i] = d.lines[i];
        for (int i = 0; i < d.itemCount; i++) page.options[i] = d.items[i].text;
        mnDlgLoadPage(d.window, &page);
        // A new page is drawn in its default colours with the cursor on row 0.
        d.textDirty = 0;
        d.itemsDirty = 1;
        d.cursorDirty = 1;
    }
    if (d.cursorDirty) {
        mnDlgSetOption(d.window, d.cursor);
        d.cursorDirty = 0;
    }
    mnDlgUpdate(d.window);
    // Colours go onto the shown page, so a new page takes them once it is open.
    if (d.itemsDirty && mnDlgGetStatus(d.window) == MN_DLG_OPEN) {
        for (int i = 0; i < d.itemCount; i++)
            mnDlgSetColourShown(d.window, MN_DLG_SECTION_OPTION, i, d.items[i].colour);
        d.itemsDirty = 0;
    }
}
