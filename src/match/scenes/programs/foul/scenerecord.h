// The current scene's record as the stoppage cameras read it: the kind word
// (bits 24-31 the kind 1..9, the stoppage's cut-scene kind; bits 1, 2, 6 and
// 9-10 flags; bit 15 the sign of byte 1), the count word (1 or 2), the
// variant byte, the tick the scene ends at and the scene code's own query.
// The flags byte is the stoppage's (FoulSceneState.flags).
#pragma once
#include <cstdint>

uint32_t scnSceneKindWord();
uint16_t scnSceneCountWord();
uint8_t scnSceneVariant();
uint32_t scnSceneEndTick();
int scnSceneQuery();

// What the kind word holds beyond the kind, and the other words, as a test
// sets them.
struct ScnSceneRecordExtra {
    uint32_t kindFlags;
    uint16_t countWord;
    uint8_t variant;
    uint32_t endTick;
    uint8_t query;
};
extern ScnSceneRecordExtra scnSceneRecordExtra;
void scnSceneRecordReset();
