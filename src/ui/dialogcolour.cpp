// The element colours of a dialog window's shown page: a colour given here
// stays, the selection's colour refresh leaves it alone.
#include "ui/dialogwin.h"

void mnDlgSetColourShown(MnDialog* dialog, int section, int index, const uint8_t* rgba) {
    if (!dialog || !rgba) return;
    MnContent* e = mnDlgElement(&dialog->pages[dialog->shownPage & 1], section, index);
    if (!e) return;
    mnContentSetFixedColour(e, 0);
    mnContentSetColour(e, rgba);
    mnContentSetFixedColour(e, 1);
}
