// Layout instances: hidden at creation, playback of looping and play-once
// sequences both ways, parts bound to the states' places and destroyed for
// good by a state without their id, colours on the console scale.
#include "ui/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "uilayout.h"

namespace {

// Ids under which the test definition files its text part and its slot. Parts are added and looked
// up by these ids, so 99 serves below as an id that no state has.
constexpr uint16_t kTextPart = 5, kSlot = 7;

// Three states: a text part and a slot, the slot alone, the text part again.
UiLayout threeStates() {
    UiLayout l{};
    l.fonts = {"wkm"};
    // The numbers are read back one by one in the tests below: alignment 1, place 4, 6, box 100 by
    // 16 and the text id 0x00010001. A change here has to be carried into those checks.
    const UiLayoutText text{0, 1, 4.0f, 6.0f, 100.0f, 16.0f, kTextPart, 0x00010001u, 0};
    // The slot sits 10, 20 from the layout's place, is 30 by 40 in size and adds 2 to the layout's
    // z.
    const UiLayoutSlot slot{kSlot, 10.0f, 20.0f, 30.0f, 40.0f, 2};
    // Each state lists its drawn quads, then its texts, then its slots. There are no quads here,
    // so the playback and part tests need no texture.
    l.states = {{{}, {text}, {slot}}, {{}, {}, {slot}}, {{}, {text}, {}}};
    // Both sequences run through the same three states at 2 frames a step, so one pass takes 6
    // updates. They differ in the flag alone: false loops, true plays once.
    l.seqs = {{{{0, 2}, {1, 2}, {2, 2}}, false}, {{{0, 2}, {1, 2}, {2, 2}}, true}};
    return l;
}

class Layout : public ::testing::Test {
protected:
    // The heap has to exist before the file block is allocated, and the font has to be loaded
    // before a test adds a text part, because a layout whose font is missing makes none.
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        const PackBytes b = uiLayoutFile(threeStates());
        // The file goes into a heap block because a successful registration takes the block over.
        // It is not freed here; it goes with the definition.
        auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
        std::memcpy(p, b.data(), b.size());
        def = sprLayoutDefRegister(0x1234, p, uint32_t(b.size()));
        ASSERT_NE(def, nullptr);
    }
    // Tests may leave their layouts and text parts alive: the reset has to take them along with
    // the definitions, and the two counts prove that it did.
    void TearDown() override {
        sprResPackReset();
        sprLayoutReset();
        EXPECT_EQ(sprLayoutLiveCount(), 0) << "the definitions took their instances with them";
        EXPECT_EQ(sprTextLiveCount(), 0);
    }
    // The steps after each of n updates.
    static std::vector<int> play(Layout2D* l, int n) {
        // The step is noted after the update, so a step of 2 frames shows up as two equal entries
        // and the first entry already counts one update.
        std::vector<int> steps;
        for (int i = 0; i < n; i++) {
            sprLayoutUpdate(l, 0);
            steps.push_back(sprLayoutGetStep(l));
        }
        return steps;
    }
    // Registered afresh for each test and owned by the layout registry, so no test frees it.
    LayoutDef* def = nullptr;
};

