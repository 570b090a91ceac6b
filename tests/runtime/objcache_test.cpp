// Per-object caches: sharing by key, eviction, parked head textures, the
// composed body texture and its parts, the resident list, the start-up
// blocks, loads and fixed textures, the shared file completions.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "objgen.h"
#include "objpack.h"
#include "render/model/mdlfile.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/appearance.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "runtime/texture.h"
#include "support/archive.h"
#include "support/modelfile.h"
#include "support/persondata.h"

namespace {

// The node count is the only input, so files built with different counts can be told apart while
// staying valid model files.
PackBytes modelBytes(uint16_t nodes) {
    TestModelFile m;
    m.nodes.resize(nodes);
    return m.build();
}

// A model-cache file: a relocatable block of count model files.
PackBytes modelPack(int count) {
    // Mesh i gets i + 1 nodes, so modelPack(3) holds files with 1, 2 and 3 nodes. The reference
    // table written by packReloc comes ahead of them, which is why a loaded mesh does not begin at
    // the first byte of its record.
    std::vector<PackBytes> meshes;
    for (int i = 0; i < count; i++) meshes.push_back(modelBytes(uint16_t(i + 1)));
    return packReloc(meshes);
}

// An 8-bit image whose texel (x, y) is base + (x & 15), palette entry i = i.
PackBytes image(int w, int h, uint8_t base, uint32_t number = 0) {
    // The palette is 256 entries of four bytes, and i / 4 gives all four bytes of an entry the
    // entry's own number.
    std::vector<uint8_t> px(size_t(w) * h), pal(1024);
    // A texel depends on its column and the base, never on its row. With base 48, column 9 reads
    // 57 and column 25 reads 57 again, so a check can tell which image and which column was
    // copied, but not which row.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) px[size_t(y) * w + x] = uint8_t(base + (x & 15));
    for (int i = 0; i < 1024; i++) pal[i] = uint8_t(i / 4);
    return packTexture8(number, w, h, px, pal);
}

// Reads one palette index of an 8-bit texture. The width stored at byte 20 of the header serves as
// the row stride, so (x, y) must lie inside the image; nothing here checks it.
uint8_t texel(const uint8_t* tex, int x, int y) {
    uint16_t w;
    std::memcpy(&w, tex + 20, 2);
    return texGetPixelData(const_cast<uint8_t*>(tex))[y * w + x];
}

// Everything else is zero, including dress kind, side and head. The index picks the binding slot
// (mdlCacheBinding[index] and its texture counterparts), and the model id is the key the model
// cache shares records by.
EngineObject person(uint8_t index, uint8_t modelId = 0) {
    EngineObject o{};
    o.index = index;
    o.params[OBJP_MODEL_ID] = modelId;
    return o;
}

// The offset counts bytes within params, and memcpy is used because a two-byte value may sit at an
// odd address there.
void setU16(EngineObject& o, int at, uint16_t v) { std::memcpy(o.params + at, &v, 2); }

// Order matters for every test on this fixture: put() only fills the list of archive entries, and
// boot() packs that list into the mounted archive. A file put after boot() is not in the archive
// the loads read from.
class Caches : public ::testing::Test {
protected:
    // 0x11d1 entries cover the low 16 bits of the file ids used here, the highest of them being
    // 0x111ca. Entries that are never put stay empty.
    std::vector<PackBytes> vol = std::vector<PackBytes>(0x11d1);

