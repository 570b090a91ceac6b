// Person appearance cache: sharing and reuse of the four records, the files
// each kind of appearance asks for, the ready mark, the take-over of a record
// while it loads, the flush, the face and kit textures and the recolouring.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "runtime/appearance.h"
#include "runtime/file.h"
#include "runtime/kitletter.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "support/archive.h"
#include "support/persondata.h"

namespace {

class Appearance : public ::testing::Test {
protected:
    void SetUp() override {
        texRegistryTerm();
        c9ResetWithData();
    }
    void TearDown() override {
        objDestroyAll();
        texRegistryTerm();
    }
    // Mounts one archive holding the given files of volume 1.
    void files(const std::map<FileId, PackBytes>& content) {
        std::vector<PackBytes> vol(0x2330);
        for (const auto& [id, bytes] : content) vol[fileIdIndex(id)] = bytes;
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        textures.registerAll();
    }
    EngineObject* person(int index, const PersonLook& look) {
        looks[index] = look;
        EngineObject* o = objCreate(index);
        o->appearance = looks[index].b;
        return o;
    }
    static std::vector<uint32_t> requested(const AppRecord* r) {
        std::vector<uint32_t> ids;
        for (int k = 0; k < r->requestCount; k++) ids.push_back(0x10000u | r->requested[k]);
        return ids;
    }
    PersonTextures textures;
    PersonLook looks[23];
};

PersonLook faceFileLook(int32_t face) { return PersonLook().kind(APP_FACE_FILE).face(0, face).kits(0, 0, 1, 0); }

TEST_F(Appearance, AlikePersonsShareOneRecordAndAColourChangeNeedsAnUnsharedOne) {
    files({});
    EngineObject* a = person(1, faceFileLook(3).colour(2, 0x801f));
    EngineObject* b = person(2, faceFileLook(3).colour(2, 0x801f));
    objRebindAppearance(a);
    objRebindAppearance(b);
    ASSERT_NE(appBinding(1), nullptr);
    EXPECT_EQ(appBinding(1), appBinding(2));
    EXPECT_EQ(appBinding(1)->refs, 2);
    c9RunQueue();
    EXPECT_EQ(appBinding(1)->state, APP_READY);

    // Same files, other colours: the shared record may not be recoloured.
    EngineObject* c = person(3, faceFileLook(3).colour(2, 0x83e0));
    objRebindAppearance(c);
    EXPECT_NE(appBinding(3), appBinding(1));
    EXPECT_EQ(appBinding(3)->state, APP_LOADING);
    c9RunQueue();

    // Once nobody else holds it, a colour change reuses a ready record with
    // the same files at once, without a file request.
    appDropBinding(a, 0);
    appDropBinding(b, 0);
    appDropBinding(c, 1);  // released: no other record offers these kits
    EXPECT_EQ(appRecords[1].state, APP_FREE);
    const AppRecord* shared = &appRecords[0];
    ASSERT_EQ(shared->refs, 0);
    EngineObject* d = person(4, faceFileLook(3).colour(2, 0x7c00));
    objRebindAppearance(d);
    EXPECT_EQ(appBinding(4), shared);
    EXPECT_EQ(appBinding(4)->state, APP_READY);
    EXPECT_EQ(fileQueuesIdle(), 1);
    uint16_t c2;
    std::memcpy(&c2, shared->data + APPB_COLOURS + 4, 2);
    EXPECT_EQ(c2, 0x7c00);
}

TEST_F(Appearance, RebindingWithAChangedUnkeyedByteKeepsTheRecordAndRefreshesIt) {
    files({});
    EngineObject* a = person(1, faceFileLook(3));
    objRebindAppearance(a);
    c9RunQueue();
    AppRecord* r = appBinding(1);
    looks[1].byte(APPB_ARCH, 9);
    objRebindAppearance(a);
    EXPECT_EQ(appBinding(1), r);
    EXPECT_EQ(r->refs, 1);  // the old binding was dropped first
    EXPECT_EQ(r->data[APPB_ARCH], 9);
    EXPECT_EQ(fileQueuesIdle(), 1);
}

TEST_F(Appearance, EachKindOfAppearanceAsksForItsFiles) {
    struct Case {
        const char* what;
        PersonLook look;
        std::vector<uint32_t> ids;
    };
    // Face parts: part k = base k + number k; parts 1..4 base + 2 x number + face number.
    PersonLook parts = PersonLook().kind(APP_FACE_PARTS).byte(APPB_FACE_EXTRA, 1).face(0, 45).face(1, 2).face(2, -1)
                           .face(3, 1).face(4, 0).face(5, 3).face(6, 4).face(7, 5).kits(2, 3, 0, 0);
    const Case cases[] = {
        {"face file with one extra face, kit set 2 variant 1",
         PersonLook().kind(APP_FACE_FILE).face(0, 7).face(5, 3).kits(0, 0, 2, 1),
         {0x111e7, 0x111e3, 0x111ee, 0x111ef}},
        {"face parts with the extra file",
         parts,
         {0x10385, 0x103c5 + 45, 0x103c7 + 4 + 45, 0x1058f + 2 + 45, 0x105e3 + 0 + 45, 0x10389 + 3, 0x10613 + 4,
          0x10377 + 5, 0x111d2, 0x111dd}},
        {"fixed face, numbered kits", PersonLook().kind(APP_FACE_FIXED).kits(3, 2, 0, 0), {0x12324, 0x111d3, 0x111dc}},
    };
    files({});
    int n = 1;
    for (const Case& c : cases) {
        appCacheFlush();
        EngineObject* o = person(n, c.look);
        objRebindAppearance(o);
        ASSERT_NE(appBinding(n), nullptr) << c.what;
        EXPECT_EQ(requested(appBinding(n)), c.ids) << c.what;
        n++;
    }
}

TEST_F(Appearance, UnchangedFacePartsAreNotAskedForAgain) {
    files({});
    PersonLook first = PersonLook().kind(APP_FACE_PARTS).face(0, 0).face(5, 1).face(6, 2).kits(1, 1, 0, 0);
    EngineObject* a = person(1, first);
    objRebindAppearance(a);
    c9RunQueue();
    for (int k = 2; k <= 4; k++) {
        objRebindAppearance(person(k, faceFileLook(k)));
        c9RunQueue();
    }
    appDropBinding(a, 0);
    // The rotating search tries records 1, 2, 3 (all held) and takes 3; the
    // next new look tries record 0 first, ready and free of persons.
    objRebindAppearance(person(6, faceFileLook(30)));
    ASSERT_EQ(appBinding(6), &appRecords[3]);
    c9RunQueue();
    PersonLook second = first;
    second.face(6, 3).kits(2, 1, 0, 0).colour(0, 1);
    EngineObject* b = person(5, second);
    // The face part 6 changed and the first kit: only those and the kits are asked for.
    objRebindAppearance(b);
    ASSERT_EQ(appBinding(5), &appRecords[0]);
    EXPECT_EQ(requested(appBinding(5)), (std::vector<uint32_t>{0x10613 + 3, 0x111d2, 0x111db}));
    // Released while it loads, the record may lack parts: all are asked for again.
    appDropBinding(b, 1);
    EXPECT_EQ(appRecords[0].state, APP_FREE);
    objRebindAppearance(b);
    ASSERT_EQ(appBinding(5), &appRecords[0]);
    EXPECT_EQ(requested(appBinding(5)),
              (std::vector<uint32_t>{0x103c5, 0x10389 + 1, 0x10613 + 3, 0x111d2, 0x111db}));
}

TEST_F(Appearance, TheLastCompletionMarksTheRecordReadyAndNoRequestMeansReadyAtOnce) {
    PackBytes kit = personPlainFile(personImageBlock({personTexture(TEXK_4BIT, 256, 128, [](int, int) { return 3; })}));
    files({{0x111e3 + 5, kit}});
    EngineObject* a = person(1, faceFileLook(3));
    objRebindAppearance(a);
    AppRecord* r = appBinding(1);
    EXPECT_EQ(r->state, APP_LOADING);
    // Every request but the last leaves it loading.
    fileQueueStep();
    int guard = 0;
    while (!fileQueuesIdle() && guard++ < 1000) {
        EXPECT_EQ(r->state, APP_LOADING);
        sndKitServer();
        fileQueueStep();
    }
    EXPECT_EQ(r->state, APP_READY);

    // An unknown face kind asks for no face; the same kit key as a ready
    // record copies its kit images instead of asking: nothing is queued.
    EngineObject* b = person(2, faceFileLook(3).kind(7));
    objRebindAppearance(b);
    AppRecord* s = appBinding(2);
    ASSERT_NE(s, r);
    EXPECT_EQ(s->requestCount, 0);
    EXPECT_EQ(s->state, APP_READY);
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_KIT1 + s->index), 10, 10), 3);
}

