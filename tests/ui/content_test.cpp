// Window content elements: label heights by font and line count, labels
// narrowed to the room left, rows shared until a row end, placements by the
// style bits, pictures with their lead and trail, and the entry forms.
#include "ui/content.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/emblematlas.h"
#include "support/reset.h"
#include "ui/emblem.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

// Fills a small array of content elements with labels and pictures, lays them out in a given width
// and reads back the rectangles. mnContentLayout takes the start position in pos, moves it down as
// rows end and reports the extent in size, so both are set before each layout. Labels are created
// under the panel and pictures in the sprite box, which is why freeing an element needs the box.
// Expected widths are measured with the fixture font rather than written as numbers.
class Content : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(fixture::storeEmblemAtlases());
        root = sprWidgetCreateRoot();
        panel = sprPanelCreate(root);
        box = sprSpriteBoxCreate(panel);
        // Counted after the root, panel and box exist, so that only widgets made for elements can
        // make a difference at the end.
        widgets = sprWidgetLiveCount();
    }
    void TearDown() override {
        // All four elements are freed, also those a test never filled or has already freed, so
        // freeing an empty element must do nothing.
        for (MnContent& e : els) mnContentFree(&e, box);
        EXPECT_EQ(sprWidgetLiveCount(), widgets) << "freeing an element frees its label";
        sprWidgetDestroyRoot(root);
    }
    // The make call answers 1 only on an empty element, so each index can be used once per test.
    MnContent* label(int i, uint8_t h, uint8_t v, const char* text, int font = 23) {
        EXPECT_EQ(mnContentMakeLabel(&els[i], h, v, panel, font, text), 1);
        return &els[i];
    }
    Widget2D *root = nullptr, *panel = nullptr, *box = nullptr;
    MnContent els[4] = {};
    int widgets = 0;
};

TEST_F(Content, LabelHeightsByFontAndLines) {
    // One line of font 23 is 16 high and a second adds 22, which gives 38.
    EXPECT_FLOAT_EQ(mnContentLabelHeight(23, 2), 38.0f);
    EXPECT_FLOAT_EQ(mnContentLabelHeight(33, 2), 31.6f);
    EXPECT_FLOAT_EQ(mnContentLabelHeight(23, 1), 16.0f);
    // A text that breaks into two lines in a narrow window.
    const char* text = "Kick Off Now";
    // The window is just wider than the first two words, so the third goes to a second line. The 2
    // to spare outweighs the fraction lost in the cast to uint16_t.
    const float one = sprTextMeasureWidth(23, "Kick Off");
    const float width = one + 2.0f;
    ASSERT_EQ(sprTextCountLines(23, text, uint16_t(width)), 2);
    label(0, 0, MN_CONTENT_ROW_END, text);
    float pos[2] = {0, 0}, size[2] = {0, 0};
    mnContentLayout(els, 1, width, pos, size);
    EXPECT_FLOAT_EQ(els[0].rect[3], 38.0f);
    EXPECT_FLOAT_EQ(pos[1], 38.0f + 6.0f) << "the row ends 6 below a label";
    EXPECT_FLOAT_EQ(size[1], 44.0f);
    mnContentSetStyle(&els[0], MN_CONTENT_SINGLE_LINE);
    // Layout left pos at the end of the row, so a second run without this would start 44 lower.
    pos[0] = pos[1] = size[0] = size[1] = 0;
    mnContentLayout(els, 1, width, pos, size);
    EXPECT_FLOAT_EQ(els[0].rect[3], 16.0f) << "single line";
    EXPECT_FLOAT_EQ(els[0].rect[2], width) << "narrowed to the room left";
}