    // The low 16 bits of an id are its entry number: 0x10b0b goes to entry 0x0b0b. The bytes are
    // wrapped by packBlock here, whereas bootWithGeneratedObjects stores the generator's bytes as
    // they come.
    void put(FileId id, const PackBytes& raw) { vol[id & 0xffff] = packBlock(raw, 1); }
    // The archive has to be written before it is mounted, and the mount has to finish before a
    // test requests a file. A failed ASSERT in here returns from boot() only, so the calling test
    // body still goes on.
    void boot() {
        c9ResetWithData();
        texRegistryTerm();
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        // The large cache blocks are reserved while heap 13 is selected. Heap 1 is selected again
        // afterwards, since the tests count blocks and allocate there.
        memSelectHeap(13);
        objCreateCacheBuffers();
        memSelectHeap(1);
    }
    // The default data folder's object files, loaded.
    void bootWithGeneratedObjects() {
        // The generator is handed the file id of each model table row. Its callback fills vol, so
        // it has to run before boot() packs the archive, and objLoadResources has to come after
        // the mount.
        uint32_t ids[MDL_MODEL_ROWS];
        for (int i = 0; i < MDL_MODEL_ROWS; i++) ids[i] = mdlModelTable[i].fileId;
        objgenBuild([this](uint32_t id, const PackBytes& bytes) { vol[id & 0xffff] = bytes; }, ids, MDL_MODEL_ROWS);
        boot();
        objLoadResources();
        c9RunQueue(4000);
    }
    // A null binding gives -1, so a failed bind shows up as a wrong index instead of a meaningless
    // pointer difference.
    static int recOf(const MdlCacheRecord* r) { return r ? int(r - mdlCacheRecords) : -1; }
};

TEST_F(Caches, ModelFilesAreSharedByModelIdAndKeptOnRebind) {
    put(mdlModelTable[5].fileId, modelPack(2));
    put(mdlModelTable[101].fileId, modelPack(1));
    boot();
    // Persons 1 and 2 share model 5, so they must end up on one record. Model 101 and index 30
    // choose the records with special rules.
    EngineObject a = person(1, 5), b = person(2, 5), k1 = person(3, 101), other = person(30, 5);
    objRebindModelFile(&a);
    objRebindModelFile(&b);
    ASSERT_EQ(mdlCacheBinding[1], mdlCacheBinding[2]);
    MdlCacheRecord* rec = mdlCacheBinding[1];
    EXPECT_EQ(recOf(rec), 0);
    EXPECT_EQ(rec->refs, 2);
    EXPECT_EQ(rec->state, CACHE_LOADING);
    EXPECT_EQ(objCacheModelMesh(&a, 0), nullptr) << "not in yet";
    c9RunQueue();
    ASSERT_EQ(rec->state, CACHE_READY);
    const MdlFile* m0 = objCacheModelMesh(&a, 0);
    ASSERT_NE(m0, nullptr);
    EXPECT_EQ(m0->data, mdlCacheBlock + 16) << "inside record 0's space, after the reference table";
    EXPECT_NE(objCacheModelMesh(&b, 1), nullptr);
    EXPECT_EQ(objCacheModelMesh(&b, 2), nullptr) << "the file names two meshes";

    // The rebind gives up the person's old reference and takes a new one, so the count stays at 2;
    // counting to 3 would leave a record that could never become unreferenced.
    objRebindModelFile(&a);  // same key: same record, one reference each
    EXPECT_EQ(mdlCacheBinding[1], rec);
    EXPECT_EQ(rec->refs, 2);

    objRebindModelFile(&k1);
    objRebindModelFile(&other);
    EXPECT_EQ(recOf(mdlCacheBinding[3]), 2) << "kind-1 rows use record 2";
    EXPECT_EQ(recOf(mdlCacheBinding[30]), 3) << "other objects use record 3";
    c9RunQueue();
    const MdlFile* om = objCacheModelMesh(&other, 0);
    ASSERT_NE(om, nullptr);
    EXPECT_EQ(memFindHeap(om->data), 1) << "record 3 takes a block of the object heap";

    // Unbinding keeps the record loaded; a later bind finds it ready.
    objUnbindAll(&a, 0);
    // With a second argument of 0 the last unbind leaves the data in place and the record merely
    // becomes evictable. With 1, as further down, the last reference frees the record.
    objUnbindAll(&b, 0);
    EXPECT_EQ(rec->refs, 0);
    EXPECT_EQ(rec->state, CACHE_READY);
    objRebindModelFile(&a);
    EXPECT_EQ(mdlCacheBinding[1], rec);
    EXPECT_EQ(fileQueuesIdle(), 1) << "nothing requested again";
    // Releasing the last reference frees the record.
    objUnbindAll(&a, 1);
    EXPECT_EQ(rec->state, CACHE_FREE);
    // Counted after the first release, so that the drop of one can only come from record 3, the
    // one whose data is a heap block. Records 0 to 2 use fixed space in mdlCacheBlock.
    const int live = int(memGetHeapLiveCount(1));
    objUnbindAll(&other, 1);
    EXPECT_EQ(int(memGetHeapLiveCount(1)), live - 1) << "record 3's block goes back";
}

TEST_F(Caches, RotatingEvictionTakesTheFirstUnreferencedReadyRecord) {
    for (int id : {5, 6, 7, 8}) put(mdlModelTable[id].fileId, modelPack(1));
    boot();
    // Four different models compete for the two records that persons with these models use, 0 and
    // 1.
    EngineObject p1 = person(1, 5), p2 = person(2, 6), p3 = person(3, 7), p4 = person(4, 8);
    objRebindModelFile(&p1);
    objRebindModelFile(&p2);
    c9RunQueue();
    ASSERT_EQ(recOf(mdlCacheBinding[1]), 0);
    ASSERT_EQ(recOf(mdlCacheBinding[2]), 1);
    objUnbindAll(&p1, 0);  // record 0: ready and unreferenced; record 1 still held
    // The search goes on from where the last one stopped: record 1 comes first and is held, then
    // record 0 is ready with no references and is taken.
    objRebindModelFile(&p3);
    EXPECT_EQ(recOf(mdlCacheBinding[3]), 0) << "record 1 is tried first but is held";
    EXPECT_EQ(mdlCacheRecords[0].modelId, 7);
    EXPECT_EQ(mdlCacheRecords[1].modelId, 6) << "the held record is untouched";
    c9RunQueue();
    // Both held: the last record tried is taken and its holder loses it.
    objRebindModelFile(&p4);
    // The search again tries 1 and then 0 and finds both held, so the last one tried, record 0, is
    // reused. Person 3 loses his binding instead of keeping a pointer to a record that now holds
    // model 8, and the count restarts at 1 for person 4.
    EXPECT_EQ(recOf(mdlCacheBinding[4]), 0);
    EXPECT_EQ(mdlCacheBinding[3], nullptr);
    EXPECT_EQ(mdlCacheRecords[0].modelId, 8);
    EXPECT_EQ(mdlCacheRecords[0].refs, 1);
}

TEST_F(Caches, ModelFileLargerThanItsSpaceLeavesTheRecordEmpty) {
    // Record 2 holds only 161,024 bytes.
    std::vector<PackBytes> big = {modelBytes(1), PackBytes(170000, 1)};
    // The first mesh alone would fit; it is the file as a whole, with its block of 170,000 bytes,
    // that exceeds the space.
    put(mdlModelTable[101].fileId, packReloc(big));
    boot();
    EngineObject p = person(1, 101);
    objRebindModelFile(&p);
    c9RunQueue();
    // READY means that the load has ended, not that a mesh is there. Users of the cache have to
    // test the result of objCacheModelMesh for null even on a ready record.
    EXPECT_EQ(mdlCacheRecords[2].state, CACHE_READY);
    EXPECT_EQ(objCacheModelMesh(&p, 0), nullptr);
    EngineObject bad = person(2, 200);  // beyond the model table
    objRebindModelFile(&bad);
    EXPECT_EQ(mdlCacheBinding[2], nullptr);
}

TEST_F(Caches, ModelCacheResetCancelsLoadsAndClearsBindings) {
    put(mdlModelTable[5].fileId, modelPack(1));
    put(mdlModelTable[6].fileId, modelPack(1));
    boot();
    // One record is brought to READY and the other left LOADING, so the reset meets both states at
    // once.
    EngineObject a = person(1, 5), b = person(2, 6);
    objRebindModelFile(&a);
    c9RunQueue();
    objRebindModelFile(&b);
    // fileIdNotQueued answers 0 while a request is waiting. Without this check the expectation
    // after the reset could pass with nothing ever requested.
    ASSERT_EQ(fileIdNotQueued(mdlModelTable[6].fileId), 0);
    mdlCacheReset();
    EXPECT_EQ(fileIdNotQueued(mdlModelTable[6].fileId), 1) << "the loading record's request is cancelled";
    for (const MdlCacheRecord& r : mdlCacheRecords) EXPECT_EQ(r.state, CACHE_FREE);
    EXPECT_EQ(mdlCacheBinding[1], nullptr);
    EXPECT_EQ(mdlCacheBinding[2], nullptr);
    EXPECT_EQ(objCacheModelMesh(&a, 0), nullptr);
    // Running the queue after the reset shows that no completion comes in late to disturb the
    // freed records.
    c9RunQueue();
    objRebindModelFile(&a);
    EXPECT_EQ(mdlCacheRecords[0].state, CACHE_LOADING) << "loaded again after the reset";
}

// One row holds the fields set on an object and the three results expected for it: texture A's
// file, its variant, and texture B's file.
struct KeyCase {
    uint8_t kind, side;
    uint16_t dress, head;
    uint8_t altHead;
    uint32_t type;
    FileId texA;
    uint8_t variant;
    FileId texB;
};
// Kind 1 adds the dress number to both bases, with a separate pair of files for side 3 in the
// second row. Kind 2 takes texture A from the head and texture B from the dress number: 0x10b08 +
// 7 and 0x108ab + 9. Kind 0 has a head file but 0xffffffff as texture B, because that texture is
// composed from parts. Kind 3 gives 0 for both.
const KeyCase kKeys[] = {
    {1, 0, 5, 0, 0, 0, 0x11062 + 5, 3, 0x10663 + 5},
    {1, 3, 0, 0, 0, 0, 0x11030, 3, 0x10631},
    {2, 1, 9, 7, 0, 0, 0x10b08 + 7, 2, 0x108ab + 9},  // variant table row (1, 9) = 2 below
    {0, 2, 0, 40, 0, 0, 0x10b08 + 40, 0, 0xffffffffu},
    {0, 2, 0, 40, 1, 0, 0x1101c + 11, 0, 0xffffffffu},  // alternative head of type 0
    {0, 2, 0, 40, 1, 1, 0x10b08 + 40, 0, 0xffffffffu},  // the flag counts for type 0 only
    {3, 0, 0, 40, 0, 0, 0, 0, 0},
};

TEST_F(Caches, TextureKeysFollowDressKindSideAndHead) {
    boot();
    // The variant table is indexed by side and dress number, the alternative head table by head.
    // Here head 40 maps to 11, so the file becomes 0x1101c + 11 only when the flag is set and the
    // type is 0.
    texAVariantTable[1][9] = 2;
    texAAltHeadTable[40] = 11;
    for (const KeyCase& c : kKeys) {
        EngineObject o = person(4);
        o.params[OBJP_DRESS_KIND] = c.kind;
        o.params[OBJP_SIDE] = c.side;
        setU16(o, OBJP_DRESS_NUMBER, c.dress);
        setU16(o, OBJP_HEAD, c.head);
        o.altHead = c.altHead;
        o.type = c.type;
        // Starting at 99, a value no row expects, shows whether the call writes the variant even
        // when it is 0.
        uint8_t variant = 99;
        EXPECT_EQ(texAFileId(&o, &variant), c.texA) << "kind " << int(c.kind) << " head " << c.head;
        EXPECT_EQ(variant, c.variant) << "kind " << int(c.kind);
        EXPECT_EQ(texBFileId(&o), c.texB) << "kind " << int(c.kind);
    }
    // Parts: base of the part + side offset (2, 3, 1, 0) + 4 x number.
    EXPECT_EQ(texBPartFileId(0, 0, 1), 0x10938u + 2 + 4);
    // The side offset stays below 4 and numbers step by 4, so no two pairs of side and number
    // share a file within one part. Side 3 has offset 0, which makes number 2 exactly 8 past the
    // base.
    EXPECT_EQ(texBPartFileId(3, 5, 2), 0x10ae8u + 0 + 8);
    EXPECT_EQ(texBPartFileId(1, 3, 0), 0x10a78u + 3);
}

// Each head file holds a model block followed by an image. The objects keep dress kind 0, so their
// texture A file depends on the head number alone.
class HeadTextures : public Caches {
protected:
    void SetUp() override {
        // The base is 16 times the head number: texels of head 3 run from 48 to 63, those of head
        // 4 from 64 to 79, and those of head 6 from 96 to 111. One texel is enough to tell which
        // head a record holds.
        for (uint16_t h : {3, 4, 6}) put(0x10b08 + h, packReloc({modelBytes(2), image(128, 64, uint8_t(h * 16))}));
        // Head 5 brings its own small image with base 200, which cannot be mistaken for a
        // reduction of the large one, whose texels stay below 16.
        put(0x10b08 + 5, packReloc({modelBytes(2), image(128, 64, 0), image(64, 32, 200)}));
        boot();
    }
    static EngineObject head(uint8_t index, uint16_t h) {
        EngineObject o = person(index);
        setU16(o, OBJP_HEAD, h);
        return o;
    }
};

TEST_F(HeadTextures, LoadRegistersLargeAndHalfSizeSmall) {
    EngineObject p = head(0, 3), q = head(1, 5);
    objRebindTexA(&p);
    objRebindTexA(&q);
    c9RunQueue();
    const TexARecord& r = texARecords[0];
    ASSERT_EQ(r.state, CACHE_READY);
    EXPECT_EQ(r.data, texABlock) << "person record 0's buffer";
    EXPECT_EQ(texARecords[1].data, texABlock + TEXA_BUFFER_BYTES) << "person record 1's buffer";
    // The texture number is a base plus the record index, 1400 for the large and 1450 for the
    // small texture. It follows the record, not the person.
    EXPECT_EQ(TexGetHandle(1400), r.large);
    EXPECT_EQ(TexGetHandle(1450), r.small);
    EXPECT_TRUE(mdlIsModel(r.head.data, r.head.size));
    // The small texture takes every second texel of every second row, without blending. Small
    // column 9 is large column 18, which reads 48 + 2 = 50; the last probe (63, 31) comes from
    // (126, 62).
    for (int y : {0, 7, 31})
        for (int x : {0, 9, 63}) EXPECT_EQ(texel(r.small, x, y), texel(r.large, 2 * x, 2 * y)) << x << "," << y;
    EXPECT_EQ(texel(r.large, 9, 0), 3 * 16 + 9);
    // A third block gives the small texture itself.
    EXPECT_EQ(texel(texARecords[1].small, 3, 3), 203);
    EXPECT_EQ(TexGetHandle(1451), texARecords[1].small);
}

TEST_F(HeadTextures, UsedRecordIsFoundBeforeAFreeOneAndParkedOnesReload) {
    EngineObject p0 = head(0, 3), p1 = head(1, 4), p2 = head(2, 3), p3 = head(3, 3);
    objRebindTexA(&p0);
    objRebindTexA(&p1);
    c9RunQueue();
    // Record 0 stays ready without references, so the next bind has a choice between a matching
    // used record and the empty record 2. Taking the empty one would load the same head twice.
    objUnbindAll(&p0, 0);
    objRebindTexA(&p2);
    EXPECT_EQ(texABinding[2], &texARecords[0]) << "same key, though record 2 is free";
    EXPECT_EQ(texARecords[2].state, CACHE_FREE);

    // Person 2 still refers to record 0 during the flush. Parking drops the small texture but
    // keeps the key and the references, so the bind of person 3 finds the record by key and raises
    // its count to 2.
    texAFlush();
    EXPECT_EQ(texARecords[0].state, CACHE_PARKED);
    EXPECT_EQ(texARecords[0].small, nullptr);
    EXPECT_EQ(TexGetHandle(1450), nullptr);
    EXPECT_EQ(TexGetHandle(1400), texARecords[0].large) << "the large texture stays";
    objRebindTexA(&p3);
    EXPECT_EQ(texABinding[3], &texARecords[0]);
    EXPECT_EQ(texARecords[0].state, CACHE_LOADING) << "a parked record is reloaded";
    EXPECT_EQ(texARecords[0].refs, 2);
    c9RunQueue();
    EXPECT_EQ(texARecords[0].state, CACHE_READY);
    EXPECT_NE(TexGetHandle(1450), nullptr);
}

// Objects past the persons take records 23..25 with heap buffers of their
// own; evicting one frees its buffer, and the next load takes a new one.
TEST_F(HeadTextures, ObjectsPastThePersonsOwnHeapBuffers) {
    // Three of these fill records 23 to 25. The fourth, head 6, needs one of them to be given up.
    EngineObject a = head(30, 3), b = head(31, 4), c = head(32, 5), d = head(33, 6);
    objRebindTexA(&a);
    objRebindTexA(&b);
    objRebindTexA(&c);
    c9RunQueue();
    // The end of the block shared by the 23 person records; a buffer on either side of it cannot
    // belong to that block.
    const uint8_t* blockEnd = texABlock + size_t(OBJ_CACHE_PERSONS) * TEXA_BUFFER_BYTES;
    for (int r = OBJ_CACHE_PERSONS; r < TEXA_RECORDS; r++) {
        const TexARecord& rec = texARecords[r];
        ASSERT_EQ(rec.state, CACHE_READY) << r;
        ASSERT_NE(rec.data, nullptr) << r;
        EXPECT_TRUE(rec.data < texABlock || rec.data >= blockEnd) << "record " << r << " outside the person block";
        EXPECT_EQ(TexGetHandle(1400 + r), rec.large) << r;
        EXPECT_EQ(TexGetHandle(1450 + r), rec.small) << r;
        EXPECT_TRUE(mdlIsModel(rec.head.data, rec.head.size)) << r;
    }
    EXPECT_EQ(texARecords[0].state, CACHE_FREE) << "no person record is taken";
    EXPECT_EQ(texel(texARecords[OBJ_CACHE_PERSONS].large, 9, 0), 3 * 16 + 9);

    // Only record 24 loses its reference, so it is the one to go. Its texture numbers, 1424 and
    // 1474, pass to the new head because they belong to the record.
    objUnbindAll(&b, 0);
    objRebindTexA(&d);
    c9RunQueue();
    const TexARecord& taken = *texABinding[33];
    ASSERT_EQ(&taken, &texARecords[OBJ_CACHE_PERSONS + 1]) << "the only unreferenced record";
    EXPECT_EQ(taken.state, CACHE_READY);
    EXPECT_EQ(texel(taken.large, 9, 0), 6 * 16 + 9) << "the new head's image";
    EXPECT_EQ(TexGetHandle(1424), taken.large);
    // The release has to take the texture out of the registry along with the buffer; otherwise
    // number 1423 would lead to freed memory.
    objUnbindAll(&a, 1);
    EXPECT_EQ(texARecords[OBJ_CACHE_PERSONS].data, nullptr) << "a released record frees its buffer";
    EXPECT_EQ(TexGetHandle(1423), nullptr);
}

// Composed body textures: six parts per record, shared between records.
class BodyTextures : public Caches {
protected:
    void SetUp() override {
        // Part k of number n gets base 16k + 100(n - 1), so a texel names both. Part 4 starts at
        // 64 for number 1 and at 164 for number 2; the highest value, 80 + 100 + 15 = 195, still
        // fits a byte.
        for (int k = 0; k < TEXB_PARTS; k++)
            for (int number : {1, 2}) put(texBPartFileId(0, k, number), image(64, 32 * 2, uint8_t(16 * k + 100 * (number - 1))));
        boot();
    }
    // Six part numbers and the first dress byte. The dress byte belongs to the record's key as
    // well, so two bodies with equal parts but different dress bytes do not share a record.
    static EngineObject body(uint8_t index, std::array<uint8_t, 6> parts, uint8_t dress0 = 0) {
        EngineObject o = person(index);
        for (int k = 0; k < 6; k++) o.params[OBJP_PARTS + k] = parts[k];
        o.params[OBJP_DRESS] = dress0;
        return o;
    }
    // Turns fileIdNotQueued round and always uses side 0, which is the side body() leaves set.
    static int queued(int k, int number) { return !fileIdNotQueued(texBPartFileId(0, k, number)); }
};

struct Probe {
    int x, y;
    uint8_t value;
};

TEST_F(BodyTextures, PartsLandInTheirRectanglesWithMirroredCopies) {
    // No other record exists yet, so nothing can be copied and all six parts have to arrive from
    // files.
    EngineObject a = body(0, {1, 1, 1, 1, 1, 1});
    objRebindTexB(&a);
    TexBRecord& r = texBRecords[0];
    EXPECT_EQ(r.state, CACHE_LOADING);
    c9RunQueue();
    ASSERT_EQ(r.state, CACHE_READY);
    EXPECT_EQ(r.partsIn, 6);
    // Texel values: 16 x part + (source x & 15); later parts cover earlier ones.
    const Probe large[] = {
        {3, 5, 3},     // part 0
        {40, 40, 24},  // part 1, source x 40
        {20, 51, 36},  // part 2, source x 4 (above part 3)
        {5, 60, 53},   // part 3
        {58, 60, 53},  // part 3 mirrored: right edge at 64
        {40, 60, 55},  // the mirror covers part 2 (source x 23)
        {20, 90, 68},  // part 4
        {5, 90, 53},   // part 3 beside it
        {5, 100, 85},  // part 5
        {58, 100, 85}, // part 5 mirrored
        {0, 127, 80},  // part 5 clipped at the texture's last row
    };
    // Worked values: (40, 40) is part 1 at source column 40, 16 + (40 & 15) = 24. For a mirrored
    // copy the column is 63 - x, so (58, 60) reads source column 5, 48 + 5 = 53, and (40, 60)
    // reads column 23, 48 + 7 = 55.
    for (const Probe& p : large) EXPECT_EQ(texel(r.large, p.x, p.y), p.value) << "large " << p.x << "," << p.y;
    // The small texture does its own mirroring and is not a reduction of the finished large one.
    // Small (29, 50) mirrors small column 31 - 29 = 2, which holds source column 4, giving 80 + 4
    // = 84, while large (58, 100) holds 85.
    const Probe small[] = {{2, 50, 84}, {29, 50, 84}, {1, 2, 2}, {20, 20, 24}};
    for (const Probe& p : small) EXPECT_EQ(texel(r.small, p.x, p.y), p.value) << "small " << p.x << "," << p.y;
    EXPECT_EQ(TexGetHandle(2100), r.large);
    EXPECT_EQ(TexGetHandle(2150), r.small);
}

TEST_F(BodyTextures, NewRecordCopiesTheClosestRecordAndRequestsOnlyTheOtherParts) {
    // The two bodies agree in parts 0, 1, 2 and 5 and differ in 3 and 4, so four parts can be
    // copied and two have to be loaded.
    EngineObject a = body(0, {1, 1, 1, 1, 1, 1}), b = body(1, {1, 1, 1, 2, 2, 1});
    objRebindTexB(&a);
    c9RunQueue();
    objRebindTexB(&b);
    TexBRecord& rb = texBRecords[1];
    EXPECT_EQ(texBBinding[1], &rb);
    EXPECT_EQ(rb.partsFromOther, 4);
    EXPECT_EQ(rb.state, CACHE_LOADING);
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(queued(k, 1), 0) << "part " << k << " number 1 is copied";
        EXPECT_EQ(queued(k, 2), k == 3 || k == 4) << "part " << k << " number 2";
    }
    // Read before the queue runs: the copy happens inside the bind itself, not when the remaining
    // parts arrive.
    EXPECT_EQ(texel(rb.large, 3, 5), 3) << "part 0 copied from record 0";
    c9RunQueue();
    EXPECT_EQ(rb.state, CACHE_READY);
    // Number 2 of part 4 has base 64 + 100, and column 20 lies at source column 4 of the part,
    // hence 168. A value of 68 would mean that the copied number 1 was left in place.
    EXPECT_EQ(texel(rb.large, 20, 90), 168) << "part 4 number 2";

