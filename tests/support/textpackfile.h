// Text pack files built in memory: groups of items with their alternatives,
// each group packed in its own block.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pack.h"
#include "support/fixturefont.h"

namespace fixture {


struct Item {
    uint16_t item, alt;
    std::string text;
};
// Text offsets count from the group's start: with two items the table ends at 8 + 24 = 32, so a
// first text "Hi" lies at 32 and the second at 35.
inline PackBytes groupFile(uint16_t group, const std::vector<Item>& items) {
    PackBytes g(8 + 12 * items.size(), 0);
    put32(g, 0, static_cast<uint32_t>(items.size()));
    put16(g, 4, group);
    for (size_t i = 0; i < items.size(); i++) {
        put16(g, 8 + 12 * i, items[i].item);
        put16(g, 8 + 12 * i + 2, items[i].alt);
        put32(g, 8 + 12 * i + 8, static_cast<uint32_t>(g.size()));
        g.insert(g.end(), items[i].text.begin(), items[i].text.end());
        // The terminator gives even an empty text a byte and an offset of its own.
        g.push_back(0);
    }
    return g;
}
inline PackBytes packFile(const std::vector<PackBytes>& groups, int method = 1) {
    PackBytes p(8 + 4 * groups.size(), 0);
    put32(p, 0, static_cast<uint32_t>(groups.size()));
    put32(p, 4, 8);
    for (size_t i = 0; i < groups.size(); i++) {
        // Must be read before the block is appended: the size so far is the block's start, counted
        // from the top of the file.
        put32(p, 8 + 4 * i, static_cast<uint32_t>(p.size()));
        PackBytes b = packBlock(groups[i], method);
        p.insert(p.end(), b.begin(), b.end());
    }
    return p;
}

}  // namespace fixture
