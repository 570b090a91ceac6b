// The host's online restart records: their fill from the match, the send
// through the sync slot (a resend goes out unchanged), the ready tests and
// the reader's refusals of short or garbled packets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/goalline.h"
#include "match/teamai/restartrec.h"
#include "match/teamai/throwin.h"
#include "net/transport/peerpacket.h"
#include "net/transport/restartsync.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "support/passpitch.h"

namespace {

// Fixture for the record tests. Each field that feeds a record gets its own recognisable value, so
// a byte stored at the wrong offset or taken from the wrong source shows up as a mismatch. Packet
// trace, sync copies and random seed start afresh for each test, which lets the tests expect
// absolute counts such as one send or sequence 1.
class RestartRec : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        netPeerPacketReset();
        netSyncCopies = {};
        sysRandomSeedAll(777);
        SetPieceKicker = 6;
        SetPiecePartner = 9;
        SetPieceSecond = 14;
        PrevSetPieceSecond = 3;
        LastToucherHistory[0] = 14;
        LastToucherHistory[1] = 6;
        LastToucherHistory[2] = 255;
        RestartPoint[0] = -4321.5f;
        RestartPoint[1] = -28.0f;
        RestartPoint[2] = 8729.0f;
        // Four different bytes, so a wrong byte order in the record cannot go unnoticed.
        mtClockStartFrame = 0x01020304;
        // The values follow the person index: person 5 gets state 105 and step 0x305, so a table
        // shifted by one person fails.
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].actionState = uint8_t(i + 100);
            mtPersons[i].actionStep = uint16_t(0x300 + i);
        }
        motions[4].active = 0;  // off the pitch: an empty snapshot slot
        motions[17].active = 0;
    }
    // Copies the first n bytes of a record. An n below the record's size gives the cut-off packets
    // for the refusal test.
    static std::vector<uint8_t> bytes(const void* rec, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(rec);
        return std::vector<uint8_t>(b, b + n);
    }
};

TEST_F(RestartRec, ThrowRecordCarriesTheRestartAtItsOffsets) {
    RestartThrowRecord r;
    taiFillRestartThrowRecord(&r, RESTART_REC_GOAL_KICK);
    const std::vector<uint8_t> b = bytes(&r, sizeof r);
    // Multi-byte fields are put together low byte first; this pins the record type, 22, to the
    // first two bytes.
    EXPECT_EQ(b[0] | b[1] << 8, 22);
    // Bytes 4 to 11 in order: situation, second player, previous second player, three last
    // touchers, kicker, partner. The value 14 comes twice, at 5 as the second player and at 7 as
    // the latest toucher.
    EXPECT_EQ(b[4], 9);
    EXPECT_EQ(b[5], 14);
    EXPECT_EQ(b[6], 3);
    EXPECT_EQ(b[7], 14);
    EXPECT_EQ(b[8], 6);
    EXPECT_EQ(b[9], 255);
    EXPECT_EQ(b[10], 6);
    EXPECT_EQ(b[11], 9);
    EXPECT_EQ(b[15 + 5], 105) << "person 5's action state";
    // Only the low byte of the step is looked at here: 0x305 leaves 0x05.
    EXPECT_EQ(b[38 + 5], 0x05) << "low byte of person 5's step";
    float x = 0.0f;
    // Copied out with memcpy because a byte buffer may not be read through a float pointer. The
    // value -4321.5 is exact in a float, so plain equality holds.
    std::memcpy(&x, &b[64], 4);
    EXPECT_EQ(x, -4321.5f);
    EXPECT_EQ(b[92] | b[93] << 8 | b[94] << 16 | uint32_t(b[95]) << 24, 0x01020304u);
    EXPECT_EQ(uint32_t(r.check) + r.checkNot, 65535u) << "the check word and its complement";
    EXPECT_LE(r.check, 0xefffu);
    // The sync copies keep the pair crosswise: the complement in slot 0, the check word itself in
    // slot 1.
    EXPECT_EQ(netSyncCopies.expectedCheck[0], r.checkNot);
    EXPECT_EQ(netSyncCopies.expectedCheck[1], r.check);
}

