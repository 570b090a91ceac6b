// The driver's client half: routing by class, the three queues and their
// drain, the held-loop list, the dispatcher's own cases and the setters'
// packing, checked at the server's door.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/driver/drvclient.h"
#include "sound/driver/drvserver.h"
#include "sound/sounddrv.h"
#include "sound/streams.h"

namespace {

// Sends commands and ids through the driver's client calls and checks the traces they leave: the
// log of requests the server received, the queues in sndClient, the config words, the stream
// channels and the recorded player calls. Class 0 and 1 requests are in the log when the call
// returns, while queued ones need sndQueueDrain or sndCommandStep first, so a test drains before
// it counts arrivals. That state is global. SetUp rebuilds it before each test, and tests that
// loop over cases reset the queues, channels or ducking again between them.
struct DrvClient : ::testing::Test {
    // Zeroed, so preSend is null when SetUp configures the driver; a test that wants a hook sets
    // it here and configures again.
    SndDriverConfig config{};
    void SetUp() override {
        sndDrvInterimReset();
        sndDrvInit();
        sndPlayerTraceReset();
        clearChannels();
        config.words[0] = 60;
        // Words 5, 6 and 7 are the levels sndSetVolumeKind writes for kinds 0, 1 and 2, and 15 is
        // the highest it stores.
        config.words[5] = config.words[6] = config.words[7] = 15;
        // Word 10 is the percentage that scales kind 1. At 100 a level is stored as it was asked
        // for.
        config.words[8] = config.words[9] = config.words[10] = config.words[11] = 100;
        config.words[14] = 0x12345;  // a stale held word the configure step clears
        // The held list takes 32 words, 14 to 45, so a write past its end would land on this one.
        config.words[46] = 5;
        sndDrvConfigure(&config);
        // Argument 0 empties the queues and clears their high-water marks, so a test's own
        // requests are the first ones in.
        sndQueueReset(0);
    }
    // Zeroing the channels also clears the stopAfterFade flags and types a previous case left. The
    // call count is cleared last, so that player calls made while the volumes are set are not
    // counted as the test's own.
    static void clearChannels() {
        std::memset(sndStreamChannels, 0, sizeof sndStreamChannels);
        sndStreamChannelsReset();
        for (int ch = 0; ch < SND_STREAM_CHANNELS; ch++) sndStreamSetVolume(ch, 0);
        sndPlayerCallCount = 0;
    }
    static int received() { return sndDrvInterimReceivedCount; }
    static const SndRequest& got(int i) { return sndDrvInterimReceived[i]; }
    // Counts the copies of an id, not just its presence, so an id held twice shows up as 2. The
    // config words are signed, and the cast compares ids with bit 31 set by their bits.
    static int held(uint32_t id) {
        int n = 0;
        for (int i = 0; i < SND_HELD_LOOPS; i++) n += uint32_t(sndConfigWord(SND_HELD_FIRST + i)) == id;
        return n;
    }
    // A zero word is a free place in the list, which is why id 0 can't be held.
    static int heldCount() {
        int n = 0;
        for (int i = 0; i < SND_HELD_LOOPS; i++) n += sndConfigWord(SND_HELD_FIRST + i) != 0;
        return n;
    }
    static int calls(uint8_t kind) {
        int n = 0;
        for (int i = 0; i < sndPlayerCallCount; i++) n += sndPlayerCalls[i].kind == kind;
        return n;
    }
    // nth counts from 0 among the calls of this kind alone: the && leaves it untouched for other
    // kinds. The result is null when there are fewer such calls, so check calls() or the pointer
    // before reading a field.
    static const SndPlayerCall* call(uint8_t kind, int nth = 0) {
        for (int i = 0; i < sndPlayerCallCount; i++)
            if (sndPlayerCalls[i].kind == kind && nth-- == 0) return &sndPlayerCalls[i];
        return nullptr;
    }
};

// The class is the top three bits of the command: 0x22000027 >> 29 is 1, 0x0200000B gives 0,
// 0x8400F802 gives 4 and 0xE4000001 gives 7. Classes 2 to 4 use queues[class - 2], so the menu
// sound waits in queues[2].
TEST_F(DrvClient, ClassesZeroAndOneGoAtOnceTheQueuedOnesOnTheNextDrain) {
    EXPECT_EQ(heldCount(), 0);
    sndServer.status27 = 77;  // the status byte the server answers
    EXPECT_EQ(sndDriverCommand(0x22000027, 1, 2, 3), 77u);  // class 1: answered
    EXPECT_EQ(sndClient.answer, 77u);
    sndDriverCommand(0x0200000B, 4, 5, 6);  // class 0: sent
    ASSERT_EQ(received(), 2);
    EXPECT_EQ(got(0).command, 0x22000027u);
    EXPECT_EQ(got(0).a, 1u);
    EXPECT_EQ(got(0).b, 2u);
    EXPECT_EQ(got(0).c, 3u);
    EXPECT_EQ(got(1).command, 0x0200000Bu);

    EXPECT_EQ(sndDriverCommand(0x8400F802, 0, 0, 0), 0u);  // a menu cursor sound
    EXPECT_EQ(received(), 2);
    sndQueueDrain();
    ASSERT_EQ(received(), 3);
    EXPECT_EQ(got(2).command, 0x8400F802u);
    // The drain takes the count back to 0, but the high-water mark keeps the deepest fill seen,
    // here 1.
    EXPECT_EQ(sndClient.queues[2].count, 0);
    EXPECT_EQ(sndClient.queues[2].highWater, 1);

    sndDriverCommand(0xE4000001, 0, 0, 0);  // classes 5-7 go nowhere
    sndQueueDrain();
    EXPECT_EQ(received(), 3);
}

TEST_F(DrvClient, TheCommandTickDrainsTheQueuesThenStepsTheStreams) {
    sndDriverCommand(0x8400F802, 0, 0, 0);
    // A fade of 0 lets the stream issue its player start within the single step below, after which
    // its state reads 0.
    sndStartStream(0x00010001, 2, 0, 127, 0, 0);
    sndCommandStep();
    ASSERT_EQ(received(), 1);
    EXPECT_EQ(got(0).command, 0x8400F802u);
    EXPECT_EQ(calls(SND_PLAYER_START), 1);
    EXPECT_EQ(sndStreamChannels[2].state, 0u);
}

// The queues are drained in class order with a budget each: the first drain sends 8 of class 2 and
// 1 of class 4, 9 in all, and the second sends the remaining 2 plus 1, 12 in all.
TEST_F(DrvClient, QueueTwoSendsEightATickQueueFourOneAndQueueThreeNone) {
    for (uint32_t i = 0; i < 10; i++) sndDriverRoute(0x44000000 + i, i, 0, 0);
    for (uint32_t i = 0; i < 3; i++) sndDriverRoute(0x84000000 + i, i, 0, 0);
    sndDriverRoute(0x64000000, 0, 0, 0);
    sndQueueDrain();
    ASSERT_EQ(received(), 9);
    for (int i = 0; i < 8; i++) EXPECT_EQ(got(i).command, 0x44000000u + uint32_t(i));
    EXPECT_EQ(got(8).command, 0x84000000u);
    EXPECT_EQ(sndClient.queues[0].perTick, 8);
    sndQueueDrain();
    ASSERT_EQ(received(), 12);
    EXPECT_EQ(got(9).command, 0x44000008u);
    EXPECT_EQ(got(10).command, 0x44000009u);
    EXPECT_EQ(got(11).command, 0x84000001u);
    EXPECT_EQ(sndClient.queues[0].count, 0);
    // Ten requests were read, yet the index is 0, so a queue that runs empty starts again from its
    // first entry.
    EXPECT_EQ(sndClient.queues[0].read, 0);
    // One class 4 request is left, so the first of these drains sends it and the second finds
    // nothing to send.
    sndQueueDrain();
    sndQueueDrain();
    EXPECT_EQ(received(), 13);
    EXPECT_EQ(got(12).command, 0x84000002u);
    EXPECT_EQ(sndClient.queues[1].count, 1);  // stored, never sent
    // A nonzero argument leaves the stored request where it is; the call with 0 below removes it.
    EXPECT_EQ(sndQueueReset(1), 1);
    EXPECT_EQ(sndClient.queues[1].count, 1);
    sndQueueReset(0);
    EXPECT_EQ(sndClient.queues[1].count, 0);
}

// A queue holds 64 requests. The 65th, 0x84000040, is refused without disturbing those already
// stored, and the high-water mark turns to -1 to record the loss.
TEST_F(DrvClient, TheSixtyFifthQueuedRequestIsDroppedAndMarksTheHighWater) {
    for (uint32_t i = 0; i < 64; i++) sndDriverRoute(0x84000000 + i, 0, 0, 0);
    EXPECT_EQ(sndClient.queues[2].highWater, 64);
    sndDriverRoute(0x84000040, 0, 0, 0);
    EXPECT_EQ(sndClient.queues[2].count, 64);
    EXPECT_EQ(sndClient.queues[2].highWater, -1);
    // Class 4 sends one request a drain, so emptying the queue takes 64 of them, and the last to
    // arrive is number 63, 0x3F.
    for (int i = 0; i < 64; i++) sndQueueDrain();
    ASSERT_EQ(received(), 64);
    EXPECT_EQ(got(63).command, 0x8400003Fu);
    sndDriverRoute(0x84000000, 0, 0, 0);
    EXPECT_EQ(sndClient.queues[2].highWater, -1);  // kept until a reset
}

// Codes 0x8200000F, 0x82000010 and 0x82000017 are swallowed with answer 0, while 0x8200000D and
// 0x82000018 on either side still go through. Those two share the class 4 queue, hence the two
// drains.
TEST_F(DrvClient, TheDroppedCommandRangeNeverReachesTheServer) {
    for (uint32_t code : {0x8200000Fu, 0x82000010u, 0x82000017u}) EXPECT_EQ(sndDriverCommand(code, 1, 1, 1), 0u);
    sndQueueDrain();
    EXPECT_EQ(received(), 0);
    sndDriverCommand(0x82000018, 0, 0, 0);
    sndDriverCommand(0x8200000D, 0, 0, 0);
    sndQueueDrain();
    sndQueueDrain();
    ASSERT_EQ(received(), 2);
    EXPECT_EQ(got(0).command, 0x82000018u);
}

TEST_F(DrvClient, APreSendHookThatLeavesTheFlagSetKeepsTheRequestBack) {
    // The hook has to write 0 to let a request pass, so this one writes the flag for both
    // outcomes. It captures nothing, which is what lets the lambda convert to a plain function
    // pointer.
    config.preSend = [](uint32_t command, uint32_t, uint32_t, uint32_t, int32_t* suppress) {
        *suppress = command == 0x22000027 ? 1 : 0;
    };
    sndDrvConfigure(&config);
    // The answer has one bit per keyed voice: voices 0 and 3 give 1 + 8 = 9. A request held back
    // by the hook answers 0 instead.
    sndServer.voices[0].state = sndServer.voices[3].state = 1;  // keyed: the mask answers 9
    EXPECT_EQ(sndDriverQuery(0x22000027, 0, 0, 0), 0u);
    EXPECT_EQ(received(), 0);
    EXPECT_EQ(sndDriverQuery(0x22000033, 0, 0, 0), 9u);
    EXPECT_EQ(received(), 1);
}

// The type is bits 25 to 28: 0x9A000001 >> 25 & 15 is 13. Class 1 is an effect and class 2 a
// stream; the cases sit at the borders, with type 9 still an effect, 10 and 13 streams, and 14 and
// 15 neither.
TEST_F(DrvClient, IdsAreClassedByType) {
    struct Case {
        uint32_t id;
        int cls;
    } cases[] = {{0, 0}, {0x00000001, 0}, {0x82000005, 0}, {0x84000001, 1}, {0x92000001, 1},
                 {0x94000001, 2}, {0x9A000001, 2}, {0x9C000001, 0}, {0x9E000001, 0}};
    for (const Case& c : cases) EXPECT_EQ(sndIdClass(c.id), c.cls) << std::hex << c.id;
}

TEST_F(DrvClient, ConfigWordsOutsideTheBlockAreNotReached) {
    sndSetConfigWord(-1, 9);
    // SND_CONFIG_WORDS is one past the last valid index. Writes there and at -1 are dropped and
    // reads answer 0; the hook and word 0 are checked afterwards for stray writes.
    sndSetConfigWord(SND_CONFIG_WORDS, 9);
    EXPECT_EQ(sndConfigWord(-1), 0);
    EXPECT_EQ(sndConfigWord(SND_CONFIG_WORDS), 0);
    EXPECT_NE(sndClient.config.preSend, nullptr);  // the cleared-flag hook
    EXPECT_EQ(sndConfigWord(0), 60);
}

// The answer is the id's class, not whether it was held: a stream answers 2 and a one-shot effect
// 1, yet the list stays empty for both.
TEST_F(DrvClient, LoopingIdsAreHeldOnceAndAFullListHoldsNoMore) {
    EXPECT_EQ(sndHeldAdd(0), 0);
    EXPECT_EQ(sndHeldAdd(1), 0);  // type 0, whatever its index
    EXPECT_EQ(sndHeldAdd(0x00000005), 0);  // type 0
    EXPECT_EQ(sndHeldAdd(0x94000000), 2);  // type 10, a stream
    EXPECT_EQ(sndHeldAdd(0x84000001), 1);  // type 2 plays once: not held
    EXPECT_EQ(heldCount(), 0);
    EXPECT_EQ(sndHeldAdd(0x86000001), 1);  // type 3 loops
    EXPECT_EQ(sndHeldAdd(0x86000001), 1);
    EXPECT_EQ(held(0x86000001), 1);
    // Types 5, 7 and 9 make 0x8A000001, 0x8E000001 and 0x92000001, which with the type 3 id fill
    // four words.
    for (uint32_t t : {5u, 7u, 9u}) sndHeldAdd(0x80000000 | t << 25 | 1);
    EXPECT_EQ(heldCount(), 4);
    // With 4 words taken, 28 are free, so the ids from 0x8A000100 to 0x8A00011B fit and the other
    // 12 are refused.
    for (uint32_t i = 0; i < 40; i++) sndHeldAdd(0x8A000100 + i);
    EXPECT_EQ(heldCount(), 32);
    EXPECT_EQ(held(0x8A00011B), 1);  // the 32nd word
    EXPECT_EQ(held(0x8A00011C), 0);
    EXPECT_EQ(sndConfigWord(46), 5);  // the word past the list is untouched

    // Stopping a looping id also takes it off the list, freeing its word for another.
    sndStopId(0x86000001, 0);
    EXPECT_EQ(held(0x86000001), 0);
    EXPECT_EQ(heldCount(), 31);
}

// An effect stop is queued for the server, while a stream stop is carried out in the client as a
// fade down on the id's own channel. A command id does neither and answers its type, 1.
TEST_F(DrvClient, StoppingAnIdGoesByItsType) {
    struct Case {
        uint32_t id;
        int fade;
        int answer;
        bool streamStop;
        int queued, fadeSeen;
    } cases[] = {
        {0x86000001, 0, 0, false, 1, 0},  // an effect: 0x82000008 queued
        {0x9A08852C, 0, 0, true, 0, 8},   // a stream: fade 0 means 8
        {0x9A08852C, -3, 0, true, 0, 8},
        {0x9E000C00, 20, 0, true, 0, 20},  // type 15 keeps its fade
        {0x82000005, 0, 1, false, 0, 0},  // a command: its type back
        {0x00000001, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        sndQueueReset(0);
        clearChannels();
        // The channels need a level to fade from, or a stop would leave no level or step to check.
        for (int ch = 0; ch < SND_STREAM_CHANNELS; ch++) sndStreamSetVolume(ch, 127);
        EXPECT_EQ(sndStopId(c.id, c.fade), c.answer) << std::hex << c.id;
        EXPECT_EQ(sndClient.queues[2].count, c.queued) << std::hex << c.id;
        if (c.queued) {
            EXPECT_EQ(sndClient.queues[2].entries[0].command, 0x82000008u);
            EXPECT_EQ(sndClient.queues[2].entries[0].a, c.id);
            EXPECT_EQ(sndClient.queues[2].entries[0].b, 0u);
        }
        // Bits 10 to 14 of a stream id name its channel: 0x9A08852C gives 1 and 0x9E000C00 gives
        // 3.
        const int channel = int(c.id >> 10 & 0x1F);
        for (int ch = 0; ch < SND_STREAM_CHANNELS; ch++) {
            const SndStreamChannel& k = sndStreamChannels[ch];
            const bool stopped = c.streamStop && ch == channel;
            EXPECT_EQ(k.stopAfterFade, stopped ? 1u : 0u) << std::hex << c.id << " channel " << ch;
            if (!stopped) continue;
            EXPECT_EQ(k.direction, -1);
            EXPECT_EQ(k.state, 2u);
            // Levels are kept at six times the volume, 127 * 6 = 762. The step is that level over
            // the fade's ticks: 762 / 8 = 95, and 762 / 20 = 38.
            EXPECT_EQ(k.level, 762);
            EXPECT_EQ(k.step, 762 / c.fadeSeen);
        }
    }
}

TEST_F(DrvClient, StopAllStopsThePlayingPlayersTheSpeechAndTheLoops) {
    sndDriverCommand(0x82000000, 0, 0, 0);  // paused before: stop-all resumes
    // The pause queued its own request and recorded player calls; both are dropped so that the
    // counts below belong to the stop-all.
    sndQueueReset(0);
    sndPlayerCallCount = 0;
    sndHeldAdd(0x86000001);
    sndHeldAdd(0x8A000002);
    sndPlayerForcedStatus[1] = SND_PLAYER_PLAYING;
    sndPlayerForcedStatus[2] = SND_PLAYER_ENDED;
    sndPlayerForcedStatus[3] = 2;  // starting counts as playing
    sndDriverCommand(0x82000002, 0, 0, 0);
    // Player 2 has already ended and gets no stop call.
    ASSERT_EQ(calls(SND_PLAYER_STOP), 2);
    EXPECT_EQ(call(SND_PLAYER_STOP, 0)->a, 1);
    EXPECT_EQ(call(SND_PLAYER_STOP, 1)->a, 3);
    ASSERT_NE(call(SND_SPEECH_COMMAND), nullptr);
    EXPECT_EQ(call(SND_SPEECH_COMMAND)->b, 13);
    EXPECT_EQ(heldCount(), 0);
    EXPECT_EQ(sndConfigWord(3), 0);
    // The loops' stops are queued ahead of the stop-all, and a class 4 queue is sent in order, so
    // the server receives them first.
    ASSERT_EQ(sndClient.queues[2].count, 3);  // two effect stops, then the stop-all
    EXPECT_EQ(sndClient.queues[2].entries[0].a, 0x86000001u);
    EXPECT_EQ(sndClient.queues[2].entries[1].a, 0x8A000002u);
    EXPECT_EQ(sndClient.queues[2].entries[2].command, 0x82000002u);
    ASSERT_EQ(calls(SND_PLAYER_PAUSE), 4);  // resumed, in the pause order
    const int order[4] = {0, 2, 1, 3};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(call(SND_PLAYER_PAUSE, i)->a, order[i]);
        EXPECT_EQ(call(SND_PLAYER_PAUSE, i)->b, 0);
    }
}

TEST_F(DrvClient, TheAmbienceStopTakesItsFourStreamsAndSendsItsOwnCode) {
    sndHeldAdd(0x8E000001);
    // 0x82000005 is replaced on its way to the queue: the request stored after the held loop's
    // stop is 0x82000117.
    sndDriverCommand(0x82000005, 0, 0, 0);
    EXPECT_EQ(heldCount(), 0);
    // Ids with the same bits 10 to 14 share a channel, so the four streams come down to two:
    // 0x852C >> 10 & 31 is 1 and 0x8D2E >> 10 & 31 is 3.
    const uint32_t fading[SND_STREAM_CHANNELS] = {0, 1, 0, 1, 0, 0, 0, 0};  // 0x...852C/D on 1, 0x...8D2E/F on 3
    for (int ch = 0; ch < SND_STREAM_CHANNELS; ch++) EXPECT_EQ(sndStreamChannels[ch].stopAfterFade, fading[ch]) << ch;
    EXPECT_EQ(call(SND_SPEECH_COMMAND)->b, 13);
    ASSERT_EQ(sndClient.queues[2].count, 2);
    EXPECT_EQ(sndClient.queues[2].entries[1].command, 0x82000117u);
}

// Ducking starts when the voice level is above 0 and word 6 is at least 12: 12 ducks and 11
// doesn't. The lowering command sets direction -1 with a fast rate, and its partner turns the
// direction to 1 with a slow rate and keeps the floor.
TEST_F(DrvClient, DuckingAsksForAVoiceLevelAndALoudSecondKind) {
    struct Case {
        int voice, levelB;
        bool ducks;
    } cases[] = {{15, 12, true}, {15, 11, false}, {0, 15, false}, {1, 15, true}};
    for (const Case& c : cases) {
        sndDuckReset();
        sndSetConfigWord(7, c.voice);
        sndSetConfigWord(6, c.levelB);
        EXPECT_EQ(sndDriverCommand(0x82000019, 0, 0, 0), 0u);
        if (!c.ducks) {
            EXPECT_EQ(sndDuck.id, 0u) << c.voice << " " << c.levelB;
            EXPECT_EQ(sndDuck.direction, 0);
            continue;
        }
        EXPECT_EQ(sndDuck.id, 0x9A08852Cu);
        EXPECT_EQ(sndDuck.direction, -1);
        EXPECT_EQ(sndDuck.floor, 40);
        EXPECT_EQ(sndDuck.ceiling, 127);
        EXPECT_EQ(sndDuck.rate, 50);
        EXPECT_EQ(sndDriverCommand(0x8200001A, 0, 0, 0), 0u);
        EXPECT_EQ(sndDuck.direction, 1);
        EXPECT_EQ(sndDuck.floor, 40);
        EXPECT_EQ(sndDuck.rate, 1);
    }
    sndDrvInterimAnswer = 5;  // a routed request would answer this
    // This is a class 1 code and would normally be sent and answered, so 0 instead of 5 shows that
    // the dispatcher dealt with it itself.
    EXPECT_EQ(sndDriverCommand(0x220000FF, 0, 0, 0), 0u);
    EXPECT_EQ(sndDuck.id, 0x9600852Du);
    EXPECT_EQ(sndDuck.direction, -1);
    EXPECT_EQ(sndDuck.floor, 60);
    EXPECT_EQ(sndDuck.rate, 50);
    EXPECT_EQ(sndDriverCommand(0x22000100, 0, 0, 0), 0u);
    EXPECT_EQ(sndDuck.direction, 1);
    EXPECT_EQ(sndDuck.floor, 60);
    EXPECT_EQ(sndDuck.rate, 2);
    EXPECT_EQ(sndDriverCommand(0x22000107, 0, 0, 0), 0u);
    EXPECT_EQ(sndDuck.id, 0u);
    EXPECT_EQ(sndDuck.level, 127);
    EXPECT_EQ(received(), 0);
    // The drain shows that the ducking commands were not queued either.
    sndQueueDrain();
    EXPECT_EQ(received(), 0);
    EXPECT_EQ(sndDriverCommand(0x22000101, 0, 0, 0), 0u);  // two output latches, answered 0
    ASSERT_EQ(received(), 2);
    EXPECT_EQ(got(0).command, 0x22000039u);
    EXPECT_EQ(got(1).a, 1u);
    EXPECT_EQ(got(1).b, 50u);
}

TEST_F(DrvClient, VolumeKindsAreClampedScaledAndReachTheirStreams) {
    sndSetConfigWord(10, 50);
    // A volume kind finds its streams by channel type: kind 1 moves type 12 and kind 0 moves type
    // 10, so each call below should touch one player.
    sndStreamChannels[1].type = 12;
    sndStreamChannels[3].type = 10;
    sndStreamSetVolume(1, 127);
    sndStreamSetVolume(3, 127);
    sndPlayerCallCount = 0;
    // 20 is clamped to 15, and 15 * 50 / 100 is 7 in whole numbers. The type 12 stream then plays
    // at 127 * 7 / 15 = 59 before the attenuation lookup.
    sndSetVolumeKind(1, 20);  // 15 at 50 percent
    EXPECT_EQ(sndConfigWord(6), 7);
    ASSERT_EQ(calls(SND_PLAYER_VOLUME), 1);
    EXPECT_EQ(call(SND_PLAYER_VOLUME)->a, 1);
    EXPECT_EQ(call(SND_PLAYER_VOLUME)->b, sndAttenuation(127 * 7 / 15));
    ASSERT_EQ(received(), 0);
    sndQueueDrain();
    ASSERT_EQ(received(), 1);
    EXPECT_EQ(got(0).command, 0x82000007u);
    EXPECT_EQ(got(0).a, 7u);
    EXPECT_EQ(got(0).b, 0u);
    EXPECT_EQ(got(0).c, 0u);

    sndPlayerCallCount = 0;
    sndSetVolumeKind(0, 11);
    EXPECT_EQ(sndConfigWord(5), 11);
    ASSERT_EQ(calls(SND_PLAYER_VOLUME), 1);
    EXPECT_EQ(call(SND_PLAYER_VOLUME)->a, 3);
    EXPECT_EQ(call(SND_PLAYER_VOLUME)->b, sndAttenuation(127 * 11 / 15));

    sndPlayerCallCount = 0;
    sndDrvInterimAnswer = 5;
    sndSetVolumeKind(2, -4);
    EXPECT_EQ(sndConfigWord(7), 0);
    ASSERT_EQ(calls(SND_PLAYER_VOLUME), 2);  // the speech players 0 and 2, silenced
    EXPECT_EQ(call(SND_PLAYER_VOLUME, 1)->a, 2);
    EXPECT_EQ(call(SND_PLAYER_VOLUME, 1)->b, -960);
    // This command writes the same word as kind 2, with the level in its first argument.
    EXPECT_EQ(sndDriverCommand(0x8200000E, 3, 0, 0), 0u);
    EXPECT_EQ(sndConfigWord(7), 3);
    sndQueueDrain();
    EXPECT_EQ(received(), 2);  // the voice level is not routed
}

// These are class 1 codes, so the requests arrive without a drain and in call order. In the group
// volume, 200 is clamped to 127 and the bytes from the top are 1, 2, group 3 and 0x7F.
TEST_F(DrvClient, SettersPackTheirFieldsIntoTheFirstArgument) {
    sndSetGroupVolume(3, 200, 2, 1);
    sndSetGroupProtect(1, 5, 10, 20);
    sndSetBankSelector(3, 3, 2, 2);
    sndSetVoiceCount(47);
    sndSetVariationBase(7, 0x1234, 3);
    sndSetVariationId(2, 4, 6, 0x88000001);
    sndDriverCommand(0x22000029, 3, 0, 0);
    sndSetLevelMode(1);
    // Out-of-range fields are pulled to their limits: 250 becomes 100, 40 becomes 15 and 200
    // becomes 127, while 0xF0 in the pitch range becomes 0, not the maximum of 12.
    const uint8_t wild[8] = {16, 250, 40, 200, 99, 0xF0, 101, 255};
    sndSetVariation(35, 7, wild);
    const SndRequest want[] = {
        {0x22000009, 0x0102037F, 0, 0},   {0x22000031, 0x01050A14, 0, 0},
        {0x2200002C, 0x02020303, 0, 0},   {0x22000032, 48, 0, 0},
        {0x22000109, 0x1234, 0x07030000, 0}, {0x22000110, 0x02040600, 0x88000001, 0},
        {0x22000029, 15, 0, 0},           {0x22000108, 1, 0, 0}, {0x2200010A, 0x10230700, 0x640F7F63, 0x00646400},
    };
    ASSERT_EQ(received(), 9);
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(got(i).command, want[i].command) << i;
        EXPECT_EQ(got(i).a, want[i].a) << std::hex << want[i].command;
        EXPECT_EQ(got(i).b, want[i].b) << std::hex << want[i].command;
        EXPECT_EQ(got(i).c, want[i].c) << std::hex << want[i].command;
    }
    const uint8_t high[8] = {1, 50, 3, 60, 70, 20, 30, 40};
    sndSetVariation(0, 0, high);
    EXPECT_EQ(got(9).b, 0x32033C46u);
    EXPECT_EQ(got(9).c, 0x0C1E2800u);  // pitch range down to 12
}

