#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/system.h"
#include "platform/win32/sound.h"
#include "runtime/preload.h"
#include "sound/sounddrv.h"
#include "soundgen.h"
#include "support/archive.h"
#include "support/bankheader.h"

namespace {

// A 16-bit mono sine of `cycles` whole periods over `count` samples.
std::vector<int16_t> sineWave(uint32_t count, uint32_t cycles) {
    std::vector<int16_t> s(count);
    for (uint32_t i = 0; i < count; i++)
        s[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * cycles * i / count));
    return s;
}

std::vector<int16_t> render(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    hostAudioNullRender(out.data(), frames);
    return out;
}

// Frequency of one channel of a stereo block, from rising zero crossings.
double frequencyOf(const std::vector<int16_t>& st, int channel, int rate) {
    int rises = 0, first = -1, last = -1;
    for (size_t f = 1; f < st.size() / 2; f++) {
        if (st[(f - 1) * 2 + channel] < 0 && st[f * 2 + channel] >= 0) {
            if (first < 0) first = static_cast<int>(f);
            last = static_cast<int>(f);
            rises++;
        }
    }
    if (rises < 2) return 0;
    return static_cast<double>(rises - 1) * rate / (last - first);
}

int peakOf(const std::vector<int16_t>& st, int channel) {
    int peak = 0;
    for (size_t f = 0; f < st.size() / 2; f++) peak = std::max(peak, std::abs(static_cast<int>(st[f * 2 + channel])));
    return peak;
}

// Waits for the sound threads to have stepped at least `n` times each;
// bounded so a thread that never wakes fails the test instead of hanging it.
bool waitForSteps(uint32_t drv, uint32_t cmd) {
    for (int i = 0; i < 200000; i++) {
        if (sndDrvTickCount() >= drv && sndCommandFrame() >= cmd) return true;
        hostSleepMs(1);
    }
    return false;
}

struct Synth : ::testing::Test {
    std::vector<int16_t> samples;
    uint32_t wave = 0;

    void SetUp() override {
        c9Reset();
        hostTimerFake = true;
        pcSoundStart(nullptr);
        ASSERT_TRUE(pcSound.synthActive);
        render(16);  // takes the start-up channel settings
    }
    void TearDown() override { pcSoundReset(); }

    // A looped 480 Hz sine at 48 kHz (100 samples a period), played by an
    // instrument on patch `patch` whose unity note is 60.
    void instrument(uint32_t patch, int releaseMs = 0) {
        samples = sineWave(4800, 48);
        HostSynthWave w{samples.data(), static_cast<uint32_t>(samples.size()), 48000};
        ASSERT_EQ(hostSynthDownloadWave(&w, &wave), 0u);
        HostSynthRegion r{};
        r.patch = patch;
        r.waveId = wave;
        r.unityNote = 60;
        r.looped = true;
        r.loopStart = 0;
        r.loopLength = 4800;
        r.sustain = 1000;
        r.releaseMs = releaseMs;
        uint32_t id = 0;
        ASSERT_EQ(hostSynthDownloadInstrument(&r, &id), 0u);
    }
};

TEST(SoundThreads, StartRunsBothThreadsAndStopEndsThemBeforeReturning) {
    c9Reset();
    hostTimerFake = true;
    pcSoundStart(nullptr);
    EXPECT_EQ(pcSoundThreadsRunning(), 2);
    for (uint32_t wake = 1; wake <= 5; wake++) {
        EXPECT_EQ(hostTimerFireAll(), 2) << "one periodic timer per thread";
        ASSERT_TRUE(waitForSteps(wake, wake)) << "wake " << wake;
    }
    pcSoundStop();
    EXPECT_EQ(pcSoundThreadsRunning(), 0) << "stop returns only once both threads have ended";
    EXPECT_EQ(hostTimerFireAll(), 0) << "both timers killed";
    uint32_t drv = sndDrvTickCount(), cmd = sndCommandFrame();
    EXPECT_EQ(drv, 5u);
    EXPECT_EQ(cmd, 5u);
    pcSoundStart(nullptr);  // a second start after a stop runs again
    EXPECT_EQ(pcSoundThreadsRunning(), 2);
    pcSoundRelease();
    EXPECT_EQ(pcSoundThreadsRunning(), 0);
    EXPECT_EQ(sndCommandFrame(), cmd) << "no step after the quit word";
}

