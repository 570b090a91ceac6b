// The pad input block and the stick states.
#include "match/control/padinput.h"

#include <cmath>
#include <cstring>

#include "match/core/angles.h"
#include "match/teamai/padsettings.h"
#include "net/transport/peerpad.h"
#include "platform/win32/pad.h"

// Gathers pad input into one block and derives the stick states from it. The block is filled from
// the local pads, from peers or from a recorded copy; taiUpdateStickStates must run afterwards,
// because the accessors read the stick arrays and not the block. Saving and restoring cover the
// block alone, so the sticks keep their values until the next update.
PadInputSlot MatchInputBlock[PAD_INPUT_SLOTS];
PadInputSlot PadInputSave[PAD_INPUT_SLOTS];
PadStickState PadStickPrimary[PAD_INPUT_SLOTS];
PadStickState PadStickSecondary[PAD_INPUT_SLOTS];

// Entry k stands for angle k * 8192, and a diagonal is its two neighbours combined (0x20 | 0x10 =
// 0x30). No entry is 0, which leaves 0 free for no direction.
const int32_t PadDirTable[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};

namespace {

// Input bit of each output bit: the low 16 unchanged, the high 16 copies of
// the shoulder and face buttons.
constexpr uint8_t kRemapSource[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                      12, 13, 14, 15, 10, 11, 12, 14, 13, 14, 15, 12, 11, 9,  14, 12};

// Pad byte area index of the first analog half-axis.
constexpr int kAnalogFirstByte = 16;
// A half-axis below this on both axes is no push.
constexpr int kDeadZone = 25;
// Reached at a push length of 128, so the outer part of the travel adds nothing.
constexpr uint8_t kMaxStrength = 8;

// The fixed remap goes first; the pad's own button map works on its result.
uint32_t mapped(int pad, uint32_t raw) { return taiPadRemapBySlot(pad, taiRemapButtons(&raw)); }

PadStickState stickOf(const uint8_t* a) {  // left, right, up, down
    // Half-axes join into one signed axis, and right wins if both are nonzero.
    const int x = a[1] ? a[1] : -int(a[0]);
    const int y = a[3] ? a[3] : -int(a[2]);
    PadStickState s{};
    // Both axes must be small: 24 and 24 is rest, while 25 and 0 already gives strength 1.
    if (std::abs(x) < kDeadZone && std::abs(y) < kDeadZone) return s;
    s.angle = uint16_t(mtAngleTo(0.0f, 0.0f, float(x), float(y)));
    const float len = std::sqrt(float(x * x + y * y)) * 0.0625f;
    const int strength = int(len);
    s.strength = uint8_t(strength > kMaxStrength ? kMaxStrength : strength);
    // An x and y of 60 give angle 8192, octant 1 and up-right, at strength 5; the mask brings
    // angles just below 65536 back to octant 0.
    s.dirBits = uint8_t(PadDirTable[((s.angle + 4096u) >> 13) & 7u]);
    return s;
}

bool validPad(uint32_t pad) { return pad < PAD_INPUT_SLOTS; }

}  // namespace

uint32_t taiRemapButtons(const uint32_t* word) {
    if (!word || *word == 0) return 0;  // no button: nothing to move (most frames)
    // One input can feed several outputs: bit 12 alone comes out as bits 12, 16, 22, 27 and 31.
    // Input bits above 15 are dropped.
    uint32_t out = 0;
    for (int i = 0; i < 32; i++)
        if ((*word >> kRemapSource[i]) & 1u) out |= 1u << i;
    return out;
}

void mtReadPads() {
    for (int p = 0; p < PAD_INPUT_SLOTS; p++) {
        PadInputSlot& s = MatchInputBlock[p];
        s.pressed = mapped(p, padGetTrig(p));
        s.released = mapped(p, padGetRelease(p));
        s.held = mapped(p, padGetHeld(p));
        s.repeat = mapped(p, padGetRepeat(p));
        for (int i = 0; i < 8; i++) s.analog[i] = padGetByte(p, kAnalogFirstByte + i);
    }
}

void taiClearPadCommands() { std::memset(MatchInputBlock, 0, sizeof MatchInputBlock); }
void taiSavePadInput() { std::memcpy(PadInputSave, MatchInputBlock, sizeof MatchInputBlock); }
void taiRestorePadInput() { std::memcpy(MatchInputBlock, PadInputSave, sizeof MatchInputBlock); }
void taiLoadPadInput(const void* source) {
    // A null source leaves the block as it was.
    if (source) std::memcpy(MatchInputBlock, source, sizeof MatchInputBlock);
}

void taiFillInputFromPeers() {
    for (int side = 0; side < 2; side++)
        for (PeerPadState* r = netPeerPadList(side); r; r = r->next) {
            // The slot byte comes from the peer: anything but a pad 0..7 is refused.
            if (r->padSlot == 255 || !validPad(r->padSlot)) continue;
            PadInputSlot& s = MatchInputBlock[r->padSlot];
            // Slots that no peer names keep their contents; if two peers name the same slot, the
            // later one in the walk wins.
            s = PadInputSlot{};
            s.pressed = taiPadRemapByRecord(0, taiRemapButtons(&r->pressed), r);
            s.released = taiPadRemapByRecord(0, taiRemapButtons(&r->released), r);
            s.held = taiPadRemapByRecord(0, taiRemapButtons(&r->held), r);
            s.repeat = taiPadRemapByRecord(0, taiRemapButtons(&r->repeat), r);
            std::memcpy(s.analog, r->analog, sizeof s.analog);
            // Marks the state as used; refused entries keep their mark.
            r->fresh = 0;
        }
}

void taiUpdateStickStates() {
    for (int p = 0; p < PAD_INPUT_SLOTS; p++) PadStickPrimary[p] = stickOf(MatchInputBlock[p].analog);
    // The secondary stick's half-axes are the last four analog bytes.
    for (int p = 0; p < PAD_INPUT_SLOTS; p++) PadStickSecondary[p] = stickOf(MatchInputBlock[p].analog + 4);
}

// Angle 0 also means right, so strength or direction bits must tell whether the stick is pushed.
uint32_t plGetSlotWord(uint32_t pad) { return validPad(pad) ? PadStickSecondary[pad].angle : 0; }
uint32_t plGetSlotWordA(uint32_t pad) { return validPad(pad) ? PadStickPrimary[pad].angle : 0; }
uint32_t plGetSlotStrength(uint32_t pad) { return validPad(pad) ? PadStickSecondary[pad].strength : 0; }
uint32_t plGetSlotStrengthA(uint32_t pad) { return validPad(pad) ? PadStickPrimary[pad].strength : 0; }
uint32_t plGetSlotDirBits(uint32_t pad) { return validPad(pad) ? PadStickSecondary[pad].dirBits : 0; }
uint32_t plGetSlotDirBitsA(uint32_t pad) { return validPad(pad) ? PadStickPrimary[pad].dirBits : 0; }

bool taiPadComboPressed(uint32_t pad, uint32_t mask) {
    if (!validPad(pad) || !(MatchInputBlock[pad].held & PAD_MODIFIER)) return false;
    // All bits of the mask must go down in the same read; a mask of 0 passes whenever the modifier
    // is held.
    return (MatchInputBlock[pad].pressed & mask) == mask;
}

void taiPadInputReset() {
    std::memset(MatchInputBlock, 0, sizeof MatchInputBlock);
    std::memset(PadInputSave, 0, sizeof PadInputSave);
    std::memset(PadStickPrimary, 0, sizeof PadStickPrimary);
    std::memset(PadStickSecondary, 0, sizeof PadStickSecondary);
}
