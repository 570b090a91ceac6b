// Menu dialog windows: the two pages and their swap on opening and
// closing, the status by state, the option rows' colours, plates and growth
// with the cursor on them, the option count with entries that resolve to no
// text, the instant opening, the window pool and the stacked page height.
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/dialogwin.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

// Drives a dialog window from loading a page to closing it and checks the widgets, colours and
// rectangles it leaves. Content is loaded on the back page, the open call starts the frame, and it
// is the updates that bring the page to the front and later put it behind again. Status, page
// roles and heights are therefore read only after enough updates have run. Entries are plain
// strings made by str, or text ids that no pack holds, where a test needs an entry without text.
MnDlgEntry str(const char* s) { return MnDlgEntry{MN_DLG_STRING, s, 0}; }

// Each test gets a default window of its own. TearDown expects no live window and the widget count
// from before its creation, so a test must free any further window it makes.
class Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        // Taken before the window exists, so the window's own widgets must be gone as well at the
        // end.
        widgets = sprWidgetLiveCount();
        d = mnDlgCreateDefault();
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override {
        mnDlgFree(d);
        EXPECT_EQ(mnDlgLiveCount(), 0);
        EXPECT_EQ(sprWidgetLiveCount(), widgets) << "freeing the window frees every widget of both pages";
    }
    // Updates until the status leaves `from`; the number of updates, or -1.
    int run(int from) {
        // The bound keeps a status that never changes from hanging the test. The count returned is
        // compared with MN_FRAME_STEPS to tell an animated change from an instant one.
        for (int n = 1; n <= 40; n++) {
            mnDlgUpdate(d);
            if (mnDlgGetStatus(d) != from) return n;
        }
        return -1;
    }
    // The low bit picks the page. Opening and closing swap the roles, so a reference taken earlier
    // keeps naming the same page but may no longer name the shown one; fetch it again after a
    // swap.
    MnDlgPage& shownPage() { return d->pages[d->shownPage & 1]; }
    MnDlgPage& backPage() { return d->pages[(d->shownPage & 1) ^ 1]; }
    // Null for a picture or an empty element. Most checks use the result directly and so count on
    // the element holding a label.
    static const Widget2D* label(const MnContent& e) {
        return e.kind == MN_CONTENT_LABEL ? static_cast<const Widget2D*>(e.object) : nullptr;
    }
    static SprRect plate(const MnDlgRow& r) {
        SprRect out{};
        mnPlateGetRect(&r.plate, &out);
        return out;
    }
    // The first slice stands for the whole plate.
    static uint8_t plateAlpha(const MnDlgRow& r) { return sprGetAlpha(mnPlateSlice(&r.plate, 0)); }
    // The value-initialised entries have kind 0 and resolve to no text, so the page gets exactly
    // three rows.
    MnDlgContent threeOptions() {
        MnDlgContent c{};
        c.title = str("SAVE");
        c.lines[0] = str("Save the game now?");
        c.options[0] = str("Yes");
        c.options[1] = str("No");
        c.options[2] = str("Later");
        return c;
    }
    MnDialog* d = nullptr;
    int widgets = 0;
};

