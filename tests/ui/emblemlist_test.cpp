// Emblem lists: shared cache records, the picture table's texture numbers,
// full lists, database ids, the second names and the composite setting.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "database/dbtest.h"
#include "database/tables.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "support/emblematlas.h"
#include "support/reset.h"
#include "ui/atlas.h"
#include "ui/emblem.h"
#include "ui/picture.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {

// A flag image of the database: palette entry i is (i, 255 - i, 7, 255),
// texel (x, y) of a large flag is (x + 3 y) & 255.
void storeFlag(uint32_t id) {
    // A small image has 16 colours and 4-bit texels, two to a byte; a large one has 256 colours
    // and a byte per texel. The body leaves out 64 bytes of the full image size.
    const bool small = dbImageKind(id) == 1;
    std::vector<uint8_t> body(small ? IMG_SMALL_SIZE - 64 : IMG_LARGE_SIZE - 64, 0);
    const int colours = small ? 16 : 256;
    for (int i = 0; i < colours; i++) {
        body[size_t(4 * i)] = uint8_t(i);
        body[size_t(4 * i + 1)] = uint8_t(255 - i);
        body[size_t(4 * i + 2)] = 7;
        body[size_t(4 * i + 3)] = 255;
    }
    uint8_t* px = body.data() + 4 * colours;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            // Even columns go to the low nibble and hold x & 15, odd columns go to the high nibble
            // and hold y & 15. Texel (5, 3) therefore puts 3 in the high nibble of byte 3 * 32 +
            // 2. The OR keeps the neighbour's nibble and relies on the body starting as zeros.
            if (small) px[y * 32 + x / 2] = uint8_t(px[y * 32 + x / 2] | ((x & 1 ? (y & 15) : (x & 15)) << (x & 1 ? 4 : 0)));
            else px[y * 64 + x] = uint8_t(x + 3 * y);
        }
    ASSERT_EQ(dbImageStore(body.data(), uint32_t(body.size()), id, 0), 1) << id;
}

// Gives each test a started database, stored emblem atlases and two flags: 300 is a large image
// and 340 a small one. Every list a test makes must be freed before it ends, because teardown
// expects no live list and no live cache record.
class EmblemLists : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_GT(startDatabase(nullptr), 0);
        ASSERT_TRUE(fixture::storeEmblemAtlases());
        storeFlag(300);
        storeFlag(340);
        sprEmblemInit();
    }
    void TearDown() override {
        EXPECT_EQ(sprEmblemListLiveCount(), 0);
        EXPECT_EQ(sprEmblemCacheLiveCount(), 0);
    }
};

// Cache records are counted per picture and size, so two lists asking for the same pair raise one
// count instead of making two textures. The test also mixes both names for creating and for
// freeing a list, which have to work on the same objects.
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
    EXPECT_NE(TexGetHandle(number), nullptr) << "a picture stays loaded until the update pass ends";
    // Dropping the last reference frees the cache record, but an atlas picture's texture goes only
    // in this step. Textures made for flags behave differently and vanish at once.
    sprPictureListReleaseStep();
    EXPECT_EQ(TexGetHandle(number), nullptr);
}

