// The stadium's model layers: binding a scene's models, the draw passes in
// their fixed order, the part and material settings, and the release.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "render/fxlayer.h"
#include "render/model/mdlinst.h"
#include "render/model/shading.h"
#include "render/objcalls.h"
#include "render/view/view.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "support/device.h"
#include "support/fxscene.h"
#include "support/reset.h"

namespace {

// Runs the layers against the host device and judges them by its trace. A test binds a scene,
// places the layers if it means to draw, clears the trace, draws, and reads back which layers were
// drawn and with what culling. The scene is optional so that a test can look at the layers before
// one is bound, or choose which layer goes without a model.
struct FxLayers : ::testing::Test {
    std::optional<FxTestScene> scene;
    void SetUp() override {
        c9Reset();
        c9SmallDevice();  // the layers' model builds its device buffers: drawn only then
        // The reset and the device start may leave entries of their own, and a test counts from an
        // empty trace.
        hostGfxTraceClear();
    }
    void TearDown() override {
        // The scene goes before the reset, the reverse of the order they were set up in.
        scene.reset();
        c9Reset();
    }
    // The layers the device drew since the last clear, told apart by their x
    // position (each layer l is placed at x = -5 l game units: 1.0 l in layer
    // space), read from the world rows each draw loads (c64.w: the x of its place).
    static std::vector<int> drawn() {
        std::vector<int> out;
        for (int i = 0; i < hostGfxTraceCount(); i++) {
            const HostGfxTraceEntry* e = hostGfxTrace(i);
            // The world matrix is loaded as rows, so the fourth value of the first row is the x
            // translation. Layer 8 is placed at -40 game units, which loads 8.0 here; rounding
            // absorbs float error.
            if (e->op == HGOP_SETVSCONSTANT && e->a == GR_VC_WORLD) out.push_back(int(std::lround(e->value[3])));
        }
        return out;
    }
    // The cull mode each triangle draw ran with.
    static std::vector<uint32_t> culls() {
        std::vector<uint32_t> out;
        // The mode carries over from one draw to the next, as it does on the device, so a draw
        // that sets no culling is listed with the last mode set. A draw before any such entry is
        // listed as 0.
        uint32_t mode = 0;
        for (int i = 0; i < hostGfxTraceCount(); i++) {
            const HostGfxTraceEntry* e = hostGfxTrace(i);
            if (e->op == HGOP_SETRENDERSTATE && e->a == HG_RS_CULLMODE) mode = e->b;
            if (e->op == HGOP_DRAW) out.push_back(mode);
        }
        return out;
    }
    // Every layer placed along x (0 to 26), all of them in a view from in
    // front: a layer out of the view would not be drawn at all.
    void placeAll() {
        for (int l = 0; l < FX_LAYERS; l++) fxLayerSetPosition(l, -5.0f * float(l), 0, 0);
        // The last row moves the world by -13 in x, which centres layers 0 to 26 on the axis from
        // -13 to 13, and by 1000 in z, which puts them ahead of the eye.
        const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -13, 0, 1000, 1};
        grViewSetViewMatrix(view);
        hostGfxTraceClear();
    }
};

TEST_F(FxLayers, BindingAGroupShowsEveryLayerAndBindsItsNonNullModels) {
    // The argument names the layer whose model in the group is null; the other layers all bind the
    // same file.
    scene.emplace(4);
    for (int l = 0; l < FX_LAYERS; l++) {
        const FxModelInstance* inst = fxLayerGet(l);
        ASSERT_NE(inst, nullptr);
        EXPECT_EQ(inst->shown, 1) << l;
        EXPECT_EQ(fxLayerIsBound(l), l == 4 ? 0 : 1) << l;
        EXPECT_EQ(fxLayerIsShown(l), l == 4 ? 0 : 1) << "an unbound layer is never shown";
        if (l != 4) {
            EXPECT_EQ(inst->flags, fxLayerDefaultFlags[l]) << l;
        }
    }
    // One reference is held per bound layer, not per file, so 27 layers less the null one give 26.
    EXPECT_EQ(meshCacheRefs(&scene->file), FX_LAYERS - 1);
    // A half turn about the vertical axis, nothing moved.
    const float* m = fxLayerGet(0)->matrix;
    const float want[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; i++) EXPECT_NEAR(m[i], want[i], 1e-6f) << i;
    // An index outside 0 to 26 gives null, so callers that compute an index must check the result.
    EXPECT_EQ(fxLayerGet(-1), nullptr);
    EXPECT_EQ(fxLayerGet(FX_LAYERS), nullptr);
}

