/*
 * Checks how the client of a network match takes over the host's snapshots and glides its own
 * persons and ball towards them. A snapshot body of one of five kinds goes through its apply
 * function, which fills the targets, errors and blend percents in mtSnapPerson and mtSnapBall;
 * mtSnapClientSituation then works the errors off frame by frame. The NetClient tests build bodies
 * byte by byte, while the HostToClient tests let the host's send functions write them and feed the
 * traced packet back. Almost everything lives in globals, so the fixtures must rebuild the state
 * before each case.
 */
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/motionctl.h"
#include "match/core/netclient.h"
#include "match/core/netcorrect.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "net/transport/netstate.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "platform/host/system.h"
#include "render/fade.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/match.h"

namespace {

// Writes the low byte first and drops everything above 16 bits, so -50 becomes 0xCE, 0xFF. The
// vector is not grown: at + 1 must already lie inside it.
void put16(std::vector<uint8_t>& b, uint32_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
// Low half first; put16 cuts v down by itself. 777 is written as 09 03 00 00.
void put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) {
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

// The fade level decides how a snapshot is taken: at 128 the persons are corrected step by step,
// at 0 the first snapshot may place them at once.
void pictureClear() { grFadeSetLevel(128.0f); }
void pictureCovered() { grFadeSetLevel(0.0f); }

// The client of a network match: every person on the pitch, the picture clear.
struct NetClient : ::testing::Test {
    // Tests with case tables call this again inside their loops, so it has to restore everything a
    // case may have changed and cannot count on running once per test.
    void SetUp() override {
        c9Reset();
        mtMatchStateReset();
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].index = uint8_t(i);
            mtPersons[i].motion = mtMotionCtrl(i);
            mtPersons[i].motion->active = 1;
        }
        // The bodies below name motion 300 at frame 20, so the bank has to know that id and give
        // it more than 20 frames. 301 serves as a second valid motion.
        sysMotionBankPtr->frameCount[300] = 100;
        sysMotionBankPtr->frameCount[301] = 100;
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        pictureClear();
        // The same id 2 is passed by raiseOwnEvent; the two must agree for a raised event to count
        // as this client's own.
        netGetLocalNode()->playerId = 2;
        netInitEventMasks(&netEvents);
    }
    void raiseOwnEvent(uint32_t bit) { netRaiseEvent(&netEvents, 0, 2, bit, 1, 0); }
};

using ApplyFn = int (*)(const uint8_t*, uint32_t);

// Where each kind carries its blocks and bytes, and the units per count.
struct KindCase {
    const char* name;
    ApplyFn apply;
    // ball and persons are byte offsets of the two blocks in the body. The ball block takes 32
    // bytes and the persons follow it directly, as in kind A with 20 and 52.
    uint32_t size, ball, persons;
    // The compact persons block leads with a 16-byte head for motions and has z before x; the full
    // block carries a motion word and a frame for each of the 23 persons.
    bool compact;
    // scale holds for the persons' x and z, ballScale for all three axes of the ball. Heights and
    // velocities of persons have steps of their own that are the same in each kind.
    float scale, ballScale;
    int holder;      // -1: the kind carries none
    // Offset of the byte that names the person controlled by pad record 0.
    uint32_t controlled;
};
const KindCase kKinds[] = {
    {"A", mtSnapApplyA, MT_SNAP_SIZE_A, 20, 52, false, 0.64f, 0.64f, 18, 8},
    {"B", mtSnapApplyB, MT_SNAP_SIZE_B, 60, 92, true, 0.64f, 0.64f, 16, 19},
    {"C", mtSnapApplyC, MT_SNAP_SIZE_C, 36, 68, true, 2.56f, 0.64f, 15, 19},
    {"D", mtSnapApplyD, MT_SNAP_SIZE_D, 24, 56, false, 2.56f, 0.64f, 16, 17},
    {"E", mtSnapApplyE, MT_SNAP_SIZE_E, 72, 104, false, 2.56f, 2.56f, -1, 10},
};

constexpr int kP = 5;  // the person the bodies describe

// A body of the kind with person 5 (controlled by record 0) and the ball.
std::vector<uint8_t> makeBody(const KindCase& k) {
    // Everything not written stays 0, which the decoder still reads as data: a zero person byte
    // names person 0, not nobody.
    std::vector<uint8_t> b(k.size, 0);
    put32(b, k.ball + 0, 777);  // peer frame
    put16(b, k.ball + 12, uint16_t(1000));
    put16(b, k.ball + 14, uint16_t(-50));
    put16(b, k.ball + 16, uint16_t(-2000));
    put16(b, k.ball + 20, 0x1234);
    b[k.ball + 25] = BALL_ROLLING;
    b[k.ball + 30] = 9;
    const uint32_t p = k.persons;
    // The arrays are 23 long, so the offsets follow from the element size: in the compact block z
    // starts at 16, x at 16 + 46 = 62, heights at 62 + 46 = 108, and each byte array is 23 further
    // on.
    if (k.compact) {
        put16(b, p + 16 + 2 * kP, uint16_t(-50));  // z
        put16(b, p + 62 + 2 * kP, 100);            // x
        b[p + 108 + kP] = 10;
        b[p + 131 + kP] = 8;
        b[p + 154 + kP] = uint8_t(-8);
        b[p + 177 + kP] = 0x40;
        // No person index here: the motion sits in the head, and person 5 gets it because the
        // controlled byte written below names him for record 0. The top bit is the mirror flag and
        // the rest is the motion id.
        put16(b, p + 0, 0x8000 | 300);
        put16(b, p + 8, 20);
    } else {
        // The full block indexes by person: motion words from 0, frames from 46, x from 92, z from
        // 138, then byte arrays from 184 on.
        put16(b, p + 2 * kP, 0x8000 | 300);
        put16(b, p + 46 + 2 * kP, 20);
        put16(b, p + 92 + 2 * kP, 100);            // x
        put16(b, p + 138 + 2 * kP, uint16_t(-50)); // z
        b[p + 184 + kP] = 10;
        b[p + 207 + kP] = 8;
        b[p + 230 + kP] = uint8_t(-8);
        b[p + 253 + kP] = 0x40;
    }
    b[k.controlled] = kP;
    // A holder of -1 has to be skipped, since as an unsigned offset it would point far beyond the
    // body.
    if (k.holder >= 0) b[uint32_t(k.holder)] = 7;
    return b;
}

