// Scene props built on a small software device from one small model file:
// three mesh files of the same bytes for a test's mesh table to point at (or
// leave out). The cached meshes and the textures go after each case.
#pragma once
#include <gtest/gtest.h>

#include "support/smallmodel.h"

class C9PropMeshes : public ::testing::Test, protected C9SmallModel {
protected:
    void SetUp() override {
        resetForSmallModel();
        startSmallModel(2);
        if (HasFatalFailure()) return;
        for (MdlFile& m : files) m = file;
    }
    void TearDown() override { endSmallModel(); }
    MdlFile files[3] = {};
};
