// The officials' records: the referee (0) and three other officials, filled by
// the pre-match code before the referee object is set up.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct OfficialRecord {
    uint8_t header[20];
    uint8_t look[42];     // appearance block; bytes 14 and 15 go to the model as for players
    uint8_t profile[38];  // the referee's judgement profile; byte 21 signed
    uint32_t kit;         // selects the official's kit resources
};
#pragma pack(pop)
static_assert(sizeof(OfficialRecord) == 104);

constexpr int MT_OFFICIALS = 4;
extern OfficialRecord mtOfficials[MT_OFFICIALS];

OfficialRecord* recGetOfficialRecord(int n);
uint8_t* recGetOfficialLook(int n);
uint8_t* recGetOfficialProfile(int n);
uint32_t recGetOfficialKit(int n);
