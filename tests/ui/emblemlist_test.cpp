// Emblem lists: shared cache records, the picture table's texture numbers,
// full lists, database ids, the second names and the composite setting.
#include <gtest/gtest.h>

#include "runtime/memory.h"
#include "render/texobj.h"
#include "runtime/texture.h"
#include "support/reset.h"
#include "ui/emblem.h"
#include "ui/sprite.h"

namespace {

class EmblemLists : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        texRegistryTerm();
    }
    void TearDown() override {
        EXPECT_EQ(sprEmblemListLiveCount(), 0);
        EXPECT_EQ(sprEmblemCacheLiveCount(), 0);
    }
};

TEST_F(EmblemLists, TwoListsShareOneRecordUntilBothLetGo) {
    EmblemList* a = sprEmblemListCreate(2);
    EmblemList* b = sprEmblemListNew(2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(sprEmblemListAdd(a, EMB_SIZE_SMALL, 5), 1);
    EXPECT_EQ(sprEmblemListAdd(b, EMB_SIZE_SMALL, 5), 1);
    EXPECT_EQ(sprEmblemCacheRefs(5, 0), 2);
    EXPECT_EQ(sprEmblemCacheLiveCount(), 1) << "one texture for both";
    const uint32_t number = sprEmblemListGetTexNumber(a, 5, 0, nullptr);
    EXPECT_EQ(sprEmblemListGetTexNumber(b, 5, 0, nullptr), number);
    sprEmblemListDelete(a);
    EXPECT_EQ(sprEmblemCacheRefs(5, 0), 1);
    EXPECT_NE(TexGetHandle(number), nullptr) << "the other list keeps the texture";
    EXPECT_EQ(sprEmblemListUsed(b), 1);
    sprEmblemListFree(b);
    EXPECT_EQ(TexGetHandle(number), nullptr);
}

TEST_F(EmblemLists, TextureNumbersByPictureRange) {
    struct Case {
        uint32_t id;
        uint32_t small, big;
    };
    const Case kCases[] = {
        {284, 29000, 29150}, {300, 29016, 29166}, {433, 29149, 29299}, {434, 29301, 29302},
        {435, 29303, 29304}, {448, 29305, 29305}, {449, 29306, 29306}, {450, 0, 0}, {9999, 0, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(sprEmblemTextureNumber(c.id, 0), c.small) << c.id;
        EXPECT_EQ(sprEmblemTextureNumber(c.id, 1), c.big) << c.id;
    }
    EmblemList* l = sprEmblemListCreate(2);
    EXPECT_EQ(sprEmblemListAddPicture(l, 300, 1), 29166u);
    EXPECT_EQ(sprEmblemListAddPicture(l, 300, 0), 29016u);
    SprRect r{};
    EXPECT_EQ(sprEmblemListGetPictureTexNumber(l, 300, 1, &r), 29166u);
    EXPECT_FLOAT_EQ(r.w, 64.0f);
    EXPECT_EQ(sprEmblemListRemovePicture(l, 300, 1), 0) << "the last holder let go";
    EXPECT_EQ(sprEmblemListGetPictureTexNumber(l, 300, 1, nullptr), 0u);
    EXPECT_EQ(sprEmblemListAddPicture(l, 450, 1), 0u) << "no picture";
    EXPECT_EQ(sprEmblemListUsed(l), 1) << "a failed add leaves its entry free";
    sprEmblemListFree(l);
}

TEST_F(EmblemLists, AFullListRefusesAndChangesNothing) {
    EmblemList* l = sprEmblemListCreate(1);
    ASSERT_EQ(sprEmblemListAdd(l, EMB_SIZE_BIG, 7), 1);
    EXPECT_EQ(sprEmblemListAdd(l, EMB_SIZE_BIG, 8), 0);
    EXPECT_EQ(sprEmblemListAddPicture(l, 8, 1), 0u);
    EXPECT_EQ(sprEmblemListCount(l), 1);
    EXPECT_EQ(sprEmblemCacheRefs(8, 1), 0);
    EXPECT_EQ(sprEmblemCacheRefs(7, 1), 1);
    sprEmblemListFree(l);
    EXPECT_EQ(sprEmblemListCreate(0), nullptr);
}

TEST_F(EmblemLists, DatabaseIdsPickTheNeutralEmblemOrNone) {
    EmblemList* l = sprEmblemListCreate(3);
    EXPECT_EQ(sprEmblemListAddByDbId(l, EMB_SIZE_BIG, 65535), 1);
    EXPECT_EQ(sprEmblemCacheRefs(108, 1), 1) << "65535 is the neutral emblem 108";
    EXPECT_EQ(sprEmblemListGetByDbIdTexNumber(l, 65535, 1, nullptr), sprEmblemTextureNumber(108, 1));
    EXPECT_EQ(sprEmblemListAddByDbId(l, EMB_SIZE_BIG, 111), 0) << "ids from 111 give no picture";
    EXPECT_EQ(sprEmblemListAddByDbId(l, EMB_SIZE_SMALL, 40), 1);
    EXPECT_EQ(sprEmblemCacheRefs(40, 0), 1);
    EXPECT_EQ(sprEmblemListRemoveByDbId(l, EMB_SIZE_BIG, 65535), 0);
    EXPECT_EQ(sprEmblemCacheRefs(108, 1), 0);
    EXPECT_EQ(sprEmblemListRemoveByDbId(l, EMB_SIZE_BIG, 65535), 0) << "not in the list";
    EXPECT_EQ(sprEmblemListCount(l), 1);
    sprEmblemListFree(l);
}

TEST_F(EmblemLists, CompositesNeedAValidSetting) {
    EmblemList* l = sprEmblemListCreate(2);
    EXPECT_EQ(sprEmblemGetComposite()->baseId, 450u);
    EXPECT_EQ(sprEmblemListAdd(l, EMB_SIZE_BIG, 448), 0) << "base 450: nothing to make it from";
    EXPECT_EQ(sprEmblemListCount(l), 0);
    const uint8_t colours[2][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    struct Case {
        uint32_t base;
        int variant;
        bool colours;
        int stored;
    };
    const Case kCases[] = {{450, 0, true, 0}, {120, 12, true, 0}, {120, -1, true, 0}, {120, 3, false, 0}, {449, 11, true, 1}, {120, 3, true, 1}};
    for (const Case& c : kCases)
        EXPECT_EQ(sprEmblemSetComposite(c.base, c.variant, c.colours ? colours : nullptr), c.stored) << c.base << " " << c.variant;
    EXPECT_EQ(sprEmblemGetComposite()->baseId, 120u);
    EXPECT_EQ(sprEmblemGetComposite()->variant, 3);
    EXPECT_EQ(sprEmblemGetComposite()->colours[1][2], 255);
    EXPECT_EQ(sprEmblemListAddPicture(l, 448, 1), 29305u);
    sprEmblemListFree(l);
    sprEmblemCompositeReset();
    const EmblemComposite* c = sprEmblemGetComposite();
    EXPECT_EQ(c->baseId, 450u);
    EXPECT_EQ(c->variant, 0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(c->colours[0][i] | c->colours[1][i], 0) << i;
}

}  // namespace
