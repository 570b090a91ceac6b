// Golden sounds, as a listener hears them through the game's own decoder:
// an English "2 1", a French goal call and a team's chant, each made by the
// data tools, encoded and decoded back. Their envelopes and where their
// energy lies are held with a tolerance; no sound file is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "adxgen.h"
#include "platform/host/audio.h"
#include "platform/host/system.h"
#include "platform/win32/sound.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/preload.h"
#include "sound/sounddrv.h"
#include "support/archive.h"
#include "support/paths.h"
#include "commentary/speechclips.h"
#include "sound/adxb.h"
#include "sound/sndtables.h"
#include "soundstreams.h"
#include "soundgen.h"
#include "speechgen.h"

namespace {

// The stream made by the tools and played back by the decoder (mono).
std::vector<double> roundTrip(const std::vector<int16_t>& pcm, uint32_t rate) {
    PackBytes adx;
    std::string why;
    EXPECT_TRUE(adxEncode(C9_FFMPEG_PATH, ::testing::TempDir() + "/golden", pcm, rate, 1, 0, 0, adx, &why)) << why;
    constexpr int32_t kRing = 2048;
    std::vector<int16_t> ring(kRing + ADXB_RING_SLACK);
    AdxbHandle* h = adxbCreate(ring.data(), kRing, 0, 0);
    const int32_t len = adxbDecodeHeader(h, adx.data(), int32_t(adx.size()));
    EXPECT_GT(len, 0);
    std::vector<double> out;
    for (int32_t at = len, pos = 0, left = int32_t(pcm.size()); len > 0 && left > 0;) {
        adxbSetInput(h, adx.data() + at, int32_t(adx.size()) - at, pos, left);
        adxbStart(h);
        adxbExec(h);
        adxbExec(h);
        const int32_t n = std::min(adxbGetProducedSamples(h), left);
        adxbAck(h);
        if (n <= 0) break;
        for (int32_t i = 0; i < n; i++) out.push_back(ring[size_t((pos + i) % kRing)] / 32768.0);
        at += adxbGetConsumedBytes(h);
        pos = (pos + adxbGetProducedSamples(h)) % kRing;
        left -= n;
    }
    adxbDestroy(h);
    return out;
}

// RMS of each frame of `ms` milliseconds.
std::vector<double> envelope(const std::vector<double>& s, uint32_t rate, uint32_t ms) {
    const size_t f = size_t(rate) * ms / 1000;
    std::vector<double> e;
    for (size_t i = 0; i + f <= s.size(); i += f) {
        double a = 0;
        for (size_t j = i; j < i + f; j++) a += s[j] * s[j];
        e.push_back(std::sqrt(a / double(f)));
    }
    return e;
}

// The power at every 50 Hz step below half the rate (Goertzel), bin k at (k + 1) x 50 Hz.
std::vector<double> powerBins(const std::vector<double>& s, uint32_t rate) {
    std::vector<double> bins;
    for (double f = 50; f < rate / 2.0; f += 50) {
        const double w = 2 * std::cos(2 * M_PI * f / rate);
        double a = 0, b = 0;
        for (double x : s) {
            const double c = x + w * a - b;
            b = a;
            a = c;
        }
        bins.push_back(a * a + b * b - w * a * b);
    }
    return bins;
}

// The share of the energy between lo and hi Hz.
double binShare(const std::vector<double>& bins, double lo, double hi) {
    double in = 0, all = 0;
    for (size_t k = 0; k < bins.size(); k++) {
        const double f = 50.0 * double(k + 1);
        all += bins[k];
        if (f >= lo && f < hi) in += bins[k];
    }
    return all > 0 ? in / all : 0;
}
double bandShare(const std::vector<double>& s, uint32_t rate, double lo, double hi) {
    return binShare(powerBins(s, rate), lo, hi);
}

// Bursts: runs of frames above half the loudest frame.
int bursts(const std::vector<double>& e) {
    const double top = *std::max_element(e.begin(), e.end());
    int n = 0;
    bool in = false;
    for (double v : e) {
        if (!in && v > 0.5 * top) n++, in = true;
        else if (in && v < 0.3 * top) in = false;
    }
    return n;
}

TEST(GoldenSound, EnglishTwoOneIsTwoSyllablesOfVoice) {
    const SpeechTools tools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, ::testing::TempDir(), 1};
    std::vector<int16_t> pcm;
    std::string why;
    ASSERT_TRUE(speechSay(tools, 0, "2 1", ::testing::TempDir() + "/two", pcm, &why)) << why;
    const std::vector<double> s = roundTrip(pcm, SPEECH_RATE);
    ASSERT_EQ(s.size(), pcm.size());
    EXPECT_EQ(bursts(envelope(s, SPEECH_RATE, 20)), 2) << "two, one";
    EXPECT_GT(bandShare(s, SPEECH_RATE, 80, 4000), 0.9) << "a voice's energy";
}

