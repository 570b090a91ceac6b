// A seeded headless match heard through the game's own sound layer, as the
// match runner's --speech plays it: the speech archive of the default data
// mounted, the speech channels stepped once a match frame on a fake clock
// and mixed into nothing. The commentary's clip texts are logged with the
// match's ball events and the voices that play them, and the log is held to
// what a listener hears: an introduction before kick-off, the kick-offs,
// passes, shots, saves and runs called as they happen, the fouls, the
// booking, the restarts, a talking point in a quiet spell, the half-time and
// full-time reports and the summary said to their end, and lines that follow
// each other, the clips of one line overlapping by no more than the speech
// channel's 3400 samples.
#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "commentary/asks.h"
#include "commentary/intro.h"
#include "commentary/lifecycle.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/sched.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "database/database.h"
#include "match/camera/director.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "platform/host/audio.h"
#include "platform/host/system.h"
#include "platform/win32/sound.h"
#include "runtime/adxf.h"
#include "runtime/group.h"
#include "sound/driver/speech.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/streamkit.h"
#include "sound/streams.h"
#include "support/archive.h"
#include "support/match.h"
#include "support/paths.h"
#include "support/speecharchive.h"

namespace {

constexpr int kFps = 60, kOutRate = 48000;
constexpr uint32_t kVoicePlaying = 21;  // a speech voice's state while its clip sounds
constexpr uint32_t kSamplesPerFrame = SND_SPEECH_RATE / kFps;
constexpr uint32_t kCmdPlay = 0, kCmdStop = 13;  // speech queue commands: play a clip, cut the speech
constexpr uint32_t kPresentationFrames = 3600;  // the introduction's watchdog: a minute of the shell's phases

// Ball-event kinds of the match's play cases.
constexpr uint32_t kEvPass = 1, kEvKick = 3, kEvKeeper = 7;

struct Said {
    uint32_t frame, group;
    int period;
    uint8_t situation, holder, runner;
    uint32_t newestKind;
    uint8_t newestPerson;
    uint32_t newestFrame;
};
struct Queued {
    uint32_t frame, clip, command;
    size_t line;  // the flush (one tick's lines) it went out in
};
struct Event {
    uint32_t frame, kind;
    uint8_t person;
};
struct Span {  // a clip as a voice played it
    uint32_t clip, start, end;
    int voice;
    size_t queued;  // its entry of the queued list
};
struct Overlap {
    uint32_t frame, samples, allowed;
    size_t lineA, lineB;
};

struct Log {
    std::vector<Said> said;
    std::vector<Queued> queued;
    std::vector<Event> events;
    std::vector<Span> spans;
    std::vector<Overlap> overlaps;
    std::vector<uint32_t> kickoffs;  // frames the kick-off situations began
    uint32_t firstKickoff = 0, loud = 0;
    size_t flushes = 0;
};
Log gLog;
uint32_t gFrame, gFlushFrame = UINT32_MAX;
std::map<uint32_t, std::string> gTexts;
bool gSpeechOn;  // the sound layer started by speechStart

void traceGroup(uint32_t group, int said) {
    if (!said) return;
    const PlayCaseBlock& b = mtPlayCase->history[0];
    gLog.said.push_back({gFrame, group, mtPeriod, mtGetSeqState(SEQ_1_SITUATION), BallHolder, CmtWork.run.runner, b.code, b.person,
                         b.frameNo});
}
void traceClip(const CmtSpeechEntry* e) {
    if (gFlushFrame != gFrame) gLog.flushes++, gFlushFrame = gFrame;
    gLog.queued.push_back({gFrame, uint32_t(e->clip), e->command, gLog.flushes});
}

// The match runner's speech start, into a null output the test mixes.
::testing::AssertionResult speechStart() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path link = fs::path(c9DataDir()) / kC9SpeechArchive;
    fs::remove(link, ec);
    fs::create_symlink(fs::absolute(fs::path(c9BuildPath("/dat")) / kC9SpeechArchive), link, ec);
    if (ec) return ::testing::AssertionFailure() << "no speech archive: " << ec.message();
    gSpeechOn = true;
    hostTimerFake = true;  // the test steps the sound threads itself
    hostFakeClock.on = true;
    hostFakeClock.nowNs = 1000000000ull;
    if (!c9MountSpeech()) return ::testing::AssertionFailure() << kC9SpeechArchive << " did not mount";
    hostAudioBackendSelect(HOST_AUDIO_NULL);
    pcSoundStart(nullptr);
    if (!pcSound.outputOpen) return ::testing::AssertionFailure() << "no sound output";
    sndPlayersCreate();
    sndRequestInit();
    std::ifstream in(c9BuildPath("/dat/phrases.bin"), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!cmtPhraseFileLoad(bytes.data(), bytes.size())) return ::testing::AssertionFailure() << "no phrase file";
    std::ifstream list(c9BuildPath("/dat/speech/e_clips.txt"));
    for (std::string line; std::getline(list, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) gTexts[uint32_t(std::strtoul(line.c_str(), nullptr, 16))] = line.substr(tab + 1);
    }
    sysGroupInit();
    cmtLoadLangData();
    cmtSpeechTrace = traceClip;
    cmtRequestTrace = traceGroup;
    return ::testing::AssertionSuccess();
}