TEST_F(Appearance, ARecordTakenWhileLoadingDropsItsRequestsAndItsPersons) {
    files({});
    for (int k = 1; k <= 4; k++) objRebindAppearance(person(k, faceFileLook(10 + k).kits(0, 0, 0, uint16_t(k))));
    for (const AppRecord& r : appRecords) ASSERT_EQ(r.state, APP_LOADING);
    // All four are loading and held: the rotating search settles on its third try.
    objRebindAppearance(person(5, faceFileLook(20).kits(0, 0, 3, 0)));
    AppRecord* taken = appBinding(5);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken, &appRecords[3]);
    EXPECT_EQ(appBinding(4), nullptr);  // its person lost the record
    EXPECT_EQ(taken->refs, 1);
    EXPECT_EQ(fileIdNotQueued(0x111e0 + 14), 1);  // the old face request is gone
    EXPECT_EQ(fileIdNotQueued(0x111e0 + 20), 0);
    c9RunQueue();
    EXPECT_EQ(taken->state, APP_READY);
    int32_t face;
    std::memcpy(&face, taken->data + APPB_FACE_WORDS, 4);
    EXPECT_EQ(face, 20);
}

TEST_F(Appearance, FlushReleasesTheMadeTexturesRecordsBindingsAndQueuedRequests) {
    files({});
    objRebindAppearance(person(1, faceFileLook(2)));
    ASSERT_NE(TexGetHandle(APP_TEX_SMALL_FACE), nullptr);
    appCacheFlush();
    EXPECT_EQ(TexGetHandle(APP_TEX_SMALL_FACE), nullptr);
    EXPECT_EQ(appBinding(1), nullptr);
    for (const AppRecord& r : appRecords) EXPECT_EQ(r.state, APP_FREE);
    EXPECT_EQ(fileIdNotQueued(0x111e2), 1);
    c9RunQueue();  // whatever was already being read arrives for nobody
    for (const AppRecord& r : appRecords) EXPECT_EQ(r.state, APP_FREE);
}

