// Motion move values: the tuned rows, the named zeros, the form of every
// value (whole numbers of 256 inside each table's range) and how many
// motions each table moves; ids outside a table read 0.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/ui.h"

namespace {

uint32_t low(int32_t id) { return sysMotionMoveValueLow(id); }
uint32_t high(int32_t id) { return sysMotionMoveValueHigh(id); }

TEST(MoveValues, TunedRows) {
    struct Case {
        uint32_t (*table)(int32_t);
        int32_t id;
        uint32_t value;
    };
    const Case kCases[] = {
        {low, 1, 2560},     {low, 2, 4608},     {low, 3, 4096},     {low, 4, 6656},     {low, 111, 256},
        {low, 451, 256},    {low, 677, 256},    {low, 681, 256},    {low, 953, 256},    {low, 955, 256},
        {low, 164, 10496},  {low, 683, 10496},  {low, 874, 13312},  {low, 352, 14848},  {low, 351, 16640},
        {high, 1007, 4352}, {high, 1008, 4864}, {high, 1010, 1792}, {high, 1011, 1792}, {high, 1012, 1792},
        {high, 1013, 1792}, {high, 1412, 8704}, {high, 1388, 8960}, {high, 1403, 8960},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.table(c.id), c.value) << c.id;
}

TEST(MoveValues, OutsideEachTableReadsNone) {
    const int32_t kLowOut[] = {-1, 1007, 1388, 1433, 1434, INT32_MIN, INT32_MAX};
    for (int32_t id : kLowOut) EXPECT_EQ(low(id), 0u) << id;
    const int32_t kHighOut[] = {-1, 0, 1, 351, 749, 1006, 1434, INT32_MIN, INT32_MAX};
    for (int32_t id : kHighOut) EXPECT_EQ(high(id), 0u) << id;
}

TEST(MoveValues, NamedZeros) {
    struct Range {
        uint32_t (*table)(int32_t);
        int32_t first, last;
    };
    const Range kZeros[] = {{low, 0, 0},         {low, 16, 16},       {low, 25, 25},       {low, 400, 418},
                            {low, 519, 540},     {low, 1001, 1006},   {high, 1014, 1014},  {high, 1018, 1018},
                            {high, 1310, 1312},  {high, 1325, 1332},  {high, 1426, 1433}};
    for (const Range& r : kZeros)
        for (int32_t id = r.first; id <= r.last; id++) EXPECT_EQ(r.table(id), 0u) << id;
    // The ids just past the named ranges move.
    const int32_t kLowMoving[] = {15, 17, 24, 26, 399, 419, 518, 541, 1000};
    for (int32_t id : kLowMoving) EXPECT_NE(low(id), 0u) << id;
    const int32_t kHighMoving[] = {1013, 1324, 1333, 1425};
    for (int32_t id : kHighMoving) EXPECT_NE(high(id), 0u) << id;
}

// Every value is a whole number from 1 to the table's largest, times 256;
// the low table moves 922 motions, the high table 379.
TEST(MoveValues, FormAndCountOfEveryRow) {
    struct Table {
        uint32_t (*table)(int32_t);
        int32_t first, last;
        uint32_t largest;
        int moving;
    };
    const Table kTables[] = {{low, 0, 1006, 65, 922}, {high, 1007, 1433, 35, 379}};
    for (const Table& t : kTables) {
        int moving = 0;
        uint32_t most = 0;
        for (int32_t id = t.first; id <= t.last; id++) {
            const uint32_t v = t.table(id);
            if (!v) continue;
            moving++;
            EXPECT_EQ(v & 0xFFu, 0u) << id;
            EXPECT_GE(v >> 8, 1u) << id;
            EXPECT_LE(v >> 8, t.largest) << id;
            if (v > most) most = v;
        }
        EXPECT_EQ(moving, t.moving) << t.first;
        EXPECT_EQ(most, t.largest << 8) << t.first;
    }
}

}  // namespace
