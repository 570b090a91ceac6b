// Message windows: the font, the phases, the two buffers, scrolling that
// eases to its end and only when the lines are taller than the view, with
// the clip and the bar; and the scrolling help opened, refilled, closed by
// the pad and ended at once.
#include "ui/msgwindow.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/btnguide.h"
#include "ui/easyhelp.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

class MsgWindows : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        taskRunUpdateList();  // the pad dispatcher's first run starts it
        widgets = sprWidgetLiveCount();
    }
    void TearDown() override {
        mnMsgWindowDestroy(w);
        for (int i = 0; i < 4 && mnHelpIsOpen(); i++) {
            mnHelpCloseNow();
            taskRunDrawList();
        }
        EXPECT_EQ(sprWidgetLiveCount(), widgets) << "every widget went with its window";
    }
    // n lines "line 0".. as first-form entries, kept for the whole test.
    MnMsgLines lines(int n) {
        Lines& l = kept.emplace_back();
        for (int i = 0; i < n; i++) l.texts.push_back("line " + std::to_string(i));
        for (int i = 0; i < n; i++) l.entries.push_back(MnMsgEntry{1, l.texts[size_t(i)].c_str(), 0});
        for (const MnMsgEntry& e : l.entries) l.pointers.push_back(&e);
        return MnMsgLines{l.pointers.data(), n};
    }
    int openWindow(int n) {
        w = mnMsgWindowCreate(23);
        const MnMsgLines l = lines(n);
        mnMsgWindowSetLines(w, &l);
        mnMsgWindowOpen(w);
        for (int f = 1; f <= 30; f++) {
            mnMsgWindowUpdate(w);
            if (mnMsgWindowGetPhase(w) == MN_MSG_OPEN) return f;
        }
        return -1;
    }
    MsgWindow* w = nullptr;
    int widgets = 0;
    struct Lines {
        std::vector<std::string> texts;
        std::vector<MnMsgEntry> entries;
        std::vector<const MnMsgEntry*> pointers;
    };
    std::list<Lines> kept;
};

TEST_F(MsgWindows, FontPhasesAndNullWindows) {
    const int fonts[][2] = {{23, 23}, {33, 33}, {24, 23}, {0, 23}};
    for (const auto& f : fonts) {
        MsgWindow* m = mnMsgWindowCreate(f[0]);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->font, f[1]) << f[0];
        EXPECT_EQ(mnFrameGetStyle(&m->frame), 1);
        EXPECT_FLOAT_EQ(m->frame.rect.w, 440.0f);
        EXPECT_EQ(mnMsgWindowGetPhase(m), MN_MSG_NONE);
        EXPECT_EQ(m->panel->visible, 0) << "nothing shows before the first opening";
        mnMsgWindowDestroy(m);
    }
    EXPECT_EQ(mnMsgWindowGetPhase(nullptr), -1);
    EXPECT_EQ(mnMsgWindowOpen(nullptr), 0);
    EXPECT_EQ(mnMsgWindowCloseFade(nullptr), 0);
    EXPECT_EQ(mnMsgWindowScrollDown(nullptr), 0);
    mnMsgWindowUpdate(nullptr);
    mnMsgWindowSetLines(nullptr, nullptr);
    mnMsgWindowDestroy(nullptr);
}

TEST_F(MsgWindows, LinesThatFitHaveNoBarAndDoNotScroll) {
    EXPECT_EQ(openWindow(2), MN_FRAME_STEPS);
    EXPECT_EQ(w->bar, nullptr);
    EXPECT_EQ(w->clip, nullptr);
    EXPECT_EQ(mnMsgWindowScrollDown(w), 0);
    EXPECT_EQ(mnMsgWindowScrollUp(w), 0);
    const MnMsgBuffer& front = w->buffers[w->front];
    ASSERT_EQ(front.count, 2);
    EXPECT_TRUE(sprWidgetIsVisible(static_cast<Widget2D*>(front.lines[1].object)));
    EXPECT_TRUE(sprWidgetIsVisible(w->panel));
    // The back buffer takes new lines; the shown ones stay until the next opening.
    const MnMsgLines three = lines(3);
    mnMsgWindowSetLines(w, &three);
    EXPECT_EQ(w->buffers[w->front].count, 2);
    EXPECT_EQ(w->buffers[w->front ^ 1].count, 3);
    mnMsgWindowCloseFade(w);
    EXPECT_FALSE(sprWidgetIsVisible(w->panel)) << "the panel goes at once";
    int f = 0;
    while (mnMsgWindowGetPhase(w) != MN_MSG_CLOSED && f < 30) mnMsgWindowUpdate(w), f++;
    EXPECT_EQ(f, MN_FRAME_STEPS);
}