TEST(GoldenSound, AFrenchGoalCallIsOneShortShout) {
    const SpeechTools tools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, ::testing::TempDir(), 1};
    std::vector<int16_t> pcm;
    std::string why;
    ASSERT_TRUE(speechSay(tools, 1, "But!", ::testing::TempDir() + "/but", pcm, &why)) << why;
    const std::vector<double> s = roundTrip(pcm, SPEECH_RATE);
    EXPECT_EQ(bursts(envelope(s, SPEECH_RATE, 20)), 1);
    EXPECT_GT(s.size(), SPEECH_RATE / 8u);
    EXPECT_LT(s.size(), SPEECH_RATE * 4u / 5u);
    EXPECT_GT(bandShare(s, SPEECH_RATE, 80, 4000), 0.9);
}

TEST(GoldenSound, AChantRisesAndFallsOverItsCrowd) {
    const StreamTools tools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, C9_FLUIDSYNTH_PATH, C9_SOUNDFONT_PATH, ::testing::TempDir(), 1};
    std::vector<int16_t> pcm;
    std::string why;
    ASSERT_TRUE(soundstreamsRender(tools, int(TeamChantTable[1]), pcm, &why)) << why;
    const StreamPlan plan = soundstreamsPlan(int(TeamChantTable[1]));
    const std::vector<double> s = roundTrip(pcm, plan.rate);
    const std::vector<double> e = envelope(s, plan.rate, 100);
    ASSERT_GT(e.size(), 30u);
    // Away from its fades: never silent (the crowd), and moving (the words).
    const std::vector<double> mid(e.begin() + 8, e.end() - 8);
    const double top = *std::max_element(mid.begin(), mid.end()), low = *std::min_element(mid.begin(), mid.end());
    EXPECT_GT(low, 0.05 * top) << "the crowd under the chant";
    double mean = 0, var = 0;
    for (double v : mid) mean += v / double(mid.size());
    for (double v : mid) var += (v - mean) * (v - mean) / double(mid.size());
    EXPECT_GT(std::sqrt(var) / mean, 0.1) << "the chant's syllables";
    EXPECT_GT(bandShare(s, plan.rate, 80, 5000), 0.8);
}