// Flag numbers run in parallel from picture 284: 29000 + (id - 284) for small and 29150 + (id -
// 284) for big, so 300 gives 29016 and 29166. From 434 small and big alternate, 448 and 449 have
// one number for both sizes, and from 450 there is none.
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
    // Adding by picture returns the texture number, or 0 on failure, whereas sprEmblemListAdd
    // returns only 1 or 0.
    EXPECT_EQ(sprEmblemListAddPicture(l, 300, 1), 29166u);
    EXPECT_EQ(sprEmblemListAddPicture(l, 300, 0), 29016u);
    SprRect r{};
    EXPECT_EQ(sprEmblemListGetPictureTexNumber(l, 300, 1, &r), 29166u);
    EXPECT_FLOAT_EQ(r.w, 64.0f);
    // The second names give what the first ones give.
    const float(*uv)[3] = nullptr;
    SprRect r2{};
    TexEntry* t = sprEmblemListGet(l, 300, 0, &uv, &r);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(sprEmblemListGetPicture(l, 300, 0, &uv, &r2), t);
    EXPECT_FLOAT_EQ(r2.w, r.w);
    const uint16_t(*corners)[2] = sprEmblemListGetCorners(l, 300, 0, &r);
    ASSERT_NE(corners, nullptr);
    // The value is copied out because the next corner call writes to the same shared record;
    // comparing through the old pointer would compare the record with itself.
    const uint16_t far = corners[3][0];
    EXPECT_EQ(sprEmblemListGetPictureCorners(l, 300, 0, &r2)[3][0], far);
    // A lookup searches only this list's entries and loads nothing.
    EXPECT_EQ(sprEmblemListGetPicture(l, 301, 0, &uv, &r2), nullptr) << "not in the list";
    EXPECT_EQ(sprEmblemListGetPictureCorners(l, 301, 0, &r2), nullptr);
    EXPECT_EQ(sprEmblemListRemovePicture(l, 300, 1), 0) << "the last holder let go";
    EXPECT_EQ(sprEmblemListGetPictureTexNumber(l, 300, 1, nullptr), 0u);
    EXPECT_EQ(sprEmblemListAddPicture(l, 450, 1), 0u) << "no picture";
    // The one entry left is the small 300: the big one was removed, and 450 was refused without
    // using up a place.
    EXPECT_EQ(sprEmblemListUsed(l), 1) << "a failed add leaves its entry free";
    sprEmblemListFree(l);
}

// A list has a fixed capacity. Adding to a full one must fail before a cache record is taken, so
// the count for picture 8 stays 0 and picture 7 keeps its single reference.
TEST_F(EmblemLists, AFullListRefusesAndChangesNothing) {
    EmblemList* l = sprEmblemListCreate(1);
    ASSERT_EQ(sprEmblemListAdd(l, EMB_SIZE_BIG, 7), 1);
    EXPECT_EQ(sprEmblemListAdd(l, EMB_SIZE_BIG, 8), 0);
    EXPECT_EQ(sprEmblemListAddPicture(l, 8, 1), 0u);
    EXPECT_EQ(sprEmblemListCount(l), 1);
    EXPECT_EQ(sprEmblemCacheRefs(8, 1), 0);
    EXPECT_EQ(sprEmblemCacheRefs(7, 1), 1);
    sprEmblemListFree(l);
    // A list without room for an entry is not created at all.
    EXPECT_EQ(sprEmblemListCreate(0), nullptr);
}

// The calls by database id translate the id first: 65535 becomes picture 108, ids from 111 are
// refused, and a lower id such as 40 is used as it is. Looking up and removing must translate in
// the same way, or an entry added as 65535 could not be found again.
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
    // The same 0 comes back for the last reference let go and for an entry that was not there, so
    // the result cannot tell the two apart.
    EXPECT_EQ(sprEmblemListRemoveByDbId(l, EMB_SIZE_BIG, 65535), 0) << "not in the list";
    EXPECT_EQ(sprEmblemListCount(l), 1);
    sprEmblemListFree(l);
}

// Composite pictures 448 and 449 are built from one global setting. A base of 450 means that none
// is set, and adding a composite then fails and leaves the list empty.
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
    // One field is bad in each of the first four cases: base 450, variant 12, variant -1, null
    // colours. {449, 11} is the highest accepted base and variant. The order matters, since the
    // last stored case, {120, 3}, is what the checks below read.
    const Case kCases[] = {{450, 0, true, 0}, {120, 12, true, 0}, {120, -1, true, 0}, {120, 3, false, 0}, {449, 11, true, 1}, {120, 3, true, 1}};
    for (const Case& c : kCases)
        EXPECT_EQ(sprEmblemSetComposite(c.base, c.variant, c.colours ? colours : nullptr), c.stored) << c.base << " " << c.variant;
    EXPECT_EQ(sprEmblemGetComposite()->baseId, 120u);
    EXPECT_EQ(sprEmblemGetComposite()->variant, 3);
    EXPECT_EQ(sprEmblemGetComposite()->colours[1][2], 255);
    EXPECT_EQ(sprEmblemListAddPicture(l, 448, 1), 29305u);
    sprEmblemListFree(l);
    // Back to the unset state, with base 450 and both colours zero, so that no later test inherits
    // this setting.
    sprEmblemCompositeReset();
    const EmblemComposite* c = sprEmblemGetComposite();
    EXPECT_EQ(c->baseId, 450u);
    EXPECT_EQ(c->variant, 0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(c->colours[0][i] | c->colours[1][i], 0) << i;
}

