// Message windows and the scrolling help. A window keeps two line buffers:
// the caller fills the back one at any time and it is shown from the next
// opening on. Windows come from a fixed pool; line arrays are allocations.
#include "ui/msgwindow.h"

#include "runtime/memory.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "ui/btnguide.h"
#include "ui/drawpair.h"
#include "ui/easyhelp.h"
#include "ui/menucolour.h"
#include "ui/padev.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {
constexpr int kWindows = 4;
MsgWindow gWindows[kWindows];
uint8_t gUsed[kWindows];

// 33 is the alias that mnFontAliasInit sets up over font 23 at scale 0.8, so the small font is the
// large one scaled down.
constexpr int kFontLarge = 23, kFontSmall = 33;
// Smaller z is nearer. With the default depth the frame lies at 875 and the panel at 873, between
// the clip's two bounds at 874 and 872.
constexpr float kDepth = 875.0f, kPanelNearer = 2.0f;
constexpr SprRect kRect{-220.0f, -170.0f, 440.0f, 320.0f};
constexpr int kStyle = 1;
constexpr uint8_t kTextH = 3, kTextV = 17;
constexpr float kSnap = 4.0f;  // nearer than this the scroll takes its target
constexpr int kColourStyle0 = 2, kColourOther = 0;
// Scroll bar parts: the track and the thumb.
constexpr int kTrack = 0, kThumb = 1;

MnMsgBuffer& frontOf(MsgWindow* w) { return w->buffers[w->front & 1]; }
MnMsgBuffer& backOf(MsgWindow* w) { return w->buffers[(w->front & 1) ^ 1]; }

float viewHeight(const MsgWindow* w) { return w->frame.contentSize[1]; }
float scrollRoom(const MsgWindow* w) {
    const float room = w->contentHeight - viewHeight(w);
    return room > 0.0f ? room : 0.0f;
}

// Needs the sprite box, so it has to run before the window's frame is freed. The reset to an empty
// buffer leaves nothing for a second call to free.
void freeBuffer(MsgWindow* w, MnMsgBuffer& b) {
    for (int i = 0; i < b.count; i++) mnContentFree(&b.lines[i], w->spriteBox);
    memFreeIfSet(b.lines);
    b = MnMsgBuffer{};
}
void showBuffer(MnMsgBuffer& b, int on) {
    for (int i = 0; i < b.count; i++) mnContentShow(&b.lines[i], on);
}
// A fresh back buffer of n empty elements; false when none could be had.
bool newBack(MsgWindow* w, int32_t n) {
    MnMsgBuffer& b = backOf(w);
    freeBuffer(w, b);
    // Set before the count is checked, so passing no lines empties the message: the old lines are
    // gone and the next opening is laid out without any.
    w->contentChanged = 1;
    if (n <= 0) return false;
    b.lines = static_cast<MnContent*>(memCalloc(size_t(n), sizeof(MnContent)));
    if (!b.lines) return false;
    b.count = n;
    return true;
}

// Kind 1 carries its own string and kind 2 a text id to look up; other kinds give null, and their
// line stays empty.
const char* entryText(const MnMsgEntry* e) {
    if (!e) return nullptr;
    if (e->kind == 1) return e->string;
    if (e->kind == 2) return sprTextGet(TextId(e->textId));
    return nullptr;
}

void layBar(MsgWindow* w) {
    if (!w->bar) return;
    SprRect r{};
    mnFrameGetBarRect(&w->frame, 1, &r);
    const float rect[4] = {r.x, r.y, r.w, r.h};
    sprWidgetSetRect(w->bar, rect, nullptr);
    float track[2] = {r.w, r.h};
    sprBarSetPartSize(w->bar, kTrack, track);
    // The thumb takes the same share of the track as the view takes of the content: a view of 320
    // on content of 640 and a track of 300 gives 150.
    float thumb[2] = {r.w, w->contentHeight > 0.0f ? r.h * viewHeight(w) / w->contentHeight : r.h};
    sprBarSetPartSize(w->bar, kThumb, thumb);
    sprWidgetSetZ(w->bar, mnFrameGetDepth(&w->frame));
}