TEST_F(Dialog, OpenAnswerAndCloseSwapThePages) {
    const MnDlgContent c = threeOptions();
    EXPECT_EQ(mnDlgGetStatus(d), MN_DLG_IDLE);
    mnDlgLoadPage(d, &c);
    EXPECT_EQ(backPage().optionCount, 3);
    EXPECT_EQ(shownPage().optionCount, 0) << "the page is loaded behind the shown one";
    ASSERT_NE(backPage().cursor, nullptr);
    EXPECT_FALSE(backPage().cursor->visible) << "the new page's cursor waits for the page";
    // Shown by hand so that finding the layer hidden below proves that the open call hid it.
    sprWidgetSetVisible(d->textLayer, 1);
    ASSERT_EQ(mnDlgOpen(d), 1);
    EXPECT_EQ(mnDlgGetStatus(d), MN_DLG_OPENING);
    EXPECT_FALSE(sprWidgetIsVisible(d->textLayer)) << "the layers wait for the opening to end";
    EXPECT_EQ(run(MN_DLG_OPENING), MN_FRAME_STEPS) << "the frame grows open over its steps";
    ASSERT_EQ(mnDlgGetStatus(d), MN_DLG_OPEN);
    MnDlgPage& p = shownPage();
    ASSERT_EQ(p.optionCount, 3);
    EXPECT_STREQ(sprLabelGetString(label(p.titles[0])), "SAVE");
    EXPECT_TRUE(sprWidgetIsVisible(label(p.lines[0])));
    EXPECT_TRUE(sprWidgetIsVisible(d->textLayer) && sprWidgetIsVisible(d->lineLayer));
    ASSERT_NE(p.cursor, nullptr);
    EXPECT_TRUE(p.cursor->visible);
    // The selected row is lit and its plate opaque; the others plain at half alpha.
    mnDlgUpdate(d);
    // The palette is asked for the two colours, so the test does not depend on their values. Bytes
    // 0 and 2 are compared.
    uint8_t lit[4], plain[4];
    mnGetColor(3, lit);
    mnGetColor(2, plain);
    for (int i = 0; i < 3; i++) {
        const uint8_t* want = i == 0 ? lit : plain;
        EXPECT_EQ(label(p.rows[i].label)->colour[0], want[0]) << i;
        EXPECT_EQ(label(p.rows[i].label)->colour[2], want[2]) << i;
        EXPECT_EQ(plateAlpha(p.rows[i]), i == 0 ? 255 : 128) << i;
    }
    // Moving to row 2: it grows by 0.5 a side each frame to 2, row 0 shrinks back.
    const SprRect small = plate(p.rows[2]);
    const SprRect big0 = plate(p.rows[0]);
    mnDlgSetOption(d, 2);
    for (int f = 1; f <= 6; f++) {
        mnDlgUpdate(d);
        // Growth is per side, so the width gains twice as much: 1 after the first frame and 4 from
        // the fourth on. The left edge moves out by the same g, which keeps the plate centred on
        // its place.
        const float g = f < 4 ? 0.5f * float(f) : 2.0f;
        const SprRect r = plate(p.rows[2]);
        EXPECT_FLOAT_EQ(r.w, small.w + 2.0f * g) << f;
        EXPECT_FLOAT_EQ(r.h, small.h + 2.0f * g) << f;
        EXPECT_FLOAT_EQ(r.x, small.x - g) << f;
    }
    // One step of 0.5 on each side makes 1 in width.
    EXPECT_FLOAT_EQ(big0.w, small.w + 1.0f) << "the first row had grown one step";
    EXPECT_FLOAT_EQ(plate(p.rows[0]).w, small.w) << "the old row shrinks back";
    EXPECT_EQ(label(p.rows[2].label)->colour[0], lit[0]);
    EXPECT_EQ(label(p.rows[0].label)->colour[0], plain[0]);
    EXPECT_EQ(plateAlpha(p.rows[2]), 255);
    EXPECT_EQ(plateAlpha(p.rows[0]), 128);
    // The cursor sits on the selected plate, 4 inside on every side.
    SprRect cur{};
    mnCmncsrGetRect(p.cursor, &cur);
    // Read again after the growth, since the cursor follows the plate as it is now and not the
    // size it started with.
    const SprRect r2 = plate(p.rows[2]);
    EXPECT_FLOAT_EQ(cur.x, r2.x + 4.0f);
    EXPECT_FLOAT_EQ(cur.y, r2.y + 4.0f);
    EXPECT_FLOAT_EQ(cur.w, r2.w - 8.0f);
    EXPECT_FLOAT_EQ(cur.h, r2.h - 8.0f);
    // Cancel: the window fades out and the page goes behind again.
    ASSERT_EQ(mnDlgClose(d), 1);
    EXPECT_EQ(mnDlgGetStatus(d), MN_DLG_CLOSING);
    EXPECT_FALSE(sprWidgetIsVisible(d->textLayer)) << "closing hides the layers at once";
    // This update is already the first step of the closing, so the run below needs one fewer.
    mnDlgUpdate(d);
    EXPECT_FLOAT_EQ(d->frame.shownRect.w, d->frame.fullRect.w) << "the frame fades where it is, it does not shrink";
    EXPECT_FLOAT_EQ(d->frame.shownRect.h, d->frame.fullRect.h);
    EXPECT_EQ(run(MN_DLG_CLOSING), MN_FRAME_STEPS - 1);
    EXPECT_EQ(mnDlgGetStatus(d), MN_DLG_CLOSED);
    // The page that was shown is now the back page, and its labels and cursor must have been
    // hidden with it.
    EXPECT_FALSE(sprWidgetIsVisible(label(backPage().rows[0].label)));
    EXPECT_FALSE(backPage().cursor->visible);
    mnDlgUpdate(d);
    EXPECT_EQ(mnDlgGetStatus(d), MN_DLG_CLOSED) << "a closed window stays closed";
    // Loading and opening again shows the new page.
    MnDlgContent again{};
    // Only one option is set, so rows left over from the three-option page would show up in the
    // count.
    again.options[0] = str("OK");
    mnDlgLoadPage(d, &again);
    mnDlgOpen(d);
    EXPECT_EQ(run(MN_DLG_OPENING), MN_FRAME_STEPS);
    EXPECT_EQ(shownPage().optionCount, 1);
    EXPECT_STREQ(sprLabelGetString(label(shownPage().rows[0].label)), "OK");
    EXPECT_FALSE(sprWidgetIsVisible(label(backPage().rows[0].label))) << "the old page is hidden";
}