// Headless runs go faster than the clock: there each game frame steps the
// sound once, and nothing else does.
TEST(SoundThreads, AnUnpacedRunStepsTheSoundOnceAGameFrame) {
    c9Reset();
    hostTimerFake = true;  // the threaded start below steps only when fired
    pcSoundFrameDriven = true;
    pcSoundStart(nullptr);
    EXPECT_EQ(pcSoundThreadsRunning(), 0);
    EXPECT_EQ(hostTimerFireAll(), 0) << "no timer wakes a frame-driven step";
    for (int f = 0; f < 3; f++) pcSoundFrameStep();
    EXPECT_EQ(sndDrvTickCount(), 3u);
    EXPECT_EQ(sndCommandFrame(), 3u);
    pcSoundStop();
    pcSoundFrameStep();
    EXPECT_EQ(sndCommandFrame(), 3u) << "no step after the stop";
    pcSoundFrameDriven = false;
    pcSoundStart(nullptr);  // the next start reads the switch again
    EXPECT_EQ(pcSoundThreadsRunning(), 2);
    pcSoundFrameStep();
    EXPECT_EQ(sndCommandFrame(), 3u) << "threaded steps are not also stepped by the frame";
    pcSoundRelease();
}

TEST(SoundThreads, RealTimerWakesTheThreads) {
    c9Reset();
    pcSoundStart(nullptr);
    ASSERT_TRUE(waitForSteps(3, 3));
    pcSoundStop();
    EXPECT_EQ(pcSoundThreadsRunning(), 0);
}

TEST(SoundOutput, OpensAtFullRateElseFallsBackElseRunsWithoutSynth) {
    struct Case {
        const char* name;
        HostAudioFaults faults;
        bool active;
        int rate;
    } cases[] = {
        {"any rate accepted", {false, false, 0}, true, 48000},
        {"only the lower rate", {false, true, 24000}, true, 24000},
        {"no rate accepted", {false, true, 11025}, false, 0},
        {"no device", {true, false, 0}, false, 0},
    };
    for (const Case& c : cases) {
        c9Reset();
        hostTimerFake = true;
        hostAudioFaults = c.faults;
        pcSoundStart(nullptr);
        EXPECT_EQ(pcSound.synthActive, c.active) << c.name;
        EXPECT_EQ(hostAudioIsOpen(), c.active ? 1 : 0) << c.name;
        if (c.active) {
            EXPECT_EQ(pcSound.format.rate, c.rate) << c.name;
        }
        EXPECT_EQ(pcSoundThreadsRunning(), 2) << c.name << ": the driver runs without a synth too";
        // Without a synth the channel messages go nowhere.
        pcMidiVolume(3, 11);
        render(4);
        EXPECT_EQ(hostSynthChannelState(3).volume, c.active ? 11 : 100) << c.name;
        pcSoundRelease();
        EXPECT_EQ(hostAudioIsOpen(), 0) << c.name;
    }
}

TEST_F(Synth, StartSetsEveryChannelsPanVolumeSendAndTheReverb) {
    for (int ch : {0, 64, 127}) {
        HostSynthChannel c = hostSynthChannelState(ch);
        EXPECT_EQ(c.pan, 64) << ch;
        EXPECT_EQ(c.volume, 127) << ch;
        EXPECT_EQ(c.reverbSend, 0) << ch;
    }
    HostSynthReverb r = hostSynthReverbState();
    EXPECT_FLOAT_EQ(r.timeMs, 2000.0f);
    EXPECT_FLOAT_EQ(r.hfRatio, 0.999f);
    EXPECT_FLOAT_EQ(r.inGainDb, 0.0f);
    pcReverbEnable(0);
    render(1);
    r = hostSynthReverbState();
    EXPECT_FLOAT_EQ(r.inGainDb, -96.0f);
    EXPECT_FLOAT_EQ(r.mixDb, -96.0f);
    EXPECT_FLOAT_EQ(r.timeMs, 0.001f);
}

