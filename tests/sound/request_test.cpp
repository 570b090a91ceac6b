// The request layer: what reaches the driver's door for each id, the
// rewritten ids, the stream starts and their refusals, the second stop and
// the master fade.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/memory.h"
#include "sound/driver/drvclient.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/streams.h"
#include "support/archive.h"

namespace {

// Callers ask for kPass01; the resolver answers it with kPassA or kPassB.
constexpr uint32_t kPass01 = 0x8C0700F8, kPassA = 0x8C070014, kPassB = 0x8C070015;
// The argument of kGroupVolume is group << 8 | level, so group 4 at full level is 4 << 8 | 127 =
// 0x47F.
constexpr uint32_t kStopEffect = 0x82000008, kGroupVolume = 0x22000009;

// Each test starts from a fresh init with an empty queue and empty logs, so whatever it counts was
// caused by its own calls.
struct Requests : ::testing::Test {
    void SetUp() override {
        memInit();  // the speech area comes from the game heap
        sndDrvInterimReset();
        sndPlayerTraceReset();
        sndInterimReset();
        std::memset(sndStreamChannels, 0, sizeof sndStreamChannels);
        sndRequestInit();
        // Init leaves commands in the queue. They have to go out before the counters are zeroed,
        // or they would turn up in the test's first drain.
        drainAll();
        sndDrvInterimReceivedCount = 0;
        sndPlayerCallCount = 0;
    }
    void TearDown() override { sndRequestShutdown(); }
    // The number of drains is fixed and nothing here checks that the queue is empty afterwards, so
    // a test that queues far more than the present ones may need a higher count.
    static void drainAll() {
        for (int i = 0; i < 80; i++) sndQueueDrain();
    }
    // Every command that reached the server, in order.
    static std::vector<uint32_t> sent() {
        // Holds the command words without their arguments; comparing it with a whole list checks
        // order and absence of extras at once.
        std::vector<uint32_t> out;
        for (int i = 0; i < sndDrvInterimReceivedCount; i++) out.push_back(sndDrvInterimReceived[i].command);
        return out;
    }
    // Counts sends whose command and first argument both match. The arguments b and c are not
    // looked at, so a test that cares about them has to walk the log itself.
    static int sentWith(uint32_t command, uint32_t a) {
        int n = 0;
        for (int i = 0; i < sndDrvInterimReceivedCount; i++)
            n += sndDrvInterimReceived[i].command == command && sndDrvInterimReceived[i].a == a;
        return n;
    }
    // Zeroing the counts is enough because the readers loop up to them. The queue is left alone: a
    // command still waiting there shows up after the next drain.
    static void clear() {
        sndDrvInterimReceivedCount = 0;
        sndPlayerCallCount = 0;
    }
};

// SetUp has run init once already. The logs are emptied and init runs again, so that its own
// traffic can be read, first without a drain and then with one.
TEST_F(Requests, InitConfiguresTheDriverInItsOrder) {
    sndDrvInterimReset();
    sndPlayerCallCount = 0;
    sndRequestInit();
    int speech = 0;
    for (int i = 0; i < sndPlayerCallCount; i++)
        if (sndPlayerCalls[i].kind == SND_SPEECH_COMMAND) {
            speech++;
            EXPECT_EQ(sndPlayerCalls[i].a, 0);
            EXPECT_EQ(sndPlayerCalls[i].b, 15) << "the speech channels are reset";
        }
    EXPECT_EQ(speech, 1);
    EXPECT_EQ(sndConfigWord(0), 60);
    EXPECT_EQ(sndConfigWord(46), 5);
    EXPECT_EQ(sndConfigWord(51), 1);
    for (int w : {5, 6, 7}) EXPECT_EQ(sndConfigWord(w), 15) << w;
    ASSERT_NE(sndClient.config.speechBuffer, nullptr);
    // The remainder of the address shows that the speech buffer starts on a 64-byte boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(sndClient.config.speechBuffer) % 64, 0u);
    EXPECT_EQ(sndRequests.fadeLevel, 127);
    EXPECT_EQ(sndRequests.rotationOn, 1u);
    // Selectors, voice count, protection and volumes all go at once (class 1).
    EXPECT_EQ(sentWith(0x22000032, 48), 1) << "voice count 47 is sent as 48";
    // Each row is packed a byte per column into one argument: {0, 2, 40, 40} becomes 0x00022828
    // and {1, 5, 42, 43} becomes 0x01052A2B. The second column differs in every row, which is why
    // it labels a failure.
    const uint32_t kProtect[7][4] = {{0, 0, 0, 39},  {0, 2, 40, 40}, {0, 3, 47, 47}, {0, 4, 47, 47},
                                     {1, 1, 44, 47}, {1, 5, 42, 43}, {0, 6, 41, 41}};
    for (const auto& p : kProtect)
        EXPECT_EQ(sentWith(0x22000031, p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]), 1) << p[1];
    for (int g = 0; g < 8; g++) EXPECT_EQ(sentWith(kGroupVolume, uint32_t(g) << 8 | 127u), 1) << g;
    EXPECT_EQ(sentWith(0x22000039, 0), 1) << "output latch 0";
    EXPECT_EQ(sentWith(0x22000039, 1), 1) << "output latch 1";
    // The counts above were taken with no drain, so those commands cannot have been waiting in the
    // queue. The log is not cleared here: the counts below cover both what went at once and what
    // was queued.
    drainAll();
    EXPECT_EQ(sentWith(0x82000006, 15), 1) << "volume kind 0";
    EXPECT_EQ(sentWith(0x82000007, 15), 1) << "volume kind 1";
    EXPECT_EQ(sentWith(0x22000108, 1), 1);
    for (int s = 0; s < 3; s++) EXPECT_EQ(sentWith(0x2200010E, uint32_t(s)), 1) << s;
    // Selector s names table s and banks (a, b) as (region << 24 | header << 16 | table << 8 | s).
    const uint32_t kBanks[8] = {0, 1, 1, 2, 1, 1, 1, 1};
    // For s = 3 the bank value is 2, which gives 2 << 24 | 2 << 16 | 3 << 8 | 3 = 0x02020303.
    for (uint32_t s = 0; s < 8; s++)
        EXPECT_EQ(sentWith(0x2200002C, kBanks[s] << 24 | kBanks[s] << 16 | s << 8 | s), 1) << s;
    // sentWith ignores the second argument, so the 50 that goes with both latch commands is
    // checked by hand.
    for (int i = 0; i < sndDrvInterimReceivedCount; i++) {
        if (sndDrvInterimReceived[i].command == 0x22000039) {
            EXPECT_EQ(sndDrvInterimReceived[i].b, 50u);
        }
    }
}