TEST_F(Dialog, OptionCountEdges) {
    struct Case {
        const char* name;
        // The list may be shorter than the ten entries of the content; those it leaves out stay at
        // kind 0.
        std::vector<MnDlgEntry> options;
        int count;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"one", {str("A")}, 1},
        {"all ten", std::vector<MnDlgEntry>(MN_DLG_OPTIONS, str("X")), 10},
        {"a text id no pack holds", {str("A"), MnDlgEntry{MN_DLG_TEXT_ID, nullptr, 0x7f0001}}, 1},
        {"kind 0, an unknown kind, a null string", {MnDlgEntry{0, "A", 0}, MnDlgEntry{7, "B", 0}, str(nullptr)}, 0},
        {"a gap between rows", {str("A"), MnDlgEntry{}, str("C")}, 2},
    };
    for (const Case& k : cases) {
        MnDlgContent c{};
        // A body line gives the page something to show in the cases without any option.
        c.lines[0] = str("Body");
        for (size_t i = 0; i < k.options.size(); i++) c.options[i] = k.options[i];
        mnDlgLoadPage(d, &c);
        mnDlgOpen(d);
        ASSERT_EQ(run(MN_DLG_OPENING), MN_FRAME_STEPS) << k.name;
        // Fetched inside the loop because each opening changes which page is shown.
        MnDlgPage& p = shownPage();
        // Only entries with a text count, wherever they stand: options 0 and 2 with a gap between
        // them give 2.
        EXPECT_EQ(p.optionCount, k.count) << k.name;
        EXPECT_EQ(p.cursor != nullptr, k.count > 0) << k.name << ": a cursor only with options";
        EXPECT_EQ(d->optionsDirty, k.count > 0) << k.name << ": a colour refresh only with options";
        mnDlgUpdate(d);
        // The opening leaves the refresh pending, and a single update carries it out.
        EXPECT_EQ(d->optionsDirty, 0) << k.name;
        mnDlgClose(d);
        // The closing has to finish before the next case loads its page, or the following opening
        // would start from a window still closing.
        ASSERT_EQ(run(MN_DLG_CLOSING), MN_FRAME_STEPS) << k.name;
    }
    // The selection is clamped to the ten rows.
    const int rows[][2] = {{12, 9}, {9, 9}, {0, 0}, {-3, 0}};
    // The limit is the array and not the page: the last page loaded has two options, yet row 9 is
    // accepted.
    for (const auto& r : rows) {
        mnDlgSetOption(d, r[0]);
        EXPECT_EQ(d->option, r[1]) << r[0];
        EXPECT_EQ(d->optionsDirty, 1);
    }
}

