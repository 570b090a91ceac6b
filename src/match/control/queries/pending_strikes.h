// Play case notes the strike states write (kicks and tackles on the holder).
#pragma once
#include <cstdint>

void plRefCaseNoteKick(int person, int32_t kind);
int plRefCaseNoteTackle(int person, uint8_t flag);
