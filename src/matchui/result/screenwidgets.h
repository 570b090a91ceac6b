// Small widget routines the pause and result screens share: a widget root
// with one panel over the screen, labels on the top draw layer, and scroll
// bars whose thumb length shows how much of a list is in view.
#pragma once
#include <cstdint>

#include "ui/textpack.h"

struct Widget2D;

constexpr int HUD_TOP_LAYER = 3;  ///< the topmost of the four draw layers

// The caller owns both and frees the root (sprWidgetDestroyRoot), which
// takes the panel with it.
struct WidgetHolder {
    Widget2D* root;
    Widget2D* panel;
};

// The centred screen {-w/2, -h/2, w, h} and the full screen {0, 0, w, h},
// filled from the display size by the pause set-up before any screen is
// built; until then the 512 x 448 picture's.
struct ScreenRects {
    float centred[4];
    float full[4];
};
extern ScreenRects hudScreenRects;
void hudScreenRectsFromDisplay(float width, float height);
void hudScreenRectsReset();

Widget2D* hudWidgetRootCreate(WidgetHolder* holder);
void hudWidgetRootCreateFull(WidgetHolder* holder);
// Null for a null string or rectangle.
Widget2D* hudLabelCreate(Widget2D* parent, int font, const float* rect, uint32_t alignH, const char* string);
Widget2D* hudLabelCreateTextId(Widget2D* parent, int font, const float* rect, uint32_t alignH, TextId id);
// A bar along the longer side of the rectangle (a square one stands upright).
Widget2D* hudScrollBarCreate(Widget2D* parent, const float* rect, float fraction);
void hudScrollBarSetLength(Widget2D* bar, float fraction);
void hudWidgetSetY(Widget2D* widget, float y);
