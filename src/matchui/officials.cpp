#include "matchui/officials.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "database/team.h"
#include "match/core/officials.h"
#include "runtime/fade.h"
#include "ui/resqueue.h"

static_assert(offsetof(OfficialRecord, region) == 4);
static_assert(offsetof(OfficialRecord, identity) == 8);
static_assert(offsetof(OfficialRecord, look) == 20);
static_assert(offsetof(OfficialRecord, params) == 62);
static_assert(offsetof(OfficialRecord, reserved1) == 98);

const int mtOfficialNarrowIds[MT_OFFICIAL_NARROW_COUNT] = {0, 10, 20, 30, 39, 49, 69, 72, 74, 78};
uint8_t mtSetupOfficials[4];

namespace {

// The home region of each official, by index.
constexpr uint8_t kRegion[MT_OFFICIAL_COUNT] = {
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0..9
    6,  6,  6,  6,  6,  6,  6,  6,  6,  6,   // 10..19
    26, 26, 26, 26, 26, 26, 26, 26, 26, 26,  // 20..29
    9,  9,  9,  9,  9,  9,  9,  9,  9,       // 30..38
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // 39..48
    15, 15, 15, 15, 15, 15, 15, 15, 15,      // 49..57
    21, 23, 1,  22, 19, 19, 29, 10, 4,  30,  // 58..67
    42, 43, 47, 49, 41, 40, 32, 35, 36, 37, 53, 55, 51};

// How strict each official is, 0 (lets everything go) .. 99 (books at the
// first chance): every byte of his profile lies near it, so one referee
// weighs tackles, calls obstructions and shows cards alike.
constexpr uint8_t kStrictness[MT_OFFICIAL_COUNT] = {
    60, 72, 48, 66, 55, 80, 42, 58, 63, 51,  // 0..9
    57, 68, 45, 74, 52, 61, 38, 70, 54, 65,  // 10..19
    62, 50, 77, 44, 59, 67, 35, 71, 53, 64,  // 20..29
    58, 47, 73, 56, 40, 69, 62, 49, 78,      // 30..38
    64, 55, 43, 75, 60, 50, 68, 37, 57, 71,  // 39..48
    61, 46, 70, 53, 82, 41, 59, 66, 48,      // 49..57
    56, 63, 45, 72, 52, 39, 67, 58, 76, 50,  // 58..67
    65, 54, 74, 47, 62, 69, 43, 57, 80, 51, 60, 73, 46};

constexpr int kScatter = 8;        // a profile byte lies within this of the official's strictness
constexpr int kBiasByte = 21;      // signed: the official's lean towards a side
constexpr int kBiasScatter = 6;    // the lean lies within -6..6 (0 is even-handed)
constexpr int kLookBodySize = 9;   // stature - 148
constexpr int kLookWeight = 10;

// A fixed scatter for official n's item k: the table is data, the same in every build.
constexpr uint32_t scatterOf(uint32_t n, uint32_t k) {
    uint32_t x = (n + 1) * 0x9e3779b1u ^ (k + 1) * 0x85ebca6bu;
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    return x;
}
constexpr int spread(uint32_t n, uint32_t k, int r) { return int(scatterOf(n, k) % uint32_t(2 * r + 1)) - r; }

constexpr std::array<OfficialRecord, MT_OFFICIAL_COUNT> buildTable() {
    std::array<OfficialRecord, MT_OFFICIAL_COUNT> t{};
    for (int n = 0; n < MT_OFFICIAL_COUNT; n++) {
        OfficialRecord& r = t[size_t(n)];
        r.name = (MT_OFFICIAL_NAME_GROUP << 16) | uint32_t(n);
        r.region = kRegion[n];
        r.look[kLookBodySize] = uint8_t(24 + scatterOf(uint32_t(n), 100) % 17);  // 172..188 cm
        r.look[kLookWeight] = uint8_t(40 + scatterOf(uint32_t(n), 101) % 31);
        for (int k = 0; k < 36; k++) {
            const int v = kStrictness[n] + spread(uint32_t(n), uint32_t(k), kScatter);
            r.params[k] = uint8_t(v < 0 ? 0 : v > 99 ? 99 : v);
        }
        r.params[kBiasByte] = uint8_t(int8_t(spread(uint32_t(n), kBiasByte, kBiasScatter)));
    }
    return t;
}
constexpr std::array<OfficialRecord, MT_OFFICIAL_COUNT> kTable = buildTable();

// The official ranges by number: first and last index.
constexpr int kRanges[6][2] = {{0, 80}, {0, 67}, {68, 71}, {72, 73}, {74, 77}, {78, 80}};
constexpr int kRangeCount = 6;

bool listed(OfficialList l, int v) {
    for (int i = 0; i < l.count; i++)
        if (l.item[i] == v) return true;
    return false;
}
// A range number past the table holds nobody.
bool inRanges(OfficialList l, int n) {
    for (int i = 0; i < l.count; i++) {
        const int r = l.item[i];
        if (r >= 0 && r < kRangeCount && n >= kRanges[r][0] && n <= kRanges[r][1]) return true;
    }
    return false;
}

// The kinds' lists of the choice.
constexpr int kHomeRegions[6] = {6, 8, 9, 13, 15, 26};  // the regions a kind-11 match may draw from
constexpr int kCommonIds[] = {0, 1, 10, 11, 20, 21, 30, 31, 39, 40, 49, 50, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67};
constexpr int kKind0Ids[] = {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 0,  1,  10, 11, 20,
                             21, 30, 31, 39, 40, 49, 50, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67};
constexpr int kKind4Ids[] = {78, 79, 80, 70, 73};
constexpr int kKind4RefereeExcluded[] = {70, 73};
constexpr int kRange1[] = {1}, kRanges23[] = {2, 3}, kRange4[] = {4}, kRanges12[] = {1, 2};

template <size_t N>
constexpr OfficialList listOf(const int (&a)[N]) {
    return {int(N), a};
}
constexpr OfficialList kNone{0, nullptr};

OfficialList rangesOfKind(int kind) {
    switch (kind) {
        case 1: case 6: return listOf(kRange1);
        case 2: case 7: return listOf(kRanges23);
        case 3: case 8: return listOf(kRange4);
        case 10: return listOf(kRanges12);
        default: return kNone;
    }
}
OfficialList idsOfKind(int kind) {
    switch (kind) {
        case 0: return listOf(kKind0Ids);
        case 1: return listOf(kCommonIds);
        case 4: case 9: return listOf(kKind4Ids);
        default: return kNone;
    }
}

}  // namespace

