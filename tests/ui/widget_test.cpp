// The widget tree: rectangles and minimums, the kinds' defaults, window and
// bar geometry, and what a hidden tree does.
#include "ui/widget.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/font.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// The nodes each layer's list holds, walked no further than its count.
std::vector<DrawNode*> queuedNodes() {
    std::vector<DrawNode*> out;
    for (const DrawLayer& l : sprDrawLayers) {
        int n = 0;
        // Both conditions matter: the null test covers a list shorter than its count, the count a
        // last node whose next pointer is not null.
        for (DrawNode* d = l.first; d && n < l.count; d = d->next, n++) out.push_back(d);
    }
    return out;
}

// Each test of the fixture gets a new root and font 23. TearDown destroys only the root and then
// expects no live widget or text, so destroying a root must take its whole subtree along, and the
// tests need not free the widgets they hang under it.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        root = sprWidgetCreateRoot();
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        sprWidgetDestroyRoot(root);
        EXPECT_EQ(sprWidgetLiveCount(), 0);
        EXPECT_EQ(sprTextLiveCount(), 0);
    }
    // Null until SetUp creates it: googletest runs TearDown even when an ASSERT in SetUp has ended
    // it early.
    Widget2D* root = nullptr;
    static constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};
};

// The return value tells whether the stored rectangle changed. The comparison is made after the
// minimum is applied, so the same r with a minimum of 10 by 10 counts as a change.
TEST_F(Widgets, TheSameRectangleChangesNothing) {
    Widget2D* p = sprPanelCreate(root);
    const float r[4] = {1, 2, 3, 4};
    EXPECT_EQ(sprWidgetSetRect(p, r, nullptr), 1);
    p->dirty = 0;
    EXPECT_EQ(sprWidgetSetRect(p, r, nullptr), 0);
    EXPECT_EQ(p->dirty, 0);
    const float min[2] = {10, 10};
    EXPECT_EQ(sprWidgetSetRect(p, r, min), 1);
    EXPECT_EQ(p->rect[2], 10.0f);
    EXPECT_EQ(p->dirty & WIDGET_DIRTY_RECT, WIDGET_DIRTY_RECT);
    const float open[4] = {0, 0, WIDGET_UNBOUNDED, 2};
    sprWidgetSetRect(p, open, min);
    EXPECT_EQ(p->rect[2], WIDGET_UNBOUNDED) << "unbounded stays unbounded";
    EXPECT_EQ(sprWidgetSetRect(nullptr, r, nullptr), 0);
}

