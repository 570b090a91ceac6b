// The match's one ball record, reached through one pointer that never
// changes. Until the ball code is built only its leading words are laid out.
#pragma once
#include <cstdint>

struct ObjModel;

struct BallRecord {
    ObjModel* model;  // the ball's render object; null while the ball has none
    uint32_t word1;
    ObjModel* shadow;  // drawn under the ball
    uint8_t drawFlag;
    uint8_t secondFlag;
    float position[3];
    float prevPosition[3];
};

extern BallRecord* const ballRecord;
