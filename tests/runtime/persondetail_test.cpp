// Person model details: the level methods, the face expression player, the
// face, mouth and decal textures and the level-dependent node masks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mdlwrite.h"
#include "render/model/modeldraw.h"
#include "render/texobj.h"
#include "runtime/appearance.h"
#include "runtime/fade.h"
#include "runtime/objnode.h"
#include "runtime/persondetail.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/persondata.h"
#include "support/reset.h"
#include "support/smallmodel.h"
#include "ui/cluster.h"

namespace {

// A curve set of the given length in frames.
struct Curve {
    uint8_t bytes[8] = {};
    explicit Curve(uint16_t frames) { std::memcpy(bytes + 6, &frames, 2); }
};

class PersonDetail : public C9PersonMeshes {
protected:
    // A person of the type's model counts with every array entry attached.
    EngineObject* person(uint32_t type, int index = 1) {
        EngineObject* o = objCreate(index);
        o->type = type;
        objModelFree(o->model);
        o->model = type == 2 ? objModelCreate(2, 3, 3, 2, 2) : objModelCreate(2, 5, 3, 3, 2);
        ObjModel* m = o->model;
        for (int i = 0; i < m->partCount; i++) objModelAttachPart(m, i, &file);
        for (int i = 0; i < m->skinnedCount; i++) {
            objModelAttachSkinned(m, i, &file);
            m->skinned[i].track = &slots[i];
        }
        for (int i = 0; i < m->meshCount; i++) objModelAttachMesh(m, i, &file);
        for (int i = 0; i < m->shadowCount; i++) objModelAttachShadow(m, i, &file);
        objInstallPersonLevels(o);
        return o;
    }
    static const MeshNodeState* node(const MeshInstance* inst, int n) {
        const MeshNodeState* s = meshNodeState(inst, n);
        static const MeshNodeState none{};
        return s ? s : &none;
    }
    // A person model file of one lit triangle naming the wear texture 1050 and
    // record 0's atlas and kit, as the generated person models do.
    void usePersonModelFile() {
        MdlwModel model;
        model.materials.push_back({MDLW_LIT, {}, {255, 255, 255, 255}, {}, 0});
        model.textures = {1050, APP_TEX_FACE, APP_TEX_KIT1};
        MdlwPart part;
        for (int i = 0; i < 3; i++) {
            MdlwVertex v{};
            v.pos[0] = float(i == 1);
            v.pos[1] = float(i == 2);
            v.normal[2] = 1;
            part.vertices.push_back(v);
        }
        part.triangles = {0, 1, 2};
        model.parts.push_back(part);
        std::string error;
        personFile = mdlwBuild(model, &error);
        ASSERT_FALSE(personFile.empty()) << error;
        file = {personFile.data(), uint32_t(personFile.size())};
    }
    PackBytes personFile;
    ClusterWork slots[3] = {};
};

TEST_F(PersonDetail, EachLevelPicksItsBodyShadowMeshesAndHeadTextures) {
    struct Level {
        int shadow;
        uint32_t skinned, mesh0, mesh1;
        uint8_t layer, kind;
        uint32_t head, face;
    };
    const Level levels[5] = {
        {0, 1, 0, 1, 16, 0, 1100, 1400}, {1, 0, 1, 1, 16, 0, 1101, 1450}, {1, 0, 0, 1, 16, 0, 1101, 1450},
        {1, 0, 0, 0, 11, 1, 1101, 1450}, {1, 0, 0, 0, 6, 2, 1101, 1450},
    };
    for (uint8_t extra : {1, 0}) {
        EngineObject* o = person(0);
        o->extraMesh = extra;
        ObjModel* m = o->model;
        EXPECT_EQ(o->levelTable, objPersonLodTable);
        EXPECT_EQ(o->levelCount, 5);
        EXPECT_EQ(objPersonLodTable[3], 2.4f);
        const uint32_t texA = uint32_t(objTexARecordIndex(o));
        for (int k : {0, 1, 2, 3, 4, 2, 0}) {
            const Level& l = levels[k];
            EXPECT_EQ(objCallMethod(o, k), k);
            EXPECT_EQ(o->level, k);
            EXPECT_EQ(m->curBody[0], &m->parts[k]) << k;
            EXPECT_EQ(m->curShadow, &m->shadows[l.shadow]) << k;
            EXPECT_EQ(m->curShadow->body, m->parts[k].inst) << k;
            for (int i = 0; i < 3; i++) EXPECT_EQ(m->skinned[i].shown, l.skinned) << k;
            EXPECT_EQ(m->meshes[0].shown, l.mesh0) << k;
            EXPECT_EQ(m->meshes[1].shown, extra ? l.mesh1 : 0u) << k;
            EXPECT_EQ(m->meshes[2].shown, 1u);
            EXPECT_EQ(m->meshes[2].layer, l.layer) << k;
            EXPECT_EQ(m->meshes[2].nodeKind, l.kind) << k;
            EXPECT_EQ(node(m->meshes[2].inst, 113)->valueA, l.head) << k;
            EXPECT_EQ(node(m->meshes[2].inst, 114)->valueA, l.face + texA) << k;
        }
        objDestroy(o);
    }
}

TEST_F(PersonDetail, TheSecondPersonKindKeepsItsLastBodyForTheFarLevels) {
    EngineObject* o = person(2);
    EXPECT_EQ(o->methods, objPerson2Methods);
    for (int k = 0; k < 5; k++) {
        objCallMethod(o, k);
        EXPECT_EQ(o->model->curBody[0], &o->model->parts[k < 3 ? k : 2]) << k;
        EXPECT_EQ(o->model->meshes[0].shown, k == 1 ? 1u : 0u) << k;
    }
}

TEST_F(PersonDetail, IdleExpressionsArePickedByRecordAndSide) {
    struct Case {
        const char* what;
        ObjExprRecord rec;
        bool useRecord;
        uint32_t variant;
        int firstLo, firstHi, secondLo, secondHi;
    };
    const Case cases[] = {
        {"no record", {}, false, 0, 9, 11, 0, 1},
        {"record index 0", {{nullptr, nullptr, nullptr}, {0, 1}}, true, 0, 9, 11, 0, 1},
        {"on the expression side", {{nullptr, nullptr, nullptr}, {1, 0}}, true, 3, 0, 4, 255, 255},
        {"off the expression side", {{nullptr, nullptr, nullptr}, {1, 0}}, true, 2, 5, 8, 255, 255},
    };
    objSetExprSide(3);
    sysRandomSeed(1, 77);
    EngineObject* o = person(0);
    for (const Case& c : cases) {
        std::vector<int> seen(12, 0);
        o->variant = c.variant;
        for (int n = 0; n < 60; n++) {
            o->exprMode = EXPR_IDLE;
            objExprUpdate(o, c.useRecord ? &c.rec : nullptr, 0, 0);
            // No tracks: the step ends at once and the next frame picks again.
            ASSERT_EQ(o->exprMode, EXPR_IDLE) << c.what;
            ASSERT_GE(o->exprIndex[0], c.firstLo) << c.what;
            ASSERT_LE(o->exprIndex[0], c.firstHi) << c.what;
            ASSERT_GE(o->exprIndex[1], c.secondLo) << c.what;
            ASSERT_LE(o->exprIndex[1], c.secondHi) << c.what;
            seen[o->exprIndex[0]]++;
        }
        for (int i = c.firstLo; i <= c.firstHi; i++) EXPECT_GT(seen[i], 0) << c.what << " never picks " << i;
    }
}

TEST_F(PersonDetail, AnIdleExpressionPlaysToItsEndThenANewOneIsPicked) {
    Curve idle(3), other(2);
    const void* idleTracks[12];
    for (const void*& t : idleTracks) t = idle.bytes;
    const void* otherTracks[1] = {other.bytes};
    const ObjExprTrackSet sets[EXPR_SETS] = {{1, otherTracks}, {1, otherTracks}, {1, otherTracks}, {12, idleTracks}};
    objSetExprTrackSets(sets);
    EngineObject* o = person(0);
    objExprUpdate(o, nullptr, 0, 0);
    ASSERT_EQ(o->exprMode, EXPR_RANDOM);
    EXPECT_EQ(o->exprFrame, 0);
    EXPECT_EQ(slots[0].set, idle.bytes);
    EXPECT_EQ(slots[1].set, other.bytes);
    for (int frame = 1; frame <= 2; frame++) {
        objExprUpdate(o, nullptr, 0, 0);
        EXPECT_EQ(o->exprMode, EXPR_RANDOM) << frame;
        EXPECT_EQ(o->exprFrame, frame);
        EXPECT_EQ(slots[0].frame, frame);
    }
    objExprUpdate(o, nullptr, 0, 0);  // frame 3: every track is done
    EXPECT_EQ(o->exprMode, EXPR_IDLE);
    objExprUpdate(o, nullptr, 0, 0);
    EXPECT_EQ(o->exprMode, EXPR_RANDOM);
    EXPECT_EQ(o->exprFrame, 0);
}

TEST_F(PersonDetail, ACulledOrFarPersonAdvancesItsExpressionWithoutApplyingIt) {
    Curve idle(10);
    const void* idleTracks[12];
    for (const void*& t : idleTracks) t = idle.bytes;
    const ObjExprTrackSet sets[EXPR_SETS] = {{0, nullptr}, {0, nullptr}, {0, nullptr}, {12, idleTracks}};
    objSetExprTrackSets(sets);
    for (int way = 0; way < 2; way++) {
        slots[0] = ClusterWork{};
        EngineObject* o = person(0);
        if (way == 0)
            o->culled = 1;
        else
            objCallMethod(o, 1);
        objExprUpdate(o, nullptr, 0, 0);
        objExprUpdate(o, nullptr, 0, 0);
        EXPECT_EQ(o->exprFrame, 1) << way;
        EXPECT_EQ(slots[0].set, nullptr) << way;
        o->culled = 0;
        objCallMethod(o, 0);
        objExprUpdate(o, nullptr, 0, 0);
        EXPECT_EQ(o->exprFrame, 2) << way;
        EXPECT_EQ(slots[0].set, idle.bytes) << way;
        EXPECT_EQ(slots[0].frame, 2) << way;
        objDestroy(o);
    }
}

TEST_F(PersonDetail, ADrivenExpressionPlaysTheRecordsTracksWithTheVariantSwap) {
    Curve a(20), b(20), c(20), set0(20);
    const void* byIndex[4] = {set0.bytes, set0.bytes, a.bytes, b.bytes};
    const ObjExprTrackSet sets[EXPR_SETS] = {{4, byIndex}, {4, byIndex}, {4, byIndex}, {4, byIndex}};
    objSetExprTrackSets(sets);
    EngineObject* o = person(0);
    const ObjExprRecord own{{a.bytes, b.bytes, c.bytes}, {0, 0}};
    objExprUpdate(o, &own, 5, 1);
    EXPECT_EQ(o->exprMode, EXPR_DRIVEN);
    EXPECT_EQ(slots[0].set, a.bytes);
    EXPECT_EQ(slots[1].set, c.bytes);  // swapped by the variant
    EXPECT_EQ(slots[2].set, b.bytes);
    EXPECT_EQ(slots[0].frame, 5);

    // Indexes of 2 or more drive through the sets; an index past a set takes its last track.
    const ObjExprRecord indexed{{nullptr, nullptr, nullptr}, {2, 9}};
    objExprUpdate(o, &indexed, 6, 0);
    EXPECT_EQ(o->exprMode, EXPR_DRIVEN);
    EXPECT_EQ(slots[0].set, a.bytes);
    EXPECT_EQ(slots[1].set, b.bytes);
    EXPECT_EQ(objExprTrack(0, 1), set0.bytes);

    // A record that stops asking returns the person to idle expressions.
    const ObjExprRecord calm{{nullptr, nullptr, nullptr}, {1, 1}};
    objExprUpdate(o, &calm, 7, 0);
    EXPECT_EQ(o->exprMode, EXPR_RANDOM);
}

// The person models (command-stream files) name their wear, atlas and kit
// textures by record 0's numbers: the face textures point each person's
// instances at his own record's atlas and kit, and the mouth step draws the
// wear texture in the palette of its step. The person init applies them.
TEST_F(PersonDetail, EachPersonWearsHisOwnRecordsAtlasAndKit) {
    PersonTextures textures;
    textures.registerAll();
    usePersonModelFile();
    ASSERT_FALSE(HasFatalFailure());
    // Two persons of different looks: the second takes another record.
    PersonLook first = PersonLook().face(0, 1), second = PersonLook().face(0, 2);
    EngineObject* a = person(0, 4);
    EngineObject* b = person(0, 15);
    a->appearance = first.b;
    b->appearance = second.b;
    objRebindAppearance(a);
    objRebindAppearance(b);
    ASSERT_TRUE(appBinding(4) && appBinding(15));
    ASSERT_NE(appBinding(4)->index, appBinding(15)->index);
    objApplyFaceTextures(a);
    ASSERT_NE(objTypeTable[b->type]->init, nullptr);
    objTypeTable[b->type]->init(b);  // the person init dresses him as the object's set-up runs it
    for (EngineObject* o : {a, b}) {
        const uint32_t r = appBinding(o->index)->index;
        ObjModel* m = o->model;
        const struct {
            const MeshInstance* inst;
            const char* what;
        } kInstances[] = {{m->parts[0].inst, "level 0"}, {m->parts[4].inst, "level 4"}, {m->skinned[1].inst, "a face part"},
                          {m->meshes[2].inst, "the head"}};
        for (const auto& i : kInstances) {
            const GrTexSlots* s = i.inst->texSlots;
            ASSERT_NE(s, nullptr) << i.what;
            EXPECT_EQ(s->textures[1]->number, APP_TEX_FACE + r) << i.what << " of person " << o->index;
            EXPECT_EQ(s->palettes[1]->number, APP_TEX_FACE + r) << i.what;
            EXPECT_EQ(s->textures[2]->number, APP_TEX_KIT1 + r) << i.what;
            EXPECT_EQ(s->palettes[2]->number, APP_TEX_KIT1 + r) << i.what;
            EXPECT_EQ(s->textures[0]->number, 1050u) << i.what << ": the wear keeps its texels";
            EXPECT_EQ(s->palettes[0]->number, 1051u) << i.what << ": in the first step's palette";
        }
    }
    objSetMouthStep(b, 6);
    EXPECT_EQ(b->model->parts[0].inst->texSlots->palettes[0]->number, 1054u);
    EXPECT_EQ(a->model->parts[0].inst->texSlots->palettes[0]->number, 1051u) << "the other person keeps his";
    // Set again, the slots' references stay balanced: each holds one.
    TexObject* kit = texObjFind(APP_TEX_KIT1 + appBinding(4)->index);
    const uint16_t refs = kit->refs;
    objApplyFaceTextures(a);
    EXPECT_EQ(kit->refs, refs);
    texObjRelease(kit);
    objDestroyAll();  // before the file's bytes go
    meshCacheClear();
}

// A drawn kit (face parts) pastes the atlas from part files that carry no
// palette: the cache paints the kit's colours into the small face, and the
// person's atlas is drawn in it, so his shorts, socks and skin show the
// kit's colours and the reference skin rather than the atlas's blank black.
// A face-file record keeps the atlas in its own palette.
TEST_F(PersonDetail, ADrawnKitsAtlasIsShownInTheColoursTheCachePaints) {
    PersonTextures textures;
    textures.registerAll();
    // The reference palette: white, with a skin tone where the skin entries lie.
    void* reference = TexGetHandle(APP_TEX_REF_PALETTE);
    ASSERT_NE(reference, nullptr);
    constexpr uint8_t kSkin[4] = {200, 150, 120, 128};
    for (uint32_t e = 0; e < 256; e++) {
        uint8_t* p = texGetPaletteEntry(reference, e);
        ASSERT_NE(p, nullptr);
        const bool skin = e >= 204 && e < 210;
        for (int c = 0; c < 4; c++) p[c] = skin ? kSkin[c] : c == 3 ? 128 : 255;
    }
    usePersonModelFile();
    ASSERT_FALSE(HasFatalFailure());
    // Shorts (colour 5) a dark red the lift brightens, socks (colour 9) green.
    constexpr uint16_t kShorts = 0x8010, kSocks = 0x83E0;
    PersonLook drawn = PersonLook().kind(APP_FACE_PARTS).face(0, 0).colour(5, kShorts).colour(9, kSocks);
    PersonLook picture = PersonLook().face(0, 3);
    EngineObject* a = person(0, 4);
    EngineObject* b = person(0, 15);
    a->appearance = drawn.b;
    b->appearance = picture.b;
    objRebindAppearance(b);  // the drawn kit on record 1: his own record's textures, not record 0's
    objRebindAppearance(a);
    ASSERT_TRUE(appBinding(4) && appBinding(15));
    ASSERT_EQ(appBinding(4)->index, 1);
    objApplyFaceTextures(a);
    objApplyFaceTextures(b);
    const uint32_t ra = appBinding(4)->index, rb = appBinding(15)->index;
    const GrTexSlots* sa = a->model->parts[0].inst->texSlots;
    const GrTexSlots* sb = b->model->parts[0].inst->texSlots;
    ASSERT_TRUE(sa && sb && sa->textures[1] && sa->palettes[1] && sb->palettes[1]);
    EXPECT_EQ(sa->textures[1]->number, APP_TEX_FACE + ra) << "the drawn kit keeps his own atlas's texels";
    ASSERT_EQ(sa->palettes[1]->number, APP_TEX_SMALL_FACE + ra) << "in the palette the cache paints";
    EXPECT_EQ(sb->palettes[1]->number, APP_TEX_FACE + rb) << "a face file's atlas keeps its own palette";
    // The entries the shorts, socks and skin of the pasted parts take.
    struct Case {
        uint32_t entry;
        uint8_t rgb[3];
        const char* what;
    };
    const Case kCases[] = {{111, {152, 24, 24}, "shorts: colour 5 lifted by (248 - 128) / 5"},
                           {135, {152, 24, 24}, "the shorts range's last entry"},
                           {210, {0, 248, 0}, "socks: colour 9"},
                           {205, {200, 150, 120}, "skin: the reference's"}};
    void* shown = TexGetHandle(sa->palettes[1]->number);
    ASSERT_NE(shown, nullptr);
    for (const Case& c : kCases) {
        const uint8_t* e = texGetPaletteEntry(shown, c.entry);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e[0], c.rgb[0]) << c.what;
        EXPECT_EQ(e[1], c.rgb[1]) << c.what;
        EXPECT_EQ(e[2], c.rgb[2]) << c.what;
        EXPECT_EQ(e[3], 128) << c.what << ": opaque";
    }
    objDestroyAll();  // before the file's bytes go
    meshCacheClear();
}