void dropClip(MsgWindow* w) {
    mnClipFree(w->clip);
    w->clip = nullptr;
}
void makeClip(MsgWindow* w) {
    dropClip(w);
    const float z = mnFrameGetDepth(&w->frame);
    const float area[4] = {w->frame.contentPos[0], w->frame.contentPos[1], w->frame.contentSize[0],
                           w->frame.contentSize[1]};
    w->clip = mnClipCreate(area, z - 1.0f, z - 3.0f);
}

// Works on the back buffer, since the swap comes only once the opening is done. The order matters:
// the content height is measured at the widest allowed width, the frame is sized from it, and only
// then can the view height decide about clip and bar.
void layOut(MsgWindow* w) {
    MnMsgBuffer& b = backOf(w);
    MnWindowFrame& f = w->frame;
    float max[2] = {0, 0};
    mnFrameGetMaxContent(&f, max);
    float pos[2] = {0.0f, 0.0f}, size[2] = {max[0], 0.0f};
    if (b.count) mnContentLayout(b.lines, b.count, max[0], pos, size);
    w->contentHeight = size[1];
    mnFrameSetContentSize(&f, size);
    mnFrameLayout(&f);
    SprRect in{};
    mnFrameGetContentRect(&f, 1, &in);
    const float at[4] = {in.x, in.y, in.w, in.h};
    sprWidgetSetRect(w->panel, at, nullptr);
    dropClip(w);
    if (w->contentHeight > viewHeight(w)) {
        makeClip(w);
        if (!w->bar) {
            w->bar = sprBarCreate(f.root);
            sprBarSetOrientation(w->bar, 0);
            sprWidgetSetVisible(w->bar, 1);
        }
    } else if (w->bar) {
        sprWidgetDestroy(w->bar);
        w->bar = nullptr;
    }
    // New content starts at the top. A reopening with nothing changed skips this function and
    // keeps the old scroll position.
    w->scroll = w->target = 0.0f;
    uint8_t c[4];
    mnGetColor(mnFrameGetStyle(&f) == 0 ? kColourStyle0 : kColourOther, c);
    for (int i = 0; i < b.count; i++)
        if (b.lines[i].kind == MN_CONTENT_LABEL) mnContentSetColour(&b.lines[i], c);
}

// Runs at the end of an opening and again at the end of a closing. The second swap returns the
// lines just shown to the back buffer, so a reopening without new content brings them up again.
void swapBuffers(MsgWindow* w) {
    showBuffer(frontOf(w), 0);
    w->front = int8_t(w->front ^ 1);
    showBuffer(frontOf(w), 1);
}

// Covers a quarter of the remaining way each update: with 40 to go it moves 10, then 7.5 of the 30
// left. Below 4 it jumps to the target, since quarters alone would trail on in ever smaller steps.
void easeScroll(MsgWindow* w) {
    if (w->target != w->scroll) {
        const float d = w->target - w->scroll;
        w->scroll = d >= kSnap || d <= -kSnap ? w->scroll + d / 4.0f : w->target;
    }
    SprRect in{};
    mnFrameGetContentRect(&w->frame, 1, &in);
    const float at[4] = {in.x, in.y - w->scroll, in.w, in.h};
    sprWidgetSetRect(w->panel, at, nullptr);
    if (w->bar && scrollRoom(w) > 0.0f) sprBarSetFraction(w->bar, w->scroll / scrollRoom(w));
    MnMsgBuffer& b = frontOf(w);
    // Lines outside the scrolled view are hidden one by one, but only while the window is open; in
    // other states this step leaves their visibility as it is.
    if (w->state == 3)
        for (int i = 0; i < b.count; i++) mnContentShowIfInside(&b.lines[i], w->scroll + viewHeight(w), w->scroll);
}
}  // namespace