TEST_F(Layout, ANewLayoutIsHiddenAndStopped) {
    // The colour starts at 128, which is full strength on the scale layouts use, while the fade
    // runs up to 255.
    Layout2D* l = sprLayoutCreate(def);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(sprLayoutIsVisible(l), 0);
    EXPECT_EQ(sprLayoutGetPlayState(l), LAYOUT_STOPPED);
    EXPECT_EQ(sprLayoutGetStepCount(l), 3);
    EXPECT_EQ(sprLayoutGetFade(l), 255);
    EXPECT_EQ(l->colour[0], 128);
    sprLayoutSetPlayState(l, LAYOUT_PLAYING);
    // Six updates would carry a visible layout on to step 2. Staying at step 0 shows that being
    // hidden holds playback back even though the state was set to playing.
    EXPECT_EQ(play(l, 6), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "hidden: nothing plays";
    EXPECT_EQ(sprLayoutCreate(nullptr), nullptr);
    // The getters accept null and answer with fixed values of their own, here 3, 4 and -1.
    EXPECT_EQ(sprLayoutGetPlayState(nullptr), 3);
    EXPECT_EQ(sprLayoutGetLayer(nullptr), 4);
    EXPECT_EQ(sprLayoutGetFade(nullptr), -1);
}

TEST_F(Layout, LoopingAndPlayOnceSequences) {
    Layout2D* l = sprLayoutCreateManual(def);
    sprLayoutSetVisible(l, 1);
    sprLayoutSetPlayState(l, LAYOUT_PLAYING);
    // Three steps of 2 frames make 6 updates, so the seventh is back on step 0 and the tenth is
    // the second frame of step 1.
    EXPECT_EQ(play(l, 10), (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0, 1, 1}));
    sprLayoutSetSequence(l, 1);
    EXPECT_EQ(sprLayoutGetPlayState(l), LAYOUT_STOPPED) << "a new sequence stops";
    // Ten updates left the layout on step 1, so the step is set outright to give the play-once run
    // a known start.
    sprLayoutSetStep(l, 0);
    sprLayoutSetPlayState(l, LAYOUT_PLAYING);
    // Steps 0, 1 and 2 use up the six updates; the seventh and eighth find nothing further and
    // stay on step 2.
    EXPECT_EQ(play(l, 8), (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(sprLayoutGetPlayState(l), LAYOUT_STOPPED) << "play-once stops on its last step";
    // Backwards: a looping sequence goes from step 0 to its last; play-once stops at 0.
    sprLayoutSetSequence(l, 0);
    sprLayoutSetStep(l, 0);
    // The direction of play is set through the end mode. It is chosen before playing starts, so
    // the first step already runs backwards.
    sprLayoutSetEndMode(l, LAYOUT_BACKWARD);
    sprLayoutSetPlayState(l, LAYOUT_PLAYING);
    // Step 0 still gets its 2 frames before the wrap to the last step, 2, and then the steps count
    // down.
    EXPECT_EQ(play(l, 6), (std::vector<int>{0, 0, 2, 2, 1, 1}));
    sprLayoutSetSequence(l, 1);
    // The direction is set again after the change of sequence, so the run below does not depend on
    // whether that change keeps it.
    sprLayoutSetEndMode(l, LAYOUT_BACKWARD);
    sprLayoutSetStep(l, 1);
    sprLayoutSetPlayState(l, LAYOUT_PLAYING);
    // Starting from step 1, two updates are spent there and the other four on step 0, where the
    // sequence ends.
    EXPECT_EQ(play(l, 6), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(sprLayoutGetPlayState(l), LAYOUT_STOPPED);
    // Written directly, and to a value no step of 2 frames reaches in play, so that a kept frame
    // and a rewound one can be told apart.
    l->frame = 5;
    sprLayoutSetPlayState(l, LAYOUT_STOPPED);
    EXPECT_EQ(l->frame, 5) << "stopping keeps the frame";
    sprLayoutSetPlayState(l, LAYOUT_PLAYING);
    EXPECT_EQ(l->frame, 0) << "playing starts the step's frames again";
    // There are sequences 0 and 1 only. An index out of range is ignored and the current sequence
    // stays, rather than being clamped or cleared.
    sprLayoutSetSequence(l, 9);
    EXPECT_EQ(l->sequenceIndex, 1) << "no such sequence";
    // The steps are 0 to 2, so 3 is the first one past the end, and the step stays where it was.
    sprLayoutSetStep(l, 3);
    EXPECT_EQ(sprLayoutGetStep(l), 0) << "no such step";
}

TEST_F(Layout, AStepWithoutThePartsIdDestroysItForGood) {
    Layout2D* l = sprLayoutCreateManual(def);
    // Both parts are added at step 0, whose state has both ids. A part can be made only for an id
    // the definition has, as the two null results below show.
    LayoutPart* text = sprLayoutAddTextPart(l, kTextPart, "AB");
    ASSERT_NE(text, nullptr);
    LayoutPart* slot = sprLayoutAddSpritePart(l, kSlot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(sprLayoutAddTextPart(l, 99, "AB"), nullptr) << "no such part";
    EXPECT_EQ(sprLayoutAddSpritePart(l, 99), nullptr);
    EXPECT_EQ(l->partCount, 2u);
    EXPECT_EQ(sprTextLiveCount(), 1);
    // The same step again: the frame rewinds, the parts stay.
    l->frame = 5;
    sprLayoutSetStep(l, 0);
    EXPECT_EQ(l->frame, 0);
    EXPECT_EQ(l->partCount, 2u);
    // Entering state 1 destroys the text part, and its text object with it, which is why the live
    // text count drops to 0 while the slot part stays as the first in the list.
    sprLayoutSetStep(l, 1);
    EXPECT_EQ(l->partCount, 1u) << "state 1 has the slot only";
    EXPECT_EQ(l->firstPart, slot);
    EXPECT_EQ(sprTextLiveCount(), 0);
    // The text id is present again in state 2, but its part is already gone, and the slot part now
    // goes because this state lacks its id.
    sprLayoutSetStep(l, 2);
    EXPECT_EQ(l->partCount, 0u) << "state 2 has the text part's id but not the slot";
    // State 0 names both ids again. Parts are destroyed, not hidden, so a caller that wants them
    // back has to add them anew.
    sprLayoutSetStep(l, 0);
    EXPECT_EQ(l->partCount, 0u) << "nothing comes back";
    EXPECT_EQ(sprGroupLiveCount(), 0);
}

TEST_F(Layout, PartsFollowTheLayoutsPlaces) {
    Layout2D* l = sprLayoutCreateManual(def);
    const float pos[4] = {-100.0f, 50.0f, 10.0f, 1.0f};
    sprLayoutSetPosition(l, pos);
    float r[4];
    ASSERT_NE(sprLayoutGetPartRect(l, kSlot, r), nullptr);
    // A slot's rectangle is moved by the layout's position: -100 + 10 = -90 and 50 + 20 = 70. Its
    // width and height are passed on as they are.
    EXPECT_EQ(r[0], -90.0f);
    EXPECT_EQ(r[1], 70.0f);
    EXPECT_EQ(r[2], 30.0f);
    EXPECT_EQ(r[3], 40.0f);
    // The layout's z of 10 plus the slot's 2.
    EXPECT_EQ(sprLayoutGetPartZ(l, kSlot), 12.0f);
    EXPECT_EQ(sprLayoutGetPartRect(l, 99, r), nullptr);
    // Unlike the slot's rectangle, a text part's is not moved by the layout: x stays 4 although
    // the layout stands at -100.
    ASSERT_NE(sprLayoutGetTextPartRect(l, kTextPart, r), nullptr);
    EXPECT_EQ(r[0], 4.0f) << "the definition's own box";
    EXPECT_EQ(sprLayoutGetPartTextId(l, kTextPart), 0x00010001);
    EXPECT_EQ(sprLayoutGetPartTextId(l, 99), -1);
    // The font name in the definition resolves to font number 23, the one the palette test frees
    // to make text parts fail.
    EXPECT_EQ(sprLayoutGetPartFont(l, kTextPart), 23);
    EXPECT_EQ(sprLayoutGetPartAlign(l, kTextPart), 1);
    EXPECT_EQ(sprLayoutGetPartAlign(l, 99), 4);
    LayoutPart* p = sprLayoutAddTextPart(l, kTextPart, "AB");
    Text2D* t = sprLayoutPartText(p);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->box[0], 100.0f);
    EXPECT_EQ(t->align, 1);
    sprLayoutSetVisible(l, 1);
    const float moved[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    sprLayoutSetPosition(l, moved);
    // The text has to follow after an update. With the layout at the origin, its position is just
    // the part's own 4, 6.
    sprLayoutUpdate(l, 0);
    EXPECT_EQ(t->position[0], 4.0f);
    EXPECT_EQ(t->position[1], 6.0f);
    // The alpha is set through the part and read on the text object it holds.
    sprTextSetAlpha(p, 77);
    EXPECT_EQ(t->colour[3], 77);
    // A child layout at the slot.
    LayoutPart* c = sprLayoutAddLayoutPart(l, def, kSlot);
    ASSERT_NE(c, nullptr);
    // The child is a second instance of the same definition. The parent's update places it at the
    // slot: 0 + 10 in x and 0 + 2 in z.
    sprLayoutUpdate(l, 0);
    float cp[4];
    sprLayoutGetPosition(static_cast<Layout2D*>(c->object), cp);
    EXPECT_EQ(cp[0], 10.0f);
    EXPECT_EQ(cp[2], 2.0f);
    EXPECT_EQ(sprLayoutLiveCount(), 2);
}

TEST_F(Layout, DrawnPartsProjectAtThePlaceWithTheirTexelsAndOffset) {
    UiLayout d{};
    d.textures = {"common_wind"};  // 256 x 128 texels
    // One quad at -10, 20, sized 16 by 8, showing the 32 by 16 texels that start at 64, 32.
    d.states = {{{UiLayoutQuad{0, -10.0f, 20.0f, 16.0f, 8.0f, 64, 32, 32, 16, 128, 128, 128, 128, false, false, false}}, {}, {}}};
    d.seqs = {{{{0, 1}}, false}};
    const PackBytes b = uiLayoutFile(d);
    auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
    std::memcpy(p, b.data(), b.size());
    LayoutDef* q = sprLayoutDefRegister(0x99, p, uint32_t(b.size()));
    ASSERT_NE(q, nullptr);
    Layout2D* l = sprLayoutCreateManual(q);
    const float pos[4] = {100.0f, -50.0f, 0.0f, 1.0f};
    sprLayoutSetPosition(l, pos);
    // The offset is in texture widths and heights, not texels: 0.5 moves u by 128 of the 256
    // texels.
    l->uvOffset[0] = 0.5f;
    l->uvOffset[1] = 0.25f;
    sprLayoutSetVisible(l, 1);
    sprLayoutUpdate(l, 0);
    ASSERT_EQ(l->partBufferCount, 1);
    const LayoutPartBuffer& buf = l->partBuffers[0];
    ASSERT_EQ(buf.vertexCount, 4);
    // The bounds start outside any value expected, so the first vertex replaces them. Taking the
    // extremes keeps the test free of the order in which the vertices are written.
    float lowU = 9, highU = -9, lowV = 9, highV = -9;
    int32_t lowX = INT32_MAX, highY = INT32_MIN;
    for (int i = 0; i < 4; i++) {
        lowU = std::min(lowU, buf.uv[i][0]);
        highU = std::max(highU, buf.uv[i][0]);
        lowV = std::min(lowV, buf.uv[i][1]);
        highV = std::max(highV, buf.uv[i][1]);
        lowX = std::min(lowX, buf.projected[i][0]);
        highY = std::max(highY, buf.projected[i][1]);
    }
    // With the offset, u runs from 0.75 to 0.875 and v from 0.5 to 0.625.
    EXPECT_FLOAT_EQ(lowU, 64.0f / 256.0f + 0.5f);
    EXPECT_FLOAT_EQ(highU, 96.0f / 256.0f + 0.5f);
    EXPECT_FLOAT_EQ(lowV, 32.0f / 128.0f + 0.25f);
    EXPECT_FLOAT_EQ(highV, 48.0f / 128.0f + 0.25f);
    // Projected coordinates are in sixteenths of a pixel with the centre at 2048: 100 - 10 = 90
    // gives 2138 * 16 = 34208.
    EXPECT_EQ(lowX, int32_t((90.0f + 2048.0f) * 16.0f)) << "the quad's x plus the layout's";
    // The lower edge is -50 + 20 + 8 = -22, which gives 2026 * 16 = 32416.
    EXPECT_EQ(highY, int32_t((-22.0f + 2048.0f) * 16.0f));
    // For this single quad the sum is 64 + 32 + 256 = 352 bytes; the term multiplied by 0 adds
    // nothing.
    EXPECT_EQ(l->packetSize, 64u + 32u + 288u * 0 + 16u * (3 * 4 + 3 + 1));
}

TEST_F(Layout, DrawnPartsTurnAndScaleAboutTheLayoutsPlace) {
    UiLayout d{};
    d.textures = {"common_wind"};
    d.states = {{{UiLayoutQuad{0, -10.0f, 20.0f, 16.0f, 8.0f, 64, 32, 32, 16, 128, 128, 128, 128, false, false, false}}, {}, {}}};
    d.seqs = {{{{0, 1}}, false}};
    const PackBytes b = uiLayoutFile(d);
    auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
    std::memcpy(p, b.data(), b.size());
    LayoutDef* q = sprLayoutDefRegister(0x98, p, uint32_t(b.size()));
    ASSERT_NE(q, nullptr);
    Layout2D* l = sprLayoutCreateManual(q);
    const float pos[4] = {100.0f, -50.0f, 0.0f, 1.0f};
    sprLayoutSetPosition(l, pos);
    sprLayoutSetVisible(l, 1);
    // The quad's x and y extent on the screen, in pixels from the centre.
    auto extent = [l](float out[4]) {
        // The update comes first because it is what projects the vertices again; without it the
        // extent would still show the previous rotation or scale.
        sprLayoutUpdate(l, 0);
        const LayoutPartBuffer& buf = l->partBuffers[0];
        out[0] = out[2] = 1e9f;
        out[1] = out[3] = -1e9f;
        for (int i = 0; i < buf.vertexCount; i++) {
            // Undoes the projection's scale and centre, for example 34208 / 16 - 2048 = 90.
            const float x = float(buf.projected[i][0]) / 16.0f - 2048.0f, y = float(buf.projected[i][1]) / 16.0f - 2048.0f;
            out[0] = std::min(out[0], x), out[1] = std::max(out[1], x);
            out[2] = std::min(out[2], y), out[3] = std::max(out[3], y);
        }
    };
    float e[4];
    extent(e);
    EXPECT_NEAR(e[0], 90.0f, 0.1f);
    EXPECT_NEAR(e[1], 106.0f, 0.1f);
    EXPECT_NEAR(e[2], -30.0f, 0.1f);
    EXPECT_NEAR(e[3], -22.0f, 0.1f);
    // Rotations are in radians, and the third value turns about z.
    const float half[3] = {0.0f, 0.0f, 3.14159265f};
    sprLayoutSetRotation(l, half);
    extent(e);
    EXPECT_NEAR(e[0], 94.0f, 0.1f) << "a half turn about z: x -10..6 becomes -6..10";
    EXPECT_NEAR(e[1], 110.0f, 0.1f);
    EXPECT_NEAR(e[2], -78.0f, 0.1f) << "and y 20..28 becomes -28..-20";
    EXPECT_NEAR(e[3], -70.0f, 0.1f);
    const float quarter[3] = {0.0f, 0.0f, 3.14159265f / 2.0f};
    sprLayoutSetRotation(l, quarter);
    extent(e);
    // The quad's y of 20..28 becomes x of -28..-20, so the screen shows 72 to 80.
    EXPECT_NEAR(e[0], 100.0f - 28.0f, 0.1f) << "a quarter turn: x = -y";
    EXPECT_NEAR(e[1], 100.0f - 20.0f, 0.1f);
    EXPECT_NEAR(e[2], -50.0f - 10.0f, 0.1f) << "y = x";
    EXPECT_NEAR(e[3], -50.0f + 6.0f, 0.1f);
    // The rotation is cleared before scaling, so that the doubled extent is measured on its own.
    const float none[3] = {0.0f, 0.0f, 0.0f}, twice[4] = {2.0f, 2.0f, 1.0f, 1.0f};
    sprLayoutSetRotation(l, none);
    sprLayoutSetScale(l, twice);
    extent(e);
    // Doubling turns x -10..6 into -20..12 and y 20..28 into 40..56, both counted from the
    // layout's place at 100, -50, which itself does not move.
    EXPECT_NEAR(e[0], 80.0f, 0.1f) << "scaled about the layout's place";
    EXPECT_NEAR(e[1], 112.0f, 0.1f);
    EXPECT_NEAR(e[2], -10.0f, 0.1f);
    EXPECT_NEAR(e[3], 6.0f, 0.1f);
    EXPECT_FLOAT_EQ(l->depthNear, l->depthFar) << "a flat quad at one depth";
}

TEST_F(Layout, APackTextWiderThanItsBoxShowsItsShorterAlternative) {
    // The text part's box is 100 wide; A and B are 5 wide each.
    const std::string wide(22, 'A'), exact(20, 'B');
    struct Case {
        std::string full;
        // Number of the entry to fall back on within the same group; 0 means there is none.
        uint16_t alt;
        // Null means that the full string is expected unchanged.
        const char* want;
    } kCases[] = {
        {wide, 2, "AB"},
        {exact, 2, nullptr},  // as wide as the box: kept
        {"BA", 2, "BA"},
        {wide, 0, nullptr},   // no alternative: kept however wide
        {wide, 3, nullptr},   // an alternative the group lacks: kept
    };
    const int heap = memGetCurrentHeap();
    for (const Case& c : kCases) {
        // Group 1 holds text 1, which the part's text id 0x00010001 names, and text 2 as its
        // alternative. Twenty-two letters make 110 and do not fit in 100; twenty make exactly 100
        // and do.
        const PackBytes file = fixture::packFile({fixture::groupFile(1, {{1, c.alt, c.full}, {2, 0, "AB"}})});
        ResPack* pack = sprResPackRegister(0x500, file.data(), uint32_t(file.size()), heap);
        ASSERT_NE(pack, nullptr);
        const char* want = c.want ? c.want : c.full.c_str();
        Layout2D* l = sprLayoutCreateManual(def);
        // Null looks the text up among the registered packs, the other names the pack outright.
        // Both ways have to choose the same string.
        for (const ResPack* from : {static_cast<const ResPack*>(nullptr), static_cast<const ResPack*>(pack)}) {
            LayoutPart* part = sprLayoutAddTextPartFromPack(l, from, kTextPart);
            ASSERT_NE(part, nullptr) << c.full;
            EXPECT_STREQ(sprTextGetString(sprLayoutPartText(part)), want) << c.full << (from ? " from the pack" : "");
            sprLayoutDestroyTextPart(part);
        }
        sprLayoutDestroy(l);
        // The pack is dropped so that its id is free for the next case, and so that no pack is
        // left for the checks after the loop.
        sprResPackDrop(0x500);
    }
    Layout2D* l = sprLayoutCreateManual(def);
    EXPECT_EQ(sprLayoutAddTextPartFromPack(l, nullptr, kTextPart), nullptr) << "no pack holds the text";
    EXPECT_EQ(sprLayoutAddTextPartFromPack(l, nullptr, 99), nullptr) << "no such part";
}

TEST_F(Layout, ColoursOnTheConsoleScale) {
    Layout2D* l = sprLayoutCreateManual(def);
    const uint8_t white[4] = {255, 255, 255, 255}, grey[4] = {100, 100, 100, 100};
    sprLayoutSetColour(l, white);
    // A full 255 becomes 128, and 100 becomes 50.
    EXPECT_EQ(l->colour[0], 128);
    EXPECT_EQ(l->colour[3], 128);
    sprLayoutSetColour(l, grey);
    EXPECT_EQ(l->colour[1], 50);
    // Alpha is converted in the same way and leaves the other three values alone.
    sprLayoutSetAlpha(l, 255);
    EXPECT_EQ(l->colour[3], 128);
    EXPECT_EQ(l->colour[2], 50);
    // The fade keeps its own range up to 255, and larger values are clamped to it.
    sprLayoutSetFade(l, 300);
    EXPECT_EQ(sprLayoutGetFade(l), 255);
}

TEST_F(Layout, TextPartsTakeThePaletteColour) {
    static const uint8_t kPalette[2][4] = {{10, 20, 30, 255}, {0, 0, 0, 255}};
    sprLayoutSetPalette(2, kPalette);
    Layout2D* l = sprLayoutCreateManual(def);
    Text2D* t = sprLayoutPartText(sprLayoutAddTextPart(l, kTextPart, "A"));
    ASSERT_NE(t, nullptr);
    // The text takes the first palette entry, and takes it unscaled: 10 stays 10 and is not halved
    // as a layout's own colour would be.
    EXPECT_EQ(t->colour[0], 10);
    EXPECT_EQ(t->colour[2], 30);
    // The palette belongs to no layout, so it is cleared here by hand.
    sprLayoutSetPalette(0, nullptr);
    // A layout that names no loaded font makes no text parts.
    sprTextFontFree(23);
    EXPECT_EQ(sprLayoutAddTextPart(l, kTextPart, "A"), nullptr);
}

// A layout destroyed after the update pass queued it takes its node out of
// its layer.
TEST_F(Layout, ADestroyedLayoutLeavesNothingQueued) {
    UiLayout d{};
    d.textures = {"common_wind"};
    d.states = {{{UiLayoutQuad{0, -10.0f, 20.0f, 16.0f, 8.0f, 64, 32, 32, 16, 128, 128, 128, 128, false, false, false}}, {}, {}}};
    d.seqs = {{{{0, 1}}, false}};
    const PackBytes b = uiLayoutFile(d);
    auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
    std::memcpy(p, b.data(), b.size());
    LayoutDef* drawn = sprLayoutDefRegister(0x99, p, uint32_t(b.size()));
    ASSERT_NE(drawn, nullptr);
    // Made with the plain create call, because these two have to be reached by the general update
    // pass instead of being updated by hand.
    Layout2D* keep = sprLayoutCreate(drawn);
    Layout2D* gone = sprLayoutCreate(drawn);
    for (Layout2D* l : {keep, gone}) sprLayoutSetVisible(l, 1);
    sprUpdateAll();
    ASSERT_EQ(sprDrawLayers[0].count, 2) << "both queued by the update";
    // Remembered before the destroy call, since the layout must not be read afterwards.
    DrawNode* node = gone->drawNode;
    sprLayoutDestroy(gone);
    // Both ends of the list have to point at the remaining node, whichever end the destroyed one
    // was on.
    EXPECT_EQ(sprDrawLayers[0].count, 1);
    EXPECT_EQ(sprDrawLayers[0].first, keep->drawNode);
    EXPECT_EQ(sprDrawLayers[0].last, keep->drawNode);
    EXPECT_NE(sprDrawLayers[0].first, node);
}

}  // namespace
