// Loaded pictures and picture sets: a picture's texture under its id with the
// table's palette and the unpacked image; refusals; use counts and their
// limits; the fixed pool running out; frees of unknown or shown pictures;
// sets sharing pictures, removing entries, the release after the update pass,
// and the set's rebuild, queueing and draw.
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pack.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "ui/atlas.h"
#include "ui/drawlayer.h"
#include "ui/texreg.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// The generated atlases, built once: {32 x 32, 64 x 64}.
const std::vector<uint8_t>& atlasFile(int row) {
    // The array holds one vector per row and is never resized, so the returned reference stays
    // valid. An empty vector stands for not built yet: the first call for a row packs the atlas
    // and later calls reuse the bytes.
    static std::vector<uint8_t> files[2];
    if (files[row].empty()) {
        std::string err;
        PackBytes out;
        EXPECT_TRUE(uiAtlasBuild(uiAtlases()[size_t(row)], "/usr/share/fonts/truetype", out, err)) << err;
        files[row].assign(out.begin(), out.end());
    }
    return files[row];
}

// Slot 1 holds the 32 x 32 atlas for every test here; a test that needs the 64 x 64 one stores it
// in slot 2 itself. Sets made through set() are remembered and destroyed at the end.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The order counts: store() takes a buffer from memAlloc and puts it in an atlas slot, so
        // memInit and sprAtlasInit, which sets up slots 0 to 2, have to run before it.
        c9Reset();
        memInit();
        mnCoreInit();
        sprAtlasInit(3, sprAtlasShipped);
        store(1, 0);
    }
    void TearDown() override {
        for (PictureSet* s : sets) sprPictureSetDestroy(s);
    }
    void store(int slot, int row) {
        const std::vector<uint8_t>& f = atlasFile(row);
        // The slot gets a heap copy rather than the cached bytes, so whatever the atlas code does
        // to its buffer cannot reach the file that later tests load.
        auto* p = static_cast<uint8_t*>(memAlloc(f.size()));
        std::memcpy(p, f.data(), f.size());
        ASSERT_EQ(sprAtlasStore(slot, p, uint32_t(f.size())), 1);
    }
    // A set made here must not be destroyed by the test as its normal course, since TearDown does
    // it. A manual set has no update node, so its update has to be called by hand.
    PictureSet* set(bool manual = false) {
        sets.push_back(manual ? sprPictureSetCreateManual() : sprPictureSetCreate());
        return sets.back();
    }
    std::vector<PictureSet*> sets;
};