TEST_F(Appearance, RebindAllDressesOnlyPersonTypesWithAnAppearance) {
    files({});
    EngineObject* p0 = person(1, faceFileLook(1));
    EngineObject* p1 = person(2, faceFileLook(1));
    p1->type = 1;
    EngineObject* other = person(3, faceFileLook(1));
    other->type = 4;
    EngineObject* bare = objCreate(5);
    objRebindAllAppearances();
    EXPECT_NE(appBinding(1), nullptr);
    EXPECT_EQ(appBinding(2), appBinding(1));
    EXPECT_EQ(appBinding(3), nullptr);
    EXPECT_EQ(appBinding(5), nullptr);
    EXPECT_EQ(appBinding(1)->refs, 2);
    (void)p0;
    (void)bare;
}

TEST_F(Appearance, FacePartsAreBlitIntoTheAtlasWithTheirValues) {
    auto image = [](std::function<int(int, int)> fill) {
        return personPlainFile(personImageBlock({personTexture(TEXK_8BIT, 512, 256, fill)}));
    };
    files({{0x103c5, image([](int, int) { return 1; })},
           {0x105e3, image([](int, int) { return 3; })},
           {0x10614, image([](int x, int y) { return x == 370 && y == 5 ? 0 : 2; })}});
    PersonLook look = PersonLook().kind(APP_FACE_PARTS).face(0, 0).face(4, 0).face(6, 1).kits(0, 0, 0, 0);
    objRebindAppearance(person(1, look));
    c9RunQueue();
    ASSERT_EQ(appBinding(1)->state, APP_READY);
    void* atlas = TexGetHandle(APP_TEX_FACE + appBinding(1)->index);
    struct Texel {
        int x, y, value;
    };
    const Texel texels[] = {
        {500, 200, 1},  // part 0 copies the whole image as it is
        {24, 0, 31},    // part 4, first rectangle: 3 + 28
        {163, 47, 31},  {164, 0, 1}, {24, 48, 1},
        {337, 79, 31},  // part 4, second rectangle
        {336, 10, 1},
        {368, 0, 211},  // part 6: 2 + 209
        {485, 79, 211}, {486, 0, 1}, {368, 80, 1},
        {370, 5, 1},  // index 0 lets the atlas show through
    };
    for (const Texel& t : texels) EXPECT_EQ(personTexel(atlas, t.x, t.y), t.value) << t.x << "," << t.y;
}

