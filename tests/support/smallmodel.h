// The set-up the mesh tests of persons and props share: a small software
// device over a fresh memory and one small triangle model file of as many
// nodes as the test's models need, for their parts to point at. A fixture
// takes it as a second base: `startSmallModel` after its own reset,
// `endSmallModel` once its objects are gone (the cached meshes and the
// textures go).
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mdlwrite.h"
#include "render/model.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/reset.h"

struct C9SmallModel {
    std::vector<uint8_t> bytes;
    MdlFile file{};

    // The texture registry let go before the program's state is reset, so
    // that the reset finds no textures of the test before.
    void resetForSmallModel() {
        texRegistryTerm();
        c9Reset();
    }
    // Memory, device and the model file; a device that fails stops the
    // fixture's set-up (the caller asks HasFatalFailure).
    void startSmallModel(size_t nodes) {
        memInit();
        c9SmallDevice();
        if (::testing::Test::HasFatalFailure()) return;
        TestModelFile f;
        f.nodes.resize(nodes);
        f.triangle = true;
        bytes = f.build();
        file = {bytes.data(), uint32_t(bytes.size())};
    }
    static void endSmallModel() {
        meshCacheClear();
        texRegistryTerm();
    }
};

// The persons' meshes: a model file of as many nodes as a person model may
// have, each case's objects destroyed before its meshes go.
class C9PersonMeshes : public ::testing::Test, protected C9SmallModel {
protected:
    void SetUp() override {
        resetForSmallModel();
        startSmallModel(MDLW_MAX_NODES);
    }
    void TearDown() override {
        objDestroyAll();
        endSmallModel();
    }
};
