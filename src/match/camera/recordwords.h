// The camera's record word the match modes set at match entry, and the
// records' scene byte that sound and commentary read.
#pragma once
#include <cstdint>

extern uint32_t camRecordWord, camRecordWordB;
void camSetRecordWords(uint32_t word);  // stores the word, clears its companion
extern uint8_t recSoundSceneByte;
void recSetSoundSceneByte(uint8_t value);