TEST_F(FxLayers, BindingOutsideTheGroupOrWithACountBelowOneLeavesLayersUnbound) {
    scene.emplace();
    fxLayerRelease(0, FX_LAYERS);
    for (int l = 0; l < FX_LAYERS; l++) EXPECT_EQ(fxLayerIsBound(l), 0);
    EXPECT_EQ(meshCacheRefs(&scene->file), 0) << "the release gives back every reference";
    // The arguments after the group are the first model, the first layer and the count. A count of
    // 0 binds nothing.
    fxLayerBindGroup(&scene->group, 0, 3, 0);
    EXPECT_EQ(fxLayerIsBound(3), 0);
    // Models 25 and 26 exist, 27 and 28 do not: the last two layers stay unbound.
    fxLayerBindGroup(&scene->group, 25, 10, 4);
    EXPECT_EQ(fxLayerIsBound(10), 1);
    EXPECT_EQ(fxLayerIsBound(11), 1);
    EXPECT_EQ(fxLayerIsBound(12), 0);
    // The shown byte is separate from the binding: it is 1 here with no model behind it, and a
    // layer is drawn only when it has both.
    EXPECT_EQ(fxLayerGet(13)->shown, 1);
    // Binding again over a bound layer does not leak its reference.
    fxLayerBindGroup(&scene->group, 0, 10, 1);
    // Layers 10 and 11 hold one reference each. Had the second bind kept layer 10's old reference,
    // the count would be 3.
    EXPECT_EQ(meshCacheRefs(&scene->file), 2);
}

TEST_F(FxLayers, APassDrawsItsShownBoundLayersInIndexOrderWithTheirCulling) {
    scene.emplace(10);
    placeAll();
    fxLayerShow(9, 0);
    // Pass 3 covers layers 8 to 12.
    fxLayerDrawPass(3);
    EXPECT_EQ(drawn(), (std::vector<int>{8, 11, 12})) << "9 hidden, 10 unbound";
    constexpr uint32_t cw = HG_CULL_CW, none = HG_CULL_NONE;
    EXPECT_EQ(culls(), (std::vector<uint32_t>{cw, cw, cw})) << "the sides cull clockwise faces";
    hostGfxTraceClear();
    fxLayerDrawPass(5);
    EXPECT_EQ(drawn(), (std::vector<int>{14, 15, 16, 17, 18, 19, 20}));
    // Layers 14 to 17 have default flags 2, which holds the culling bit, and 18 to 20 have 0. The
    // later ones must switch culling off themselves, or they would inherit clockwise culling from
    // layer 17.
    EXPECT_EQ(culls(), (std::vector<uint32_t>{cw, cw, cw, cw, none, none, none}));
    hostGfxTraceClear();
    // Valid passes run from 0 to 8, so both of these numbers fall outside and draw nothing.
    fxLayerDrawPass(9);
    fxLayerDrawPass(-1);
    EXPECT_TRUE(drawn().empty());
    for (int pass = 0; pass < FX_LAYER_PASSES; pass++) fxLayerDrawPass(pass);
    // Running every pass draws each layer once, less the hidden 9 and the unbound 10: 25 draws.
    EXPECT_EQ(drawn().size(), size_t(FX_LAYERS - 2));
    hostGfxTraceClear();
    // Drawing a single layer applies the same checks as a pass, so only layer 0 reaches the
    // device.
    fxLayerDraw(0);
    fxLayerDraw(9);
    fxLayerDraw(10);
    EXPECT_EQ(drawn(), (std::vector<int>{0}));
    // Behind the eye, a layer is not drawn at all.
    const float behind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -13, 0, -1000, 1};
    grViewSetViewMatrix(behind);
    hostGfxTraceClear();
    fxLayerDraw(0);
    EXPECT_TRUE(drawn().empty());
}

