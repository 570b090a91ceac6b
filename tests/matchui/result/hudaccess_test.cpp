// The overlay element accessors: the selectors and what each kind keeps, the
// per-variant bytes, the layout parts attached to an element's slots, the
// element widget's depth and the team flash's colour panels.
#include "matchui/result/hudaccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/elemslots.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudwork.h"
#include "matchui/overlay/radar.h"
#include "runtime/list.h"
#include "render/fxflash.h"
#include "render/scenefx.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/sprite.h"
#include "ui/texttexlist.h"
#include "ui/text.h"
#include "uilayout.h"

namespace {

// Runs the overlay element accessors and compares the descriptors, bytes, layout parts, sprites
// and flash state they leave behind. The chosen variants, the flash layer and the effect masks are
// global, so tests that change them begin with c9Reset, and tests that build engine objects call
// memInit before the first allocation. selectKind and getKind turn a kind number into that kind's
// own calls, which lets one loop cover seven kinds; kinds 1 and 8 take a column or row as well and
// are tested apart. The layout test works on a layout registered by its fixture, and the flash
// test steps whole frames until the effect has ended.
constexpr int kKinds = 9, kRows = 16, kByteEntries = 18;

// Kinds whose getter looks the descriptor up at each call, and kinds that
// keep the one looked up when the variant was chosen.
void selectKind(int kind, int32_t index) {
    // Kinds 1 and 8 have no case: the select of kind 1 also takes a column, and the getter of kind
    // 8 takes a row. Passing either here does nothing, so the earlier choice stays.
    switch (kind) {
    case 2: hudElem2Select(index); break;
    case 3: hudElem3Select(index); break;
    case 4: hudElem4Select(index); break;
    case 5: hudElem5Select(index); break;
    case 6: hudElem6Select(index); break;
    case 7: hudElem7Select(index); break;
    case 9: hudElem9Select(index); break;
    default: break;
    }
}
// A kind without a case gives nullptr, the same answer as a variant outside the table. A loop that
// checks for null must therefore use only the kinds listed here, or it passes without testing a
// lookup.
const HudElemDescriptor* getKind(int kind) {
    switch (kind) {
    case 2: return hudElem2Refresh();
    case 3: return hudElem3Refresh();
    case 4: return hudElem4Descriptor();
    case 5: return hudElem5Descriptor();
    case 6: return hudElem6Descriptor();
    case 7: return hudElem7Refresh();
    case 9: return hudElem9Refresh();
    default: return nullptr;
    }
}

TEST(HudElemSelectors, EveryVariantNamesTheKindsOwnDescriptorAndOnlyTheChoiceIsKept) {
    c9Reset();
    for (int kind : {2, 3, 4, 5, 6, 7, 9}) {
        // Starts anew for each kind, since the sameness of all 16 rows holds within a kind and not
        // between kinds.
        const HudElemDescriptor* first = nullptr;
        for (int32_t index = 0; index < kRows; index++) {
            selectKind(kind, index);
            EXPECT_EQ(hudElemVariant(kind), index) << "kind " << kind;
            EXPECT_EQ(hudElemSelector(kind)->variant, index) << "kind " << kind;
            const HudElemDescriptor* d = getKind(kind);
            ASSERT_NE(d, nullptr) << "kind " << kind << " variant " << index;
            EXPECT_EQ(d->kind, kind);
            EXPECT_EQ(d->column, 0);
            if (!first) first = d;
            EXPECT_EQ(d, first) << "kind " << kind << ": all rows name the same descriptor";
        }
        // A variant past either end of the table names none.
        for (int32_t index : {kRows, -1, 1000}) {
            // The choice is stored unclamped: after selecting 16 the variant reads back 16, and
            // only the descriptor lookup turns it down. For kinds 4, 5 and 6 the null also shows
            // that a failed lookup replaces the descriptor kept from row 15.
            selectKind(kind, index);
            EXPECT_EQ(hudElemVariant(kind), index);
            EXPECT_EQ(getKind(kind), nullptr) << "kind " << kind << " variant " << index;
        }
    }
    // The plain record of a choice, for every kind and no other.
    for (int kind = 1; kind <= kKinds; kind++) {
        // The stored values differ by kind, 41 for kind 1 up to 49 for kind 9, so a write that
        // lands in a neighbour's selector shows up when the nine are read again below.
        hudElemSelect(kind, 40 + kind);
        EXPECT_EQ(hudElemVariant(kind), 40 + kind) << "kind " << kind;
    }
    // Kinds 0 and 10 lie just outside 1 to 9. Their selects must be dropped without touching the
    // first or the last selector.
    hudElemSelect(0, 7);
    hudElemSelect(kKinds + 1, 7);
    for (int kind = 1; kind <= kKinds; kind++) EXPECT_EQ(hudElemVariant(kind), 40 + kind) << "kind " << kind;
    EXPECT_EQ(hudElemSelector(0), nullptr);
    EXPECT_EQ(hudElemSelector(kKinds + 1), nullptr);
    // A variant of -1 can also be a recorded choice, as in the loop above, so the null selector is
    // what tells an absent kind from a kind set to -1.
    EXPECT_EQ(hudElemVariant(0), -1);
    EXPECT_EQ(hudElemVariant(kKinds + 1), -1);
}

TEST(HudElemSelectors, KeptDescriptorsStayUntilTheNextChoiceLookedUpOnesFollowTheVariant) {
    c9Reset();
    // Kinds 4, 5 and 6 look up as they are chosen: changing the kept variant
    // behind them changes nothing until the next select.
    struct Case { int kind; bool kept; };
    const Case kCases[] = {{2, false}, {3, false}, {4, true}, {5, true}, {6, true}, {7, false}, {9, false}};
    for (const Case& c : kCases) {
        selectKind(c.kind, 3);
        const HudElemDescriptor* before = getKind(c.kind);
        ASSERT_NE(before, nullptr);
        // Writing through the selector goes round the select call, which for kinds 4 to 6 would
        // repeat the lookup. With variant 16 in place, a getter that looks up finds no row and
        // returns null, while a keeping getter still returns the descriptor of variant 3.
        const_cast<HudElemSelector*>(hudElemSelector(c.kind))->variant = kRows;  // an out-of-table variant
        EXPECT_EQ(getKind(c.kind) == before, c.kept) << "kind " << c.kind;
    }
}

TEST(HudElemSelectors, ScoreBoardReadsItsColumnAndKindEightItsRowOfTwo) {
    c9Reset();
    struct Case { int32_t column; int want; };
    // A column other than 0 or 1 falls back to column 0 and does not give null: 2 and -1 both want
    // 0. The variant has no such fallback, as the select of row 16 below shows.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{-1, 0}}) {
        hudElem1Select(5, c.column);
        const HudElemDescriptor* d = hudElem1Refresh();
        ASSERT_NE(d, nullptr) << c.column;
        EXPECT_EQ(d->kind, 1);
        EXPECT_EQ(d->column, c.want) << "column asked " << c.column;
        EXPECT_EQ(hudElemVariant(1), 5);
    }
    hudElem1Select(kRows, 1);
    EXPECT_EQ(hudElem1Refresh(), nullptr);