// An effect queued before init must not sound after it: init has to empty the queue before it adds
// its own commands.
TEST_F(Requests, InitDropsWhatWasStillQueued) {
    SD_call(0x8400F802);
    sndRequestInit();
    drainAll();
    EXPECT_EQ(sentWith(0x8400F802, 0), 0);
}

TEST_F(Requests, AQueuedEffectIsSentOnTheNextTick) {
    SD_call(0x8400F802);
    EXPECT_TRUE(sent().empty());
    // The step does the sending here, with no separate drain. The frame count of 1 below shows
    // that the fixture's 80 drains were not counted as frames.
    sndCommandStep();
    EXPECT_EQ(sent(), std::vector<uint32_t>{0x8400F802});
    EXPECT_EQ(sndCommandFrame(), 1u);
}

// A dropped id answers 0, the same as an accepted one, and not the -1 of a refused stream start.
// The drain is needed to show that nothing was left in the queue either.
TEST_F(Requests, DroppedIdsSendNothing) {
    for (uint32_t id : {0u, 0x80000000u, 0x8E09803Au, 0x8C1A00D1u}) {
        clear();
        EXPECT_EQ(SD_call(id), 0) << std::hex << id;
        drainAll();
        EXPECT_TRUE(sent().empty()) << std::hex << id;
    }
}

// Every sndResolveId call moves the pattern on by one, so the loop must resolve exactly once per
// letter. Request 0 reads 'B' and gives 0x8C070015, request 1 reads 'A' and gives 0x8C070014.
TEST_F(Requests, PassSoundsFollowTheirPattern) {
    const char want[] = "BAABABBABAABBABAB";
    for (int i = 0; i < 17; i++) {
        EXPECT_EQ(uint32_t(sndResolveId(kPass01)), want[i] == 'A' ? kPassA : kPassB) << i;
    }
    // The second pass sound counts on its own.
    EXPECT_EQ(uint32_t(sndResolveId(0x8C0700F9)), 0x8C07001Du);
}

// The first request on a counter answers 0 and the second passes its id through. Calls one to
// three share a counter and give 0, id, 0. The fourth gives 0 again because it opens another
// counter; on the shared one it would have passed.
TEST_F(Requests, ChantsSoundEverySecondRequestSharingTheirCounter) {
    EXPECT_EQ(sndResolveId(0x8C08005C), 0);
    EXPECT_EQ(uint32_t(sndResolveId(0x8C1400C0)), 0x8C1400C0u) << "the CS chant counts on the same counter";
    EXPECT_EQ(sndResolveId(0x8C08005C), 0);
    EXPECT_EQ(sndResolveId(0x8C08005F), 0) << "the A chants have a counter of their own";
    EXPECT_EQ(uint32_t(sndResolveId(0x8C08005F)), 0x8C08005Fu);
}