    // The most equal parts wins: record 1 shares five with this one, record 0 three.
    EngineObject e = body(2, {1, 1, 1, 2, 2, 2});
    objRebindTexB(&e);
    EXPECT_EQ(texBRecords[2].partsFromOther, 5);
    for (int k = 0; k < 6; k++) EXPECT_EQ(queued(k, 2), k == 5) << "part " << k;
    c9RunQueue();

    // Same parts, other dress bytes: a record of its own, complete at once.
    EngineObject c = body(3, {1, 1, 1, 1, 1, 1}, 2);
    // All six parts come from record 0, so there is no completion to wait for and the bind itself
    // has to set the record to READY.
    objRebindTexB(&c);
    EXPECT_EQ(texBBinding[3], &texBRecords[3]);
    EXPECT_EQ(texBRecords[3].partsFromOther, 6);
    EXPECT_EQ(texBRecords[3].state, CACHE_READY);
    EXPECT_EQ(fileQueuesIdle(), 1);
    // Same key: the record is shared.
    EngineObject d = body(4, {1, 1, 1, 1, 1, 1});
    objRebindTexB(&d);
    EXPECT_EQ(texBBinding[4], &texBRecords[0]);
    EXPECT_EQ(texBRecords[0].refs, 2);
}

TEST_F(BodyTextures, TwoWaitingRecordsShareOnePartRequest) {
    // The differing dress byte keeps the bodies on separate records even though they need the same
    // six files.
    EngineObject a = body(0, {2, 2, 2, 2, 2, 2}), b = body(1, {2, 2, 2, 2, 2, 2}, 1);
    objRebindTexB(&a);
    objRebindTexB(&b);  // a is not ready: nothing to copy from, parts shared instead
    EXPECT_EQ(texBRecords[1].partsFromOther, 0);
    int users = 0;
    for (const TexBPart& p : texBParts) users += p.users;
    // Twelve uses are six parts times two waiting records. Spread over six part records, that
    // makes two users each, so one arriving file serves both bodies.
    EXPECT_EQ(users, 12);
    int held = 0;
    for (const TexBPart& p : texBParts) held += p.users > 0;
    EXPECT_EQ(held, 6) << "one part record per part file";
    c9RunQueue();
    EXPECT_EQ(texBRecords[0].state, CACHE_READY);
    EXPECT_EQ(texBRecords[1].state, CACHE_READY);
    EXPECT_EQ(texel(texBRecords[1].large, 20, 90), 168);
    // A part record left with users after its file arrived would stay occupied and be lost to
    // later bodies.
    for (const TexBPart& p : texBParts) EXPECT_EQ(p.users, 0) << "arrived parts are freed";
}

