// A texture and model set as resource slot 0 or 1 holds it: a model list of
// `count` model entries, each a small model file (its length, a spare word,
// the file), and no textures. The block is the test's: forget the slot
// (`forget`) instead of releasing it.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "match/scenes/framework/resources.h"
#include "support/modelfile.h"

struct PropModelSet {
    std::vector<uint32_t> words;  // word-aligned block
    uint32_t size = 0;
    uint32_t fileLength = 0;

    // Entry `broken` (if any) gets a length that runs off the block.
    void build(int count, int broken = -1) {
        TestModelFile f;
        f.nodes.resize(4);
        f.triangle = true;
        std::vector<uint8_t> file = f.build();
        fileLength = uint32_t(file.size());
        const uint32_t padded = (fileLength + 3) & ~3u;
        const uint32_t list = 20, first = list + 4 + 4 * uint32_t(count);
        size = first + uint32_t(count) * (8 + padded);
        std::vector<uint8_t> b(size, 0);
        auto put = [&b](uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
        put(0, 1);   // one entry: the model list
        put(4, 16);  // entry table
        put(8, 0);   // no textures
        put(12, 16);
        put(16, list);
        put(list, uint32_t(count));
        for (int i = 0; i < count; i++) {
            const uint32_t at = first + uint32_t(i) * (8 + padded);
            put(list + 4 + 4 * uint32_t(i), at);
            put(at, i == broken ? size : fileLength);
            std::memcpy(b.data() + at + 8, file.data(), file.size());
        }
        words.assign((size + 3) / 4, 0);
        std::memcpy(words.data(), b.data(), size);
    }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(words.data()); }
    int install(int slot) { return scrSlotProcess(slot, bytes(), size); }
    static void forget(int slot) {
        SceneResourceSlots[slot] = SceneResourceSlot{};
        SceneResourceSlots[slot].unpackEntry = -1;
    }
};