TEST_F(Synth, BendIsClampedAndSplitIntoSevenBitHalves) {
    struct Case { int value, expected; } cases[] = {
        {-5, 0}, {0x4000, 0x3fff}, {0x2000, 0x2000}, {0x1234, 0x1234}, {0x3fff, 0x3fff}, {0x7fffffff, 0x3fff},
    };
    for (const Case& c : cases) {
        pcMidiBend(9, c.value);
        render(1);
        EXPECT_EQ(hostSynthChannelState(9).bend, c.expected) << c.value;
    }
}

TEST_F(Synth, PatchBendRangeAndControllersReachTheirChannel) {
    pcMidiPatch(5, 0x00020381);  // bit 7 lies outside the instrument field
    pcMidiBendRange(5, 12);
    pcMidiVolume(5, 90);
    pcMidiPan(5, 10);
    pcMidiReverbSend(5, 40);
    render(1);
    HostSynthChannel c = hostSynthChannelState(5);
    EXPECT_EQ(c.patch, 0x00020301u);
    EXPECT_EQ(c.bendRange, 12);
    EXPECT_EQ(c.volume, 90);
    EXPECT_EQ(c.pan, 10);
    EXPECT_EQ(c.reverbSend, 40);
    HostSynthChannel other = hostSynthChannelState(6);
    EXPECT_EQ(other.patch, 0u);
    EXPECT_EQ(other.bendRange, 2);
    // Data entry only sets the bend range while registered parameter 0 is selected.
    hostSynthSendMidi(5, 0xb0, 101, 1);
    hostSynthSendMidi(5, 0xb0, 6, 24);
    render(1);
    EXPECT_EQ(hostSynthChannelState(5).bendRange, 12);
}

TEST_F(Synth, NotePlaysTheWaveAtItsPitchAndStopsOnNoteOff) {
    instrument(0x000101);
    pcMidiPatch(2, 0x000101);
    struct Case { int note, bend, range; double hz; } cases[] = {
        {60, 0x2000, 2, 480.0},   // unity note: the wave's own pitch
        {72, 0x2000, 2, 960.0},   // an octave up
        {48, 0x2000, 2, 240.0},
        {60, 0x3fff, 12, 960.0},  // full bend up over a 12-semitone range, near enough an octave
        {60, 0, 2, 427.6},        // full bend down two semitones
    };
    for (const Case& c : cases) {
        pcMidiBendRange(2, c.range);
        pcMidiBend(2, c.bend);
        pcMidiNoteOn(2, c.note, 127);
        std::vector<int16_t> out = render(9600);
        EXPECT_NEAR(frequencyOf(out, 0, 48000), c.hz, c.hz * 0.01) << "note " << c.note << " bend " << c.bend;
        EXPECT_GT(peakOf(out, 1), 8000) << c.note;
        pcMidiNoteOff(2, c.note, 0);
        render(1);
        EXPECT_EQ(hostSynthActiveVoices(), 0) << c.note;
        EXPECT_EQ(peakOf(render(256), 0), 0) << "silent after note off, note " << c.note;
    }
}

TEST_F(Synth, PanVolumeAndAnUnknownPatch) {
    instrument(7);
    pcMidiPatch(1, 7);
    pcMidiPan(1, 0);
    pcMidiNoteOn(1, 60, 127);
    std::vector<int16_t> left = render(2400);
    EXPECT_GT(peakOf(left, 0), 8000);
    EXPECT_EQ(peakOf(left, 1), 0) << "hard left";
    pcMidiVolume(1, 64);  // square law: about a quarter
    std::vector<int16_t> quieter = render(2400);
    EXPECT_NEAR(peakOf(quieter, 0), peakOf(left, 0) * 0.254, peakOf(left, 0) * 0.02);
    pcMidiNoteOff(1, 60, 0);
    pcMidiPatch(1, 8);  // nothing downloaded on this patch
    pcMidiNoteOn(1, 60, 127);
    render(1);
    EXPECT_EQ(hostSynthActiveVoices(), 0);
}

TEST_F(Synth, ReverbTailFollowsTheSendOnlyWhileTheReverbIsOn) {
    instrument(3);
    pcMidiPatch(0, 3);
    for (int on : {1, 0}) {
        render(48000);  // let any earlier tail die away
        pcReverbEnable(on);
        pcMidiReverbSend(0, 127);
        pcMidiNoteOn(0, 60, 127);
        render(4800);
        pcMidiNoteOff(0, 60, 0);
        render(1);
        int tail = peakOf(render(4800), 0);
        if (on) {
            EXPECT_GT(tail, 200) << "the tail rings on after the note";
        } else {
            EXPECT_EQ(tail, 0) << "reverb off: nothing after the note";
        }
    }
}

