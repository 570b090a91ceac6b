// The match menu page kit over a small layout of its own: one layout a
// sequence, rows from the text items' y, the fades in steps of 64, the item
// setters (a blank string shows a space, pack text as a format goes through
// the bounded formatter) and the destroy.
#include "ui/matchpage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uilayout.h"

namespace {

// Both the layout file and its registration take their id from here, so the two agree.
constexpr uint32_t kPageDef = 0x1FF01;

// Sequence 0: three text parts at y 100, 122, 144 and a slot; sequence 1: two
// text parts 30 apart; sequence 2: a slot for an own layout's place.
UiLayout pageLayout() {
    UiLayout l{kPageDef, {"common_wind"}, {"wkm"}, {}, {}};
    UiLayoutState a, b, c;
    // The 22 between neighbours lies inside the 19..25 range in which a row step is recognised.
    for (int i = 0; i < 3; i++)
        a.texts.push_back(UiLayoutText{0, 0x10, -100, 100.0f + 22 * i, 200, 20, uint16_t(i), 0, 0});
    // Slot 5 has a size of its own, which a sprite item must take over. Slot 6 below has none, so
    // a textured item there falls back to a default size, and its position 50, 60 is where an own
    // layout is moved to.
    a.slots.push_back(UiLayoutSlot{5, -40, -30, 80, 60, 12});
    a.slots.push_back(UiLayoutSlot{6, 50, 60, 0, 0, 14});
    for (int i = 0; i < 2; i++) b.texts.push_back(UiLayoutText{0, 0x10, 0, 10.0f + 30 * i, 100, 20, uint16_t(i), 0, 0});
    c.slots.push_back(UiLayoutSlot{0, 0, 0, 10, 10, 0});
    l.states = {a, b, c};
    // Each sequence holds just one state, the one with its own index, so a sequence number in a
    // command table also tells which of a, b and c supplies the parts.
    l.seqs = {{{{0, 60}}, false}, {{{1, 60}}, false}, {{{2, 60}}, false}};
    return l;
}

// The page works on the item and id arrays held here, which therefore have to outlive it. It
// starts zeroed, since TearDown destroys it even after a test that never built one.
class MatchPage : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on without
        // the font or the definition. TearDown still runs.
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        file = uiLayoutFile(pageLayout());
        def = sprLayoutDefRegister(kPageDef, static_cast<uint8_t*>(fixture::heapCopy(file)), uint32_t(file.size()));
        ASSERT_NE(def, nullptr);
        mnPageReset();
        // Counted after the definition is registered and before any page is built, so the
        // difference in TearDown comes from the test's own layouts.
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        mnPageDestroy(&page);
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "the page let every layout go";
    }
    // The tests pass braced tables, which are temporaries: the pointer handed on here is good
    // until the build call returns and no longer.
    void build(const std::vector<MatchMenuCmd>& table) {
        mnPageBuild(&page, items, ids, def, table.data(), int(table.size()));
    }
    PackBytes file;
    LayoutDef* def = nullptr;
    MatchMenuPage page{};
    MatchMenuItem items[16]{};
    // The ids are signed bytes: a sequence byte of 0xFF reads back as -1, and own layouts count up
    // from -128, apart from the sequence numbers that start at 0.
    int8_t ids[MN_PAGE_OBJECTS_MOST]{};
    int layoutsBefore = 0;
};