TEST_F(MsgWindows, TallLinesScrollAndEaseToTheEnd) {
    ASSERT_EQ(openWindow(30), MN_FRAME_STEPS);
    const float view = mnMsgWindowViewHeight(w);
    const float room = w->contentHeight - view;
    ASSERT_GT(room, 22.0f);
    ASSERT_NE(w->bar, nullptr);
    EXPECT_NE(w->clip, nullptr);
    SprRect barAt{};
    mnFrameGetBarRect(&w->frame, 1, &barAt);
    EXPECT_FLOAT_EQ(w->bar->parts[0].height, barAt.h) << "the track the bar's whole height";
    EXPECT_FLOAT_EQ(w->bar->parts[1].height, barAt.h * view / w->contentHeight) << "the thumb the view's share";
    EXPECT_EQ(mnMsgWindowScrollUp(w), 0) << "at the top already";
    // Down by 22: the offset eases a quarter of the way each frame, then snaps.
    ASSERT_EQ(mnMsgWindowScrollDown(w), 1);
    EXPECT_FLOAT_EQ(w->target, 22.0f);
    float expect = 0.0f;
    for (int f = 0; f < 12; f++) {
        mnMsgWindowUpdate(w);
        const float d = 22.0f - expect;
        expect = d >= 4.0f ? expect + d / 4.0f : 22.0f;
        EXPECT_FLOAT_EQ(w->scroll, expect) << f;
    }
    EXPECT_FLOAT_EQ(w->scroll, 22.0f);
    EXPECT_FLOAT_EQ(w->panel->rect[1], 20.0f - 22.0f) << "the panel moves up by the offset (style 1's border is 20)";
    // Lines above the view are hidden, lines inside shown.
    const MnMsgBuffer& front = w->buffers[w->front];
    EXPECT_FALSE(sprWidgetIsVisible(static_cast<Widget2D*>(front.lines[0].object)));
    int inside = 0;
    for (int i = 0; i < front.count; i++) {
        const MnContent& e = front.lines[i];
        const bool in = e.rect[1] >= 22.0f && e.rect[1] + e.rect[3] <= 22.0f + view;
        EXPECT_EQ(sprWidgetIsVisible(static_cast<Widget2D*>(e.object)), in) << i;
        inside += in;
    }
    EXPECT_GT(inside, 3) << "the view shows several lines";
    // All the way down: it stops at content - view.
    for (int i = 0; i < 200; i++) mnMsgWindowScrollDown(w);
    EXPECT_FLOAT_EQ(w->target, room);
    for (int f = 0; f < 60; f++) mnMsgWindowUpdate(w);
    EXPECT_FLOAT_EQ(w->scroll, room);
    EXPECT_FLOAT_EQ(w->bar->fraction, 1.0f);
    EXPECT_EQ(mnMsgWindowScrollDown(w), 0);
}