TEST_F(Pictures, ALoadedPictureIsItsImageUnderItsId) {
    PictureRecord* p = sprPictureLoad(1, 5, 1);
    ASSERT_NE(p, nullptr);
    // The id is the slot's base, the table's first number and the code. Slot 1 starts at 27000 and
    // slot 2 at 27550; tables 0, 1 and 2 start at 0, 111 and 284. Here 27000 + 111 + 5 = 27116.
    EXPECT_EQ(p->textureId, 27000u + 111u + 5u);
    ASSERT_EQ(sprTexFind(27116), p->texture);
    EXPECT_EQ(sprTexKind(p->texture), 2) << "8-bit";
    EXPECT_EQ(sprTexWidth(p->texture), 32);
    EXPECT_EQ(sprTexHeight(p->texture), 32);
    EXPECT_EQ(p->width, 32);
    EXPECT_EQ(p->height, 32);
    // Loading alone is no use. The count rises with sprPictureAddRef or when a set gets an entry,
    // so a picture that was just loaded can be freed at once.
    EXPECT_EQ(p->useCount, 0);
    // The texels are the picture as it unpacks, the palette the table's.
    std::vector<uint8_t> px(32 * 32);
    // The expected texels come from the same slot, code and table through the unpacker. The
    // texture is 8-bit, so one byte per texel makes 32 * 32 = 1024 bytes.
    ASSERT_EQ(sprPictureRender(1, sprAtlasFindPicture(1, 5, 1), px.data(), px.size()), 1);
    EXPECT_EQ(std::memcmp(texGetPixelData(p->texture->texture), px.data(), px.size()), 0);
    // Table 1's own palette is compared, four bytes to a colour, at the first entries and at the
    // last one, 255.
    const uint8_t* pal = sprAtlasPalette(1, 1);
    for (uint32_t i : {0u, 1u, 2u, 255u})
        EXPECT_EQ(std::memcmp(texGetPaletteEntry(p->texture->texture, i), pal + 4 * i, 4), 0) << "colour " << i;
    const float* uv = sprPictureCellUv(p);
    const uint16_t* rect = sprPictureCellRect(p);
    ASSERT_NE(uv, nullptr);
    ASSERT_NE(rect, nullptr);
    // The picture is a single cell that fills its texture, so its far texture coordinates are 1.0
    // and its size in texels is the full 32.
    EXPECT_EQ(uv[2], 1.0f);
    EXPECT_EQ(uv[3], 1.0f);
    EXPECT_EQ(rect[2], 32);
    EXPECT_EQ(rect[3], 32);
    EXPECT_EQ(sprPictureListFirst(), p);
    EXPECT_EQ(sprPictureListFind(1, 5, 1), p);
    // A lookup has to match slot, code and table together; each of these three misses differs from
    // the loaded picture in just one of them.
    EXPECT_EQ(sprPictureListFind(1, 5, 0), nullptr);
    EXPECT_EQ(sprPictureListFind(2, 5, 1), nullptr);
    EXPECT_EQ(sprPictureListFind(1, 6, 1), nullptr);
    // A second picture of another table in the same slot: a different texture.
    PictureRecord* q = sprPictureLoad(1, 5, 2);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->textureId, 27000u + 284u + 5u);
    EXPECT_EQ(p->next, q) << "appended in load order";
    EXPECT_EQ(sprPictureLiveCount(), 2);
}

TEST_F(Pictures, LoadsThatCannotBeAreRefused) {
    ASSERT_NE(sprPictureLoad(1, 0, 0), nullptr);
    struct Case {
        const char* what;
        int slot;
        uint32_t code;
        int table;
    };
    // The limits follow from the id layout. Table 0 has codes 0 to 110, because code 111 would
    // give 27111, the id of table 1's code 0. Table 2 starts at 284 and ends before 296, so 11 is
    // its last code and 12 is refused.
    const Case kCases[] = {
        {"loaded already: its id is taken", 1, 0, 0},
        {"a slot without a file", 0, 0, 0},
        {"a slot not loaded", 2, 0, 0},
        {"a slot past the count", 3, 0, 0},
        {"a negative slot", -1, 0, 0},
        {"no atlas table for run-time pictures", 1, 0, 3},
        {"a negative table", 1, 0, -1},
        {"a code past its table's range", 1, 111, 0},
        {"a code past the last table's range", 1, 12, 2},
    };
    for (const Case& c : kCases) EXPECT_EQ(sprPictureLoad(c.slot, c.code, c.table), nullptr) << c.what;
    EXPECT_EQ(sprPictureLiveCount(), 1) << "nothing else was kept";
    EXPECT_EQ(sprTexFind(27000 + 111), nullptr) << "nor registered";
    // An id someone else registered is not taken over.
    void* t = texCreate(nullptr, 27000 + 7, TEXK_8BIT, 8, 8);
    ASSERT_NE(sprTexRegister(t), nullptr);
    EXPECT_EQ(sprPictureLoad(1, 7, 0), nullptr);
}

TEST_F(Pictures, UseCountsStopAtTheirEnds) {
    PictureRecord* p = sprPictureLoad(1, 3, 0);
    ASSERT_NE(p, nullptr);
    // A successful call returns the new count. 0 is therefore free to mean a refusal, since a use
    // that was added gives at least 1.
    for (int i = 1; i <= 255; i++) ASSERT_EQ(sprPictureAddRef(p), i);
    EXPECT_EQ(sprPictureAddRef(p), 0) << "a 256th use would wrap the byte to no use";
    EXPECT_EQ(p->useCount, 255);
    // Release returns the uses that are left, so the last good call and a refused one both give 0.
    // The field itself is read afterwards to show that it did not wrap to 255.
    for (int i = 254; i >= 0; i--) ASSERT_EQ(sprPictureRelease(p), i);
    EXPECT_EQ(sprPictureRelease(p), 0) << "no use left to drop";
    EXPECT_EQ(p->useCount, 0);
    // A zeroed record outside the list shows that a record is judged by being loaded, not by a
    // non-null pointer: both calls refuse it and leave its count alone.
    PictureRecord stranger{};
    EXPECT_EQ(sprPictureAddRef(&stranger), 0);
    EXPECT_EQ(sprPictureRelease(&stranger), 0);
    EXPECT_EQ(stranger.useCount, 0) << "an unknown record is not touched";
    EXPECT_EQ(sprPictureAddRef(nullptr), 0);
    EXPECT_EQ(sprPictureCellUv(&stranger), nullptr);
    EXPECT_EQ(sprPictureCellRect(nullptr), nullptr);
}