TEST_F(Widgets, KindsStartAsTheyShould) {
    Widget2D* w = sprWindowCreate(root);
    EXPECT_EQ(w->visible, 0);
    EXPECT_EQ(w->style, 1);
    EXPECT_EQ(w->rect[2], 40.0f);
    EXPECT_EQ(w->rect[3], 40.0f);
    EXPECT_EQ(w->colour[0] & w->colour[1] & w->colour[2] & w->colour[3], 255);
    EXPECT_EQ(w->packetSize, SPR_WINDOW_PACKET);
    EXPECT_EQ(w->nested, 0);
    EXPECT_EQ(w->depth, 1);
    const float r[4] = {0, 0, 100, 30};
    sprWidgetSetRect(w, r, nullptr);
    const float margins[2] = {4, 2};
    // The label fills its parent less the margins on both sides: 100 - 2 * 4 = 92 wide and 30 - 2
    // * 2 = 26 high.
    Widget2D* l = sprLabelCreate(w, 23, margins, "AB");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->rect[0], 4.0f);
    EXPECT_EQ(l->rect[1], 2.0f);
    EXPECT_EQ(l->rect[2], 92.0f);
    EXPECT_EQ(l->rect[3], 26.0f);
    EXPECT_EQ(l->nested, 1) << "a label in a window draws with it";
    EXPECT_EQ(l->depth, 2);
    EXPECT_EQ(sprLabelCreate(w, 9, margins, "AB"), nullptr) << "font 9 is not loaded";
    Widget2D* b = sprBarCreate(root);
    EXPECT_EQ(b->visible, 0);
    EXPECT_EQ(b->packetSize, SPR_BAR_PACKET);
    sprBarSetFraction(b, 1.2f);
    EXPECT_EQ(b->fraction, 1.0f);
    sprBarSetFraction(b, -3.0f);
    EXPECT_EQ(b->fraction, 0.0f);
    sprBarSetOrientation(b, WIDGET_BAR_HORIZONTAL);
    // The size array is read and written: a part below its minimum comes back raised, so the
    // caller sees the size in use. Here 4 by 4 becomes 8 by 8.
    float size[2] = {4, 4};
    sprBarSetPartSize(b, WIDGET_BAR_THUMB, size);
    EXPECT_EQ(size[0], 8.0f);
    EXPECT_EQ(size[1], 8.0f);
    float track[2] = {4, 4};
    sprBarSetPartSize(b, WIDGET_BAR_TRACK, track);
    EXPECT_EQ(track[0], 16.0f) << "a horizontal track is at least 16 long";
    EXPECT_EQ(track[1], 8.0f);
    sprBarSetOrientation(b, 2);
    EXPECT_EQ(b->orientation, WIDGET_BAR_HORIZONTAL) << "orientation 2 is ignored";
    const uint8_t red[4] = {200, 10, 10, 255};
    sprBarSetColour(b, red);
    EXPECT_EQ(b->parts[WIDGET_BAR_TRACK].colour[0], 200);
    EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].colour[0], 200);
    sprBarSetAlpha(b, 7);
    EXPECT_EQ(b->parts[WIDGET_BAR_TRACK].colour[3], 7);
    EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].colour[3], 7);
    // Null widgets are ignored everywhere.
    sprLabelSetAlignV(nullptr, 1);
    sprLabelSetAlignH(nullptr, 1);
    sprBarSetColour(nullptr, red);
    sprWidgetSetZ(nullptr, 1.0f);
    EXPECT_EQ(sprWidgetGetZ(nullptr), 0.0f);
    EXPECT_EQ(sprWidgetAddChild(b, root), 0) << "a root is nobody's child";
    EXPECT_EQ(sprWidgetAddChild(b, b), 0);
}

// Pieces 0 to 3 are the corners, 4 and 5 the edges that need inner width, 6 and 7 those that need
// inner height, 8 the centre that needs both. Corners are 20 pixels in styles 0 and 1 and 8 in
// style 2, so a 60 by 40 window of style 0 has 60 - 40 = 20 inside across and 40 - 40 = 0 down: 6,
// 7 and 8 go.
TEST_F(Widgets, WindowFramesDropTheirEdgesWhenTheyHaveNoInside) {
    struct Case { int style; float w, h; std::vector<int> off; };
    const Case kCases[] = {
        {0, 40, 40, {4, 5, 6, 7, 8}},  // only the corners
        {0, 60, 40, {6, 7, 8}},        // inner height 0
        {0, 40, 60, {4, 5, 8}},
        {0, 60, 60, {}},
        {1, 40, 40, {4, 5, 6, 7, 8}},
        {1, 41, 60, {}},
        {2, 16, 16, {4, 5, 6, 7, 8}},
        {2, 20, 16, {6, 7, 8}},
    };
    for (const Case& c : kCases) {
        Widget2D* w = sprWindowCreate(root);
        sprWindowSetStyle(w, c.style);
        sprWidgetSetSize(w, c.w, c.h);
        sprWindowGeometry(w, kOrigin);
        std::vector<int> off;
        for (int p = 0; p < 9; p++)
            if (!w->pieceOn[p]) off.push_back(p);
        EXPECT_EQ(off, c.off) << "style " << c.style << " " << c.w << " x " << c.h;
        EXPECT_EQ(w->piecesOn, 9 - int(c.off.size()));
        // Columns x, x + corner, x + w - corner, x + w in 12.4 screen words.
        const int corner = c.style == 2 ? 8 : 20;
        // The grid has four points to a row, so points 11 and 15 are one above the other in the
        // last column. 12.4 words count sixteenths of a pixel: a 20-pixel corner is 320.
        EXPECT_EQ(w->grid[1].x - w->grid[0].x, corner * 16) << "style " << c.style;
        EXPECT_EQ(w->grid[3].x - w->grid[0].x, int(c.w) * 16) << "style " << c.style;
        EXPECT_EQ(w->grid[15].y - w->grid[11].y, corner * 16) << "style " << c.style;
        sprWidgetDestroy(w);
    }
}