TEST_F(MatchPage, EntriesOfOneSequenceShareOneLayoutAndRowsFollowTheY) {
    // Seven entries give three objects and six items. The last entry names sequence 0 again and
    // reuses its layout, while the 0xFF entry takes up an object place but adds no item, so the
    // white text that follows it is item 3.
    build({{0, MN_PAGE_TEXT, 0}, {0, MN_PAGE_TEXT, 1}, {0, MN_PAGE_TEXT, 2}, {0xFF, MN_PAGE_TEXT, 0},
           {1, MN_PAGE_TEXT_WHITE, 0}, {1, MN_PAGE_TEXT, MN_PART_NONE}, {0, MN_PAGE_SPRITE, 5}});
    ASSERT_EQ(page.objectCount, 3) << "sequence 0, the empty slot, sequence 1";
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], -1) << "the empty slot's id is 0xFF";
    EXPECT_EQ(page.objects[1], nullptr);
    EXPECT_EQ(ids[2], 1);
    ASSERT_EQ(page.itemCount, 6);
    for (int i = 0; i < 3; i++) {
        ASSERT_NE(items[i].part, nullptr);
        EXPECT_EQ(items[i].part->owner, mnPageLayout(&page, 0)) << "both entries' parts come from the one layout";
        EXPECT_EQ(items[i].row, i) << "y 100, 122, 144: rows 0, 1, 2 (step 22)";
        EXPECT_EQ(items[i].colour, 6);
    }
    EXPECT_EQ(items[3].colour, 0) << "kind 7 is coloured with palette colour 0";
    EXPECT_EQ(items[4].part, nullptr) << "part -1 appends an empty item";
    ASSERT_NE(items[5].part, nullptr);
    EXPECT_EQ(sprLayoutPartGetKind(items[5].part), uint32_t(LAYOUT_PART_SPRITE));
    EXPECT_EQ(sprLayoutGetLayer(mnPageLayout(&page, 0)), 3);
    EXPECT_EQ(sprLayoutPartText(items[0].part)->layer, 3) << "the texts are on the page's layer too";
    auto* g = static_cast<SpriteGroup*>(items[5].part->object);
    ASSERT_EQ(sprGroupCount(g), 1);
    // Corners 0 and 3 lie diagonally opposite, so their x difference is the width, here the 80 of
    // slot 5.
    EXPECT_FLOAT_EQ(sprGroupGetSprite(g, 0)->corners[3].x - sprGroupGetSprite(g, 0)->corners[0].x, 80.0f)
        << "the sprite covers the part's rectangle";
}

TEST_F(MatchPage, WithoutARowStepInReachTheStepIs23) {
    // Items 30 apart: nothing in 19..25, so rows are (y - origin) / 23.
    build({{1, MN_PAGE_TEXT, 0}, {1, MN_PAGE_TEXT, 1}});
    ASSERT_EQ(page.itemCount, 2);
    // The texts lie at y 10 and 40, and (40 - 10) / 23 is cut down to row 1.
    EXPECT_EQ(items[1].row, 1) << "30 / 23";
}

TEST_F(MatchPage, OwnLayoutsTakeIdsFromMinus128AndThePendingStep) {
    mnPageSetPendingStep(0);
    // Unlike text entries, two own-layout entries of the same sequence get a layout each. With the
    // layout of sequence 0 that makes three objects, and the two cursors are counted apart as
    // extras.
    build({{0, MN_PAGE_TEXT, 0}, {2, MN_PAGE_OWN_LAYOUT, 6}, {2, MN_PAGE_OWN_LAYOUT, MN_PART_NO_PART},
           {0, MN_PAGE_CURSOR, MN_PART_DEPTH_3250}, {0, MN_PAGE_CURSOR_ALT, 0}});
    ASSERT_EQ(page.objectCount, 3);
    EXPECT_EQ(ids[1], -128);
    EXPECT_EQ(ids[2], -127);
    float p[4];
    sprLayoutGetPosition(mnPageLayout(&page, 1), p);
    EXPECT_FLOAT_EQ(p[0], 50.0f) << "moved to part 6 of the first layout";
    EXPECT_FLOAT_EQ(p[1], 60.0f);
    sprLayoutGetPosition(mnPageLayout(&page, 2), p);
    EXPECT_FLOAT_EQ(p[0], 0.0f) << "part -2 stays where it is";
    ASSERT_EQ(page.extraCount, 2);
    EXPECT_EQ(page.types[0], MN_PAGE_EXTRA_CURSOR);
    // Extras are stored in the same array straight after the layouts, so extra n is at objectCount
    // + n, while the types array counts from the first extra.
    auto* c = static_cast<MnCursor*>(page.objects[page.objectCount]);
    auto* c2 = static_cast<MnCursor*>(page.objects[page.objectCount + 1]);
    EXPECT_EQ(c->kind, 0u);
    EXPECT_EQ(c2->kind, 3u);
}