// The whole list is compared in order, because a stop sent after the play would cut off the sound
// just asked for.
TEST_F(Requests, UiSoundsStopBeforeTheyPlayAgain) {
    SD_call(0x84008400);
    drainAll();
    EXPECT_EQ(sent(), (std::vector<uint32_t>{kStopEffect, 0x84008400}));
}

// The first request after init keeps the base id. Later ones pick among the three ids after it,
// and two in a row are never the same.
TEST_F(Requests, MenuMusicRotatesWithoutRepeating) {
    EXPECT_EQ(uint32_t(sndResolveId(0x9A080400)), 0x9A080400u);
    // Zero lies outside the range of ids, so the first round has nothing to collide with.
    uint32_t last = 0;
    for (int i = 0; i < 40; i++) {
        const uint32_t id = uint32_t(sndResolveId(0x9A080400));
        EXPECT_GE(id, 0x9A080401u);
        EXPECT_LE(id, 0x9A080403u);
        EXPECT_NE(id, last) << i;
        last = id;
    }
    // After a reset the next request gives the base id again, just as after init.
    sndResetMusicRotation(0);
    EXPECT_EQ(uint32_t(sndResolveId(0x9A080400)), 0x9A080400u);
}

// The table is four runs and some single entries: track 0 gives file 10 and 21 gives 31, then 22
// gives 3 and 28 gives 9, then 29 gives 32 and 32 gives 35. Indexes past its end must give the
// fixed id 0x12351 and not read beyond the table.
TEST_F(Requests, TrackFilesIncludingOutOfRange) {
    for (uint32_t t = 0; t < 22; t++) EXPECT_EQ(sndTrackFileId(t), 10 + t) << t;
    for (uint32_t t = 22; t < 29; t++) EXPECT_EQ(sndTrackFileId(t), t - 19) << t;
    for (uint32_t t = 29; t < 33; t++) EXPECT_EQ(sndTrackFileId(t), t + 3) << t;
    EXPECT_EQ(sndTrackFileId(33), 1u);
    EXPECT_EQ(sndTrackFileId(34), 2u);
    EXPECT_EQ(sndTrackFileId(35), 0u);
    EXPECT_EQ(sndTrackFileId(36), 10u);
    EXPECT_EQ(sndTrackFileId(37), 0x12351u);
    EXPECT_EQ(sndTrackFileId(38), 0x12351u) << "the first index past the table";
    EXPECT_EQ(sndTrackFileId(300), 0x12351u);
    // The low ten bits of the id are the track, 0x12C = 300. That is past the table, so file id
    // 0x12351 is used, which splits into archive 1 from the high half and file 0x2351 from the low
    // half.
    ASSERT_EQ(SD_call(0x9A08012C), 0);  // type 13, player 0, track 300
    EXPECT_EQ(sndStreamChannels[0].state, 1);
    EXPECT_EQ(sndStreamChannels[0].archiveVolume, 1);
    EXPECT_EQ(sndStreamChannels[0].fileNumber, 0x2351);
}

// playerFlag marks a player that this layer started. A start is refused while the player reports
// playing, whoever started it, and a refusal leaves the flag as it was.
TEST_F(Requests, StreamStartsAreRefusedWhileAPlayerIsBusy) {
    // The forced status is what the player reports, so a busy or finished player can be had
    // without running a stream.
    sndPlayerForcedStatus[1] = SND_PLAYER_PLAYING;
    EXPECT_EQ(SD_call(0x9A080400), -1) << "busy and not ours";
    EXPECT_EQ(sndRequests.playerFlag[1], 0u);
    sndPlayerForcedStatus[1] = SND_PLAYER_STOPPED;
    EXPECT_EQ(SD_call(0x9A080400), 0);
    EXPECT_EQ(sndRequests.playerFlag[1], 1u);
    sndPlayerForcedStatus[1] = SND_PLAYER_PLAYING;
    EXPECT_EQ(SD_call(0x9A080401), -1) << "ours and still playing";
    sndPlayerForcedStatus[1] = SND_PLAYER_ENDED;
    EXPECT_EQ(SD_call(0x9A080401), 0);
    // A flag left set while the player went idle does not block.
    sndPlayerForcedStatus[1] = SND_PLAYER_STOPPED;
    EXPECT_EQ(SD_call(0x9A080401), 0);
    EXPECT_EQ(sndStartStreamFile(10, 4, 0, 0), -1) << "no player 4";
}