// The plain kit (a fixed face) serves its white and its dark with one set of
// files: the cache tints the small face's first entries with the kit's first
// colour, and both the atlas and the shirt are drawn in the small face; a
// face file's atlas and kit keep their own palettes.
TEST_F(PersonDetail, ThePlainKitsAtlasAndShirtAreDrawnInTheTintedSmallFace) {
    PersonTextures textures;
    textures.registerAll();
    usePersonModelFile();
    ASSERT_FALSE(HasFatalFailure());
    constexpr uint16_t kDark = 0x8000 | 5 | 5 << 5 | 6 << 10;
    PersonLook plain = PersonLook().kind(APP_FACE_FIXED).kits(8, 1, 0, 0).colour(0, kDark);
    PersonLook picture = PersonLook().face(0, 3);
    EngineObject* a = person(0, 4);
    EngineObject* b = person(0, 15);
    a->appearance = plain.b;
    b->appearance = picture.b;
    objRebindAppearance(b);
    objRebindAppearance(a);
    ASSERT_TRUE(appBinding(4) && appBinding(15));
    objApplyFaceTextures(a);
    objApplyFaceTextures(b);
    const uint32_t ra = appBinding(4)->index, rb = appBinding(15)->index;
    const GrTexSlots* sa = a->model->parts[0].inst->texSlots;
    const GrTexSlots* sb = b->model->parts[0].inst->texSlots;
    ASSERT_TRUE(sa && sb);
    struct Case {
        const GrTexSlots* slots;
        int slot;
        uint32_t texture, palette;
        const char* what;
    };
    const Case kCases[] = {{sa, 1, APP_TEX_FACE + ra, APP_TEX_SMALL_FACE + ra, "the plain kit's atlas"},
                           {sa, 2, APP_TEX_KIT1 + ra, APP_TEX_SMALL_FACE + ra, "the plain kit's shirt"},
                           {sb, 1, APP_TEX_FACE + rb, APP_TEX_FACE + rb, "a face file's atlas"},
                           {sb, 2, APP_TEX_KIT1 + rb, APP_TEX_KIT1 + rb, "a face file's kit"}};
    for (const Case& c : kCases) {
        ASSERT_TRUE(c.slots->textures[c.slot] && c.slots->palettes[c.slot]) << c.what;
        EXPECT_EQ(c.slots->textures[c.slot]->number, c.texture) << c.what;
        EXPECT_EQ(c.slots->palettes[c.slot]->number, c.palette) << c.what;
    }
    objDestroyAll();  // before the file's bytes go
    meshCacheClear();
}

