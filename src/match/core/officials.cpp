#include "match/core/officials.h"

OfficialSlot mtOfficials[MT_OFFICIALS];

// An index outside 0..3 answers record 0's parts rather than reading past the table.
OfficialSlot* recGetOfficialRecord(int n) { return &mtOfficials[n >= 0 && n < MT_OFFICIALS ? n : 0]; }
uint8_t* recGetOfficialLook(int n) { return recGetOfficialRecord(n)->look; }
uint8_t* recGetOfficialProfile(int n) { return recGetOfficialRecord(n)->profile; }
uint32_t recGetOfficialKit(int n) { return recGetOfficialRecord(n)->kit; }