// A sound effect as the game plays it: the resident files of the default
// data folder downloaded into the synth, the id started on the driver with
// its selector set to the table slot of its number (as the game registers
// them) and bank 1, and rendered headless tick by
// tick; the left channel at 48 kHz, 16 ms a tick.
constexpr int kDrvRate = 48000, kDrvTick = kDrvRate * 16 / 1000;
// The driver and its resident files, as the game starts them; false when the
// default data folder does not mount.
bool driverOpen() {
    c9Reset();
    memInit();
    hostStmSetRoot(c9BuildPath("/dat"));
    fileQueueInit(5);
    if (fileMountLangArchive(0, 0, 1) != 1 || fileMountWait() != 1) {
        ADD_FAILURE() << "the default data folder does not mount";
        return false;
    }
    hostTimerFake = true;
    pcSoundStart(nullptr);
    EXPECT_TRUE(pcSound.synthActive);
    sysPreloadStart();
    for (int frames = 0; sysPreloadStep() != 0 && frames < 5000; frames++) c9RunQueue(1);
    EXPECT_GT(sndBankRegionCount(1), 0);
    return true;
}
void driverStart(uint32_t id) {
    auto send = [](uint32_t command, uint32_t a) {
        const SndRequest r{command, a, 0, 0};
        sndDrvReceive(1u << 21, &r, sizeof r);
    };
    const uint32_t selector = id >> 18 & 7;
    send(0x2200002C, 1u << 24 | 1u << 16 | selector << 8 | selector);  // the selector: its own table slot, bank 1
    send(0x22000108, 1);
    send(id, 0);
}
// One driver tick rendered headless: its left channel is added to `left`.
void driverTick(std::vector<double>& left) {
    sndDrvTick();
    std::vector<int16_t> out(size_t(kDrvTick) * 2);
    hostAudioNullRender(out.data(), kDrvTick);
    for (int f = 0; f < kDrvTick; f++) left.push_back(out[size_t(f) * 2] / 32768.0);
}
std::vector<double> driverPlay(uint32_t id, int ticks) {
    std::vector<double> left;
    if (!driverOpen()) return left;
    driverStart(id);
    for (int t = 0; t < ticks; t++) driverTick(left);
    c9Reset();  // the resident files go back to the heap they came from, before a later test starts it afresh
    return left;
}

// The referee's first whistle, SD_SE_WHISTLE_01. The reference: a pea
// whistle near 3 kHz that sounds within a tick or two of the start, holds for
// about a third of a second (its sequence's 330 steps) and then stops.
TEST(GoldenSound, TheDriversWhistlePeaksNearThreeKilohertz) {
    const std::vector<double> left = driverPlay(0x8405001E, 60);
    const std::vector<double> e = envelope(left, kDrvRate, 16);
    ASSERT_EQ(e.size(), 60u);
    const double top = *std::max_element(e.begin(), e.end());
    EXPECT_GT(top, 0.05) << "heard";
    EXPECT_LT(top, 0.5) << "not clipped";
    int first = -1, last = -1;
    for (int i = 0; i < int(e.size()); i++)
        if (e[size_t(i)] > 0.1 * top) last = i, first = first < 0 ? i : first;
    EXPECT_GE(first, 1) << "set up on the first tick, keyed on the next";
    EXPECT_LE(first, 4);
    EXPECT_NEAR((last - first + 1) * 16, 340, 60) << "about a third of a second";
    for (int i = first + 2; i < last - 1; i++) EXPECT_GT(e[size_t(i)], 0.4 * top) << "held steady at tick " << i;
    for (int i = last + 4; i < int(e.size()); i++) EXPECT_LT(e[size_t(i)], 0.01 * top) << "silent after, tick " << i;
    const std::vector<double> held(left.begin() + (first + 2) * kDrvTick, left.begin() + (last - 1) * kDrvTick);
    EXPECT_GT(bandShare(held, kDrvRate, 2800, 3200), 0.6) << "its energy near 3 kHz";
    EXPECT_LT(bandShare(held, kDrvRate, 50, 1500), 0.1) << "little below";
}

