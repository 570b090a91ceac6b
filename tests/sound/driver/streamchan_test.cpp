// The stream channels: fades by the tick, the stop at the end of a fade-out,
// volumes by kind through the attenuation table, and the ducking ramp.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/driver/drvclient.h"
#include "sound/sounddrv.h"
#include "sound/streams.h"

namespace {

// Drives the stream channels through their global state and reads the results from the channel
// fields and from the recorded player calls. A request only arms a channel. sndStreamTick then
// starts the player and moves the level, and sndStreamStopPoll sends the stop a finished fade-out
// left pending. Levels run from 0 to 762, six steps to each volume unit of 0 to 127, and state
// goes from 1 (requested) through 2 (fading) to 0 (idle). Ducking has its own tick, sndDuckTick.
// The channels, the config words and the call trace are shared globals, so the fixture puts them
// back before each test.
struct StreamChannels : ::testing::Test {
    void SetUp() override {
        SndDriverConfig config{};
        config.words[0] = 60;
        config.words[5] = config.words[6] = config.words[7] = 15;
        config.words[8] = 100;
        config.words[9] = config.words[10] = config.words[11] = 100;
        sndDrvConfigure(&config);
        sndDrvInterimReset();
        sndPlayerTraceReset();
        // The reset alone is not enough: it keeps a channel's target, as the last test shows, so
        // the memory is zeroed first.
        std::memset(sndStreamChannels, 0, sizeof sndStreamChannels);
        sndStreamChannelsReset();
        for (int ch = 0; ch < SND_STREAM_CHANNELS; ch++) sndStreamSetVolume(ch, 0);
        // Setting the volumes above records player calls too, so the count is cleared last and a
        // test sees just its own.
        sndPlayerCallCount = 0;
    }
    // The meaning of ticks depends on mode: 2 and -2 spread the whole scale over that many ticks,
    // while 1 and -1 take it as the amount to move per tick.
    static SndStreamRequest request(int channel, int kind, int target, int mode, int ticks) {
        SndStreamRequest r{};
        r.channel = channel;
        r.kind = kind;
        r.source = SND_SOURCE_ARCHIVE;
        r.target = target;
        r.fadeMode = mode;
        r.fadeTicks = ticks;
        r.archiveVolume = 2;
        r.fileNumber = 17;
        return r;
    }
    // Searches from the newest call back and gives null when there is none of that kind, so a test
    // that reads a field straight away relies on the call having been made.
    static const SndPlayerCall* last(uint8_t kind) {
        for (int i = sndPlayerCallCount - 1; i >= 0; i--)
            if (sndPlayerCalls[i].kind == kind) return &sndPlayerCalls[i];
        return nullptr;
    }
    static int count(uint8_t kind) {
        int n = 0;
        for (int i = 0; i < sndPlayerCallCount; i++) n += sndPlayerCalls[i].kind == kind;
        return n;
    }
};

TEST(StreamAttenuation, TenthsOfADecibelByLevel) {
    // Levels outside the table are held at its ends: -5 reads as 0 and 300 as 127.
    const int at[][2] = {{0, -960}, {1, -361}, {2, -326}, {64, -58}, {126, 0}, {127, 0}, {-5, -960}, {300, 0}};
    for (const auto& a : at) EXPECT_EQ(sndAttenuation(a[0]), a[1]) << a[0];
}

TEST_F(StreamChannels, ASixtyTickFadeInStartsThePlayerAndEndsFullOnItsLastTick) {
    SndStreamRequest r = request(1, 0, 127, 2, 60);
    sndStreamRequest(&r);
    sndStreamTick();
    const SndPlayerCall* start = last(SND_PLAYER_START);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->a, 1);
    EXPECT_EQ(start->b, SND_SOURCE_ARCHIVE);
    EXPECT_EQ(start->c, 2);
    EXPECT_EQ(start->d, 17);
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, -960);  // silent at the start
    // Ticks 2 to 59, which leaves the channel one tick short of the end.
    for (int t = 2; t < 60; t++) sndStreamTick();
    EXPECT_LT(sndStreamChannels[1].level, 762);
    EXPECT_EQ(sndStreamChannels[1].state, 2u);
    sndStreamTick();
    // Whole steps of 762 / 60 = 12 would come to just 720 in 60 ticks, and steps of 13 would be
    // full a tick early, so the last tick has to land on 762 exactly.
    EXPECT_EQ(sndStreamChannels[1].level, 762);
    EXPECT_EQ(sndStreamChannels[1].state, 0u);
    EXPECT_EQ(sndStreamVolume(1), 127);
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, 0);
    EXPECT_EQ(count(SND_PLAYER_START), 1);
}

