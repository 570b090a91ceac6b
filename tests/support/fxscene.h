// A stadium scene's model layers for tests: every layer bound to one small
// model of twelve part groups and three textures (ids 100, 101, 102).
#pragma once
#include <gtest/gtest.h>

#include "mdlwrite.h"
#include "render/fxlayer.h"
#include "render/model.h"
#include "runtime/memory.h"

constexpr uint16_t FX_TEST_PARTS = 12;

inline PackBytes fxTestModelBytes() {
    MdlwModel m;
    m.nodes.push_back({{0, 0, 0}, {0, 0, 0}});
    m.parents.push_back(0xFFFF);
    m.materials.push_back({MDLW_LIT, {128, 128, 128, 255}, {255, 255, 255, 255}, {}, 0});
    m.textures = {100, 101, 102};
    MdlwPart part;
    MdlwVertex v{};
    v.weight[0] = 255;
    v.normal[2] = 1;
    part.vertices = {v, v, v};
    part.vertices[1].pos[0] = 1;
    part.vertices[2].pos[1] = 1;
    part.triangles = {0, 1, 2};
    m.parts = {part};
    m.groups = FX_TEST_PARTS;
    std::string error;
    PackBytes out = mdlwBuild(m, &error);
    EXPECT_FALSE(out.empty()) << error;
    return out;
}

// The scene's table with every layer bound (models[i] null leaves layer i
// unbound); destroyed with the fixture.
struct FxTestScene {
    PackBytes bytes = fxTestModelBytes();
    MdlFile file{bytes.data(), uint32_t(bytes.size())};
    const MdlFile* models[FX_LAYERS];
    FxModelGroup group{FX_LAYERS, models};

    explicit FxTestScene(int nullModel = -1) {
        for (int i = 0; i < FX_LAYERS; i++) models[i] = i == nullModel ? nullptr : &file;
        // The effects model heap, as the boot opens it.
        if (!memIsHeapOpen(fxModelHeapId)) {
            if (memHeapCount() == 0) memInit();
            memResetHeap5();
        }
        fxLayerTableCreate();
        EXPECT_NE(fxLayerTable, nullptr);
        fxLayerBindGroup(&group, 0, 0, FX_LAYERS);
    }
    ~FxTestScene() { fxLayerTableDestroy(); }
    FxTestScene(const FxTestScene&) = delete;
    FxTestScene& operator=(const FxTestScene&) = delete;
};