void speechStop() {
    if (!gSpeechOn) return;
    gSpeechOn = false;
    cmtSpeechTrace = nullptr;
    cmtRequestTrace = nullptr;
    sndPlayersShutdown();
    sndRequestShutdown();
    pcSoundRelease();
    hostAudioBackendSelect(HOST_AUDIO_NULL);
    hostFakeClock.on = false;
    hostTimerFake = false;
}

// A queued entry that a stop queued after it, by the time a clip begins, cut
// before it sounded: the stop empties the channel's list.
bool cutBefore(size_t entry) {
    for (size_t j = entry + 1; j < gLog.queued.size() && gLog.queued[j].frame <= gFrame; j++)
        if (gLog.queued[j].command == kCmdStop) return true;
    return false;
}

// The queued entry a voice's new clip is: the first not yet played with its
// clip, passing over the entries a stop cut (the same name in the cut line
// and in the next one is the next one's).
size_t matchQueued(uint32_t clip, size_t& cursor) {
    for (size_t i = cursor; i < gLog.queued.size(); i++)
        if (gLog.queued[i].command == kCmdPlay && gLog.queued[i].clip == clip && !cutBefore(i)) {
            cursor = i + 1;
            return i;
        }
    return SIZE_MAX;
}

// One frame of sound: the speech channels' tick, the mix, and which voices
// sound. A clip that begins while another still sounds is an overlap,
// measured in the other's samples left.
struct Voices {
    uint32_t state[SND_SPEECH_VOICES] = {}, clip[SND_SPEECH_VOICES] = {};
    size_t span[SND_SPEECH_VOICES] = {SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
    size_t cursor = 0;
    std::vector<int16_t> mix = std::vector<int16_t>(size_t(kOutRate / kFps) * 2);
};
void soundFrame(Voices& v) {
    sndCommandStep();
    sndDrvTick();
    sndKitServe();
    hostAudioNullRender(v.mix.data(), kOutRate / kFps);
    hostFakeClock.nowNs += 1000000000ull / kFps;
    for (size_t i = 0; i < v.mix.size(); i += 2) gLog.loud += v.mix[i] > 1000 || v.mix[i] < -1000;
    for (int k = 0; k < SND_SPEECH_VOICES; k++) {
        const SndSpeechVoice& s = sndSpeechVoices[k];
        const bool now = s.state == kVoicePlaying, was = v.state[k] == kVoicePlaying;
        if (was && (!now || s.clip != v.clip[k]) && v.span[k] != SIZE_MAX) gLog.spans[v.span[k]].end = gFrame;
        if (now && (!was || s.clip != v.clip[k])) {
            const size_t q = matchQueued(s.clip, v.cursor);
            v.span[k] = gLog.spans.size();
            gLog.spans.push_back({s.clip, gFrame, UINT32_MAX, k, q});
            for (int o = 0; o < SND_SPEECH_VOICES; o++) {
                const SndSpeechVoice& t = sndSpeechVoices[o];
                if (o == k || t.state != kVoicePlaying || v.span[o] == SIZE_MAX) continue;
                const size_t qo = gLog.spans[v.span[o]].queued;
                const uint32_t left = t.length > t.played ? t.length - t.played : 0;
                // Its tail's silence, the channel's overlap and a frame's samples of the tick.
                const uint32_t allowed = uint32_t(t.delay > 0 ? t.delay : 0) + SND_SPEECH_OVERLAP + 2 * kSamplesPerFrame;
                gLog.overlaps.push_back({gFrame, left, allowed, qo == SIZE_MAX ? 0 : gLog.queued[qo].line,
                                         q == SIZE_MAX ? 0 : gLog.queued[q].line});
            }
        }
        v.state[k] = s.state;
        v.clip[k] = s.clip;
        if (!now) v.span[k] = SIZE_MAX;
    }
}

bool inSet(uint32_t g, std::initializer_list<uint32_t> set) {
    for (uint32_t x : set)
        if (x == g) return true;
    return false;
}

std::string textOf(uint32_t clip) {
    const auto t = gTexts.find(clip);
    return t == gTexts.end() ? "?" : t->second;
}

// The log as a listener would write it down, for a failing case.
std::string transcript() {
    std::string s;
    for (const Span& p : gLog.spans) s += std::to_string(p.start) + " " + textOf(p.clip) + "\n";
    return s;
}

// The seed's match as the match runner plays it (its set-up, the match
// settings' level), the introduction played first as the match-flow shell
// would while both teams are shown.
struct Heard : ::testing::Test {
    static inline int sShell, sPhase, sDone;
    CmtAskFn savedAsks[CMT_ASKS] = {};
    MatchRun run;
    void play(uint32_t seed) {
        gLog = Log{};
        sysSetVideoMode(0, 0);
        c9MatchStart(0, 1);
        camLoadOptions();
        mtMatchLength = 0;
        LevelSetting = dbGetMatchSettingsRecord()[1];
        mtSetRandomSeed(seed);
        dbGetSoundOptions()[1] = 3;
        ASSERT_TRUE(speechStart());
        Voices v;
        // The shell's presentation: each phase held a while and until the
        // commentator is quiet, the key players' phase done once it has stood.
        struct Phase {
            int phase;
            uint32_t frames;
        } const phases[] = {{3, 120}, {6, 180}, {8, 180}, {15, 180}, {16, 120}, {19, 180}, {20, 180}, {28, 60}};
        sShell = 1, sPhase = 0, sDone = 0;
        cmtAsks[CMT_ASK_SHELL_MATCH] = [] { return sShell; };
        cmtAsks[CMT_ASK_SHELL_PHASE] = [] { return sPhase; };
        cmtAsks[CMT_ASK_PHASE_DONE] = [] { return sDone; };
        cmtIntroBegin();
        size_t at = 0;
        uint32_t since = 0;
        for (gFrame = 0; gFrame < kPresentationFrames && at < std::size(phases); gFrame++, since++) {
            sPhase = phases[at].phase;
            sDone = since >= phases[at].frames;
            cmtTick();
            soundFrame(v);
            if (since >= phases[at].frames && !cmtSpeechBusy()) at++, since = 0;
        }
        cmtIntroEnd();
        std::memcpy(cmtAsks, savedAsks, sizeof cmtAsks);
        ASSERT_LT(gFrame, kPresentationFrames) << "the presentation never ended";
        const uint32_t presentation = gFrame;
        PlayCaseBlock seen{};
        while (!run.fullTime && run.frames < 4 * 2 * recGetPeriodTicks(0) + 36000) {
            gFrame = presentation + run.frames;
            const bool kickoffBefore = mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF;
            c9MatchFrame(run);
            soundFrame(v);
            if (!kickoffBefore && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF) {
                if (gLog.kickoffs.empty()) gLog.firstKickoff = gFrame;
                gLog.kickoffs.push_back(gFrame);
            }
            const PlayCaseBlock& b = mtPlayCase->history[0];
            if (b.frameNo != seen.frameNo || b.code != seen.code || b.person != seen.person) {
                if (b.person != 0) gLog.events.push_back({gFrame, b.code, b.person});
                seen = b;
            }
        }
        // The last lines play out after the whistle.
        for (int f = 0; f < 20 * kFps && cmtSpeechBusy(); f++, gFrame++) {
            cmtTick();
            soundFrame(v);
        }
        speechStop();
    }
    void SetUp() override { std::memcpy(savedAsks, cmtAsks, sizeof cmtAsks); }
    void TearDown() override {
        speechStop();
        std::memcpy(cmtAsks, savedAsks, sizeof cmtAsks);
    }