    // Relies on c9Reset having cleared the kept row; a choice left by an earlier test would answer
    // here.
    EXPECT_EQ(hudElem8Descriptor(0), nullptr) << "no row before a choice";
    hudElem8Select(15);
    for (int k : {0, 1}) {
        const HudElemDescriptor* d = hudElem8Descriptor(k);
        ASSERT_NE(d, nullptr) << k;
        EXPECT_EQ(d->kind, 8);
        EXPECT_EQ(d->column, k);
    }
    EXPECT_EQ(hudElem8Descriptor(2), nullptr);
    EXPECT_EQ(hudElem8Descriptor(-1), nullptr);
    // Row 15 was kept until now, so a null afterwards proves that the failed choice cleared it,
    // although the variant itself is recorded as 16.
    hudElem8Select(kRows);
    EXPECT_EQ(hudElem8Descriptor(0), nullptr) << "a variant past the table keeps no row";
    EXPECT_EQ(hudElemVariant(8), kRows);
}

TEST(HudElemSelectors, KindFourRebuildHandsItsListNodesAndByteToTheOverlay) {
    c9Reset();
    hudElem4Rebuild();
    // The call count tells a rebuild that was skipped from one that ran with null arguments.
    EXPECT_EQ(hudElemLastRebuild()->calls, 0u) << "nothing chosen: nothing rebuilt";
    hudElem4Select(kRows);
    hudElem4Rebuild();
    EXPECT_EQ(hudElemLastRebuild()->calls, 0u) << "a variant past the table: nothing rebuilt";
    hudElem4Select(7);
    hudElem4Rebuild();
    const HudListRebuild* r = hudElemLastRebuild();
    const HudElemDescriptor* d = hudElem4Descriptor();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(r->calls, 1u);
    EXPECT_EQ(r->list, d->list);
    EXPECT_EQ(r->nodes, d->nodes);
    EXPECT_NE(r->list, nullptr);
    // If both pointers were equal, the two comparisons above could not notice the list and the
    // nodes being handed over in the wrong order.
    EXPECT_NE(r->list, r->nodes);
    EXPECT_EQ(r->byte, hudElem4Byte(7));
}