TEST_F(StreamChannels, AFadeInStartsSilentAndATargetAboveTheScaleEndsAtFull) {
    // A level left over from earlier use, which the fade-in must drop to 0 when it is requested.
    sndStreamChannels[4].level = 300;
    SndStreamRequest r = request(4, 0, 200, 2, 3);
    sndStreamRequest(&r);
    EXPECT_EQ(sndStreamChannels[4].level, 0);
    EXPECT_EQ(sndStreamChannels[4].step, 254);
    // Three steps of 254 make 762; the fourth tick shows that the level does not run past it.
    for (int t = 0; t < 4; t++) sndStreamTick();
    EXPECT_EQ(sndStreamChannels[4].level, 762);
    EXPECT_EQ(sndStreamChannels[4].direction, 0);
    EXPECT_EQ(sndStreamChannels[4].state, 0u);
    EXPECT_EQ(sndStreamTarget(4), 127);
    EXPECT_EQ(sndStreamTarget(9), 0);
}

TEST_F(StreamChannels, ARampMovesByItsTicksFromTheCurrentVolume) {
    sndStreamChannels[6].type = 10;
    sndStreamSetVolume(6, 50);
    // Mode 1 adds 12 a tick, so 300 becomes 312 and the volume 312 / 6 = 52; it does not spread
    // the rise over 12 ticks.
    SndStreamRequest up = request(6, 10, 127, 1, 12);
    sndStreamRequest(&up);
    EXPECT_EQ(sndStreamChannels[6].level, 300);
    sndStreamTick();
    EXPECT_EQ(sndStreamChannels[6].level, 312);
    EXPECT_EQ(sndStreamVolume(6), 52);
    SndStreamRequest down = request(6, 10, 0, -1, 100);
    sndStreamRequest(&down);
    for (int t = 0; t < 3; t++) sndStreamTick();  // 312 down by 100 a tick
    EXPECT_EQ(sndStreamChannels[6].level, 12);
    sndStreamTick();
    // 12 less 100 is held at 0.
    EXPECT_EQ(sndStreamChannels[6].level, 0);
    EXPECT_EQ(sndStreamChannels[6].state, 0u);
    EXPECT_EQ(sndStreamChannels[6].stopPending, 0u);  // a ramp down is no stop
}

TEST_F(StreamChannels, AStartAtItsLevelGoesIdleOnItsFirstTick) {
    SndStreamRequest r = request(2, 10, 64, 0, 0);
    r.source = SND_SOURCE_MEMORY;
    r.memory = 0x1000;
    sndStreamRequest(&r);
    EXPECT_EQ(sndStreamType(2), 10u);
    sndStreamTick();
    EXPECT_EQ(last(SND_PLAYER_START)->b, SND_SOURCE_MEMORY);
    // The third value follows the source: the address for memory, the archive volume for an
    // archive.
    EXPECT_EQ(last(SND_PLAYER_START)->c, 0x1000);
    EXPECT_EQ(sndStreamChannels[2].state, 0u);
    EXPECT_EQ(sndStreamChannels[2].startWithoutFade, 0u);
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, sndAttenuation(64));
    // A ramp is ignored while a start without fade is pending.
    sndStreamRequest(&r);
    SndStreamRequest up = request(2, 10, 0, 1, 5);
    sndStreamRequest(&up);
    EXPECT_EQ(sndStreamChannels[2].direction, 0);
}

TEST_F(StreamChannels, AFadeOutStopsThePlayerOnceAndASecondFadeOutIsIgnored) {
    sndStreamChannels[3].type = 12;
    sndStreamSetVolume(3, 127);
    SndStreamRequest r = request(3, 1, 0, -2, 4);
    sndStreamRequest(&r);
    EXPECT_EQ(sndStreamChannels[3].step, 762 / 4);
    // If this were taken, the step would fall from 190 to 762 / 100 = 7.
    SndStreamRequest again = request(3, 1, 0, -2, 100);
    sndStreamRequest(&again);
    EXPECT_EQ(sndStreamChannels[3].step, 762 / 4);
    // 190 a tick: four ticks leave 2, the fifth ends the fade.
    for (int t = 0; t < 4; t++) sndStreamTick();
    EXPECT_EQ(sndStreamChannels[3].level, 2);
    EXPECT_EQ(sndStreamChannels[3].stopPending, 0u);
    // A poll during the fade must not stop the player; the tick that reaches 0 sets the pending
    // flag, and the first poll after it uses the flag up.
    sndStreamStopPoll();
    EXPECT_EQ(count(SND_PLAYER_STOP), 0);
    sndStreamTick();
    EXPECT_EQ(sndStreamChannels[3].level, 0);
    EXPECT_EQ(sndStreamChannels[3].state, 0u);
    EXPECT_EQ(sndStreamChannels[3].stopPending, 1u);
    EXPECT_EQ(sndStreamChannels[3].stopAfterFade, 0u);
    sndStreamStopPoll();
    sndStreamStopPoll();
    ASSERT_EQ(count(SND_PLAYER_STOP), 1);
    EXPECT_EQ(last(SND_PLAYER_STOP)->a, 3);
}

TEST_F(StreamChannels, APausedDriverHoldsTheFades) {
    SndStreamRequest r = request(0, 0, 127, 2, 10);
    sndStreamRequest(&r);
    // Word 3 holds the driver paused while it is set: the tick leaves the request in state 1, not
    // yet started.
    sndSetConfigWord(3, 1);
    sndStreamTick();
    EXPECT_EQ(sndStreamChannels[0].state, 1u);
    sndSetConfigWord(3, 0);
    sndStreamTick();
    EXPECT_EQ(sndStreamChannels[0].state, 2u);
}

