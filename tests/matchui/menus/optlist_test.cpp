// The option list's drawing over a real layout: the arrows beside the
// cursor row's value (anchor, right-hand limit, hidden ends), the values'
// parts by the records in use, the cursor bar's place.
#include "matchui/menus/optlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "matchui/menus/support.h"
#include "pack.h"
#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "uilayout.h"
#include "ui/arrow.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// The rating chart's layout lends the test its parts: sequence 1 five text
// parts, sequence 2 slots 0..5.
constexpr uint32_t kChart = 0x10289;

class OptionListLayout : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        for (const UiLayout& l : uiLayouts())
            if (l.fileId == MN_ARROW_DEF || l.fileId == kChart) {
                const PackBytes b = uiLayoutFile(l);
                auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
                std::memcpy(p, b.data(), b.size());
                ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
            }
        anchors = sprLayoutCreate(sprLayoutDefFind(kChart));
        texts = sprLayoutCreate(sprLayoutDefFind(kChart));
        ASSERT_NE(anchors, nullptr);
        ASSERT_NE(texts, nullptr);
        sprLayoutSetSequence(anchors, 2);
        sprLayoutSetSequence(texts, 1);
        for (Layout2D*& l : slots) l = nullptr;
        slots[OPT_SLOT_ANCHORS] = anchors;
        s = OptionListState{};
        s.slots = slots;
        for (int k = 0; k < OPT_ITEMS; k++) s.items[k] = OptionItem{2, 2, 0, 0, 4, 4, 0, 0, 1, 0};
        mmArrowSlotCreate(0, 2);
        mmArrowSlotCreate(1, 3);
    }
    void TearDown() override {
        for (LayoutPart*& p : mmTextParts) p = nullptr;
        sprLayoutReset();
    }
    Layout2D* anchors = nullptr;
    Layout2D* texts = nullptr;
    Layout2D* slots[OPT_SLOTS] = {};
    OptionListState s{};
};

TEST_F(OptionListLayout, ArrowsSitBesideTheValueAtTheRowsAnchor) {
    s.row = 1;
    mmTextParts[MM_TEXT_VALUE0] = sprLayoutAddTextPart(texts, 0, "");
    mmOptListPlaceArrows(&s);
    float r[4];
    ASSERT_NE(sprLayoutGetPartRect(anchors, 1 + OPT_ARROW_ANCHOR_BASE, r), nullptr);
    float lx, ly, rx, ry;
    mmArrowSlotGetXY(0, &lx, &ly);
    mmArrowSlotGetXY(1, &rx, &ry);
    EXPECT_EQ(lx, r[0] - 3.0f);
    EXPECT_EQ(ly, r[1]);
    EXPECT_EQ(rx, r[0] - 6.0f + 15.0f) << "an empty value: the gap of -6 and 15";
    EXPECT_EQ(ry, r[1]);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 1);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 1);
}

TEST_F(OptionListLayout, RightArrowPastTheLimitMovesToIt) {
    s.row = 3;
    const float far[4] = {300.0f, 0.0f, 0.0f, 1.0f};
    sprLayoutSetPosition(anchors, far);
    mmTextParts[MM_TEXT_VALUE0 + 2] = sprLayoutAddTextPart(texts, 2, "");
    mmOptListPlaceArrows(&s);
    float rx, ry;
    mmArrowSlotGetXY(1, &rx, &ry);
    EXPECT_EQ(rx, OPT_ARROW_RIGHT_AT);
}

TEST_F(OptionListLayout, EndsAndTheClosingRowHideTheirArrows) {
    s.row = 2;
    s.items[2].value = 4;  // at the maximum, no wrap
    mmTextParts[MM_TEXT_VALUE0 + 1] = sprLayoutAddTextPart(texts, 1, "");
    mmOptListPlaceArrows(&s);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 1);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 0);
    s.row = 0;
    mmOptListPlaceArrows(&s);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 0);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 0);
}

TEST_F(OptionListLayout, ValuesShowForUsedRecordsOnly) {
    for (int row = 1; row <= 5; row++) mmTextParts[MM_TEXT_VALUE0 + row - 1] = sprLayoutAddTextPart(texts, uint32_t(row - 1), "v");
    s.items[3].used = 0;
    mmOptListDrawValues(nullptr, &s);
    for (int row = 1; row <= 5; row++)
        EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + row - 1])), row == 3 ? 0 : 1) << row;
    s.items[3].used = 1;
    s.page = 1;
    s.items[13 + 5].used = 0;
    mmOptListDrawValues(nullptr, &s);
    EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + 4])), 0) << "page 1's row 5 is record 18";
    EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + 2])), 1);
}

TEST(OptionListCursor, RowsStepByThePartsHeight) {
    const float rows[4] = {-120.0f, -80.0f, 300.0f, 18.0f}, size[4] = {5.0f, 6.0f, 340.0f, 20.0f};
    float out[4];
    mmOptListCursorRect(rows, size, 0, out);
    EXPECT_EQ(out[0], -120.0f);
    EXPECT_EQ(out[1], -80.0f);
    EXPECT_EQ(out[2], 340.0f);
    EXPECT_EQ(out[3], 20.0f);
    mmOptListCursorRect(rows, size, 13, out);
    EXPECT_EQ(out[1], -80.0f + 13 * 18.0f);
}

}  // namespace