// Returns null when all four slots are taken. A font other than 33 becomes 23. The panel starts
// hidden and is shown by mnMsgWindowUpdate once the frame has opened.
MsgWindow* mnMsgWindowCreate(int font) {
    int slot = 0;
    while (slot < kWindows && gUsed[slot]) slot++;
    if (slot == kWindows) return nullptr;
    gUsed[slot] = 1;
    MsgWindow* w = &gWindows[slot];
    *w = MsgWindow{};
    w->font = int8_t(font == kFontSmall ? kFontSmall : kFontLarge);
    mnFrameInit(&w->frame);
    mnFrameSetStyle(&w->frame, kStyle);
    w->panel = sprPanelCreate(w->frame.root);
    sprWidgetSetVisible(w->panel, 0);
    w->spriteBox = sprSpriteBoxCreate(w->panel);
    sprSpriteBoxSetGroupMode(w->spriteBox, 1);
    mnMsgWindowSetDepth(w, kDepth);
    mnFrameSetRect(&w->frame, &kRect);
    return w;
}

void mnMsgWindowDestroy(MsgWindow* w) {
    if (!w) return;
    if (w->helpHidden) mnEasyHelpUnhideText();
    dropClip(w);
    for (MnMsgBuffer& b : w->buffers) freeBuffer(w, b);
    mnFrameFree(&w->frame);  // the panel, the sprite box and the bar go with the frame's root
    const long slot = w - gWindows;
    if (slot >= 0 && slot < kWindows) gUsed[slot] = 0;
    *w = MsgWindow{};
}

// Only sets the state; the layout and the fade run in mnMsgWindowUpdate, which has to be called
// for the window to appear.
int mnMsgWindowOpen(MsgWindow* w) {
    if (!w) return 0;
    w->state = 2;
    return 1;
}
int mnMsgWindowCloseFade(MsgWindow* w) {
    if (!w) return 0;
    w->state = 5;
    sprWidgetSetVisible(w->panel, 0);
    return 1;
}
// States 1 and 2 both count as opening, 4 and 5 as closing, and a state past 6 reads as closed; a
// null window gives -1.
int mnMsgWindowGetPhase(const MsgWindow* w) {
    static constexpr int kPhase[7] = {MN_MSG_NONE,    MN_MSG_OPENING, MN_MSG_OPENING, MN_MSG_OPEN,
                                      MN_MSG_CLOSING, MN_MSG_CLOSING, MN_MSG_CLOSED};
    return w ? kPhase[w->state < 7 ? w->state : 6] : -1;
}

void mnMsgWindowUpdate(MsgWindow* w) {
    if (!w) return;
    easeScroll(w);
    switch (w->state) {
        case 1:
        case 2: {
            // Checked on each opening update, so content set in the middle of an opening is still
            // laid out before the swap.
            if (w->contentChanged) {
                layOut(w);
                w->contentChanged = 0;
            }
            const int done = w->state == 1 ? mnFrameOpenGrow(&w->frame) : mnFrameOpenFade(&w->frame);
            if (done) {
                swapBuffers(w);
                sprWidgetSetVisible(w->panel, 1);
                mnFrameSetInstant(&w->frame, 0);
                // helpHidden records that this window did the hiding, so the hide is matched by
                // one unhide, either on closing or in mnMsgWindowDestroy.
                if (!w->keepHelp && !w->helpHidden) {
                    mnEasyHelpHideText();
                    w->helpHidden = 1;
                }
                w->state = 3;
                // The state is now 3, which the check at the end of this function leaves out, so
                // the bar gets its final place here.
                layBar(w);
            }
            break;
        }
        case 4:
        case 5: {
            const int done = w->state == 4 ? mnFrameCloseShrink(&w->frame) : mnFrameCloseFade(&w->frame);
            if (done) {
                swapBuffers(w);
                if (w->helpHidden) {
                    mnEasyHelpUnhideText();
                    w->helpHidden = 0;
                }
                w->state = 6;
            }
            break;
        }
        default: break;
    }
    if (w->state == 1 || w->state == 2 || w->state == 4 || w->state == 5) layBar(w);
}

