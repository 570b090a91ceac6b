// Person snapshots: what a person's 28 bytes carry, how the quantising
// reads back, and what store and apply do to the table and the person.
#include <gtest/gtest.h>

#include <cstring>

#include "match/core/person.h"
#include "net/transport/snapshot.h"
#include "runtime/motion.h"

namespace {

// Fills the global entry mtPersons[7] with known values and lends it a motion control of its own.
// The object has to outlive the calls under test, because the entry points at ctrl.
struct Person {
    MotionCtrl ctrl{};
    PersonRecord* p = &mtPersons[7];
    Person() {
        // The snapshot table is global too; starting from zero lets a test tell a stored entry
        // from an untouched one.
        netSnapshotReset();
        std::memset(p, 0, sizeof *p);
        p->index = 7;
        p->motion = &ctrl;
        p->pos[0] = 100.0f;
        p->pos[1] = -10.0f;
        p->pos[2] = -100.0f;
        p->targetX = 13465.0f;
        p->targetZ = -8729.0f;
        // This angle and the next are above 0x7FFF, so they turn negative in a signed 16-bit field
        // and show whether the bits survive.
        p->facing = 0xC123;
        p->moveDir = 0x8001;
        p->wantDir = 0x4000;
        p->turnRate = 768;
        p->runSpeed = 2048;
        p->storedAngles[0] = 0xF000;
        ctrl.motionId = 1161;
        ctrl.frame = 12.75f;
    }
    // Zeroing the entry also drops its pointer to ctrl, which would otherwise dangle in the global
    // table.
    ~Person() { std::memset(p, 0, sizeof *p); }
};

// Reads low byte first; the cast brings the sign back. Bytes 0xD9 0xFF join to 0xFFD9, which is
// -39.
int16_t at(const uint8_t* b, int offset) { return int16_t(b[offset] | b[offset + 1] << 8); }

TEST(PersonSnapshot, PacksThirteenValuesAndTheStateByte) {
    Person t;
    uint8_t out[28];
    // A filler other than zero, so that a 0 in the spare byte proves it was written.
    std::memset(out, 0xAA, sizeof out);
    // The last two arguments are store and apply. With both off, packing may change nothing but
    // out.
    netPackPerson(out, 7, 0, 0);
    // Places are scaled by 0.390625, which is 1 / 2.56, and cut toward zero: 13465 gives 5259.77,
    // so 5259, and -8729 gives -3409.77, so -3409. The height -10 x 1.5625 = -15.625 becomes -15.
    struct Field {
        int offset;
        int16_t value;
        const char* what;
    } fields[] = {
        {0, 39, "x 100 x 0.390625, truncated"},
        {2, -39, "z -100 toward zero"},
        {4, 5259, "target x 13465"},
        {6, -3409, "target z -8729"},
        {8, -15, "height -10 x 1.5625"},
        {10, int16_t(0xC123), "facing"},
        {12, int16_t(0x8001), "movement direction"},
        {14, 0x4000, "wanted direction"},
        {16, 768, "turn rate"},
        {18, 1161, "motion id"},
        {20, 2048, "run speed"},
        {22, 12, "motion frame as a whole number"},
        {24, int16_t(0xF000), "stored angle"},
    };
    for (const Field& f : fields) EXPECT_EQ(at(out, f.offset), f.value) << f.what;
    EXPECT_EQ(out[26], 0xC1) << "the state byte: the facing's high byte";
    EXPECT_EQ(out[27], 0) << "the spare byte is cleared";
    NetPersonSnapshot none{};
    EXPECT_EQ(std::memcmp(&netPersonSnapshots[7], &none, sizeof none), 0) << "without store the table stays";
    EXPECT_FLOAT_EQ(t.p->pos[0], 100.0f) << "without apply the person stays";
}

TEST(PersonSnapshot, StoreKeepsTheEntryAndApplyLeavesTheQuantisedPlace) {
    Person t;
    t.p->runSpeed = 40000;  // beyond 16 bits: the nearest value that fits
    uint8_t out[28];
    netPackPerson(out, 7, 1, 1);
    // The stored entry has the same 28 bytes as the packed output, so the table layout and the
    // wire layout must stay alike.
    EXPECT_EQ(std::memcmp(&netPersonSnapshots[7], out, 28), 0);
    EXPECT_EQ(netPersonSnapshots[7].runSpeed, 32767);
    EXPECT_FLOAT_EQ(t.p->pos[0], 99.84f) << "39 x 2.56: what the peer reads";
    EXPECT_FLOAT_EQ(t.p->pos[2], -99.84f);
    EXPECT_FLOAT_EQ(t.p->pos[1], -9.6f) << "-15 x 0.64";
    // 5259 x 2.56 = 13463.04, so almost 2 units of 13465 are lost. Applying the loss here keeps
    // this side equal to what the peer computes.
    EXPECT_FLOAT_EQ(t.p->targetX, 5259 * 2.56f);
    EXPECT_FLOAT_EQ(t.p->targetZ, -3409 * 2.56f);
    EXPECT_EQ(t.p->facing, 0xC123) << "apply writes back only place, target and height";
    // The limit of 32767 holds for the packed value; the live speed keeps its 40000.
    EXPECT_EQ(t.p->runSpeed, 40000);
    netPackPerson(out, 23, 1, 1);  // no such person: nothing happens
    netPackPerson(out, -1, 1, 1);
}

TEST(PersonSnapshot, UnpackSetsThePersonButNotItsMotion) {
    Person t;
    NetPersonSnapshot s{};
    s.posX = -5260;
    s.posZ = 3410;
    s.targetX = 100;
    s.targetZ = -100;
    s.height = 50;
    s.facing = 0x1234;
    // 0x9000 does not fit a positive 16-bit value and is held as -28672; unpacking must give the
    // unsigned angle back.
    s.moveDir = int16_t(0x9000);
    s.wantDir = 0x2000;
    s.turnRate = 512;
    s.motion = 447;
    s.runSpeed = 1280;
    s.frame = 30;
    s.storedAngle = 0x0F00;
    netUnpackPerson(t.p, s, 0);
    EXPECT_FLOAT_EQ(t.p->pos[0], -5260 * 2.56f);
    EXPECT_FLOAT_EQ(t.p->pos[2], 3410 * 2.56f);
    EXPECT_FLOAT_EQ(t.p->pos[1], 50 * 0.64f);
    EXPECT_FLOAT_EQ(t.p->targetX, 256.0f);
    EXPECT_FLOAT_EQ(t.p->targetZ, -256.0f);
    EXPECT_EQ(t.p->facing, 0x1234);
    EXPECT_EQ(t.p->moveDir, 0x9000);
    EXPECT_EQ(t.p->wantDir, 0x2000);
    EXPECT_EQ(t.p->turnRate, 512);
    EXPECT_EQ(t.p->runSpeed, 1280);
    EXPECT_EQ(t.p->storedAngles[0], 0x0F00);
    // The snapshot carried motion 447 and frame 30, yet the control keeps the values from the
    // fixture.
    EXPECT_EQ(t.ctrl.motionId, 1161) << "the caller starts the motion";
    EXPECT_FLOAT_EQ(t.ctrl.frame, 12.75f);
    EXPECT_EQ(netPersonSnapshots[7].posX, 0) << "without store";
    netUnpackPerson(t.p, s, 1);
    EXPECT_EQ(std::memcmp(&netPersonSnapshots[7], &s, sizeof s), 0) << "stored as the person's own entry";
    // The neighbouring entry stays zero, so the store hit one place.
    EXPECT_EQ(netPersonSnapshots[6].posX, 0);
}

// Each person's x and z come from his own entry, and only they: height,
// facing and target stay; a save area keeps the old ones to restore.
TEST(PersonSnapshot, PositionsFromTheTableAreSavedAndRestored) {
    // This test overwrites the whole person table, so it copies the table first and puts it back
    // at the end.
    netSnapshotReset();
    PersonRecord saved[NET_SNAPSHOTS];
    std::memcpy(saved, mtPersons, sizeof saved);
    for (int i = 0; i < NET_SNAPSHOTS; i++) {
        // Every person gets different numbers, so a value taken from the wrong index shows up.
        mtPersons[i].pos[0] = float(10 * i) + 0.5f;
        mtPersons[i].pos[1] = -3.0f;
        mtPersons[i].pos[2] = float(-20 * i) - 0.25f;
        mtPersons[i].facing = uint16_t(0x100 * i);
        netPersonSnapshots[i].posX = int16_t(100 + i);
        netPersonSnapshots[i].posZ = int16_t(-200 - i);
        // Facing and height differ from the persons' own, to show if more than x and z were taken
        // over.
        netPersonSnapshots[i].facing = 0x7777;
        netPersonSnapshots[i].height = 99;
    }
    // Two floats per person, x at 2 x i and z at 2 x i + 1; a smaller area would be overrun.
    float area[2 * NET_SNAPSHOTS];
    netSetPositionsFromSnapshots(area);
    for (int i = 0; i < NET_SNAPSHOTS; i++) {
        EXPECT_FLOAT_EQ(mtPersons[i].pos[0], float(100 + i) * 2.56f) << i;
        EXPECT_FLOAT_EQ(mtPersons[i].pos[2], float(-200 - i) * 2.56f) << i;
        EXPECT_FLOAT_EQ(mtPersons[i].pos[1], -3.0f) << i;
        EXPECT_EQ(mtPersons[i].facing, 0x100 * i) << i;
        EXPECT_FLOAT_EQ(area[2 * i], float(10 * i) + 0.5f) << i;
        EXPECT_FLOAT_EQ(area[2 * i + 1], float(-20 * i) - 0.25f) << i;
    }
    // The area holds the plain floats, so restoring brings back 10.5 itself and not a multiple of
    // 2.56.
    netRestorePositions(area);
    for (int i = 0; i < NET_SNAPSHOTS; i++) {
        EXPECT_FLOAT_EQ(mtPersons[i].pos[0], float(10 * i) + 0.5f) << i;
        EXPECT_FLOAT_EQ(mtPersons[i].pos[2], float(-20 * i) - 0.25f) << i;
    }
    netSetPositionsFromSnapshots(nullptr);  // no save area: set all the same
    // The last person, 22, has the entry 100 + 22 = 122, so the pass reaches the end of the table.
    EXPECT_FLOAT_EQ(mtPersons[22].pos[0], 122 * 2.56f);
    std::memcpy(mtPersons, saved, sizeof saved);
    netSnapshotReset();
}

}  // namespace
