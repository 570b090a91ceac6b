// Least bodies of the menu dialog windows: a window opens and closes at its
// next update and keeps what it was given so the tests can read it back.
#include "ui/dialog.h"

#include <cstring>

#include "ui/dialogwin.h"

namespace {
// At most four windows live at once here; a fifth creation returns null.
constexpr int kWindows = 4;
MnDialog gWindows[kWindows];
// Status by state: idle, opening (2), open (2), closing (2), closed.
constexpr int kStatus[8] = {MN_DLG_IDLE,    MN_DLG_OPENING, MN_DLG_OPENING, MN_DLG_OPEN,
                            MN_DLG_OPEN,    MN_DLG_CLOSING, MN_DLG_CLOSING, MN_DLG_CLOSED};
int clampIndex(int n, int last) { return n < 0 ? 0 : n > last ? last : n; }
}  // namespace

MnDialog* mnDlgCreateDefault() {
    for (MnDialog& w : gWindows)
        if (!w.used) {
            // The record is cleared before it is marked used, because the clear resets the mark as
            // well.
            w = MnDialog{};
            w.used = 1;
            return &w;
        }
    return nullptr;
}
void mnDlgFree(MnDialog* dialog) {
    // Clearing the record also drops its used mark, which is what returns the slot to the pool.
    if (dialog) *dialog = MnDialog{};
}
void mnDlgLoadPage(MnDialog* dialog, const MnDlgContent* content) {
    // The record is copied, but its string entries are pointers, so the texts must outlive the
    // window's use of them.
    if (dialog && content) dialog->page = *content;
}
int mnDlgOpen(MnDialog* dialog) {
    if (!dialog) return 0;
    dialog->state = 1;
    return 1;
}
int mnDlgClose(MnDialog* dialog) {
    if (!dialog) return 0;
    dialog->state = 6;
    return 1;
}
void mnDlgUpdate(MnDialog* dialog) {
    if (!dialog) return;
    // One update finishes either change, so the status reads opening or closing only between the
    // call and the next update. Other states stay as they are.
    if (dialog->state == 1) dialog->state = 3;
    else if (dialog->state == 6) dialog->state = 7;
}
int mnDlgGetStatus(const MnDialog* dialog) { return dialog ? kStatus[dialog->state & 7] : -1; }
void mnDlgSetOption(MnDialog* dialog, int row) {
    if (dialog) dialog->option = static_cast<int8_t>(clampIndex(row, MN_DLG_OPTIONS - 1));
}

const MnDlgContent* mnDlgInterimPage(const MnDialog* dialog) { return dialog ? &dialog->page : nullptr; }
int mnDlgInterimOption(const MnDialog* dialog) { return dialog ? dialog->option : -1; }
const uint8_t* mnDlgInterimColour(const MnDialog* dialog, int section, int index) {
    if (!dialog || section < 0 || section > 2) return nullptr;
    // The index is clamped to the section's last element, so only a bad section or a null window
    // gives null.
    return dialog->colour[section][clampIndex(index, mnDlgLastIndex(section))];
}
int mnDlgInterimLiveCount() {
    int n = 0;
    for (const MnDialog& w : gWindows) n += w.used;
    return n;
}
void mnDlgInterimReset() {
    for (MnDialog& w : gWindows) w = MnDialog{};
}