TEST_F(Requests, StreamStartsTakeTheirKindSourceAndVolume) {
    // The type is in bits 25 to 28 and the player starts at bit 10: 0x98000400 >> 25 & 15 = 12 and
    // 0x400 >> 10 = 1.
    ASSERT_EQ(SD_call(0x98000400), 0);  // type 12, player 1, track 0
    EXPECT_EQ(sndStreamChannels[1].source, SND_SOURCE_ARCHIVE);
    const uint32_t kindOne = sndStreamChannels[1].type;
    ASSERT_EQ(SD_call(0x96000800), 0);  // type 11, player 2
    EXPECT_NE(sndStreamChannels[2].type, kindOne) << "types 10/11 and 12/13 are different kinds";
    // The shipped volume records match FileId 0 only, and only the common one overrides.
    EXPECT_EQ(sndStreamStartVolume(0), 128);
    EXPECT_EQ(sndStreamStartVolume(10), 127);
    EXPECT_EQ(sndStreamStartVolumeAlt(0), 127);
    // The arguments are file, player and mode. File 0 is used because its two volumes differ, 128
    // against 127, so the target shows which record was read; file 10 would give 127.
    ASSERT_EQ(sndStartStreamFile(0, 0, 2, 0), 0);
    EXPECT_EQ(sndStreamChannels[0].target, 127) << "mode 2 takes the alternate record";
    ASSERT_EQ(sndStartStreamFile(0, 3, 0, 0), 0);
    EXPECT_EQ(sndStreamChannels[3].target, 128);
    EXPECT_EQ(sndStartStreamFile(10, 0, 4, 0), 0) << "mode 4 answers 0 and starts nothing";
}

TEST_F(Requests, CrowdBedFilesStopTheHeldLoopsFirst) {
    struct Case {
        uint32_t fileId;
        int stops;
    };
    // Files 3 and 6 stop the loops, and 2 and 7 lie just outside them, so both edges of the range
    // are covered.
    for (const Case c : {Case{2, 0}, Case{3, 1}, Case{6, 1}, Case{7, 0}, Case{10, 0}}) {
        // Every case starts from reset request state, so the players started in the round before
        // do not carry over.
        sndRequestReset();
        clear();
        ASSERT_EQ(sndStartStreamFile(c.fileId, 0, 0, 0), 0);
        drainAll();
        EXPECT_EQ(sentWith(0x82000117, 0), c.stops) << c.fileId;
        // The log is not cleared between the two starts. An unchanged total after the memory start
        // therefore means that it added no stop of its own.
        ASSERT_EQ(sndStartStreamFileEx(c.fileId, 1, 0, 0, 0x1000), 0);
        drainAll();
        EXPECT_EQ(sentWith(0x82000117, 0), c.stops) << c.fileId << ": the memory start stops nothing";
        EXPECT_EQ(sndStreamChannels[1].source, SND_SOURCE_MEMORY);
    }
}

// The id names player 2, since 0x800 >> 10 = 2, and the answer follows that player's status alone:
// 0 and 5 count as idle, 2 and 3 as busy.
TEST_F(Requests, IdleMeansStoppedOrEnded) {
    struct Case {
        int status, idle;
    };
    for (const Case c : {Case{0, 1}, Case{2, 0}, Case{3, 0}, Case{5, 1}}) {
        sndPlayerForcedStatus[2] = c.status;
        EXPECT_EQ(sndIsStreamIdle(0x9A080800), c.idle) << c.status;
    }
}

TEST_F(Requests, StreamStopFadesByGroup) {
    struct Case {
        uint32_t group;
        int32_t ticks;
    };
    // The group sits in bits 15 to 17 of the id and picks the fade length. The expected step is
    // 720 / ticks in whole numbers: 102 for 7 ticks, 24 for 30 and 12 for 60.
    for (const Case c : {Case{0, 7}, Case{1, 30}, Case{2, 60}, Case{3, 30}, Case{7, 30}}) {
        // SD_stop acts only on a flagged player and clears the flag, so it has to be raised again
        // in every round.
        sndRequests.playerFlag[1] = 1;
        sndStreamChannels[1].stopAfterFade = 0;
        sndStreamSetVolume(1, 120);
        SD_stop(0x9A080400 | c.group << 15);
        EXPECT_EQ(sndStreamChannels[1].step, 120 * 6 / c.ticks) << c.group;
        EXPECT_EQ(sndStreamChannels[1].direction, -1) << c.group;
    }
}

