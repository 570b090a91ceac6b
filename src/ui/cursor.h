// Menu cursors: the animated highlight around the selected item, one or two
// plates that follow a rectangle and pulse, breathe or zoom by kind, each
// cursor a task on the draw task list.
#pragma once
#include <cstdint>

#include "ui/menuplate.h"

struct Layout2D;
struct TaskRecord;

constexpr int MN_CURSOR_KINDS = 9;  ///< kinds 0..8
enum : uint32_t { MN_CURSOR_ANIMATED = 0, MN_CURSOR_HELD = 1, MN_CURSOR_STILL = 2 };

struct MnCursor {
    uint32_t kind;
    uint32_t motion;
    uint8_t phase;
    uint8_t counter;
    uint8_t visible;
    float wave;
    float alphaScale;
    float x, y, w, h;
    MnPlate plateA, plateB;
    TaskRecord* task;
};

struct MnCursorKind {
    uint8_t plateA, plateB;  // plate kinds, 0 none
    uint8_t period;          // frames of one animation cycle, 0 none
    float growA[2], growB[2];
};
extern const MnCursorKind mnCursorKinds[MN_CURSOR_KINDS];

MnCursor* mnCmncsrSetSub(int kind);
MnCursor* mnCmncsrCreate(int kind);
MnCursor* mnCmncsrCreateDefault();
MnCursor* mnCmncsrCreateInWidget(int kind, Widget2D* parent);
MnCursor* mnCmncsrCreateAtPart(int kind, const Layout2D* layout, uint32_t partId);
void mnCmncsrFree(MnCursor* cursor);
void mnCmncsrShow(MnCursor* cursor, int visible);
void mnCmncsrSetDepth(MnCursor* cursor, float z);
void mnCmncsrSetDrawLayer(MnCursor* cursor, int layer);
void mnCmncsrSetRect(MnCursor* cursor, const SprRect* rect);
void mnCmncsrSetPos(MnCursor* cursor, float x, float y);
SprRect* mnCmncsrGetRect(const MnCursor* cursor, SprRect* out);
void mnCmncsrSetAlpha(MnCursor* cursor, uint8_t alpha);
void mnCmncsrSetMode(MnCursor* cursor, int mode);
void mnCmncsrAnimate(MnCursor* cursor);  // one frame of the animation (the task's routine)