TEST_F(Synth, ReleaseFadesTheVoiceOverItsTime) {
    instrument(4, 100);  // 100 ms: 4800 frames
    pcMidiPatch(0, 4);
    pcMidiNoteOn(0, 60, 127);
    int full = peakOf(render(4800), 0);
    pcMidiNoteOff(0, 60, 0);
    std::vector<int16_t> first = render(2400), second = render(2400);
    EXPECT_LT(peakOf(first, 0), full + 1);
    EXPECT_GT(peakOf(first, 0), full / 2);
    EXPECT_LT(peakOf(second, 0), full / 2 + 400);
    render(16);
    EXPECT_EQ(hostSynthActiveVoices(), 0);
}

TEST(SynthDownload, RefusedDownloadsAnswerTheFailureCode) {
    c9Reset();
    std::vector<int16_t> s = sineWave(100, 1);
    HostSynthWave good{s.data(), 100, 22050};
    uint32_t id = 0, waveId = 0;
    struct Case { const char* name; HostSynthWave wave; int faults; } waves[] = {
        {"no samples", {nullptr, 100, 22050}, 0},
        {"empty", {s.data(), 0, 22050}, 0},
        {"no rate", {s.data(), 100, 0}, 0},
        {"injected", good, 1},
    };
    for (const Case& c : waves) {
        hostSynthFailDownloads = c.faults;
        EXPECT_EQ(hostSynthDownloadWave(&c.wave, &id), HOST_SYNTH_E_DOWNLOAD) << c.name;
    }
    ASSERT_EQ(hostSynthDownloadWave(&good, &waveId), 0u);
    struct RCase { const char* name; uint32_t wave; bool looped; uint32_t start, length; } regions[] = {
        {"unknown wave", waveId + 1, false, 0, 0},
        {"loop past the end", waveId, true, 50, 51},
        {"loop start past the end", waveId, true, 100, 1},
        {"empty loop", waveId, true, 0, 0},
    };
    for (const RCase& c : regions) {
        HostSynthRegion r{};
        r.waveId = c.wave;
        r.looped = c.looped;
        r.loopStart = c.start;
        r.loopLength = c.length;
        EXPECT_EQ(hostSynthDownloadInstrument(&r, &id), HOST_SYNTH_E_DOWNLOAD) << c.name;
    }
    HostSynthRegion ok{};
    ok.waveId = waveId;
    ok.looped = true;
    ok.loopStart = 50;
    ok.loopLength = 50;
    EXPECT_EQ(hostSynthDownloadInstrument(&ok, &id), 0u);
    hostSynthUnload(waveId);
    EXPECT_EQ(hostSynthDownloadInstrument(&ok, &id), HOST_SYNTH_E_DOWNLOAD) << "wave unloaded";
    // The pool fills up and then refuses.
    int taken = 0;
    while (hostSynthDownloadWave(&good, &id) == 0 && taken <= HOST_SYNTH_WAVES) taken++;
    EXPECT_EQ(taken, HOST_SYNTH_WAVES - 1) << "one slot still held by the unloaded wave until the mixer lets go";
}

TEST(SoundPatches, CounterSplitsIntoThreeSevenBitFields) {
    struct Case { uint32_t counter, patch; } cases[] = {
        {0, 0}, {1, 0x000001}, {127, 0x00007f}, {128, 0x000100}, {129, 0x000101}, {16384, 0x010000}, {16384 + 129, 0x010101},
    };
    for (const Case& c : cases) EXPECT_EQ(pcPatchFromCounter(c.counter), c.patch) << c.counter;
}