// The referee has no appearance record: his instances name his own atlas
// and kit once they are in, never record 0's, and an unbound player keeps
// the model's own numbers.
TEST_F(PersonDetail, TheRefereeWearsHisOwnAtlasAndKit) {
    PersonTextures textures;
    textures.registerAll();
    usePersonModelFile();
    ASSERT_FALSE(HasFatalFailure());
    EngineObject* referee = person(2, 0);
    EngineObject* player = person(1, 7);
    ASSERT_EQ(appBinding(0), nullptr);
    ASSERT_EQ(appBinding(7), nullptr);
    auto slots = [](const EngineObject* o, int part) { return o->model->parts[part].inst->texSlots; };
    // Not yet in: he keeps what the model names rather than an empty slot.
    objApplyFaceTextures(referee);
    ASSERT_NE(slots(referee, 0), nullptr);
    EXPECT_EQ(slots(referee, 0)->textures[1]->number, APP_TEX_FACE);
    EXPECT_EQ(slots(referee, 0)->textures[2]->number, APP_TEX_KIT1);
    textures.add(APP_TEX_REF_ATLAS, TEXK_8BIT, 512, 256);
    textures.add(APP_TEX_REF_KIT, TEXK_4BIT, 256, 128);
    objApplyFaceTextures(referee);
    objApplyFaceTextures(player);
    for (int p = 0; p < referee->model->partCount; p++) {
        const GrTexSlots* s = slots(referee, p);
        ASSERT_NE(s, nullptr) << "part " << p;
        EXPECT_EQ(s->textures[1]->number, APP_TEX_REF_ATLAS) << "part " << p;
        EXPECT_EQ(s->palettes[1]->number, APP_TEX_REF_ATLAS) << "part " << p;
        EXPECT_EQ(s->textures[2]->number, APP_TEX_REF_KIT) << "part " << p;
        EXPECT_EQ(s->palettes[2]->number, APP_TEX_REF_KIT) << "part " << p;
        EXPECT_EQ(s->textures[0]->number, 1050u) << "part " << p << ": the wear keeps its texels";
    }
    EXPECT_EQ(slots(player, 0)->textures[1]->number, APP_TEX_FACE) << "an unbound player is not the referee";
    EXPECT_EQ(slots(player, 0)->textures[2]->number, APP_TEX_KIT1);
    objApplyFaceTextures(nullptr);  // no object: nothing to dress
    ObjModel* model0 = referee->model;
    referee->model = nullptr;
    objApplyFaceTextures(referee);  // no model yet: nothing to point
    referee->model = model0;
    objDestroyAll();  // before the file's bytes go
    meshCacheClear();
}