TEST_F(RestartRec, OffPitchPersonsLeaveTheirSnapshotSlotsZero) {
    RestartThrowRecord r;
    std::memset(&r, 0xAB, sizeof r);  // whatever the buffer held before
    taiFillRestartThrowRecord(&r, RESTART_REC_THROW_IN);
    for (int i : {4, 17})
        for (uint32_t k = 0; k < RESTART_REC_PERSON_SNAP; k++) EXPECT_EQ(r.persons[i][k], 0) << "person " << i;
    EXPECT_EQ(r.pad12[0], 0) << "unlisted bytes are zero";
    EXPECT_EQ(r.pad90[1], 0);
}

TEST_F(RestartRec, CheckWordPairAlwaysSumsTo65535AndDrawsOnce) {
    for (uint32_t seed : {1u, 2u, 99u, 123456u}) {
        sysRandomSeedAll(seed);
        RestartThrowRecord r;
        taiFillRestartThrowRecord(&r, RESTART_REC_GOAL_KICK);
        EXPECT_EQ(uint32_t(r.check) + r.checkNot, 65535u) << seed;
        // Reseeding replays the generator from the same point. The first draw equals the check
        // word only if the fill drew nothing before it, so an extra draw ahead of it would fail
        // here.
        sysRandomSeedAll(seed);
        EXPECT_EQ(uint32_t(sysRandom(0xefff)), r.check) << "one draw of 0xefff, seed " << seed;
    }
}

TEST_F(RestartRec, BothRecordsReadBackAsTheyWereWritten) {
    RestartThrowRecord t;
    taiFillRestartThrowRecord(&t, RESTART_REC_THROW_IN);
    RestartRecord out{};
    ASSERT_EQ(taiParseRestartRecord(reinterpret_cast<const uint8_t*>(&t), sizeof t, &out), RESTART_REC_OK);
    EXPECT_EQ(out.type, 22);
    // The whole record is compared, unlisted bytes included, so the reader has to hand over every
    // byte as received.
    EXPECT_EQ(std::memcmp(&out.thr, &t, sizeof t), 0);

    OwnGoalFlag = 1;
    KickOffMode = 2;
    BallEventTimer = 0x12345;
    mtPersons[12].turnRate = 777;
    RestartKickOffRecord k;
    taiFillRestartKickOffRecord(&k);
    EXPECT_EQ(k.eventTimer, 0x2345) << "the timer truncated to 16 bits";
    EXPECT_EQ(netSyncCopies.timerCopy, 0x2345);
    // This table is not indexed by person number: entry 1 belongs to person 12. The action states
    // checked next are, with person 22 at index 22 holding 122.
    EXPECT_EQ(k.turnRate[1], 777);
    EXPECT_EQ(k.actionState[22], 122);
    ASSERT_EQ(taiParseRestartRecord(reinterpret_cast<const uint8_t*>(&k), sizeof k, &out), RESTART_REC_OK);
    EXPECT_EQ(out.type, 23);
    EXPECT_EQ(std::memcmp(&out.kickOff, &k, sizeof k), 0);
    EXPECT_EQ(out.kickOff.ownGoal, 1);
    EXPECT_EQ(out.kickOff.kickOffMode, 2);
}