TEST(SoundPatches, PatchNumberFindsItsBankAndIndex) {
    c9Reset();
    // Patches number the regions of bank 0, then bank 1's: 10 and 300 of them
    // (bank 1's waves 0..43 each played by two programs).
    const PackBytes h0 = soundgenBankHeader(0, SoundgenBank{nullptr, 10}, 0);
    const PackBytes h1 = soundgenBankHeader(1, SoundgenBank{nullptr, 300}, 0);
    sndRegisterBankHeader(0, h0.data());
    sndSetBankHeaderBytes(0, h0.size());
    sndRegisterBankHeader(1, h1.data());
    sndSetBankHeaderBytes(1, h1.size());
    sndBuildRegions(0, 0);
    sndBuildRegions(1, 0);
    ASSERT_EQ(sndBankRegionCount(0), 10);
    ASSERT_EQ(sndBankRegionCount(1), 300);
    struct Case { uint32_t patch; int bank, index; } cases[] = {
        {0x000000, 0, 0}, {0x000009, 0, 9}, {0x00000a, 1, 0}, {0x000101, 1, 119}, {0x000225, 1, 283},
        {0x000236, -1, -1},  // 310: past both banks
        {0x010000, -1, -1},
    };
    for (const Case& c : cases) {
        int bank = -1, index = -1;
        pcPatchToBankProgram(c.patch, &bank, &index);
        EXPECT_EQ(bank, c.bank) << std::hex << c.patch;
        EXPECT_EQ(index, c.index) << std::hex << c.patch;
    }
}

// The resident files in place: bank 0's wave file (resident file 9) holds
// three waves, the second of them cut short by the end of the file.
struct BankDownload : ::testing::Test {
    std::vector<int16_t> sine = sineWave(960, 2);
    void SetUp() override {
        c9ResetWithData();
        std::vector<PackBytes> files(0x2335);
        for (int i = 0; i < PRELOAD_FILES; i++) files[fileIdIndex(sysPreloadEntry(i)->fileId)] = c9Pattern(64, i);
        PackBytes waves(sine.size() * 2 * 2);
        std::memcpy(waves.data(), sine.data(), sine.size() * 2);
        std::memcpy(waves.data() + sine.size() * 2, sine.data(), sine.size() * 2);
        files[fileIdIndex(sysPreloadEntry(9)->fileId)] = waves;

        uint32_t bytes = static_cast<uint32_t>(sine.size() * 2);
        SndWaveEntry* t = sndWaveTable(0);
        t[0] = SndWaveEntry{0, bytes, 48000, 1, 0, 960};
        t[1] = SndWaveEntry{bytes * 2 + 8192, bytes, 48000, 0, -1, -1};  // past the file's end
        t[2] = SndWaveEntry{bytes, bytes, 24000, 0, -1, -1};
        // Bank 1's wave 0 is the sine again, from its own wave file.
        files[fileIdIndex(sysPreloadEntry(10)->fileId)] = waves;
        sndWaveTable(1)[0] = SndWaveEntry{0, bytes, 48000, 0, -1, -1};
        // Bank 0: program 0 plays wave 0; program 1 the refused wave 1, then
        // wave 2. Bank 1: one program on wave 0, tuned up 2 semitones and 32/128
        // by its split and sample, with an exponential attack and a release
        // from the linear table.
        TestBankProgram p0{{TestBankSplit{{TestBankSample{0, 60}}}}};
        TestBankProgram p1{{TestBankSplit{{TestBankSample{1, 60}, TestBankSample{2, 64}}}}};
        TestBankSample tuned{0, 60, 0x8aff, 0x0005};
        tuned.detune = 32;
        TestBankSplit split{{tuned}};
        split.transpose = 2;
        files[fileIdIndex(sysPreloadEntry(7)->fileId)] = testBankHeader({p0, p1}, {48000, 48000, 24000});
        files[fileIdIndex(sysPreloadEntry(8)->fileId)] = testBankHeader({TestBankProgram{{split}}}, {48000});
        c9WriteData("0_text.afs", packAfs(files));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        hostTimerFake = true;
    }
    void TearDown() override { pcSoundReset(); }

    void preload() {
        sysPreloadStart();
        int frames = 0;
        while (sysPreloadStep() != 0 && frames++ < 2000) c9RunQueue(1);
    }
};