TEST(HudElemBytes, EveryEntryOfATableHoldsItsValueAndNothingPastTheTable) {
    struct Case { const char* name; uint8_t (*get)(int); uint8_t value; };
    const Case kCases[] = {
        {"1 byte 0", hudElem1Byte0, 0},   {"1 layer", hudElem1Layer, 2},    {"2 byte", hudElem2Byte, 0},
        {"3 layer", hudElem3Layer, 1},    {"3 byte", hudElem3Byte, 0},      {"4 byte", hudElem4Byte, 0},
        {"5 layer 5", hudElem5Layer5, 5}, {"5 layer 4", hudElem5Layer4, 4}, {"5 layer 3", hudElem5Layer3, 3},
        {"5 layer 2", hudElem5Layer2, 2}, {"5 layer 1", hudElem5Layer1, 1}, {"5 layer 0", hudElem5Layer0, 0},
        {"5 layer B", hudElem5LayerB, 0}, {"6 layer 10", hudElem6Layer10, 10}, {"6 layer 9", hudElem6Layer9, 9},
        {"6 byte", hudElem6Byte, 0},
    };
    for (const Case& c : kCases) {
        // The byte tables have 18 entries, two more than the 16 descriptor rows, so variants 16
        // and 17 still read a stored value here. Past the ends the answer is 0, which only the
        // tables with a non-zero value can tell from a stored entry.
        for (int v = 0; v < kByteEntries; v++) EXPECT_EQ(c.get(v), c.value) << c.name << " entry " << v;
        EXPECT_EQ(c.get(kByteEntries), 0) << c.name;
        EXPECT_EQ(c.get(-1), 0) << c.name;
    }
    // The level-indexed form agrees with the named accessors.
    const uint8_t kLevels[] = {5, 4, 3, 2, 1, 0, 0};
    // The first argument runs from 5 down to -1. The last step, 5 - 6 = -1, must give 0, the same
    // value hudElem5LayerB holds. Entries 0 and 17 are the two ends of each table.
    for (int level = 0; level < 7; level++)
        for (int v : {0, 17}) EXPECT_EQ(hudElem5Layer(5 - level, v), kLevels[level]) << "level " << 5 - level;
}

TEST(HudElemDepth, FixedDepthsAndTheWidgetInFrontOrAt) {
    c9Reset();
    EXPECT_EQ(hudElemDepthA(), 4234.0f);
    EXPECT_EQ(hudElemDepthB(), 4258.0f);
    struct Case { float z; bool inFront; float want; };
    // In front means 8 added to the given depth: 100 becomes 108 and -8 becomes 0. The plain set
    // stores the depth as given. All these values are exact in a float, so comparing with
    // EXPECT_EQ is sound.
    const Case kCases[] = {{100.0f, true, 108.0f}, {-8.0f, true, 0.0f}, {100.0f, false, 100.0f}, {4234.5f, false, 4234.5f}};
    for (const Case& c : kCases) {
        if (c.inFront)
            hudElemWidgetDepth(c.z);
        else
            hudElemWidgetDepthSet(c.z);
        EXPECT_EQ(hudElemWidgetDepthGet(), c.want) << c.z;
    }
}

// A layout whose one state holds a slot (part id 7) for a child layout, with
// two sequences so that the sequence set can be told.
constexpr uint32_t kLayoutFile = 0x1234;
constexpr uint16_t kSlotPart = 7;
// The same layout serves as parent and as child: the test creates the parent from it and has each
// part load it again by kLayoutFile. Both sequence indices, 0 and 1, are therefore valid for a
// child.
UiLayout slotLayout() {
    UiLayout l{};
    l.fonts = {"wkm"};
    const UiLayoutSlot slot{kSlotPart, 10.0f, 20.0f, 30.0f, 40.0f, 2};
    l.states = {{{}, {}, {slot}}};
    l.seqs = {{{{0, 2}}, false}, {{{0, 4}}, true}};
    return l;
}