TEST_F(PersonDetail, FaceTexturesAndMouthSteps) {
    PersonTextures textures;
    textures.registerAll();
    PersonLook look = PersonLook().byte(APPB_EYE_SET, 1);
    EngineObject* o = person(0, 6);
    o->appearance = look.b;
    objRebindAppearance(o);
    const uint32_t r = appBinding(6)->index;
    objApplyFaceTextures(o);
    ObjModel* m = o->model;
    EXPECT_EQ(node(m->parts[0].inst, 104)->valueA, APP_TEX_FACE + r);
    EXPECT_EQ(node(m->parts[0].inst, 104)->valueB, APP_TEX_SMALL_FACE + r);
    EXPECT_EQ(node(m->parts[3].inst, 104)->valueA, APP_TEX_SMALL_FACE + r);
    EXPECT_EQ(node(m->meshes[1].inst, 123)->valueA, APP_TEX_EYES + 1);
    EXPECT_EQ(node(m->parts[0].inst, 1050)->valueB, 1051u);

    struct Step {
        uint32_t value, texture;
    };
    const Step steps[] = {{0, 1051}, {1, 1051}, {2, 1052}, {8, 1055}, {9, 1055}, {10, 1055}, {200, 1055}};
    for (const Step& s : steps) {
        objSetMouthStep(o, s.value);
        EXPECT_EQ(node(m->skinned[0].inst, 1050)->valueB, s.texture) << s.value;
    }
}

