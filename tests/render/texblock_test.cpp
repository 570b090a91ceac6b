// A game texture found inside a loaded block: everything its header names
// must lie inside the block, and only paletted kinds are taken.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/person.h"

namespace {

// A block of 32 bytes of other data, then a 16 x 16 texture of the kind.
std::vector<uint8_t> blockWith(int kind) {
    const uint32_t size = texCalcSize(kind, 16, 16);
    std::vector<uint8_t> b(32 + size, 0);
    EXPECT_NE(texCreate(b.data() + 32, 7, kind, 16, 16), nullptr);
    return b;
}

TEST(TexCheckInBlock, APalettedTextureInsideTheBlockIsTakenAnythingElseIsRefused) {
    for (int kind : {1, 2}) {
        std::vector<uint8_t> b = blockWith(kind);
        const uint32_t n = uint32_t(b.size());
        EXPECT_EQ(texCheckInBlock(b.data(), n, 32), b.data() + 32) << "kind " << kind;
        EXPECT_EQ(texCheckInBlock(b.data(), n - 1, 32), nullptr) << "the last byte outside";
        EXPECT_EQ(texCheckInBlock(b.data(), n, 0), nullptr) << "offset 0 names no texture";
        EXPECT_EQ(texCheckInBlock(b.data(), 32 + 63, 32), nullptr) << "the header itself cut";
        EXPECT_EQ(texCheckInBlock(b.data(), n, 0xFFFFFFF0u), nullptr) << "an offset past 32 bits";
        EXPECT_EQ(texCheckInBlock(nullptr, n, 32), nullptr);
    }
    struct Case {
        const char* what;
        int at;
        uint8_t value;
    };
    const Case cases[] = {
        {"magic", 0, 0x00}, {"a 16-bit kind", 25, 2}, {"byte 60 set", 60, 1},
        {"pixels inside the header", 17, 0}, {"palette inside the header", 19, 0},
        {"pixels past the block", 17, 0xFF},  {"palette past the block", 19, 0xFF},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = blockWith(2);
        uint8_t* h = b.data() + 32;
        if (c.at == 17 || c.at == 19) {
            const uint16_t v = c.value ? 0xFF00 : 32;
            std::memcpy(h + c.at - 1, &v, 2);
        } else {
            h[c.at] = c.value;
        }
        EXPECT_EQ(texCheckInBlock(b.data(), uint32_t(b.size()), 32), nullptr) << c.what;
    }
}

}  // namespace