TEST_F(NetClient, EachSnapshotKindDecodesAtItsOffsetsWithItsScales) {
    for (const KindCase& k : kKinds) {
        SetUp();
        std::vector<uint8_t> b = makeBody(k);
        ASSERT_EQ(k.apply(b.data(), uint32_t(b.size())), 0) << k.name;
        EXPECT_FLOAT_EQ(mtSnapPerson.target[kP][0], 100 * k.scale) << k.name;
        // The height byte counts upwards in steps of 2.56 while y points down, so 10 becomes
        // -25.6.
        EXPECT_FLOAT_EQ(mtSnapPerson.target[kP][1], -25.6f) << k.name;
        EXPECT_FLOAT_EQ(mtSnapPerson.target[kP][2], -50 * k.scale) << k.name;
        // Velocity bytes are signed with 0.64 to the count: 8 gives 5.12 and -8 gives -5.12.
        EXPECT_FLOAT_EQ(mtSnapPerson.targetVel[kP][0], 5.12f) << k.name;
        EXPECT_FLOAT_EQ(mtSnapPerson.targetVel[kP][1], -5.12f) << k.name;
        // Only the high byte of the facing is sent, so 0x40 comes back as 0x4000 and finer turns
        // are lost.
        EXPECT_EQ(mtSnapPerson.targetFacing[kP], 0x4000) << k.name;
        // The picture is clear: the person is corrected over the next frames, not moved.
        EXPECT_FLOAT_EQ(mtPersons[kP].pos[0], 0.0f) << k.name;
        // The person stands at 0, so the whole target is still open as error.
        EXPECT_FLOAT_EQ(mtSnapPerson.error[kP][0], 100 * k.scale) << k.name;
        const MotionCtrl* c = mtPersons[kP].motion;
        EXPECT_EQ(c->motionId, 300) << k.name;
        EXPECT_FLOAT_EQ(c->frame, 20.0f) << k.name;
        EXPECT_EQ(c->mirror, 1) << k.name;
        // The first snapshot puts the ball at its place at once.
        EXPECT_FLOAT_EQ(mtBall->pos[0], 1000 * k.ballScale) << k.name;
        EXPECT_FLOAT_EQ(mtBall->pos[1], -50 * k.ballScale) << k.name;
        EXPECT_FLOAT_EQ(mtBall->pos[2], -2000 * k.ballScale) << k.name;
        EXPECT_EQ(mtBall->state, BALL_ROLLING) << k.name;
        EXPECT_EQ(mtBall->dir, 0x1234) << k.name;
        EXPECT_EQ(mtPlayCase->current.person, 9) << k.name;
        EXPECT_EQ(PadControlRecords[0].person, kP) << k.name;
        if (k.holder >= 0) {
            EXPECT_EQ(BallHolder, 7) << k.name;
        }
        EXPECT_EQ(mtSnapClient.peerFrame, 777u) << k.name;
        EXPECT_EQ(mtSnapClient.framesSince, 0) << k.name;
        EXPECT_EQ(mtSnapBall.applied, 1) << k.name;
        // One byte short of the kind's length is refused before anything is read.
        SetUp();
        // The return value alone would not show a half-applied body, so the received count and the
        // ball are checked too.
        EXPECT_EQ(k.apply(b.data(), uint32_t(b.size() - 1)), -1) << k.name;
        EXPECT_EQ(mtSnapClient.received, 0u) << k.name;
        EXPECT_FLOAT_EQ(mtBall->pos[0], 0.0f) << k.name;
    }
}

TEST_F(NetClient, OnlyTheFirstSnapshotUnderACoveredPictureIsTakenAtOnce) {
    pictureCovered();
    std::vector<uint8_t> b = makeBody(kKinds[0]);
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    // 100 counts of 0.64 each.
    EXPECT_FLOAT_EQ(mtPersons[kP].pos[0], 64.0f);
    EXPECT_FLOAT_EQ(mtSnapPerson.error[kP][0], 0.0f);
    EXPECT_EQ(mtPersons[kP].facing, 0x4000);
    // Moved away by hand, so that a second placement would be visible.
    mtPersons[kP].pos[0] = 0.0f;
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    EXPECT_FLOAT_EQ(mtPersons[kP].pos[0], 0.0f) << "the latch lets one through";
    // The picture clears and covers again: the latch opens for one more.
    pictureClear();
    // A snapshot under a clear picture only sets an error and leaves x at 0. The 64 at the end can
    // therefore come only from the covered one after it.
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    pictureCovered();
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    EXPECT_FLOAT_EQ(mtPersons[kP].pos[0], 64.0f);
}