TEST_F(Caches, FixedBodyTextureTakesBodyBlocksAndImage) {
    // The image is the last block of the file, and the model blocks before it become the body
    // blocks. This file has two of them, the next one only one.
    put(0x10663 + 2, packReloc({modelBytes(1), modelBytes(2), image(64, 128, 7)}));
    put(0x107a2 + 1, packReloc({modelBytes(3), image(64, 128, 9)}));
    boot();
    EngineObject a = person(0), b = person(1);
    a.params[OBJP_DRESS_KIND] = 1;
    setU16(a, OBJP_DRESS_NUMBER, 2);
    b.params[OBJP_DRESS_KIND] = 2;
    setU16(b, OBJP_DRESS_NUMBER, 1);
    objRebindTexB(&a);
    objRebindTexB(&b);
    c9RunQueue();
    // Record 1 has to be told that it has no second body block. A null there is the sign its users
    // can test.
    const TexBRecord &ra = texBRecords[0], &rb = texBRecords[1];
    ASSERT_EQ(ra.state, CACHE_READY);
    EXPECT_TRUE(mdlIsModel(ra.body[0].data, ra.body[0].size));
    EXPECT_TRUE(mdlIsModel(ra.body[1].data, ra.body[1].size));
    EXPECT_EQ(rb.body[1].data, nullptr) << "two entries: one body block";
    EXPECT_EQ(ra.buffer, texBBlock);
    EXPECT_EQ(texel(ra.large, 10, 100), 7 + 10);
    // Both sides read column 10 of the image, 7 + 10 = 17: the small texture is half the size in
    // each direction.
    EXPECT_EQ(texel(ra.small, 5, 50), texel(ra.large, 10, 100));
    EXPECT_EQ(texel(rb.large, 3, 0), 9 + 3);
    EXPECT_EQ(TexGetHandle(2151), rb.small);
}

