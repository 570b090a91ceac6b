// The match's pad input block: the eight pads as the match sees them, copied
// once per frame, and the stick states built from them once per logic step.
// Everything downstream (command words, switching, set pieces) reads only this.
#pragma once
#include <cstdint>

constexpr int PAD_INPUT_SLOTS = 8;

// Button bits of the match input words (after the remap and the button map).
constexpr uint32_t PAD_UP = 0x10, PAD_RIGHT = 0x20, PAD_DOWN = 0x40, PAD_LEFT = 0x80;
constexpr uint32_t PAD_DIR_BITS = 0xF0;
constexpr uint32_t PAD_MODIFIER = 0x100;  // while held the person gets directions only
constexpr uint32_t PAD_SWITCH = 0x400;    // newly pressed: manual switch

// One pad's slot; the eight lie back to back as the block (192 bytes), which
// the rewind ring records and plays back byte for byte.
struct PadInputSlot {
    uint32_t pressed;   // went down this frame
    uint32_t released;  // went up this frame
    uint32_t held;
    uint32_t repeat;    // a new press, then a pulse every repeat period
    // Half-axes: primary left, right, up, down, then the secondary stick's.
    uint8_t analog[8];
};
static_assert(sizeof(PadInputSlot) == 24);

// One stick of one pad: angle (0 right, 16384 up), strength 0..8 and the
// eight-way direction bits; all zero inside the dead zone.
struct PadStickState {
    uint16_t angle;
    uint8_t strength;
    uint8_t dirBits;
};
static_assert(sizeof(PadStickState) == 4);

extern PadInputSlot MatchInputBlock[PAD_INPUT_SLOTS];
extern PadInputSlot PadInputSave[PAD_INPUT_SLOTS];
extern PadStickState PadStickPrimary[PAD_INPUT_SLOTS];
extern PadStickState PadStickSecondary[PAD_INPUT_SLOTS];
extern const int32_t PadDirTable[8];  // direction bits by octant from right, anticlockwise
static_assert(sizeof(MatchInputBlock) == 192);

uint32_t taiRemapButtons(const uint32_t* word);
void mtReadPads();                 // the eight pads into the block, once per frame
void taiClearPadCommands();        // every word and axis byte of the block to 0
void taiSavePadInput();            // block to the spare copy (look-ahead)
void taiRestorePadInput();         // and back
void taiLoadPadInput(const void* source);  // one recorded block into the block
void taiFillInputFromPeers();      // online: the peers' pad states into the block
void taiUpdateStickStates();       // both stick arrays from the block, once per logic step

// Stick accessors by pad; 0 for a pad of 8 or more.
uint32_t plGetSlotWord(uint32_t pad);       // secondary stick angle
uint32_t plGetSlotWordA(uint32_t pad);      // primary stick angle
uint32_t plGetSlotStrength(uint32_t pad);   // secondary
uint32_t plGetSlotStrengthA(uint32_t pad);  // primary
uint32_t plGetSlotDirBits(uint32_t pad);    // secondary
uint32_t plGetSlotDirBitsA(uint32_t pad);   // primary

// Modifier combinations: true only while the modifier is held and every bit
// of mask was newly pressed.
bool taiPadComboPressed(uint32_t pad, uint32_t mask);

void taiPadInputReset();  // block, spare copy and sticks back to zero (tests)
