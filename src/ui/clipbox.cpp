/*
 * Provides a widget that confines drawing to a box through a scissor in its draw-state node.
 * Setting a box or the whole screen only stores the wish and marks it; sprClipBoxUpdate turns it
 * into a scissor once the parent's place is known, and sprClipBoxDraw draws the state node. Null
 * widgets and other kinds are ignored.
 */
#include "ui/clipbox.h"

#include "ui/drawlayer.h"
#include "ui/widget.h"

namespace {
constexpr uint8_t kPendingScissor = 1u << 0;
constexpr uint8_t kDirtyRect = WIDGET_DIRTY_RECT;
bool isClipBox(const Widget2D* w) { return w && w->kind == WIDGET_CLIP_BOX; }
}  // namespace

Widget2D* sprClipBoxCreate(Widget2D* parent) {
    if (!parent) return nullptr;
    Widget2D* w = sprWidgetCreate(parent, WIDGET_CLIP_BOX);
    if (!w) return nullptr;
    sprWidgetSetDrawRoutine(w, sprClipBoxDraw);
    w->stateNode = sprDrawStateCreateBase(false);
    w->clipPending = 0;
    w->update = sprClipBoxUpdate;
    w->draw = sprClipBoxDraw;
    w->destroy = sprClipBoxDestroy;
    return w;
}

void sprClipBoxSetBox(Widget2D* w, const int16_t box[4]) {
    if (!isClipBox(w) || !box) return;
    if (w->box[0] == box[0] && w->box[1] == box[1] && w->box[2] == box[2] && w->box[3] == box[3]) return;
    for (int i = 0; i < 4; i++) w->box[i] = box[i];
    w->clipMode = SPR_CLIP_TO_BOX;
    w->clipPending |= kPendingScissor;
    w->dirty |= kDirtyRect;
}

void sprClipBoxSetWholeScreen(Widget2D* w) {
    if (!isClipBox(w)) return;
    w->clipMode = SPR_CLIP_WHOLE_SCREEN;
    w->clipPending |= kPendingScissor;
    w->dirty |= kDirtyRect;
}

void sprClipBoxSetTest(Widget2D* w, uint32_t low, uint32_t high) {
    if (isClipBox(w)) sprDrawStateSetTest(w->stateNode, low, high);
}
void sprClipBoxResetTest(Widget2D* w) {
    if (isClipBox(w)) sprDrawStateResetTest(w->stateNode);
}

void sprClipBoxApply(Widget2D* w, const float parent[3]) {
    if (!isClipBox(w) || !parent) return;
    if (w->clipMode) {
        sprDrawStateResetScissor(w->stateNode);
        return;
    }
    // The parent's place truncated toward zero; each edge kept to 16 bits.
    const int x = int(parent[0]), y = int(parent[1]);
    // Box {10, 20, 110, 70} under a parent at (5.9, -3.7) becomes {15, 17, 115, 67}.
    const int16_t box[4] = {int16_t(w->box[0] + x), int16_t(w->box[1] + y), int16_t(w->box[2] + x),
                            int16_t(w->box[3] + y)};
    sprDrawStateSetScissorBox(w->stateNode, box);
}

uint32_t sprClipBoxUpdate(Widget2D* w, const float parent[3]) {
    if (!isClipBox(w) || !parent) return 0;
    // clipPending stays set, so after the first request a dirty rectangle alone is enough to place
    // the scissor again.
    if ((w->clipPending & kPendingScissor) && (w->dirty & kDirtyRect)) sprClipBoxApply(w, parent);
    w->dirty = 0;
    sprWidgetSetZ(w, parent[2]);
    return w->stateNode && w->stateNode->drawNode ? w->stateNode->drawNode->packetSize : 0;
}

void sprClipBoxDraw(Widget2D* w) {
    if (!isClipBox(w) || !w->stateNode) return;
    // Handed over before drawing, so that the state node uses the same packet context as the
    // widget's own node.
    if (w->stateNode->drawNode && w->drawNode) w->stateNode->drawNode->packetContext = w->drawNode->packetContext;
    sprDrawStateDraw(w->stateNode);
}

void sprClipBoxDestroy(Widget2D* w) {
    if (!isClipBox(w)) return;
    for (Widget2D* c = w->firstChild; c;) {
        // Read first, since the child may be gone after its destroy routine.
        Widget2D* next = c->nextSibling;
        if (c->destroy) c->destroy(c);
        c = next;
    }
    sprDrawStateDestroy(w->stateNode);
    w->stateNode = nullptr;
    // The base routine takes over, so the widget's destroy pointer no longer leads back here.
    w->destroy = sprWidgetDestroy;
    sprWidgetDestroy(w);
}