TEST(BodyMorph, OffsetsScaleByDressBytesAndTruncateAfterEachStep) {
    // Entry: position (16, -32, 8); group 0 offset 0 = (3, 0, -3); group 1 offset 2 = (5, 5, 5);
    // a second entry (100, 0, 0) with group 2 offset 4 = (6, 0, 0); then the zero word.
    std::vector<uint8_t> table(96 * 2 + 4, 0);
    // An entry is 96 bytes: a position of three 16-bit values, then fifteen offsets of three
    // values, one for each dress byte. The second argument is a byte offset within the entry, so
    // the offset for dress byte n starts at 6 + 6n.
    auto set = [&table](int entry, int at, int16_t v) { std::memcpy(table.data() + entry * 96 + at, &v, 2); };
    set(0, 0, 16), set(0, 2, -32), set(0, 4, 8);
    set(0, 6, 3), set(0, 10, -3);
    set(0, 6 + (7 * 3) * 2, 5), set(0, 6 + (7 * 3 + 1) * 2, 5), set(0, 6 + (7 * 3 + 2) * 2, 5);
    set(1, 0, 100), set(1, 6 + (14 * 3) * 2, 6);
    uint8_t dress[15] = {};
    // A dress byte d scales its offset by (3 - d) / 3: 1 gives 2/3, 2 gives 1/3, 3 gives 0 and 6
    // gives -1.
    for (uint8_t& d : dress) d = 3;  // factor 0: nothing moves
    dress[0] = 1;   // 2/3 of (3, 0, -3)
    dress[7] = 2;   // 1/3 of (5, 5, 5)
    dress[14] = 6;  // -1 x (6, 0, 0)
    int16_t oldPos[4][3], newPos[4][3];
    // The result is the number of entries handled. It stops at the zero word after the second
    // entry, so the last two rows of the arrays stay unset and must not be read.
    ASSERT_EQ(texBMorphPairs(table.data(), uint32_t(table.size()), dress, oldPos, newPos, 4), 2);
    EXPECT_EQ(oldPos[0][0], 16);
    EXPECT_EQ(newPos[0][0], 19);   // 16 + 2 = 18, + 1.67 = 19.67 -> 19
    // The negative value tells truncation from rounding down, which would give -31 here.
    EXPECT_EQ(newPos[0][1], -30);  // -32 + 1.67 = -30.33 -> -30 (towards zero)
    EXPECT_EQ(newPos[0][2], 7);    // 8 - 2 = 6, + 1.67 -> 7
    // 100 - 6: a dress byte above 3 moves the point against the stored offset.
    EXPECT_EQ(newPos[1][0], 94);
    // A table cut short of a whole entry stops there.
    EXPECT_EQ(texBMorphPairs(table.data(), 96 + 50, dress, oldPos, newPos, 4), 1);
}