TEST_F(NetClient, KindHeaderBytesReachTheMatch) {
    // B: landing points, action states of all 23 with their steps cleared,
    // defending bytes, and the kicker pair in open play.
    std::vector<uint8_t> b = makeBody(kKinds[1]);
    put16(b, 8, uint16_t(-300));
    put16(b, 14, 4000);
    // States 100 to 122, one for each person, so a shift by a single index fails.
    for (int i = 0; i < MT_PERSONS; i++) b[23 + i] = uint8_t(100 + i);
    b[46] = 1;
    b[54] = 4;
    b[55] = 15;
    b[56] = 6;
    b[57] = 255;
    // A step left over from the old state would make the new state resume in the middle, so taking
    // over a state has to reset it.
    mtPersons[3].actionStep = 9;
    mtSnapApplyB(b.data(), uint32_t(b.size()));
    EXPECT_EQ(BallLandingPoint[0], -300);
    EXPECT_EQ(KickLandingPoint[1], 4000);
    for (int i = 0; i < MT_PERSONS; i++) EXPECT_EQ(mtPersons[i].actionState, 100 + i) << i;
    EXPECT_EQ(mtPersons[3].actionStep, 0);
    EXPECT_EQ(SideOutOfPossession[0], 1);
    EXPECT_EQ(SetPieceKicker, 4);
    EXPECT_EQ(SetPiecePartner, 15);
    EXPECT_EQ(LastToucherHistory[0], 6);
    EXPECT_EQ(LastToucherHistory[1], 255);
    // Outside open play the kicker pair stays the client's own.
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    // 8 differs from the 4 already taken, so the kicker shows whether the byte was used.
    b[54] = 8;
    mtSnapApplyB(b.data(), uint32_t(b.size()));
    EXPECT_EQ(SetPieceKicker, 4);

    // E: the shared seed, the shoot-out's kick-step timer, the host's step and the flags.
    SetUp();
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
    mtSetSeqState(SEQ_2_STEP, 5);
    std::vector<uint8_t> e = makeBody(kKinds[4]);
    put16(e, 2, 0xBEEF);
    put32(e, 4, 0x11223344);  // the send time must not leak into the seed
    put16(e, 8, 90);          // three seconds in thirtieths
    e[61] = 6;
    e[66] = 1;
    // 0x0B sets bits 0, 1 and 3 and leaves bit 2 clear; the recording word is expected to stay 0.
    e[67] = 0x0B;             // replay available, end flag, kick taken
    e[69] = 12;
    mtSnapApplyE(e.data(), uint32_t(e.size()));
    EXPECT_EQ(mtGetRandomSeed(), 0xBEEFu);
    // The timer counts sixtieths of a second and the packet thirtieths, so 90 becomes 180.
    EXPECT_EQ(mtSituationTimer, 180u);
    // The local step was 5: the host's 6 goes into netPeerSeq, apart from the client's own
    // sequence.
    EXPECT_EQ(netPeerSeq[2], 6);
    EXPECT_EQ(mtShootoutResult, 1);
    EXPECT_EQ(mtReplayAvailable, 1);
    EXPECT_EQ(mtShootout.endFlag, 1);
    EXPECT_EQ(penaltyShootoutKick, 1);
    EXPECT_EQ(mtReplayRecording, 0);
    EXPECT_EQ(LastToucherHistory[0], 12);
}

// Peer bytes that would index past the persons, or a motion past the bank.
struct BadByte {
    const char* what;
    uint32_t kind;  // index into kKinds
    uint32_t at;
    uint8_t value;
};
// Valid persons are 0 to 22, so 23 is the first value out of range and the larger ones catch a
// check that tests only for equality. The last row adds the kicker's offset 30 to kind A's ball
// block at 20.
const BadByte kBadBytes[] = {
    {"A holder", 0, 18, 23},          {"A holder", 0, 18, 200},
    {"A controlled person", 0, 8, 40}, {"B kicker", 1, 54, 23},
    {"B opponent", 1, 55, 99},        {"B toucher", 1, 56, 77},
    {"C holder", 2, 15, 254},         {"C controlled person", 2, 19, 24},
    {"D controlled person", 3, 17, 23}, {"E toucher", 4, 69, 23},
    {"A ball kicker", 0, 20 + 30, 23},
};

TEST_F(NetClient, OutOfRangePeerBytesAreIgnored) {
    for (const BadByte& c : kBadBytes) {
        SetUp();
        const KindCase& k = kKinds[c.kind];
        // The body below repeats these values, so any change found afterwards was caused by the
        // bad byte.
        BallHolder = 3;
        SetPieceKicker = SetPiecePartner = 2;
        LastToucherHistory[0] = 2;
        PadControlRecords[0].person = 2;
        mtPlayCase->current.person = 2;
        // A body that repeats what the client has, but for the one bad byte.
        std::vector<uint8_t> b = makeBody(k);
        if (k.holder >= 0) b[uint32_t(k.holder)] = 3;
        b[k.controlled] = 2;
        b[k.ball + 30] = 2;
        // makeBody leaves these bytes at 0, which is a valid person and would overwrite the 2 set
        // above.
        if (c.kind == 1) b[54] = b[55] = b[56] = 2;
        if (c.kind == 4) b[69] = 2;
        // Written last, as it replaces one of the repeated values.
        b[c.at] = c.value;
        // A bad byte costs only its own field: the body as a whole is still accepted.
        ASSERT_EQ(k.apply(b.data(), uint32_t(b.size())), 0) << c.what;
        EXPECT_EQ(BallHolder, 3) << c.what;
        EXPECT_EQ(SetPieceKicker, 2) << c.what;
        EXPECT_EQ(SetPiecePartner, 2) << c.what;
        EXPECT_EQ(LastToucherHistory[0], 2) << c.what;
        EXPECT_EQ(PadControlRecords[0].person, 2) << c.what;
        EXPECT_EQ(mtPlayCase->current.person, 2) << c.what;
    }
    // A motion id past the bank leaves the person's motion alone.
    SetUp();
    // Started beforehand, so that an ignored id can be told from a motion that fell back to 0.
    sysMotionStart(mtPersons[kP].motion, 301, 0);
    std::vector<uint8_t> b = makeBody(kKinds[0]);
    // The top bit is clear, so this is id 32767 without mirroring.
    put16(b, 52 + 2 * kP, 0x7fff);
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    EXPECT_EQ(mtPersons[kP].motion->motionId, 301);
    // Squad lookups outside the two teams and 32 slots find nobody.
    mtPersons[4].team = 1;
    mtPersons[4].squadSlot = 31;
    EXPECT_EQ(mtSnapFindPerson(1, 31), 4);
    // Each pair breaks one limit and keeps the other valid: team 2 or -1, slot 32 or -1.
    for (auto ts : {std::pair{2, 0}, std::pair{-1, 0}, std::pair{0, 32}, std::pair{1, -1}})
        EXPECT_EQ(mtSnapFindPerson(ts.first, ts.second), MT_PERSON_NONE) << ts.first << "," << ts.second;
}