TEST_F(EmblemLists, PicturesComeFromTheirSourcesWithTheirSizes) {
    EmblemList* l = sprEmblemListCreate(8);
    // A family picture is the atlas picture: its texture, cell and coordinates.
    ASSERT_EQ(sprEmblemListAddPicture(l, 5, 0), 27005u) << "slot 1, family 0, index 5";
    ASSERT_EQ(sprEmblemListAddPicture(l, 120, 1), 27550u + 111u + 9u) << "slot 2, family 1, index 9";
    ASSERT_EQ(sprEmblemListAddPicture(l, 440, 1), 27550u + 284u + 4u) << "slot 2, family 2, index 4";
    // The picture list's own record is the reference here: the emblem list must hand out the same
    // texture, width and cell coordinates.
    const PictureRecord* shown = sprPictureListFind(1, 5, 0);
    ASSERT_NE(shown, nullptr);
    const float (*uv)[3] = nullptr;
    SprRect r{};
    EXPECT_EQ(sprEmblemListGet(l, 5, 0, &uv, &r), shown->texture);
    EXPECT_FLOAT_EQ(r.w, float(shown->width));
    ASSERT_NE(uv, nullptr);
    // uv[3] is the corner opposite uv[0], so it takes the far edges of the cell, stored at
    // cellUv[2] and [3].
    EXPECT_FLOAT_EQ(uv[3][0], shown->cellUv[2]);
    EXPECT_FLOAT_EQ(uv[3][1], shown->cellUv[3]);
    EXPECT_FLOAT_EQ(uv[0][2], 1.0f);
    // Flags: a big one is the database image's middle at 64 x 48, a small one reduced to 32 x 32.
    ASSERT_EQ(sprEmblemListAddPicture(l, 300, 1), 29166u);
    ASSERT_EQ(sprEmblemListAddPicture(l, 300, 0), 29016u);
    TexEntry* big = sprTexFind(29166);
    TexEntry* small = sprTexFind(29016);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(sprTexWidth(small), 32);
    EXPECT_EQ(sprTexHeight(small), 32);
    std::vector<uint8_t> bigTexels(64 * 64), smallTexels(32 * 32);
    sprTexCopyRect(big, bigTexels.data(), nullptr);
    sprTexCopyRect(small, smallTexels.data(), nullptr);
    // The flag's texel is x + 3 y, so the first texel shows its source: column 2 of row 8 gives 2
    // + 24 = 26.
    EXPECT_EQ(bigTexels[0], uint8_t(2 + 3 * 8)) << "row 8, the middle 60 columns";
    EXPECT_EQ(smallTexels[0], bigTexels[0]);
    // The small flag is sampled from the big one: column 31 reads 31 x 64 / 32 = 62, and row 31
    // reads 31 x 48 / 32 = 46.5, cut to 46.
    EXPECT_EQ(smallTexels[31 * 32 + 31], bigTexels[46 * 64 + 62]) << "48 rows read into 32";
    EXPECT_EQ(sprTexFind(29307), nullptr) << "the scratch texture went";
    sprEmblemListGetPictureTexNumber(l, 300, 0, &r);
    EXPECT_FLOAT_EQ(r.w, 32.0f);
    EXPECT_EQ(sprEmblemListAddPicture(l, 340, 1), 29206u) << "a small-kind flag";
    EXPECT_EQ(sprEmblemListAddPicture(l, 301, 1), 0u) << "the database has no flag 301";
    EXPECT_EQ(sprEmblemListAddPicture(l, 434, 1), 29302u) << "the first edit team's flag";
    // Seven succeeded: 5, 120, 440, both sizes of 300, 340 and 434. The refused 301 took no entry.
    EXPECT_EQ(sprEmblemListCount(l), 7);
    // The shared coordinate record belongs to the last call.
    const uint16_t (*c5)[2] = sprEmblemListGetCorners(l, 5, 0, nullptr);
    // This call rewrites the record c5 points to, so a caller must use the corners before asking
    // for the next ones.
    const uint16_t (*c300)[2] = sprEmblemListGetCorners(l, 300, 1, nullptr);
    ASSERT_NE(c5, nullptr);
    EXPECT_EQ(c5, c300) << "one shared record";
    EXPECT_EQ(c5[3][0], 64) << "overwritten by the big flag's corners";
    EXPECT_EQ(c5[3][1], 64);
    EXPECT_EQ(sprEmblemListGetCorners(l, 6, 0, nullptr), nullptr);
    sprEmblemListClear(l);
    EXPECT_EQ(sprEmblemListCount(l), 0);
    EXPECT_EQ(sprTexFind(29166), nullptr) << "made textures go with their last holder";
    // With the small slot's atlas gone, a small family picture has no source; the add must fail
    // and leave the list empty.
    sprAtlasFree(1);
    EXPECT_EQ(sprEmblemListAddPicture(l, 7, 0), 0u) << "no atlas in the small slot: no picture";
    EXPECT_EQ(sprEmblemListCount(l), 0);
    sprEmblemListFree(l);
}

