// The match's sound hooks: whistle cues and match events become the right
// sound requests, the music follows the match flow's phases and the jingle's
// duck waits for the commentator.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "matchui/matchflow.h"
#include "runtime/fade.h"
#include "runtime/view.h"
#include "sound/matchsound.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "sound/soundrandom.h"
#include "runtime/memory.h"
#include "runtime/preload.h"
#include "support/menuarchive.h"
#include "support/reset.h"
#include "support/flowevent.h"

namespace {

std::vector<uint32_t> calls(uint8_t kind = SND_REQ_CALL) {
    std::vector<uint32_t> out;
    for (int i = 0; i < sndInterimRequestCount; i++)
        if (sndInterimRequests[i].kind == kind) out.push_back(sndInterimRequests[i].soundId);
    return out;
}

struct MatchSound : ::testing::Test {
    void SetUp() override {
        c9Reset();
        sndMatchSoundInit();
        sndInterimReset();
    }
};

TEST_F(MatchSound, EndOfPeriodWhistleSaysWhetherTheMatchIsDecided) {
    struct Case {
        uint8_t period;
        uint32_t whistle;
    };
    // A shoot-out period always decides the match; the first half never does.
    for (const Case c : {Case{4, 0x84050026}, Case{0, 0x84050025}}) {
        sndInterimReset();
        mtPeriod = c.period;
        sndPlayCue(6);
        EXPECT_EQ(calls(), std::vector<uint32_t>{c.whistle}) << "period " << int(c.period);
    }
}

TEST_F(MatchSound, CuesOutsideTheTableAndSilentEventsMakeNoSound) {
    for (int n : {-1, 7, 100}) sndPlayCue(n);
    sndPlayMatchEvent(20);
    sndPlayMatchEvent(-3);
    EXPECT_TRUE(calls().empty());
    // Events 1 and 5 send the empty id, which the driver drops.
    sndPlayMatchEvent(1);
    sndPlayMatchEvent(5);
    EXPECT_EQ(calls(), (std::vector<uint32_t>{0, 0}));
    sndClearCueTable();
    sndPlayCue(0);
    EXPECT_EQ(calls().size(), 2u) << "a cleared table has no whistles";
}

TEST_F(MatchSound, BoardHitLoudnessTurnsAtTheBallSpeedOf4864) {
    struct Case {
        int32_t speed;
        uint32_t sound;
    };
    for (const Case c : {Case{4863, 0x8407781A}, Case{4864, 0x84077819}, Case{-9000, 0x8407781A}}) {
        sndInterimReset();
        mtBall->speed = c.speed;
        sndPlayMatchEvent(6);
        EXPECT_EQ(calls(), std::vector<uint32_t>{c.sound}) << "speed " << c.speed;
    }
}

TEST_F(MatchSound, FireworksRotateThroughTheirThreeSounds) {
    for (int i = 0; i < 4; i++) sndPlayMatchEvent(9);
    EXPECT_EQ(calls(), (std::vector<uint32_t>{0x84047811, 0x84047812, 0x84047813, 0x84047811}));
}

TEST_F(MatchSound, RainLoopStartsAndStops) {
    sndPlayMatchEvent(7);
    sndPlayMatchEvent(8);
    EXPECT_EQ(calls(), std::vector<uint32_t>{0x86047828});
    EXPECT_EQ(calls(SND_REQ_STOP), std::vector<uint32_t>{0x86047828});
}

TEST_F(MatchSound, OpeningMusicStartsAfter420FramesOfPhase3) {
    // Stadium 0's kind picks a music set; the opening is one of its words 1-3.
    sndMusic->initialised = 0;
    mtMatchSetup.stadium = 0;
    sndMatchMusicSetup();
    ASSERT_EQ(sndMusic->musicOn, 1) << "stadium 0 has match music";
    flowPlayEvent(3);
    sndMatchMusicStep();  // the step's set-up frame
    for (int f = 0; f < 419; f++) sndMatchMusicStep();
    EXPECT_TRUE(calls(SND_REQ_START_STREAM).empty()) << "419 frames: not yet";
    sndMatchMusicStep();
    const std::vector<uint32_t> started = calls(SND_REQ_START_STREAM);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_GE(started[0], sndMusic->musicFiles[0]);
    EXPECT_LE(started[0], sndMusic->musicFiles[2]);
    EXPECT_EQ(sndMusic->timer, 0);
}

TEST_F(MatchSound, AStadiumWithoutMusicLeavesTheHooksEmptyAndEventsOnlyCount) {
    sndMusic->initialised = 0;
    mtMatchSetup.stadium = 28;  // a ground of kind 5
    sndMatchMusicSetup();
    EXPECT_EQ(sndMusic->musicOn, 0);
    for (SndHookFn h : sndMusic->hooks) EXPECT_EQ(h, nullptr);
    sndPlayMatchEvent(13);
    EXPECT_EQ(sndMusic->timer, 40);
    sndPlayMatchEvent(14);  // ignored while event 13's timer runs
    EXPECT_EQ(sndMusic->pendingHook, 1u);
    for (int i = 0; i < 40; i++) sndPlayMatchEvent(15);
    EXPECT_EQ(sndMusic->pendingHook, uint32_t(SND_MUSIC_NO_HOOK));
    EXPECT_TRUE(calls(SND_REQ_START_STREAM).empty());
    EXPECT_TRUE(calls(SND_REQ_STOP_STREAM).empty());
}

TEST_F(MatchSound, JingleDuckEndsOnlyWithTheReleaseFlagAndSpeechIdle) {
    constexpr uint32_t kDuck = 0x82000019, kUnduck = 0x8200001A;
    sndPlayMatchEvent(16);
    // The request layer stops the held loops before a jingle starts.
    ASSERT_EQ(calls(), (std::vector<uint32_t>{0x82000117, kDuck}));
    const std::vector<uint32_t> started = calls(SND_REQ_START_STREAM);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0] >= 3 && started[0] <= 6) << "one of the four jingles";
    sndInterimReset();
    sndPlayMatchEvent(17);
    EXPECT_TRUE(calls().empty()) << "no release: the music stays down";
    sndSetJingleRelease(1);
    sndPlayMatchEvent(17);
    EXPECT_EQ(calls(), std::vector<uint32_t>{kUnduck});
    sndPlayMatchEvent(17);
    EXPECT_EQ(calls().size(), 1u) << "once done the hook is gone";
    sndPlayMatchEvent(16);
    EXPECT_TRUE(calls(SND_REQ_START_STREAM).empty()) << "a jingle still active is not begun again";
    sndPlayMatchEvent(18);
    sndPlayMatchEvent(16);
    EXPECT_EQ(calls(SND_REQ_START_STREAM).size(), 1u) << "after the stop a new one begins";
}