// The crowd beds the crowd engine starts as its base loop, one per size
// class: the full ground's (an even id type), the middle two and the near-empty
// one. The reference: a roar that comes in at once and holds, with no gap
// where its wave loops, for half as long again as the wave; its energy spread
// over the voice band (many voices, no tone), none of it near the whistle's.
TEST(GoldenSound, EveryCrowdBedRoarsOnThroughItsLoop) {
    static const char* const kBeds[4] = {"SD_CL_NORM_01", "SD_CM_NORM_01", "SD_CS_NORM_01", "SD_CZ_NORM_01"};
    for (const char* name : kBeds) {
        SCOPED_TRACE(name);
        uint32_t id = 0;
        for (const SndIdRow& row : sndIdTable)
            if (std::strcmp(row.name, name) == 0) id = row.id;
        ASSERT_NE(id, 0u);
        const SoundgenEffect g = soundgenEffectOf(id, name);
        ASSERT_EQ(g.chunk, SGC_LOOP) << "a bed loops";
        ASSERT_EQ(g.bank, 1);
        ASSERT_LE(g.wave, 3);
        const SndWaveEntry& w = sndWaveTable(1)[g.wave];
        const int waveTicks = int(uint64_t(w.size / 2) * 1000 / w.rate / 16);
        ASSERT_GT(waveTicks, 30) << "a bed of a few seconds";
        const int ticks = waveTicks * 3 / 2;
        const std::vector<double> left = driverPlay(id, ticks);
        const std::vector<double> e = envelope(left, kDrvRate, 100);
        ASSERT_EQ(e.size(), left.size() / (kDrvRate / 10));
        ASSERT_GT(e.size(), 10u);
        const double top = *std::max_element(e.begin(), e.end());
        EXPECT_GT(top, 0.01) << "heard";
        EXPECT_LT(top, 0.5) << "not clipped";
        EXPECT_GT(e[1], 0.2 * top) << "in within a tenth of a second";
        const size_t loopAt = size_t(waveTicks) * 16 / 100;
        for (size_t i = 2; i < e.size(); i++)
            EXPECT_GT(e[i], 0.2 * top) << "still roaring at " << i * 100 << " ms (the wave loops at " << loopAt * 100 << ")";
        const std::vector<double> bins = powerBins({left.begin() + kDrvRate / 2, left.begin() + kDrvRate * 3 / 2}, kDrvRate);
        EXPECT_GT(binShare(bins, 100, 4000), 0.8) << "voices";
        EXPECT_GT(binShare(bins, 100, 700), 0.15) << "low voices";
        EXPECT_GT(binShare(bins, 700, 4000), 0.15) << "high voices";
        for (double f = 100; f < 4000; f += 200)
            EXPECT_LT(binShare(bins, f, f + 200), 0.5) << "no tone between " << f << " and " << f + 200 << " Hz";
        EXPECT_LT(binShare(bins, 2800, 3200), 0.1) << "not a whistle";
    }
}

uint32_t soundId(const char* name) {
    for (const SndIdRow& row : sndIdTable)
        if (std::strcmp(row.name, name) == 0) return row.id;
    return 0;
}