TEST_F(RestartRec, ShortGarbledOrUnknownPacketsAreRefusedAndLeaveTheOutputAlone) {
    RestartThrowRecord t;
    taiFillRestartThrowRecord(&t, RESTART_REC_THROW_IN);
    RestartKickOffRecord k;
    taiFillRestartKickOffRecord(&k);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The type is judged before the full length: a four-byte packet of type 24 is refused for its
    // type, not as short. A single byte is short even though it holds 22, since the type takes two
    // bytes.
    struct Case { const char* name; std::vector<uint8_t> data; int want; } cases[] = {
        {"empty", {}, RESTART_REC_SHORT},
        {"one byte", {22}, RESTART_REC_SHORT},
        {"throw record one byte short", bytes(&t, sizeof t - 1), RESTART_REC_SHORT},
        {"kick-off record one byte short", bytes(&k, sizeof k - 1), RESTART_REC_SHORT},
        {"type 24", {24, 0, 0, 0}, RESTART_REC_TYPE},
    };
    for (const Case& c : cases) {
        RestartRecord out{};
        // A marker that is no record type; finding it intact after the call shows that the refusal
        // wrote no type.
        out.type = 0xBEEF;
        EXPECT_EQ(taiParseRestartRecord(c.data.data(), uint32_t(c.data.size()), &out), c.want) << c.name;
        EXPECT_EQ(out.type, 0xBEEF) << c.name;
        EXPECT_STRNE(taiRestartRecErrorText(c.want), taiRestartRecErrorText(RESTART_REC_OK)) << c.name;
    }
    // Each edit spoils one field of a full-length valid record, so the result names the one test
    // that failed. Flipping the lowest check bit moves the sum with the complement off 65535 by
    // one. The not-a-number spot needs its own case because every ordered comparison with it is
    // false, which can slip past a plain range test.
    struct Garble { const char* name; void (*edit)(RestartThrowRecord&); int want; } garbles[] = {
        {"situation 2", [](RestartThrowRecord& r) { r.situation = 2; }, RESTART_REC_SITUATION},
        {"check word flipped", [](RestartThrowRecord& r) { r.check ^= 1; }, RESTART_REC_CHECK},
        {"spot not a number", [](RestartThrowRecord& r) { r.restartSpot[2] = std::numeric_limits<float>::quiet_NaN(); },
         RESTART_REC_SPOT},
        {"spot far off the pitch", [](RestartThrowRecord& r) { r.restartSpot[0] = 40000.0f; }, RESTART_REC_SPOT},
    };
    for (const Garble& g : garbles) {
        RestartThrowRecord bad = t;
        g.edit(bad);
        RestartRecord out{};
        EXPECT_EQ(taiParseRestartRecord(reinterpret_cast<const uint8_t*>(&bad), sizeof bad, &out), g.want) << g.name;
    }
    RestartKickOffRecord badK = k;
    // The middle coordinate this time, so all three parts of the spot matter, not just x and z.
    badK.restartSpot[1] = nan;
    RestartRecord out{};
    EXPECT_EQ(taiParseRestartRecord(reinterpret_cast<const uint8_t*>(&badK), sizeof badK, &out), RESTART_REC_SPOT);
    // A null pointer is refused as short even when the stated length is that of a full record.
    EXPECT_EQ(taiParseRestartRecord(nullptr, 864, &out), RESTART_REC_SHORT);
}

TEST_F(RestartRec, PostedRecordGoesToAllPeersAndAResendIsUnchanged) {
    netPostSyncRecord(taiSendRestartCorner, taiPeerReadyForRestart, 5);
    ASSERT_EQ(netPacketTrace.sends, 1u);
    EXPECT_EQ(netPacketTrace.lastSize, 864u);
    RestartThrowRecord first;
    // Kept aside because the next send overwrites the trace.
    std::memcpy(&first, netPacketTrace.last, sizeof first);
    EXPECT_EQ(first.situation, SIT_4_CORNER) << "a corner's record names the situation the corner enters";
    EXPECT_EQ(first.sequence, 1) << "the sync counter after one post";
    SetPieceKicker = 8;  // the match moved on: a resend still sends the record as it was
    // Calling the sender directly, without a new post, repeats the stored record: the kicker stays
    // 6 although the global now says 8. The post that follows fills a record from the current
    // state and so carries 8.
    taiSendRestartCorner();
    ASSERT_EQ(netPacketTrace.sends, 2u);
    EXPECT_EQ(std::memcmp(netPacketTrace.last, &first, sizeof first), 0);
    netPostSyncRecord(taiSendRestartKickOff, taiPeerReadyForKickOff, 5);
    EXPECT_EQ(netPacketTrace.lastSize, 856u);
    EXPECT_EQ(netPacketTrace.last[0], 23);
    EXPECT_EQ(netPacketTrace.last[7], 8) << "the kick-off taker";
}