    // The event a line was said for: the newest of the kind at or before its frame.
    static const Event* eventBefore(uint32_t frame, std::initializer_list<uint32_t> kinds) {
        const Event* found = nullptr;
        for (const Event& e : gLog.events)
            if (e.frame <= frame && inSet(e.kind, kinds)) found = &e;
        return found;
    }
    static int count(std::initializer_list<uint32_t> groups, int period = -1) {
        int n = 0;
        for (const Said& s : gLog.said) n += inSet(s.group, groups) && (period < 0 || s.period == period);
        return n;
    }
};

// Seed 15's match has every moment listened for below, a booking and a
// talking point in a quiet spell among them; when a change of play loses one,
// take the first seed from 1 up whose match has them all (15 is the first
// since a free kick's players keep their own places).
TEST_F(Heard, ASeededMatchIsCommentedAsItHappensAndEveryLineIsHeardToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(play(15));
    EXPECT_EQ(run.frames, 23078u) << "the commentary reads the match, it never plays it";
    EXPECT_GT(gLog.spans.size(), 40u) << transcript();

    EXPECT_GT(gLog.loud, uint32_t(kOutRate)) << "a second of speech reaches the output at least";

    // The introduction, before the first kick-off, each part once as the
    // shell's phases come: the opening and the second line, the two teams
    // and the weather, the line-ups, the key players and the final line.
    for (uint32_t g : {87u, 88u, 89u, 90u, 92u, 93u, 91u}) {
        int n = 0;
        for (const Said& s : gLog.said) n += s.group == g && s.frame < gLog.firstKickoff;
        EXPECT_EQ(n, 1) << "introduction group " << g;
    }

    // Passes and shots are called in the frame the ball is played.
    struct Moment {
        const char* what;
        std::initializer_list<uint32_t> groups, kinds;
    } const moments[] = {
        {"pass", {2u, 4u, 8u}, {kEvPass}},
        {"shot", {16u}, {kEvKick}},
    };
    for (const Moment& m : moments) {
        int n = 0;
        for (const Said& s : gLog.said) {
            if (!inSet(s.group, m.groups)) continue;
            n++;
            const Event* e = eventBefore(s.frame, m.kinds);
            ASSERT_NE(e, nullptr) << m.what << " called at " << s.frame << " before any";
            EXPECT_LE(s.frame - e->frame, 1u) << m.what << " called at " << s.frame << ", played at " << e->frame;
        }
        EXPECT_GE(n, 2) << m.what;
    }
    // The keeper's save after a shot is called in the frame he has the ball.
    int saves = 0;
    for (const Said& s : gLog.said)
        if (s.group == 17 && s.newestKind == kEvKeeper) {
            saves++;
            const Event* e = eventBefore(s.frame, {kEvKeeper});
            ASSERT_NE(e, nullptr);
            EXPECT_LE(s.frame - e->frame, 1u) << "save called at " << s.frame << ", made at " << e->frame;
        }
    EXPECT_GE(saves, 1) << transcript();
    // A run is called while its runner has the ball at his feet.
    int runs = 0;
    for (const Said& s : gLog.said)
        if (s.group == 21) {
            runs++;
            EXPECT_NE(s.holder, 0) << "run called at " << s.frame << " with nobody on the ball";
            EXPECT_EQ(s.holder, s.runner) << "run called at " << s.frame << " for another man";
        }
    EXPECT_GE(runs, 1);
    // Each half's kick-off is called while it is taken: within five seconds
    // of the teams lining up for it, once.
    ASSERT_GE(gLog.kickoffs.size(), 2u);
    for (int h = 0; h < 2; h++) {
        int n = 0;
        for (const Said& s : gLog.said) {
            if (!inSet(s.group, {49u, 50u}) || s.period != h) continue;
            n++;
            uint32_t start = 0;
            for (uint32_t k : gLog.kickoffs)
                if (k <= s.frame) start = k;
            EXPECT_LE(s.frame - start, 5u * kFps) << "kick-off of half " << h << " called at " << s.frame;
        }
        EXPECT_EQ(n, 1) << "kick-off of half " << h;
    }

    // Around the play: the fouls, the booking, the throw-ins' restarts and a
    // talking point, said after a spell of at least three seconds' silence.
    EXPECT_GE(count({57}), 1) << "a foul";
    EXPECT_GE(count({72}), 1) << "a booking";
    EXPECT_GE(count({34, 36, 62}), 1) << "a restart";
    int quietPoints = 0;
    for (const Said& s : gLog.said) {
        if (!inSet(s.group, {55, 70, 94, 95, 96, 97, 98, 99, 100, 101, 103, 104, 105})) continue;
        uint32_t lastEnd = 0;
        for (const Span& p : gLog.spans)
            if (p.start < s.frame && p.end != UINT32_MAX && p.end > lastEnd) lastEnd = p.end;
        quietPoints += s.frame >= lastEnd + 3 * kFps;
    }
    EXPECT_GE(quietPoints, 1) << "a talking point in a quiet spell";
    // The rule table's own talking points speak too, not only the follow-up
    // remark of the rotation.
    EXPECT_GE(count({95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105}), 1) << "a talking point of the rule table";
    // The reports: half time (its report and closing line) in the first
    // half, full time and the summary at the end, each once.
    struct Report {
        uint32_t group;
        int period;
    } const reports[] = {{51, 0}, {52, 0}, {53, 1}, {106, 1}};
    for (const Report& r : reports) EXPECT_EQ(count({r.group}, r.period), 1) << "report group " << r.group;

    // Every clip queued is played, none cut: no line starts over another.
    // The reports' lines are heard to their last word.
    std::vector<bool> played(gLog.queued.size(), false);
    for (const Span& p : gLog.spans)
        if (p.queued != SIZE_MAX) played[p.queued] = true;
    for (const Report& r : reports) {
        uint32_t at = 0;
        for (const Said& s : gLog.said)
            if (s.group == r.group) at = s.frame;
        int clips = 0;
        for (size_t i = 0; i < gLog.queued.size(); i++) {
            if (gLog.queued[i].frame != at || gLog.queued[i].command != kCmdPlay) continue;
            clips++;
            EXPECT_TRUE(played[i]) << "report group " << r.group << ": \"" << textOf(gLog.queued[i].clip) << "\" unheard";
        }
        EXPECT_GE(clips, 1) << "report group " << r.group;
    }
    // No line of this match is cut short: the cut-offs fall between lines.
    for (size_t i = 0; i < gLog.queued.size(); i++) {
        if (gLog.queued[i].command != kCmdPlay) continue;
        EXPECT_TRUE(played[i]) << "\"" << textOf(gLog.queued[i].clip) << "\" queued at " << gLog.queued[i].frame << " unheard";
    }
    for (const Span& p : gLog.spans) {
        EXPECT_NE(p.queued, SIZE_MAX) << "a clip played that was never queued at " << p.start;
        EXPECT_NE(p.end, UINT32_MAX) << "\"" << textOf(p.clip) << "\" never ended";
    }
    // Clips overlap only within one tick's lines, and then by no more than the rule.
    EXPECT_GT(gLog.overlaps.size(), 10u) << "the clips of a line chain";
    for (const Overlap& o : gLog.overlaps) {
        EXPECT_EQ(o.lineA, o.lineB) << "a line starts over another at " << o.frame;
        EXPECT_LE(o.samples, o.allowed) << "overlap at " << o.frame;
    }
}

}  // namespace