TEST_F(NetClient, ABallStateOfMinusOneLeavesTheBallUntouched) {
    mtBall->pos[0] = 11.0f;
    mtBall->state = BALL_FLIGHT;
    mtBall->dir = 77;
    mtPlayCase->current.person = 3;
    std::vector<uint8_t> b = makeBody(kKinds[0]);
    // Byte 25 of the ball block is the state; 255 read as a signed byte is -1.
    b[20 + 25] = 255;
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    EXPECT_FLOAT_EQ(mtBall->pos[0], 11.0f);
    EXPECT_EQ(mtBall->state, BALL_FLIGHT);
    EXPECT_EQ(mtBall->dir, 77);
    EXPECT_EQ(mtPlayCase->current.person, 3);
    // Without a ball in the snapshot the flag stays down, so the next one that has a ball still
    // counts as the first.
    EXPECT_EQ(mtSnapBall.applied, 0);
    EXPECT_FLOAT_EQ(mtSnapPerson.target[kP][0], 64.0f) << "the persons still apply";
}

// Errors against the blend percent: 28 units (784 squared) is the line.
struct BlendCase {
    float ex, ey, ez;
    float pct;
};
// The squared length over all three axes is compared, and exactly 28 still gives the lower
// percent. 20 and 20 make 400 + 400 = 800, above 784, though neither axis alone passes; -29 in
// height gives 841, so y counts as well.
const BlendCase kBlends[] = {
    {0, 0, 0, 22.5f},   {27, 0, 0, 22.5f},  {28, 0, 0, 22.5f}, {0, 0, -28, 22.5f},
    {28.1f, 0, 0, 25.0f}, {20, 0, 20, 25.0f}, {0, -29, 0, 25.0f}, {300, 0, 0, 25.0f},
};

TEST_F(NetClient, BlendFractionByErrorAndTheShareOfOneFrame) {
    for (const BlendCase& c : kBlends) {
        SetUp();
        PersonRecord& p = mtPersons[kP];
        p.pos[0] = 100.0f;
        // Well above the ground, so the ground clamp has no part in the heights checked below.
        p.pos[1] = -200.0f;
        p.pos[2] = 50.0f;
        // Velocity and lateness are 0, which makes the target exactly position plus error.
        mtSnapPersonTarget(kP, 100.0f + c.ex, -200.0f + c.ey, 50.0f + c.ez, 0, 0, 0, 0.0f);
        EXPECT_FLOAT_EQ(mtSnapPerson.blendPct[kP], c.pct) << c.ex << " " << c.ey << " " << c.ez;
        mtSnapPersonBlend(kP);
        const float share = c.pct / 100.0f;
        EXPECT_NEAR(p.pos[0], 100.0f + c.ex * share, 1e-3) << c.ex;
        // With an error of -29 and 25 percent, the height moves by half of it, 14.5, in one frame.
        EXPECT_NEAR(p.pos[1], -200.0f + c.ey * 2.0f * share, 1e-3) << "height at twice the percent";
        EXPECT_NEAR(p.pos[2], 50.0f + c.ez * share, 1e-3) << c.ez;
        // What the frame did not move stays as error: 28.1 at 25 percent leaves 21.075 for the
        // next one.
        EXPECT_NEAR(mtSnapPerson.error[kP][0], c.ex * (1.0f - share), 1e-3);
    }
    // A late snapshot moves the target two thirds of a frame's velocity per frame late.
    SetUp();
    // 1.5 frames late at velocity 6 gives 6 * 1.5 * 2 / 3 = 6 on x, and -3 on z likewise.
    mtSnapPersonTarget(kP, 0, 0, 0, 6.0f, -3.0f, 0, 1.5f);
    EXPECT_FLOAT_EQ(mtSnapPerson.target[kP][0], 6.0f);
    EXPECT_FLOAT_EQ(mtSnapPerson.target[kP][2], -3.0f);
    mtSnapPersonTarget(kP, 0, 0, 0, 6.0f, -3.0f, 0, 3.0f);
    EXPECT_FLOAT_EQ(mtSnapPerson.target[kP][0], 0.0f) << "3 frames late is beyond the estimator";
}

TEST_F(NetClient, ExtrapolationStopsAfterThirteenFrames) {
    std::vector<uint8_t> b = makeBody(kKinds[0]);
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    int moved = 0;
    for (int f = 0; f < 20; f++) {
        // Each frame takes only a share of the error, so x keeps changing while corrections run,
        // and counting the changes counts the corrections.
        const float before = mtPersons[kP].pos[0];
        mtSnapClientSituation(SIT_1_OPEN_PLAY, nullptr);
        if (mtPersons[kP].pos[0] != before) moved++;
    }
    EXPECT_EQ(moved, 13);
    EXPECT_EQ(mtSnapClient.framesSince, 13);
    // The next snapshot starts it again; after the reset only one frame is left.
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    mtSnapClientSituation(SIT_1_OPEN_PLAY, nullptr);
    EXPECT_EQ(mtSnapClient.framesSince, 1);
    mtSnapResetAll();
    // One below the limit of 13, which is why a single frame follows the reset.
    EXPECT_EQ(mtSnapClient.framesSince, 12);
    mtSnapClientSituation(SIT_1_OPEN_PLAY, nullptr);
    EXPECT_EQ(mtSnapClient.framesSince, 13);
}

TEST_F(NetClient, FrozenClientRunsNoCorrection) {
    std::vector<uint8_t> b = makeBody(kKinds[0]);
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    // The first snapshot put the ball in place without leaving an error, so one is set by hand to
    // give the ball something to move by if the freeze failed.
    mtSnapBall.error[0] = 100.0f;
    mtBall->pos[0] = 0.0f;
    netClientFrozen = 1;
    for (int f = 0; f < 5; f++) mtSnapClientSituation(SIT_1_OPEN_PLAY, nullptr);
    EXPECT_FLOAT_EQ(mtPersons[kP].pos[0], 0.0f);
    EXPECT_FLOAT_EQ(mtBall->pos[0], 0.0f);
    // Frozen frames are not counted, so the thirteen frames of correction are still there when the
    // freeze ends.
    EXPECT_EQ(mtSnapClient.framesSince, 0);
    netClientFrozen = 0;
    mtSnapClientSituation(SIT_1_OPEN_PLAY, nullptr);
    EXPECT_GT(mtPersons[kP].pos[0], 0.0f);
}