TEST_F(MsgWindows, TheHelpOpensOnceClosesByThePadAndGivesTheGuideBack) {
    const MnMsgLines two = lines(2);
    const int handlers = mnPadEvRegisteredCount();
    const int guides = mnBtnGuideSaveDepth();
    const SprRect at{-100.0f, -80.0f, 200.0f, 160.0f};
    mnHelpSetRect(&at);
    mnHelpSetPad(3);
    mnHelpSetPad(9);  // no such pad: kept at 3
    mnHelpSetPad(0);
    mnHelpOpenDefault(&two);
    ASSERT_EQ(mnHelpIsOpen(), 1);
    MsgWindow* h = mnHelpWindow();
    EXPECT_FLOAT_EQ(h->frame.rect.w, 200.0f) << "the pending rectangle";
    EXPECT_EQ(mnPadEvRegisteredCount(), handlers + 4);
    taskRunDrawList();
    EXPECT_EQ(mnMsgWindowGetPhase(h), MN_MSG_OPENING);
    EXPECT_EQ(mnBtnGuideSaveDepth(), guides) << "the guide changes only once the help is open";
    for (int f = 0; f < 12; f++) taskRunDrawList();
    ASSERT_EQ(mnMsgWindowGetPhase(h), MN_MSG_OPEN);
    EXPECT_EQ(mnBtnGuideSaveDepth(), guides + 1) << "the guide is saved while the help is open";
    // Opening again while open: new lines, no new opening.
    const MnMsgLines five = lines(5);
    mnHelpOpenDefault(&five);
    EXPECT_EQ(mnHelpWindow(), h);
    EXPECT_EQ(mnMsgWindowGetPhase(h), MN_MSG_OPEN);
    EXPECT_EQ(h->buffers[h->front ^ 1].count, 5);
    // Button 6 closes it by fading; the task ends once it is closed.
    mnPadEvInject(0, PADEV_PRESS, 6);
    taskRunUpdateList();
    EXPECT_EQ(mnMsgWindowGetPhase(h), MN_MSG_CLOSING);
    for (int f = 0; f < 14; f++) taskRunDrawList();
    EXPECT_EQ(mnHelpIsOpen(), 0);
    EXPECT_EQ(mnPadEvRegisteredCount(), handlers) << "the help's handlers went";
    EXPECT_EQ(mnBtnGuideSaveDepth(), guides) << "and the guide came back";
    // Closed at once: the next frame ends it without animation.
    mnHelpOpenDefault(&two);
    ASSERT_EQ(mnHelpIsOpen(), 1);
    mnHelpCloseNow();
    taskRunDrawList();
    EXPECT_EQ(mnHelpIsOpen(), 0);
    mnHelpOpenDefault(nullptr);
    EXPECT_EQ(mnHelpIsOpen(), 0) << "no content, no help";
}

// The second form: a picture and labels from their records, pictures in the
// window's sprite box, nothing seen before the opening; a closed window
// lets the easy-help text back in once.
TEST_F(MsgWindows, RecordsMakePicturesAndLabels) {
    w = mnMsgWindowCreate(23);
    const MnContentEntry records[3] = {
        {MN_CONTENT_ENTRY_PICTURE, nullptr, 1, 0},
        {MN_CONTENT_ENTRY_STRING, "Beside", 0, 1},
        {MN_CONTENT_ENTRY_STRING, "Below", 0, 1},
    };
    const MnMsgRecords content{records, 3};
    mnMsgWindowSetRecords(w, &content);
    const MnMsgBuffer& back = w->buffers[w->front ^ 1];
    ASSERT_EQ(back.count, 3);
    EXPECT_EQ(back.lines[0].kind, MN_CONTENT_PICTURE);
    EXPECT_EQ(back.lines[1].kind, MN_CONTENT_LABEL);
    EXPECT_EQ(static_cast<Sprite2D*>(back.lines[0].object)->visible, 0) << "unseen until the opening";
    EXPECT_EQ(w->contentChanged, 1);
    mnMsgWindowOpen(w);
    int f = 0;
    while (mnMsgWindowGetPhase(w) != MN_MSG_OPEN && f < 30) mnMsgWindowUpdate(w), f++;
    ASSERT_EQ(mnMsgWindowGetPhase(w), MN_MSG_OPEN);
    const MnMsgBuffer& front = w->buffers[w->front];
    EXPECT_EQ(static_cast<Sprite2D*>(front.lines[0].object)->visible, 1);
    EXPECT_GT(front.lines[2].rect[1], front.lines[1].rect[1]) << "a row end between the labels";
    EXPECT_EQ(w->helpHidden, 1) << "the open window hides the easy-help text";
    mnMsgWindowCloseFade(w);
    f = 0;
    while (mnMsgWindowGetPhase(w) != MN_MSG_CLOSED && f < 30) mnMsgWindowUpdate(w), f++;
    EXPECT_EQ(w->helpHidden, 0) << "closed: the text is let back in";
    const MnMsgRecords none{nullptr, 2};
    mnMsgWindowSetRecords(w, &none);
    EXPECT_EQ(w->buffers[w->front ^ 1].count, 3) << "records without entries leave the back buffer alone";
}

}  // namespace
