// The match input block: pads copied in, peers' pads, and the stick states.
#include <gtest/gtest.h>

#include "match/control/padinput.h"
#include "match/teamai/padsettings.h"
#include "net/transport/peerpad.h"
#include "platform/win32/pad.h"
#include "support/reset.h"

namespace {

// Checks how the eight slots of MatchInputBlock are filled and read. Local pads come in through
// mtReadPads and remote ones through taiFillInputFromPeers, both passing buttons through a fixed
// remap and then a settings map. taiUpdateStickStates then turns each slot's half-axis bytes into
// the angle, strength and direction bits that the accessors return. The block is global and is
// reset before each test, and look-ahead can save, clear and restore it whole.
class PadInput : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
};

// Holds the four half-axis bytes of one stick and the state they must give. The strength is the
// byte x 0.0625 cut to a whole number: 25 gives 1.56, so 1, and 120 gives 7.5, so 7. With opposite
// halves both pressed only the winner counts: right 40 gives 2 although left is at 200.
struct StickCase {
    const char* name;
    uint8_t left, right, up, down;
    uint16_t angle;
    uint8_t strength, dirBits;
};

// Half-axis bytes 255 give 255 x 0.0625 = 15.9, limited to 8.
constexpr StickCase kSticks[] = {
    {"full right", 0, 255, 0, 0, 0, 8, 0x20},
    {"full up", 0, 0, 255, 0, 16384, 8, 0x10},
    {"full left", 255, 0, 0, 0, 32768, 8, 0x80},
    {"full down", 0, 0, 0, 255, 49152, 8, 0x40},
    {"up-right diagonal", 0, 200, 200, 0, 8192, 8, 0x30},
    {"(24, -24) is dead", 0, 24, 24, 0, 0, 0, 0},
    {"x 25 just outside the dead zone", 0, 25, 0, 0, 0, 1, 0x20},
    {"y 25 alone is enough", 0, 0, 0, 25, 49152, 1, 0x40},
    {"right wins over left", 200, 40, 0, 0, 0, 2, 0x20},
    {"down wins over up", 0, 0, 200, 64, 49152, 4, 0x40},
    {"strength 7 stays 7", 0, 120, 0, 0, 0, 7, 0x20},
};

TEST_F(PadInput, SticksGiveAngleStrengthAndDirectionBits) {
    for (const StickCase& c : kSticks) {
        // Clears the block so that bytes and states of the previous case cannot leak into this
        // one.
        taiPadInputReset();
        // Pad 3's primary stick, pad 5's secondary stick.
        uint8_t* a = MatchInputBlock[3].analog;
        // Bytes 4 to 7 are the secondary stick, in the same left, right, up, down order as the
        // primary stick's bytes 0 to 3.
        uint8_t* b = MatchInputBlock[5].analog + 4;
        a[0] = b[0] = c.left;
        a[1] = b[1] = c.right;
        a[2] = b[2] = c.up;
        a[3] = b[3] = c.down;
        taiUpdateStickStates();
        // The accessors ending in A read the primary stick, those without it the secondary, so pad
        // 3 and pad 5 must give equal answers for equal bytes.
        EXPECT_EQ(plGetSlotWordA(3), c.angle) << c.name;
        EXPECT_EQ(plGetSlotStrengthA(3), c.strength) << c.name;
        EXPECT_EQ(plGetSlotDirBitsA(3), c.dirBits) << c.name;
        EXPECT_EQ(plGetSlotWord(5), c.angle) << c.name;
        EXPECT_EQ(plGetSlotStrength(5), c.strength) << c.name;
        EXPECT_EQ(plGetSlotDirBits(5), c.dirBits) << c.name;
        EXPECT_EQ(plGetSlotStrength(3), 0u) << c.name << ": the other stick stays still";
    }
}

// All eight pads have both sticks pushed, so a wrongly accepted or wrapped index would likely show
// as a strength other than 0. Pad 7 is the last valid one and still answers.
TEST_F(PadInput, AccessorsAnswerZeroPastTheEighthPad) {
    for (PadInputSlot& s : MatchInputBlock) s.analog[1] = s.analog[5] = 255;
    taiUpdateStickStates();
    for (uint32_t pad : {8u, 9u, 255u, 0xFFFFFFFFu}) {
        EXPECT_EQ(plGetSlotStrengthA(pad), 0u) << pad;
        EXPECT_EQ(plGetSlotStrength(pad), 0u) << pad;
        EXPECT_EQ(plGetSlotDirBitsA(pad), 0u) << pad;
        EXPECT_EQ(plGetSlotDirBits(pad), 0u) << pad;
    }
    EXPECT_EQ(plGetSlotStrengthA(7), 8u);
}