void mnMsgWindowSetLines(MsgWindow* w, const MnMsgLines* c) {
    if (!w || !c || !newBack(w, c->count)) return;
    MnMsgBuffer& b = backOf(w);
    for (int i = 0; i < b.count; i++)
        if (const char* s = entryText(c->entries ? c->entries[i] : nullptr))
            mnContentMakeLabel(&b.lines[i], kTextH, kTextV, w->panel, w->font, s);
}
void mnMsgWindowSetRecords(MsgWindow* w, const MnMsgRecords* c) {
    if (!w || !c || !c->entries || !newBack(w, c->count)) return;
    MnMsgBuffer& b = backOf(w);
    for (int i = 0; i < b.count; i++) mnContentMakeFromEntry(&b.lines[i], &c->entries[i], w->panel, w->spriteBox, w->font);
    showBuffer(b, 0);  // nothing is seen before the next opening
}
void mnMsgWindowSetRect(MsgWindow* w, const SprRect* r) {
    if (!w || !r) return;
    mnFrameSetRect(&w->frame, r);
    // The new layout waits for the next opening, because an open window does not look at this
    // flag.
    w->contentChanged = 1;
}
void mnMsgWindowSetFrameStyle(MsgWindow* w, int n) {
    if (!w) return;
    mnFrameSetStyle(&w->frame, n);
    w->contentChanged = 1;
}
void mnMsgWindowSetOrigin(MsgWindow* w, int n) {
    if (!w) return;
    mnFrameSetOrigin(&w->frame, n);
    w->contentChanged = 1;
}
void mnMsgWindowSetAlign(MsgWindow* w, int n) {
    if (!w) return;
    mnFrameSetAlign(&w->frame, n);
    w->contentChanged = 1;
}
// Moves only the target, and easeScroll follows it. The result is 0 when the window is not fully
// open or when the scroll already stands at the clamped target, as it does at the top.
int mnMsgWindowScrollUp(MsgWindow* w) {
    if (!w || w->frame.state != MN_FRAME_OPEN || w->state != 3) return 0;
    w->target -= MN_MSG_SCROLL_STEP;
    if (w->target < 0.0f) w->target = 0.0f;
    return w->target != w->scroll;
}
int mnMsgWindowScrollDown(MsgWindow* w) {
    if (!w || w->frame.state != MN_FRAME_OPEN || w->state != 3) return 0;
    w->target += MN_MSG_SCROLL_STEP;
    if (w->target > scrollRoom(w)) w->target = scrollRoom(w);
    return w->target != w->scroll;
}
void mnMsgWindowSetDepth(MsgWindow* w, float z) {
    if (!w) return;
    mnFrameSetDepth(&w->frame, z);
    sprWidgetSetZ(w->panel, z - kPanelNearer);
    if (w->clip) makeClip(w);
}
void mnMsgWindowSetLayer(MsgWindow* w, int layer) {
    if (!w) return;
    mnFrameSetDrawLayer(&w->frame, layer);
    sprWidgetSetLayer(w->panel, layer);
}
float mnMsgWindowViewHeight(const MsgWindow* w) { return w ? viewHeight(w) : 0.0f; }

// --- the scrolling help ---