// The track keeps a 4-pixel cap at each end, so a length of 40 has a middle of 32. A thumb of 16
// leaves 16 to slide over; at fraction 0.5 it starts 4 + 8 = 12 below the track's top.
TEST_F(Widgets, ThumbSlidesAlongTheTracksMiddle) {
    Widget2D* b = sprBarCreate(root);
    const float r[4] = {10, 20, 8, 40};
    sprWidgetSetRect(b, r, nullptr);
    float track[2] = {8, 40}, thumb[2] = {8, 16};
    sprBarSetPartSize(b, WIDGET_BAR_TRACK, track);
    sprBarSetPartSize(b, WIDGET_BAR_THUMB, thumb);
    sprBarSetFraction(b, 0.5f);
    const float parent[3] = {100, 50, 0};
    sprBarGeometryVertical(b, parent);
    const float Y = 20 + 50;
    EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].grid[0].y, Y + 12.0f);
    EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].grid[0].x, 110.0f);
    EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].grid[7].y, Y + 12.0f + 16.0f);
    EXPECT_EQ(b->parts[WIDGET_BAR_TRACK].grid[7].y, Y + 40.0f);
    EXPECT_EQ(b->parts[WIDGET_BAR_TRACK].pieces, 3);
    // The smallest bar: the thumb fills the 8-pixel middle at any fraction.
    float minTrack[2] = {0, 0}, minThumb[2] = {0, 0};
    // Zero sizes are raised to the minimums: track 16, thumb 8. The middle is 16 - 8 = 8, as long
    // as the thumb, which leaves no room to slide, and the thumb's two 4-pixel caps leave no
    // middle piece.
    sprBarSetPartSize(b, WIDGET_BAR_TRACK, minTrack);
    sprBarSetPartSize(b, WIDGET_BAR_THUMB, minThumb);
    for (float f : {0.0f, 0.7f, 1.0f}) {
        sprBarSetFraction(b, f);
        sprBarGeometryVertical(b, parent);
        EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].grid[0].y, Y + 4.0f) << f;
        EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].on[1], 0) << "no thumb middle";
        EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].pieces, 2);
    }
    // A thumb longer than the middle is stored at the middle's length.
    float tall[2] = {8, 100};
    float longTrack[2] = {8, 40};
    sprBarSetPartSize(b, WIDGET_BAR_TRACK, longTrack);
    sprBarSetPartSize(b, WIDGET_BAR_THUMB, tall);
    sprBarGeometryVertical(b, parent);
    EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].height, 32.0f);
    // Horizontal: x and y exchanged.
    sprBarSetOrientation(b, WIDGET_BAR_HORIZONTAL);
    float hTrack[2] = {40, 8}, hThumb[2] = {16, 8};
    sprBarSetPartSize(b, WIDGET_BAR_TRACK, hTrack);
    sprBarSetPartSize(b, WIDGET_BAR_THUMB, hThumb);
    sprBarSetFraction(b, 0.5f);
    sprBarGeometryHorizontal(b, parent);
    // A horizontal part has four points to a row, where a vertical one has two, so point 3 ends
    // the first row and point 4 begins the second.
    EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].grid[0].x, 110.0f + 12.0f);
    EXPECT_EQ(b->parts[WIDGET_BAR_THUMB].grid[0].y, Y);
    EXPECT_EQ(b->parts[WIDGET_BAR_TRACK].grid[3].x, 110.0f + 40.0f);
    EXPECT_EQ(b->parts[WIDGET_BAR_TRACK].grid[4].y, Y + 8.0f);
}

