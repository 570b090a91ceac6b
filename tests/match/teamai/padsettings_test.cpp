// The pad button map: defaults of a pad's settings record and of a map, and
// the remapping of a pad's function bits by a map, a pad slot or a peer's
// record.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "match/teamai/padsettings.h"
#include "net/transport/peerpad.h"

namespace {

constexpr std::array<uint8_t, 16> kDefaultMap = {8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 16, 17, 18, 19};

struct PadMap : ::testing::Test {
    void TearDown() override { padSettingsReset(); }
};

TEST_F(PadMap, TheDefaultMapLeavesEveryWordAsItIs) {
    const uint32_t words[] = {0u, 0xFFFFFFFFu, 0x00000F0Fu, 0x000FFF00u, 0x00012300u, 0xFFF000FFu, 0x00080000u, 0x00000100u};
    for (uint32_t w : words) {
        EXPECT_EQ(taiPadRemap(kDefaultMap.data(), w), w) << std::hex << w;
        EXPECT_EQ(taiPadRemapBySlot(3, w), w) << std::hex << w;
    }
}

TEST_F(PadMap, AMapMovesOnlyBits8To19) {
    std::array<uint8_t, 21> map{};
    taiPadMapDefault(map.data());
    map[0] = 19;   // source bit 8 goes to bit 19
    map[12] = 8;   // source bit 16 goes to bit 8
    map[5] = 40;   // source bit 13 goes nowhere: past the word
    struct Case {
        uint32_t in, out;
    };
    const Case cases[] = {
        {0x00000100u, 0x00080100u},  // 8 -> 19, and to 8 by its second entry
        {0x00010000u, 0x00000100u},  // 16 -> 8
        {0x00002000u, 0x00000000u},  // 13 -> nowhere
        {0x000000FFu, 0x000000FFu},  // bits 0..7 kept
        {0xFFF00000u, 0xFFF00000u},  // bits 20..31 kept
        {0x00000200u, 0x00000200u},  // 9 stays
        {0x00010100u, 0x00080100u},  // 8 and 16 land on 19 and 8
        {0x00001000u, 0x00001000u},  // 12 stays
    };
    for (const Case& c : cases) EXPECT_EQ(taiPadRemap(map.data(), c.in), c.out) << std::hex << c.in;
    // Source bits 8..11 feed two entries (0..3 and 8..11): both targets are set.
    map[8] = 0;
    EXPECT_EQ(taiPadRemap(map.data(), 0x00000100u), 0x00080001u);
}

TEST_F(PadMap, NoMapOrNoSlotLeavesTheBits) {
    EXPECT_EQ(taiPadRemap(nullptr, 0x12345678u), 0x12345678u);
    MatchPadSettings[0].mapTarget[4] = 17;  // source bit 12
    EXPECT_EQ(taiPadRemapBySlot(0, 0x1000u), 0x20000u) << "slot 0 uses its own record";
    EXPECT_EQ(taiPadRemapBySlot(1, 0x1000u), 0x1000u) << "slot 1 keeps its default";
    for (int slot : {-1, 8, 255}) EXPECT_EQ(taiPadRemapBySlot(slot, 0x1000u), 0x1000u) << slot;
    EXPECT_EQ(taiPadRemapByRecord(0, 0x1000u, nullptr), 0x1000u);
    PeerPadState peer{};
    EXPECT_EQ(taiPadRemapByRecord(0, 0x1000u, &peer), 0x1000u) << "a peer without a map";
    peer.settings = &MatchPadSettings[0];
    EXPECT_EQ(taiPadRemapByRecord(7, 0x1000u, &peer), 0x20000u) << "the peer's map, whatever the first argument";
}

TEST_F(PadMap, Defaults) {
    std::array<uint8_t, 24> map;
    map.fill(0xAA);
    taiPadMapDefault(map.data());
    for (int i = 0; i < 16; i++) EXPECT_EQ(map[i], kDefaultMap[i]) << i;
    for (int i = 16; i < 21; i++) EXPECT_EQ(map[i], 0) << "the u32 and u8 behind the map, byte " << i;
    for (int i = 21; i < 24; i++) EXPECT_EQ(map[i], 0xAA) << "past them untouched, byte " << i;
    taiPadMapDefault(nullptr);  // nothing to write

    std::array<uint8_t, 54> record;
    record.fill(0xAA);
    taiPadSettingsDefault(record.data());
    MatchPadSettingsRecord r;
    std::memcpy(&r, record.data(), sizeof r);
    EXPECT_EQ(r.userKick, 1) << "byte 0, the switch that is on by default";
    // Bytes 15..22 and 23..30 are the configuration screen's maps A and B.
    for (size_t i = 0; i < sizeof r; i++) {
        const bool inMap = i >= 15 && i < 15 + 16;
        const int want = i == 0 ? 1 : inMap ? kDefaultMap[i - 15] : 0;
        EXPECT_EQ(record[i], want) << "byte " << i;
    }
    for (size_t i = sizeof r; i < record.size(); i++) EXPECT_EQ(record[i], 0xAA) << "only 36 bytes, byte " << i;
}

}  // namespace