// The base decides how a composite is made: up to 110 its picture is copied, and from 111 it is
// merged over the variant's picture in the two colours. The base picture is held only while the
// composite is being made, so its reference count is 0 again afterwards.
TEST_F(EmblemLists, CompositesCopiesAndTeamSources) {
    EmblemList* l = sprEmblemListCreate(6);
    const uint8_t colours[2][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    // A set emblem base is copied unchanged; the base record is let go at once.
    ASSERT_EQ(sprEmblemSetComposite(40, 2, colours), 1);
    ASSERT_EQ(sprEmblemListAddPicture(l, 448, 1), 29305u);
    EXPECT_EQ(sprEmblemCacheRefs(40, 1), 0);
    EXPECT_EQ(sprTexKind(sprTexFind(29305)), 2) << "a plain copy";
    SprRect r{};
    sprEmblemListGetPictureTexNumber(l, 448, 1, &r);
    EXPECT_FLOAT_EQ(r.h, 48.0f) << "composites are 64 x 48";
    const float (*uv)[3] = nullptr;
    ASSERT_NE(sprEmblemListGet(l, 448, 1, &uv, nullptr), nullptr);
    EXPECT_FLOAT_EQ(uv[3][0], 1.0f) << "of a 64 x 64 texture";
    // The picture fills 48 of the texture's 64 rows: 48 / 64 = 0.75.
    EXPECT_FLOAT_EQ(uv[3][1], 0.75f);
    EXPECT_EQ(sprEmblemListAddPicture(l, 450, 1), 0u) << "past the composites: no picture, setting or not";
    // The last set emblem is copied too; the first one past it is recoloured.
    ASSERT_EQ(sprEmblemSetComposite(110, 2, colours), 1);
    // The old composite has to be released first; its texture goes with the last holder, and the
    // next add then builds from base 110 instead of 40.
    sprEmblemListRemovePicture(l, 448, 1);
    ASSERT_EQ(sprEmblemListAddPicture(l, 448, 1), 29305u);
    EXPECT_EQ(sprTexKind(sprTexFind(29305)), 2) << "base 110: a plain copy";
    // A later base is recoloured over the variant's picture.
    ASSERT_EQ(sprEmblemSetComposite(120, 3, colours), 1);
    ASSERT_EQ(sprEmblemListAddPicture(l, 449, 1), 29306u);
    EXPECT_EQ(sprTexKind(sprTexFind(29306)), 3) << "merged in 16 bits";
    EXPECT_EQ(sprEmblemCacheRefs(120, 1), 0);
    // A copy under a new number, removed by its number.
    EXPECT_EQ(sprEmblemListAddCopy(l, 29305, 29400), 29400u);
    EXPECT_NE(sprTexFind(29400), nullptr);
    EXPECT_EQ(sprEmblemListAddCopy(l, 12345, 29401), 0u) << "no entry with that texture";
    EXPECT_EQ(sprEmblemListRemoveTeamOrTexture(l, EMB_SIZE_BIG, 0, 29400), 0);
    EXPECT_EQ(sprTexFind(29400), nullptr);
    EXPECT_NE(sprTexFind(29305), nullptr) << "the original stays";
    // Team pictures by the list's source.
    EXPECT_EQ(sprEmblemListSetSource(l, 1), 1);
    EXPECT_EQ(sprEmblemListSetSource(l, 5), 1) << "out of range: kept";
    // Source 1 takes a team's second emblem and source 0 its first.
    EXPECT_EQ(sprEmblemListTeamPicture(l, 70), dbGetTeamEmblemId2(70));
    sprEmblemListSetSource(l, 0);
    EXPECT_EQ(sprEmblemListTeamPicture(l, 70), dbGetTeamEmblemId(70));
    sprEmblemListFree(l);
}

// A team's composite setting: its second emblem as the base, plain white
// for national and other teams, the club's own variant and colours for
// clubs and the edit teams.
TEST_F(EmblemLists, ATeamsCompositeTakesItsEmblemAndItsOwnColours) {
    // Red in both colours differs from the plain white expected of teams without their own, so
    // values left over from the previous setting would be noticed.
    const uint8_t red[2][4] = {{255, 0, 0, 255}, {255, 0, 0, 255}};
    // The cases sit on both sides of the range edges: 63 and 64, then 201 and 202, with 242 and
    // 243 for the edit teams. The flag says whether a team brings its own variant and colours.
    struct Case {
        uint32_t team;
        bool own;
    } const kCases[] = {{0, false}, {40, false}, {63, false}, {64, true}, {150, true}, {201, true}, {202, false},
                        {242, true}, {243, true}, {221, false}};
    int made = 0, clubs = 0;
    for (const Case& c : kCases) {
        // Set afresh for each team, so that a refusal can be recognised by base 120 still
        // standing.
        ASSERT_EQ(sprEmblemSetComposite(120, 3, red), 1);
        const uint32_t base = dbGetTeamEmblemId2(c.team);
        const int stored = sprEmblemSetTeamComposite(c.team);
        EXPECT_EQ(stored, base < 450 ? 1 : 0) << c.team;
        const EmblemComposite* k = sprEmblemGetComposite();
        if (!stored) {
            EXPECT_EQ(k->baseId, 120u) << "a team without an emblem changes nothing";
            continue;
        }
        EXPECT_EQ(k->baseId, base) << c.team;
        made++;
        clubs += c.own;
        // Teams without their own take variant 0 and 255 in all eight colour bytes.
        const int variant = c.own ? dbGetTeamEmblemVariant(c.team) : 0;
        EXPECT_EQ(k->variant, variant) << c.team;
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 4; j++) {
                const uint8_t want = c.own ? dbGetTeamEmblemColour(c.team)[i][j] : 255;
                EXPECT_EQ(k->colours[i][j], want) << c.team << " colour " << i << " byte " << j;
            }
    }
    // These counts stop the test from passing with nothing checked, should the database give most
    // of the teams no emblem.
    EXPECT_GE(made, 6) << "the teams of the started database have emblems";
    EXPECT_GE(clubs, 3);
}

