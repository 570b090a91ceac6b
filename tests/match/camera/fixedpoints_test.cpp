/*
 * Checks three camera helpers against hand-written values: the lookup of a fixed camera point, the
 * answer of the idle phase, and the step that moves an event cursor round a ring of 100 records.
 * The lookup answers z as an integer and fills an out array. The cursor step reads recRing at the
 * new position and runs an entry handler, which the tests see through recInterimEntryCalls.
 */
#include "match/camera/fixedpoints.h"

#include <gtest/gtest.h>

#include "match/camera/records/eventwalker.h"

extern uint32_t recInterimEntryCalls[2];

namespace {

struct PointCase {
    uint32_t n;
    float x, y, z;
};
constexpr PointCase kPoints[] = {
    {0, 0, -5000, 16640},   {2, 0, -358, 10240},      {5, -9344, -410, 9984}, {7, -19968, -3000, 0},
    {10, -15000, -1100, 0}, {13, 14976, -410, 5120}, {16, 12000, -200, 9000}, {17, 0, -1, 0},
    {18, 160, 0, 0},
};

TEST(CamFixedPoint, TableEntriesAsFloatsAndZAnswered) {
    for (const PointCase& c : kPoints) {
        // These start values match no table entry, so an axis left unwritten fails.
        float out[3] = {1, 2, 3};
        EXPECT_EQ(camFixedPoint(c.n, out), int32_t(c.z)) << "point " << c.n;
        EXPECT_EQ(out[0], c.x) << "point " << c.n;
        EXPECT_EQ(out[1], c.y) << "point " << c.n;
        EXPECT_EQ(out[2], c.z) << "point " << c.n;
    }
}

TEST(CamFixedPoint, PointPastTableLeavesOutUntouched) {
    // 19 is the first index past point 18; 0xFFFFFFFF would slip under the limit if it were
    // compared as a signed -1.
    for (uint32_t n : {19u, 255u, 0xFFFFFFFFu}) {
        float out[3] = {1.5f, 2.5f, 3.5f};
        EXPECT_EQ(camFixedPoint(n, out), 0) << n;
        EXPECT_EQ(out[0], 1.5f) << n;
        EXPECT_EQ(out[1], 2.5f) << n;
        EXPECT_EQ(out[2], 3.5f) << n;
    }
}

TEST(EvPhaseIdle, ZeroOnlyForNonzero) {
    EXPECT_EQ(evPhaseIdle(1), 0);
    EXPECT_EQ(evPhaseIdle(-7), 0);
    EXPECT_EQ(evPhaseIdle(0), -1);
}

struct StepCase {
    uint16_t pos, step;
    uint32_t mode;
    uint16_t wantPos, wantStep;
    const char* what;
};
// Mode 2 moves by half the step, rounded down, and keeps the rest: 7 moves 3 and leaves 4.
constexpr StepCase kSteps[] = {
    {10, 5, 1, 15, 0, "whole step"},
    {98, 5, 1, 3, 0, "wraps past 99"},
    {99, 1, 1, 0, 0, "99 to 0"},
    {10, 7, 2, 13, 4, "half step, the rest kept"},
    {10, 1, 2, 10, 1, "half of 1 moves nothing"},
    {97, 8, 2, 1, 4, "half step wraps"},
};

TEST(EvCursorStep, MovesWrapsAndHalves) {
    for (const StepCase& c : kSteps) {
        for (MatchEventRecord& e : recRing.rec) e = {};
        // The other records are zeroed, so entryFlag 1 shows that the record at the new position
        // was read.
        recRing.rec[c.wantPos].team = 3;  // bit 0 read
        EventCursor cur{};
        cur.pos = c.pos;
        cur.step = c.step;
        cur.handler = 1;
        const uint32_t before = recInterimEntryCalls[1];
        evCursorStep(&cur, c.mode);
        EXPECT_EQ(cur.pos, c.wantPos) << c.what;
        EXPECT_EQ(cur.current, c.wantPos) << c.what;
        EXPECT_EQ(cur.step, c.wantStep) << c.what;
        EXPECT_EQ(cur.prevPos, c.pos) << c.what;
        EXPECT_EQ(cur.newPos, c.wantPos) << c.what;
        EXPECT_EQ(cur.phase, 1) << c.what;
        EXPECT_EQ(cur.entryFlag, 1) << c.what;
        EXPECT_EQ(recInterimEntryCalls[1], before + 1) << c.what;
    }
}

TEST(EvCursorStep, NullOrOtherModeDoesNothing) {
    evCursorStep(nullptr, 1);
    for (uint32_t mode : {0u, 3u, 255u}) {
        EventCursor cur{};
        cur.pos = 4;
        cur.step = 6;
        evCursorStep(&cur, mode);
        EXPECT_EQ(cur.pos, 4) << mode;
        EXPECT_EQ(cur.step, 6) << mode;
        EXPECT_EQ(cur.phase, 0) << mode;
    }
}

}  // namespace