TEST_F(Dialog, OpenPageIsInstantThenOpeningsAnimateAgain) {
    const MnDlgContent c = threeOptions();
    ASSERT_EQ(mnDlgOpenPage(d, &c), 1);
    // Even an instant opening needs one update, because the open call itself only sets the state.
    EXPECT_EQ(run(MN_DLG_OPENING), 1) << "no animation";
    EXPECT_EQ(shownPage().optionCount, 3);
    EXPECT_EQ(d->frame.instant, 0) << "the instant flag goes back to the window's setting";
    mnDlgClose(d);
    EXPECT_EQ(run(MN_DLG_CLOSING), MN_FRAME_STEPS);
    mnDlgLoadPage(d, &c);
    // The one-off instant opening must leave no trace, so this one takes all its steps again.
    mnDlgOpen(d);
    EXPECT_EQ(run(MN_DLG_OPENING), MN_FRAME_STEPS);
    // A window set instant opens and closes at once; not while it is opening.
    mnDlgClose(d);
    mnDlgSetInstant(d, 1);
    EXPECT_EQ(d->instant, 0) << "ignored while closing";
    // The closing is run to its end first, since the setting is refused until then.
    run(MN_DLG_CLOSING);
    mnDlgSetInstant(d, 1);
    mnDlgOpen(d);
    EXPECT_EQ(run(MN_DLG_OPENING), 1);
    EXPECT_EQ(mnDlgOpenPage(d, nullptr), 0);
    EXPECT_EQ(mnDlgOpenPage(nullptr, &c), 0);
}

TEST_F(Dialog, TheStackedPageGivesTheFrameItsHeight) {
    // The gaps are the three extra spacings a page may carry, after the title, around the body and
    // at the bottom. They default to zero.
    struct Case {
        const char* name;
        bool title, line;
        int options;
        float gaps[3];
        float height;
    };
    // A one-line label is 16 high with 6 below it; rows are 11 apart.
    const Case cases[] = {
        {"one option alone", false, false, 1, {0, 0, 0}, 3 + 16 + 3},
        {"two options alone", false, false, 2, {0, 0, 0}, 3 + 16 + 11 + 16 + 3},
        {"title, line, option", true, true, 1, {0, 0, 0}, 22 + 6 + 22 + 17 + 16 + 3},
        {"a line only", false, true, 0, {0, 0, 0}, 22},
        {"with the layout words", true, false, 1, {5, 7, 9}, 22 + 5 + 7 + 17 + 16 + 9 + 3},
    };
    // The constants add up like this: title, line and option give 22 + 6 + 22 + 17 + 16 + 3 = 86.
    // The 6 between title and line is absent from the last case, which has no line.
    for (const Case& k : cases) {
        MnDlgContent c{};
        if (k.title) c.title = str("T");
        if (k.line) c.lines[0] = str("L");
        for (int i = 0; i < k.options; i++) c.options[i] = str("O");
        c.gapTitle = k.gaps[0];
        c.gapBody = k.gaps[1];
        c.gapBottom = k.gaps[2];
        mnDlgOpenPage(d, &c);
        // The page is stacked during an update, so the wanted height can only be read after one.
        mnDlgUpdate(d);
        EXPECT_FLOAT_EQ(mnFrameGetWantedHeight(&d->frame), k.height) << k.name;
        mnDlgClose(d);
        run(MN_DLG_CLOSING);
    }
}

