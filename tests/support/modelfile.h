// Writes small model files for tests through the tools' model writer: nodes
// (rotations, then positions), their parents, and one lit triangle unless
// the file is to have no clusters.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "mdlwrite.h"

constexpr uint16_t TEST_NO_PARENT = 0xFFFF;

struct TestModelFile {
    std::vector<MdlwNode> nodes;
    std::vector<uint16_t> parents;  // per node; missing entries are roots
    bool triangle = false;          // one lit triangle on node 0
    std::vector<uint16_t> textures;  // ascending texture numbers; the triangle takes the first
    float sphereRadius = 0;          // above 0: a sphere bound of that radius about the origin

    std::vector<uint8_t> build() const {
        MdlwModel m = triangle ? mdlwTriangleModel() : MdlwModel{};
        m.nodes = nodes;
        m.textures = textures;
        if (sphereRadius > 0) {
            m.boundKind = MDLW_SPHERE;
            m.sphere[3] = sphereRadius;
        }
        m.parents.assign(nodes.size(), TEST_NO_PARENT);
        for (size_t i = 0; i < parents.size() && i < nodes.size(); i++) m.parents[i] = parents[i];
        std::string error;
        std::vector<uint8_t> bytes = mdlwBuild(m, &error);
        if (bytes.empty()) throw std::runtime_error("test model: " + error);
        return bytes;
    }
};