// y points down: the clamp keeps airborne persons in the air and puts a
// person under the ground back on it.
struct GroundCase {
    float y, targetY;
    // As y points down, expectMax is the bound nearer the ground and expectMin the higher one in
    // the air.
    float expectMax, expectMin;
};
// In the second row the error of -20 gives 22.5 percent, doubled for height, so y goes from -40 to
// -49. In the last row both bounds are 0: the person must land exactly on the ground.
const GroundCase kGround[] = {
    {-100.0f, -100.0f, -99.0f, -101.0f},  // in the air stays in the air
    {-40.0f, -60.0f, -40.0f, -60.0f},     // rising towards its target
    {0.0f, 0.0f, 0.0f, 0.0f},             // on the ground
    {12.0f, 12.0f, 0.0f, 0.0f},           // below the ground: back on it
};

TEST_F(NetClient, ExtrapolationClampKeepsAirbornePersonsAboveTheGround) {
    for (const GroundCase& c : kGround) {
        SetUp();
        mtPersons[kP].pos[1] = c.y;
        mtSnapPersonTarget(kP, 0, c.targetY, 0, 0, 0, 0, 0.0f);
        mtSnapPersonBlend(kP);
        EXPECT_LE(mtPersons[kP].pos[1], c.expectMax) << c.y;
        EXPECT_GE(mtPersons[kP].pos[1], c.expectMin) << c.y;
    }
}

TEST_F(NetClient, FacingDriftHalvesAndWraps) {
    PersonRecord& p = mtPersons[kP];
    p.facing = 65300;
    mtSnapPerson.facingDrift[kP] = 2000;
    mtSnapPerson.targetVel[kP][0] = 3.0f;
    mtSnapFacingDrift(kP);
    // The facing takes 500, a quarter of the drift, while the drift itself drops to half. 65300 +
    // 500 = 65800 passes 65536 and wraps to 264.
    EXPECT_EQ(p.facing, 65300 + 500 - 65536);
    EXPECT_EQ(mtSnapPerson.facingDrift[kP], 1000);
    EXPECT_FLOAT_EQ(p.vel[0], 3.0f);
    // The drift is the shortest way: from 0x0100 to 0xFF00 is -512.
    p.facing = 0x0100;
    std::vector<uint8_t> b = makeBody(kKinds[0]);
    // The facing byte of person 5 in kind A. 0xFF00 - 0x0100 is 65024, which read as a signed
    // 16-bit turn is -512.
    b[52 + 253 + kP] = 0xFF;
    mtSnapApplyA(b.data(), uint32_t(b.size()));
    EXPECT_EQ(mtSnapPerson.facingDrift[kP], -512);
}

// Snapshot arrival against the frame time (60 per second): elapsed time,
// peer frames passed, the correction returned and the counter that rises.
struct ArrivalCase {
    uint32_t ms;
    uint32_t frames;
    // Elapsed frames minus peer frames: 100 ms are 6 frames, and 6 - 4 = 2.
    float correction;
    // Also the index into the counts that the test adds up for itself.
    int counter;  // 0 on time, 1 late, 2 early
};
// 150 ms are 9 frames against 4, and a gap of 5 is too wide to correct, so it counts as on time.
// 70 ms are 4.2 frames, which leaves 0.2.
const ArrivalCase kArrivals[] = {
    {200, 12, 0.0f, 0},   // 12 frames in 12 frames' time
    {100, 4, 2.0f, 1},    // 6 frames' time for 4 frames: late
    {50, 5, -2.0f, 2},    // 3 frames' time for 5: early
    {150, 4, 0.0f, 0},    // 9 frames' time for 4: beyond the estimator
    {100, 22, 0.0f, 0},   // 22 frames keep their low four bits: 6 in 6 frames' time
    {70, 4, 0.2f, 0},     // a fifth of a frame late is on time
};

TEST_F(NetClient, ArrivalEstimatorByFrameTime) {
    // With the clock faked, elapsed times are exact and the corrections can be checked to a
    // thousandth of a frame.
    hostFakeClock.on = true;
    hostFakeClock.nowNs = 1000000000ull;
    EXPECT_FLOAT_EQ(mtSnapArrival(100), 0.0f);
    EXPECT_EQ(mtSnapClient.hasReference, 0) << "no reference until event 7 is up";
    raiseOwnEvent(7);
    // The first arrival with event 7 up becomes the reference; it has nothing to be measured
    // against and so returns 0.
    EXPECT_FLOAT_EQ(mtSnapArrival(100), 0.0f);
    ASSERT_EQ(mtSnapClient.hasReference, 1);
    // Starts at the reference's frame number, since the estimator measures each arrival against
    // the one before.
    uint32_t frame = 100, counts[3] = {}, sum = 0;
    for (const ArrivalCase& c : kArrivals) {
        hostFakeClock.nowNs += uint64_t(c.ms) * 1000000u;
        frame += c.frames;
        const float got = mtSnapArrival(frame);
        // A gap of up to half a frame, such as the 0.2 in the last row, is returned as no
        // correction.
        if (c.correction == 0.0f || std::fabs(c.correction) <= 0.5f)
            EXPECT_FLOAT_EQ(got, 0.0f) << c.ms << " ms";
        else
            EXPECT_NEAR(got, c.correction, 1e-3) << c.ms << " ms";
        counts[c.counter]++;
        // The ring keeps the low four bits of each step: 12 + 4 + 5 + 4 + 6 + 4 = 35.
        sum += c.frames & 15;
    }
    EXPECT_EQ(mtSnapClient.onTime, counts[0]);
    EXPECT_EQ(mtSnapClient.late, counts[1]);
    EXPECT_EQ(mtSnapClient.early, counts[2]);
    EXPECT_EQ(mtSnapClient.ringSum, sum);
    // The fake clock is global and stands still by itself, so it has to be switched off for later
    // tests.
    hostFakeClock.on = false;
}

