// The in-match menu's notices to mode five's sub-modes 4 and 3.
#include "modes/modefive/modefive.h"

void m5NotifySub4Menu(uint8_t code) {
    const M5SubMode4Context* c = m5GetSubMode4Context();
    if (m5IsSubMode4() && c && c->phase == M5_SUB4_PHASE_MENU) m5SetSub4MenuCode(code);
}

M5SubMode3Context* m5NotifySub3Menu(uint8_t code) {
    if (!m5IsSubMode3()) return nullptr;
    M5SubMode3Context* c = m5GetSubMode3Context();
    if (c) c->menuCode = code;
    return c;
}