TEST_F(BankDownload, WavesAndRegionsAreDownloadedAndPatchesNumbered) {
    pcSoundStart(nullptr);
    preload();
    const PcSoundBank& b = pcSound.banks[0];
    ASSERT_EQ(b.waveCount, 10);
    EXPECT_NE(b.waves[0].id, -1);
    EXPECT_EQ(b.waves[1].id, -1) << "a wave past the file's end is not read";
    EXPECT_NE(b.waves[2].id, -1) << "keeps its own index after a refused one";
    for (int i = 3; i < 10; i++) EXPECT_EQ(b.waves[i].id, -1) << "empty entry " << i;
    EXPECT_EQ(pcSound.banks[1].waveCount, 75);

    // Every region takes the next patch, wave row by wave row; the one on the
    // missing wave is not downloaded.
    EXPECT_EQ(pcSound.patchCounter, 4u);
    EXPECT_EQ(sndRegionRow(0, 0)[0].patch, 0u);
    EXPECT_EQ(sndRegionRow(0, 1)[0].patch, 1u);
    EXPECT_EQ(sndRegionRow(0, 2)[0].patch, 2u);
    EXPECT_EQ(sndRegionRow(1, 0)[0].patch, 3u);
    EXPECT_EQ(b.instrumentCount, 2);
    EXPECT_NE(b.instruments[0].id, -1);
    EXPECT_EQ(b.instruments[1].id, -1);
    EXPECT_NE(b.instruments[2].id, -1);
    EXPECT_EQ(b.instruments[2].region.unityNote, 64) << "wave 2's base note";
    ASSERT_EQ(pcSound.banks[1].instrumentCount, 1);
    const HostSynthRegion& t = pcSound.banks[1].instruments[0].region;
    EXPECT_NE(pcSound.banks[1].instruments[0].id, -1) << "patch 3 is past bank 0's three regions: bank 1, index 0";
    // +2 semitones and 32/128: note 60 plays the wave 2.25 semitones above its own rate.
    EXPECT_EQ(t.unityNote, 58);
    EXPECT_EQ(t.fineTune, 25);
    EXPECT_EQ(t.attackMs, 1) << "exponential attack at rate 10: 0.53 ms";
    EXPECT_EQ(t.sustain, 1000) << "full sustain at start-up";
    EXPECT_EQ(t.decayMs, 3400) << "decay rate 15: the decay table's last entry";
    EXPECT_EQ(t.releaseMs, 374) << "linear release at rate 5 + 8";
    EXPECT_EQ(b.instruments[0].region.releaseMs, 47) << "linear release at rate 2 + 8";
    EXPECT_EQ(b.instruments[0].region.waveId, static_cast<uint32_t>(b.waves[0].id));
    EXPECT_TRUE(b.instruments[0].region.looped);
    EXPECT_EQ(b.instruments[0].region.loopLength, 960u);

    // Patch 0 plays wave 0 (two periods in 960 samples at 48 kHz: 100 Hz).
    pcMidiPatch(4, 0);
    pcMidiNoteOn(4, 60, 127);
    std::vector<int16_t> out = render(9600);
    EXPECT_NEAR(frequencyOf(out, 0, 48000), 100.0, 1.0);
    // A pitch offset in 1/128 semitones: an octave down, then half a semitone up.
    pcMidiTuning(4, -1536);
    EXPECT_NEAR(frequencyOf(render(9600), 0, 48000), 50.0, 1.0);
    pcMidiTuning(4, 64);
    EXPECT_NEAR(frequencyOf(render(9600), 0, 48000), 100.0 * std::exp2(0.5 / 12), 1.0);

    pcSoundStop();
    EXPECT_EQ(b.waveCount, 0);
    EXPECT_EQ(b.waves[0].id, -1) << "unloaded at stop";
    EXPECT_EQ(b.instruments[0].id, -1);
}