TEST_F(Pictures, FreeReleasesTheTextureOnlyOfAKnownUnusedPicture) {
    PictureRecord* a = sprPictureLoad(1, 1, 0);
    PictureRecord* b = sprPictureLoad(1, 2, 0);
    PictureRecord* c = sprPictureLoad(1, 3, 0);
    ASSERT_TRUE(a && b && c);
    // One use on b is enough to block the free. The same call succeeds once the use is released,
    // so the count is the reason for the first refusal.
    sprPictureAddRef(b);
    EXPECT_EQ(sprPictureFree(b), 0) << "an entry still shows it";
    EXPECT_NE(sprTexFind(b->textureId), nullptr);
    sprPictureRelease(b);
    ASSERT_EQ(sprPictureFree(b), 1);
    EXPECT_EQ(sprTexFind(27002), nullptr) << "the texture went with it";
    // The list is linked both ways, so taking out the middle record has to mend a's next and c's
    // prev. Checking one direction would miss a broken other one.
    EXPECT_EQ(a->next, c) << "unlinked from between its neighbours";
    EXPECT_EQ(c->prev, a);
    EXPECT_EQ(sprPictureFree(b), 0) << "freed already";
    PictureRecord stranger{};
    // The stranger borrows a's texture on purpose: a free that went by the record's contents would
    // release a texture that a still shows.
    stranger.texture = a->texture;
    EXPECT_EQ(sprPictureFree(&stranger), 0) << "not a loaded picture";
    EXPECT_NE(sprTexFind(27001), nullptr) << "and a's texture stays";
    EXPECT_EQ(sprPictureFree(nullptr), 0);
    ASSERT_EQ(sprPictureFree(c), 1);
    EXPECT_EQ(a->next, nullptr) << "the last one gone";
    ASSERT_EQ(sprPictureFree(a), 1);
    EXPECT_EQ(sprPictureListFirst(), nullptr);
    EXPECT_EQ(sprPictureLiveCount(), 0);
    // The freed id loads again.
    EXPECT_NE(sprPictureLoad(1, 2, 0), nullptr);
}

TEST_F(Pictures, AFullPoolRefusesTheNextPicture) {
    store(2, 1);
    int loaded = 0;
    // Two atlases offer 2 * 296 = 592 ids, taken in ascending order until the pool is full. The
    // refusal below needs slot 2's id 295 to be still unloaded, so SPR_PICTURE_MOST has to stay
    // below 592.
    for (int slot = 1; slot <= 2 && loaded < SPR_PICTURE_MOST; slot++)
        for (uint32_t id = 0; id < 296 && loaded < SPR_PICTURE_MOST; id++) {
            // Turns a running id into table and code: 0 to 110 is table 0, 111 to 283 table 1, the
            // rest table 2. Id 115, for example, becomes table 1, code 115 - 111 = 4.
            const int table = id < 111 ? 0 : id < 284 ? 1 : 2;
            ASSERT_NE(sprPictureLoad(slot, id - sprPictureTableBase(table), table), nullptr) << slot << " " << id;
            loaded++;
        }
    ASSERT_EQ(sprPictureLiveCount(), SPR_PICTURE_MOST);
    // The next one (slot 2, table 2, code 11) finds no record.
    EXPECT_EQ(sprPictureLoad(2, 11, 2), nullptr);
    EXPECT_EQ(sprTexFind(27550 + 284 + 11), nullptr) << "and leaves no texture behind";
    PictureSet* s = set();
    // Adding to a set loads the picture when it is not there yet, so a full pool shows up here
    // too: no entry is made and the count stays 0.
    EXPECT_EQ(sprPictureSetAdd(s, 2, 11, 2), nullptr);
    EXPECT_EQ(s->count, 0);
    // One freed, one loads.
    ASSERT_EQ(sprPictureFree(sprPictureListFirst()), 1);
    EXPECT_NE(sprPictureLoad(2, 11, 2), nullptr);
}

