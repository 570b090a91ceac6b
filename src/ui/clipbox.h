// The clip box widget: a widget of the tree that owns one draw-state node and
// so changes the render state at its place in its top-level ancestor's
// drawing, either the scissor (a box relative to its parent, or the whole
// screen again) or the test word. Screens bracket a group of widgets with two.
#pragma once
#include <cstdint>

struct Widget2D;

constexpr uint32_t SPR_CLIP_BOX_PACKET = 144;
enum : uint8_t { SPR_CLIP_TO_BOX = 0, SPR_CLIP_WHOLE_SCREEN = 1 };

Widget2D* sprClipBoxCreate(Widget2D* parent);
void sprClipBoxSetBox(Widget2D* widget, const int16_t box[4]);
void sprClipBoxSetWholeScreen(Widget2D* widget);
void sprClipBoxSetTest(Widget2D* widget, uint32_t low, uint32_t high);
void sprClipBoxResetTest(Widget2D* widget);
uint32_t sprClipBoxUpdate(Widget2D* widget, const float parent[3]);
void sprClipBoxDraw(Widget2D* widget);
void sprClipBoxDestroy(Widget2D* widget);
void sprClipBoxApply(Widget2D* widget, const float parent[3]);