TEST_F(Appearance, ExtraFaceFilesAreDrawnOverTheWholeAtlasWithIndexZeroClear) {
    files({{0x111e9, personPlainFile(personImageBlock(
                         {personTexture(TEXK_8BIT, 512, 256, [](int x, int) { return x < 256 ? 0 : 5; })}))}});
    objRebindAppearance(person(1, faceFileLook(2).face(5, 9).kits(0, 0, 0, 0)));
    void* atlas = TexGetHandle(APP_TEX_FACE + appBinding(1)->index);
    std::memset(texGetPixelData(atlas), 77, texLevelBytes(atlas));
    c9RunQueue();
    EXPECT_EQ(personTexel(atlas, 10, 10), 77);
    EXPECT_EQ(personTexel(atlas, 300, 10), 5);
}

TEST_F(Appearance, DamagedFilesLeaveTheTexturesAloneAndTheRecordStillGetsReady) {
    PackBytes block = personImageBlock({personTexture(TEXK_4BIT, 256, 128, [](int, int) { return 9; })});
    block.resize(block.size() - 100);  // the image claims more pixels than the file holds
    PackBytes badTable(8, 0);
    const uint32_t many = 1000, table = 4;
    std::memcpy(badTable.data(), &many, 4);  // a reference table running past the end
    std::memcpy(badTable.data() + 4, &table, 4);
    files({{0x111e3, personPlainFile(block)}, {0x111e4, personPlainFile(badTable)},
           {0x111e0 + 2, personFaceFile(badTable)}});
    objRebindAppearance(person(1, faceFileLook(2).kits(0, 0, 0, 0)));
    c9RunQueue();
    const uint32_t i = appBinding(1)->index;
    EXPECT_EQ(appBinding(1)->state, APP_READY);
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_KIT1 + i), 5, 5), 0);
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_FACE + i), 5, 5), 0);
}

TEST_F(Appearance, ScenePartFilesLoadOutsideTheCacheAndLateOnesAreDropped) {
    files({{0x103c5 + 4, personPlainFile(personImageBlock({personTexture(TEXK_8BIT, 8, 8)}))},
           {0x10613 + 2, personPlainFile(personImageBlock({personTexture(TEXK_8BIT, 8, 8)}))}});
    PersonLook look = PersonLook().kind(APP_FACE_PARTS).face(0, 4).face(6, 2);
    appPartsLoad(look.b);
    appPartsFree();  // freed before they arrive: nothing is kept
    c9RunQueue();
    for (int k = 0; k < 8; k++) EXPECT_EQ(appPartsBlock(k), nullptr) << k;
    appPartsLoad(look.b);
    c9RunQueue();
    EXPECT_NE(appPartsBlock(0), nullptr);
    EXPECT_NE(appPartsBlock(6), nullptr);
    EXPECT_EQ(appPartsBlock(5), nullptr);
    EXPECT_EQ(appRecords[0].state, APP_FREE) << "the cache is not involved";
    appPartsFree();
    EXPECT_EQ(appPartsBlock(0), nullptr);
}