// The tired look shows from a condition of 3 up and goes again below it.
TEST_F(PersonDetail, ConditionLookShowsAboveTwo) {
    EngineObject* o = person(1, 4);
    struct Step {
        uint32_t value;
        uint8_t look;
    };
    const Step steps[] = {{3, 1}, {2, 0}, {0, 0}, {200, 1}, {1, 0}, {0xffffffffu, 1}};
    for (const Step& s : steps) {
        objSetConditionLook(o, s.value);
        EXPECT_EQ(o->conditionLook, s.look) << s.value;
    }
    objSetConditionLook(nullptr, 5);  // no object: nothing to show it on
}

TEST_F(PersonDetail, DecalsFollowTheVariantAndFallBackToTheBlankTexture) {
    PersonTextures textures;
    objSetDecalOffset(0.5f, 0.25f, 0);
    objSetDecalOffset(0.75f, 0.125f, 1);
    struct Case {
        const char* what;
        uint32_t type, variant;
        std::vector<uint32_t> registered;
        uint32_t nearA124, nearB124, nearA125, nearB125, farA124, farA125;
        float u;
    };
    const Case cases[] = {
        {"nothing registered", 0, 0, {}, 9101, 9101, 9101, 9101, 9101, 9101, 0.5f},
        {"first set", 0, 0, {9940, 9941, 9942}, 9940, 9940, 9940, 9941, 9940, 9940, 0.5f},
        {"first set, type 1 with the second pair", 1, 0, {9940, 9941, 9942}, 9940, 9942, 9940, 9943, 9942, 9943, 0.5f},
        {"second variant with only the first set", 1, 1, {9940, 9941, 9942}, 9101, 9101, 9101, 9101, 9101, 9101, 0.75f},
        {"second variant, type 2 with its second pair", 2, 1, {9944, 9946}, 9944, 9946, 9944, 9947, 9944, 9944, 0.75f},
    };
    for (const Case& c : cases) {
        texRegistryTerm();
        for (uint32_t n : c.registered) textures.add(n, TEXK_8BIT, 8, 8);
        meshNodeStateReset();
        EngineObject* o = person(c.type);
        o->variant = c.variant;
        objApplyDecals(o);
        ObjModel* m = o->model;
        EXPECT_EQ(node(m->parts[0].inst, 124)->valueA, c.nearA124) << c.what;
        EXPECT_EQ(node(m->parts[0].inst, 124)->valueB, c.nearB124) << c.what;
        EXPECT_EQ(node(m->parts[0].inst, 125)->valueA, c.nearA125) << c.what;
        EXPECT_EQ(node(m->parts[0].inst, 125)->valueB, c.nearB125) << c.what;
        const int farPart = m->partCount - 1;
        EXPECT_EQ(node(m->parts[farPart].inst, 124)->valueA, c.farA124) << c.what;
        EXPECT_EQ(node(m->parts[farPart].inst, 125)->valueA, c.farA125) << c.what;
        EXPECT_EQ(node(m->parts[0].inst, 125)->maskByte, 1) << c.what;
        float u;
        const uint32_t bits = node(m->parts[0].inst, 125)->params[0];
        std::memcpy(&u, &bits, 4);
        EXPECT_EQ(u, c.u) << c.what;
        objDestroy(o);
    }
}