TEST_F(Requests, StreamStopsOnlyOwnPlayersWithTheirFade) {
    SD_stop(0x9A080400);
    EXPECT_EQ(sndStreamChannels[1].state, 0) << "not started by us: nothing is sent";
    SD_call(0x9A080400);
    // The stop finds its stream by player, not by the whole id: this one differs from the id that
    // was started in its group bits, but both name player 1.
    SD_stop(0x9A090400);  // group 2: fade 60
    EXPECT_EQ(sndRequests.playerFlag[1], 0u);
    // 0x1000 >> 10 = 4 is past the last player, and a caller waiting for it to go idle must not
    // wait forever.
    EXPECT_EQ(sndIsStreamIdle(0x9A081000), 1) << "player 4 counts as idle";
}

TEST_F(Requests, AOneShotGetsASecondStopFourTicksLater) {
    SD_stop(0x8400F802);
    // Draining directly sends the first stop without running a command step, so the tick count for
    // the second one starts at the loop below.
    sndQueueDrain();
    ASSERT_EQ(sentWith(kStopEffect, 0x8400F802), 1);
    for (int tick = 1; tick <= 4; tick++) {
        // Clearing before each step makes the count belong to that tick alone: none on ticks 1 to
        // 3, one on tick 4.
        clear();
        sndCommandStep();
        sndQueueDrain();
        EXPECT_EQ(sentWith(kStopEffect, 0x8400F802), tick == 4 ? 1 : 0) << tick;
    }
    // The entry is given back once its second stop has gone out, while restopPeak keeps the
    // highest number of entries that were in use together.
    EXPECT_EQ(sndRequests.restops[0].inUse, 0u);
    EXPECT_EQ(sndRequests.restopPeak, 1u);
    // The crowd base loop is stopped once.
    SD_stop(0x84087833);
    // An empty table would hand out entry 0 first, so finding it free right after the stop shows
    // that this id was never entered.
    EXPECT_EQ(sndRequests.restops[0].inUse, 0u);
}

// One entry more than the table holds is added. The last slot must still hold the 64th id,
// 0x8400003F; the 65th, 0x84000040, may neither replace it nor be written past the end.
TEST_F(Requests, AFullRestopTableSkipsTheSecondStop) {
    for (int i = 0; i < SND_RESTOPS + 1; i++) sndRestopAdd(0x84000000u + uint32_t(i));
    EXPECT_EQ(sndRequests.restops[SND_RESTOPS - 1].id, 0x8400003Fu);
}

// The level runs between 0 and 127. At 2 a tick, 63 ticks leave 1 to go, so the 64th is cut short
// to land exactly on the end, and the direction then returns to 0.
TEST_F(Requests, MasterFadeTakes64TicksEachWay) {
    sndStartFade(1);
    int ticks = 0;
    // The cap of 100 ends the loop if the direction never gets back to 0; the count of 64 then
    // fails and the test does not hang.
    while (sndRequests.fadeDirection != 0 && ticks < 100) {
        sndFadeStep();
        ticks++;
    }
    EXPECT_EQ(ticks, 64);
    EXPECT_EQ(sndRequests.fadeLevel, 0);
    clear();
    sndFadeStep();
    EXPECT_TRUE(sent().empty()) << "no direction, no sends";
    sndStartFade(0);
    ticks = 0;
    while (sndRequests.fadeDirection != 0 && ticks < 100) {
        sndFadeStep();
        ticks++;
    }
    EXPECT_EQ(ticks, 64);
    EXPECT_EQ(sndRequests.fadeLevel, 127);
    // The log was last cleared before the fade in, and its final tick alone reaches 127, so a
    // group that takes part has exactly one send at full level.
    EXPECT_EQ(sentWith(kGroupVolume, 0u << 8 | 127u), 1);
    EXPECT_EQ(sentWith(kGroupVolume, 4u << 8 | 127u), 1);
    EXPECT_EQ(sentWith(kGroupVolume, 1u << 8 | 127u), 0) << "group 1 keeps its level";
}

// 125 + 2 is exactly 127, so the direction must drop to 0 on the same tick and not need another
// one to notice that the fade is over.
TEST_F(Requests, AFadeInStopsExactlyAtFull) {
    sndRequests.fadeLevel = 125;
    sndStartFade(0);
    sndFadeStep();
    EXPECT_EQ(sndRequests.fadeLevel, 127);
    EXPECT_EQ(sndRequests.fadeDirection, 0);
}

