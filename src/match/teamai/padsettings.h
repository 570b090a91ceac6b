// The eight in-match pad settings records (one per pad) and the button map
// that sends a pad's raw function bits to the bits the match reads.
#pragma once
#include <cstddef>
#include <cstdint>

struct PeerPadState;

constexpr int PAD_MAP_BITS = 16;

// 36 bytes per pad, as the pre-match screens copy them in: the first 36 bytes
// of a pad's 54-byte configuration record, whose maps A and B (bytes 15..30)
// are this map's two halves.
struct MatchPadSettingsRecord {
    uint8_t userKick;        // the user kick switch, on by default
    uint8_t stickDirOff;     // 0: the primary stick stands in for empty digital directions
    uint8_t analogAim;       // the pad's analog aim switch
    uint8_t setting3;        // a control option of the button configuration
    uint8_t stickEnable;     // the secondary stick gates the user commands
    uint8_t spare[10];       // five bytes, two u32 and a u8 the match never reads
    uint8_t mapTarget[PAD_MAP_BITS];  // target bit of each mapped source bit
    uint8_t tail[5];         // a u32 and a u8 behind the map
};
static_assert(sizeof(MatchPadSettingsRecord) == 36);
static_assert(offsetof(MatchPadSettingsRecord, mapTarget) == 15);

extern MatchPadSettingsRecord MatchPadSettings[8];

// The defaults into the first 36 bytes of a pad's settings record (user kick
// on, the default map, everything else 0).
void taiPadSettingsDefault(uint8_t* record);
// The default map into map[0..15] and the u32 and u8 behind it cleared;
// nothing for a null map.
void taiPadMapDefault(uint8_t* map);
// Bits 0..7 and 20..31 kept; bits 8..19 rebuilt from the mapped source bits.
// A null map leaves the bits as they are.
uint32_t taiPadRemap(const uint8_t* map, uint32_t bits);
uint32_t taiPadRemapBySlot(int slot, uint32_t bits);  // the slot's MatchPadSettings map
uint32_t taiPadRemapByRecord(int ignored, uint32_t bits, const PeerPadState* holder);  // the map the holder points to
void padSettingsReset();  // every record back to its default (tests)