const OfficialRecord* mtOfficialRecord(int n) { return &kTable[size_t(n >= 0 && n < MT_OFFICIAL_COUNT ? n : 0)]; }

int mtOfficialPick(OfficialList inclRegions, OfficialList ranges, OfficialList ids, OfficialList exclRegions,
                   OfficialList exclRanges, OfficialList exclIds) {
    bool keep[MT_OFFICIAL_COUNT];
    for (bool& k : keep) k = true;
    // Each filter in turn; any that leaves nobody ends the pick.
    auto filter = [&](OfficialList l, auto drops) {
        if (l.count <= 0) return true;
        int left = 0;
        for (int n = 0; n < MT_OFFICIAL_COUNT; n++) {
            if (keep[n] && drops(n)) keep[n] = false;
            left += keep[n];
        }
        return left > 0;
    };
    if (!filter(inclRegions, [&](int n) { return !listed(inclRegions, kTable[size_t(n)].region); })) return 0;
    if (!filter(ranges, [&](int n) { return !inRanges(ranges, n); })) return 0;
    if (!filter(ids, [&](int n) { return !listed(ids, n); })) return 0;
    if (!filter(exclRegions, [&](int n) { return listed(exclRegions, kTable[size_t(n)].region); })) return 0;
    if (!filter(exclRanges, [&](int n) { return inRanges(exclRanges, n); })) return 0;
    if (!filter(exclIds, [&](int n) { return listed(exclIds, n); })) return 0;
    int survivors[MT_OFFICIAL_COUNT];
    int count = 0;
    for (int n = 0; n < MT_OFFICIAL_COUNT; n++)
        if (keep[n]) survivors[count++] = n;
    return survivors[sysRandom(uint16_t(count))];
}