// Face image set: atlas image, small image, eye image, each a plain pattern.
PackBytes faceImages(bool withSmall, bool withEyes) {
    std::vector<PackBytes> images;
    images.push_back(personTexture(TEXK_8BIT, 512, 256, [](int x, int) { return x % 7 + 1; },
                                   [](int i) { return rgba(uint8_t(i), 10, 20, 128); }));
    images.push_back(withSmall ? personTexture(TEXK_8BIT, 256, 128, [](int, int y) { return 40 + y % 3; }) : PackBytes{});
    if (withEyes) images.push_back(personTexture(TEXK_8BIT, 64, 128, [](int, int) { return 77; }));
    return personImageBlock(images);
}

TEST_F(Appearance, FaceFileComposesAtlasSmallFaceAndEyes) {
    files({{0x111e0 + 4, personFaceFile(faceImages(true, true))},
           {0x111e0 + 5, personFaceFile(faceImages(false, false))}});
    EngineObject* a = person(1, faceFileLook(4).byte(APPB_EYE_SET, 1));
    objRebindAppearance(a);
    c9RunQueue();
    const uint32_t i = appBinding(1)->index;
    void* atlas = TexGetHandle(APP_TEX_FACE + i);
    void* small = TexGetHandle(APP_TEX_SMALL_FACE + i);
    EXPECT_EQ(personTexel(atlas, 13, 5), 13 % 7 + 1);
    EXPECT_EQ(personTexel(small, 3, 4), 40 + 4 % 3);
    EXPECT_EQ(personEntry(APP_TEX_SMALL_FACE + i, 9), rgba(9, 10, 20, 128));  // the atlas image's palette
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_EYES + 1), 5, 5), 77);
    ASSERT_NE(TexGetHandle(APP_TEX_EYES_SMALL + 1), nullptr);
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_EYES_SMALL + 1), 5, 5), 77);
    EXPECT_EQ(TexGetHandle(APP_TEX_EYES_SMALL), nullptr);
    EXPECT_EQ(appFaceCheck, 0u);

    // Without a small image the small face is the atlas image scaled down:
    // column x samples column 2x + 1.
    appCacheFlush();
    EngineObject* b = person(2, faceFileLook(5));
    objRebindAppearance(b);
    c9RunQueue();
    small = TexGetHandle(APP_TEX_SMALL_FACE + appBinding(2)->index);
    for (int x : {0, 3, 100}) EXPECT_EQ(personTexel(small, x, 2), (2 * x + 1) % 7 + 1) << x;
}

// In a match the current heap is full when the faces come in; another open
// heap with room takes the face, or the atlas stays blank and the person
// draws without head, arms and legs.
TEST_F(Appearance, AFaceTheCurrentHeapCannotHoldIsUnpackedInAnotherOpenHeap) {
    files({{0x111e0 + 4, personFaceFile(faceImages(true, false))}});
    EngineObject* a = person(1, faceFileLook(4));
    objRebindAppearance(a);
    const int current = memGetCurrentHeap();
    int others = 0;
    for (int h = 0; h < kHeapCount; h++) others += h != current && memIsHeapOpen(h);
    ASSERT_GT(others, 0) << "the test needs a second open heap";
    // Fill the current heap to less than 128 KB: the file still reads, its
    // unpacked images (some 160 KB) no longer fit.
    std::vector<void*> fill;
    for (size_t chunk = size_t(1) << 24; chunk >= 131072; chunk /= 2)
        while (void* p = memAllocInHeap(current, chunk)) fill.push_back(p);
    c9RunQueue();
    for (void* p : fill) memFree(p);
    const uint32_t i = appBinding(1)->index;
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_FACE + i), 13, 5), 13 % 7 + 1);
    EXPECT_EQ(personEntry(APP_TEX_FACE + i, 9), rgba(9, 10, 20, 128));
}

TEST_F(Appearance, AFaceFailingItsCheckKeepsThePreviousSmallFace) {
    files({{0x111e0 + 6, personFaceFile(faceImages(true, false), true)},
           {0x111e0 + 8, personFaceFile(faceImages(true, false), true, true)}});
    EngineObject* a = person(1, faceFileLook(8));
    objRebindAppearance(a);
    c9RunQueue();
    EXPECT_EQ(appFaceCheck, 0u) << "a file marked unchecked is not checked";
    appDropBinding(a, 1);

    EngineObject* b = person(2, faceFileLook(6));
    objRebindAppearance(b);
    const uint32_t i = appBinding(2)->index;
    void* small = TexGetHandle(APP_TEX_SMALL_FACE + i);
    std::memset(texGetPixelData(small), 99, texLevelBytes(small));
    c9RunQueue();
    EXPECT_NE(appFaceCheck, 0u);
    EXPECT_EQ(personTexel(small, 3, 4), 99);
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_FACE + i), 13, 5), 13 % 7 + 1);  // the atlas still arrives
}