TEST_F(DrvClient, StreamStartsPickTheirSourceAndFade) {
    // The id splits into archive volume 3 and file number 0x1234. A fade of 60 ticks to volume 100
    // steps by 100 * 6 / 60 = 10.
    sndStartStream(0x00031234, 2, 1, 100, 60, 0);
    const SndStreamChannel& a = sndStreamChannels[2];
    EXPECT_EQ(a.type, 12u);
    EXPECT_EQ(a.source, SND_SOURCE_ARCHIVE);
    EXPECT_EQ(a.archiveVolume, 3);
    EXPECT_EQ(a.fileNumber, 0x1234);
    EXPECT_EQ(a.state, 1u);
    EXPECT_EQ(a.direction, 1);
    EXPECT_EQ(a.step, 10);
    EXPECT_EQ(a.startWithoutFade, 0u);
    // A nonzero last argument is a memory address and makes memory the source. With no fade, the
    // level stands at its full 600 straight away.
    sndStartStream(0x000F0001, 4, 0, 100, 0, 0x4000);
    const SndStreamChannel& m = sndStreamChannels[4];
    EXPECT_EQ(m.type, 10u);
    EXPECT_EQ(m.source, SND_SOURCE_MEMORY);
    EXPECT_EQ(m.memory, uintptr_t(0x4000));
    EXPECT_EQ(m.archiveVolume, 7);
    EXPECT_EQ(m.startWithoutFade, 1u);
    EXPECT_EQ(m.level, 600);
    sndStartStream(0x00031234, 5, 0, 100, 1, 0);
    EXPECT_EQ(sndStreamChannels[5].direction, 1);  // one tick is a fade
    // With word 46 at 1 the same id is read from a file instead of the archive. A negative fade
    // counts as none.
    sndSetConfigWord(46, 1);
    sndStartStream(0x00031234, 1, 0, 100, -1, 0);
    EXPECT_EQ(sndStreamChannels[1].source, SND_SOURCE_FILE);
    EXPECT_EQ(sndStreamChannels[1].startWithoutFade, 1u);
}