TEST_F(Pictures, SetsShareOnePictureAndTheReleaseFreesItAfterTheLastEntry) {
    PictureSet* s = set();
    PictureSet* t = set();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->visible, 1);
    EXPECT_EQ(s->dirty, 255);
    // A new set starts with all dirty bits on. Clearing them lets the next check see the one bit
    // that the add itself sets.
    s->dirty = 0;
    PictureEntry* e1 = sprPictureSetAdd(s, 1, 9, 1);
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(s->count, 1);
    EXPECT_EQ(s->dirty, SPR_PICTURE_DIRTY_MEMBERS);
    PictureEntry* e2 = sprPictureSetAdd(s, 1, 10, 1);
    PictureEntry* e3 = sprPictureSetAdd(t, 1, 9, 1);
    ASSERT_TRUE(e2 && e3);
    EXPECT_EQ(e1->picture, e3->picture) << "one picture for both sets";
    // Uses are counted per entry: e1 and e3 sit in different sets but show the same record. e2 has
    // another code, so two pictures are live in all.
    EXPECT_EQ(e1->picture->useCount, 2);
    EXPECT_EQ(sprPictureLiveCount(), 2);
    // An entry's defaults: white, unscaled, its corners the picture's cell.
    EXPECT_EQ(e1->colour[0], 255);
    EXPECT_EQ(e1->colour[3], 255);
    EXPECT_EQ(e1->packetColour[3], 128) << "the console copy";
    EXPECT_EQ(e1->scale[0], 1.0f);
    // Corners run top left, top right, bottom left, bottom right, so corner 3 carries the full 32
    // x 32 size while corner 1 stays at the top and corner 2 at the left.
    EXPECT_EQ(e1->corners[3].x, 32.0f);
    EXPECT_EQ(e1->corners[3].y, 32.0f);
    EXPECT_EQ(e1->corners[1].y, 0.0f);
    EXPECT_EQ(e1->corners[2].x, 0.0f);
    EXPECT_EQ(e1->dirty, SPR_PICTURE_DIRTY_GEOMETRY);
    // Removing: the entry that followed comes back; other sets' entries and
    // strangers are refused.
    EXPECT_EQ(sprPictureSetRemove(s, e3), nullptr) << "an entry of another set";
    EXPECT_EQ(t->count, 1);
    PictureEntry stranger{};
    EXPECT_EQ(sprPictureSetRemove(s, &stranger), nullptr);
    EXPECT_EQ(s->count, 2);
    EXPECT_EQ(sprPictureSetRemove(nullptr, e1), nullptr) << "no set";
    // Null is the answer to a refusal and also to removing the last entry, so the return value
    // cannot tell them apart. The set's count is read again to show that nothing was removed.
    EXPECT_EQ(sprPictureSetRemove(s, nullptr), nullptr);
    EXPECT_EQ(s->count, 2);
    EXPECT_EQ(s->first, e1);
    EXPECT_EQ(sprPictureSetRemove(s, e1), e2);
    EXPECT_EQ(s->first, e2);
    EXPECT_EQ(s->count, 1);
    // The record is fetched before e3 is removed, because the checks after the removal can no
    // longer go through the entry.
    PictureRecord* shared = e3->picture;
    EXPECT_EQ(shared->useCount, 1);
    sprUpdateAll();
    EXPECT_EQ(sprPictureListFind(1, 9, 1), shared) << "still shown by the other set";
    EXPECT_EQ(sprPictureSetRemove(t, e3), nullptr) << "the last entry: nothing followed";
    EXPECT_EQ(t->first, nullptr);
    EXPECT_EQ(t->last, nullptr);
    EXPECT_EQ(sprPictureListFind(1, 9, 1), shared) << "freed only by the release";
    // The counter is read before the pass, so the test shows that one sprUpdateAll runs the
    // release step exactly once, whatever ran earlier.
    const uint32_t calls = sprPictureReleaseCalls();
    sprUpdateAll();
    EXPECT_EQ(sprPictureReleaseCalls(), calls + 1);
    EXPECT_EQ(sprPictureListFind(1, 9, 1), nullptr);
    EXPECT_EQ(sprTexFind(27000 + 111 + 9), nullptr);
    EXPECT_NE(sprPictureListFind(1, 10, 1), nullptr);
    // A kept picture outlives its entries.
    e2->picture->keep = 1;
    sprPictureSetRemove(s, e2);
    sprUpdateAll();
    EXPECT_NE(sprPictureListFind(1, 10, 1), nullptr);
    EXPECT_EQ(sprPictureLiveCount(), 1);
}

