// The menu test screen, shared by the scenario test, its golden picture and
// the c9menuscreen tool: a window frame holding four labels and a scroll bar,
// and the button guide with three entries. It runs as a task and takes pad 0
// through pad events: up and down move the highlight (menu colour 7) and the
// bar's thumb follows it. Fonts and the frame texture are the caller's.
#pragma once
#include <cstdint>

#include "ui/btnguide.h"
#include "ui/drawlayer.h"
#include "ui/menucolour.h"
#include "ui/padev.h"
#include "ui/ui.h"
#include "ui/widget.h"

constexpr int C9_MENU_ITEMS = 4;
constexpr int C9_MENU_FONT = 23;
constexpr uint32_t C9_MENU_FRAME_TEXTURE = 20000;

struct C9MenuScreen {
    Widget2D* root;
    Widget2D* window;
    Widget2D* items[C9_MENU_ITEMS];
    Widget2D* bar;
    int cursor;
    int decided;  // presses of the decide button
    int32_t handles[3];
};
inline C9MenuScreen c9Menu;

inline const char* const c9MenuItemText[C9_MENU_ITEMS] = {"Kick Off", "Team Select", "Options", "Records"};

inline void c9MenuShowCursor() {
    for (int i = 0; i < C9_MENU_ITEMS; i++) {
        uint8_t c[4];
        mnGetColor(i == c9Menu.cursor ? 7 : 0, c);
        sprWidgetSetColour(c9Menu.items[i], c);
    }
    sprBarSetFraction(c9Menu.bar, float(c9Menu.cursor) / float(C9_MENU_ITEMS - 1));
}

inline int32_t c9MenuMove(int, int button, int, int32_t) {
    const int step = button == PADEV_UP ? -1 : 1;
    c9Menu.cursor = (c9Menu.cursor + step + C9_MENU_ITEMS) % C9_MENU_ITEMS;
    c9MenuShowCursor();
    return PADEV_CONSUMED;
}
inline int32_t c9MenuDecide(int, int, int, int32_t) {
    c9Menu.decided++;
    return PADEV_CONSUMED;
}

// Opens the screen: the widgets, the pad handlers of pad 0 and the guide.
inline bool c9MenuScreenOpen() {
    c9Menu = C9MenuScreen{};
    sprFrameTextureSelect(C9_MENU_FRAME_TEXTURE);
    c9Menu.root = sprWidgetCreateRoot();
    c9Menu.window = sprWindowCreate(c9Menu.root);
    if (!c9Menu.window) return false;
    sprWindowSetStyle(c9Menu.window, 0);
    const float frame[4] = {-160.0f, -120.0f, 320.0f, 200.0f};
    sprWidgetSetRect(c9Menu.window, frame, nullptr);
    sprWidgetSetZ(c9Menu.window, 100.0f);
    for (int i = 0; i < C9_MENU_ITEMS; i++) {
        const float margins[2] = {0.0f, 0.0f};
        Widget2D* l = sprLabelCreate(c9Menu.window, C9_MENU_FONT, margins, c9MenuItemText[i]);
        if (!l) return false;
        const float r[4] = {40.0f, 36.0f + 36.0f * float(i), 220.0f, 24.0f};
        sprWidgetSetRect(l, r, nullptr);
        sprLabelSetAlignH(l, 1);
        c9Menu.items[i] = l;
    }
    c9Menu.bar = sprBarCreate(c9Menu.window);
    const float barRect[4] = {290.0f, 24.0f, 8.0f, 152.0f};
    sprWidgetSetRect(c9Menu.bar, barRect, nullptr);
    float track[2] = {8.0f, 152.0f}, thumb[2] = {8.0f, 40.0f};
    sprBarSetPartSize(c9Menu.bar, WIDGET_BAR_TRACK, track);
    sprBarSetPartSize(c9Menu.bar, WIDGET_BAR_THUMB, thumb);
    sprWidgetSetVisible(c9Menu.bar, 1);
    sprWidgetSetVisible(c9Menu.window, 1);
    sprWidgetSetVisible(c9Menu.root, 1);
    c9MenuShowCursor();
    mnPadEvSuspendAll();
    c9Menu.handles[0] = mnPadEvSet(0, PADEV_UP, PADEV_REPEAT, c9MenuMove);
    c9Menu.handles[1] = mnPadEvSet(0, PADEV_DOWN, PADEV_REPEAT, c9MenuMove);
    c9Menu.handles[2] = mnPadEvSet(0, 5, PADEV_PRESS, c9MenuDecide);
    const BtnGuideLabelPair guide[] = {{6, "Back"}, {5, "Decide"}, {11, "Help"}};
    mnBtnGuideSetLabels(guide, 3);
    return c9Menu.handles[2] > 0;
}

inline void c9MenuScreenClose() {
    mnPadEvClearActive();
    mnPadEvResumeAll();
    mnBtnGuideClear();
    sprWidgetDestroyRoot(c9Menu.root);
    c9Menu = C9MenuScreen{};
}

// One frame as the game runs it: the task lists after the pads, the 2D
// update pass, then the four draw layers in their draw-list order.
inline void c9MenuScreenFrame(bool draw) {
    taskRunUpdateList();
    sprUpdateAll();
    if (!draw) return;
    sprDrawLayer2();
    sprDrawLayer0();
    sprDrawLayer3();
    sprDrawLayer1();
}