// The ball's correction kind after a snapshot: the received stamp against
// the state the ball last took over whole, the gap to the stamp before, the
// turn of the direction, whether a snapshot was applied this frame, the last flag.
struct BallKindCase {
    float timeDiff;
    int32_t gap;
    uint16_t dir, prevDir;
    uint8_t applied, flag;
    uint8_t kind;
};
// A time difference of 8000 or more either way gives kind 3. A gap above 8192 together with a turn
// above 4096 gives 2. A gap above 4096 gives 1, but only with a snapshot applied this frame and
// the last flag clear. The gap and turn limits are strict: 8192 and 4096 themselves give 0.
const BallKindCase kBallKinds[] = {
    {8000, 0, 0, 0, 0, 0, 3},       {-8000, 0, 0, 0, 0, 0, 3},      {7999, 9000, 0, 0, 0, 0, 0},
    {0, 8193, 0, 5000, 0, 0, 2},    {0, -8193, 0, 5000, 0, 0, 2},   {0, 8192, 0, 5000, 0, 0, 0},
    {0, 8193, 0, 4096, 0, 0, 0},    {0, 4097, 0, 0, 1, 0, 1},       {0, -4097, 0, 0, 1, 0, 1},
    {0, 4096, 0, 0, 1, 0, 0},       {0, 4097, 0, 0, 0, 0, 0},       {0, 4097, 0, 0, 1, 1, 0},
};

TEST_F(NetClient, BallCorrectionKindAndSmoothing) {
    for (const BallKindCase& c : kBallKinds) {
        SetUp();
        // The inputs are set directly, without a snapshot, so each condition can be tested alone.
        mtSnapBall.timeDiff = c.timeDiff;
        mtSnapBall.stampGap = c.gap;
        mtBall->dir = c.dir;
        mtBall->prevDir = c.prevDir;
        mtSnapBall.applied = c.applied;
        mtSnapBall.flags[3] = c.flag;
        mtSnapBallPredict();
        EXPECT_EQ(mtSnapBall.kind, c.kind) << c.timeDiff << " " << c.gap << " " << c.prevDir;
    }
    // 12.5 percent of the error per frame; nothing below 0.1, all of it from 99.9.
    for (auto [pct, moved] : {std::pair{12.5f, 10.0f}, std::pair{0.05f, 0.0f}, std::pair{99.9f, 80.0f}}) {
        SetUp();
        mtBall->pos[0] = 0.0f;
        mtSnapBall.error[0] = 80.0f;
        mtSnapBall.smoothing = pct;
        mtSnapBallBlend();
        EXPECT_FLOAT_EQ(mtBall->pos[0], moved) << pct;
        EXPECT_FLOAT_EQ(mtSnapBall.error[0], 80.0f - moved) << pct;
    }
}

TEST_F(NetClient, PeerStateFromTheStatusPacket) {
    uint8_t status[108] = {};
    status[12] = 4;
    status[13] = 8;
    status[14] = 5;
    mtSnapPeerState(status, sizeof status);
    EXPECT_EQ(netPeerSeq[2], 5);
    status[14] = 9;
    // A length of 14 ends at byte 13, so the step in byte 14 lies just outside and the 9 must not
    // arrive.
    mtSnapPeerState(status, 14);
    EXPECT_EQ(netPeerSeq[2], 5) << "a packet that ends before the step is refused";
}

TEST_F(NetClient, OpenPlayRunsNoHandlerOnTheClientAndRestartsDo) {
    // Static, so that the lambda can count without a capture; it is set to 0 separately because a
    // static keeps its value if the test is repeated.
    static int runs;
    runs = 0;
    auto handler = [] { runs++; };
    mtSnapClientSituation(SIT_1_OPEN_PLAY, handler);
    EXPECT_EQ(runs, 0);
    // Nine situations with one call each, so a handler run twice or skipped breaks the count.
    for (int s : {0, 2, 3, 4, 8, 9, 12, 24, 28}) mtSnapClientSituation(s, handler);
    EXPECT_EQ(runs, 9);
    // The placed restart first copies the holder into the last toucher.
    BallHolder = 14;
    mtSnapClientSituation(SIT_28_PLACED_RESTART, handler);
    EXPECT_EQ(LastToucherHistory[0], 14);
    mtSnapClearApplied();
    EXPECT_EQ(mtSnapBall.applied, 0);
}

// A headless match on the host side: its state goes out over the interim
// transport and the client's correction brings its own persons to it.
struct HostToClient : ::testing::Test {
    void SetUp() override {
        c9MatchStart(64, 65);
        for (int i = 0; i < MT_PERSONS; i++)
            if (mtPersons[i].motion) mtPersons[i].motion->active = 1;
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        pictureClear();
    }
    // A copy, so the packet stays as it was whatever the trace records later.
    std::vector<uint8_t> sent() {
        return std::vector<uint8_t>(netPacketTrace.last, netPacketTrace.last + netPacketTrace.lastSize);
    }
};

TEST_F(HostToClient, KickoffStateBringsTheClientsPersonsAndBallToTheHosts) {
    mtPersons[3].pos[0] = 1234.5f;
    mtPersons[3].pos[2] = -777.25f;
    mtPersons[14].pos[1] = -60.0f;  // in the air
    PadControlRecords[0].person = 3;
    mtPersons[3].actionState = ACT_30_HEIGHT_STRIKE;
    BallHolder = 3;
    mtBall->pos[0] = 500.0f;
    mtBall->pos[2] = 300.0f;
    mtBall->state = BALL_ROLLING;
    netSendKickoffState();
    // The size tells which kind was sent, and with it which apply function fits.
    ASSERT_EQ(netPacketTrace.lastSize, MT_SNAP_SIZE_A);
    const std::vector<uint8_t> packet = sent();

    // The client's own simulation has drifted.
    mtPersons[3].pos[0] = 1200.0f;
    mtPersons[3].pos[2] = -700.0f;
    mtPersons[14].pos[1] = 0.0f;
    mtPersons[3].actionState = ACT_7_MOVE_TO_POSITION;
    PadControlRecords[0].person = 255;
    BallHolder = 0;
    mtBall->pos[0] = 480.0f;
    ASSERT_EQ(mtSnapApplyA(packet.data(), uint32_t(packet.size())), 0);
    EXPECT_EQ(PadControlRecords[0].person, 3);
    EXPECT_EQ(mtPersons[3].actionState, ACT_30_HEIGHT_STRIKE);
    EXPECT_EQ(BallHolder, 3);
    // Positions travel in whole counts of 0.64, so a round trip may be off by up to one count.
    EXPECT_NEAR(mtBall->pos[0], 500.0f, 0.64f);
    EXPECT_NEAR(mtBall->pos[2], 300.0f, 0.64f);

    // Larger than any real error, so the first frame passes; from then on each frame must come
    // strictly closer.
    float last = 1e9f;
    for (int f = 0; f < 13; f++) {
        mtSnapClientSituation(SIT_1_OPEN_PLAY, nullptr);
        const float err = std::fabs(mtPersons[3].pos[0] - 1234.5f) + std::fabs(mtPersons[3].pos[2] + 777.25f);
        EXPECT_LT(err, last) << "frame " << f;
        last = err;
    }
    // The error starts at 34.5 + 77.25 = 111.75 and keeps three quarters each frame. After 13
    // frames about 2.7 is left, plus the rounding of the packet.
    EXPECT_LT(last, 5.0f);
    // Heights are sent in steps of 2.56, so -60 arrives as -58.88 or -61.44, and both lie beyond
    // -55.
    EXPECT_LT(mtPersons[14].pos[1], -55.0f) << "the airborne person is not put on the ground";
}

