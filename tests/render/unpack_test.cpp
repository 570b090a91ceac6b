// The stored-block unpacker: stored and zlib payloads into a destination or a
// new heap block, and every way a block can fail to fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "pack.h"
#include "render/texture/unpack.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

// Byte i is the low eight bits of i * 7 + i / 13, so byte 0 is 0 and byte 13 is 91 + 1 = 92. The
// slow second term shifts the sequence as it goes, so bytes copied from a wrong offset show up in
// the compare.
PackBytes pattern(size_t n) {
    PackBytes b(n);
    for (size_t i = 0; i < n; i++) b[i] = uint8_t(i * 7 + i / 13);
    return b;
}
// Overwrites four bytes in the machine's byte order with no bounds check, so at + 4 must lie
// within the block. The cases below use offset 4 for the payload's size and offset 8 for the
// unpacked size.
void put32(PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

class Unpack : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
    }
};

TEST_F(Unpack, StoredAndZlibPayloads) {
    const PackBytes plain = pattern(3000);
    for (int method : {0, 1, 2}) {
        const PackBytes block = packBlock(plain, method);
        // The unpacker is told of 3000 bytes while eight more, filled with 0xEE, lie behind them,
        // so an overrun changes dst[3000] instead of foreign memory.
        std::vector<uint8_t> dst(3000 + 8, 0xEE);
        uint32_t out = 0;
        ASSERT_EQ(grUnpackBlockIn(block.data(), block.size(), 0, dst.data(), 3000, &out), dst.data()) << method;
        EXPECT_EQ(out, 3000u);
        EXPECT_EQ(std::memcmp(dst.data(), plain.data(), 3000), 0) << "method " << method;
        EXPECT_EQ(dst[3000], 0xEE) << "nothing past the data";
        const int heap = memGetCurrentHeap();
        // The live count is read just before the call, so exactly one allocation must remain after
        // it; a leftover work buffer would make it more than live + 1.
        const uint32_t live = memGetHeapLiveCount(heap);
        void* made = grUnpackBlockToHeap(block.data(), block.size(), heap);
        ASSERT_NE(made, nullptr) << method;
        EXPECT_EQ(memGetHeapLiveCount(heap), live + 1) << "a block of the given heap";
        EXPECT_EQ(std::memcmp(made, plain.data(), 3000), 0) << "method " << method;
        memFree(made);
    }
}

TEST_F(Unpack, EmptyPayloads) {
    const PackBytes block = packBlock(PackBytes{}, 0);
    uint8_t dst[4] = {1, 2, 3, 4};
    EXPECT_EQ(grUnpackBlock(block.data(), block.size(), dst, sizeof dst), dst) << "a destination, nothing copied";
    EXPECT_EQ(dst[0], 1);
    uint32_t out = 9;
    // Without a destination an empty block gives nullptr and a length of 0, the same pair a
    // refused block gives in BlocksThatDoNotFit, so a caller can't tell the two apart by these
    // results.
    EXPECT_EQ(grUnpackBlockIn(block.data(), block.size(), memGetCurrentHeap(), nullptr, 0, &out), nullptr)
        << "no new block for nothing";
    EXPECT_EQ(out, 0u);
    const PackBytes empty = packBlock(PackBytes{}, 1);
    EXPECT_EQ(grUnpackBlock(empty.data(), empty.size(), dst, 0), dst) << "an empty stream that ends";
}