TEST_F(Dialog, PoolAndNullWindows) {
    std::vector<MnDialog*> taken;
    while (MnDialog* w = mnDlgCreate(33)) taken.push_back(w);
    // The window made by SetUp holds a slot too, so the list has the rest of the pool.
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken[0]->font, 33);
    EXPECT_EQ(mnDlgCreateDefault(), nullptr) << "the pool is full";
    // In a full pool this is the only free slot, so the next window must be made in it.
    mnDlgFree(taken.back());
    MnDialog* again = mnDlgCreate(5);
    ASSERT_EQ(again, taken.back()) << "a freed window is made again";
    EXPECT_EQ(again->font, 23) << "another font gives 23";
    EXPECT_EQ(again->decorations, 1);
    // The window made again is the same pointer as the last one in the list, so it is freed once
    // here. The fixture's own window is left to TearDown.
    for (MnDialog* w : taken) mnDlgFree(w);
    // Null windows: nothing happens, and the answers say none.
    EXPECT_EQ(mnDlgGetStatus(nullptr), -1);
    EXPECT_EQ(mnDlgOpen(nullptr), 0);
    EXPECT_EQ(mnDlgClose(nullptr), 0);
    EXPECT_EQ(mnDlgIsShown(nullptr), 0);
    mnDlgUpdate(nullptr);
    mnDlgLoadPage(nullptr, nullptr);
    // A real window without content must be accepted as well, not only a null window.
    mnDlgLoadPage(d, nullptr);
    const SprRect somewhere{0, 0, 10, 10};
    mnDlgSetRect(nullptr, &somewhere);
    mnDlgSetPos(nullptr, &somewhere);
    mnDlgSetOption(nullptr, 3);
    mnDlgFree(nullptr);
}

TEST_F(Dialog, GivenColoursStayThroughTheSelectionAndClampBySection) {
    MnDlgContent c = threeOptions();
    // The last line and all ten options are filled so that each index, once clamped, lands on an
    // element holding a label.
    c.title = str("T");
    c.lines[7] = str("last");
    for (int i = 0; i < MN_DLG_OPTIONS; i++) c.options[i] = str("O");
    mnDlgOpenPage(d, &c);
    mnDlgUpdate(d);
    struct Case { int section, index; const MnContent* lands; };
    MnDlgPage& p = shownPage();
    const Case cases[] = {
        {MN_DLG_SECTION_TITLE, 0, &p.titles[0]},  {MN_DLG_SECTION_TITLE, -3, &p.titles[0]},
        {MN_DLG_SECTION_LINE, 7, &p.lines[7]},    {MN_DLG_SECTION_LINE, 12, &p.lines[7]},
        {MN_DLG_SECTION_OPTION, 4, &p.rows[4].label}, {MN_DLG_SECTION_OPTION, 10, &p.rows[9].label},
        {MN_DLG_SECTION_OPTION, -1, &p.rows[0].label},
    };
    uint8_t n = 1;
    for (const Case& k : cases) {
        const uint8_t rgba[4] = {n, uint8_t(n + 1), uint8_t(n + 2), 255};
        mnDlgSetColourShown(d, k.section, k.index, rgba);
        ASSERT_NE(label(*k.lands), nullptr);
        EXPECT_EQ(label(*k.lands)->colour[0], n) << k.section << " " << k.index;
        EXPECT_EQ(label(*k.lands)->colour[2], uint8_t(n + 2)) << k.section << " " << k.index;
        n = uint8_t(n + 10);
    }
    // The selection's refresh leaves a given colour alone.
    mnDlgSetOption(d, 4);
    mnDlgUpdate(d);
    EXPECT_EQ(label(p.rows[4].label)->colour[0], 41);
    // No section 3, no colour, no window: nothing is written.
    const uint8_t red[4] = {200, 0, 0, 255};
    mnDlgSetColourShown(d, 3, 0, red);
    mnDlgSetColourShown(d, MN_DLG_SECTION_LINE, 7, nullptr);
    mnDlgSetColourShown(nullptr, MN_DLG_SECTION_LINE, 7, red);
    // Still the 31 from the clamped index; none of the three calls above may write red over it.
    EXPECT_EQ(label(p.lines[7])->colour[0], 31);
}