TEST_F(Pictures, DestroyingASetDropsItsUses) {
    // Made without the set() helper, since this test destroys the set itself and TearDown should
    // not get it as well.
    PictureSet* s = sprPictureSetCreate();
    ASSERT_NE(sprPictureSetAdd(s, 1, 1, 0), nullptr);
    // The same picture twice in one set makes two entries and two uses, so the destroy has to drop
    // one use for each entry.
    ASSERT_NE(sprPictureSetAdd(s, 1, 1, 0), nullptr);
    PictureRecord* p = sprPictureListFind(1, 1, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->useCount, 2);
    sprPictureSetDestroy(s);
    // Reading p is still valid here: destroying the set lowers the count, and the record stays
    // until the release step on the next line.
    EXPECT_EQ(p->useCount, 0);
    sprPictureListReleaseStep();
    EXPECT_EQ(sprPictureLiveCount(), 0);
    sprUpdateAll();  // its update callback went with it
    EXPECT_EQ(sprPictureSetAdd(s, 1, 1, 0), nullptr) << "a destroyed set takes nothing";
    sprPictureSetDestroy(s);  // twice is harmless
}

TEST_F(Pictures, FreeingARunTimePictureClearsItsInUseByte) {
    // Run-time pictures are not unpacked from an atlas table: one stands in here.
    PictureRecord* p = sprPictureLoad(1, 9, 0);
    ASSERT_NE(p, nullptr);
    // The table is changed after the load so that the free takes the run-time path. The code is 9,
    // so byte 9 of slot 1 must be cleared, while byte 8, set by hand, must survive.
    p->table = SPR_PICTURE_RUNTIME_TABLE;
    PictureAtlas* a = sprAtlasGetSlot(1);
    a->runtimeUsed[9] = 1;
    a->runtimeUsed[8] = 1;
    ASSERT_EQ(sprPictureFree(p), 1);
    EXPECT_EQ(a->runtimeUsed[9], 0);
    EXPECT_EQ(a->runtimeUsed[8], 1) << "only its own";
    PictureRecord* atlasPicture = sprPictureLoad(1, 8, 0);
    ASSERT_NE(atlasPicture, nullptr);
    ASSERT_EQ(sprPictureFree(atlasPicture), 1);
    EXPECT_EQ(a->runtimeUsed[8], 1) << "an atlas picture of the same code holds no byte";
}