// The callback is a plain function pointer with no user argument, so the parts it receives are
// gathered in a global. SetUp empties it before each test.
std::vector<LayoutPart*> gCalledWith;
void remember(LayoutPart* part) { gCalledWith.push_back(part); }

class HudLayoutParts : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        const PackBytes b = uiLayoutFile(slotLayout());
        // The bytes are copied to a block from memAlloc because b is destroyed when SetUp returns,
        // while the test body still looks the definition up. This needs memInit to have run first.
        auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
        std::memcpy(p, b.data(), b.size());
        ASSERT_NE(sprLayoutDefRegister(kLayoutFile, p, uint32_t(b.size())), nullptr);
        gCalledWith.clear();
    }
    void TearDown() override {
        sprResPackReset();
        sprLayoutReset();
    }
};

TEST_F(HudLayoutParts, EachEntrysPartPlaysItsSequenceOnLayerThreeAndIsAttachedToItsSlot) {
    Layout2D* parent = sprLayoutCreateManual(sprLayoutDefFind(kLayoutFile));
    ASSERT_NE(parent, nullptr);
    HudPartArray* element = hudPartArrayCreate(6);
    // An entry gives the array index, the callback, the slot's part id and the sequence. The first
    // one puts a part playing sequence 1 at index 3 and passes it to remember. Index 5 is the last
    // of the six.
    const HudLayoutPartEntry entries[] = {
        {3, remember, kSlotPart, 1},
        {4, remember, 99, 0},  // no such part in the layout: nothing attached, no call
        {5, nullptr, kSlotPart, 0},
    };
    hudLayoutPartsAttach(element, parent, entries, 3, kLayoutFile);
    LayoutPart* a = hudPartArrayGet(element, 3);
    ASSERT_NE(a, nullptr);
    const Layout2D* la = static_cast<const Layout2D*>(a->object);
    EXPECT_EQ(la->sequenceIndex, 1);
    EXPECT_EQ(la->playState, LAYOUT_PLAYING);
    EXPECT_EQ(la->visible, 1);
    EXPECT_EQ(la->layer, 3);
    EXPECT_EQ(a->owner, parent);
    EXPECT_EQ(hudPartArrayGet(element, 4), nullptr);
    LayoutPart* c = hudPartArrayGet(element, 5);
    ASSERT_NE(c, nullptr);
    // Two entries may name the same slot; each gets a part of its own.
    EXPECT_NE(c, a);
    EXPECT_EQ(static_cast<const Layout2D*>(c->object)->sequenceIndex, 0);
    EXPECT_EQ(static_cast<const Layout2D*>(c->object)->layer, 3);
    for (int n : {0, 1, 2}) EXPECT_EQ(hudPartArrayGet(element, n), nullptr) << "entry " << n << " was not named";
    ASSERT_EQ(gCalledWith.size(), 1u) << "only the entry with a callback and a part calls back";
    EXPECT_EQ(gCalledWith[0], a);
    // Three entries add two parts, as the one naming part 99 makes none.
    EXPECT_EQ(parent->partCount, 2u);
    // Another element keeps entries of its own; a slot past its array stores nothing.
    HudPartArray* other = hudPartArrayCreate(2);
    EXPECT_EQ(hudPartArrayGet(other, 1), nullptr);
    const HudLayoutPartEntry past[] = {{2, remember, kSlotPart, 0}, {1, nullptr, kSlotPart, 0}};
    hudLayoutPartsAttach(other, parent, past, 2, kLayoutFile);
    EXPECT_EQ(hudPartArrayGet(other, 0), nullptr) << "slot 2 of two entries went nowhere";
    EXPECT_NE(hudPartArrayGet(other, 1), nullptr);
    EXPECT_EQ(hudPartArrayGet(element, 1), nullptr);
    // The count goes from 2 to 4, so the part for index 2 was made and joined the parent even
    // though the two-entry array could not store it.
    EXPECT_EQ(parent->partCount, 4u);
    // All ones: the first free entry.
    const HudLayoutPartEntry firstFree[] = {{-1, nullptr, kSlotPart, 1}};
    // Index 1 of this array is already taken and index 0 is free, so the part must land at 0;
    // sequence 1 identifies it.
    hudLayoutPartsAttach(other, parent, firstFree, 1, kLayoutFile);
    ASSERT_NE(hudPartArrayGet(other, 0), nullptr);
    EXPECT_EQ(static_cast<const Layout2D*>(hudPartArrayGet(other, 0)->object)->sequenceIndex, 1);
    // No layout, no entries, or no array: nothing.
    const int parts = int(parent->partCount);
    HudPartArray* empty = hudPartArrayCreate(4);
    hudLayoutPartsAttach(empty, nullptr, entries, 3, kLayoutFile);
    hudLayoutPartsAttach(empty, parent, nullptr, 3, kLayoutFile);
    EXPECT_EQ(hudPartArrayGet(empty, 3), nullptr);
    EXPECT_EQ(int(parent->partCount), parts);
    // Comes after the count check because, unlike the calls above, it does add a part to the
    // parent.
    hudLayoutPartsAttach(nullptr, parent, entries, 1, kLayoutFile);  // the part is made, kept nowhere
    hudPartArrayDestroy(empty);
    hudPartArrayDestroy(other);
    hudPartArrayDestroy(element);
}