TEST_F(HostToClient, RestartStateCarriesEveryActionStateAndTheCompactPersons) {
    for (int i = 0; i < MT_PERSONS; i++) {
        // State, x and z all depend on the index, so a person decoded into his neighbour's place
        // fails on each of them.
        mtPersons[i].actionState = uint8_t(40 + i);
        mtPersons[i].pos[0] = float(100 * i);
        mtPersons[i].pos[2] = float(-50 * i);
    }
    SetPieceKicker = 9;
    SetPiecePartner = 20;
    LastToucherHistory[0] = 9;
    SideOutOfPossession[1] = 1;
    netSendRestartState();
    ASSERT_EQ(netPacketTrace.lastSize, MT_SNAP_SIZE_B);
    const std::vector<uint8_t> packet = sent();
    // Everything to be checked is overwritten first, so the values found afterwards must come from
    // the packet.
    for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].actionState = ACT_255_INACTIVE;
    SetPieceKicker = SetPiecePartner = 255;
    SideOutOfPossession[1] = 0;
    ASSERT_EQ(mtSnapApplyB(packet.data(), uint32_t(packet.size())), 0);
    for (int i = 0; i < MT_PERSONS; i++) {
        EXPECT_EQ(mtPersons[i].actionState, 40 + i) << i;
        EXPECT_NEAR(mtSnapPerson.target[i][0], 100.0f * i, 0.64f) << i;
        EXPECT_NEAR(mtSnapPerson.target[i][2], -50.0f * i, 0.64f) << i;
    }
    EXPECT_EQ(SetPieceKicker, 9);
    EXPECT_EQ(SetPiecePartner, 20);
    EXPECT_EQ(SideOutOfPossession[1], 1);
}

}  // namespace

namespace {

// The slot's words, and its primary stick pushed fully up (angle 0x4000,
// strength 8) through the stick states.
void padSlot(int slot, uint32_t held, uint32_t cmd) {
    MatchInputBlock[slot].held = held;
    MatchInputBlock[slot].pressed = cmd;
    MatchInputBlock[slot].analog[2] = 255;
    // Has to follow the writes above, as the angle and strength are worked out from the analog
    // bytes.
    taiUpdateStickStates();
}

struct PadCase {
    const char* name;
    int slot;
    uint32_t cmd;
    uint8_t scoreUpdate;
    uint32_t wantCmd;
    uint8_t wantControl;  // the person's control byte after the command
};

}  // namespace

TEST_F(NetClient, ReceivedPadCommandReachesTheControlledPerson) {
    // 0x0100 is the cancel bit: 0xa185 loses its button bits 0xa000 and becomes 0x0185. During a
    // scoreboard update only the low byte is left, 0x0085. Without a valid slot the old word stays
    // and the control byte becomes 2.
    const PadCase cases[] = {
        {"copied as sent", 3, 0xa085, 0, 0xa085, 0},
        {"cancel bit clears the buttons", 3, 0xa185, 0, 0x0185, 0},
        {"scoreboard keeps only the stick", 3, 0xa185, 1, 0x0085, 0},
        {"slot 8 releases the person", 8, 0xa085, 0, 0x1234, 2},
        {"slot 255 releases the person", 255, 0xa085, 0, 0x1234, 2},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PersonRecord& p = mtPersons[7];
        // A recognisable old value, which shows in the release cases that the command was not
        // touched.
        p.commandWord = 0x1234;
        p.controlByte = 0;
        mtScoreUpdateByte = c.scoreUpdate;
        // Slots past the input block have no entry to fill; writing one would run outside the
        // array.
        if (c.slot < PAD_INPUT_SLOTS) padSlot(c.slot, 0x00300000, c.cmd);
        mtSnapApplyPadCommand(c.slot, 7);
        EXPECT_EQ(p.commandWord, c.wantCmd);
        EXPECT_EQ(p.controlByte, c.wantControl);
        if (c.slot < PAD_INPUT_SLOTS) {
            EXPECT_EQ(p.heldWord, 0x00300000u);
            EXPECT_EQ(p.stickStrength, 8);
            EXPECT_EQ(p.stickAngle, 0x4000);
        }
    }
    mtScoreUpdateByte = 0;
    mtSnapApplyPadCommand(0, 23);   // no such person: nothing written anywhere
    mtSnapApplyPadCommand(0, -1);
}

// stored is the centre of the allowed arc and range its half width, both on a circle of 65536
// units.
struct AimCase {
    const char* name;
    uint16_t stored;
    uint32_t facing;
    uint32_t cmd;
    uint32_t range;
    bool visible;
    uint32_t want;
};

