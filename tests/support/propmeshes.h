// Scene props built on a small software device from one small model file:
// three mesh files of the same bytes for a test's mesh table to point at (or
// leave out). The cached meshes and the textures go after each case.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/model.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/reset.h"

class C9PropMeshes : public ::testing::Test {
protected:
    void SetUp() override {
        texRegistryTerm();
        c9Reset();
        memInit();
        c9SmallDevice();
        if (HasFatalFailure()) return;
        TestModelFile f;
        f.nodes.resize(2);
        f.triangle = true;
        bytes = f.build();
        for (MdlFile& m : files) m = {bytes.data(), uint32_t(bytes.size())};
    }
    void TearDown() override {
        meshCacheClear();
        texRegistryTerm();
    }
    std::vector<uint8_t> bytes;
    MdlFile files[3] = {};
};
