// The officials' table, the choice of a match's four officials and their copy
// into the match's official slots.
#include <gtest/gtest.h>

#include "support/reset.h"

#include "ui/textpack.h"

#include "support/textpackfile.h"

#include "runtime/memory.h"

#include <cstring>
#include <set>
#include <vector>

#include "database/team.h"
#include "match/core/officials.h"
#include "matchui/officials.h"
#include "runtime/fade.h"

namespace {

constexpr uint32_t kSeed = 0x1234567u;
// Seeds spread over the word: the stream's first draw from a small seed is small.
uint32_t spreadSeed(uint32_t i) { return i * 2654435761u + 12345u; }

// Two fixture teams of chosen regions; the table rows are restored after.
struct TwoTeams {
    static constexpr uint32_t kA = 0, kB = 1;
    uint16_t saved[2];
    TwoTeams(uint16_t regionA, uint16_t regionB) {
        saved[0] = dbTeamTable[kA].nation;
        saved[1] = dbTeamTable[kB].nation;
        dbTeamTable[kA].nation = regionA;
        dbTeamTable[kB].nation = regionB;
    }
    ~TwoTeams() {
        dbTeamTable[kA].nation = saved[0];
        dbTeamTable[kB].nation = saved[1];
    }
};

OfficialList list(const std::vector<int>& v) { return {int(v.size()), v.data()}; }
constexpr OfficialList kAll{0, nullptr};

int regionOf(int n) { return mtOfficialRecord(n)->region; }

TEST(OfficialTable, RegionsNamesAndReservedFields) {
    struct Case {
        int first, last, region;
    };
    const Case cases[] = {{0, 9, 13},   {10, 19, 6},  {20, 29, 26}, {30, 38, 9},  {39, 48, 8},  {49, 57, 15},
                          {58, 58, 21}, {59, 59, 23}, {60, 60, 1},  {61, 61, 22}, {62, 63, 19}, {64, 64, 29},
                          {65, 65, 10}, {66, 66, 4},  {67, 67, 30}, {68, 68, 42}, {69, 69, 43}, {70, 70, 47},
                          {71, 71, 49}, {72, 72, 41}, {73, 73, 40}, {74, 74, 32}, {75, 75, 35}, {76, 76, 36},
                          {77, 77, 37}, {78, 78, 53}, {79, 79, 55}, {80, 80, 51}};
    int covered = 0;
    for (const Case& c : cases)
        for (int n = c.first; n <= c.last; n++, covered++) EXPECT_EQ(regionOf(n), c.region) << "official " << n;
    EXPECT_EQ(covered, MT_OFFICIAL_COUNT);
    for (int n = 0; n < MT_OFFICIAL_COUNT; n++) {
        const OfficialRecord* r = mtOfficialRecord(n);
        EXPECT_EQ(r->name, 0x3a0000u + uint32_t(n)) << "official " << n;
        EXPECT_EQ(r->reserved0, 0) << "official " << n;
        for (uint8_t b : r->reserved1) EXPECT_EQ(b, 0) << "official " << n;
    }
    // Outside the table: record 0, never past it.
    EXPECT_EQ(mtOfficialRecord(81), mtOfficialRecord(0));
    EXPECT_EQ(mtOfficialRecord(-1), mtOfficialRecord(0));
}

// The referee reads the profile as bytes 0..99, byte 21 as a signed lean of
// -50..49; the officials differ in how strict they are.
TEST(OfficialTable, ProfilesAreJudgementsInRangeAndNotAllAlike) {
    std::set<int> strictness;
    for (int n = 0; n < MT_OFFICIAL_COUNT; n++) {
        const uint8_t* p = mtOfficialRecord(n)->params;
        int sum = 0;
        for (int k = 0; k < 36; k++) {
            if (k == 21) {
                EXPECT_GE(int8_t(p[k]), -50) << "official " << n;
                EXPECT_LE(int8_t(p[k]), 49) << "official " << n;
                continue;
            }
            EXPECT_LE(p[k], 99) << "official " << n << " byte " << k;
            sum += p[k];
        }
        strictness.insert(sum / 35);
        // A stature a referee has.
        EXPECT_GE(mtOfficialRecord(n)->look[9] + 148, 160) << "official " << n;
    }
    EXPECT_GT(strictness.size(), 20u) << "81 referees of a handful of kinds";
    EXPECT_LT(*strictness.begin(), 45) << "a lenient referee";
    EXPECT_GT(*strictness.rbegin(), 75) << "a strict referee";
}

// Each filter in order; the answer is the survivor the system random draws.
TEST(OfficialPick, FiltersInOrderAndDrawsASurvivor) {
    struct Case {
        const char* what;
        std::vector<int> incl, ranges, ids, excl, exclRanges, exclIds;
        std::vector<int> survivors;
    };
    std::vector<int> all;
    for (int n = 0; n < 81; n++) all.push_back(n);
    const Case cases[] = {
        {"no filter", {}, {}, {}, {}, {}, {}, all},
        {"region 26", {26}, {}, {}, {}, {}, {}, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
        {"regions 19 and 41", {19, 41}, {}, {}, {}, {}, {}, {62, 63, 72}},
        {"ranges 2 and 3", {}, {2, 3}, {}, {}, {}, {}, {68, 69, 70, 71, 72, 73}},
        {"range 5 and a range past the table", {}, {5, 9}, {}, {}, {}, {}, {78, 79, 80}},
        {"ids kept inside range 1", {}, {1}, {0, 70, 67}, {}, {}, {}, {0, 67}},
        {"ids less their regions", {}, {}, {0, 10, 20, 58}, {13, 21}, {}, {}, {10, 20}},
        {"range 4 less ids", {}, {4}, {}, {}, {}, {74, 76}, {75, 77}},
        {"range 0 less range 1", {}, {0}, {}, {}, {1}, {}, {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80}},
        {"region 6 less its first five", {6}, {}, {}, {}, {}, {10, 11, 12, 13, 14}, {15, 16, 17, 18, 19}},
        {"a region nobody has", {111}, {}, {}, {}, {}, {}, {}},
        {"every id dropped", {}, {}, {3, 4}, {}, {}, {3, 4}, {}},
        {"a later filter empties it", {13}, {2}, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {kSeed, 77u, 9001u}) {
            sysRandomSeed(0, spreadSeed(seed));
            const int got = mtOfficialPick(list(c.incl), list(c.ranges), list(c.ids), list(c.excl), list(c.exclRanges),
                                           list(c.exclIds));
            const uint32_t after = sysRandomState(0);
            sysRandomSeed(0, spreadSeed(seed));
            if (c.survivors.empty()) {
                EXPECT_EQ(got, 0) << c.what;
                EXPECT_EQ(after, spreadSeed(seed)) << c.what << ": nothing left, nothing drawn";
                continue;
            }
            const int want = c.survivors[sysRandomN(0, uint16_t(c.survivors.size()))];
            EXPECT_EQ(got, want) << c.what << " seed " << seed;
            EXPECT_EQ(after, sysRandomState(0)) << c.what << ": one draw";
        }
    }
}

// The given referee stays below 81; from 81 a random one of 0..80 takes his
// place. The three further officials of a kind-0 match come from the kind's
// list, outside both teams' regions, and differ from the referee and each other.
TEST(OfficialsChoose, KeepsTheRefereeAndPicksThreeOthers) {
    const TwoTeams teams(13, 26);
    const std::set<int> kind0 = {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 0,  1,  10, 11, 20,
                                 21, 30, 31, 39, 40, 49, 50, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67};
    struct Case {
        int given;
        bool drawn;  // replaced by a random referee
    };
    const Case cases[] = {{0, false}, {54, false}, {80, false}, {81, true}, {200, true}, {255, true}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 40; seed++) {
            sysRandomSeed(0, spreadSeed(seed));
            uint8_t ref = uint8_t(c.given), a1 = 0xee, a2 = 0xee, fourth = 0xee;
            const uint8_t answer = mtOfficialsChoose(TwoTeams::kA, TwoTeams::kB, 0, 0, 1, &ref, &a1, &a2, &fourth);
            EXPECT_EQ(answer, fourth);
            if (c.drawn) {
                sysRandomSeed(0, spreadSeed(seed));
                EXPECT_EQ(ref, sysRandomN(0, 81)) << "given " << c.given << " seed " << seed;
            } else {
                EXPECT_EQ(ref, c.given) << "seed " << seed;
            }
            const std::set<int> four = {ref, a1, a2, fourth};
            EXPECT_EQ(four.size(), 4u) << "given " << c.given << " seed " << seed;
            for (int o : {a1, a2, fourth}) {
                EXPECT_TRUE(kind0.count(o)) << o;
                EXPECT_NE(regionOf(o), 13) << o;
                EXPECT_NE(regionOf(o), 26) << o;
            }
        }
    }
}

TEST(OfficialsChoose, DrawnRefereeFollowsTheKindsLists) {
    struct Case {
        const char* what;
        uint16_t regionA, regionB;
        int kind, narrow;
        std::set<int> referees;  // the referees the choice gives over many draws
        std::set<int> others;    // and the further officials (none: not looked at)
    };
    const Case cases[] = {
        // Two teams of region 13: no referee of theirs; the narrow list without 0.
        // The further officials of a narrow choice still come from the kind's list.
        {"narrow, two teams of region 13", 13, 13, 0, 1, {10, 20, 30, 39, 49, 69, 72, 74, 78},
         {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 10, 11, 20, 21, 30, 31, 39, 40, 49, 50, 58, 59, 60, 61,
          62, 63, 64, 65, 66, 67}},
        {"kind 1: the common list", 6, 9, 1, 0, {0, 1, 20, 21, 39, 40, 49, 50, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67},
         {0, 1, 20, 21, 39, 40, 49, 50, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67}},
        {"kind 2: ranges 2 and 3", 1, 4, 2, 0, {68, 69, 70, 71, 72, 73}, {68, 69, 70, 71, 72, 73}},
        // Kinds 4 and 9 never give 70 or 73 the whistle, and their further officials may come from the
        // teams' own regions (53: official 78, 47: official 70).
        {"kind 4: 70 and 73 only as further officials", 53, 47, 4, 0, {79, 80}, {70, 73, 78, 79, 80}},
        {"kind 9 as kind 4", 53, 47, 9, 0, {79, 80}, {70, 73, 78, 79, 80}},
        {"kind 11 at home in region 26", 26, 13, 11, 0, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
    };
    for (const Case& c : cases) {
        const TwoTeams teams(c.regionA, c.regionB);
        std::set<int> refs, others;
        for (uint32_t seed = 1; seed <= 300; seed++) {
            sysRandomSeed(0, spreadSeed(seed));
            uint8_t ref = 0, a1 = 0, a2 = 0, fourth = 0;
            mtOfficialsChoose(TwoTeams::kA, TwoTeams::kB, c.kind, c.narrow, 0, &ref, &a1, &a2, &fourth);
            refs.insert(ref);
            EXPECT_TRUE(c.referees.count(ref)) << c.what << ": referee " << int(ref);
            if (c.others.empty()) continue;
            for (int o : {a1, a2, fourth}) others.insert(o);
            EXPECT_EQ(std::set<int>({ref, a1, a2, fourth}).size(), 4u) << c.what << " seed " << seed;
        }
        EXPECT_EQ(refs, c.referees) << c.what << ": every referee the lists allow, and no other";
        if (!c.others.empty()) {
            EXPECT_EQ(others, c.others) << c.what;
        }
    }
}

// Kind 11 with a home team of no officials' region draws one of the six regions that have them.
TEST(OfficialsChoose, KindElevenAwayFromTheSixRegionsDrawsOne) {
    const TwoTeams teams(40, 41);
    std::set<int> regions;
    for (uint32_t seed = 1; seed <= 200; seed++) {
        sysRandomSeed(0, spreadSeed(seed));
        uint8_t ref = 0, a1 = 0, a2 = 0, fourth = 0;
        mtOfficialsChoose(TwoTeams::kA, TwoTeams::kB, 11, 0, 0, &ref, &a1, &a2, &fourth);
        const int r = regionOf(ref);
        regions.insert(r);
        for (int o : {a1, a2, fourth}) EXPECT_EQ(regionOf(o), r) << "one region for all four, seed " << seed;
    }
    EXPECT_EQ(regions, (std::set<int>{6, 8, 9, 13, 15, 26}));
}

// Kind 2 between teams of regions 42 and 43 leaves four of 68..73: the
// four officials are those four, each once.
TEST(OfficialsChoose, FourCandidatesGiveFourDifferentOfficials) {
    const TwoTeams teams(42, 43);
    for (uint32_t seed = 1; seed <= 30; seed++) {
        sysRandomSeed(0, spreadSeed(seed));
        uint8_t ref = 0, a1 = 0, a2 = 0, fourth = 0;
        mtOfficialsChoose(TwoTeams::kA, TwoTeams::kB, 2, 0, 0, &ref, &a1, &a2, &fourth);
        EXPECT_EQ(std::set<int>({ref, a1, a2, fourth}), (std::set<int>{70, 71, 72, 73})) << "seed " << seed;
    }
}

// The slot takes the record's first 20 bytes, its look with the stature
// raised by 148, its 36 profile bytes (the slot's last two are left as they
// were) and the set-up word.
TEST(OfficialsApply, CopiesEachRecordIntoItsSlot) {
    std::memset(mtOfficials, 0xa5, sizeof mtOfficials);
    const int entries[4] = {53, 0, 80, 26};
    mtOfficialsApply(entries[0], entries[1], entries[2], entries[3], 6);
    for (int s = 0; s < 4; s++) {
        const OfficialRecord* r = mtOfficialRecord(entries[s]);
        const OfficialSlot* slot = recGetOfficialRecord(s);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(slot);
        const uint8_t* from = reinterpret_cast<const uint8_t*>(r);
        EXPECT_EQ(std::memcmp(bytes, from, 20), 0) << "slot " << s << ": identity";
        for (int i = 0; i < 42; i++)
            EXPECT_EQ(bytes[20 + i], uint8_t(from[20 + i] + (i == 9 ? 148 : 0))) << "slot " << s << " look " << i;
        EXPECT_EQ(std::memcmp(bytes + 62, from + 62, 36), 0) << "slot " << s << ": profile";
        EXPECT_EQ(bytes[98], 0xa5) << "slot " << s;
        EXPECT_EQ(bytes[99], 0xa5) << "slot " << s;
        EXPECT_EQ(recGetOfficialKit(s), 6u) << "slot " << s;
        EXPECT_EQ(recGetOfficialProfile(s)[15], r->params[15]) << "slot " << s;
    }
    std::memset(mtOfficials, 0, sizeof mtOfficials);
}

}  // namespace

namespace {

// The referee's name comes from the officials' text group by his index.
TEST(OfficialName, TheRefereesNameByHisRecord) {
    c9Reset();
    memInit();
    const PackBytes p = fixture::packFile({fixture::groupFile(MT_OFFICIAL_NAME_GROUP, {{4, 0, "FOUR"}, {5, 0, "FIVE"}})});
    ASSERT_NE(sprResPackRegister(0x300, p.data(), uint32_t(p.size()), memGetCurrentHeap()), nullptr);
    mtSetupOfficials[0] = 5;
    EXPECT_STREQ(mtOfficialName(), "FIVE");
    mtSetupOfficials[0] = 4;
    EXPECT_STREQ(mtOfficialName(), "FOUR");
    sprResPackReset();
}

}  // namespace

namespace {

// An official's nation is named by his region; the national side of that
// nation stands for it, and a region without a national side of its own
// gives no team.
TEST(OfficialTeam, TheNationalSideOfTheRegion) {
    c9Reset();
    dbTeamTableInit();
    EXPECT_EQ(mtOfficialTeamId(mtOfficialRecord(0)), 13u) << "region 13";
    EXPECT_EQ(mtOfficialTeamId(mtOfficialRecord(60)), 1u) << "region 1";
    EXPECT_EQ(mtOfficialTeamId(mtOfficialRecord(79)), 55u) << "region 55";
    OfficialRecord r = *mtOfficialRecord(0);
    const struct {
        uint16_t region;
        uint32_t team;
        const char* why;
    } kCases[] = {
        {0, 0, "the first national side"},
        {70, 65535, "a club's id is no nation's side"},
        {221, 65535, "a national selection of another nation"},
        {111, 65535, "an unknown region"},
        {65535, 65535, "no region at all"},
    };
    for (const auto& c : kCases) {
        r.region = c.region;
        EXPECT_EQ(mtOfficialTeamId(&r), c.team) << c.why;
    }
    {
        // A national side whose nation is not its id does not stand for the region.
        const uint16_t saved = dbTeamTable[13].nation;
        dbTeamTable[13].nation = 14;
        EXPECT_EQ(mtOfficialTeamId(mtOfficialRecord(0)), 65535u);
        dbTeamTable[13].nation = saved;
    }
    EXPECT_EQ(mtOfficialTeamId(nullptr), 65535u);
}

}  // namespace