TEST_F(Appearance, KitFilesFillTheKitImagesAndRedrawTheLettering) {
    auto kitImage = [](int v) { return personTexture(TEXK_4BIT, 256, 128, [v](int, int) { return v; }); };
    auto palImage = [](uint8_t r) { return personTexture(TEXK_4BIT, 8, 8, nullptr, [r](int) { return rgba(r, 1, 2, 128); }); };
    // Kit set 1, variant 0; kit image 1 takes the palette of image 2.
    PackBytes first = personPlainFile(personImageBlock({kitImage(5), palImage(11), palImage(22)}));
    PackBytes second = personPlainFile(personImageBlock(
        {personTexture(TEXK_4BIT, 256, 64, [](int, int) { return 6; }, [](int i) { return rgba(uint8_t(i * 3), 0, 0, 0); })}));
    files({{0x111e8, first}, {0x111e9, second}});
    EngineObject* a = person(1, faceFileLook(3).byte(APPB_KIT_IMAGE, 1));
    a->state = OBJ_SETUP;
    a->shirtNumber = 4;
    objRebindAppearance(a);
    const uint32_t i = appBinding(1)->index;
    letBuildNumber(a);
    ASSERT_EQ(letNumberCache(1)->record, i);
    c9RunQueue();
    EXPECT_EQ(letNumberCache(1)->record, 255);  // the number glyphs changed
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_KIT1 + i), 7, 7), 5);
    EXPECT_EQ(personEntry(APP_TEX_KIT1_PAL + i, 3), rgba(22, 1, 2, 128));
    EXPECT_EQ(personTexel(TexGetHandle(APP_TEX_KIT2 + i), 7, 7), 6);
    // The name lookup takes the second kit image's 16 entries.
    EXPECT_EQ(personEntry(APP_TEX_LUT_NAME + i, 5), rgba(15, 0, 0, 0));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER2 + i, 5), rgba(22, 1, 2, 128));
}

// Recolouring straight on registered textures.
class Recolour : public Appearance {
protected:
    void SetUp() override {
        Appearance::SetUp();
        memInit();
        textures.registerAll();
    }
    static void fill(uint32_t number, uint32_t c) {
        void* t = TexGetHandle(number);
        for (uint32_t k = 0; k < texPaletteCount(t); k++) std::memcpy(texGetPaletteEntry(t, k), &c, 4);
    }
};

TEST_F(Recolour, FifteenBitColoursTintPalettes) {
    struct Case {
        const char* what;
        bool lifted;
        uint16_t colour;
        uint32_t source, expected;
    };
    const Case cases[] = {
        {"full red, opaque", false, 0x801f, rgba(200, 100, 50, 128), rgba(194, 0, 0, 128)},
        {"transparent white", false, 0x7fff, rgba(255, 255, 255, 128), rgba(248, 248, 248, 0)},
        {"dark colour lifted by a fifth of 248 - 80", true, 0x80aa, rgba(255, 255, 255, 255), rgba(113, 73, 33, 255)},
        {"full red is not lifted", true, 0x801f, rgba(255, 255, 255, 255), rgba(248, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        fill(APP_TEX_LUT_NAME, c.source);
        if (c.lifted)
            texTintLifted(APP_TEX_LUT_NAME, APP_TEX_LUT_NAME, c.colour, 2, 3);
        else
            texTintFromColour(APP_TEX_LUT_NAME, APP_TEX_LUT_NAME, c.colour, 2, 3);
        EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 1), c.source) << c.what;
        EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 2), c.expected) << c.what;
        EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 4), c.expected) << c.what;
        EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 5), c.source) << c.what;
    }
}