TEST(HudDigitSprite, TheIndexedTextureHiddenAtItsCornersAndNothingForAnAbsentOne) {
    c9Reset();
    memInit();
    sprReset2D();
    TextTexture digits[3] = {};
    TextTexture* pointers[3];
    // Each texture has its own size, 10x20, 11x21 and 12x22, so the sprite's size shows which
    // index was used. The list holds pointers into these local arrays, which must outlive it.
    for (int i = 0; i < 3; i++) {
        digits[i].width = uint16_t(10 + i);
        digits[i].height = uint16_t(20 + i);
        pointers[i] = &digits[i];
    }
    const TextTexList list{pointers, 3};
    SpriteGroup* g = sprGroupCreate();
    struct Case { const char* what; bool sprite; bool withList; int index; bool set; };
    const Case kCases[] = {
        {"the first texture", true, true, 0, true},   {"the last texture", true, true, 2, true},
        {"past the list", true, true, 3, false},      {"before the list", true, true, -1, false},
        {"no list", true, false, 1, false},           {"no sprite", false, true, 1, false},
    };
    for (const Case& c : kCases) {
        Sprite2D* s = sprGroupAddSprite(g);
        // Shown and given a non-zero rectangle beforehand, so that both hiding the sprite and
        // leaving it untouched can be observed.
        sprSetVisible(s, 1);
        const SprRect start{1, 2, 3, 4};
        sprSetCornerPositions(s, &start);
        float before[16], after[16];
        sprGetCornerPositions(s, before);
        hudDigitSpriteSet(c.sprite ? s : nullptr, c.withList ? &list : nullptr, c.index, 40.0f, -7.0f);
        sprGetCornerPositions(s, after);
        if (!c.set) {
            EXPECT_EQ(s->visible, 1) << c.what;
            EXPECT_EQ(std::memcmp(before, after, sizeof before), 0) << c.what;
            continue;
        }
        EXPECT_EQ(s->visible, 0) << c.what << ": left for the element to show";
        // The expected corners come from the engine's own conversion of position and size, on the
        // same sprite. That overwrites the corners, so the result has to be read into after
        // beforehand. For index 2 the size is 12 by 22.
        const SprRect want{40.0f, -7.0f, float(10 + c.index), float(20 + c.index)};
        const SprRect none{0, 0, 0, 0};
        float wantCorners[16];
        sprSetCornerPositions(s, &want);
        sprGetCornerPositions(s, wantCorners);
        EXPECT_EQ(std::memcmp(after, wantCorners, sizeof after), 0) << c.what;
        // The whole texture: texels (0, 0) to (width, height).
        const uint16_t w = uint16_t(10 + c.index), h = uint16_t(20 + c.index);
        // Corners run left to right, then top to bottom, in texels and not in fractions of the
        // texture: for index 1 they are (0, 0), (11, 0), (0, 21) and (11, 21).
        const uint16_t kUv[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(sprUvWordU(s->uv[k].packed), kUv[k][0]) << c.what << " corner " << k;
            EXPECT_EQ(sprUvWordV(s->uv[k].packed), kUv[k][1]) << c.what << " corner " << k;
        }
        sprSetCornerPositions(s, &none);
    }
    // Added to a group: set at the origin.
    Sprite2D* added = hudDigitSpriteAdd(g, &list, 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->group, g);
    float got[16], want[16];
    sprGetCornerPositions(added, got);
    Sprite2D* ref = sprGroupAddSprite(g);
    const SprRect origin{0, 0, 11, 21};
    sprSetCornerPositions(ref, &origin);
    sprGetCornerPositions(ref, want);
    EXPECT_EQ(std::memcmp(got, want, sizeof got), 0);
    EXPECT_EQ(added->visible, 0);
}