namespace {
constexpr int kHelpPads = 9;
constexpr uint32_t kHelpGuideText = 0x6c0076;
constexpr int kCloseButtons[2] = {6, 13};
struct Help {
    MsgWindow* window;
    TaskRecord* task;
    int pad;
    uint8_t closeNow, guidePushed, rectPending;
    SprRect rect;
};
Help gHelp;

int32_t helpScroll(int, int button, int, int32_t) {
    if (button == PADEV_UP) mnMsgWindowScrollUp(gHelp.window);
    else mnMsgWindowScrollDown(gHelp.window);
    return PADEV_CONSUMED;
}
int32_t helpClose(int, int, int, int32_t) {
    mnMsgWindowCloseFade(gHelp.window);
    SD_call(MN_HELP_SOUND);
    return PADEV_CONSUMED;
}

// Ends the help: handlers, stick folding and the guide back as they were.
// Once only: the task's exit finds nothing left to do after an early end.
void teardown() {
    if (!gHelp.task) return;
    mnPadEvClearActive();
    mnPadEvRightStickOff();
    mnPadEvResumeAll();
    if (gHelp.guidePushed) mnBtnGuidePop();
    mnMsgWindowDestroy(gHelp.window);
    // This clears the pad and the pending rectangle too, so both hold for one help only.
    gHelp = Help{};
}

// The help's frame; it ends in the frame its window is gone, closed or told to close now.
int32_t helpMain(void*) {
    if (gHelp.window && !gHelp.closeNow) {
        mnMsgWindowUpdate(gHelp.window);
        const int phase = mnMsgWindowGetPhase(gHelp.window);
        // The guide is pushed once, when the window is fully open, and the flag tells teardown
        // whether there is one to pop.
        if (phase == MN_MSG_OPEN && !gHelp.guidePushed) {
            mnBtnGuidePush();
            const BtnGuidePair close{6, kHelpGuideText};
            mnBtnGuideSet(&close, 1);
            gHelp.guidePushed = 1;
        }
        if (phase != MN_MSG_CLOSED) return 0;
    }
    teardown();
    return 1;
}
int32_t helpInit(void* work, uint32_t, TaskRecord*) {
    helpMain(work);
    return 1;
}
int32_t helpExit(void*) {
    teardown();
    return 1;
}

// The cast is unchecked, so form must match the content: nonzero for MnMsgRecords, 0 for
// MnMsgLines.
void setContent(MsgWindow* w, const void* content, int form) {
    if (form) mnMsgWindowSetRecords(w, static_cast<const MnMsgRecords*>(content));
    else mnMsgWindowSetLines(w, static_cast<const MnMsgLines*>(content));
}
}  // namespace

void mnScrollHelpSetSub(const void* content, int form) {
    if (!content) return;
    // With a help already up only its back buffer is refilled; no second window, task or set of
    // handlers is made.
    if (gHelp.window) {
        setContent(gHelp.window, content, form);
        return;
    }
    MsgWindow* w = mnMsgWindowCreate(kFontLarge);
    if (!w) return;
    if (gHelp.rectPending) mnMsgWindowSetRect(w, &gHelp.rect);
    gHelp.rectPending = 0;
    setContent(w, content, form);
    mnMsgWindowOpen(w);
    gHelp.window = w;
    mnPadEvSuspendAll();
    mnPadEvRightStickOn();
    mnPadEvSet(gHelp.pad, PADEV_UP, PADEV_HOLD, helpScroll);
    mnPadEvSet(gHelp.pad, PADEV_DOWN, PADEV_HOLD, helpScroll);
    for (int b : kCloseButtons) mnPadEvSet(gHelp.pad, b, PADEV_PRESS, helpClose);
    gHelp.task = taskCreate(helpInit, helpMain, helpExit, 0, 0, "mnScrollHelpSetSub");
    taskAddDraw(gHelp.task);
    SD_call(MN_HELP_SOUND);
}
void mnHelpOpenDefault(const MnMsgLines* content) { mnScrollHelpSetSub(content, 0); }
int mnHelpIsOpen() { return gHelp.window ? 1 : 0; }
void mnHelpCloseNow() {
    // The flag is taken only with a window up; if it were set without one, it would end the next
    // help in its first frame.
    if (gHelp.window) gHelp.closeNow = 1;
}
// The pad is read when the help sets its handlers, so one chosen while a help is up has no effect
// and is lost at teardown.
void mnHelpSetPad(int pad) {
    if (pad >= 0 && pad < kHelpPads) gHelp.pad = pad;
}
void mnHelpSetRect(const SprRect* r) {
    if (!r) return;
    gHelp.rect = *r;
    gHelp.rectPending = 1;
}
MsgWindow* mnHelpWindow() { return gHelp.window; }
// Only the records are cleared: line arrays and frames are not freed, and suspended handlers are
// not resumed.
void mnHelpReset() {
    gHelp = Help{};
    for (int i = 0; i < kWindows; i++) gWindows[i] = MsgWindow{}, gUsed[i] = 0;
}
