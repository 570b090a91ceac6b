// The camera director's answers that the stadium part step reads.
#pragma once
#include <cstdint>

uint32_t camGetFlags();        // 0x400 preset view, 0x800 camera path running, 0x1000
uint32_t camGetGroupNumber();  // the preset view shown, 0..28
uint32_t camCornerMask();      // stand groups hidden from the pitch corners' places
uint8_t camStandState();       // set while the view setting is 6 or 7
// Stand-in until the camera knows the corner places: what camCornerMask returns.
struct CamViewAnswers {
    uint32_t cornerMask;
};
extern CamViewAnswers camViewAnswers;