// No drain or step runs before the log is read: the caller needs the driver's answer, so the
// command cannot wait in the queue.
TEST_F(Requests, AnsweredCommandsGoAtOnceWithZeroArguments) {
    sndDrvInterimAnswer = 9;
    EXPECT_EQ(SD_call(0x22000110), 9);
    ASSERT_EQ(sndDrvInterimReceivedCount, 1);
    EXPECT_EQ(sndDrvInterimReceived[0].command, 0x22000110u);
    EXPECT_EQ(sndDrvInterimReceived[0].a, 0u);
    EXPECT_EQ(sndDrvInterimReceived[0].b, 0u);
    EXPECT_EQ(sndDrvInterimReceived[0].c, 0u);
}

// Each setter has its own rule. A is scaled by 12 / 15, so 15 becomes 12; B passes 7 through
// unchanged; the voice volume keeps 5 and holds 20 at 15. The queued command carries the scaled
// value.
TEST_F(Requests, VolumeSettersScaleAndClamp) {
    sndSetStreamVolumeA(15);
    sndSetStreamVolumeB(7);
    sndSetVoiceVolume(5);
    EXPECT_EQ(sndConfigWord(7), 5);
    sndSetVoiceVolume(20);
    drainAll();
    EXPECT_EQ(sndConfigWord(5), 12);
    EXPECT_EQ(sentWith(0x82000006, 12), 1);
    EXPECT_EQ(sndConfigWord(6), 7);
    EXPECT_EQ(sndConfigWord(7), 15);
    sndSetStreamVolumeA(1);
    EXPECT_EQ(sndConfigWord(5), 0) << "1 x 12 / 15 truncates";
}

// The menus' armed command is the stream stop of a player this layer
// started: its fade is the command's parameter, and a player started by
// someone else, or stopped already, is not touched.
TEST_F(Requests, AnArmedCommandStopsOnlyOurOwnPlayerWithItsParameter) {
    struct Case {
        const char* what;
        uint32_t flag;
        int32_t fade;
        bool stops;
    } const kCases[] = {{"started by us, quick", 1, 10, true},
                        {"started by us, slow", 1, 60, true},
                        {"not started by us", 0, 10, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Clearing the channels first means that a direction of -1 can only come from this round's
        // command. It has to come before the volume is set, as it would wipe that too.
        std::memset(sndStreamChannels, 0, sizeof sndStreamChannels);
        sndStreamSetVolume(1, 120);
        sndRequests.playerFlag[1] = c.flag;
        // This id names player 1 and group 1. A plain stop would fade it over 30 ticks with a step
        // of 24, so steps of 72 for fade 10 and 12 for fade 60 show that the parameter is used.
        sndCommandIfArmed(0x96008531, c.fade);
        EXPECT_EQ(sndRequests.playerFlag[1], 0u);
        EXPECT_EQ(sndStreamChannels[1].direction, c.stops ? -1 : 0);
        EXPECT_EQ(sndStreamChannels[1].step, c.stops ? 120 * 6 / c.fade : 0);
        // Once stopped it is disarmed: a second command sends nothing.
        std::memset(sndStreamChannels, 0, sizeof sndStreamChannels);
        sndCommandIfArmed(0x96008531, c.fade);
        EXPECT_EQ(sndStreamChannels[1].direction, 0);
    }
    // Player 1 is disarmed by now, so the command meets a flag on player 3 alone and has to leave
    // it standing.
    sndRequests.playerFlag[3] = 1;
    sndCommandIfArmed(0x96008531, 10);
    EXPECT_EQ(sndRequests.playerFlag[3], 1u) << "the command's bank names the player";
    EXPECT_EQ(sndStreamChannels[3].direction, 0);
}

// The flags are raised by hand, so no stream has to run. Both stop ids must clear them before
// SD_call returns, as no step or drain follows.
TEST_F(Requests, StopAllStopsOurBedsFirst) {
    sndRequests.playerFlag[1] = sndRequests.playerFlag[3] = 1;
    SD_call(0x82000002);
    EXPECT_EQ(sndRequests.playerFlag[1], 0u);
    EXPECT_EQ(sndRequests.playerFlag[3], 0u);
    sndRequests.playerFlag[1] = 1;
    SD_call(0x82000005);
    EXPECT_EQ(sndRequests.playerFlag[1], 0u);
}

}  // namespace

