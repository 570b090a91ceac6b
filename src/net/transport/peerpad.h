// Pad states received from the peers of a network match, one list per side.
#pragma once
#include <cstdint>

struct MatchPadSettingsRecord;

struct PeerPadState {
    PeerPadState* next;
    uint8_t fresh;     // set when received, cleared once applied
    uint8_t padSlot;   // 0..7, 255 none
    const MatchPadSettingsRecord* settings;  // the peer's button map, null none
    uint32_t held, repeat, pressed, released;
    uint8_t analog[8];
};

PeerPadState* netPeerPadList(int side);  // head of the side's list, null when empty
void netInterimSetPeerPadList(int side, PeerPadState* head);  // interim: the lists tests hand in