TEST(HudTeamFlash, ColourPanelsOfBothSidesRiseToFullAndThePartGoesAtTheEnd) {
    c9Reset();
    memInit();
    hudWork.list = listHeaderAlloc();
    // Both sides get the same id, so the difference in colour checked below cannot come from
    // differing team ids.
    mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = 0xFFFF;
    hudTeamFlashStart();
    EXPECT_EQ(fxMasks.created & FX_PART_PANELS, uint32_t(FX_PART_PANELS)) << "the part is made at the start";
    EXPECT_EQ(fxMasks.draw & FX_PART_PANELS, 0u) << "and drawn from the first step";
    mmHudElementsUpdate();
    EXPECT_EQ(fxFlashLayer.mode, 2);
    // Read as position and size, the two rectangles mirror each other about x = 0: one covers
    // -2500 to -500 and the other 500 to 2500, leaving a gap of 1000 between them.
    const float kRects[2][4] = {{-2500, -1000, 2000, 2000}, {500, -1000, 2000, 2000}};
    for (int side = 0; side < 2; side++) {
        uint8_t want[4];
        hudTeamColour(side, want);
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(fxFlashLayer.colour[side][k], want[k]) << "side " << side << " byte " << k;
            EXPECT_EQ(fxFlashLayer.rect[side][k], kRects[side][k]) << "side " << side << " " << k;
        }
    }
    EXPECT_NE(std::memcmp(fxFlashLayer.colour[0], fxFlashLayer.colour[1], 4), 0) << "the two sides are told apart";
    EXPECT_EQ(fxMasks.draw & FX_PART_PANELS, uint32_t(FX_PART_PANELS));
    EXPECT_EQ(fxMasks.step & FX_PART_PANELS, uint32_t(FX_PART_PANELS));
    // The panels' intensity is the tween's, frame by frame, up to 96.
    int16_t last = fxFlashLayer.intensity;
    // Strictly between the ends after one update, which proves that the rise takes several frames
    // and does not jump to full.
    EXPECT_GT(last, 0);
    EXPECT_LT(last, 96);
    for (int i = 0; i < 20; i++) {
        mmHudElementsUpdate();
        EXPECT_EQ(fxFlashLayer.intensity, hudTeamFlashIntensity()) << "frame " << i;
        // Equality is allowed because the value rests at 96 once reached; it has to get there
        // within these 20 further frames.
        EXPECT_GE(fxFlashLayer.intensity, last);
        last = fxFlashLayer.intensity;
    }
    EXPECT_EQ(fxFlashLayer.intensity, 96);
    hudTeamFlashEndRequest();
    // The limit of 60 frames keeps the test from hanging if the flash never ends; the check after
    // the loop then reports it.
    for (int i = 0; i < 60 && hudTeamFlashActive(); i++) mmHudElementsUpdate();
    EXPECT_EQ(hudTeamFlashActive(), 0);
    EXPECT_EQ(fxFlashLayer.intensity, 0) << "faded out";
    EXPECT_EQ(fxMasks.created & FX_PART_PANELS, 0u) << "the part is removed";
    EXPECT_EQ(fxMasks.draw & FX_PART_PANELS, 0u);
    EXPECT_EQ(fxMasks.step & FX_PART_PANELS, 0u);
    // The panels are two: a third index changes nothing.
    const FxFlashLayer before = fxFlashLayer;
    const uint8_t red[4] = {255, 0, 0, 255};
    // Indices 2 and -1 lie on either side of the valid pair 0 and 1. An unchecked write would land
    // outside the panel's own entry, so both arrays and the intensity are compared with the copy.
    for (int index : {2, -1}) {
        fxLayerSetColour(index, red);
        fxLayerSetColourRect(index, 1, 2, 3, 4);
    }
    EXPECT_EQ(std::memcmp(before.colour, fxFlashLayer.colour, sizeof before.colour), 0);
    EXPECT_EQ(std::memcmp(before.rect, fxFlashLayer.rect, sizeof before.rect), 0);
    EXPECT_EQ(before.intensity, fxFlashLayer.intensity);
}

}  // namespace