TEST_F(Caches, ResidentAddNeedsHalfAMegabyteOfHeapOne) {
    put(0x10b08 + 3, packReloc({modelBytes(2), image(128, 64, 1)}));
    boot();
    // Blocks of 256 KB use up the large gaps and blocks of 4 KB the remaining ones, so that no
    // free run as large as the reserve is left in heap 1.
    std::vector<void*> hold;
    while (void* p = memAllocInHeap(1, 256 * 1024)) hold.push_back(p);
    void* tail;
    while ((tail = memAllocInHeap(1, 4096))) hold.push_back(tail);
    // Confirms the setup. If the reserve could still be allocated, the refusals that follow would
    // test nothing.
    ASSERT_EQ(memAllocInHeap(1, OBJ_RESIDENT_RESERVE), nullptr);
    // A refusal must leave no trace: no listed node and no request in the queue.
    EXPECT_EQ(objResidentAdd(0x10b0b), nullptr);
    EXPECT_EQ(objResidentHead(), nullptr);
    EXPECT_EQ(fileQueuesIdle(), 1);
    for (void* p : hold) memFree(p);

    void* node = objResidentAdd(0x10b0b);
    ASSERT_NE(node, nullptr);
    // Adding a file twice must not request it twice, and the caller gets the same node whether or
    // not its data has arrived.
    EXPECT_EQ(objResidentAdd(0x10b0b), node) << "a listed file returns its node";
    EXPECT_EQ(objResidentFind(0x10b0b), nullptr) << "not loaded yet";
    c9RunQueue();
    void* data = objResidentFind(0x10b0b);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(memFindHeap(data), 1);
    // A resident copy loads a cache record at once, without a request.
    EngineObject p = person(0);
    setU16(p, OBJP_HEAD, 3);
    // The queue is not run after this bind, so READY can only come from the copy already in
    // memory. File 0x10b0b is 0x10b08 + 3, the file of head 3.
    objRebindTexA(&p);
    EXPECT_EQ(texARecords[0].state, CACHE_READY);
    EXPECT_EQ(fileQueuesIdle(), 1);
    // Base 1 plus column 4.
    EXPECT_EQ(texel(texARecords[0].large, 4, 0), 5);
}

TEST_F(Caches, ClearedOrCancelledResidentLoadsFreeTheirBuffers) {
    put(0x10b08 + 3, PackBytes(3000, 1));
    boot();
    // Taken before the add, so that equality at the end covers whatever the add took from heap 1.
    const uint32_t live = memGetHeapLiveCount(1);
    objResidentAdd(0x10b0b);
    objResidentClear();
    EXPECT_EQ(objResidentHead(), nullptr);
    EXPECT_EQ(fileIdNotQueued(0x10b0b), 1) << "the queued request is cancelled";
    c9RunQueue();
    EXPECT_EQ(memGetHeapLiveCount(1), live);

    // A completion that arrives for a node no longer listed frees the data.
    FileDone done{};
    // Stands in for the argument a resident request carries in its caller bytes: the node and the
    // serial it had when the request was made.
    struct {
        void* node;
        uint32_t serial;
    } arg{objResidentAdd(0x10b0b), 1};
    // The serial is read from the node itself, so the argument is a genuine match until the list
    // is cleared.
    std::memcpy(&arg.serial, reinterpret_cast<uint8_t*>(arg.node) + offsetof(ObjResidentNode, serial), 4);
    std::memcpy(done.caller, &arg, sizeof arg);
    objResidentClear();
    fileCancelAll();
    // Counted before the data is allocated. An equal count afterwards means that the completion
    // freed the 100 bytes, since nobody is left to own them.
    const uint32_t before = memGetHeapLiveCount(1);
    done.data = memAllocInHeap(1, 100);
    done.dataSize = 100;
    objResidentLoaded(&done);
    EXPECT_EQ(memGetHeapLiveCount(1), before);
}

TEST_F(Caches, StartupBlocksComeInOrderOnceAndZeroFilled) {
    c9ResetWithData();
    memSelectHeap(13);
    objCreateCacheBuffers();
    memSelectHeap(1);
    ASSERT_NE(mdlCacheBlock, nullptr);
    ASSERT_NE(texBBlock, nullptr);
    ASSERT_NE(texABlock, nullptr);
    EXPECT_EQ(memFindHeap(mdlCacheBlock), 13);
    EXPECT_LT(mdlCacheBlock, texBBlock) << "model block first";
    EXPECT_LT(texBBlock, texABlock) << "texture B block before texture A's";
    // The distance is at least the size of the first block, so in address order the blocks do not
    // overlap.
    EXPECT_GE(texBBlock - mdlCacheBlock, ptrdiff_t(MDL_CACHE_BLOCK_BYTES));
    EXPECT_GE(texABlock - texBBlock, ptrdiff_t(23 * TEXB_BUFFER_BYTES));
    EXPECT_GE(memChunkSizeOf(texABlock), 23 * TEXA_BUFFER_BYTES);
    bool zero = true;
    // Samples every 997th byte instead of all of them. The odd step keeps the samples from landing
    // on the same position within each aligned row.
    for (uint32_t i = 0; i < 23 * TEXA_BUFFER_BYTES; i += 997) zero = zero && texABlock[i] == 0;
    for (uint32_t i = 0; i < 23 * TEXB_BUFFER_BYTES; i += 997) zero = zero && texBBlock[i] == 0;
    EXPECT_TRUE(zero);
    uint8_t* m = mdlCacheBlock;
    // Called while heap 1 is selected: a second reservation would move the pointers and leave the
    // first blocks in heap 13 without an owner.
    objCreateCacheBuffers();
    EXPECT_EQ(mdlCacheBlock, m) << "reserved only while null";
}

// The size and format read back from a registered texture's header.
struct FixedTex {
    uint32_t number;
    uint16_t w, h;
    uint8_t format;
};
// Rows with 0 x 0 are checked like the others: the texture has to be registered, and its width and
// height have to read as zero.
const FixedTex kFixed[] = {
    {9150, 0, 0, 19},   {9234, 0, 0, 19},     {1300, 512, 256, 19}, {1305, 128, 64, 19}, {9372, 0, 0, 19},
    {9251, 256, 64, 20}, {9422, 64, 64, 20},  {9489, 256, 128, 20}, {9343, 0, 0, 20},    {4013, 256, 128, 20},
    {4018, 0, 0, 20},   {4023, 256, 64, 20},  {4000, 512, 256, 19}, {4006, 64, 128, 19}, {9100, 8, 8, 20},
    {9101, 8, 8, 19},   {9102, 8, 8, 20},
};

TEST_F(Caches, FixedObjectTexturesAreRegistered) {
    c9ResetWithData();
    // Empties the registry first, so that a handle found below can only come from
    // objCreateTextures.
    texRegistryTerm();
    memSelectHeap(13);
    objCreateTextures();
    memSelectHeap(1);
    EXPECT_EQ(objGetBlobDrawParam(), 129);
    for (const FixedTex& f : kFixed) {
        void* h = TexGetHandle(f.number);
        ASSERT_NE(h, nullptr) << f.number;
        EXPECT_EQ(TexGetWidth(h), f.w) << f.number;
        EXPECT_EQ(TexGetHeight(h), f.h) << f.number;
        EXPECT_EQ(TexGetFormatA(h), f.format) << f.number;
        EXPECT_EQ(memFindHeap(h), 13) << f.number;
    }
    // These numbers lie just outside 9150 and 9234 and must not be registered.
    EXPECT_EQ(TexGetHandle(9149), nullptr);
    EXPECT_EQ(TexGetHandle(9235), nullptr);
    // Palette entries are four bytes with the opacity last, where 128 stands for fully opaque and
    // not 255.
    const uint8_t* pal = texGetPaletteData(TexGetHandle(9102));
    EXPECT_EQ(pal[0 * 4 + 3], 0) << "entry 0 clear";
    EXPECT_EQ(pal[15 * 4 + 0], 255);
    EXPECT_EQ(pal[15 * 4 + 3], 128) << "entry 15 opaque";
}