TEST_F(StreamChannels, KindLevelAAtZeroSilencesOnlyItsOwnTypes) {
    const uint32_t types[] = {10, 11, 12, 13, 14, 15};
    sndSetConfigWord(5, 0);
    for (int ch = 0; ch < 6; ch++) {
        sndStreamChannels[ch].type = types[ch];
        // The type has to be set first, since it picks the kind level that scales this volume.
        sndStreamSetVolume(ch, 127);
        EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, ch < 2 ? -960 : 0) << types[ch];
    }
    sndSetConfigWord(8, 50);  // the master percent
    sndStreamSetVolume(2, 127);
    // Channel 2 has type 12, so the zeroed word 5 does not touch it: 127 x 50 / 100 gives 63.
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, sndAttenuation(63));
    sndSetConfigWord(8, 500);  // an index past the table is held at its end
    sndStreamSetVolume(2, 127);
    // 127 x 500 / 100 = 635, held at 127, which is no attenuation.
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, 0);
}

TEST_F(StreamChannels, AnIdleDuckedChannelTakesItsKindsLevel) {
    // Direction 0 leaves the ramp at rest, yet the duck tick still sends channel 1 its volume
    // again.
    sndDuckSet(0x9A08852C, 0, 40, 127, 1);
    for (uint32_t type : {10u, 11u, 12u, 13u, 14u}) {
        sndStreamChannels[1].type = type;
        sndSetConfigWord(5, 15);
        sndSetConfigWord(6, 3);
        sndStreamSetVolume(1, 127);
        sndPlayerCallCount = 0;
        sndDuckTick();
        if (type == 14) {
            EXPECT_EQ(count(SND_PLAYER_VOLUME), 0);
            continue;
        }
        ASSERT_EQ(count(SND_PLAYER_VOLUME), 1) << type;
        // Types 10 and 11 scale by word 5, still full at 15; 12 and 13 by word 6, where 127 x 3 /
        // 15 gives 25.
        EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, sndAttenuation(type < 12 ? 127 : 127 * 3 / 15)) << type;
    }
}

TEST_F(StreamChannels, TheSpeechBedDucksToFortyThenRisesOneATick) {
    sndStreamChannels[1].type = 13;
    sndStreamSetVolume(1, 127);
    sndDriverCommand(0x82000019, 0, 0, 0);
    sndDuckTick();
    // The duck command drops the level by 50 a tick: 127, 77, then 27 held at the floor of 40.
    EXPECT_EQ(sndDuck.level, 77);
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->a, 1);
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, sndAttenuation(77));
    sndDuckTick();
    EXPECT_EQ(sndDuck.level, 40);
    EXPECT_EQ(sndDuck.direction, 0);
    sndDuckTick();
    EXPECT_EQ(sndDuck.level, 40);
    sndDriverCommand(0x8200001A, 0, 0, 0);
    for (int t = 1; t <= 3; t++) {
        sndDuckTick();
        EXPECT_EQ(sndDuck.level, 40 + t);
    }
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, sndAttenuation(43));
    // From 43 the ramp needs 84 ticks to reach 127; the rest show that it stays there.
    for (int t = 0; t < 200; t++) sndDuckTick();
    EXPECT_EQ(sndDuck.level, 127);
    EXPECT_EQ(sndDuck.direction, 0);
    sndPlayerCallCount = 0;
    // Another channel is not ducked.
    sndDuckSet(0x9A08852C, 0, 40, 127, 1);
    // Put down by hand, so that a duck wrongly applied to channel 2 would show as the attenuation
    // of 40.
    sndDuck.level = 40;
    sndStreamSetVolume(2, 127);
    EXPECT_EQ(last(SND_PLAYER_VOLUME)->b, 0);
    // A fading channel keeps its own volume steps.
    sndPlayerCallCount = 0;
    sndStreamChannels[1].state = 2;
    sndDuckTick();
    EXPECT_EQ(count(SND_PLAYER_VOLUME), 0);
}

TEST_F(StreamChannels, ResetLeavesEveryChannelIdleAndTheRampAtRest) {
    SndStreamRequest r = request(5, 0, 127, 2, 10);
    sndStreamRequest(&r);
    sndStreamChannels[5].stopPending = 1;
    // A ramp caught on its way down, so the reset has an id and a direction to clear.
    sndDuckSet(0x9A08852C, -1, 40, 127, 50);
    sndStreamChannelsReset();
    EXPECT_EQ(sndStreamChannels[5].state, 0u);
    EXPECT_EQ(sndStreamChannels[5].stopPending, 0u);
    EXPECT_EQ(sndDuck.id, 0u);
    EXPECT_EQ(sndDuck.level, 127);
    EXPECT_EQ(sndStreamTarget(5), 127);
    SndStreamRequest bad = request(8, 0, 127, 2, 10);
    sndStreamRequest(&bad);  // no ninth channel
    EXPECT_EQ(sndStreamType(8), 0u);
}

}  // namespace