// The next ambience file and the jingle are chosen when the last stream
// ended, by the audio device's clock: those draws come from the sound's own
// generator, so the match's stream 0 (fouls, offside, injuries) is the same
// whether and whenever they happen, and one seed gives one choice.
TEST_F(MatchSound, ChoicesMadeWhenAStreamEndsLeaveTheMatchsRandomStreamAlone) {
    sysRandomSeed(0, 0x1234567u);
    std::vector<uint32_t> firstRun;
    for (int run = 0; run < 2; run++) {
        sndPlayMatchEvent(18);  // the jingle stopped, the ambience back at its start
        sndAmbienceStop();
        sndInterimReset();
        sndRandomSeed(99);
        uint32_t file = 0;
        sndAmbienceStep(&file);
        sndPlayMatchEvent(16);
        EXPECT_EQ(sysRandomState(0), 0x1234567u) << "run " << run;
        const std::vector<uint32_t> started = calls(SND_REQ_START_STREAM);
        ASSERT_EQ(started.size(), 2u) << "the ambience file and a jingle";
        EXPECT_TRUE(started[0] >= 36 && started[0] <= 43) << started[0];
        if (run == 0) firstRun = started;
        else EXPECT_EQ(started, firstRun) << "one seed, one choice";
    }
    // Over many seeds every ambience file is chosen, and nothing past them.
    bool seen[8] = {};
    for (uint32_t seed = 1; seed <= 200; seed++) {
        sndAmbienceStop();
        sndInterimReset();
        sndRandomSeed(seed * 2654435761u);
        uint32_t file = 0;
        sndAmbienceStep(&file);
        ASSERT_TRUE(file >= 36 && file <= 43) << "seed " << seed << ": " << file;
        seen[file - 36] = true;
    }
    for (int k = 0; k < 8; k++) EXPECT_TRUE(seen[k]) << "ambience file " << 36 + k;
    EXPECT_EQ(sndRandom(0), 0u);
}

TEST_F(MatchSound, OnlyTheFirstInitAfterAFadeOutFadesBackIn) {
    EXPECT_EQ(sndMatchFadeOut(), 1);
    EXPECT_EQ(sndMatchFadeOut(), 0) << "once per match end";
    EXPECT_EQ(sndRequests.fadeDirection, -1);
    sndMatchSoundInit();
    EXPECT_EQ(sndRequests.fadeDirection, 1);
    sndRequests.fadeDirection = 0;
    sndMatchSoundInit();
    EXPECT_EQ(sndRequests.fadeDirection, 0);
}