TEST_F(RestartRec, ReadyTestsReadThePeersStateBytes) {
    // For a restart, first bytes 3, 4 and 9 appear with the mirror flag set, and 9 fails without
    // it; 10 and 14 pass without it, and 2 fails even with it. For a kick-off the third byte must
    // be 4, and the fourth is no simple threshold: 7 and 11 pass while 8 between them fails.
    struct Case { uint8_t s0, s2, s3, mirror; int restart, kickOff; } cases[] = {
        {3, 0, 0, 1, 1, 0}, {4, 0, 0, 1, 1, 0}, {9, 0, 0, 1, 1, 0}, {9, 0, 0, 0, 0, 0},
        {10, 0, 0, 0, 1, 0}, {14, 0, 0, 0, 1, 0}, {2, 0, 0, 1, 0, 0},
        {0, 4, 0, 0, 0, 1}, {0, 4, 7, 0, 0, 1}, {0, 4, 11, 0, 0, 1}, {0, 4, 8, 0, 0, 0}, {0, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PeerSyncState[0] = c.s0;
        PeerSyncState[2] = c.s2;
        PeerSyncState[3] = c.s3;
        PeerSyncMirrorFlag = c.mirror;
        EXPECT_EQ(taiPeerReadyForRestart(), c.restart) << int(c.s0) << " mirror " << int(c.mirror);
        EXPECT_EQ(taiPeerReadyForKickOff(), c.kickOff) << int(c.s2) << "/" << int(c.s3);
    }
}

// The restart set-ups post their record only on the online host: one send per
// set-up, the situation the record names matching the one entered.
TEST_F(RestartRec, RestartSetUpsPostTheirRecordOnTheHostOnly) {
    struct Case {
        void (*setup)();
        float ballX;
        uint32_t size;
        uint8_t type, situation;  // the record's situation byte (type 22)
    };
    // Person 14 of side 1 touched the ball last, and side 1 defends +x. Over the +x line that
    // gives a corner (4), over the -x line a goal kick (9). The kick-off row's situation is not
    // compared.
    const Case cases[] = {
        {taiSetupThrowIn, 0.0f, 864, 22, 3},
        {taiSetupCornerOrGoalKick, 13600.0f, 864, 22, 4},  // out over the +x line, last touched by side 1
        {taiSetupCornerOrGoalKick, -13600.0f, 864, 22, 9},
        {taiSetupKickOff, 0.0f, 856, 23, 0},
    };
    for (int role : {0, 1, 2}) {
        for (const Case& c : cases) {
            // The framework runs SetUp once per test, so it is called again for each case;
            // otherwise sends and the sequence would add up across the table.
            SetUp();
            netInterimSetActive(role != 0);
            netInterimSetRole(role);
            mtBall->pos[0] = c.ballX;
            mtBall->pos[2] = 0.0f;
            c.setup();
            // Role 1 is the host. Role 0 runs with the network inactive, and role 2 is online but
            // must stay silent.
            const uint32_t want = role == 1 ? 1u : 0u;
            ASSERT_EQ(netPacketTrace.sends, want) << "role " << role << " type " << int(c.type);
            if (!want) continue;
            EXPECT_EQ(netPacketTrace.lastSize, c.size);
            EXPECT_EQ(netPacketTrace.last[0], c.type);
            EXPECT_EQ(netSyncCopies.sequence, 1);
            if (c.type == 22) {
                EXPECT_EQ(netPacketTrace.last[4], c.situation);
                EXPECT_EQ(netPacketTrace.last[4], mtGetSeqState(SEQ_1_SITUATION)) << "the record names the situation entered";
            }
        }
    }
    // Role and active flag are globals that outlive the test, so they go back to offline for
    // whatever runs next.
    netInterimSetActive(0);
    netInterimSetRole(0);
}

}  // namespace