TEST_F(Dialog, TheLayersSitInsideTheFrameAndElementsReportTheirScreenPlace) {
    const MnDlgContent c = threeOptions();
    mnDlgOpenPage(d, &c);
    mnDlgUpdate(d);
    ASSERT_EQ(mnDlgGetStatus(d), MN_DLG_OPEN);
    // The layers hang under the frame's root: their place is the content's inside the frame.
    SprRect in{};
    mnFrameGetContentRect(&d->frame, 1, &in);
    for (const Widget2D* layer : {d->textLayer, d->lineLayer}) {
        // Layer positions are relative to the frame, so they hold the border sizes and not a place
        // on the screen.
        EXPECT_FLOAT_EQ(layer->rect[0], 17.0f) << "the style's border";
        EXPECT_FLOAT_EQ(layer->rect[1], 20.0f);
        EXPECT_FLOAT_EQ(layer->rect[2], in.w);
    }
    SprRect shownRect{};
    ASSERT_NE(mnDlgGetShownRect(d, &shownRect), nullptr);
    EXPECT_FLOAT_EQ(shownRect.x + 17.0f, d->frame.contentPos[0]) << "open: the frame is drawn where it was fitted";
    // Screen places: the element's own place plus the content's.
    float at[2] = {0, 0};
    // The argument after the section picks the page, 1 for the shown one and 0 for the back one,
    // and the next is the index. The result is the row's place in the content plus the content's
    // place on the screen.
    ASSERT_EQ(mnDlgGetElementPos(d, MN_DLG_SECTION_OPTION, 1, 1, at), 1);
    const MnDlgRow& row = shownPage().rows[1];
    EXPECT_FLOAT_EQ(at[0], row.label.rect[0] + d->frame.contentPos[0]);
    EXPECT_FLOAT_EQ(at[1], row.label.rect[1] + d->frame.contentPos[1]);
    EXPECT_GT(at[1], d->frame.contentPos[1]) << "the second row lies below the content's top";
    EXPECT_LT(at[1], d->frame.contentPos[1] + d->frame.contentSize[1]);
    // An element with nothing in it gives 0, so a caller must test the answer before using the
    // position.
    EXPECT_EQ(mnDlgGetElementPos(d, MN_DLG_SECTION_LINE, 1, 5, at), 0) << "an empty line has no place";
    EXPECT_EQ(mnDlgGetElementPos(d, MN_DLG_SECTION_OPTION, 0, 0, at), 0) << "the back page is empty";
    // Moving an open window keeps its size and lays it out at once in the new place.
    const SprRect before = d->frame.fullRect;
    // Only a position is given and the width of 354 stays. The shift of 77 means the left edge was
    // at -177, half that width left of zero.
    const float to[2] = {-100.0f, -50.0f};
    mnDlgMoveTo(d, to);
    mnDlgUpdate(d);
    EXPECT_EQ(mnDlgGetStatus(d), MN_DLG_OPEN);
    EXPECT_FLOAT_EQ(d->frame.rect.x, -100.0f);
    EXPECT_FLOAT_EQ(d->frame.rect.w, 354.0f);
    EXPECT_FLOAT_EQ(d->frame.fullRect.h, before.h) << "the same page, the same height";
    EXPECT_FLOAT_EQ(d->frame.fullRect.x, before.x + 77.0f);
    EXPECT_FLOAT_EQ(d->frame.shownRect.x, d->frame.fullRect.x) << "a flip finishes at once";
    // A closing window moved goes on closing, and a closed one stays closed.
    mnDlgClose(d);
    // Moving must not restart the opening: the state is kept, and the run below still brings the
    // window to closed.
    mnDlgMoveTo(d, to);
    mnDlgUpdate(d);
    EXPECT_EQ(mnDlgGetStatus(d), MN_DLG_CLOSING);
    run(MN_DLG_CLOSING);
    mnDlgMoveTo(d, to);
    mnDlgUpdate(d);
    EXPECT_EQ(mnDlgGetStatus(d), MN_DLG_CLOSED);
}