namespace {

// A variation file of `records` records: record i has base 0x1000 + i and
// i % 3 sub-records, sub-record j holding j + 1 values.
std::vector<uint8_t> variationFile(uint32_t records) {
    std::vector<uint8_t> f(size_t(records) * 584, 0);
    for (uint32_t i = 0; i < records; i++) {
        uint8_t* r = f.data() + size_t(i) * 584;
        const uint32_t base = 0x1000 + i;
        std::memcpy(r, &base, 4);
        r[4] = uint8_t(i % 3);
        for (uint32_t j = 0; j < r[4]; j++) {
            uint8_t* sub = r + 8 + j * 72;
            sub[0] = uint8_t(j + 1);
            for (int b = 1; b < 8; b++) sub[b] = uint8_t(b * 3);
            for (uint32_t k = 0; k <= j; k++) {
                // The value spells out where it came from: record 4, sub-record 0, slot 0 is
                // 0x8C000400, and record 5, sub-record 1, slot 1 is 0x8C000511.
                const uint32_t id = 0x8C000000u + i * 256 + j * 16 + k;
                std::memcpy(sub + 8 + 4 * k, &id, 4);
            }
        }
    }
    return f;
}

TEST_F(Requests, TheVariationFileIsSentRecordByRecord) {
    const std::vector<uint8_t> f = variationFile(SND_VARIATION_RECORDS);
    sndUploadVariations(f.data(), f.size(), SND_VARIATION_RECORDS);
    drainAll();
    std::vector<SndRequest> got(sndDrvInterimReceived, sndDrvInterimReceived + sndDrvInterimReceivedCount);
    // Record 4: base, one sub-record (4 % 3) with its header bytes, then its one value.
    std::vector<SndRequest> rec4;
    // The three commands carry the record number in different places: the top byte of b for the
    // base, bits 16 to 23 of a for the sub-record, and the top byte of a for a value.
    for (const SndRequest& r : got)
        if ((r.command == 0x22000109 && r.b >> 24 == 4) || (r.command == 0x2200010A && (r.a >> 16 & 0xFF) == 4) ||
            (r.command == 0x22000110 && r.a >> 24 == 4))
            rec4.push_back(r);
    ASSERT_EQ(rec4.size(), 3u);
    EXPECT_EQ(rec4[0].command, 0x22000109u);
    EXPECT_EQ(rec4[0].a, 0x1004u);
    EXPECT_EQ(rec4[0].b, (4u << 8 | 1u) << 16) << "record and sub-record count";
    EXPECT_EQ(rec4[1].command, 0x2200010Au);
    EXPECT_EQ(rec4[1].a, 1u << 24 | 4u << 16) << "one value, record 4, sub-record 0";
    EXPECT_EQ(rec4[2].command, 0x22000110u);
    EXPECT_EQ(rec4[2].b, 0x8C000400u);
    int bases = 0, subs = 0, ids = 0;
    for (const SndRequest& r : got) {
        bases += r.command == 0x22000109;
        subs += r.command == 0x2200010A;
        ids += r.command == 0x22000110;
    }
    // The 36 records fall into three groups of 12 with no, one or two sub-records. That makes 12 +
    // 24 = 36 sub-records and 12 + 36 = 48 values.
    EXPECT_EQ(bases, 36);
    EXPECT_EQ(subs, 12 * 1 + 12 * 2);
    EXPECT_EQ(ids, 12 * 1 + 12 * (1 + 2));
}

TEST_F(Requests, AVariationUploadRefusesTooManyRecordsAndReadsOnlyWholeOnes) {
    std::vector<uint8_t> f = variationFile(SND_VARIATION_RECORDS);
    // A count of 37 is refused as a whole and not cut down to 36.
    sndUploadVariations(f.data(), f.size(), SND_VARIATION_RECORDS + 1);
    drainAll();
    EXPECT_EQ(sndDrvInterimReceivedCount, 0) << "a count above 36 sends nothing";
    // This is 1751 bytes, and 1751 / 584 gives 2 whole records, although the count passed still
    // says 36.
    sndUploadVariations(f.data(), 2 * 584 + 583, SND_VARIATION_RECORDS);
    drainAll();
    int bases = 0;
    for (int i = 0; i < sndDrvInterimReceivedCount; i++) bases += sndDrvInterimReceived[i].command == 0x22000109;
    EXPECT_EQ(bases, 2) << "a file cut short gives only its whole records";
    clear();
    // Byte 4 is the first record's sub-record count and byte 8 the value count of its first
    // sub-record. Only eight sub-records fit in a record, so a count of 200 has to be held at 8 or
    // the reader would run out of the buffer.
    f[4] = 200;  // more sub-records than a record holds
    f[8] = 99;   // and more values than a sub-record holds
    sndUploadVariations(f.data(), 584, 1);
    drainAll();
    int subs = 0, ids = 0;
    for (int i = 0; i < sndDrvInterimReceivedCount; i++) {
        subs += sndDrvInterimReceived[i].command == 0x2200010A;
        ids += sndDrvInterimReceived[i].command == 0x22000110;
    }
    EXPECT_EQ(subs, 8);
    EXPECT_LE(ids, 8 * 16);
}

// The boot waits for the busy state to return to 0, so a request whose file cannot be found must
// not raise it. A load reported with no upload running must also leave nothing for the next step
// to send.
TEST_F(Requests, AnUploadOfAFileThatIsNotThereLetsTheBootGoOn) {
    EXPECT_EQ(sndUploadBusy(), 0);
    sndUploadRequest(0x00012340);
    EXPECT_EQ(sndUploadBusy(), 0) << "no such file: nothing is read";
    FileDone done{};
    sndUploadLoaded(&done);
    sndCommandStep();
    drainAll();
    for (int i = 0; i < sndDrvInterimReceivedCount; i++)
        EXPECT_NE(sndDrvInterimReceived[i].command, 0x22000109u) << "a stray load sends nothing";
}

// The boot's own path: the file read by the file queue into the speech area,
// sent by the command step, and busy until then.
TEST(VariationUpload, TheBootsReadIsSentByTheCommandStep) {
    c9ResetWithData();
    // The high half of the id 0x00012340 names archive 1 and the low half is the index in it, so
    // the archive needs 0x2341 entries to hold file 0x2340 as its last.
    std::vector<PackBytes> files(0x2341);
    const std::vector<uint8_t> f = variationFile(SND_VARIATION_RECORDS);
    files[0x2340] = PackBytes(f.begin(), f.end());
    c9WriteData("0_text.afs", packAfs(files));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    // Init has to come before the upload request because it provides the speech area that the file
    // is read into.
    sndRequestInit();
    for (int i = 0; i < 80; i++) sndQueueDrain();
    sndDrvInterimReceivedCount = 0;
    sndUploadRequest(0x00012340);
    EXPECT_EQ(sndUploadBusy(), 2) << "read by the file queue";
    sndUploadRequest(0x00012341);  // ignored while one runs
    int steps = 0;
    // Each round lets the file queue move first and the command step last, so data that has
    // arrived can be sent in the same round. The cap of 200 keeps a read that never finishes from
    // hanging the test.
    for (; steps < 200 && sndUploadBusy(); steps++) {
        fileQueueStep();
        sndKitServer();
        sndCommandStep();
    }
    EXPECT_EQ(sndUploadBusy(), 0);
    for (int i = 0; i < 80; i++) sndQueueDrain();
    int bases = 0;
    uint32_t last = 0;
    for (int i = 0; i < sndDrvInterimReceivedCount; i++)
        if (sndDrvInterimReceived[i].command == 0x22000109) {
            bases++;
            last = sndDrvInterimReceived[i].a;
        }
    // 36 bases mean that the file went out once and the second request added nothing. The last
    // base, 0x1000 + 35 = 0x1023, belongs to the final record.
    EXPECT_EQ(bases, 36) << "once, after " << steps << " steps";
    EXPECT_EQ(last, 0x1000u + 35);
    sndRequestShutdown();
    c9Reset();
}

// Sound shut down while the boot's read is still out: nothing is left waiting
// to be sent from the freed speech area when the file arrives.
TEST(VariationUpload, AShutdownDropsTheReadStillOut) {
    c9ResetWithData();
    std::vector<PackBytes> files(0x2341);
    const std::vector<uint8_t> f = variationFile(SND_VARIATION_RECORDS);
    files[0x2340] = PackBytes(f.begin(), f.end());
    c9WriteData("0_text.afs", packAfs(files));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    sndRequestInit();
    for (int i = 0; i < 80; i++) sndQueueDrain();
    sndUploadRequest(0x00012340);
    ASSERT_EQ(sndUploadBusy(), 2) << "read by the file queue";
    // The read has been asked for, but no queue step has run yet. Shutdown must forget the upload
    // at once, as the area it was to be sent from is freed here.
    sndRequestShutdown();
    EXPECT_EQ(sndUploadBusy(), 0);
    sndDrvInterimReceivedCount = 0;
    // These rounds give the read time to finish after the shutdown, with the command step still
    // running, which is when a forgotten pending upload would be sent.
    for (int steps = 0; steps < 50; steps++) {
        fileQueueStep();
        sndKitServer();
        sndCommandStep();
    }
    for (int i = 0; i < 80; i++) sndQueueDrain();
    for (int i = 0; i < sndDrvInterimReceivedCount; i++)
        EXPECT_NE(sndDrvInterimReceived[i].command, 0x22000109u) << "a variation base sent after the shutdown";
    c9Reset();
}

}  // namespace