TEST(FxLayerTables, PassAndDefaultFlagsOfEveryLayer) {
    struct Row {
        int first, last;
        uint8_t pass, flags;
    };
    // Each row gives an inclusive range of layers, then their pass and default flags. The ranges
    // add up to 1+3+4+5+1+4+3+1+1+2+2 = 27 layers.
    const Row rows[] = {{0, 0, 0, 3},   {1, 3, 1, 3},   {4, 7, 2, 3},   {8, 12, 3, 2},  {13, 13, 4, 0}, {14, 17, 5, 2},
                        {18, 20, 5, 0}, {21, 21, 6, 3}, {22, 22, 7, 1}, {23, 24, 8, 2}, {25, 26, 8, 0}};
    int covered = 0;
    for (const Row& r : rows)
        for (int l = r.first; l <= r.last; l++, covered++) {
            EXPECT_EQ(fxLayerPass[l], r.pass) << l;
            EXPECT_EQ(fxLayerDefaultFlags[l], r.flags) << l;
        }
    EXPECT_EQ(covered, FX_LAYERS);
}

TEST_F(FxLayers, AnUnboundInstanceDrawsNothingAndSetsNoCulling) {
    FxModelInstance inst{};
    inst.shown = 1;
    inst.flags = FX_INST_CULL;
    fxInstDraw(&inst);
    fxInstDraw(nullptr);
    // The check for a model has to come before the cull state is set, or this instance would leave
    // a render state entry in the trace.
    EXPECT_EQ(hostGfxTraceCount(), 0) << "nothing reaches the device";
    EXPECT_EQ(fxInstIsShown(&inst), 0);
    // At this level a mark needs no model. The layer setters differ: they leave an unbound layer's
    // flags alone.
    fxInstSetMark(&inst);
    EXPECT_EQ(inst.flags, FX_INST_CULL | FX_INST_MARK);
    fxInstClearMark(&inst);
    EXPECT_EQ(inst.flags, FX_INST_CULL);
}

TEST_F(FxLayers, APositionIsInLayerSpaceAndKeepsTheRotation) {
    scene.emplace();
    fxLayerSetPosition(2, 100.0f, -50.0f, 25.0f);
    const float* m = fxLayerGet(2)->matrix;
    // Positions come in as game units: each is divided by 5 and x changes sign, so 100 becomes -20
    // while 25 becomes 5. Only the translation row is written, and the half turn from the binding
    // stays.
    EXPECT_FLOAT_EQ(m[12], -20.0f);
    EXPECT_FLOAT_EQ(m[13], -10.0f);
    EXPECT_FLOAT_EQ(m[14], 5.0f);
    EXPECT_FLOAT_EQ(m[15], 1.0f);
    EXPECT_NEAR(m[0], -1.0f, 1e-6f);
    EXPECT_NEAR(m[10], -1.0f, 1e-6f);
}

TEST_F(FxLayers, ShownBytesPartsMarksAndFlags) {
    scene.emplace(5);
    fxLayerShowRange(1, 3, 0);
    EXPECT_EQ(fxLayerGet(0)->shown, 1);
    EXPECT_EQ(fxLayerGet(1)->shown, 0);
    EXPECT_EQ(fxLayerGet(3)->shown, 0);
    EXPECT_EQ(fxLayerGet(4)->shown, 1);
    // The first argument receives the byte: layer 4 takes the 0 of layer 2.
    fxLayerCopyShown(4, 2);
    EXPECT_EQ(fxLayerGet(4)->shown, 0);
    fxLayerShow(5, 0);
    EXPECT_EQ(fxLayerGet(5)->shown, 0) << "the shown byte is written without a model";

    // There is one byte per part, nonzero while the part is shown. The pointer goes into the
    // layer's state, so it holds only as long as that state stays bound.
    const uint8_t* groups = fxLayerGet(7)->state->groups;
    fxLayerShowPart(7, 3, 0);
    fxLayerShowPart(7, FX_TEST_PARTS + 1, 0);  // past the model's parts: nothing
    fxLayerShowPart(7, -1, 0);
    fxLayerShowPart(5, 3, 0);                  // unbound: nothing
    for (int k = 0; k <= FX_TEST_PARTS; k++) EXPECT_EQ(groups[k] != 0, k != 3) << k;
    // Together with part 3 this leaves two hidden parts, one of them the last, for the show-all
    // call to bring back.
    fxLayerShowPart(7, FX_TEST_PARTS - 1, 0);
    // Showing all restores the part bytes as well as the shown bytes, and reaches the unbound
    // layer 5 too.
    fxLayerShowAll();
    for (int l = 0; l < FX_LAYERS; l++) EXPECT_EQ(fxLayerGet(l)->shown, 1) << l;
    for (int k = 0; k < FX_TEST_PARTS; k++) EXPECT_NE(groups[k], 0) << k;

    // The mark is bit 1 beside the culling bit 2: layer 8 goes from 2 to 3, and clearing it on
    // layer 0 goes from 3 to 2.
    fxLayerSetMark(8);
    fxLayerSetMark(5);
    EXPECT_EQ(fxLayerGet(8)->flags, 3);
    EXPECT_EQ(fxLayerGet(5)->flags, 0) << "an unbound layer's flags stay";
    fxLayerClearMark(0);
    EXPECT_EQ(fxLayerGet(0)->flags, 2);
    fxInstSetFlags(fxLayerGet(13), 2);
    // The reset copies the default table back, so it also undoes flags written directly, such as
    // the 2 on layer 13.
    fxLayerResetFlags();
    EXPECT_EQ(fxLayerGet(0)->flags, 3);
    EXPECT_EQ(fxLayerGet(8)->flags, 2);
    EXPECT_EQ(fxLayerGet(13)->flags, 0);
}