TEST_F(Dialog, TextsChangeOnTheShownOrTheBackPage) {
    const MnDlgContent c = threeOptions();
    mnDlgOpenPage(d, &c);
    mnDlgUpdate(d);
    mnDlgLoadPage(d, &c);  // the back page holds the same rows, hidden
    // No open or close follows in this test, so the two pages keep their roles and the references
    // stay right.
    MnDlgPage& s = shownPage();
    MnDlgPage& b = backPage();
    // The 1 selects the shown page and the 2 the row. The new label is visible at once, unlike one
    // changed on the back page.
    mnDlgSetOptionText(d, 1, 2, "Never");
    EXPECT_STREQ(sprLabelGetString(label(s.rows[2].label)), "Never");
    EXPECT_TRUE(sprWidgetIsVisible(label(s.rows[2].label)));
    // The same row exists on both pages, so the shown one keeping "Yes" proves that only the back
    // page was written.
    mnDlgSetTextBack(d, MN_DLG_SECTION_OPTION, 0, "Back");
    EXPECT_STREQ(sprLabelGetString(label(b.rows[0].label)), "Back");
    EXPECT_FALSE(sprWidgetIsVisible(label(b.rows[0].label))) << "a back page stays unseen";
    EXPECT_STREQ(sprLabelGetString(label(s.rows[0].label)), "Yes");
    mnDlgSetTitle(d, 1, 5, "LAST");  // clamped to the second title, which this page has not
    EXPECT_STREQ(sprLabelGetString(label(s.titles[0])), "SAVE");
    const MnDlgEntry e = str("Entry");
    mnDlgSetTextEntry(d, MN_DLG_SECTION_LINE, -2, &e);
    EXPECT_STREQ(sprLabelGetString(label(s.lines[0])), "Entry");
    mnDlgShowLine(d, 1, 0, 0);
    EXPECT_FALSE(sprWidgetIsVisible(label(s.lines[0])));
    // A body line's style lays the page out again only when it changes.
    d->relayout = 0;
    // Gives the style the back page's line already has, so there is nothing to lay out again.
    mnDlgSetLineStyle(d, 0, b.lines[0].hStyle);
    EXPECT_EQ(d->relayout, 0);
    mnDlgSetLineStyle(d, 0, 1);
    EXPECT_EQ(d->relayout, 1);
    EXPECT_EQ(b.lines[0].hStyle, 1);
    d->relayout = 0;
    const float off[2] = {4.0f, 6.0f};
    // An offset moves the element within its row, so it asks for a new layout as a changed style
    // does.
    mnDlgSetOffset(d, MN_DLG_SECTION_LINE, 0, off);
    EXPECT_FLOAT_EQ(b.lines[0].offsetX, 4.0f);
    EXPECT_EQ(d->relayout, 1);
}

TEST_F(Dialog, AFormattedPageTakesTwoTitlesAndPictures) {
    MnDlgContentFmt c{};
    c.titles[0] = MnContentEntry{MN_CONTENT_ENTRY_STRING, "ONE", 0, 1};
    c.titles[1] = MnContentEntry{MN_CONTENT_ENTRY_STRING, "TWO", 0, 1};
    c.lines[0] = MnContentEntry{MN_CONTENT_ENTRY_PICTURE, nullptr, 0, 0};
    c.lines[1] = MnContentEntry{MN_CONTENT_ENTRY_STRING, "Beside", 0, 1};
    c.lines[2] = MnContentEntry{MN_CONTENT_ENTRY_TEXT_ID, nullptr, 0x7f0001, 0};  // no pack holds it
    c.options[0] = str("OK");
    ASSERT_EQ(mnDlgOpenPageFmt(d, &c), 1);
    EXPECT_EQ(d->state, 1) << "opening by growing, at once with the instant flag";
    EXPECT_EQ(d->frame.instant, 1);
    // The page is still behind here, because the open call has swapped nothing yet; the update
    // below does that.
    EXPECT_EQ(backPage().titleCount, 2);
    // The third line's text id resolves to nothing, so it is left out of the count.
    EXPECT_EQ(backPage().lineCount, 2);
    EXPECT_FALSE(sprWidgetIsVisible(label(backPage().titles[1]))) << "unseen until the page is shown";
    mnDlgUpdate(d);
    ASSERT_EQ(mnDlgGetStatus(d), MN_DLG_OPEN);
    MnDlgPage& p = shownPage();
    EXPECT_EQ(p.lines[0].kind, MN_CONTENT_PICTURE);
    EXPECT_TRUE(sprWidgetIsVisible(label(p.titles[1])));
    EXPECT_GT(p.titles[1].rect[1], p.titles[0].rect[1]) << "the second title below the first";
    EXPECT_EQ(mnDlgOpenPageFmt(d, nullptr), 0);
    // Pictures go on the back page's picture lines only.
    mnDlgLoadPageFmt(d, &c);
    EXPECT_EQ(mnDlgSetLineIcon(d, 0, 3), 1);
    EXPECT_EQ(mnDlgSetLineIcon(d, 1, 3), 0) << "a label line takes no icon";
}