uint8_t mtOfficialsChoose(uint32_t teamA, uint32_t teamB, int matchKind, int narrow, int keepReferee, uint8_t* referee,
                          uint8_t* assistant1, uint8_t* assistant2, uint8_t* fourth) {
    const int rA = int(dbGetTeamNation(teamA)), rB = int(dbGetTeamNation(teamB));
    const int teams[2] = {rA, rB};
    int home[1] = {rA};
    OfficialList incl = kNone, excl = kNone;
    if (matchKind == 11) {
        // Kind 11 keeps to one region: the first team's, or one of the six that have officials enough.
        bool known = false;
        for (int r : kHomeRegions) known |= r == rA;
        if (!known) home[0] = kHomeRegions[sysRandom(6)];
        incl = {1, home};
    } else {
        excl = {2, teams};
    }
    const OfficialList ranges = rangesOfKind(matchKind);
    const OfficialList kindIds = idsOfKind(matchKind);
    const OfficialList refereeIds = narrow ? listOf(mtOfficialNarrowIds) : kindIds;
    const bool kind4 = matchKind == 4 || matchKind == 9;

    int chosen[4];
    if (!keepReferee) {
        chosen[0] = mtOfficialPick(incl, ranges, refereeIds, excl, kNone, kind4 ? listOf(kKind4RefereeExcluded) : kNone);
    } else {
        chosen[0] = *referee;
        if (chosen[0] >= MT_OFFICIAL_COUNT) chosen[0] = int(sysRandom(MT_OFFICIAL_COUNT));
    }
    // In these kinds the further officials may come from the teams' own regions.
    if (matchKind == 3 || matchKind == 4 || matchKind == 8 || matchKind == 9) excl = kNone;
    for (int k = 1; k < 4; k++) chosen[k] = mtOfficialPick(incl, ranges, kindIds, excl, kNone, {k, chosen});

    *referee = uint8_t(chosen[0]);
    *assistant1 = uint8_t(chosen[1]);
    *assistant2 = uint8_t(chosen[2]);
    *fourth = uint8_t(chosen[3]);
    return *fourth;
}

void mtOfficialsApply(int referee, int assistant1, int assistant2, int fourth, uint32_t setupWord) {
    const int entry[MT_OFFICIALS] = {referee, assistant1, assistant2, fourth};
    for (int s = 0; s < MT_OFFICIALS; s++) {
        const OfficialRecord* r = mtOfficialRecord(entry[s]);
        OfficialSlot* slot = recGetOfficialRecord(s);
        // The identity block is the record's first 20 bytes: name, region and the further words.
        std::memcpy(slot->header, r, sizeof slot->header);
        std::memcpy(slot->look, r->look, sizeof slot->look);
        slot->look[kLookBodySize] = uint8_t(r->look[kLookBodySize] + 148);  // the slot holds the stature
        std::memcpy(slot->profile, r->params, sizeof r->params);
        slot->kit = setupWord;
    }
}

uint32_t mtOfficialTeamId(const OfficialRecord* record) {
    constexpr uint32_t kNone = 65535;
    constexpr int kNationalSide = 0;
    if (!record) return kNone;
    const uint32_t team = record->region;
    return dbGetTeamKind(team) == kNationalSide && dbGetTeamNation(team) == team ? team : kNone;
}

// The referee's name as the texts of the language have it.
const char* mtOfficialName() { return mnTextGet(mtOfficialRecord(mtSetupOfficials[0])->name); }