// Copies land in the high half while the original bit stays: 0x200 becomes 0x20000200. As the
// input's high half is ignored, a high bit in the result always stems from a low button bit.
TEST_F(PadInput, RemapCopiesTheShoulderAndFaceButtonsHigh) {
    struct Case {
        uint32_t in, out;
    };
    const Case cases[] = {
        {1u << 14, (1u << 14) | (1u << 18) | (1u << 23) | (1u << 25) | (1u << 30)},
        {1u << 12, (1u << 12) | (1u << 16) | (1u << 22) | (1u << 27) | (1u << 31)},
        {1u << 9, (1u << 9) | (1u << 29)},
        {1u << 11, (1u << 11) | (1u << 21) | (1u << 28)},
        {0x00F0u, 0x00F0u},              // directions unchanged
        {0xFFFF0000u, 0},                // the input's high half is not read
    };
    for (const Case& c : cases) EXPECT_EQ(taiRemapButtons(&c.in), c.out) << std::hex << c.in;
}

TEST_F(PadInput, ReadPadsRemapsMapsAndCopiesTheHalfAxes) {
    {
        // One entry only moves the bit; the other entry of the same source still sets its own.
        MatchPadSettings[0].mapTarget[0] = 15;
        // Entries 0 and 8 both read source bit 8. Only entry 0 was changed, so bit 15 is added and
        // entry 8 still sets bit 8; to move a button, both entries have to change.
        padRecords[0].pressed = 1u << 8;
        mtReadPads();
        EXPECT_EQ(MatchInputBlock[0].pressed, (1u << 8) | (1u << 15));
        padRecords[0].pressed = 0;
    }
    padRecords[2].pressed = 1u << 8;
    padRecords[2].held = PAD_RIGHT | (1u << 12);
    padRecords[2].released = 1u << 3;
    padRecords[2].repeat = 1u << 9;
    // Each byte holds its index plus 1, so the copied bytes 16 to 23 must read 17 to 24 and a
    // shifted copy would show.
    for (int i = 0; i < 24; i++) padRecords[2].values[i] = uint8_t(i + 1);
    // Pad 2 sends its source bit 8 (map entries 0 and 8) to bit 15.
    MatchPadSettings[2].mapTarget[0] = MatchPadSettings[2].mapTarget[8] = 15;
    mtReadPads();
    const PadInputSlot& s = MatchInputBlock[2];
    EXPECT_EQ(s.pressed, 1u << 15);
    EXPECT_EQ(s.held, PAD_RIGHT | (1u << 12) | (1u << 16) | (1u << 22) | (1u << 27) | (1u << 31));
    EXPECT_EQ(s.released, 1u << 3);
    EXPECT_EQ(s.repeat, (1u << 9) | (1u << 29));
    for (int i = 0; i < 8; i++) EXPECT_EQ(s.analog[i], 17 + i) << "byte " << 16 + i;
    EXPECT_EQ(MatchInputBlock[1].held, 0u);
}

// The modifier is looked up in the held word and the mask in the pressed word, and every bit of
// the mask is required: 0x7000 fails because 0x4000 is not pressed. Pad 8 is refused even for an
// empty mask.
TEST_F(PadInput, ComboNeedsTheModifierHeld) {
    MatchInputBlock[1].pressed = 0x3000;
    EXPECT_FALSE(taiPadComboPressed(1, 0x3000)) << "all bits pressed but no modifier";
    MatchInputBlock[1].held = PAD_MODIFIER;
    EXPECT_TRUE(taiPadComboPressed(1, 0x3000));
    EXPECT_FALSE(taiPadComboPressed(1, 0x7000)) << "one bit of the mask not pressed";
    EXPECT_FALSE(taiPadComboPressed(8, 0));
}