// A page whose lines scroll: the indicator's room in the stacked height, its
// place under the texts, the thumb at its fraction, and its showing with the
// page's decorations.
TEST_F(Dialog, TheScrollIndicatorTakesItsRoomAndMovesItsThumb) {
    struct Case {
        const char* name;
        bool line;
        float height;
    } const kCases[] = {
        {"after a line", true, 22 + 26 + 12 - 2},
        {"on a bare page", false, 26 - 2 - 2},
    };
    for (const Case& k : kCases) {
        MnDlgContent c{};
        if (k.line) c.lines[0] = str("L");
        mnDlgLoadPage(d, &c);
        // The indicator is made on the back page, so this comes after the load and before the
        // opening that brings the page forward.
        mnDlgMakeScroll(d);
        Widget2D* box = backPage().scroll.box;
        ASSERT_NE(box, nullptr) << k.name;
        mnDlgMakeScroll(d);
        EXPECT_EQ(backPage().scroll.box, box) << "made once";
        mnDlgSetInstant(d, 1);
        mnDlgOpen(d);
        run(MN_DLG_OPENING);
        ASSERT_EQ(mnDlgGetStatus(d), MN_DLG_OPEN) << k.name;
        // With a line above, the height is 22 + 26 + 12 - 2 = 58; on a bare page it is 26 - 2 - 2
        // = 22.
        EXPECT_FLOAT_EQ(mnFrameGetWantedHeight(&d->frame), k.height) << k.name;
        MnDlgPage& p = shownPage();
        EXPECT_TRUE(sprWidgetIsVisible(p.scroll.box)) << "shown with the page";
        SprRect at{};
        mnPlateGetRect(&p.scroll, &at);
        EXPECT_EQ(at.x, -1.0f);
        EXPECT_EQ(at.y, 26.0f);
        // One unit wider than the content on each side, which matches the left edge at -1.
        EXPECT_EQ(at.w, d->frame.contentSize[0] + 2.0f);
        const float h = at.h;
        // The thumb's travel is the indicator's height less 2. The fraction is clamped to 0..1, so
        // 1.5 ends at h - 2 and -1 at 0.
        struct Move {
            float fraction, y;
        } const kMoves[] = {{0.5f, 0.5f * (h - 2.0f)}, {0.0f, 0.0f}, {1.5f, h - 2.0f}, {-1.0f, 0.0f}};
        EXPECT_EQ(sprUvWordU(p.scrollTrack->uv[0].packed), 117) << "the track's and the thumb's texels";
        EXPECT_EQ(sprUvWordV(p.scrollTrack->uv[0].packed), 125);
        EXPECT_EQ(sprUvWordU(p.scrollThumb->uv[0].packed), 121);
        for (const Move& m : kMoves) {
            mnDlgSetScroll(d, m.fraction);
            EXPECT_FLOAT_EQ(p.scrollThumb->corners[0].y, m.y) << k.name << " at " << m.fraction;
            EXPECT_EQ(p.scrollThumb->corners[0].x, 8.0f);
        }
        // Hiding the indicator also clears the window's decorations setting. It is turned on again
        // below, so the next case finds its page's indicator shown.
        mnDlgShowScroll(d, 0);
        EXPECT_FALSE(sprWidgetIsVisible(p.scroll.box));
        EXPECT_EQ(d->decorations, 0);
        mnDlgShowScroll(d, 1);
        EXPECT_TRUE(sprWidgetIsVisible(p.scroll.box));
        mnDlgClose(d);
        run(MN_DLG_CLOSING);
        EXPECT_FALSE(sprWidgetIsVisible(p.scroll.box)) << "hidden with its page";
    }
    mnDlgMakeScroll(nullptr);
    mnDlgSetScroll(nullptr, 0.5f);
    mnDlgShowScroll(nullptr, 1);
}

}  // namespace
