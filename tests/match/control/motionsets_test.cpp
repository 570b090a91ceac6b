// Extra motion sets: the kind of each extra id in the set slot 4 holds, and
// back, answered from whichever set is loaded at the call.
#include <gtest/gtest.h>

#include "match/control/motionsets.h"
#include "support/motiondata.h"

namespace {

// Boots generated motion files, loads one extra set at a time and checks the lookups from kind to
// id and from id to kind against fixed tables. Both lookups read whatever slot 4 holds at the
// call, so a set must be loaded before its answers mean anything, and 65535 stands for no answer.
// The later tests walk the whole range of sets, then change the slot and the file table between
// calls to show that no earlier answer lingers.
class ExtraSets : public MotionData {
protected:
    void SetUp() override { boot(generatedMotionFiles()); }
};

TEST_F(ExtraSets, KindsAndIdsOfTheLoadedSet) {
    struct Case {
        int set, kind;
        uint16_t id;
    };
    // An id means nothing without its set: 1482 is kind 5 in set 86, 68 in set 84 and 74 in set
    // 105. Rows with 65535 are kinds the set lacks, including the negative kind -1.
    const Case cases[] = {
        {86, 5, 1482},   {86, 4, 65535},  {86, 0, 65535},  {84, 68, 1482},  {84, 3, 1486},   {84, 33, 65535},
        {85, 33, 1485},  {85, 3, 1488},   {87, 9, 1498},   {91, 9, 1495},   {94, 14, 1496},  {94, 33, 1486},
        {99, 49, 1493},  {99, 42, 1482},  {100, 32, 1492}, {100, 33, 1487}, {105, 72, 1489}, {105, 74, 1482},
        {104, 63, 1487}, {90, 67, 1482},  {96, 63, 1482},  {103, 67, 1487}, {97, 26, 65535}, {98, 26, 1486},
        {105, 76, 1486}, {105, 77, 65535}, {105, -1, 65535},
    };
    for (const Case& c : cases) {
        loadSet(c.set);
        EXPECT_EQ(motExtraMotionForKind(c.kind), c.id) << "set " << c.set << " kind " << c.kind;
        // 65535 is shared by every missing kind, so it has no single kind to map back to.
        if (c.id != 65535) {
            EXPECT_EQ(motKindOfExtraMotion(c.id), c.kind) << "set " << c.set << " id " << c.id;
        }
    }
}

TEST_F(ExtraSets, KindThirtyThreeAcrossTheSets) {
    // 0: no motion of the kind in that set.
    const uint16_t want[MOT_SETS] = {0,    1485, 0,    1484, 1484, 1484, 1484, 0, 1484, 1484, 1486,
                                     1484, 1484, 0,    0,    0,    1487, 0,    0, 0,    0,    0};
    for (int pos = MOT_SET_FIRST; pos <= MOT_SET_LAST; pos++) {
        loadSet(pos);
        // The table starts at the first set, 84, so set 85 reads entry 1 and expects 1485, while
        // set 84 reads 0 and expects 65535.
        const uint16_t w = want[pos - MOT_SET_FIRST] ? want[pos - MOT_SET_FIRST] : 65535;
        EXPECT_EQ(motExtraMotionForKind(33), w) << "set " << pos;
    }
}

TEST_F(ExtraSets, EverySetPairsKindsAndIdsBothWaysAndNothingElse) {
    // Ids run without gaps from 1482, so a size fixes the last one: the first set's 5 motions are
    // 1482 to 1486.
    const int sizes[MOT_SETS] = {5, 7, 1, 17, 16, 16, 16, 14, 16, 17, 15, 17, 16, 9, 9, 12, 11, 10, 10, 10, 10, 8};
    for (int pos = MOT_SET_FIRST; pos <= MOT_SET_LAST; pos++) {
        loadSet(pos);
        int held = 0;
        for (int kind = 0; kind < MOT_KINDS; kind++) {
            const uint16_t id = motExtraMotionForKind(kind);
            if (id == 65535) continue;
            held++;
            EXPECT_EQ(motKindOfExtraMotion(id), kind) << "set " << pos;
            EXPECT_NE(sysMotionGetHeader(id), nullptr) << "set " << pos << " id " << id << " has no motion loaded";
        }
        EXPECT_EQ(held, sizes[pos - MOT_SET_FIRST]) << "set " << pos;
        // Twenty ids reach past the largest set, 17, so each set is also asked for ids beyond its
        // end.
        for (int id = MOTION_EXTRA_FIRST; id < MOTION_EXTRA_FIRST + 20; id++) {
            const int kind = motKindOfExtraMotion(uint16_t(id));
            const bool inSet = id - MOTION_EXTRA_FIRST < sizes[pos - MOT_SET_FIRST];
            EXPECT_EQ(kind != 65535, inSet) << "set " << pos << " id " << id;
            if (inSet) {
                EXPECT_EQ(motExtraMotionForKind(kind), id) << "set " << pos;
            }
        }
        for (int id : {0, 447, 1433, 1434, 1481}) EXPECT_EQ(motKindOfExtraMotion(uint16_t(id)), 65535) << id;
    }
}

TEST_F(ExtraSets, NoSetLoadedOrAFileOutsideTheSetsAnswersNone) {
    // Must come before any load, while slot 4 is still empty.
    EXPECT_EQ(motExtraMotionForKind(5), 65535) << "nothing in slot 4";
    EXPECT_EQ(motKindOfExtraMotion(1482), 65535);
    // Set 86's bytes under the files of the table's positions next to the sets.
    std::map<uint32_t, PackBytes> files = generatedMotionFiles();
    const PackBytes& set86 = files.at(sysMotionExtraFileTable[86]);
    for (int pos : {MOT_SET_FIRST - 1, MOT_SET_LAST + 1, 0, 159}) files[sysMotionExtraFileTable[pos]] = set86;
    boot(files);
    for (int pos : {MOT_SET_FIRST - 1, MOT_SET_LAST + 1, 0, 159}) {
        loadSet(pos);
        // Shows the motion itself is loaded, so the 65535 answers below come from the position
        // alone.
        ASSERT_NE(sysMotionGetHeader(1482), nullptr) << pos;
        EXPECT_EQ(motExtraMotionForKind(5), 65535) << "position " << pos;
        EXPECT_EQ(motKindOfExtraMotion(1482), 65535) << "position " << pos;
    }
    loadSet(86);
    ASSERT_EQ(motExtraMotionForKind(5), 1482);
    // Slot 4 keeps set 86; only the table that gives its position goes away.
    sysMotionBankSetFileTable(nullptr);
    EXPECT_EQ(motExtraMotionForKind(5), 65535) << "no file table: no position";
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    EXPECT_EQ(motExtraMotionForKind(5), 1482) << "answered again at once";
    loadSet(105);
    // Id 1482 exists in both sets, but its kind changes from 5 to 74 with the swap.
    EXPECT_EQ(motExtraMotionForKind(5), 65535) << "the set swapped between two calls";
    EXPECT_EQ(motKindOfExtraMotion(1482), 74);
    resRelease(4);
    EXPECT_EQ(motExtraMotionForKind(74), 65535) << "released";
}

}  // namespace