// A wave whose loop runs past its end (as bank 1's third crowd bed has) is
// looped up to its end: downloaded, heard, held long past the wave's length,
// and never read past its samples.
TEST_F(BankDownload, LoopPastTheWavesEndIsCutAtTheEndAndStillHeld) {
    struct Case { const char* name; int32_t looped, start, length; bool wantLoop; uint32_t wantStart, wantLength; } cases[] = {
        {"inside", 1, 240, 480, true, 240, 480},
        {"past the end", 1, 480, 960, true, 480, 480},
        {"starts at the end", 1, 960, 10, false, 0, 0},
        {"starts past the end", 1, 5000, 10, false, 0, 0},
        {"no length", 1, 0, 0, false, 0, 0},
        {"not looped", 0, 0, 960, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SndWaveEntry& w = sndWaveTable(0)[2];  // 960 samples at 24 kHz
        w.looped = c.looped, w.loopStart = c.start, w.loopLength = c.length;
        uint32_t start = 7, length = 7;
        EXPECT_EQ(sndWaveLoop(w, &start, &length), c.wantLoop ? 1 : 0);
        if (c.wantLoop) {
            EXPECT_EQ(start, c.wantStart);
            EXPECT_EQ(length, c.wantLength);
        }
        pcSoundStart(nullptr);
        preload();
        const PcSoundBank& b = pcSound.banks[0];
        ASSERT_NE(b.instruments[2].id, -1) << "wave 2's region is downloaded";
        const HostSynthRegion& r = b.instruments[2].region;
        EXPECT_EQ(r.looped, c.wantLoop);
        EXPECT_EQ(r.loopStart, c.wantStart);
        EXPECT_EQ(r.loopLength, c.wantLength);
        // Patch 2 on wave 2 at its own rate: 40 ms of wave, then the loop.
        pcMidiPatch(5, 2);
        pcMidiNoteOn(5, 64, 127);
        std::vector<int16_t> out = render(48000);
        int late = 0;
        for (size_t i = 2 * 24000; i < out.size(); i++) late = std::max(late, std::abs(int(out[i])));
        if (c.wantLoop) EXPECT_GT(late, 1000) << "still sounding half a second in";
        else EXPECT_EQ(late, 0) << "a one-shot ends with its wave";
        pcSoundReset();
        SetUp();
    }
}

TEST_F(BankDownload, RefusedWaveDownloadIsLeftUnrecorded) {
    pcSoundStart(nullptr);
    hostSynthFailDownloads = 1;  // the first wave of bank 0
    preload();
    EXPECT_EQ(pcSound.banks[0].waves[0].id, -1);
    EXPECT_NE(pcSound.banks[0].waves[2].id, -1);
}

TEST_F(BankDownload, NothingIsDownloadedWithoutTheSynth) {
    hostAudioFaults.failOpen = true;
    pcSoundStart(nullptr);
    preload();
    EXPECT_EQ(pcSound.banks[0].waveCount, 0);
    EXPECT_EQ(pcSound.patchCounter, 0u);
}

}  // namespace

namespace {
// Producers on their own channels: each sends every pan value in order, then
// a last volume; the mixer must see every channel end on its own last
// message, through a queue that fills up and drains while they send.
struct Producer {
    int channel;
    int refused;
};
void produce(void* p) {
    auto* pr = static_cast<Producer*>(p);
    for (int round = 0; round < 8; round++) {
        for (int v = 0; v < 128; v++) {
            while (hostSynthSendMidi(pr->channel, 0xb0, 10, static_cast<uint8_t>(v)) != 0) pr->refused++;
        }
    }
    while (hostSynthSendMidi(pr->channel, 0xb0, 7, static_cast<uint8_t>(pr->channel)) != 0) pr->refused++;
}
}  // namespace

TEST(SynthQueue, EachChannelEndsOnTheLastMessageItsThreadSent) {
    c9Reset();
    Producer producers[4] = {{20, 0}, {21, 0}, {22, 0}, {23, 0}};
    HostThread* threads[4];
    for (int i = 0; i < 4; i++) threads[i] = hostThreadStart(produce, &producers[i]);
    // Render while they send, so the queue both fills up and drains.
    int running = 4;
    for (int i = 0; i < 1000000 && running > 0; i++) {
        render(8);
        running = 0;
        for (HostThread* t : threads) running += hostThreadIsRunning(t);
    }
    for (HostThread* t : threads) hostThreadJoin(t);
    render(1);
    for (const Producer& p : producers) {
        HostSynthChannel c = hostSynthChannelState(p.channel);
        EXPECT_EQ(c.pan, 127) << "channel " << p.channel << ": the last pan sent";
        EXPECT_EQ(c.volume, p.channel) << "channel " << p.channel << ": the very last message";
    }
}