TEST_F(PadInput, PeersFillTheirSlotsAndBadSlotsAreRefused) {
    PeerPadState a{}, b{}, c{}, d{}, e{};
    a.padSlot = 1;
    a.pressed = 1u << 14;
    a.held = PAD_LEFT;
    a.analog[1] = 255;
    a.fresh = 1;
    b.padSlot = 255;  // names no slot
    b.held = PAD_UP;
    b.fresh = 1;
    c.padSlot = 9;  // past the block: refused
    c.held = PAD_UP;
    c.fresh = 1;
    a.next = &b;
    b.next = &c;
    // Side 1 names slot 1 again later: it overwrites side 0's record.
    d.padSlot = 6;
    d.held = PAD_DOWN;
    d.fresh = 1;
    e.padSlot = 1;
    e.held = PAD_RIGHT;
    e.fresh = 1;
    d.next = &e;
    // The records are used in place, not copied: the call clears fresh in the caller's own
    // variables. Side 0 is applied before side 1, which is why the later record for slot 1 wins.
    netInterimSetPeerPadList(0, &a);
    netInterimSetPeerPadList(1, &d);
    // A stale value in a field that neither record for this slot sets, so it disappears only if
    // the whole slot is cleared.
    MatchInputBlock[1].released = 0xDEAD;
    taiFillInputFromPeers();
    EXPECT_EQ(MatchInputBlock[6].held, PAD_DOWN);
    EXPECT_EQ(MatchInputBlock[1].held, PAD_RIGHT);
    EXPECT_EQ(MatchInputBlock[1].pressed, 0u) << "the slot is zeroed first";
    EXPECT_EQ(MatchInputBlock[1].released, 0u);
    EXPECT_EQ(MatchInputBlock[1].analog[1], 0);
    // Applying a record clears its fresh mark, even when a later record then overwrites the slot.
    // Refused records keep theirs.
    EXPECT_EQ(a.fresh, 0);
    EXPECT_EQ(e.fresh, 0);
    EXPECT_EQ(b.fresh, 1) << "a record with no slot is not applied";
    EXPECT_EQ(c.fresh, 1) << "a slot past 7 is refused";
    for (int s = 0; s < PAD_INPUT_SLOTS; s++) {
        if (s == 1 || s == 6) continue;
        EXPECT_EQ(MatchInputBlock[s].held, 0u) << s;
    }
}

// The remap runs before the map: bit 9 first gains its copy at bit 29, then the map moves bit 9 to
// 13. In the other order the copy at 29 would be lost, since it is made from bit 9.
TEST_F(PadInput, PeerButtonsGoThroughTheRemapAndThePeersMap) {
    MatchPadSettingsRecord map = MatchPadSettings[0];
    map.mapTarget[1] = map.mapTarget[9] = 13;  // source bit 9 (entries 1 and 9) to bit 13
    PeerPadState a{};
    a.padSlot = 0;
    a.settings = &map;
    a.held = 1u << 9;
    a.repeat = 1u << 14;
    netInterimSetPeerPadList(0, &a);
    taiFillInputFromPeers();
    EXPECT_EQ(MatchInputBlock[0].held, (1u << 13) | (1u << 29));
    EXPECT_EQ(MatchInputBlock[0].repeat, (1u << 14) | (1u << 18) | (1u << 23) | (1u << 25) | (1u << 30))
        << "the default map keeps the mapped bits";
}

// The saved copy must be taken before the clear, which wipes buttons and stick bytes alike.
// Restoring brings both back.
TEST_F(PadInput, LookAheadSavesClearsAndRestores) {
    MatchInputBlock[4].held = 0x1234;
    MatchInputBlock[4].analog[7] = 9;
    taiSavePadInput();
    taiClearPadCommands();
    for (const PadInputSlot& s : MatchInputBlock) {
        EXPECT_EQ(s.held, 0u);
        EXPECT_EQ(s.analog[7], 0);
    }
    taiRestorePadInput();
    EXPECT_EQ(MatchInputBlock[4].held, 0x1234u);
    EXPECT_EQ(MatchInputBlock[4].analog[7], 9);
    // Room for eight slots of 24 bytes. Slot 2 starts at byte 48 and its held word 8 bytes further
    // on, so 0x40 in the lowest byte reads as down. Loading replaces the whole block, which is why
    // slot 4's restored word is gone afterwards.
    uint8_t recorded[192] = {};
    recorded[24 * 2 + 8] = 0x40;  // pad 2's held word, bit 6
    taiLoadPadInput(recorded);
    EXPECT_EQ(MatchInputBlock[2].held, PAD_DOWN);
    EXPECT_EQ(MatchInputBlock[4].held, 0u);
}

}  // namespace
