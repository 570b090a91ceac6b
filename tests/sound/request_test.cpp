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

namespace {

constexpr uint32_t kPass01 = 0x8C0700F8, kPassA = 0x8C070014, kPassB = 0x8C070015;
constexpr uint32_t kStopEffect = 0x82000008, kGroupVolume = 0x22000009;

struct Requests : ::testing::Test {
    void SetUp() override {
        memInit();  // the speech area comes from the game heap
        sndDrvInterimReset();
        sndStreamInterimReset();
        sndInterimReset();
        std::memset(sndStreamChannels, 0, sizeof sndStreamChannels);
        sndRequestInit();
        drainAll();
        sndDrvInterimReceivedCount = 0;
        sndStreamInterimCallCount = 0;
    }
    void TearDown() override { sndRequestShutdown(); }
    static void drainAll() {
        for (int i = 0; i < 80; i++) sndQueueDrain();
    }
    // Every command that reached the server, in order.
    static std::vector<uint32_t> sent() {
        std::vector<uint32_t> out;
        for (int i = 0; i < sndDrvInterimReceivedCount; i++) out.push_back(sndDrvInterimReceived[i].command);
        return out;
    }
    static int sentWith(uint32_t command, uint32_t a) {
        int n = 0;
        for (int i = 0; i < sndDrvInterimReceivedCount; i++)
            n += sndDrvInterimReceived[i].command == command && sndDrvInterimReceived[i].a == a;
        return n;
    }
    static void clear() {
        sndDrvInterimReceivedCount = 0;
        sndStreamInterimCallCount = 0;
    }
};

TEST_F(Requests, InitConfiguresTheDriverInItsOrder) {
    sndDrvInterimReset();
    sndStreamInterimCallCount = 0;
    sndRequestInit();
    int speech = 0;
    for (int i = 0; i < sndStreamInterimCallCount; i++)
        if (sndStreamInterimCalls[i].kind == SND_SPEECH_COMMAND) {
            speech++;
            EXPECT_EQ(sndStreamInterimCalls[i].a, 0);
            EXPECT_EQ(sndStreamInterimCalls[i].b, 15) << "the speech channels are reset";
        }
    EXPECT_EQ(speech, 1);
    EXPECT_EQ(sndConfigWord(0), 60);
    EXPECT_EQ(sndConfigWord(46), 5);
    EXPECT_EQ(sndConfigWord(51), 1);
    for (int w : {5, 6, 7}) EXPECT_EQ(sndConfigWord(w), 15) << w;
    ASSERT_NE(sndClient.config.speechBuffer, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(sndClient.config.speechBuffer) % 64, 0u);
    EXPECT_EQ(sndRequests.fadeLevel, 127);
    EXPECT_EQ(sndRequests.rotationOn, 1u);
    // Selectors, voice count, protection and volumes all go at once (class 1).
    EXPECT_EQ(sentWith(0x22000032, 48), 1) << "voice count 47 is sent as 48";
    EXPECT_EQ(sentWith(0x22000031, 1u << 24 | 1u << 16 | 44u << 8 | 47u), 1);
    for (int g = 0; g < 8; g++) EXPECT_EQ(sentWith(kGroupVolume, uint32_t(g) << 8 | 127u), 1) << g;
    EXPECT_EQ(sentWith(0x22000039, 0), 1) << "output latch 0";
    EXPECT_EQ(sentWith(0x22000039, 1), 1) << "output latch 1";
    drainAll();
    EXPECT_EQ(sentWith(0x82000006, 15), 1) << "volume kind 0";
    EXPECT_EQ(sentWith(0x82000007, 15), 1) << "volume kind 1";
    EXPECT_EQ(sentWith(0x22000108, 1), 1);
    for (int s = 0; s < 3; s++) EXPECT_EQ(sentWith(0x2200010E, uint32_t(s)), 1) << s;
}

TEST_F(Requests, AQueuedEffectIsSentOnTheNextTick) {
    SD_call(0x8400F802);
    EXPECT_TRUE(sent().empty());
    sndCommandStep();
    EXPECT_EQ(sent(), std::vector<uint32_t>{0x8400F802});
    EXPECT_EQ(sndCommandFrame(), 1u);
}

TEST_F(Requests, DroppedIdsSendNothing) {
    for (uint32_t id : {0u, 0x80000000u, 0x8E09803Au, 0x8C1A00D1u}) {
        clear();
        EXPECT_EQ(SD_call(id), 0) << std::hex << id;
        drainAll();
        EXPECT_TRUE(sent().empty()) << std::hex << id;
    }
}

TEST_F(Requests, PassSoundsFollowTheirPattern) {
    const char want[] = "BAABABBABAABBABAB";
    for (int i = 0; i < 17; i++) {
        EXPECT_EQ(uint32_t(sndResolveId(kPass01)), want[i] == 'A' ? kPassA : kPassB) << i;
    }
    // The second pass sound counts on its own.
    EXPECT_EQ(uint32_t(sndResolveId(0x8C0700F9)), 0x8C07001Du);
}

TEST_F(Requests, ChantsSoundEverySecondRequestSharingTheirCounter) {
    EXPECT_EQ(sndResolveId(0x8C08005C), 0);
    EXPECT_EQ(uint32_t(sndResolveId(0x8C1400C0)), 0x8C1400C0u) << "the CS chant counts on the same counter";
    EXPECT_EQ(sndResolveId(0x8C08005C), 0);
    EXPECT_EQ(sndResolveId(0x8C08005F), 0) << "the A chants have a counter of their own";
    EXPECT_EQ(uint32_t(sndResolveId(0x8C08005F)), 0x8C08005Fu);
}

TEST_F(Requests, UiSoundsStopBeforeTheyPlayAgain) {
    SD_call(0x84008400);
    drainAll();
    EXPECT_EQ(sent(), (std::vector<uint32_t>{kStopEffect, 0x84008400}));
}

TEST_F(Requests, MenuMusicRotatesWithoutRepeating) {
    EXPECT_EQ(uint32_t(sndResolveId(0x9A080400)), 0x9A080400u);
    uint32_t last = 0;
    for (int i = 0; i < 40; i++) {
        const uint32_t id = uint32_t(sndResolveId(0x9A080400));
        EXPECT_GE(id, 0x9A080401u);
        EXPECT_LE(id, 0x9A080403u);
        EXPECT_NE(id, last) << i;
        last = id;
    }
    sndResetMusicRotation(0);
    EXPECT_EQ(uint32_t(sndResolveId(0x9A080400)), 0x9A080400u);
}

TEST_F(Requests, TrackFilesIncludingOutOfRange) {
    EXPECT_EQ(sndTrackFileId(0), 10u);
    EXPECT_EQ(sndTrackFileId(21), 31u);
    EXPECT_EQ(sndTrackFileId(22), 3u);
    EXPECT_EQ(sndTrackFileId(35), 0u);
    EXPECT_EQ(sndTrackFileId(37), 0x12351u);
    EXPECT_EQ(sndTrackFileId(300), 0x12351u);
    ASSERT_EQ(SD_call(0x9A08012C), 0);  // type 13, player 0, track 300
    EXPECT_EQ(sndStreamChannels[0].state, 1);
    EXPECT_EQ(sndStreamChannels[0].archiveVolume, 1);
    EXPECT_EQ(sndStreamChannels[0].fileNumber, 0x2351);
}

TEST_F(Requests, StreamStartsAreRefusedWhileAPlayerIsBusy) {
    sndStreamInterimStatus[1] = SND_PLAYER_PLAYING;
    EXPECT_EQ(SD_call(0x9A080400), -1) << "busy and not ours";
    EXPECT_EQ(sndRequests.playerFlag[1], 0u);
    sndStreamInterimStatus[1] = SND_PLAYER_STOPPED;
    EXPECT_EQ(SD_call(0x9A080400), 0);
    EXPECT_EQ(sndRequests.playerFlag[1], 1u);
    sndStreamInterimStatus[1] = SND_PLAYER_PLAYING;
    EXPECT_EQ(SD_call(0x9A080401), -1) << "ours and still playing";
    sndStreamInterimStatus[1] = SND_PLAYER_ENDED;
    EXPECT_EQ(SD_call(0x9A080401), 0);
    // A flag left set while the player went idle does not block.
    sndStreamInterimStatus[1] = SND_PLAYER_STOPPED;
    EXPECT_EQ(SD_call(0x9A080401), 0);
    EXPECT_EQ(sndStartStreamFile(10, 4, 0, 0), -1) << "no player 4";
}

TEST_F(Requests, StreamStopsOnlyOwnPlayersWithTheirFade) {
    SD_stop(0x9A080400);
    EXPECT_EQ(sndStreamChannels[1].state, 0) << "not started by us: nothing is sent";
    SD_call(0x9A080400);
    SD_stop(0x9A090400);  // group 2: fade 60
    EXPECT_EQ(sndRequests.playerFlag[1], 0u);
    EXPECT_EQ(sndIsStreamIdle(0x9A081000), 1) << "player 4 counts as idle";
}

TEST_F(Requests, AOneShotGetsASecondStopFourTicksLater) {
    SD_stop(0x8400F802);
    sndQueueDrain();
    ASSERT_EQ(sentWith(kStopEffect, 0x8400F802), 1);
    for (int tick = 1; tick <= 4; tick++) {
        clear();
        sndCommandStep();
        sndQueueDrain();
        EXPECT_EQ(sentWith(kStopEffect, 0x8400F802), tick == 4 ? 1 : 0) << tick;
    }
    EXPECT_EQ(sndRequests.restops[0].inUse, 0u);
    EXPECT_EQ(sndRequests.restopPeak, 1u);
    // The crowd base loop is stopped once.
    SD_stop(0x84087833);
    EXPECT_EQ(sndRequests.restops[0].inUse, 0u);
}

TEST_F(Requests, AFullRestopTableSkipsTheSecondStop) {
    for (int i = 0; i < SND_RESTOPS + 1; i++) sndRestopAdd(0x84000000u + uint32_t(i));
    EXPECT_EQ(sndRequests.restops[SND_RESTOPS - 1].id, 0x8400003Fu);
}

TEST_F(Requests, MasterFadeTakes64TicksEachWay) {
    sndStartFade(1);
    int ticks = 0;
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
    EXPECT_EQ(sentWith(kGroupVolume, 0u << 8 | 127u), 1);
    EXPECT_EQ(sentWith(kGroupVolume, 4u << 8 | 127u), 1);
    EXPECT_EQ(sentWith(kGroupVolume, 1u << 8 | 127u), 0) << "group 1 keeps its level";
}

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