TEST_F(MatchSound, MatchSoundSetFollowsTheCrowdAndLoadsOnlyOnChange) {
    mtMatchSetup.crowd[0] = 2;
    mtMatchSetup.crowd[1] = 1;  // a full ground: class 3
    sndSelectMatchSoundSet();
    EXPECT_EQ(sndCurrentSoundSet, 102u);
    mtMatchSetup.crowd[0] = mtMatchSetup.crowd[1] = 0;
    sndSelectMatchSoundSet();
    EXPECT_EQ(sndCurrentSoundSet, 105u);
    EXPECT_EQ(calls(), (std::vector<uint32_t>{0x22000101, 0x22000101}));
}

}  // namespace

namespace {

std::vector<SndInterimRequest> streamRequests() {
    std::vector<SndInterimRequest> out;
    for (int i = 0; i < sndInterimRequestCount; i++)
        if (sndInterimRequests[i].kind == SND_REQ_START_STREAM || sndInterimRequests[i].kind == SND_REQ_STOP_STREAM)
            out.push_back(sndInterimRequests[i]);
    return out;
}

// The match flow's phases walk the music from the intro to the main music and out.
TEST_F(MatchSound, MusicFollowsTheFlowPhasesFromIntroToEnd) {
    sndMusic->initialised = 0;
    mtMatchSetup.stadium = 0;
    sndMatchMusicSetup();
    flowPlayEvent(1);
    sndMatchMusicStep();  // set-up frame
    struct Step {
        int phase;
        uint8_t kind;    // the stream request the frames bring, 0 none
        uint32_t value;  // its FileId, or its fade
        int mode;        // for a start
        uint32_t call;   // a sound id called too, 0 none
    };
    const Step steps[] = {
        {1, 0, 0, 0, 0},                            // opening: not phase 3, on to the leave step
        {1, 0, 0, 0, 0},                            // leave: player idle, on to the intro
        {1, SND_REQ_START_STREAM, 80, 3, 0},        // the introduction
        {2, 0, 0, 0, 0},                            // it waits through phase 2
        {5, SND_REQ_STOP_STREAM, 10, 0, 0},         // out of the intro
        {5, SND_REQ_START_STREAM, 1, 0, 0x220000FF},  // phase 5: main music, ducked
        {5, 0, 0, 0, 0},                            // waits for phases 6-9
        {6, 0, 0, 0, 0x22000100},                   // back up
        {14, 0, 0, 0, 0},                           // waits for the end phases
        {16, SND_REQ_STOP_STREAM, 380, 0, 0},       // the end: a long fade
        {16, 0, 0, 0, 0},                           // the phase slot is empty
    };
    int row = 0;
    for (const Step& s : steps) {
        sndInterimReset();
        flowPlayEvent(s.phase);
        sndMatchMusicStep();
        const std::vector<SndInterimRequest> r = streamRequests();
        if (s.kind == 0) {
            EXPECT_TRUE(r.empty()) << "row " << row;
        } else {
            ASSERT_EQ(r.size(), 1u) << "row " << row;
            EXPECT_EQ(r[0].kind, s.kind) << "row " << row;
            if (s.kind == SND_REQ_START_STREAM) {
                EXPECT_EQ(r[0].soundId, s.value) << "row " << row;
                EXPECT_EQ(r[0].arg, 1 << 8 | s.mode) << "row " << row;
            } else {
                EXPECT_EQ(uint32_t(r[0].arg), s.value) << "row " << row;
            }
        }
        if (s.call) {
            EXPECT_EQ(calls(), std::vector<uint32_t>{s.call}) << "row " << row;
        }
        row++;
    }
    EXPECT_EQ(sndMusic->slots[SND_MUSIC_SLOT_PHASE], nullptr);
}

TEST_F(MatchSound, TimedCuesRunTheirHooksAfterTheirWaits) {
    sndMusic->initialised = 0;
    mtMatchSetup.stadium = 0;
    sndMatchMusicSetup();
    // Event 11 counts 14 frames down, then runs hook 0: one of music words 7-9.
    for (int i = 0; i < 15; i++) sndPlayMatchEvent(11);
    EXPECT_TRUE(streamRequests().empty()) << "still waiting";
    EXPECT_EQ(sndMusic->step, 2);
    sndPlayMatchEvent(11);
    std::vector<SndInterimRequest> r = streamRequests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_GE(r[0].soundId, sndMusic->musicFiles[6]);
    EXPECT_LE(r[0].soundId, sndMusic->musicFiles[8]);
    EXPECT_EQ(sndMusic->step, 3);
    // Event 14 arms the end cue: 10 frames of event 15, then a long fade.
    sndInterimReset();
    sndMusic->timer = 0;
    sndPlayMatchEvent(14);
    EXPECT_EQ(sndMusic->timer, 10);
    for (int i = 0; i < 9; i++) sndPlayMatchEvent(15);
    EXPECT_TRUE(streamRequests().empty());
    sndPlayMatchEvent(15);
    r = streamRequests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kind, SND_REQ_STOP_STREAM);
    EXPECT_EQ(r[0].arg, 380);
    // Event 12 sets the delayed cue back to its start.
    sndPlayMatchEvent(12);
    EXPECT_EQ(sndMusic->step, 0);
}