// Pearson correlation of two equally long runs.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = std::min(a.size(), b.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; i++) ma += a[i] / double(n), mb += b[i] / double(n);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; i++) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// A scripted goal as the match plays it, through the one headless mixer: the
// referee's whistle, the quiet ground's goal roar a little later, then a
// team's chant on a stream lane over the roar. The reference is made here
// from the same generated sounds: the whistle's tone, the roar's spread of
// voices and the chant's own envelope and spectrum, decoded alone.
TEST(GoldenSound, AScriptedGoalIsAWhistleThenTheRoarThenAChant) {
    const StreamTools tools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, C9_FLUIDSYNTH_PATH, C9_SOUNDFONT_PATH, ::testing::TempDir(), 1};
    std::vector<int16_t> pcm;
    std::string why;
    ASSERT_TRUE(soundstreamsRender(tools, int(TeamChantTable[1]), pcm, &why)) << why;
    const StreamPlan plan = soundstreamsPlan(int(TeamChantTable[1]));
    const std::vector<double> chant = roundTrip(pcm, plan.rate);
    constexpr int kRoarAt = 40, kChantAt = 160, kChantTicks = 190;  // 16 ms ticks
    ASSERT_GT(chant.size(), size_t(plan.rate) * kChantTicks * 16 / 1000);
    std::vector<int16_t> chantPcm;
    for (double v : chant) chantPcm.push_back(int16_t(std::lround(v * 32767.0)));
    const uint32_t roar = soundId("SD_CZ_GOAL_01");
    ASSERT_NE(roar, 0u);

    std::vector<double> left;
    ASSERT_TRUE(driverOpen());
    driverStart(0x8405001E);
    size_t fed = 0;
    for (int t = 0; t < kChantAt + kChantTicks; t++) {
        if (t == kRoarAt) driverStart(roar);
        if (t == kChantAt) hostPcmOpen(0, int(plan.rate), 1);
        if (t >= kChantAt && fed < chantPcm.size())  // as the stream kit tops its lane up
            fed += size_t(hostPcmWrite(0, chantPcm.data() + fed, int(std::min<size_t>(chantPcm.size() - fed, 4096))));
        driverTick(left);
    }
    c9Reset();
    ASSERT_EQ(left.size(), size_t(kChantAt + kChantTicks) * kDrvTick);

    const std::vector<double> e = envelope(left, kDrvRate, 16);
    auto part = [&](int from, int to) {
        return std::vector<double>(left.begin() + from * kDrvTick, left.begin() + to * kDrvTick);
    };
    auto peak = [&](int from, int to) { return *std::max_element(e.begin() + from, e.begin() + to); };
    const double whistle = peak(0, kRoarAt), roarTop = peak(kRoarAt, kChantAt), all = peak(0, int(e.size()));
    EXPECT_GT(whistle, 0.05) << "the whistle heard";
    EXPECT_LT(all, 0.9) << "nothing clipped";
    // The whistle first, alone: its tone near 3 kHz, then quiet before the roar.
    EXPECT_GT(bandShare(part(3, 18), kDrvRate, 2800, 3200), 0.6);
    for (int t = 30; t < kRoarAt; t++) EXPECT_LT(e[size_t(t)], 0.02 * whistle) << "a gap before the roar, tick " << t;
    // The roar comes in within a tenth of a second: many voices, no whistle.
    EXPECT_GT(peak(kRoarAt, kRoarAt + 8), 0.2 * roarTop) << "the roar starts at once";
    const std::vector<double> roarBins = powerBins(part(kRoarAt + 20, kChantAt), kDrvRate);
    EXPECT_GT(binShare(roarBins, 100, 4000), 0.8) << "voices";
    EXPECT_LT(binShare(roarBins, 2800, 3200), 0.1) << "not the whistle";
    // The chant follows the chant as decoded alone: the same rise and fall
    // of its words over 100 ms frames and its energy in the same bands.
    const std::vector<double> heard = part(kChantAt + 4, kChantAt + kChantTicks);
    const double lead = 4 * 16 / 1000.0;
    const std::vector<double> ref(chant.begin() + size_t(lead * plan.rate),
                                  chant.begin() + size_t(lead * plan.rate + double(heard.size()) * plan.rate / kDrvRate));
    const std::vector<double> heardEnv = envelope(heard, kDrvRate, 100), refEnv = envelope(ref, plan.rate, 100);
    ASSERT_GT(heardEnv.size(), 20u);
    const std::vector<double> hb = powerBins(heard, kDrvRate), rb = powerBins(ref, plan.rate);
    EXPECT_GT(correlation(heardEnv, refEnv), 0.95) << "the chant's envelope";
    for (const auto& band : {std::pair{80.0, 300.0}, std::pair{300.0, 1000.0}, std::pair{1000.0, 3000.0}})
        EXPECT_NEAR(binShare(hb, band.first, band.second), binShare(rb, band.first, band.second), 0.05)
            << "the chant's energy between " << band.first << " and " << band.second << " Hz";
}

}  // namespace
