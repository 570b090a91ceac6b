// The crowd engine's situation code and the per-side pattern it implies.
#pragma once
#include <cstdint>

uint32_t crowdGetCode();                          // 1..95
uint32_t crowdCodePatterns(uint32_t code, int side);  // pattern 0..13 of a side
int crowdTrigger(int n);  // n 2 answers 1 once after a reset; 0 and 1 set it
void crowdSetUp();        // the match ambience callbacks, installed once
int crowdIsSetUp();
// Stand-ins until the crowd engine lands.
struct CrowdAnswers {
    uint32_t code;
    uint8_t pattern[2];
    uint8_t trigger;
};
extern CrowdAnswers crowdAnswers;
