// The element colours of a dialog window's shown page.
#include <cstring>

#include "ui/dialogwin.h"

void mnDlgSetColourShown(MnDialog* dialog, int section, int index, const uint8_t* rgba) {
    if (!dialog || !rgba || section < MN_DLG_SECTION_TITLE || section > MN_DLG_SECTION_OPTION) return;
    const int last = mnDlgLastIndex(section);
    const int i = index < 0 ? 0 : index > last ? last : index;
    std::memcpy(dialog->colour[section][i], rgba, 4);
}