TEST_F(NetClient, RestartAimTurnsWrapsAndStaysInRange) {
    // A step is 64. 32 - 64 wraps to 65504, and 65500 + 64 to 28. At the top, 4300 + 64 = 4364 is
    // held at 1000 + 3328 = 4328. At the bottom, 62446 - 64 = 62382 is held at 62440, so the
    // distance from the centre is measured around the circle and not by plain comparison.
    const AimCase cases[] = {
        {"bit 7 turns up", 1000, 1000, 0x80, 6144, true, 1064},
        {"bit 5 turns down", 1000, 1000, 0x20, 6144, true, 936},
        {"bit 7 wins over bit 5", 1000, 1000, 0xa0, 6144, true, 1064},
        {"down through zero wraps", 0, 32, 0x20, 6144, true, 65504},
        {"up through zero wraps", 0, 65500, 0x80, 6144, true, 28},
        {"held at the top of the range", 1000, 1000 + 3300, 0x80, 3328, true, 1000 + 3328},
        {"held at the bottom across zero", 1000, 65536 + 1000 - 4090, 0x20, 4096, true, 65536 + 1000 - 4096},
        {"no turn while covered", 1000, 1000, 0x80, 6144, false, 1000},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetPieceKicker = 5;
        PersonRecord& k = mtPersons[5];
        k.storedAngles[0] = c.stored;
        k.restartFacing = c.facing;
        k.commandWord = c.cmd;
        // A marker that shows whether the shared word was written at all; under the covered
        // picture it must survive.
        mtSnapSharedAim = 0xdead;
        if (!c.visible) pictureCovered();
        mtSnapAimStep(c.range);
        EXPECT_EQ(k.restartFacing, c.want);
        EXPECT_EQ(mtSnapSharedAim, c.visible ? c.want : 0xdeadu);
    }
    SetUp();
    SetPieceKicker = MT_PERSON_NONE;  // no kicker: nothing to aim
    mtSnapSharedAim = 7;
    mtSnapAimStep(6144);
    EXPECT_EQ(mtSnapSharedAim, 7u);
}

TEST_F(NetClient, KickNotifySendsThePowerAndResetClearsTheGauge) {
    mtSnapGauge.power[9] = 72;
    mtSnapGauge.hold[9] = 61;
    // The person index sits in the low five bits, enough for 0 to 22, with another number above
    // it.
    mtSnapGauge.owner = uint8_t(2 << 5 | 9);
    mtSnapGauge.openKind = 3;
    mtSnapGauge.restartKind = 5;
    mtSnapKickNotify(9);
    // Power and hold differ, so 72 shows that the power was sent and not the hold of 61.
    EXPECT_EQ(mtSnapSharedKick, 72u);
    mtSnapKickNotify(40);  // out of range: the sent word stays
    EXPECT_EQ(mtSnapSharedKick, 72u);
    mtSnapGaugeReset();
    EXPECT_EQ(mtSnapGauge.owner, 0);
    EXPECT_EQ(mtSnapGauge.openKind, 0);
    EXPECT_EQ(mtSnapGauge.restartKind, 0);
    for (int i = 0; i < MT_PERSONS; i++) {
        EXPECT_EQ(mtSnapGauge.power[i], 0);
        EXPECT_EQ(mtSnapGauge.hold[i], 0);
    }
}

struct ReachCase {
    const char* name;
    float ball[3];
    uint8_t group;
    int motionKind;  // -1: no motion header
    uint32_t cmd;
    int away, attackHalf;
};

TEST_F(NetClient, GaugeTestsOnBallReachAndTheAttackedHalf) {
    // Distances are scaled by 2.56 and cut to whole counts: 1281 / 2.56 is 500.4, counts as 500
    // and is in reach. The ball is away only if both x and z are too far, or if it is higher than
    // 100 counts: 260 gives 101. Group 0 attacks towards +x, and the half test also needs the
    // press bit 0x8000.
    const ReachCase cases[] = {
        {"ball at the feet", {100, 0, 100}, 0, -1, 0x8000, 0, 1},
        {"far in x only", {1400, 0, 100}, 0, -1, 0x8000, 0, 1},
        {"far in x and z", {1400, 0, 1400}, 0, -1, 0, 1, 0},
        {"just inside both (500 scaled)", {1280 + 2.56f * 0.5f, 0, 1281}, 0, -1, 0x8000, 0, 1},
        {"high ball", {100, -260, 100}, 0, -1, 0x8000, 1, 1},
        {"height 100 scaled is in reach", {100, -256, 100}, 0, -1, 0x8000, 0, 1},
        {"falling motion", {100, 0, 100}, 0, 9, 0x8000, 1, 1},
        {"keeper motion", {100, 0, 100}, 0, 23, 0x8000, 1, 1},
        {"running motion", {100, 0, 100}, 0, 11, 0x8000, 0, 1},
        {"group 1 attacks -x", {100, 0, 100}, 1, -1, 0x8000, 0, 0},
        {"group 1 in its half", {-100, 0, 100}, 1, -1, 0x8000, 0, 1},
        {"no shot press", {100, 0, 100}, 0, -1, 0x2000, 0, 0},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MotionHeader header{};
        PersonRecord& p = mtPersons[4];
        p.pos[0] = p.pos[1] = p.pos[2] = 0.0f;
        p.side = c.group;
        p.commandWord = c.cmd;
        if (c.motionKind >= 0) {
            // The kind is stored above the lowest bit, so kind 9 is written as 18.
            header.kindByte = uint8_t(c.motionKind * 2);
            p.motion->header = &header;
        } else {
            p.motion->header = nullptr;
        }
        for (int a = 0; a < 3; a++) mtBall->pos[a] = c.ball[a];
        EXPECT_EQ(mtSnapBallAwayTest(4), c.away);
        EXPECT_EQ(mtSnapAttackHalfTest(4), c.attackHalf);
        // header lives only for this pass of the loop, so the motion must not keep a pointer to
        // it.
        p.motion->header = nullptr;
    }
    EXPECT_EQ(mtSnapBallAwayTest(23), 1);  // no such person: never a gauge
    EXPECT_EQ(mtSnapAttackHalfTest(-1), 0);
}

TEST_F(NetClient, CameraHintWaitsForTheRestartEvent) {
    // A value other than the 2 expected later, so that both the waiting and the change can be
    // seen.
    mtCameraStateByte = 9;
    mtSnapCameraHint();
    EXPECT_EQ(mtCameraStateByte, 9);
    raiseOwnEvent(8);
    mtSnapCameraHint();
    EXPECT_EQ(mtCameraStateByte, 2);
}