TEST_F(Pictures, ASetDrawsItsPictureAsASpriteOfTheSameTextureDoes) {
    ASSERT_EQ(c9OpenDevice(512, 448, true), HG_OK);
    pcSetRenderSize(512, 448);
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    PictureSet* s = set();
    PictureEntry* e = sprPictureSetAdd(s, 1, 5, 1);
    ASSERT_NE(e, nullptr);
    sprPictureSetPosition(s, -16.0f, -16.0f, 10.0f, 1.0f);
    // No update pass runs in this test, so the corners have to be projected by hand before the
    // draw.
    sprPictureSetRebuild(s);
    SpriteGroup* g = sprGroupCreate();
    sprGroupSetMode(g, SPR_MODE_TEXTURED);
    sprGroupSetZ(g, 10.0f);
    Sprite2D* sp = sprGroupAddSprite(g);
    const SprRect r{-16.0f, -16.0f, 32.0f, 32.0f};
    sprSetCornerPositions(sp, &r);
    sprSetTexture(sp, e->picture->texture);
    sprGroupRebuild(g);
    // Both frames go through the same clear, scene and read-back, so any difference between the
    // two images comes from the draw call passed in.
    auto draw = [](auto drawIt) {
        hostGfxBeginScene();
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
        drawIt();
        hostGfxEndScene();
        std::vector<uint32_t> out(512 * 448);
        EXPECT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), out.data(), out.size()));
        return out;
    };
    const std::vector<uint32_t> picture = draw([&] { sprPictureSetDraw(s); });
    const std::vector<uint32_t> sprite = draw([&] { sprGroupDraw(g); });
    sprGroupDestroy(g);
    int lit = 0;
    // The mask drops alpha, as the clear to opaque black would otherwise count each pixel as lit.
    for (uint32_t v : picture) lit += (v & 0xffffffu) != 0;
    // Two black frames would be equal as well, so more than 32 * 32 / 4 = 256 coloured pixels are
    // required before the comparison means anything.
    EXPECT_GT(lit, 32 * 32 / 4) << "the picture shows";
    EXPECT_EQ(picture, sprite) << "the same texels at the same places, the cell's corners on the picture's";
}

TEST_F(Pictures, RebaseMovesEveryTextureNumber) {
    PictureRecord* a = sprPictureLoad(1, 0, 0);
    PictureRecord* b = sprPictureLoad(1, 4, 1);
    ASSERT_TRUE(a && b);
    // Each number moves by the difference of the two bases, 550, and keeps its table and code
    // part: b goes from 27115 to 27665. The second call shows that it works downwards too.
    sprPictureListRebase(27000, 27550);
    EXPECT_EQ(a->textureId, 27550u);
    EXPECT_EQ(b->textureId, 27550u + 115u);
    sprPictureListRebase(27550, 27000);
    EXPECT_EQ(b->textureId, 27115u);
}

TEST_F(Pictures, TheSetRebuildsWhatIsDirtyAndQueuesWhenShown) {
    PictureSet* s = set();
    PictureEntry* a = sprPictureSetAdd(s, 1, 2, 0);
    PictureEntry* b = sprPictureSetAdd(s, 1, 3, 0);
    ASSERT_TRUE(a && b);
    sprPictureSetPosition(s, 10.0f, 20.0f, 5.0f, 1.0f);
    sprPictureSetRebuild(s);
    EXPECT_EQ(s->dirty, 0);
    EXPECT_EQ(a->dirty, 0);
    // Projected words carry four fraction bits and an offset of 2048 pixels. A width of 32 gives
    // 32 * 16 = 512, and x = 10 gives (10 + 2048) * 16 = 32928.
    EXPECT_EQ(a->projected[1].x - a->projected[0].x, 32 * 16) << "12.4 words a cell wide";
    EXPECT_EQ(a->projected[0].x, (10 + 2048) * 16);
    EXPECT_EQ(a->projected[2].y, (20 + 32 + 2048) * 16);
    EXPECT_EQ(s->drawNode->packetSize, sprGroupPacketSize(1, 2, 2));
    // Clean entries keep their words; a move of the set projects them all.
    a->projected[0].x = 7;
    sprPictureSetRebuild(s);
    EXPECT_EQ(a->projected[0].x, 7);
    sprPictureSetPosition(s, 10.0f, 20.0f, 5.0f, 1.0f);
    EXPECT_EQ(s->dirty, 0) << "the same position is no change";
    sprPictureSetPosition(s, 11.0f, 20.0f, 5.0f, 1.0f);
    // The move marks the set, not the entries. a itself is clean, yet the rebuild below has to
    // replace the 7 because the set's geometry bit applies to its entries.
    EXPECT_EQ(s->dirty, SPR_PICTURE_DIRTY_GEOMETRY);
    sprPictureSetRebuild(s);
    EXPECT_EQ(a->projected[0].x, (11 + 2048) * 16);
    // A hidden entry is not projected.
    b->visible = 0;
    // b is marked dirty as well as hidden, so being hidden is the one reason left for the rebuild
    // to pass it over.
    b->dirty = SPR_PICTURE_DIRTY_GEOMETRY;
    b->projected[0].x = 7;
    sprPictureSetRebuild(s);
    EXPECT_EQ(b->projected[0].x, 7);
    // The update queues a shown set with entries into layer 0 at its z.
    sprLayersReset();
    sprPictureSetUpdate(s);
    ASSERT_EQ(sprDrawLayers[0].count, 1);
    EXPECT_EQ(sprDrawLayers[0].first, s->drawNode);
    EXPECT_EQ(s->drawNode->sortKey, 5.0f);
    sprLayersReset();
    // The node's queued mark is cleared by hand, so an empty layer after the next update is due to
    // the hidden set and not to a node that counts as queued already.
    s->drawNode->queued = 0;
    sprPictureSetSetVisible(s, 0);
    sprPictureSetUpdate(s);
    EXPECT_EQ(sprDrawLayers[0].count, 0) << "hidden";
    sprPictureSetSetVisible(s, 5);
    EXPECT_EQ(s->visible, 1) << "any flag but 0 shows it";
    PictureSet* empty = set(true);
    EXPECT_EQ(empty->updateNode, nullptr) << "manual";
    sprPictureSetUpdate(empty);
    EXPECT_EQ(sprDrawLayers[0].count, 0) << "no entries";
}

