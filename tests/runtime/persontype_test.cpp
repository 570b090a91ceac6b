// Person display object types: the parts each detail level shows from the
// look bytes, the appearance record and the kit marker; the referee's parts
// and level routines; the parts of scene types 3 and 8.
#include "runtime/persontype.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/core/match.h"
#include "render/scenelight.h"
#include "render/stadiumbounds.h"
#include "render/texobj.h"
#include "runtime/flagtex.h"
#include "runtime/objcache.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/persondata.h"
#include "support/reset.h"
#include "support/smallmodel.h"
#include "render/model/mdlinst.h"

namespace {

constexpr int kKit = 4;  // the kit (parameter byte 14) whose marker row the tests write

class PersonType : public C9PersonMeshes {
protected:
    void SetUp() override {
        C9PersonMeshes::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be checked here before going on.
        if (HasFatalFailure()) return;
        // With all layers of this kit at 0 the kit part is 49, the baseline the player cases
        // expect.
        for (int i = 0; i < FLAG_LAYERS; i++) flagSetLayer(kKit, i, 0);
    }
    void TearDown() override {
        // Tests store addresses of their own local files in this global. Clearing it here also
        // covers a test that an ASSERT ended early, so no pointer to a dead local reaches the next
        // test.
        objSharedPersonTracks = {};
        for (int i = 0; i < FLAG_LAYERS; i++) flagSetLayer(kKit, i, 0);
        C9PersonMeshes::TearDown();
    }
    // An object of the type's model counts, every entry attached.
    EngineObject* object(uint32_t type) {
        // The model that comes with the new object is freed and replaced by one sized from the
        // type's descriptor. The type must be set to a valid index of objTypeTable, because the
        // descriptor is read without a check.
        EngineObject* o = objCreate(1);
        o->type = type;
        objModelFree(o->model);
        const ObjTypeDesc* d = objTypeTable[type];
        o->model = objModelCreate(d->skeletons, d->parts, d->skinned, d->meshes, d->shadows);
        ObjModel* m = o->model;
        // Every entry gets the same file, so a later comparison with &file tells whether an init
        // has replaced the entry or left it alone.
        for (int i = 0; i < m->partCount; i++) objModelAttachPart(m, i, &file);
        for (int i = 0; i < m->skinnedCount; i++) objModelAttachSkinned(m, i, &file);
        for (int i = 0; i < m->meshCount; i++) objModelAttachMesh(m, i, &file);
        for (int i = 0; i < m->shadowCount; i++) objModelAttachShadow(m, i, &file);
        // Parameter byte 14 names the kit, so the object's markers come from the row the fixture
        // clears and the tests write.
        o->params[14] = kKit;
        return o;
    }
    // The levels at which the part is shown, as digits ("" none, "?" never written).
    static std::string shown(const EngineObject* o, int part) {
        // Walks the part entries, one per detail level, and appends the level's digit where the
        // node's mask is nonzero. Masks 0, 1, 1, 1, 1 give "1234". A missing node state or a mask
        // still at 255 at one level makes the whole answer "?", so an unwritten part cannot pass
        // for a hidden one.
        std::string s;
        const ObjModel* m = o->model;
        for (int k = 0; k < m->partCount; k++) {
            const MeshNodeState* st = meshNodeState(m->parts[k].inst, part);
            if (!st || st->maskByte == 255) return "?";
            if (st->maskByte) s += char('0' + k);
        }
        return s;
    }
    // Appearance record lent to the objects by pointer. One fixture serves a whole table of cases,
    // so the loop has to zero it before each.
    uint8_t record[100] = {};
};

struct PartCase {
    const char* what;
    uint32_t type;
    // Runs after the zeroed record is attached and before the parts are selected, so it sets just
    // the bytes that differ from a plain person.
    std::function<void(EngineObject*, uint8_t* record)> dress;
    std::vector<std::pair<int, const char*>> parts;  // part, levels shown
};

TEST_F(PersonType, PlayerPartsByLookBytesRecordAndKit) {
    // Each row lists the parts it cares about, not all that are shown. Where a byte picks between
    // alternatives, the part that loses is listed with "" so that showing both would fail.
    const std::vector<PartCase> cases = {
        {"plain outfield player", 1, [](EngineObject*, uint8_t*) {},
         {{0, "01234"}, {3, "01234"}, {31, "01"}, {34, "01"}, {35, "01"}, {2, "1234"}, {40, "0"}, {20, "0123"},
          {13, "0123"}, {5, "0123"}, {22, "01"}, {18, "0123"}, {25, "01"}, {49, "0"}, {4, ""}, {1, ""}, {53, ""},
          {42, ""}, {10, ""}}},
        {"type 1, short sleeves, lookI 3: parts 36 and 37 in place of 34 and 35", 1,
         [](EngineObject* o, uint8_t*) { o->look[OBJL_I] = 3; },
         {{36, "01"}, {37, "01"}, {34, ""}, {35, ""}}},
        {"type 1 with lookB: part 38", 1, [](EngineObject* o, uint8_t*) { o->look[OBJL_B] = 1; },
         {{38, "01"}, {34, ""}, {35, ""}, {2, "1234"}, {1, ""}}},
        {"type 1, long sleeves: no shorts pieces by lookB", 1,
         [](EngineObject* o, uint8_t*) {
             // lookI 3 is set on purpose: with short sleeves it brings in part 36, and here 36
             // must stay hidden along with 34. The keeper row further down keeps 34 and 35 with
             // long sleeves, so this rule belongs to type 1.
             o->look[OBJL_LONG_SLEEVES] = 1;
             o->look[OBJL_H] = 1;
             o->look[OBJL_I] = 3;
         },
         {{24, "01"}, {4, "01234"}, {32, "01"}, {33, ""}, {3, ""}, {30, ""}, {36, ""}, {34, ""}}},
        {"keeper with lookB: part 1 far, part 53 near", 0, [](EngineObject* o, uint8_t*) { o->look[OBJL_B] = 1; },
         {{1, "1234"}, {53, "0"}, {2, ""}, {34, ""}, {35, ""}}},
        {"keeper, long sleeves", 0, [](EngineObject* o, uint8_t*) { o->look[OBJL_LONG_SLEEVES] = 1; },
         {{24, "1"}, {39, "0"}, {4, "01234"}, {33, "01"}, {3, ""}, {34, "01"}, {35, "01"}}},
        {"model id 100 keeps part 6 whatever lookA", 0,
         [](EngineObject* o, uint8_t*) {
             // lookA 2 would choose part 7 by itself. The model id wins over it, giving part 6 for
             // type 0 here and part 5 for type 1 in the next row.
             o->params[OBJP_MODEL_ID] = 100;
             o->look[OBJL_A] = 2;
         },
         {{6, "0123"}, {5, ""}, {7, ""}}},
        {"model id 100 on type 1: part 5", 1,
         [](EngineObject* o, uint8_t*) {
             o->params[OBJP_MODEL_ID] = 100;
             o->look[OBJL_A] = 2;
         },
         {{5, "0123"}, {6, ""}, {7, ""}}},
        {"lookA 2 and a lookA past the three heads", 1, [](EngineObject* o, uint8_t*) { o->look[OBJL_A] = 2; },
         {{7, "0123"}, {5, ""}}},
        {"lookA 3: no head part", 1, [](EngineObject* o, uint8_t*) { o->look[OBJL_A] = 3; },
         {{5, ""}, {6, ""}, {7, ""}}},
        {"the single look bytes", 1,
         [](EngineObject* o, uint8_t*) {
             // The bytes are set together because each changes its own parts. Every replaced
             // default, such as 20, 13 and 22, is checked as hidden next to its replacement.
             o->look[OBJL_C] = 1;
             o->look[OBJL_D] = 1;
             o->look[OBJL_E] = 2;
             o->look[OBJL_F] = 1;
             o->look[OBJL_G] = 1;
             o->look[OBJL_J] = 3;
             o->look[OBJL_K] = 1;
         },
         {{21, "0123"}, {20, ""}, {17, "0123"}, {48, "0"}, {47, ""}, {45, "0"}, {46, ""}, {14, "0123"}, {13, ""},
          {8, "0123"}, {9, "0123"}, {23, "01"}, {22, ""}}},
        {"lookE 1, lookF 2", 1,
         [](EngineObject* o, uint8_t*) {
             // The values of lookE and lookF are swapped against the row above, and the parts
             // follow: 48 and 45 there, 47 and 46 here.
             o->look[OBJL_E] = 1;
             o->look[OBJL_F] = 2;
         },
         {{47, "0"}, {48, ""}, {46, "0"}, {45, ""}}},
        {"record bytes, style 2 without lookC", 1,
         [](EngineObject*, uint8_t* r) {
             r[2] = 3;
             r[7] = 2;
             r[9] = 1;
             r[10] = 1;
             r[11] = 1;
             r[12] = 2;
             r[13] = 3;
         },
         {{27, "01"}, {28, "01"}, {16, "0123"}, {29, ""}, {41, "0"}, {40, ""}, {19, "0123"}, {18, ""}, {10, "0123"},
          {25, ""}, {12, "0123"}, {26, ""}, {43, "0"}, {44, "0"}}},
        {"record bytes, style 2 with lookC: the near stand-ins", 1,
         [](EngineObject* o, uint8_t* r) {
             // With lookC the same two parts keep levels 2 and 3 and hand levels 0 and 1 to 29 and
             // 26, so each level from 0 to 3 shows exactly one of each pair.
             o->look[OBJL_C] = 1;
             r[7] = 2;
             r[12] = 2;
         },
         {{16, "23"}, {29, "01"}, {12, "23"}, {26, "01"}}},
        {"record bytes, style 1", 1,
         [](EngineObject*, uint8_t* r) {
             r[7] = 1;
             r[12] = 1;
         },
         {{15, "0123"}, {16, ""}, {11, "0123"}, {12, ""}}},
    };
    for (const PartCase& c : cases) {
        EngineObject* o = object(c.type);
        // The record is shared by all rows; without this, bytes written by one row would dress the
        // next person too.
        std::fill(std::begin(record), std::end(record), 0);
        o->appearance = record;
        c.dress(o, record);
        personObjSelectParts(o);
        // The strings are compared whole, so a part shown at one level too many fails as surely as
        // a missing one.
        for (const auto& [part, levels] : c.parts) EXPECT_EQ(shown(o, part), levels) << c.what << ": part " << part;
        objDestroy(o);
    }
}

TEST_F(PersonType, KitPartByMarkerAndPastTheTable) {
    struct Case {
        int marker, part;
    };
    // The markers sit on the edges of the ranges: 2 and 3, 6 and 7, 11 and 12, 14 and 15. From 15
    // on the choice falls back to part 49, the same as for marker 0.
    for (const Case& c : {Case{0, 49}, Case{2, 49}, Case{3, 50}, Case{6, 50}, Case{7, 51}, Case{11, 51},
                          Case{12, 52}, Case{14, 52}, Case{15, 49}, Case{200, 49}}) {
        EXPECT_EQ(personKitPart(c.marker), c.part) << "marker " << c.marker;
        // Layer 0 of the kit holds the marker that part selection reads; it must be written before
        // personObjSelectParts runs.
        flagSetLayer(kKit, 0, c.marker);
        EngineObject* o = object(1);
        personObjSelectParts(o);
        // All four kit parts are checked, so exactly one may show, and at level 0 alone.
        for (int p = 49; p <= 52; p++)
            EXPECT_EQ(shown(o, p), p == c.part ? "0" : "") << "marker " << c.marker << ", part " << p;
        objDestroy(o);
    }
    // A negative marker takes the same fallback as one past the table. It is tried on the function
    // directly, not through a kit layer.
    EXPECT_EQ(personKitPart(-1), 49);
}

TEST_F(PersonType, WithoutAppearanceRecordTheRecordPartsTakeTheirZeroChoices) {
    EngineObject* o = object(1);
    // A null record must act like a record of zeros: parts 40, 18 and 25 are the ones the plain
    // outfield player shows.
    o->appearance = nullptr;
    personObjSelectParts(o);
    EXPECT_EQ(shown(o, 40), "0");
    EXPECT_EQ(shown(o, 18), "0123");
    EXPECT_EQ(shown(o, 25), "01");
    personObjSelectParts(nullptr);  // no object: nothing happens
}

TEST_F(PersonType, PartsTextForTraces) {
    EngineObject* o = object(2);
    char text[80];
    // No part selection has run on this object, so the text comes from the object's own bytes and
    // not from the node masks. The count leaves out the terminator: 7 + 6 + 6 + 8 characters and 3
    // spaces make 30.
    EXPECT_EQ(personPartsText(o, text, sizeof text), 30u);
    EXPECT_STREQ(text, "0:01234 7:1234 8:1234 11:01234");
    o->type = 1;
    o->look[OBJL_B] = 1;
    // A null buffer of size 0 is the way to measure: the full length comes back and nothing is
    // written. The buffer then needs one byte more for the terminator.
    const uint32_t need = personPartsText(o, nullptr, 0);
    std::vector<char> all(need + 1);
    EXPECT_EQ(personPartsText(o, all.data(), uint32_t(all.size())), need);
    EXPECT_EQ(std::string(all.data()).size(), need);
    EXPECT_EQ(std::string(all.data()).substr(0, 22), "0:01234 2:1234 3:01234") << all.data();
    // The spaces on both sides keep the search from matching inside a longer number or a longer
    // list of levels.
    EXPECT_NE(std::string(all.data()).find(" 38:01 "), std::string::npos) << all.data();
    EXPECT_NE(std::string(all.data()).find(" 49:0"), std::string::npos) << all.data();
    char small[5];
    // The return value is the full length even when the text is cut, so a caller detects
    // truncation by comparing it with the buffer size. Five bytes hold four characters and the
    // terminator.
    EXPECT_EQ(personPartsText(o, small, sizeof small), need);
    EXPECT_STREQ(small, "0:01") << "cut short, terminated";
    o->type = 5;
    // A type without a parts text returns 0 and still terminates the buffer, which here held the
    // referee's text.
    EXPECT_EQ(personPartsText(o, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
}

TEST_F(PersonType, AccessoryMeshFollowsLookL) {
    // The number is base + 3 x lookL + 4, with lookL read as signed; lookL 0 means no accessory
    // and still names mesh 7. Part selection turns mesh slot 1 on or off, while
    // personAccessoryMesh just computes the number.
    EngineObject* o = object(1);
    personObjSelectParts(o);
    EXPECT_EQ(personAccessoryMesh(o), 7) << "none: accessory mesh 7";
    EXPECT_EQ(o->model->meshes[1].shown, 0u) << "and disabled";
    o->look[OBJL_L] = 2;
    o->params[OBJP_DRESS_KIND] = 1;
    personObjSelectParts(o);
    // Dress kind 1 has base 3, so lookL 2 gives 3 + 6 + 4 = 13.
    EXPECT_EQ(personAccessoryMesh(o), 3 + 3 * 2 + 4);
    EXPECT_EQ(o->model->meshes[1].shown, 1u);
    o->params[OBJP_DRESS_KIND] = 0;
    o->look[OBJL_L] = 1;
    EXPECT_EQ(personAccessoryMesh(o), 7) << "base 0, 3 x 1 + 4";
    // Stored as 255 but read as -1: 0 - 3 + 4 = 1. Read as unsigned it would give 769.
    o->look[OBJL_L] = uint8_t(-1);
    EXPECT_EQ(personAccessoryMesh(o), 1) << "a signed byte";
    EXPECT_EQ(personAccessoryMesh(nullptr), 7);
}

// The init binds the shared person tracks and the accessory mesh: track
// slots 1 and 2 take the keepers' pair for type 0 with lookB and the first
// pair otherwise; the tracks are tagged 16, 17, 18 and the meshes 16; mesh
// slot 1 takes the accessory mesh its number names, shown only with lookL.
TEST_F(PersonType, InitBindsTheSharedTracksAndTheAccessoryMesh) {
    // These are copies with the same contents but separate addresses, so comparing pointers shows
    // which one a slot was bound to.
    MdlFile first[2] = {file, file}, keepers[2] = {file, file}, acc7 = file, acc13 = file, acc16 = file;
    objSharedPersonTracks = {};
    objSharedPersonTracks.pairs[0][0] = &first[0];
    objSharedPersonTracks.pairs[0][1] = &first[1];
    objSharedPersonTracks.pairs[1][0] = &keepers[0];
    objSharedPersonTracks.pairs[1][1] = &keepers[1];
    objSharedPersonTracks.accessories[7] = &acc7;
    objSharedPersonTracks.accessories[13] = &acc13;
    objSharedPersonTracks.accessories[16] = &acc16;
    struct Case {
        const char* what;
        uint32_t type;
        uint8_t lookB;
        const MdlFile* pair;         // slots 1 and 2 take pair[0], pair[1]; null: left as built
        std::vector<int> meshTags;   // mesh slots tagged 16
    };
    const Case cases[] = {
        {"keeper", 0, 1, keepers, {2, 0}},
        {"type 0 without lookB", 0, 0, first, {2, 0}},
        {"outfield player", 1, 1, first, {2, 0}},
        {"referee", 2, 0, first, {1, 0}},
        {"scene type 4", 4, 0, first, {0}},
        {"scene type 5", 5, 0, first, {0}},
        {"scene type 9", 9, 0, first, {0}},
        {"scene type 6: no body track", 6, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        EngineObject* o = object(c.type);
        o->look[OBJL_B] = c.lookB;
        ObjModel* m = o->model;
        // Scene type 6 takes no shared tracks, and its model may have fewer than two track slots,
        // so the built file is remembered only if slot 1 exists.
        const MdlFile* built = m->skinnedCount > 1 ? m->skinned[1].file : nullptr;
        objTypeTable[c.type]->init(o);
        if (c.pair) {
            EXPECT_EQ(m->skinned[1].file, &c.pair[0]) << c.what;
            EXPECT_EQ(m->skinned[2].file, &c.pair[1]) << c.what;
            // Binding a file must also make its instance; a slot with a file and no instance would
            // be half bound.
            EXPECT_NE(m->skinned[1].inst, nullptr) << c.what << ": bound with its instance";
            EXPECT_EQ(m->skinned[0].file, &file) << c.what << ": the body track is not a shared one";
            for (int i = 0; i < 3; i++) EXPECT_EQ(m->skinned[i].layer, 16 + i) << c.what << ", track " << i;
        } else {
            // Without a shared pair no track slot may be tagged either, so every layer stays 0.
            for (int i = 0; i < m->skinnedCount; i++) EXPECT_EQ(m->skinned[i].layer, 0) << c.what;
            if (m->skinnedCount > 1) {
                EXPECT_EQ(m->skinned[1].file, built) << c.what;
            }
        }
        for (int i : c.meshTags) EXPECT_EQ(m->meshes[i].layer, 16) << c.what << ", mesh " << i;
        objDestroy(o);
    }

    // A pair member the layer does not keep leaves its slot as built.
    objSharedPersonTracks.pairs[0][1] = nullptr;
    EngineObject* o = object(1);
    objTypeTable[1]->init(o);
    // The two slots are bound separately: the missing second member does not stop the first from
    // taking its file.
    EXPECT_EQ(o->model->skinned[1].file, &first[0]);
    EXPECT_EQ(o->model->skinned[2].file, &file);

    // The accessory mesh by number: kind 1's base is 3.
    struct Acc {
        uint32_t type;
        uint8_t kind;
        int8_t lookL;
        const MdlFile* mesh;
        uint32_t shown;
    };
    // Worked through base + 3 x lookL + 4: kind 1 with lookL 3 gives 3 + 9 + 4 = 16; kind 0 with
    // lookL 2 gives 10, which has no file here; kind 0 with lookL -2 gives -2, outside the set.
    const Acc accs[] = {
        {1, 0, 0, &acc7, 0},    // none: mesh 7, attached but not shown
        {1, 1, 2, &acc13, 1},   // 3 + 3 x 2 + 4
        {1, 1, 3, &acc16, 1},   // the last of the set
        {1, 0, 2, nullptr, 1},  // mesh 10: none kept, the slot is emptied
        {1, 0, -2, nullptr, 1}, // a negative number names no mesh
        {0, 1, 2, &acc13, 1},
        {9, 1, 2, &acc13, 1},
        {9, 0, 0, &acc7, 0},
    };
    for (const Acc& a : accs) {
        EngineObject* p = object(a.type);
        p->params[OBJP_DRESS_KIND] = a.kind;
        p->look[OBJL_L] = uint8_t(a.lookL);
        objTypeTable[a.type]->init(p);
        const ObjMesh& mesh = p->model->meshes[1];
        EXPECT_EQ(mesh.file, a.mesh) << "type " << a.type << " lookL " << int(a.lookL);
        // File and instance come and go together: when the number finds no mesh, the slot loses
        // both instead of keeping the one from the build.
        EXPECT_EQ(mesh.inst != nullptr, a.mesh != nullptr) << "type " << a.type << " lookL " << int(a.lookL);
        // The flag follows lookL, not whether a mesh was found, so an emptied slot can still be
        // marked as shown.
        EXPECT_EQ(mesh.shown, a.shown) << "type " << a.type << " lookL " << int(a.lookL);
        EXPECT_EQ(mesh.layer, 16) << "type " << a.type;
        objDestroy(p);
    }
    // Numbers 0 to 16 are valid; one step past either end gives null and not a read outside the
    // array.
    EXPECT_EQ(objSharedAccessoryMesh(16), &acc16);
    EXPECT_EQ(objSharedAccessoryMesh(17), nullptr);
    EXPECT_EQ(objSharedAccessoryMesh(-1), nullptr);
    objSharedPersonTracks = {};
}

// Only the two pairs bind, only the three track slots take tags, and the
// accessory needs a model with a slot 1.
TEST_F(PersonType, SharedBindingTouchesOnlyWhatItNames) {
    MdlFile other = file;
    objSharedPersonTracks = {};
    // Whatever lies past the pairs must not be read as a third pair.
    for (auto& a : objSharedPersonTracks.accessories) a = &other;
    EXPECT_EQ(objSharedAccessoryMesh(0), &other) << "numbered from 0";
    EngineObject* o = object(1);
    ObjModel* m = o->model;
    // The valid pairs are 0 and 1, so these are the nearest wrong numbers on each side. Such a
    // call must change neither file nor tag.
    for (int pair : {-1, 2}) {
        objBindSharedPersonTracks(o, pair);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(m->skinned[i].file, &file) << "pair " << pair << ", track " << i;
            EXPECT_EQ(m->skinned[i].layer, 0) << "pair " << pair << ", track " << i;
        }
    }
    // A model with a fourth track slot keeps its tag.
    ObjModel* wide = objModelCreate(2, 5, 4, 3, 2);
    ASSERT_NE(wide, nullptr);
    // Borrowed for this check; `m` keeps the object's real model, which is put back at the end of
    // the test.
    o->model = wide;
    objBindSharedPersonTracks(o, 0);
    // Pair 0 is empty here, so the tags are set even where no file is bound: 16 + 2 for the third
    // slot.
    EXPECT_EQ(wide->skinned[2].layer, 18);
    EXPECT_EQ(wide->skinned[3].layer, 0) << "not a shared track slot";
    objModelFree(wide);

    // Type 4 has one mesh slot: no accessory, its body mesh untouched.
    EngineObject* scene = object(4);
    scene->look[OBJL_L] = 2;
    ObjModel* one = scene->model;
    ASSERT_EQ(one->meshCount, 1);
    // lookL 2 would turn an accessory slot on, so starting from 0 makes a write to the wrong mesh
    // visible.
    one->meshes[0].shown = 0;
    objAttachAccessoryMesh(scene);
    EXPECT_EQ(one->meshes[0].file, &file);
    EXPECT_EQ(one->meshes[0].shown, 0u);
    // The wide model has been freed, so the pointer is cleared first. The three calls that follow
    // have no expectations: they pass if they return with no model to work on.
    o->model = nullptr;
    objAttachAccessoryMesh(o);
    objBindSharedPersonTracks(o, 0);
    personObjBindSlots(o);
    o->model = m;
}

// The accessory set is the head variant's: kind 0 the first, kind 1 (his own
// head) the fourth, kind 2 the one the variant table gives his side and dress.
TEST_F(PersonType, AccessoryMeshBaseIsTheHeadVariantOfTheDress) {
    EngineObject* o = object(1);
    // These two entries are the ones the kind 2 rows look up: side 1 with dress 9 gives base 2,
    // and side 3 with dress 255, the last dress number, gives base 1.
    texAVariantTable[1][9] = 2;
    texAVariantTable[3][255] = 1;
    struct Case {
        uint8_t kind, side;
        uint16_t dress;
        int base;
    };
    const Case cases[] = {
        {0, 1, 9, 0}, {1, 1, 9, 3}, {1, 0, 0, 3}, {2, 1, 9, 2}, {2, 1, 8, 0}, {2, 3, 255, 1},
        {2, 4, 9, 0},    // no side 4 in the table
        {2, 3, 256, 0},  // nor dress numbers past 255
        {3, 1, 9, 0},    // a kind without a table
    };
    o->look[OBJL_L] = 1;
    for (const Case& c : cases) {
        o->params[OBJP_DRESS_KIND] = c.kind;
        o->params[OBJP_SIDE] = c.side;
        // The dress number is kept in two bytes, low byte first: 255 is stored as 255, 0 and 256
        // as 0, 1.
        o->params[OBJP_DRESS_NUMBER] = uint8_t(c.dress);
        o->params[OBJP_DRESS_NUMBER + 1] = uint8_t(c.dress >> 8);
        EXPECT_EQ(objPersonMeshBase(o), c.base) << "kind " << int(c.kind) << " side " << int(c.side) << " dress " << c.dress;
        // lookL is 1 throughout, so the accessory number is the base plus 7; base 2 gives 9.
        EXPECT_EQ(personAccessoryMesh(o), c.base + 3 + 4) << "kind " << int(c.kind);
    }
    EXPECT_EQ(objPersonMeshBase(nullptr), 0);
}

// The players' and the referee's skeletons pair their left and right limbs;
// the pelvis, spine, chest, neck and head have no partner at all (not kept).
TEST_F(PersonType, PersonSkeletonsPairTheLimbsAndLeaveTheSpineWithoutPartners) {
    // Index is the node, value its partner, and 255 means no partner. Nodes 2 and 3 name each
    // other, as do 4 and 5.
    const uint8_t want[19] = {255, 255, 3, 2, 5, 4, 255, 8, 7, 10, 9, 255, 13, 12, 15, 14, 255, 18, 17};
    for (int type : {0, 1, 2}) {
        const auto* data = static_cast<const ObjSkeletonData*>(objTypeTable[type]->skeletonData);
        ASSERT_NE(data, nullptr) << "type " << type;
        ASSERT_EQ(data->count, 19u) << "type " << type;
        for (uint32_t k = 0; k < 19; k++) {
            EXPECT_EQ(data->partners[k], want[k]) << "type " << type << " node " << k;
            if (want[k] != 255) {
                EXPECT_EQ(data->partners[want[k]], k) << "pairs go both ways: node " << k;
            }
        }
    }
}

// The type descriptors install each kind's part selection with its model build.
TEST_F(PersonType, SetUpRunsTheTypesPartSelection) {
    EngineObject* o = object(2);
    o->look[OBJL_LONG_SLEEVES] = 1;
    ASSERT_NE(objTypeTable[2]->init, nullptr);
    objTypeTable[2]->init(o);
    // The init installs the referee's own level routines and runs the part selection, so long
    // sleeves show part 12 in place of 11 without a separate call.
    EXPECT_EQ(o->methods, refereeLodRoutines);
    EXPECT_EQ(o->level, 0);
    EXPECT_EQ(shown(o, 12), "012");
    EXPECT_EQ(shown(o, 11), "");
    EngineObject* p = object(0);
    p->look[OBJL_B] = 1;
    objTypeTable[0]->init(p);
    EXPECT_EQ(shown(p, 53), "0");
    // Since both player types share this descriptor, its init has to tell them apart by the
    // object's type; part 53 above is the keeper's choice.
    EXPECT_EQ(objTypeTable[0], objTypeTable[1]) << "one descriptor for both player types";
    // Both stand in the stadium's shade: their light factor is the inverse shade.
    EXPECT_EQ(o->lightFactor, &fxShadeInverseAt);
    EXPECT_EQ(p->lightFactor, &fxShadeInverseAt);
    EXPECT_EQ(p->lightFactor(0.0f, 0.0f), 1.0f) << "no shade map: in the open";
}

TEST_F(PersonType, RefereePartsAndLevels) {
    EngineObject* o = object(2);
    refereeObjSelectParts(o);
    // The referee's model has three bodies, so a part shown at every level reads "012" here, while
    // personPartsText lists the same part for levels 0 to 4.
    EXPECT_EQ(shown(o, 0), "012");
    EXPECT_EQ(shown(o, 11), "012") << "short sleeves";
    EXPECT_EQ(shown(o, 12), "");
    EXPECT_EQ(shown(o, 7), "12");
    EXPECT_EQ(shown(o, 8), "12");
    for (int p : {1, 2, 3, 4, 5, 6, 9, 10}) EXPECT_EQ(shown(o, p), "") << "part " << p;

    // Expected state after one level routine: indices of the body and of the follower, the shown
    // flags of the three tracks and of mesh 0, and the values on nodes 113 and 114 of mesh 1.
    struct Level {
        int body, follower;
        uint32_t tracks, mesh0;
        uint32_t head, face;
    };
    // Five levels share three bodies: 0 and 1 use body 0 with its tracks, 2 uses body 1 with mesh
    // 0, and 3 and 4 use body 2 with neither.
    const Level levels[5] = {{0, 0, 1, 0, 1100, 1400}, {0, 0, 1, 0, 1100, 1400}, {1, 1, 0, 1, 1101, 1450},
                             {2, 1, 0, 0, 1102, 1450}, {2, 1, 0, 0, 1102, 1450}};
    ObjModel* m = o->model;
    for (int k = 0; k < 5; k++) {
        // The routines run one after another on one object, so each must also undo what the last
        // one set: level 2 turns mesh 0 on and level 3 has to turn it off again.
        refereeLodRoutines[k](o);
        const Level& L = levels[k];
        EXPECT_EQ(o->level, k);
        EXPECT_EQ(m->curBody[0], &m->parts[L.body]) << "level " << k;
        EXPECT_EQ(m->curShadow, &m->shadows[L.follower]) << "level " << k;
        // The follower must point to the instance of the body chosen just now; otherwise it would
        // go with a body that is no longer displayed.
        EXPECT_EQ(m->curShadow->body, m->parts[L.body].inst) << "level " << k;
        for (int i = 0; i < 3; i++) EXPECT_EQ(m->skinned[i].shown, L.tracks) << "level " << k;
        EXPECT_EQ(m->meshes[0].shown, L.mesh0) << "level " << k;
        EXPECT_EQ(m->meshes[1].shown, 1u) << "level " << k;
        const MeshNodeState* head = meshNodeState(m->meshes[1].inst, 113);
        const MeshNodeState* face = meshNodeState(m->meshes[1].inst, 114);
        ASSERT_NE(head, nullptr);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(head->valueA, L.head) << "level " << k;
        EXPECT_EQ(face->valueA, L.face) << "level " << k << " (texture-A record 0)";
    }
}

// A referee model with fewer bodies than his levels ask for shows the last it has.
TEST_F(PersonType, RefereeLevelsOnAOneBodyModel) {
    EngineObject* o = objCreate(2);
    o->type = 2;
    objModelFree(o->model);
    o->model = objModelCreate(2, 1, 0, 0, 0);
    objModelAttachPart(o->model, 0, &file);
    for (int k : {0, 2, 4}) {
        // Cleared each time so that a pointer left by the previous level cannot satisfy the check.
        o->model->curBody[0] = nullptr;
        EXPECT_EQ(refereeLodRoutines[k](o), k);
        EXPECT_EQ(o->model->curBody[0], &o->model->parts[0]) << "level " << k;
        EXPECT_EQ(o->level, k);
    }
    // One mesh: the levels show or hide it and reach for no head mesh past it.
    ObjModel* bare = o->model;
    o->model = objModelCreate(2, 1, 0, 1, 1);
    objModelAttachPart(o->model, 0, &file);
    objModelAttachMesh(o->model, 0, &file);
    for (int k = 0; k < 5; k++) {
        // Both are cleared so that each level must set them itself. With a single shadow, the
        // levels that ask for follower 1 must settle for follower 0.
        o->model->curShadow = nullptr;
        o->model->shadows[0].body = nullptr;
        EXPECT_EQ(refereeLodRoutines[k](o), k);
        EXPECT_EQ(o->model->meshes[0].shown, k == 2 ? 1u : 0u) << "level " << k;
        EXPECT_EQ(o->model->shadows[0].body, o->model->parts[0].inst) << "level " << k << ": the one follower";
        // The follower record lies after the one mesh in the model's block.
        EXPECT_EQ(o->model->shadows[0].inst, nullptr) << "level " << k;
        EXPECT_EQ(o->model->curShadow, &o->model->shadows[0]) << "level " << k;
    }
    objModelFree(o->model);
    o->model = objModelCreate(0, 0, 0, 0, 0);
    o->level = 3;
    // With no bodies the routine gives up before recording anything: it returns 0 and the level
    // stays at 3, not the 1 it was asked for.
    EXPECT_EQ(refereeLodRoutines[1](o), 0) << "no bodies: nothing to show";
    EXPECT_EQ(o->level, 3);
    objModelFree(o->model);
    o->model = bare;
}

TEST_F(PersonType, Type8PartsByKitMarkers) {
    // `marker` goes to layer 0 of the kit and `second` to layer 7; `parts` is the full list of
    // parts to be shown.
    struct Case {
        int marker, second;
        uint8_t lookK;
        std::vector<int> parts;
    };
    // Part 0 is in every row, and one of parts 8 to 11 follows the marker in the same ranges as
    // parts 49 to 52 of the players: 7 gives 10, 12 and 14 give 11, 15 falls back to 8. The
    // remaining entries are extras, such as part 3 for second marker 3 and part 7 for lookK 1.
    const Case cases[] = {
        {7, 0, 0, {0, 10}}, {12, 0, 0, {0, 11, 5}}, {4, 0, 0, {0, 9, 6}}, {1, 3, 0, {0, 8, 3}},
        {2, 0, 1, {0, 8, 7}}, {0, 0, 0, {0, 8}}, {15, 0, 0, {0, 8, 5}}, {14, 9, 0, {0, 11, 5}},
    };
    for (const Case& c : cases) {
        flagSetLayer(kKit, 0, c.marker);
        flagSetLayer(kKit, 7, c.second);
        EngineObject* o = object(8);
        o->look[OBJL_K] = c.lookK;
        objTypeTable[8]->init(o);
        // All twelve parts are checked, so an extra part fails as well as a missing one.
        for (int p = 0; p <= 11; p++) {
            const bool want = std::find(c.parts.begin(), c.parts.end(), p) != c.parts.end();
            EXPECT_EQ(shown(o, p), want ? "0" : "") << "marker " << c.marker << "/" << c.second << ", part " << p;
        }
        objDestroy(o);
    }
    EXPECT_EQ(objType8KitPart(-3), 8);
}

TEST_F(PersonType, Type3PartsByDressNumberAndHead) {
    // `body` and `headPart` are the two parts shown beside part 0, and `headAfter` is the head
    // number left in the parameters after the init.
    struct Case {
        uint8_t side;
        uint16_t dress, head;
        int body, headPart;
        uint16_t headAfter;
    };
    // The first row shows that the init can rewrite the head: side 3 starts with head 0 and ends
    // with 1 and part 6, while side 0 with head 0 keeps it and shows part 5.
    for (const Case& c : {Case{3, 0, 0, 1, 6, 1}, Case{0, 6, 0, 3, 5, 0}, Case{1, 7, 5, 4, 6, 5}}) {
        EngineObject* o = object(3);
        o->params[OBJP_SIDE] = c.side;
        o->params[OBJP_DRESS_NUMBER] = uint8_t(c.dress);
        o->params[OBJP_DRESS_NUMBER + 1] = uint8_t(c.dress >> 8);
        o->params[OBJP_HEAD] = uint8_t(c.head);
        o->params[OBJP_HEAD + 1] = uint8_t(c.head >> 8);
        objTypeTable[3]->init(o);
        for (int p = 0; p <= 6; p++) {
            const bool want = p == 0 || p == c.body || p == c.headPart;
            EXPECT_EQ(shown(o, p), want ? "0" : "") << "side " << int(c.side) << ", part " << p;
        }
        // The shift binds tighter than the or, so this joins the low byte with the high byte moved
        // up by eight.
        EXPECT_EQ(o->params[OBJP_HEAD] | o->params[OBJP_HEAD + 1] << 8, c.headAfter);
        objDestroy(o);
    }
}


// Scene types 4, 5, 9 and 6 (one level): the parts their inits name, the
// body tracks and meshes shown, follower record 0 on the level-0 body and
// the stadium's shade; parts they do not name keep what the build gave.
TEST_F(PersonType, SceneTypeInitsShowTheirPartsAndSlots) {
    struct Case {
        uint32_t type;
        int8_t lookL;
        std::vector<int> shownParts, hiddenParts;
        int tracks;  // track slots shown
        std::vector<int> meshesShown, meshesHidden;
    };
    const Case cases[] = {
        {4, 0, {0, 28, 15, 16, 27, 3, 29, 30, 5, 1}, {}, 3, {0}, {}},
        {9, 0, {0, 28, 15, 16, 27, 3, 29, 30, 5, 1}, {}, 3, {0}, {1}},
        {9, 2, {0, 28, 15, 16, 27, 3, 29, 30, 5, 1}, {}, 3, {0, 1}, {}},
        {5, 0, {0, 39, 19, 20, 38, 3, 40, 41, 7, 1}, {11, 12, 13, 14, 15, 16}, 3, {0}, {}},
        {6, 0, {}, {}, 0, {0, 1}, {}},
    };
    for (const Case& c : cases) {
        EngineObject* o = object(c.type);
        o->look[OBJL_L] = uint8_t(c.lookL);
        ObjModel* m = o->model;
        // All tracks start hidden, so the count taken later is of those the init itself turned on.
        for (int i = 0; i < m->skinnedCount; i++) m->skinned[i].shown = 0;
        // Meshes the case hides start shown, the others hidden: each init shows its own.
        for (int i = 0; i < m->meshCount; i++)
            m->meshes[i].shown = std::find(c.meshesHidden.begin(), c.meshesHidden.end(), i) != c.meshesHidden.end();
        // Shade, current shadow and the shadow's body are wiped so that values left by the build
        // cannot pass for the init's work.
        o->lightFactor = nullptr;
        m->curShadow = nullptr;
        m->shadows[0].body = nullptr;
        // The followers lie after the meshes in the model's block: untouched by the meshes' flags.
        ASSERT_GT(m->shadowCount, 0) << "type " << c.type;
        // Kept to compare after the init: a mesh flag written one slot too far would land in this
        // record.
        MeshInstance* const follower = m->shadows[0].inst;
        ASSERT_NE(objTypeTable[c.type]->init, nullptr) << "type " << c.type;
        EXPECT_EQ(objTypeTable[c.type]->init(o), 1) << "type " << c.type;
        EXPECT_EQ(m->shadows[0].inst, follower) << "type " << c.type;
        for (int p : c.shownParts) EXPECT_EQ(shown(o, p), "0") << "type " << c.type << ", part " << p;
        for (int p : c.hiddenParts) EXPECT_EQ(shown(o, p), "") << "type " << c.type << ", part " << p;
        // No case names part 2, so it must still hold the mask from the build, which `shown`
        // reports as "?".
        EXPECT_EQ(shown(o, 2), "?") << "type " << c.type << ": a part not named keeps the build's look";
        int tracks = 0;
        for (int i = 0; i < m->skinnedCount; i++) tracks += m->skinned[i].shown ? 1 : 0;
        EXPECT_EQ(tracks, c.tracks) << "type " << c.type;
        for (int i : c.meshesShown) EXPECT_EQ(m->meshes[i].shown, 1u) << "type " << c.type << ", mesh " << i;
        for (int i : c.meshesHidden) EXPECT_EQ(m->meshes[i].shown, 0u) << "type " << c.type << ", mesh " << i;
        ASSERT_NE(m->curShadow, nullptr) << "type " << c.type;
        EXPECT_EQ(m->curShadow, &m->shadows[0]);
        EXPECT_EQ(m->curShadow->body, m->parts[0].inst) << "follower 0 takes the level-0 body";
        EXPECT_EQ(o->lightFactor, fxShadeInverseAt) << "type " << c.type;
        // An object whose model is gone is only given its shade.
        ObjModel* kept = o->model;
        o->model = nullptr;
        o->lightFactor = nullptr;
        EXPECT_EQ(objTypeTable[c.type]->init(o), 1) << "type " << c.type;
        EXPECT_EQ(o->lightFactor, fxShadeInverseAt);
        // The model goes back before objDestroy, so that the object is destroyed together with it.
        o->model = kept;
        objDestroy(o);
    }
}

// The per-frame updates, run through the descriptors as the frame runs them.
TEST_F(PersonType, UpdatesSetTheirNodesEveryFrame) {
    struct Case {
        const char* what;
        uint32_t type;
        uint8_t p1, s6;
        std::vector<std::pair<int, std::pair<uint32_t, uint32_t>>> nodes;  // node, (value A, value B)
    };
    // The face value B on node 101 works out as 1001 + p1 + 4 x s6: p1 2 with s6 0 gives 1003, p1
    // 1 with s6 1 gives 1006, and p1 3 with s6 1 gives 1008.
    const Case cases[] = {
        {"player, face set by p1", 1, 2, 0, {{101, {1000, 1003}}}},
        {"keeper, second face set", 0, 1, 1, {{101, {1000, 1006}}}},
        {"scene type 6", 6, 0, 0, {{104, {9904, 9904}}, {102, {9905, 9905}}, {100, {9906, 9906}}, {113, {9907, 9907}}}},
        {"scene type 7", 7, 0, 0, {{129, {9102, 9102}}}},
        {"scene type 8, face set", 8, 3, 1, {{101, {1000, 1008}}}},
        {"referee, face set", 2, 0, 0, {{101, {1000, 1001}}}},
        {"scene type 3, its face palette", 3, 1, 0, {{113, {1100, 9151}}, {101, {1000, 1002}}}},
        {"scene type 5", 5, 0, 0, {{104, {9902, 9902}}, {101, {1000, 1001}}}},
        {"scene type 9", 9, 2, 1, {{104, {30000, 30000}}, {101, {1000, 1007}}}},
        {"scene type 4, its face palette on 113", 4, 0, 0, {{113, {1100, 9151}}, {101, {1000, 1001}}}},
    };
    for (const Case& c : cases) {
        // Node states outlive an object, so they are reset to keep one case from passing on values
        // written by another.
        meshNodeStateReset();
        EngineObject* o = object(c.type);
        o->params[OBJP_SIDE] = c.p1;
        o->appValues[6] = c.s6;
        o->state = OBJ_SETUP;
        // The first pass starts from the set-up state and the second follows it; both must leave
        // the same node values.
        for (int frame = 0; frame < 2; frame++) {
            EXPECT_EQ(objCallUpdate(o), o) << c.what;
            for (const auto& [n, v] : c.nodes) {
                const MeshNodeState* st = meshNodeState(o->model->parts[0].inst, n);
                ASSERT_NE(st, nullptr) << c.what << " node " << n;
                EXPECT_EQ(st->valueA, v.first) << c.what << " node " << n << " frame " << frame;
                EXPECT_EQ(st->valueB, v.second) << c.what << " node " << n << " frame " << frame;
            }
        }
        // For these three scene types the update also has to leave 3 in application value 4.
        if (c.type == 4 || c.type == 5 || c.type == 9) {
            EXPECT_EQ(o->appValues[4], 3) << c.what << ": body range 3";
        }
        objDestroy(o);
    }
}

TEST_F(PersonType, ThePlayersCellTransformIsTheSameEveryFrame) {
    TestModelFile f;
    // As many nodes as a model may have, so the nodes the player's update sets exist in this small
    // file.
    f.nodes.resize(MDLW_MAX_NODES);
    f.triangle = true;
    f.textures = {124};
    const std::vector<uint8_t> cellBytes = f.build();
    // `cell` points into cellBytes without owning them, so the bytes must stay alive as long as
    // the file is used.
    MdlFile cell{cellBytes.data(), uint32_t(cellBytes.size())};
    EngineObject* o = object(1);
    objModelAttachPart(o->model, 0, &cell);
    o->state = OBJ_SETUP;
    // Scales both texture directions by 1/8 and moves the second by 17/64, which sits in element
    // 13.
    const float want[16] = {0.125f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 0, 0, 0, 0.265625f, 0, 1};
    // A transform multiplied onto the last frame's would show at once: the scale would go from
    // 0.125 to 0.015625 on the second frame.
    for (int frame = 0; frame < 3; frame++) {
        objUpdateAll();
        const float* t = mdlMaterialUvTransform(&cell, o->model->parts[0].inst, 124);
        ASSERT_NE(t, nullptr);
        for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(t[i], want[i]) << "frame " << frame << " element " << i;
    }
    mdlMaterialSlotsReset();
}

// Nibble 15 names no colour: its 32 entries keep their colours.
TEST_F(PersonType, TeamTintByNibbleAndNoneForFifteen) {
    PersonTextures t;
    t.add(TEAM_TINT_TEXTURE, TEXK_8BIT, 8, 8);
    // `low` is expected in entries 0 to 31, from the low nibble, and `high` in entries 32 to 63,
    // from the high nibble.
    struct Case {
        uint8_t colour;
        uint32_t low, high;
    };
    // Three different channel values, so that a mix-up of red, green and blue would change the
    // result.
    const uint32_t grey = rgba(200, 100, 50, 255);
    // Each channel is multiplied by the colour and divided by 255, dropping the fraction: for
    // colour 2, 200 x 204 / 255 = 160, 100 x 30 / 255 = 11 and 50 x 43 / 255 = 8.
    auto tinted = [](int c) {
        const uint8_t* k = teamTintColours[c];
        return rgba(uint8_t(200 * k[0] / 255), uint8_t(100 * k[1] / 255), uint8_t(50 * k[2] / 255), 255);
    };
    // Two colours by their own values: 2 (204, 30, 43) and 9 (131, 155, 187).
    EXPECT_EQ(tinted(2), rgba(160, 11, 8, 255));
    EXPECT_EQ(tinted(9), rgba(102, 60, 36, 255));
    const Case cases[] = {
        {0x21, tinted(1), tinted(2)},
        {0xF2, tinted(2), grey},
        {0x3F, grey, tinted(3)},
        {0xFF, grey, grey},
        {0xE0, tinted(0), tinted(14)},
    };
    for (const Case& c : cases) {
        // The tint works on the colours already in the palette, so all 256 entries are put back
        // first; otherwise each case would tint the result of the one before.
        for (uint32_t i = 0; i < 256; i++) std::memcpy(texGetPaletteEntry(TexGetHandle(TEAM_TINT_TEXTURE), i), &grey, 4);
        objTeamTintPalette(c.colour);
        // The first and last entry of each range are read, which catches a range that is too short
        // or shifted; entry 64 checks that the second does not run on.
        for (uint32_t e : {0u, 31u}) EXPECT_EQ(personEntry(TEAM_TINT_TEXTURE, e), c.low) << int(c.colour) << " entry " << e;
        for (uint32_t e : {32u, 63u}) EXPECT_EQ(personEntry(TEAM_TINT_TEXTURE, e), c.high) << int(c.colour) << " entry " << e;
        EXPECT_EQ(personEntry(TEAM_TINT_TEXTURE, 64), grey) << "past the two ranges";
    }
}


// A type-4 scene person takes the colours of his side's match team.
TEST_F(PersonType, Type4TintsByItsSidesTeam) {
    PersonTextures t;
    t.add(TEAM_TINT_TEXTURE, TEXK_8BIT, 8, 8);
    const uint32_t grey = rgba(200, 100, 50, 255);
    // The match set-up and the default colours are globals used by other code, so the values
    // changed here are kept and put back at the end.
    const uint16_t savedTeams[2] = {mtMatchSetup.teamId[0], mtMatchSetup.teamId[1]};
    const uint8_t savedColour = dbDefaults.colourByte[5];
    dbDefaults.colourByte[5] = 0xF2;  // red, and no second colour
    mtMatchSetup.teamId[0] = 244;     // past the teams: colour byte 255, no tint
    mtMatchSetup.teamId[1] = 5;
    struct Case {
        uint32_t side, low;
    };
    // Side 1 leads to team 5 and colour byte 0xF2. Its low nibble 2 turns (200, 100, 50) into
    // (160, 11, 8); side 0 leads to team 244 and leaves the palette as it was.
    const Case cases[] = {{1, rgba(160, 11, 8, 255)}, {0, grey}};
    for (const Case& c : cases) {
        for (uint32_t i = 0; i < 256; i++) std::memcpy(texGetPaletteEntry(TexGetHandle(TEAM_TINT_TEXTURE), i), &grey, 4);
        EngineObject* o = object(4);
        o->side = c.side;
        // The tint is expected after a single update call made from the set-up state.
        o->state = OBJ_SETUP;
        objCallUpdate(o);
        EXPECT_EQ(personEntry(TEAM_TINT_TEXTURE, 0), c.low) << "side " << c.side;
        // Grey for both sides: the high nibble of 0xF2 is 15, and side 0 has no tint at all.
        EXPECT_EQ(personEntry(TEAM_TINT_TEXTURE, 32), grey) << "side " << c.side;
        objDestroy(o);
    }
    mtMatchSetup.teamId[0] = savedTeams[0];
    mtMatchSetup.teamId[1] = savedTeams[1];
    dbDefaults.colourByte[5] = savedColour;
}

}  // namespace