TEST_F(Unpack, BlocksThatDoNotFit) {
    const PackBytes plain = pattern(5000);
    const PackBytes good = packBlock(plain, 1);
    // Each edit works on its own copy of the good block, so a change made for one case never
    // carries over into the next.
    auto with = [&](auto edit) {
        PackBytes b = good;
        edit(b);
        return b;
    };
    struct Case {
        const char* what;
        PackBytes block;
        size_t room;
        bool sound;  // the block itself unpacks; only the destination is short
    };
    // Each row keeps the other limits out of the way. A size of 5001 gets 5001 bytes of room, and
    // 2 * 1032 + 65 = 2129 bytes claimed from a 2-byte payload get a megabyte, so a short
    // destination can't be the reason for the refusal.
    const Case cases[] = {
        {"shorter than its header", PackBytes(31, 0), 5000, false},
        {"payload past the block", with([](PackBytes& b) { put32(b, 4, uint32_t(b.size())); }), 5000, false},
        {"unpacked size smaller than the stream", with([](PackBytes& b) { put32(b, 8, 4999); }), 5000, false},
        {"unpacked size larger than the stream", with([](PackBytes& b) { put32(b, 8, 5001); }), 5001, false},
        {"damaged stream", with([](PackBytes& b) { b[40] ^= 0xFF, b[41] ^= 0x5A; }), 5000, false},
        {"stream cut short", with([](PackBytes& b) { put32(b, 4, 20); }), 5000, false},
        {"more than deflate can give", with([](PackBytes& b) { put32(b, 4, 2), put32(b, 8, 2 * 1032 + 65); }), 1 << 20,
         false},
        {"destination too small", good, 4999, true},
        {"stored payload too large for the destination", packBlock(plain, 0), 4999, true},
    };
    const int heap = memGetCurrentHeap();
    for (const Case& c : cases) {
        std::vector<uint8_t> dst(c.room, 0xEE);
        uint32_t out = 7;
        EXPECT_EQ(grUnpackBlockIn(c.block.data(), c.block.size(), heap, dst.data(), dst.size(), &out), nullptr) << c.what;
        EXPECT_EQ(out, 0u) << c.what;
        // An unsound stream may already have produced output when its error is found, so untouched
        // bytes are demanded only where the block is sound and the room alone is short.
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](uint8_t v) { return v == 0xEE; }) || !c.sound)
            << "refused before a byte is written: " << c.what;
        const uint32_t live = memGetHeapLiveCount(heap);
        void* made = grUnpackBlockNew(c.block.data(), c.block.size());
        EXPECT_EQ(made != nullptr, c.sound) << c.what;
        memFreeIfSet(made);
        EXPECT_EQ(memGetHeapLiveCount(heap), live) << "a failed new block is freed again: " << c.what;
    }
    EXPECT_EQ(grUnpackBlockNew(nullptr, 64), nullptr);
}

TEST_F(Unpack, InflateStatuses) {
    const PackBytes plain = pattern(600);
    const PackBytes block = packBlock(plain, 1);
    const uint8_t* stream = block.data() + STORED_HEADER_BYTES;
    uint32_t streamBytes;
    std::memcpy(&streamBytes, block.data() + 4, 4);
    std::vector<uint8_t> dst(700);
    // The length is a pair of words, low then high. It goes in as the room and comes back as the
    // bytes produced, 700 to 600 here, which is why each call gets a fresh array.
    uint32_t length[2] = {700, 0};
    EXPECT_EQ(grUncompress(stream, dst.data(), streamBytes, 0, length), 0);
    EXPECT_EQ(length[0], 600u) << "the bytes produced";
    EXPECT_EQ(std::memcmp(dst.data(), plain.data(), 600), 0);
    uint32_t high[2] = {700, 1};
    EXPECT_EQ(grUncompress(stream, dst.data(), streamBytes, 0, high), -5) << "a length past 32 bits";
    uint32_t fine[2] = {700, 0};
    EXPECT_EQ(grUncompress(stream, dst.data(), streamBytes, 1, fine), -5);
    uint32_t small[2] = {599, 0};
    EXPECT_EQ(grUncompress(stream, dst.data(), streamBytes, 0, small), -5) << "the output does not fit";
    std::vector<uint8_t> bad(stream, stream + streamBytes);
    // The first byte belongs to the zlib header, so the stream is refused as bad data (-3), not as
    // a matter of room (-5).
    bad[0] ^= 0xFF;
    uint32_t again[2] = {700, 0};
    EXPECT_EQ(grUncompress(bad.data(), dst.data(), streamBytes, 0, again), -3) << "not a zlib stream";
    uint32_t last[2] = {700, 0};
    // This form answers with the destination or nullptr instead of a status code, so a cut stream
    // and a full one differ by the pointer alone.
    EXPECT_EQ(grInflate(stream, dst.data(), streamBytes, 0, last), dst.data());
    uint32_t cut[2] = {700, 0};
    EXPECT_EQ(grInflate(stream, dst.data(), streamBytes / 2, 0, cut), nullptr) << "a stream that never ends";
}

}  // namespace
