// Message windows: a framed box of text lines, scrolled when they are taller
// than the box, opened and closed with the frame's animations; and the
// scrolling help, one shared message window any screen can open with lines
// that the player scrolls and closes with the pad.
#pragma once
#include <cstdint>

#include "ui/content.h"
#include "ui/winframe.h"

struct Widget2D;
struct MnClip;
struct TaskRecord;

// What mnMsgWindowGetPhase reports.
enum : int { MN_MSG_NONE = 0, MN_MSG_OPENING = 1, MN_MSG_OPEN = 2, MN_MSG_CLOSING = 3, MN_MSG_CLOSED = 4 };
constexpr float MN_MSG_SCROLL_STEP = 22.0f;
constexpr uint32_t MN_HELP_SOUND = 0x8400f803u;

// A line of the first form: kind 1 a string, 2 a text id, others none.
struct MnMsgEntry {
    uint32_t kind;
    const char* string;
    uint32_t textId;
};
struct MnMsgLines {
    const MnMsgEntry* const* entries;
    int32_t count;
};
// The second form: content entries (pictures and labels).
struct MnMsgRecords {
    const MnContentEntry* entries;
    int32_t count;
};

struct MnMsgBuffer {
    MnContent* lines;
    int32_t count;
};
struct MsgWindow {
    uint8_t state;  // 0 idle, 1-2 opening, 3 open, 4-5 closing, 6 closed
    uint8_t contentChanged;
    uint8_t keepHelp;
    uint8_t helpHidden;
    int8_t font;
    int8_t front;
    float scroll, target;
    MnWindowFrame frame;
    Widget2D* panel;
    Widget2D* spriteBox;
    MnClip* clip;
    Widget2D* bar;
    MnMsgBuffer buffers[2];
    float contentHeight;  // of the shown lines
};

MsgWindow* mnMsgWindowCreate(int font);  // 23 or 33; null when nothing can be had
void mnMsgWindowDestroy(MsgWindow* w);
int mnMsgWindowOpen(MsgWindow* w);       // by fading
int mnMsgWindowCloseFade(MsgWindow* w);
int mnMsgWindowGetPhase(const MsgWindow* w);  // -1 for null
void mnMsgWindowUpdate(MsgWindow* w);
void mnMsgWindowSetLines(MsgWindow* w, const MnMsgLines* content);
void mnMsgWindowSetRecords(MsgWindow* w, const MnMsgRecords* content);
void mnMsgWindowSetRect(MsgWindow* w, const SprRect* rect);
void mnMsgWindowSetFrameStyle(MsgWindow* w, int n);
void mnMsgWindowSetOrigin(MsgWindow* w, int n);
void mnMsgWindowSetAlign(MsgWindow* w, int n);
int mnMsgWindowScrollUp(MsgWindow* w);    // 1 when the offset will move
int mnMsgWindowScrollDown(MsgWindow* w);
void mnMsgWindowSetDepth(MsgWindow* w, float z);
void mnMsgWindowSetLayer(MsgWindow* w, int layer);
float mnMsgWindowViewHeight(const MsgWindow* w);

// The scrolling help. `form` 0: content is MnMsgLines, else MnMsgRecords.
void mnScrollHelpSetSub(const void* content, int form);
void mnHelpOpenDefault(const MnMsgLines* content);
int mnHelpIsOpen();
void mnHelpCloseNow();
void mnHelpSetPad(int pad);  // 0..8; others ignored
void mnHelpSetRect(const SprRect* rect);
MsgWindow* mnHelpWindow();
void mnHelpReset();  // forgets the help (tests, after the task lists went)
