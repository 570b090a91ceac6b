/*
 * Builds the widget root, labels and scroll bars for screens, taking the panel's rectangle from
 * the shared hudScreenRects. Each creator makes its widget under a parent, then sets visibility,
 * rectangle and layer or parts, and hands back null when the widget could not be made.
 */
#include "matchui/result/screenwidgets.h"

#include <cmath>
#include <cstring>

#include "ui/widget.h"

namespace {

constexpr ScreenRects kDefaultRects{{-256.0f, -224.0f, 512.0f, 448.0f}, {0.0f, 0.0f, 512.0f, 448.0f}};
constexpr float kThumbInset = 8.0f;  ///< the two end caps the thumb never covers

bool wide(const float* rect) { return rect[2] > rect[3]; }

}  // namespace

ScreenRects hudScreenRects = kDefaultRects;

void hudScreenRectsFromDisplay(float width, float height) {
    hudScreenRects = ScreenRects{{-width / 2, -height / 2, width, height}, {0.0f, 0.0f, width, height}};
}
void hudScreenRectsReset() { hudScreenRects = kDefaultRects; }

// Without a root no panel is made: null comes back and the holder, which is optional, gets a null
// pair.
Widget2D* hudWidgetRootCreate(WidgetHolder* holder) {
    Widget2D* root = sprWidgetCreateRoot();
    sprWidgetSetVisible(root, 1);
    sprWidgetSetLayer(root, HUD_TOP_LAYER);
    Widget2D* panel = root ? sprPanelCreate(root) : nullptr;
    sprWidgetSetVisible(panel, 1);
    sprWidgetSetRect(panel, hudScreenRects.centred, nullptr);
    sprWidgetSetLayer(panel, HUD_TOP_LAYER);
    if (holder) *holder = WidgetHolder{root, panel};
    return panel;
}

void hudWidgetRootCreateFull(WidgetHolder* holder) {
    Widget2D* panel = hudWidgetRootCreate(holder);
    sprWidgetSetRect(panel, hudScreenRects.full, nullptr);
}

Widget2D* hudLabelCreate(Widget2D* parent, int font, const float* rect, uint32_t alignH, const char* string) {
    if (!string || !rect) return nullptr;
    Widget2D* label = sprLabelCreate(parent, font, nullptr, string);
    if (!label) return nullptr;
    sprWidgetSetVisible(label, 1);
    sprWidgetSetRect(label, rect, nullptr);
    sprLabelSetAlignH(label, alignH);
    sprWidgetSetLayer(label, HUD_TOP_LAYER);
    return label;
}

// A text id without a string gives a null label, because hudLabelCreate refuses a null string.
Widget2D* hudLabelCreateTextId(Widget2D* parent, int font, const float* rect, uint32_t alignH, TextId id) {
    if (!rect) return nullptr;
    return hudLabelCreate(parent, font, rect, alignH, sprTextGet(id));
}

Widget2D* hudScrollBarCreate(Widget2D* parent, const float* rect, float fraction) {
    if (!rect) return nullptr;
    Widget2D* bar = sprBarCreate(parent);
    if (!bar) return nullptr;
    sprBarSetOrientation(bar, wide(rect) ? WIDGET_BAR_HORIZONTAL : WIDGET_BAR_VERTICAL);
    sprWidgetSetVisible(bar, 1);
    sprWidgetSetRect(bar, rect, nullptr);
    float track[2] = {rect[2], rect[3]};
    sprBarSetPartSize(bar, 0, track);
    // The length comes last because hudScrollBarSetLength reads the size back from the bar's
    // rectangle, which must be set by then.
    hudScrollBarSetLength(bar, fraction);
    return bar;
}

void hudScrollBarSetLength(Widget2D* bar, float fraction) {
    if (!bar) return;
    // A NaN fails both tests and so lands on 0, as a negative does.
    const float f = fraction >= 1.0f ? 1.0f : fraction > 0.0f ? fraction : 0.0f;
    const float w = bar->rect[2], h = bar->rect[3];
    // Only the longer side is scaled. An upright bar of 8 by 108 gets a thumb of 8 by 50 at
    // fraction 0.5, and of 8 by 100 at 1.
    float thumb[2] = {w, (h - kThumbInset) * f};
    if (w > h) {
        thumb[0] = (w - kThumbInset) * f;
        thumb[1] = h;
    }
    sprBarSetPartSize(bar, 1, thumb);
}

void hudWidgetSetY(Widget2D* widget, float y) {
    if (!widget) return;
    const float r[4] = {widget->rect[0], y, widget->rect[2], widget->rect[3]};
    sprWidgetSetRect(widget, r, nullptr);
}