TEST_F(Caches, StartupLoadsFillMeshTablesTexturesBodyShapeAndExtras) {
    put(0x10308, PackBytes(64, 3));
    // Three meshes fill entries 2 to 4 of table B, and entry 5 has to stay null.
    put(0x11148, modelPack(3));
    put(0x10937, packReloc({modelBytes(1), modelBytes(2), PackBytes(100, 0)}));
    // One file with two numbered textures, then a second file with one. The heap of each handle
    // shows that the first pack is copied and the second stays in its load buffer.
    put(0x111c5, packReloc({image(8, 8, 1, 7001), image(8, 8, 2, 7002)}));
    put(0x111ca, packReloc({image(8, 8, 3, 7003)}));
    PackBodyShape s;
    s.heightRange = {150, 210};
    s.weightLimits = {40, 80, 60, 120};
    // Width rows have three values each, so nine values make three rows and rows[5] is the last
    // value of the second.
    s.rows = {1, 1, 1, 1.1f, 1.2f, 1.3f, 0.9f, 0.8f, 0.7f};
    s.widthRange = {0.9f, 1.1f, 0, 1, 1.2f};
    // Region rows have 18 values and build rows 10, which gives the counts 2 and 3 below. Filling
    // the build rows with -1 also shows that they are read as signed bytes, down to the last one,
    // index 29.
    s.regionRows.assign(18 * 2, 1.0f);
    s.buildRows.assign(10 * 3, int8_t(-1));
    s.lightTables = {{PackBytes(168, 0), PackBytes(168, 0)}};
    put(0x1114b, packBodyShape(s));
    // These two files are only counted by size: 100 + 50 = 150.
    put(0x10373, PackBytes(100, 4));
    put(0x10375, PackBytes(50, 5));
    boot();
    memSelectHeap(1);
    objLoadResources();
    c9RunQueue(4000);
    ASSERT_NE(objMeshTableA(0), nullptr);
    EXPECT_EQ(objMeshTableA(0)->size, 64u) << "list A keeps the whole file";
    for (int i = 2; i <= 4; i++) {
        ASSERT_NE(objMeshTableB(i), nullptr) << i;
        EXPECT_TRUE(mdlIsModel(objMeshTableB(i)->data, objMeshTableB(i)->size)) << i;
    }
    EXPECT_EQ(objMeshTableB(5), nullptr);
    EXPECT_NE(objMeshTableB(17), nullptr);
    EXPECT_NE(objMeshTableB(19), nullptr);
    EXPECT_EQ(objMeshTableB(40), nullptr);
    void* t1 = TexGetHandle(7001);
    ASSERT_NE(t1, nullptr);
    EXPECT_NE(TexGetHandle(7002), nullptr);
    EXPECT_EQ(memFindHeap(t1), 13) << "copied into the pack heap";
    ASSERT_NE(TexGetHandle(7003), nullptr);
    EXPECT_EQ(memFindHeap(TexGetHandle(7003)), 1) << "kept where it was loaded";
    const ObjBodyShape* b = objBodyShape();
    EXPECT_EQ(b->heightRange[1], 210.0f);
    EXPECT_EQ(b->weightLimits[3], 120.0f);
    EXPECT_EQ(b->rowCount, 3u);
    EXPECT_EQ(b->rows[5], 1.3f);
    EXPECT_EQ(b->widthRange[4], 1.2f);
    EXPECT_EQ(b->regionRowCount, 2u);
    EXPECT_EQ(b->buildRowCount, 3u);
    EXPECT_EQ(b->buildRows[29], -1);
    EXPECT_EQ(objExtraFilesSize(), 150u);
}

// The default data folder's object files load and dress a person.
TEST_F(Caches, GeneratedObjectDataLoads) {
    bootWithGeneratedObjects();
    // Only entries that hold model files are listed. Entry 19 is checked separately, for presence
    // alone.
    for (int i : {0, 1, 2, 4, 5, 12, 13, 16, 17, 18}) {
        ASSERT_NE(objMeshTableB(i), nullptr) << i;
        EXPECT_EQ(mdlCheck(objMeshTableB(i)->data, objMeshTableB(i)->size, nullptr, nullptr, 0), 1) << i;
    }
    EXPECT_NE(objMeshTableB(19), nullptr) << "the morph table";
    EXPECT_EQ(objBodyShape()->rowCount, 8u);
    EXPECT_EQ(objBodyShape()->regionRowCount, 15u);
    EXPECT_EQ(objBodyShape()->buildRowCount, 4u);
    EXPECT_NE(TexGetHandle(6000), nullptr);
    EXPECT_NE(TexGetHandle(6000 + 11 * 16 + 1), nullptr);
    EXPECT_EQ(objExtraFilesSize(), 4u * 256);
    // The three choices land on different records: model 0 on a shared person record, model 101 on
    // record 2, and index 30 on record 3. All can therefore be requested together without one
    // evicting another.
    EngineObject a = person(1, 0), b = person(2, 101), c = person(30, 109);
    for (EngineObject* o : {&a, &b, &c}) objRebindModelFile(o);
    c9RunQueue();
    for (EngineObject* o : {&a, &b, &c})
        for (int m = 0; m < 3; m++) {
            const MdlFile* f = objCacheModelMesh(o, m);
            ASSERT_NE(f, nullptr) << int(o->index) << " mesh " << m;
            EXPECT_EQ(mdlCheck(f->data, f->size, nullptr, nullptr, 0), 1) << int(o->index) << " mesh " << m;
        }
}