TEST_F(Content, RowsPlacementsAndOffsets) {
    const float wa = sprTextMeasureWidth(23, "Left"), wc = sprTextMeasureWidth(23, "Mid");
    label(0, 0, 0, "Left");                       // shares its row with the next
    label(1, 3, MN_CONTENT_ROW_END | 3, "Off");   // at its offsets
    label(2, 1, MN_CONTENT_ROW_END, "Mid");       // centred
    const float off[2] = {5.0f, 7.0f};
    mnContentSetOffset(&els[1], off);
    // Starting at y 10, the first label sits at 10 and the offset one at 10 + 7 = 17. Its bottom
    // at 33 is the lowest of the row, so with the 6 below a label the third starts at 39.
    float pos[2] = {0, 10}, size[2] = {0, 0};
    mnContentLayout(els, 3, 300.0f, pos, size);
    EXPECT_FLOAT_EQ(els[0].rect[0], 0.0f);
    EXPECT_FLOAT_EQ(els[0].rect[1], 10.0f);
    EXPECT_FLOAT_EQ(els[1].rect[0], wa + 5.0f) << "the second starts at the first one's right edge";
    EXPECT_FLOAT_EQ(els[1].rect[1], 17.0f);
    EXPECT_FLOAT_EQ(els[2].rect[0], (300.0f - wc) / 2.0f);
    EXPECT_FLOAT_EQ(els[2].rect[1], 17.0f + 16.0f + 6.0f) << "the next row under the lowest of the first";
    EXPECT_FLOAT_EQ(size[0], 300.0f) << "a centred label takes the whole width";
    EXPECT_FLOAT_EQ(static_cast<Widget2D*>(els[2].object)->rect[2], 300.0f - els[2].rect[0])
        << "the label keeps the remaining width";
}

TEST_F(Content, PicturesAndVerticalCentring) {
    // Variant 7 is clamped to 1. The second make is refused and must not touch the element, or the
    // variant would become 0.
    ASSERT_EQ(mnContentMakePicture(&els[0], 0, 1, box, 7), 1);
    EXPECT_EQ(els[0].variant, 1) << "variants clamp to 0..1";
    EXPECT_EQ(mnContentMakePicture(&els[0], 0, 1, box, 0), 0) << "not on a full element";
    EXPECT_EQ(els[0].variant, 1);
    {
        // Variant 1 is the sheet's 28 x 22 cell at (100, 101).
        const Sprite2D* s = static_cast<Sprite2D*>(els[0].object);
        EXPECT_EQ(s->texture, sprTexFind(20000));
        EXPECT_EQ(sprUvWordU(s->uv[0].packed), 100);
        EXPECT_EQ(sprUvWordV(s->uv[0].packed), 101);
        // The last corner is the cell's far one: 100 + 28 = 128 and 101 + 22 = 123.
        EXPECT_EQ(sprUvWordU(s->uv[3].packed), 128);
        EXPECT_EQ(sprUvWordV(s->uv[3].packed), 123);
    }
    label(1, 0, MN_CONTENT_ROW_END | 1, "After");
    float pos[2] = {0, 0}, size[2] = {0, 0};
    mnContentLayout(els, 2, 400.0f, pos, size);
    // The label's left edge is lead, picture and trail together, 3 + 28 + 13 = 44. Its row is as
    // high as the picture, 22, so a label of 16 sits 3 down.
    EXPECT_FLOAT_EQ(els[0].rect[0], 3.0f) << "a picture's lead";
    EXPECT_FLOAT_EQ(els[0].rect[2], 28.0f);
    EXPECT_FLOAT_EQ(els[1].rect[0], 3.0f + 28.0f + 13.0f) << "and its trail";
    EXPECT_FLOAT_EQ(els[1].rect[1], (22.0f - 16.0f) / 2.0f) << "the label centred in the picture's row";
    // The objects take the placed rectangles.
    const Sprite2D* pic = static_cast<Sprite2D*>(els[0].object);
    EXPECT_FLOAT_EQ(pic->position.x, 3.0f);
    EXPECT_FLOAT_EQ(pic->position.y, 0.0f);
    const Widget2D* after = static_cast<Widget2D*>(els[1].object);
    EXPECT_FLOAT_EQ(after->rect[0], els[1].rect[0]);
    EXPECT_FLOAT_EQ(after->rect[1], els[1].rect[1]);
    EXPECT_EQ(after->visible, 0) << "made hidden: the owner shows it";
    EXPECT_EQ(mnContentMakeLabel(&els[0], 0, 0, panel, 23, "x"), 0) << "not on a full element";
    // Once the colour is fixed, a later colour is ignored. Red has no green in it, so a green byte
    // other than 0 shows that it was not taken.
    mnContentSetFixedColour(&els[0], 1);
    const uint8_t red[4] = {255, 0, 0, 255};
    mnContentSetColour(&els[0], red);
    uint8_t c[4];
    sprGetColour(static_cast<Sprite2D*>(els[0].object), c);
    EXPECT_NE(c[1], 0) << "a fixed colour stays";
    // The picture reaches from 0 to 22, so it is hidden with a bottom at 10 and shown with one at
    // 30.
    mnContentShowIfInside(&els[0], 10.0f, 0.0f);
    EXPECT_EQ(static_cast<Sprite2D*>(els[0].object)->visible, 0) << "reaching past the bottom";
    mnContentShowIfInside(&els[0], 30.0f, 0.0f);
    EXPECT_EQ(static_cast<Sprite2D*>(els[0].object)->visible, 1);
}

