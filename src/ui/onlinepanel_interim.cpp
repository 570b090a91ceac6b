// Least body until the online pause panel's window is built: the ten parts are
// plain texts of font 23 in rows down the middle of the picture, the cursor a
// bar beside the highlighted choice; no frame is drawn for either step.
#include "ui/onlinepanel.h"

#include <cstdio>
#include <cstring>

#include "runtime/memory.h"
#include "ui/matchpage.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"

namespace {

constexpr int kFont = 23;
constexpr float kLeft = -120.0f, kWidth = 240.0f, kRowH = 20.0f;
// Rows by part: the message's two lines above the choices, the information
// line between them, the rest unused below.
constexpr float kRowY[ONLINE_PANEL_TEXTS] = {-52, -30, ONLINE_PANEL_CHOICE_TOP, ONLINE_PANEL_CHOICE_TOP + ONLINE_PANEL_ROW_PITCH,
                                             -8,  80,  100, 120, 140, 160};
constexpr float kDepth = 3000.0f;
constexpr float kCursorW = 8.0f, kCursorH = 14.0f;
constexpr uint8_t kCursorColour[4] = {255, 210, 60, 255};

bool valid(const OnlinePausePanel* p, int part) { return p && part >= 0 && part < ONLINE_PANEL_TEXTS; }

}  // namespace

OnlinePausePanel* mnOnlinePanelCreate() {
    auto* p = static_cast<OnlinePausePanel*>(memAlloc(sizeof(OnlinePausePanel)));
    if (!p) return nullptr;
    std::memset(p, 0, sizeof *p);
    for (int i = 0; i < ONLINE_PANEL_TEXTS; i++) {
        const float pos[3] = {kLeft, kRowY[i], kDepth};
        p->texts[i] = sprTextCreateAt(kFont, pos, p->strings[i]);
        sprTextSetBox(p->texts[i], kWidth, kRowH);
        sprTextSetVisible(p->texts[i], 0);
    }
    p->cursorGroup = mnSpriteGroupMake(SPR_MODE_PLAIN, kDepth - 1.0f);
    p->cursor = mnSpriteMake(p->cursorGroup, nullptr, nullptr);
    sprSetColour(p->cursor, kCursorColour);
    sprSetVisible(p->cursor, 0);
    p->cursorY = ONLINE_PANEL_CHOICE_TOP;
    return p;
}

void mnOnlinePanelDestroy(OnlinePausePanel* p) {
    if (!p) return;
    for (Text2D* t : p->texts) sprTextDestroy(t);
    sprGroupDestroy(p->cursorGroup);
    memFree(p);
}

void mnOnlinePanelSetText(OnlinePausePanel* p, int part, const char* string) {
    if (!valid(p, part)) return;
    std::snprintf(p->strings[part], sizeof p->strings[part], "%s", string ? string : "");
    sprTextSetString(p->texts[part], p->strings[part]);
}

void mnOnlinePanelShowText(OnlinePausePanel* p, int part, int on) {
    if (valid(p, part)) sprTextSetVisible(p->texts[part], uint8_t(on ? 1 : 0));
}

void mnOnlinePanelSetColour(OnlinePausePanel* p, int part, int colourState) {
    if (!valid(p, part)) return;
    uint8_t c[4];
    if (mnGetColor(colourState, c) != 0) return;
    p->colour[part] = uint8_t(colourState);
    sprTextSetColour(p->texts[part], c);
}

void mnOnlinePanelLowerText(OnlinePausePanel* p, int part, float by) {
    if (valid(p, part)) sprTextSetPosition(p->texts[part], kLeft, kRowY[part] + by);
}

void mnOnlinePanelSetFrameStep(OnlinePausePanel* p, uint32_t step) {
    if (p) p->frameStep = step;
}

void mnOnlinePanelShowCursor(OnlinePausePanel* p, int on) {
    if (!p) return;
    p->cursorShown = uint8_t(on ? 1 : 0);
    sprSetVisible(p->cursor, p->cursorShown);
}

void mnOnlinePanelSetCursorY(OnlinePausePanel* p, float y) {
    if (!p) return;
    p->cursorY = y;
    const SprRect r{kLeft - kCursorW - 4.0f, y + (kRowH - kCursorH) / 2, kCursorW, kCursorH};
    sprSetCornerPositions(p->cursor, &r);
}