// The start-up texture packs bring the reference palette the appearance cache
// colours a drawn kit from: a person in a drawn kit gets his kit's colours
// in the small face, shaded down a colour's range to the colour itself at
// its top, and the reference skin.
TEST_F(Caches, TheGeneratedReferencePaletteColoursADrawnKit) {
    bootWithGeneratedObjects();
    ASSERT_NE(TexGetHandle(APP_TEX_REF_PALETTE), nullptr) << "registered with the packs";
    appReset();
    // Shorts (colour 5) a dark red the lift brightens by (248 - 128) / 5.
    constexpr uint16_t kShorts = 0x8010, kSocks = 0x83E0;
    PersonLook drawn = PersonLook().kind(APP_FACE_PARTS).face(0, 0).colour(5, kShorts).colour(9, kSocks);
    EngineObject a = person(4, 0);
    a.appearance = drawn.b;
    objRebindAppearance(&a);
    const AppRecord* r = appBinding(4);
    ASSERT_NE(r, nullptr);
    // The number follows the appearance record, not the person's index, so the binding has to be
    // read first.
    void* small = TexGetHandle(APP_TEX_SMALL_FACE + r->index);
    ASSERT_NE(small, nullptr);
    struct Case {
        uint32_t entry;
        uint8_t rgb[3];
        const char* what;
    };
    // A range holds its first entry and its length, so the top is first + length - 1.
    const uint32_t shortsTop = appFaceRanges[5][0] + appFaceRanges[5][1] - 1u;
    // The shade at the foot of a range is 152 / 255, which only by chance equals the lifted red.
    // With integer division the shorts' foot becomes 90, 14, 14 and the socks' 0, 147, 0.
    const Case kCases[] = {{shortsTop, {152, 24, 24}, "shorts: colour 5 lifted, at its range's top"},
                           {appFaceRanges[5][0], {152 * 152 / 255, 24 * 152 / 255, 24 * 152 / 255}, "its shaded foot"},
                           {appFaceRanges[9][0], {0, 248 * 152 / 255, 0}, "socks: colour 9, shaded"},
                           {APP_REF_SKIN_FIRST, {150, 100, 75}, "skin: the reference's darkest"}};
    for (const Case& c : kCases) {
        const uint8_t* e = texGetPaletteEntry(small, c.entry);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e[0], c.rgb[0]) << c.what;
        EXPECT_EQ(e[1], c.rgb[1]) << c.what;
        EXPECT_EQ(e[2], c.rgb[2]) << c.what;
        EXPECT_EQ(e[3], 128) << c.what << ": opaque";
    }
    // Drops the bindings made here, since the appearance cache is global and outlives the fixture.
    appCacheReset();
}

TEST_F(Caches, BodyShapeFileWithTooFewRowsIsRefused) {
    boot();
    PackBodyShape s;
    s.heightRange = {150, 210};
    s.weightLimits = {40, 80, 60, 120};
    s.rows = {1, 1, 1};
    s.widthRange = {0.9f, 1.1f, 0, 1, 1.2f};
    s.regionRows.assign(18, 1.0f);
    s.buildRows.assign(10, 0);
    PackBytes good = packBodyShape(s);
    // No resource load has run in this test, so this is the built-in shape. The pointer serves as
    // its identity in the checks that follow.
    const ObjBodyShape* def = objBodyShape();
    PackBytes bad = good;
    // Claim nine width rows where one is stored.
    const uint32_t rowsAt =
        packRelocOffsets({PackBytes(8), PackBytes(16), PackBytes(16), PackBytes(20), PackBytes(76), PackBytes(14), PackBytes(4)})[2];
    // The third block is a count word followed by rows of three floats: 4 + 12 = 16 bytes for one
    // row. Nine rows would take 4 + 108 = 112 bytes, more than the block has, so the file has to
    // be refused.
    const uint32_t nine = 9;
    std::memcpy(bad.data() + rowsAt, &nine, 4);
    EXPECT_EQ(objBodyShapeLoad(bad.data(), uint32_t(bad.size())), 0);
    EXPECT_EQ(objBodyShape(), def) << "the default stays";
    // The unaltered bytes are accepted, which shows that the count alone caused the refusal.
    EXPECT_EQ(objBodyShapeLoad(good.data(), uint32_t(good.size())), 1);
    EXPECT_NE(objBodyShape(), def);
}

TEST_F(Caches, TextureCompletionCopiesIntoARegisteredTextureOrRegistersTheBuffer) {
    boot();
    PackBytes oldImg = image(8, 8, 1, 7100), newImg = image(8, 8, 50, 0);
    auto* old = static_cast<uint8_t*>(memAllocInHeap(1, oldImg.size()));
    std::memcpy(old, oldImg.data(), oldImg.size());
    TexAdd(old);
    FileDone done{};
    const uint32_t number = 7100;
    // The texture number travels in the completion's caller bytes. The one inside the new image is
    // 0 and plays no part in finding the target.
    std::memcpy(done.caller, &number, 4);
    done.data = memAllocInHeap(1, newImg.size());
    done.dataSize = uint32_t(newImg.size());
    std::memcpy(done.data, newImg.data(), newImg.size());
    // Counted with both the registered texture and the loaded buffer alive, so one fewer means
    // that exactly one of them was freed.
    const uint32_t live = memGetHeapLiveCount(1);
    fileTexLoaded(&done);
    EXPECT_EQ(memGetHeapLiveCount(1), live - 1) << "the loaded buffer is freed";
    EXPECT_EQ(TexGetHandle(7100), old);
    // 50 + 2, where the old image had 1 + 2 = 3. The texels change in place, so handles already
    // held stay valid and show the new image.
    EXPECT_EQ(texel(old, 2, 3), 52);

    const uint32_t fresh = 7101;
    std::memcpy(done.caller, &fresh, 4);
    done.data = memAllocInHeap(1, newImg.size());
    std::memcpy(done.data, newImg.data(), newImg.size());
    fileTexLoaded(&done);
    EXPECT_EQ(TexGetHandle(7101), done.data);
    // The completion writes the requested number into the image's header, which held 0, before the
    // buffer serves as texture 7101.
    EXPECT_EQ(sysGetWord12(done.data), 7101u);

    objTexDrop(7101, 1);
    EXPECT_EQ(TexGetHandle(7101), nullptr);
    // The second buffer was added after the first was freed, bringing the count back to live;
    // dropping the texture with its memory takes it to live - 1 again.
    EXPECT_EQ(memGetHeapLiveCount(1), live - 1);
}

TEST_F(Caches, StoreCompletionsKeepGoodBlocksAndDropBadOnes) {
    boot();
    struct Case {
        void (*routine)(FileDone*);
        bool badBlock;
        bool kept;
    };
    // The same damaged block is kept by the plain store and dropped by the routines that read its
    // header.
    const Case cases[] = {
        {fileStoreBuffer, true, true},   // no header processing
        {fileRelocStore, false, true},
        {fileRelocStore, true, false},
        {fileRelocRegister, true, false},
    };
    for (const Case& c : cases) {
        PackBytes block = packReloc({PackBytes(16, 1)});
        if (c.badBlock) {
            // Overwrites the word at byte 8 with 5000, a value far past the end of a block that
            // holds only 16 bytes of content.
            const uint32_t outside = 5000;
            std::memcpy(block.data() + 8, &outside, 4);
        }
        // Both results start at 1, so a null pointer and a size of 0 prove that the routine
        // cleared them and did not just leave them alone.
        void* stored = reinterpret_cast<void*>(1);
        uint32_t size = 1;
        // The argument carries the addresses of the two locals, and the completion writes through
        // them, so they have to outlive the call.
        FileStoreArg arg{&stored, &size};
        FileDone done{};
        std::memcpy(done.caller, &arg, sizeof arg);
        done.data = memAllocInHeap(1, block.size());
        done.dataSize = uint32_t(block.size());
        std::memcpy(done.data, block.data(), block.size());
        c.routine(&done);
        EXPECT_EQ(stored, c.kept ? done.data : nullptr);
        EXPECT_EQ(size, c.kept ? block.size() : 0u);
        // A kept block belongs to whoever holds the stored pointer, here the test. A dropped one
        // must not be touched again.
        if (c.kept) memFree(done.data);
    }
}

}  // namespace