// The headless sink stands in for a device that pulls the mix at its rate:
// each game frame takes one frame's worth, the remainder carried, so a
// second of frames takes a second of sound at any rate.
TEST(HeadlessSink, EachFrameTakesAFramesWorthOfTheMix) {
    struct Case {
        int rate, fps;
        uint64_t afterOne, afterSecond;  // frames taken after one step, after fps steps
    };
    // The last row's one step is two whole mixing blocks and one frame more.
    const Case kCases[] = {{48000, 60, 800, 48000}, {44100, 60, 735, 44100}, {22050, 60, 367, 22050},
                           {2 * HOST_AUDIO_NULL_BLOCK + 1, 1, 2 * HOST_AUDIO_NULL_BLOCK + 1, 2 * HOST_AUDIO_NULL_BLOCK + 1},
                           {24000, 50, 480, 24000}};
    for (const Case& c : kCases) {
        hostAudioReset();
        HostAudioFormat got{};
        ASSERT_EQ(hostAudioOpen(c.rate, &got), 0) << c.rate;
        hostAudioNullFrame(c.fps);
        EXPECT_EQ(hostAudioNullPulled(), c.afterOne) << c.rate << " at " << c.fps;
        for (int f = 1; f < c.fps; f++) hostAudioNullFrame(c.fps);
        EXPECT_EQ(hostAudioNullPulled(), c.afterSecond) << c.rate << " at " << c.fps;
    }
    hostAudioNullFrame(0);
    EXPECT_EQ(hostAudioNullPulled(), 24000u) << "no frame rate, nothing taken";
    hostAudioClose();
    hostAudioNullFrame(60);
    EXPECT_EQ(hostAudioNullPulled(), 24000u) << "a closed sink takes nothing";
    hostAudioReset();
}

// What a stream queues plays out over its length in frames and then the lane
// is empty, as a speaker would have played it; the tap hears it.
TEST(HeadlessSink, AQueuedStreamPlaysOutFrameByFrame) {
    hostAudioReset();
    HostAudioFormat got{};
    ASSERT_EQ(hostAudioOpen(48000, &got), 0);
    static int sLoud;
    sLoud = 0;
    hostAudioNullTap = [](const int16_t* st, int frames) {
        for (int i = 0; i < frames * 2; i++) sLoud += st[i] > 1000 || st[i] < -1000;
    };
    constexpr int kLane = 0, kFrames = 8000;  // a sixth of a second at 48000 Hz: ten game frames
    hostPcmOpen(kLane, 48000, 1);
    const std::vector<int16_t> tone = sineWave(kFrames, 200);
    ASSERT_EQ(hostPcmWrite(kLane, tone.data(), kFrames), kFrames);
    for (int f = 0; f < 9; f++) hostAudioNullFrame(60);
    EXPECT_EQ(hostPcmPlayed(kLane), uint64_t(9 * 800));
    EXPECT_EQ(hostPcmQueued(kLane), 800) << "one frame's worth left";
    hostAudioNullFrame(60);
    EXPECT_EQ(hostPcmQueued(kLane), 0);
    EXPECT_EQ(hostPcmPlayed(kLane), uint64_t(kFrames));
    EXPECT_GT(sLoud, kFrames) << "the tap heard the tone on both sides";
    hostAudioReset();
    EXPECT_EQ(hostAudioNullTap, nullptr) << "a reset forgets the tap";
}

// The game's frame step takes the headless sink's frame whether the sound
// steps run from the frame or from their threads, and not once stopped.
TEST(HeadlessSink, TheGamesFrameStepPullsTheSink) {
    for (bool frameDriven : {true, false}) {
        c9Reset();
        hostTimerFake = true;
        pcSoundFrameDriven = frameDriven;
        pcSoundStart(nullptr);
        ASSERT_TRUE(pcSound.outputOpen);
        const uint64_t before = hostAudioNullPulled();
        for (int f = 0; f < 3; f++) pcSoundFrameStep();
        EXPECT_EQ(hostAudioNullPulled() - before, uint64_t(3 * pcSound.format.rate / 60)) << frameDriven;
        pcSoundStop();
        pcSoundFrameStep();
        EXPECT_EQ(hostAudioNullPulled() - before, uint64_t(3 * pcSound.format.rate / 60)) << "stopped";
        pcSoundFrameDriven = false;
        pcSoundRelease();
        hostTimerFake = false;
    }
}
