// The match officials: the fixed table of 81 officials, the choice of the
// four that take a match and their copy into the match's official slots.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct OfficialRecord {
    uint32_t name;          // TextId of the official's name
    uint16_t region;        // the same codes as a team's region
    uint16_t reserved0;
    uint8_t identity[12];   // further identity words; with the first 8 bytes the slot's header
    uint8_t look[42];       // appearance block; byte 9 is the body size (stature - 148)
    uint8_t params[36];     // the judgement profile the referee reads by index
    uint8_t reserved1[6];
};
#pragma pack(pop)
static_assert(sizeof(OfficialRecord) == 104);

constexpr int MT_OFFICIAL_COUNT = 81;
constexpr uint32_t MT_OFFICIAL_NAME_GROUP = 0x3a;  // text group of the officials' names
// The ten officials the match settings offer by name (values 0..9), and the
// list a narrow choice draws from.
constexpr int MT_OFFICIAL_NARROW_COUNT = 10;
extern const int mtOfficialNarrowIds[MT_OFFICIAL_NARROW_COUNT];

// The four officials of the match set-up: the referee and the three further
// officials, entries of the table above.
extern uint8_t mtSetupOfficials[4];

// Record n; an index outside 0..80 answers record 0.
const OfficialRecord* mtOfficialRecord(int n);

// A list argument of the pick: count entries at item; a count of 0 skips the filter.
struct OfficialList {
    int count;
    const int* item;
};
// Filters the 81 indexes in order: regions kept, ranges kept, ids kept,
// regions dropped, ranges dropped, ids dropped; answers a random survivor
// (system random), 0 when a filter leaves nothing.
int mtOfficialPick(OfficialList inclRegions, OfficialList ranges, OfficialList ids, OfficialList exclRegions,
                   OfficialList exclRanges, OfficialList exclIds);
// Chooses the referee (kept when keepReferee, unless 81 or more) and the three
// further officials for a match of the two teams; answers the fourth.
uint8_t mtOfficialsChoose(uint32_t teamA, uint32_t teamB, int matchKind, int narrow, int keepReferee, uint8_t* referee,
                          uint8_t* assistant1, uint8_t* assistant2, uint8_t* fourth);
// The team that stands for an official's nation: the national side whose
// nation is the record's region (national sides carry their nation's code as
// their id); 65535 when the region has no national side.
uint32_t mtOfficialTeamId(const OfficialRecord* record);
// The text of the match referee's name (the set-up's first official).
const char* mtOfficialName();
// Copies the four records into official slots 0..3 and stores setupWord (the
// officials' kit) in each.
void mtOfficialsApply(int referee, int assistant1, int assistant2, int fourth, uint32_t setupWord);