TEST_F(MatchSound, IdleMusicPlayerResetsTheTimer) {
    sndMusic->timer = 7;
    EXPECT_EQ(sndMusicIdleReset(), 1);
    EXPECT_EQ(sndMusic->timer, 0);
    EXPECT_EQ(calls(), std::vector<uint32_t>{0x22000107});
}

}  // namespace

namespace {

// Languages 0-4 have their own announcements, 5 none; voice languages past
// the streamed ones take language 0's.
TEST_F(MatchSound, AnnouncementAndEntranceStreamsByVoiceLanguage) {
    struct Case {
        uint32_t language, announce, entranceFirst, entranceSecond;
    };
    const Case cases[] = {{0, 0x20002, 0x20039, 0x2003A}, {4, 0x20002, 0x20039, 0x2003A},
                          {5, 0xFFFFFFFF, 0x20039, 0x20039}, {6, 0x20002, 0x20039, 0x2003A},
                          {7, 0x20002, 0x20039, 0x2003A}};
    for (const Case& c : cases) {
        sndMatchSoundReset();
        sndInterimReset();
        sysSetLanguage(0, c.language);
        sndPlayAnnounceStream(2);
        sndPlayEntranceStream();
        sndPlayEntranceStream();
        std::vector<uint32_t> files = calls(SND_REQ_START_STREAM);
        ASSERT_EQ(files.size(), 3u) << "language " << c.language;
        EXPECT_EQ(files[0], c.announce) << "language " << c.language;
        EXPECT_EQ(files[1], c.entranceFirst) << "language " << c.language;
        EXPECT_EQ(files[2], c.entranceSecond) << "language " << c.language;
    }
    sysSetLanguage(0, 0);
}

}  // namespace

namespace {

uint32_t liveBlocks() {
    uint32_t n = 0;
    for (int h = 0; h < 24; h++) n += memGetHeapLiveCount(h);
    return n;
}

// The boot's sound index is asked for by its file: once it is in, it is kept
// and the boot's sound set starts the resident files; freeing it gives its
// block back, and a second free finds nothing. A missing index still lets the
// resident files load.
TEST(SoundIndex, KeptOnceInStartsTheResidentFilesAndIsFreedOnce) {
    constexpr FileId kIndex = 0x12331;
    for (const bool present : {true, false}) {
        C9Files files;
        if (present) files[kIndex] = c9Pattern(2048, 7);
        else files[0x12332] = c9Pattern(16, 1);  // the archive without the index
        c9MountMenuFiles(files);
        sndCurrentSoundSet = 0;
        sndLoadSoundIndex();
        EXPECT_EQ(sndCurrentSoundSet, 100u) << "the boot's set";
        EXPECT_EQ(sndSoundIndexData(), nullptr) << "not in yet";
        EXPECT_EQ(sysPreloadStep(), 0) << "the resident files wait for the index";
        c9RunQueue();
        EXPECT_NE(sysPreloadStep(), 0) << "the resident files are loading; present " << present;
        const void* data = sndSoundIndexData();
        if (present) {
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(std::memcmp(data, files[kIndex].data(), 2048), 0);
        } else {
            EXPECT_EQ(data, nullptr);
        }
        const uint32_t live = liveBlocks();
        sndFreeSoundIndex();
        EXPECT_EQ(sndSoundIndexData(), nullptr);
        EXPECT_EQ(liveBlocks(), live - (present ? 1u : 0u)) << "the index's block given back";
        sndFreeSoundIndex();
    }
}

}  // namespace