TEST_F(Recolour, SecondKitNumberColoursTheNameLookupWithAGradientWhenItsLastEntryIsOpaque) {
    AppRecord r{};
    PersonLook look = PersonLook().kits(0, 1, 0, 0).colour(15, 0x001f).colour(16, 0x03e0);
    std::memcpy(r.data, look.b, APP_BYTES);
    fill(APP_TEX_KIT2, rgba(255, 255, 255, 128));
    appApplyColours(&r);
    // Tinted with colour 15, whose clear bit 15 makes them see-through.
    EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 0), rgba(248, 0, 0, 0));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 11), rgba(248, 0, 0, 0));
    // (c15 (3 - j) + c16 (j + 1)) x 255 / 155 per 5-bit channel.
    EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 12), rgba(153, 51, 0, 128));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 15), rgba(0, 204, 0, 128));

    fill(APP_TEX_KIT2, rgba(255, 255, 255, 0));  // entry 15 see-through: colour 16, no gradient
    appApplyColours(&r);
    EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 0), rgba(0, 248, 0, 0));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NAME, 15), rgba(255, 255, 255, 0));
}

TEST_F(Recolour, FirstKitNumberColoursTheNumberLookupsBySplitOrWhole) {
    AppRecord r{};
    PersonLook look = PersonLook().kits(1, 0, 0, 0).colour(17, 0x801f).colour(18, 0x83e0).colour(19, 0xfc00).colour(20, 0xffff);
    std::memcpy(r.data, look.b, APP_BYTES);
    // Entry 7 at full red: split into 1..7 and 8..14, entry 15 the even blend.
    fill(APP_TEX_KIT1, rgba(255, 255, 255, 255));
    fill(APP_TEX_KIT1_PAL, rgba(255, 255, 255, 255));
    appApplyColours(&r);
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER, 0), rgba(255, 255, 255, 255));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER, 7), rgba(248, 0, 0, 255));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER, 8), rgba(0, 248, 0, 255));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER, 15), rgba(124, 124, 0, 255));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER2, 1), rgba(0, 0, 248, 255));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER2, 14), rgba(248, 248, 248, 255));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER2, 15), rgba(124, 124, 248, 255));

    // Entry 7 below full red: every entry takes colours 18 and 20.
    fill(APP_TEX_KIT1, rgba(200, 255, 255, 255));
    appApplyColours(&r);
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER, 0), rgba(0, 248, 0, 255));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER, 15), rgba(0, 248, 0, 255));
    EXPECT_EQ(personEntry(APP_TEX_LUT_NUMBER2, 15), rgba(248, 248, 248, 255));
}

TEST_F(Recolour, FacePartColoursTintTheSmallFaceRangesFromTheReferencePalette) {
    AppRecord r{};
    PersonLook look = PersonLook().kind(APP_FACE_PARTS);
    for (int j = 0; j < APP_COLOURS; j++) look.colour(j, uint16_t(0x8000 | (j + 1)));
    std::memcpy(r.data, look.b, APP_BYTES);
    textures.add(APP_TEX_SMALL_FACE, TEXK_8BIT, 256, 128);
    fill(APP_TEX_REF_PALETTE, rgba(255, 255, 255, 200));
    fill(APP_TEX_SMALL_FACE, rgba(1, 2, 3, 4));
    appFaceColours(&r);
    auto lifted = [](int red5) {
        const int red = red5 * 8, lift = (248 - red) / 5;
        return rgba(uint8_t(red + lift), uint8_t(lift), uint8_t(lift), 200);
    };
    EXPECT_EQ(personEntry(APP_TEX_SMALL_FACE, 0), rgba(1, 2, 3, 4));  // before the first range
    EXPECT_EQ(personEntry(APP_TEX_SMALL_FACE, 1), lifted(1));         // colour 0: 1..28
    EXPECT_EQ(personEntry(APP_TEX_SMALL_FACE, 28), lifted(1));
    EXPECT_EQ(personEntry(APP_TEX_SMALL_FACE, 29), lifted(5));   // colour 4: 29..40
    EXPECT_EQ(personEntry(APP_TEX_SMALL_FACE, 255), lifted(15));  // colour 14
    EXPECT_EQ(personEntry(APP_TEX_SMALL_FACE, 205), rgba(255, 255, 255, 200));  // 204..209 copied
}

}  // namespace