TEST_F(Pictures, AMirroredEntryIsCulledOnlyWhenAskedAndOnlyForOneDraw) {
    ASSERT_EQ(c9OpenDevice(512, 448, true), HG_OK);
    PictureSet* s = set();
    PictureEntry* a = sprPictureSetAdd(s, 1, 2, 0);
    PictureEntry* b = sprPictureSetAdd(s, 1, 3, 0);
    ASSERT_TRUE(a && b);
    const uint8_t red[4] = {255, 0, 0, 128};
    sprPictureEntrySetColour(b, red);
    // The packet copy holds alpha at half scale: 255 became 128 in the defaults, and 128 becomes
    // 64 here.
    EXPECT_EQ(b->packetColour[3], 64);
    sprPictureEntrySetColour(b, nullptr);
    EXPECT_EQ(b->colour[0], 255) << "no colour changes nothing";
    EXPECT_EQ(b->colour[1], 0);
    // a mirrored: its corners wind backwards.
    std::swap(a->corners[0], a->corners[1]);
    std::swap(a->corners[2], a->corners[3]);
    sprPictureSetRebuild(s);
    EXPECT_EQ(a->cullFlags, 0) << "not asked to cull";
    a->cullFlags = SPR_PICTURE_CULL_BACK;
    // The rebuild above left a clean, and a clean entry is skipped. Without this mark the new cull
    // flag would not be looked at.
    a->dirty = SPR_PICTURE_DIRTY_GEOMETRY;
    sprPictureSetRebuild(s);
    EXPECT_EQ(a->cullFlags, SPR_PICTURE_CULL_BACK | SPR_PICTURE_CULLED);
    hostGfxTraceClear();
    sprPictureSetDraw(s);
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 1) << "only b";
    // The word is alpha, red, green, blue: 0x80 is b's alpha of 128 and ff its red. The draw uses
    // the full-scale colour, not the packet copy with its 64.
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_TEXTUREFACTOR), 0x80ff0000u) << "b's colour";
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZWRITEENABLE), 1u);
    // The vertices hold a transformed position and one texture coordinate but no colour, which is
    // why the entry's colour travels in the texture factor.
    EXPECT_EQ(hostGfxGetVertexShader(), uint32_t(HG_FVF_XYZRHW | HG_FVF_TEX1));
    EXPECT_EQ(a->cullFlags, SPR_PICTURE_CULL_BACK) << "the culled bit lasts one draw";
    hostGfxTraceClear();
    // Nothing is rebuilt between the two draws. The first one cleared the culled bit, so a is
    // drawn again and the count rises to 2.
    sprPictureSetDraw(s);
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 2);
    b->visible = 0;
    hostGfxTraceClear();
    sprPictureSetDraw(s);
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 1) << "a hidden entry is not drawn";
}

}  // namespace
