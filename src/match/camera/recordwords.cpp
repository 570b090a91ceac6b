/*
 * Keeps the record words and a scene byte as globals behind plain setters.
 */
#include "match/camera/recordwords.h"

uint32_t camRecordWord, camRecordWordB;
uint8_t recSoundSceneByte;

void camSetRecordWords(uint32_t word) {
    camRecordWord = word;
    camRecordWordB = 0;
}
void recSetSoundSceneByte(uint8_t value) { recSoundSceneByte = value; }