TEST_F(FxLayers, MaterialSettersSkipIdsTheModelLacksAndTheRangeStillAdvances) {
    scene.emplace(6);
    MeshInstance* st = fxLayerGet(1)->state;
    // The call names ids 99 to 102. The missing 99 uses up one of the four steps, so the range
    // ends at 102. The offsets land in uv[12] and uv[13], the scales in uv[0] and uv[5].
    fxLayerSetUvTransform(1, 99, 4, 0.5f, 0.25f, 2.0f, 3.0f);  // 99 absent, 100..102 present
    for (uint16_t material = 0; material < 3; material++) {
        const MdlMaterialSlot* s = mdlMaterialSlotOf(st, material);
        ASSERT_NE(s, nullptr) << material;
        EXPECT_EQ(s->uv[12], 0.5f);
        EXPECT_EQ(s->uv[13], 0.25f);
        EXPECT_EQ(s->uv[0], 2.0f);
        EXPECT_EQ(s->uv[5], 3.0f);
        EXPECT_EQ(s->uv[10], 1.0f) << "the rest of the transform is the identity";
        EXPECT_EQ(s->uvOn, 0) << "setting the transform does not switch it on";
    }
    EXPECT_EQ(mdlMaterialSlotOf(st, 3), nullptr);
    // The range runs to 105, past the last material, and the absent ids are passed over. Only the
    // v offset changes.
    fxLayerSetUvScrollV(1, 101, 5, 0.75f);
    EXPECT_EQ(mdlMaterialSlotOf(st, 0)->uv[13], 0.25f);
    EXPECT_EQ(mdlMaterialSlotOf(st, 1)->uv[13], 0.75f);
    EXPECT_EQ(mdlMaterialSlotOf(st, 2)->uv[13], 0.75f);

    fxLayerSetMaterialTextures(1, 100, 7, 8);
    // The single-texture setter writes the first texture only, which is why the second still reads
    // 0 for this material.
    fxLayerSetMaterialTexture(1, 101, 9);
    fxLayerSetMaterialTexture(1, 103, 9);
    EXPECT_EQ(mdlMaterialSlotOf(st, 0)->textureA, 7u);
    EXPECT_EQ(mdlMaterialSlotOf(st, 0)->textureB, 8u);
    EXPECT_EQ(mdlMaterialSlotOf(st, 1)->textureA, 9u);
    EXPECT_EQ(mdlMaterialSlotOf(st, 1)->textureB, 0u);

    // One call sets both textures to the same one, writes the v offset and v scale, and switches
    // the transform on, which the plain transform setter leaves to the caller.
    fxLayerSetMaterialScroll(2, 102, 40, 0.125f, 4.0f);
    const MdlMaterialSlot* s = mdlMaterialSlotOf(fxLayerGet(2)->state, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->textureA, 40u);
    EXPECT_EQ(s->textureB, 40u);
    EXPECT_EQ(s->uvOn, 1);
    EXPECT_EQ(s->uv[5], 4.0f);
    EXPECT_EQ(s->uv[13], 0.125f);
    EXPECT_EQ(s->uv[0], 1.0f);
    EXPECT_EQ(mdlMaterialSlotOf(fxLayerGet(1)->state, 2)->textureA, 0u) << "layers keep their own settings";

    fxLayerEnableUvTransform(6, 100);  // unbound: nothing
    fxLayerSetMaterialScroll(6, 100, 1, 0, 0);
    EXPECT_EQ(mdlFindMaterial(&scene->file, 101), 1);
    // A failed search returns the material count, 3 here, so a result must be compared with the
    // count before it is used as an index.
    EXPECT_EQ(mdlFindMaterial(&scene->file, 103), 3) << "absent: the count";
    EXPECT_EQ(mdlGetPartCount(&scene->file), FX_TEST_PARTS);
    const uint8_t junk[64] = {1, 2, 3};
    const MdlFile bad{junk, sizeof junk};
    EXPECT_EQ(mdlGetPartCount(&bad), 0) << "a file the check refuses has no parts";
    // A setter naming another model than the state's changes nothing.
    PackBytes otherBytes = fxTestModelBytes();
    const MdlFile other{otherBytes.data(), uint32_t(otherBytes.size())};
    mdlSetMaterialTextureA(&other, fxLayerGet(3)->state, 100, 5);
    // Layer 3 has had no setting, and its lookup gives null although the model has the material: a
    // slot appears only once a setter has written to it.
    EXPECT_EQ(mdlMaterialSlotOf(fxLayerGet(3)->state, 0), nullptr);
    fxLayerRelease(1, 1);
    EXPECT_EQ(mdlMaterialSlotOf(st, 0), nullptr) << "the release forgets the state's slots";
}