// The root is hidden until shown. The update pass stops at a hidden widget, so everything below it
// keeps its dirty bits and is caught up by the first pass after it is shown.
TEST_F(Widgets, AHiddenRootUpdatesNothingUntilShown) {
    Widget2D* p = sprPanelCreate(root);
    sprWidgetSetVisible(p, 1);
    const float margins[2] = {0, 0};
    const float r[4] = {10, 20, 60, 20};
    sprWidgetSetRect(p, r, nullptr);
    Widget2D* l = sprLabelCreate(p, 23, margins, "AB");
    sprUpdateAll();
    EXPECT_EQ(p->dirty, WIDGET_DIRTY_ALL) << "not updated";
    sprWidgetSetVisible(root, 1);
    // Positions add up along the tree: root 5, 6 plus panel 10, 20 gives 15, 26.
    const float moved[4] = {5, 6, 0, 0};
    sprWidgetSetRect(root, moved, nullptr);
    sprUpdateAll();
    EXPECT_EQ(p->dirty, 0);
    EXPECT_EQ(l->dirty, 0);
    EXPECT_EQ(p->absolute[0], 15.0f);
    EXPECT_EQ(p->absolute[1], 26.0f);
    float t[4];
    sprTextGetRect(l->text, t);
    EXPECT_EQ(t[0], 15.0f) << "the label's text follows its panel";
    EXPECT_EQ(t[2], 60.0f);
    EXPECT_EQ(p->treePacketSize, 16u + l->text->packetSize);
    // A hidden panel leaves its subtree as it was.
    sprWidgetSetVisible(p, 0);
    // The label's dirty bits were 0 above; the ones raised since must still be there after the
    // pass.
    sprLabelSetText(l, "BA");
    sprUpdateAll();
    EXPECT_EQ(l->dirty, WIDGET_DIRTY_ALL);
}

// A panel destroyed after the update pass queued it takes its node out of
// its layer: the next node queued would be linked through freed memory.
TEST_F(Widgets, ADestroyedPanelLeavesNothingQueued) {
    sprWidgetSetVisible(root, 1);
    Widget2D* keep = sprPanelCreate(root);
    Widget2D* gone = sprPanelCreate(root);
    const float r[4] = {10, 20, 60, 20};
    for (Widget2D* p : {keep, gone}) {
        sprWidgetSetVisible(p, 1);
        sprWidgetSetRect(p, r, nullptr);
    }
    sprUpdateAll();
    const std::vector<DrawNode*> before = queuedNodes();
    // Saved before the destroy, since gone may not be read afterwards; the pointer is only
    // compared, never followed.
    DrawNode* node = gone->drawNode;
    ASSERT_NE(std::find(before.begin(), before.end(), node), before.end()) << "queued by the update";
    sprWidgetDestroy(gone);
    const std::vector<DrawNode*> after = queuedNodes();
    // Exactly one node fewer, with keep's still there: the unlinking must not cut off the rest of
    // the list.
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(std::find(after.begin(), after.end(), node), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), keep->drawNode), after.end());
}

// A label in an alias font (the small font is font 23 scaled) is made like
// one in the font itself; an alias of a font not loaded is refused.
TEST_F(Widgets, ALabelInAnAliasFontStandsOnItsFont) {
    const float scale[2] = {0.8f, 0.8f};
    ASSERT_EQ(sprTextFontAliasSetScaled(23, 33, "wks", scale), 1);
    // Font 25 is not loaded, yet the alias is accepted: the refusal comes only when a label is
    // made in it.
    ASSERT_EQ(sprTextFontAliasSetScaled(25, 34, "wka", scale), 1);
    Widget2D* small = sprLabelCreate(root, 33, nullptr, "AB");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(sprTextGetFontId(small->text), 33u);
    EXPECT_EQ(sprLabelCreate(root, 34, nullptr, "AB"), nullptr) << "font 25 is not loaded";
    EXPECT_EQ(sprLabelCreate(root, 36, nullptr, "AB"), nullptr) << "neither a font nor an alias";
}

}  // namespace
