// The eight in-match pad settings records (one per pad) and the button map
// that sends a pad's raw function bits to the bits the match reads.
#pragma once
#include <cstdint>

struct PeerPadState;

constexpr int PAD_MAP_BITS = 16;

// 36 bytes per pad, as the pre-match screens copy them in.
struct MatchPadSettingsRecord {
    uint8_t userKick;        // the user kick switch
    uint8_t stickDirOff;     // 0: the primary stick stands in for empty digital directions
    uint8_t analogAim;       // the pad's analog aim switch
    uint8_t enabled;
    uint8_t stickEnable;     // the secondary stick gates the user commands
    uint8_t spare[3];
    uint8_t mapTarget[PAD_MAP_BITS];  // target bit of each mapped source bit
    uint8_t tail[12];
};
static_assert(sizeof(MatchPadSettingsRecord) == 36);

extern MatchPadSettingsRecord MatchPadSettings[8];

void padSettingsDefault(MatchPadSettingsRecord* s);  // map sources to themselves, stick directions on
// Bits 0..7 and 20..31 kept; bits 8..19 rebuilt from the mapped source bits.
// A null record leaves the word as it is.
uint32_t padApplyButtonMap(uint32_t word, const MatchPadSettingsRecord* settings);
uint32_t padApplyPadButtonMap(int pad, uint32_t word);
uint32_t padApplyPeerButtonMap(int ignored, uint32_t word, const PeerPadState* peer);
void padSettingsReset();  // every record back to its default (tests)