TEST_F(FxLayers, WithoutTheTableOrItsHeapEveryRoutineIsANoOp) {
    // The create call fails quietly when its heap is not open and leaves the table pointer null,
    // so every call below has to cope with a null table.
    fxModelHeapId = 14;  // not open here
    fxLayerTableCreate();
    EXPECT_EQ(fxLayerTable, nullptr);
    fxLayerShow(0, 1);
    fxLayerShowAll();
    fxLayerResetFlags();
    fxLayerDrawPass(0);
    fxLayerTableDestroy();
    EXPECT_EQ(fxLayerIsShown(0), 0);
    EXPECT_TRUE(drawn().empty());

    fxModelHeapId = 5;
    scene.emplace();
    // A model the model layer refuses: the layer stays unbound and its state goes back.
    const uint8_t junk[64] = {1, 2, 3};
    const MdlFile bad{junk, sizeof junk};
    const MdlFile* models[1] = {&bad};
    const FxModelGroup group{1, models};
    const uint32_t live = memGetHeapLiveCount(fxModelHeapId);
    // Rebinding gives up the old model and state before the new model is accepted. When it is
    // refused, the new state is freed too, so layer 0 ends unbound and the heap holds one block
    // fewer. Layer 1 is outside the count and keeps its model.
    fxLayerBindGroup(&group, 0, 0, 1);
    EXPECT_EQ(fxLayerIsBound(0), 0);
    EXPECT_EQ(fxLayerGet(0)->shown, 1);
    EXPECT_EQ(fxLayerIsBound(1), 1);
    EXPECT_EQ(memGetHeapLiveCount(fxModelHeapId), live - 1) << "the old state went, no new one stayed";
    EXPECT_EQ(meshCacheRefs(&scene->file), FX_LAYERS - 1);
}

TEST_F(FxLayers, DestroyReleasesEveryBoundLayerAndForgetDropsThePointerOnly) {
    scene.emplace(2);
    const uint32_t live = memGetHeapLiveCount(fxModelHeapId);
    EXPECT_GE(live, uint32_t(FX_LAYERS));
    fxLayerTableDestroy();
    EXPECT_EQ(fxLayerTable, nullptr);
    EXPECT_EQ(meshCacheRefs(&scene->file), 0);
    // Layer 2 has no model and so no state: 26 states and one table make 27 blocks, the same
    // number as FX_LAYERS.
    EXPECT_EQ(memGetHeapLiveCount(fxModelHeapId), live - FX_LAYERS) << "26 states and the table";
    fxLayerTableCreate();
    FxLayerTable* t = fxLayerTable;
    fxLayerTableForget();
    EXPECT_EQ(fxLayerTable, nullptr);
    // Forgetting frees nothing, so the saved pointer is put back to keep the table reachable for
    // the tear-down.
    fxLayerTable = t;
}

}  // namespace