TEST_F(MatchPage, AFadeInAppliesFiveAlphasAndEndsInColourModeZero) {
    build({{0, MN_PAGE_TEXT, 0}});
    Layout2D* l = mnPageLayout(&page, 0);
    MnFadeState f{0, MN_PAGE_FADE_IN};
    // Each call applies the current alpha and then moves it by 64, so the first applies 0. After
    // 192 the next value would be 256, which is held at 255.
    const int applied[5] = {0, 64, 128, 192, 255};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(mnPageFadeStep(&page, &f), 0);
        EXPECT_EQ(sprLayoutGetFade(l), applied[i]) << "call " << i;
        if (i < 4) {
            EXPECT_EQ(l->colourMode, 2);
            EXPECT_EQ(f.direction, MN_PAGE_FADE_IN);
        }
    }
    EXPECT_EQ(l->colourMode, 0) << "the fifth call returns the layouts to colour mode 0";
    EXPECT_EQ(f.direction, MN_PAGE_FADE_IDLE);
    EXPECT_EQ(mnPageFadeStep(&page, &f), 0);
    EXPECT_EQ(sprLayoutGetFade(l), 255) << "idle: nothing";

    // The same state is used again: its alpha was left at 255 by the fade-in, and the fade-out
    // starts from there.
    f.direction = MN_PAGE_FADE_OUT;
    const int out[4] = {255, 191, 127, 63};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(mnPageFadeStep(&page, &f), 0);
        EXPECT_EQ(sprLayoutGetFade(l), out[i]);
    }
    // The fourth call applied 63 and then stepped to -1, which is held at 0. It takes one more
    // call to report the end.
    EXPECT_EQ(f.alpha, 0);
    EXPECT_EQ(mnPageFadeStep(&page, &f), 1) << "at alpha 0 the fade-out has finished";
    EXPECT_EQ(sprLayoutGetFade(l), 63) << "alpha 0 itself is not applied";
    EXPECT_EQ(f.direction, MN_PAGE_FADE_IDLE);
}

TEST_F(MatchPage, ItemSettersOnTextAndOnEmptyItems) {
    build({{0, MN_PAGE_TEXT, 0}, {0, MN_PAGE_TEXT, MN_PART_NONE}});
    MatchMenuItem* it = &items[0];
    Text2D* t = sprLayoutPartText(it->part);
    ASSERT_NE(t, nullptr);
    mnItemSetString(it, "");
    EXPECT_STREQ(sprTextGetString(t), " ") << "an empty string shows one space";
    mnItemSetString(it, nullptr);
    EXPECT_STREQ(sprTextGetString(t), " ");
    mnItemSetNumber(it, -42);
    EXPECT_STREQ(sprTextGetString(t), "-42");
    mnItemSetColour(it, 13);
    uint8_t c[4];
    // The palette colour must reach the text itself as well as the item's colour field.
    sprTextGetColour(t, c);
    EXPECT_EQ(c[0], 205);
    EXPECT_EQ(c[1], 27);
    EXPECT_EQ(it->colour, 13);
    // The palette size is the first index out of range. The setter leaves the previous colour in
    // place.
    mnItemSetColour(it, MN_PAGE_PALETTE);
    EXPECT_EQ(it->colour, 13) << "a slot past the palette is refused";
    // The empty item ignores every setter.
    mnItemSetString(&items[1], "x");
    mnItemSetColour(&items[1], 3);
    // 6 is the colour the build gave the item, so the 3 was not even stored.
    EXPECT_EQ(items[1].colour, 6);
}

TEST_F(MatchPage, PackTextAsAFormatTakesOnlyDAndS) {
    build({{0, MN_PAGE_TEXT, 0}});
    MatchMenuItem* it = &items[0];
    Text2D* t = sprLayoutPartText(it->part);
    // An unknown id's text is absent: %s prints nothing; %n and %x stay as they stand.
    mnItemSetString(it, "A%sB %n %x %d");
    mnItemFormatTextId(it, 0x7FFF0001);
    EXPECT_STREQ(sprTextGetString(t), "AB %n %x %d");
    // A long format is cut at 64 characters.
    mnItemSetString(it, std::string(100, 'w').c_str());
    // The 100 characters hold no conversion, so the cut to 64 comes from the length limit alone.
    mnItemFormatTextId(it, 0x7FFF0001);
    EXPECT_EQ(std::strlen(sprTextGetString(t)), 64u);
}