// The state decides which stamp moves: 20 moves the first, 17 and 18 the second, and 19 neither.
TEST_F(DrvClient, PauseAndResumeMoveTheSpeechVoicesOnByThePause) {
    const uint32_t kStates[4] = {20, 17, 18, 19}, kWaitStamps[4] = {100, 100, 0, 100};
    for (int v = 0; v < 4; v++) {
        sndSpeechVoices[v] = SndSpeechVoice{};
        sndSpeechVoices[v].state = kStates[v];
        sndSpeechVoices[v].stamps[0] = 100;
        sndSpeechVoices[v].stamps[1] = kWaitStamps[v];
    }
    sndDriverCommand(0x82000000, 0, 0, 0);
    EXPECT_EQ(sndConfigWord(3), 1);
    ASSERT_EQ(calls(SND_PLAYER_PAUSE), 4);
    EXPECT_EQ(call(SND_PLAYER_PAUSE, 1)->a, 2);
    EXPECT_EQ(call(SND_PLAYER_PAUSE, 1)->b, 1);
    // Word 4 holds the time of the pause until the resume replaces it with the pause's length.
    // Moving it back by 30 makes that length at least 30; the upper bound of 90 leaves room for
    // ticks that pass while the test runs.
    sndSetConfigWord(4, sndConfigWord(4) - 30);  // paused half a second ago
    sndDriverCommand(0x82000001, 0, 0, 0);
    EXPECT_EQ(sndConfigWord(3), 0);
    const int32_t d = sndConfigWord(4);
    EXPECT_GE(d, 30);
    EXPECT_LT(d, 90);
    EXPECT_EQ(sndSpeechVoices[0].stamps[0], uint32_t(100 + d));
    EXPECT_EQ(sndSpeechVoices[0].stamps[1], 100u);
    EXPECT_EQ(sndSpeechVoices[1].stamps[0], 100u);
    EXPECT_EQ(sndSpeechVoices[1].stamps[1], uint32_t(100 + d));
    EXPECT_EQ(sndSpeechVoices[2].stamps[1], 0u);  // an unset stamp stays unset
    EXPECT_EQ(sndSpeechVoices[3].stamps[0], 100u);
    EXPECT_EQ(sndSpeechVoices[3].stamps[1], 100u);
    // The pause and the resume share the class 4 queue, which sends one request a drain.
    sndQueueDrain();
    sndQueueDrain();
    ASSERT_EQ(received(), 2);
    EXPECT_EQ(got(1).command, 0x82000001u);
}

// The count is ms * rate / 1000, rounded down: 999 * 60 / 1000 is 59. 100000000 * 60 needs more
// than 32 bits, and dividing by a whole 1000 / 60 = 16 ms a tick would give the 6250000 below.
TEST(DrvTicks, MillisecondsBecomeTicksWithoutOverflowOrDivisionByZero) {
    EXPECT_EQ(sndTicksFromMs(1000, 60), 60);
    EXPECT_EQ(sndTicksFromMs(1000, 50), 50);
    EXPECT_EQ(sndTicksFromMs(999, 60), 59);
    EXPECT_EQ(sndTicksFromMs(100000000, 60), 6000000);  // 4 % fast would give 6250000
    EXPECT_EQ(sndTicksFromMs(1000, 0), 0);
    EXPECT_EQ(sndTicksFromMs(1000, -5), 0);
}

}  // namespace
