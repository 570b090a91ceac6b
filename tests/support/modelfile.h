// Writes small model files for tests: nodes, materials, parts with their
// indices, the optional part-extra words.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/model.h"

struct TestModelPart {
    uint8_t kind;
    uint16_t vertexCount;
    uint32_t count;
    std::vector<uint16_t> indices;
    uint32_t extraWord;  // 0: plain part
};

struct TestModelFile {
    std::vector<MdlNodeRec> nodes;
    std::vector<uint16_t> parents;  // per node; missing entries are roots
    std::vector<MdlMaterialRec> materials;
    std::vector<TestModelPart> parts;
    uint16_t word = 0;
    uint32_t indexFormat = 0;

    std::vector<uint8_t> build() const {
        std::vector<uint8_t> f(sizeof(MdlHeader), 0);
        MdlHeader h{};
        h.magic = MDL_MAGIC;
        auto put = [&f](const void* p, size_t n) {
            size_t at = f.size();
            f.resize(at + n);
            std::memcpy(f.data() + at, p, n);
            return uint32_t(at);
        };
        auto put16 = [&](uint16_t v) { return put(&v, 2); };
        auto put32 = [&](uint32_t v) { return put(&v, 4); };
        h.nodeOffset = put16(uint16_t(nodes.size()));
        for (const auto& n : nodes) put(&n, sizeof n);
        for (size_t i = 0; i < nodes.size(); i++) put16(i < parents.size() ? parents[i] : MDL_NO_PARENT);
        h.materialOffset = put16(uint16_t(materials.size()));
        for (const auto& m : materials) put(&m, sizeof m);
        h.wordOffset = put16(word);
        h.indexFormatOffset = put32(indexFormat);
        std::vector<uint16_t> all;
        h.partOffset = put16(uint16_t(parts.size()));
        for (const auto& p : parts) {
            MdlPartRec r{};
            r.kind = p.kind;
            r.vertexCount = p.vertexCount;
            r.count = p.count;
            r.firstIndex = uint32_t(all.size());
            all.insert(all.end(), p.indices.begin(), p.indices.end());
            put(&r, sizeof r);
        }
        h.indexOffset = put32(uint32_t(all.size()));
        if (!all.empty()) put(all.data(), all.size() * 2);
        std::vector<uint32_t> extraAt;
        for (const auto& p : parts) extraAt.push_back(p.extraWord ? put32(p.extraWord) : 0);
        h.partExtraOffset = uint32_t(f.size());
        for (uint32_t o : extraAt) put32(o);
        std::memcpy(f.data(), &h, sizeof h);
        return f;
    }
};
