// The officials' records: the referee (0) and three other officials, filled by
// the pre-match code before the referee object is set up.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct OfficialSlot {
    uint8_t header[20];
    uint8_t look[42];     // appearance block; bytes 14 and 15 go to the model as for players
    uint8_t profile[38];  // the referee's judgement profile; byte 21 signed
    uint32_t kit;         // selects the official's kit resources
};
#pragma pack(pop)
static_assert(sizeof(OfficialSlot) == 104);
static_assert(offsetof(OfficialSlot, look) == 20 && offsetof(OfficialSlot, profile) == 62 && offsetof(OfficialSlot, kit) == 100);

constexpr int MT_OFFICIALS = 4;
extern OfficialSlot mtOfficials[MT_OFFICIALS];

OfficialSlot* recGetOfficialRecord(int n);
uint8_t* recGetOfficialLook(int n);
uint8_t* recGetOfficialProfile(int n);
uint32_t recGetOfficialKit(int n);