TEST_F(MatchPage, ShowHideAndAlphaReachCursorsAndItems) {
    build({{0, MN_PAGE_TEXT, 0}, {0, MN_PAGE_CURSOR, MN_PART_DEPTH_3000}});
    auto* c = static_cast<MnCursor*>(page.objects[page.objectCount]);
    // One call has to reach both the layouts and the extras stored behind them.
    mnPageShow(&page, 0);
    EXPECT_EQ(sprLayoutIsVisible(mnPageLayout(&page, 0)), 0);
    EXPECT_EQ(c->visible, 0);
    mnPageShow(&page, 1);
    EXPECT_EQ(c->visible, 1);
    mnPageSetAlpha(&page, 100);
    uint8_t col[4];
    sprTextGetColour(sprLayoutPartText(items[0].part), col);
    // The page's alpha ends up in the fourth channel of each text's colour, checked here on item
    // 0.
    EXPECT_EQ(col[3], 100);
}

TEST_F(MatchPage, ATexturedItemOnAPartWithoutSizeIs64By48) {
    // Slot 6 has width and height 0, which brings in the default size. The two entries also show
    // that the kind decides the group's mode: textured for a mark, corner colours for a sprite.
    build({{0, MN_PAGE_MARK, 6}, {0, MN_PAGE_SPRITE, 5}});
    ASSERT_EQ(page.itemCount, 2);
    Sprite2D* s = sprGroupGetSprite(static_cast<SpriteGroup*>(items[0].part->object), 0);
    EXPECT_FLOAT_EQ(s->corners[3].x - s->corners[0].x, 64.0f);
    EXPECT_FLOAT_EQ(s->corners[3].y - s->corners[0].y, 48.0f);
    auto* g = static_cast<SpriteGroup*>(items[0].part->object);
    EXPECT_EQ(g->mode, uint32_t(SPR_MODE_TEXTURED));
    EXPECT_EQ(static_cast<SpriteGroup*>(items[1].part->object)->mode, uint32_t(SPR_MODE_CORNER_COLOURS));
}

TEST_F(MatchPage, SpriteHelpers) {
    SpriteGroup* g = mnSpriteGroupMake(SPR_MODE_TEXTURED, 3010);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sprGroupGetLayer(g), 3);
    const SprRect r{10, 20, 150, 16};
    Sprite2D* s = mnSpriteMake(g, &r, nullptr);
    ASSERT_NE(s, nullptr);
    mnSpriteClampWidth(s);
    // The clamp moves the right edge: 150 becomes 100 while the left corner stays at x 10.
    EXPECT_FLOAT_EQ(s->corners[3].x - s->corners[0].x, 100.0f) << "wider than 100 is cut to 100";
    EXPECT_FLOAT_EQ(s->corners[0].x, 10.0f);
    mnSpriteSetSize(s, 40, 8);
    mnSpriteClampWidth(s);
    // 40 is below the limit, so the clamp leaves it alone.
    EXPECT_FLOAT_EQ(s->corners[3].x - s->corners[0].x, 40.0f);
    mnSpriteSetMark(s, 5);
    // Setting a mark replaces the 40 x 8 size set before.
    EXPECT_FLOAT_EQ(s->corners[3].x - s->corners[0].x, 15.0f) << "a mark is 15 x 15";
    mnSpriteMoveTo(s, 7, 9);
    float p[4];
    sprGetPosition(s, p);
    EXPECT_FLOAT_EQ(p[0], 7.0f);
    EXPECT_FLOAT_EQ(p[1], 9.0f);
    // This group belongs to no page, so destroying the page in TearDown would not free it.
    sprGroupDestroy(g);
}

}  // namespace