TEST_F(Content, EntriesMakeWhatResolves) {
    const MnContentEntry text{MN_CONTENT_ENTRY_STRING, "Hello", 0, 1};
    const MnContentEntry missing{MN_CONTENT_ENTRY_TEXT_ID, nullptr, 0x12345678, 0};
    const MnContentEntry none{MN_CONTENT_ENTRY_STRING, nullptr, 0, 0};
    const MnContentEntry picture{MN_CONTENT_ENTRY_PICTURE, nullptr, 0, 0};
    EXPECT_EQ(mnContentMakeFromEntry(&els[0], &text, panel, box, 23), 1);
    EXPECT_EQ(els[0].hStyle, MN_CONTENT_AT_OFFSET);
    EXPECT_EQ(els[0].vStyle, MN_CONTENT_ROW_END | 1);
    // An entry that resolves to no text leaves its element empty, so the same element can be used
    // for the next attempt.
    EXPECT_EQ(mnContentMakeFromEntry(&els[1], &missing, panel, box, 23), 0) << "a text id not loaded";
    EXPECT_EQ(mnContentGetKind(&els[1]), MN_CONTENT_EMPTY);
    EXPECT_EQ(mnContentMakeFromEntry(&els[1], &none, panel, box, 23), 0);
    EXPECT_EQ(mnContentMakeFromEntry(&els[2], &picture, panel, box, 23), 1);
    EXPECT_EQ(mnContentGetKind(&els[2]), MN_CONTENT_PICTURE);
    // A picture of variant 0 still counts as a picture, only with a rectangle of no width.
    EXPECT_FLOAT_EQ(els[2].rect[2], 0.0f) << "variant 0 shows nothing";
    EXPECT_EQ(static_cast<Sprite2D*>(els[2].object)->uv[3].packed, 0u) << "an empty cell at the sheet's corner";
    mnContentSetText(&els[0], "Bye");
    EXPECT_STREQ(sprLabelGetString(static_cast<Widget2D*>(els[0].object)), "Bye");
}

TEST_F(Content, EmblemsAndIconsOnPictures) {
    EmblemList* list = sprEmblemListCreate(2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(mnContentSetEmblem(&els[0], list, 5), 0) << "not a picture";
    ASSERT_EQ(mnContentMakePicture(&els[0], 0, 0, box, 1), 1);
    ASSERT_EQ(mnContentSetEmblem(&els[0], list, 5), 1) << "requested, then found";
    EXPECT_EQ(sprEmblemListCount(list), 1);
    SprRect r{};
    // The list gives the texture and size the picture should have taken, so the test does not
    // depend on where the emblem was stored.
    const uint32_t number = sprEmblemListGetTeamTexNumber(list, 5, 1, &r);
    auto* s = static_cast<Sprite2D*>(els[0].object);
    EXPECT_EQ(s->texture, sprTexFind(number));
    EXPECT_EQ(sprUvWordU(s->uv[0].packed), 0) << "from the picture's corner";
    EXPECT_EQ(sprUvWordV(s->uv[3].packed), uint16_t(r.h)) << "to its far corner";
    EXPECT_FLOAT_EQ(els[0].rect[2], r.w);
    EXPECT_FLOAT_EQ(els[0].rect[3], r.h);
    ASSERT_EQ(mnContentSetEmblem(&els[0], list, 5), 1);
    EXPECT_EQ(sprEmblemListCount(list), 1) << "found the second time: nothing added";
    // The icon replaces the emblem on the same element, and its own cell size of 28 x 15 takes the
    // place of the emblem's.
    EXPECT_EQ(mnContentSetIcon(&els[0], 0), 1);
    EXPECT_FLOAT_EQ(els[0].rect[2], 28.0f) << "an icon sheet cell";
    EXPECT_FLOAT_EQ(els[0].rect[3], 15.0f);
    // Freed here, ahead of the list; TearDown then frees the element again, now empty.
    mnContentFree(&els[0], box);
    sprEmblemListFree(list);
}

}  // namespace