// The sides' extra pictures (448 for side 0, 449 for side 1): a team has its
// picture when it has an emblem, and the answer leaves the team's own
// composite setting, so each side's picture, added after its answer, is
// made from that side's emblem and not the other's.
TEST_F(EmblemLists, EachSidesExtraPictureIsMadeFromItsOwnTeam) {
    // DB_TEAMS is one past the last team and stands for "not found yet".
    uint32_t nations[2] = {DB_TEAMS, DB_TEAMS}, none = DB_TEAMS;
    for (uint32_t t = 0; t < DB_TEAMS; t++) {
        const uint32_t base = dbGetTeamEmblemId2(t);
        if (base >= 450 && none == DB_TEAMS) none = t;
        // Takes the first team below 64 that has an emblem, then the next one whose emblem
        // differs; equal emblems could not show whether the sides were mixed up.
        if (t < 64 && base < 450 && nations[0] == DB_TEAMS) nations[0] = t;
        else if (t < 64 && base < 450 && nations[1] == DB_TEAMS && base != dbGetTeamEmblemId2(nations[0])) nations[1] = t;
    }
    // The second is searched for only once the first is set, so this check covers both.
    ASSERT_LT(nations[1], uint32_t(DB_TEAMS)) << "two nations with emblems of their own";
    // Exactly enough room for two composites and the two base emblems added further down.
    EmblemList* l = sprEmblemListCreate(4);
    for (int side = 0; side < 2; side++) {
        // The answer also overwrites the global composite setting. Each side's picture must
        // therefore be added before the other side is asked, or both would be made from the second
        // team.
        ASSERT_EQ(sprEmblemListTeamHasPicture(nations[side]), 1) << "side " << side;
        EXPECT_EQ(sprEmblemGetComposite()->baseId, dbGetTeamEmblemId2(nations[side])) << "side " << side;
        ASSERT_EQ(sprEmblemListAddPicture(l, 448 + uint32_t(side), 1), 29305u + uint32_t(side)) << "side " << side;
    }
    // A nation's emblem is copied as it is: each picture holds its own side's texels.
    static uint8_t made[2][64 * 64], base[2][64 * 64];
    for (int side = 0; side < 2; side++) {
        ASSERT_GT(sprTexCopyRect(sprTexFind(29305 + uint32_t(side)), made[side], nullptr), 0u) << "side " << side;
        // The plain emblem is loaded under its own number to give texels to compare with.
        const uint32_t number = sprEmblemListAddPicture(l, dbGetTeamEmblemId2(nations[side]), 1);
        ASSERT_NE(number, 0u) << "side " << side;
        ASSERT_GT(sprTexCopyRect(sprTexFind(number), base[side], nullptr), 0u) << "side " << side;
    }
    // Without this, the comparison below could succeed even with the sides swapped.
    ASSERT_NE(std::memcmp(base[0], base[1], sizeof base[0]), 0) << "the two emblems differ";
    for (int side = 0; side < 2; side++)
        EXPECT_EQ(std::memcmp(made[side], base[side], sizeof made[side]), 0) << "side " << side << " wears its own emblem";
    sprEmblemListFree(l);

    // No picture past the teams or for a team without an emblem; the setting stays.
    const uint8_t red[2][4] = {{255, 0, 0, 255}, {255, 0, 0, 255}};
    // A known setting that none of the refusals below may replace.
    ASSERT_EQ(sprEmblemSetComposite(120, 3, red), 1);
    for (uint32_t t : {uint32_t(DB_TEAMS), 65535u, none}) {
        if (t == DB_TEAMS && none == DB_TEAMS) continue;
        EXPECT_EQ(sprEmblemListTeamHasPicture(t), 0) << t;
        EXPECT_EQ(sprEmblemGetComposite()->baseId, 120u) << t;
    }
    // A test that names one team: only that one has it.
    sprEmblemInterimTeamWithPicture = nations[1];
    // Nation 0 has an emblem, as shown above, so this refusal comes only from the named team.
    EXPECT_EQ(sprEmblemListTeamHasPicture(nations[0]), 0);
    EXPECT_EQ(sprEmblemGetComposite()->baseId, 120u) << "a refusal leaves the setting";
    EXPECT_EQ(sprEmblemListTeamHasPicture(nations[1]), 1);
    // The variable is global and outlives the test, so it goes back to 65535. The checks before it
    // are EXPECTs, which let the test run on to this line even when one fails.
    sprEmblemInterimTeamWithPicture = 65535;
}

}  // namespace