TEST_F(PersonDetail, NodeMasksSwapNearAndFarPiecesUnlessLocked) {
    struct Case {
        const char* what;
        uint8_t style7, style12;
        int level;
        // Shown per part 0..4 for nodes 20, 21, 16, 29, 12, 26 (-1: left alone).
        int masks[6][5];
    };
    const Case cases[] = {
        {"near, plain styles", 0, 0, 2,
         {{1, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1},
          {-1, -1, -1, -1, -1}}},
        {"far, both styles 2", 2, 2, 3,
         {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 0}, {0, 0, 1, 1, 0}, {1, 1, 0, 0, 0}, {0, 0, 1, 1, 0}, {1, 1, 0, 0, 0}}},
        {"near, style 7 only", 2, 1, 0,
         {{1, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1},
          {-1, -1, -1, -1, -1}}},
    };
    const int nodes[6] = {20, 21, 16, 29, 12, 26};
    for (const Case& c : cases) {
        meshNodeStateReset();
        PersonLook look = PersonLook().byte(APPB_NAME_STYLE, c.style7).byte(APPB_STYLE12, c.style12);
        EngineObject* o = person(0);
        o->appearance = look.b;
        objSetPartMasks(o, c.level);
        for (int n = 0; n < 6; n++)
            for (int p = 0; p < 5; p++) {
                const MeshNodeState* s = meshNodeState(o->model->parts[p].inst, nodes[n]);
                const int got = s ? (s->maskByte == 255 ? -1 : s->maskByte) : -1;
                EXPECT_EQ(got, c.masks[n][p]) << c.what << ": node " << nodes[n] << " part " << p;
            }
        meshNodeStateReset();
        o->maskLock = 1;
        objSetPartMasks(o, c.level);
        EXPECT_EQ(meshNodeState(o->model->parts[0].inst, 20), nullptr) << c.what;
        objDestroy(o);
    }
}

}  // namespace
