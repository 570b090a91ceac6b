// The driver's banks: the pitch and envelope tables, the tuning of a note,
// and the region table a bank header builds, row by wave.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "sound/sounddrv.h"
#include "support/bankheader.h"

namespace {

TEST(DrvPitch, TheTableRunsOneOctaveInFloorSteps) {
    // Entry i is 4096 x 2^(i/1536), rounded down: entry 768 is 5792.6 and must read 5792, so
    // rounding to nearest would fail here.
    EXPECT_EQ(sndPitchTable[0], 4096);
    EXPECT_EQ(sndPitchTable[768], 5792);
    EXPECT_EQ(sndPitchTable[1535], 8188);
    EXPECT_EQ(sndPitchTable[1536], 8192);
    for (int i : {1, 100, 383, 1000, 1500})
        EXPECT_EQ(sndPitchTable[i], int(std::floor(4096 * std::exp2(i / 1536.0)))) << i;
    // The last pass reads entry SND_PITCH_STEPS itself, so the table needs one entry more than its
    // step count. The ASSERT stops at the first fall instead of reporting each one.
    for (int i = 0; i < SND_PITCH_STEPS; i++) ASSERT_LE(sndPitchTable[i], sndPitchTable[i + 1]) << i;
}

// A semitone is 128 steps and an octave 1536. Detunes and bend are already in steps, so 40 + 50 +
// 38 + 640 = 768 is half an octave.
TEST(DrvPitch, ANoteIsTunedByItsTransposesDetunesAndRate) {
    struct Case {
        const char* what;
        SndPitchInput in;
        // The value includes the sample rate relative to 48 kHz, while octave and step do not: the
        // 24 kHz case reports octave 1 although its value stays 4096.
        uint32_t value;
        // octave x 1536 + step gives back the summed steps. An exact negative octave splits as -2
        // and 1536, not -1 and 0, and the value agrees: entry 1536 is 8192, shifted right by 2 is
        // 2048. For half a semitone down, -64 is -1 x 1536 + 1472.
        int octave, step;
    } cases[] = {
        {"48 kHz at its base note", {60, 60, 0, 0, 0, 0, 0, 0, 48000}, 4096, 0, 0},
        {"24 kHz one octave up", {72, 60, 0, 0, 0, 0, 0, 0, 24000}, 4096, 1, 0},
        {"half an octave up", {66, 60, 0, 0, 0, 0, 0, 0, 48000}, 5792, 0, 768},
        {"the transposes add", {60, 60, 5, 7, 0, 0, 0, 0, 48000}, 8192, 1, 0},
        {"the detunes and bend add", {60, 60, 0, 0, 40, 50, 38, 640, 48000}, 5792, 0, 768},
        {"one octave down", {48, 60, 0, 0, 0, 0, 0, 0, 48000}, 2048, -2, 1536},
        {"half a semitone down", {60, 60, 0, 0, 0, 0, -64, 0, 48000}, 3979, -1, 1472},
        {"capped at 14 bits", {127, 0, 0, 0, 0, 0, 0, 0, 48000}, 16383, 10, 896},
        // 127 x 128 + 16639 = 32895 wraps in 16 bits to -32641.
        {"the sum wraps in 16 bits", {127, 0, 0, 0, 0, 0, 0, 16639, 48000}, 0, -22, 1151},
    };
    for (const Case& c : cases) {
        const SndPitch p = sndPitchAtNote(c.in);
        EXPECT_EQ(p.value, c.value) << c.what;
        EXPECT_EQ(p.octave, c.octave) << c.what;
        EXPECT_EQ(p.step, c.step) << c.what;
    }
}

// The rate tables hold their known points, never fall, and stop at 43 s.
TEST(DrvEnvelope, TheRateTablesHoldTheirKnownPoints) {
    struct Table {
        const uint32_t* t;
        int n;
        uint32_t first[4];
        int mid;
        uint32_t midValue;
        int ceiling;  // first entry at 4,300,000; n when none
    } tables[] = {
        {sndAttackLinear, 128, {5, 6, 7, 9}, 64, 340000, 79},
        {sndAttackExp, 128, {9, 11, 13, 16}, 64, 590000, 75},
        {sndDecayTimes, 16, {7, 18, 39, 81}, 8, 2700, 16},
        {sndSustainLinear, 128, {4, 5, 6, 7}, 64, 300000, 80},
        {sndSustainExp, 128, {7, 9, 11, 14}, 64, 680000, 75},
        {sndReleaseLinear, 32, {4, 9, 18, 36}, 16, 300000, 20},
        {sndReleaseExp, 32, {7, 18, 39, 81}, 16, 680000, 19},
    };
    for (const Table& t : tables) {
        // Entries count units of 10 microseconds, so 5 is 0.00005 s and 4300000 is 43 s.
        for (int i = 0; i < 4; i++) EXPECT_EQ(t.t[i], t.first[i]) << t.n << " entry " << i;
        EXPECT_EQ(t.t[t.mid], t.midValue);
        for (int i = 0; i + 1 < t.n; i++) EXPECT_LE(t.t[i], t.t[i + 1]) << i;
        // The comparison works both ways: entries below the ceiling must differ from 4300000 and
        // those from it on must equal it. A ceiling of n, as for the decay table, means the table
        // never gets there.
        for (int i = 0; i < t.n; i++) EXPECT_EQ(t.t[i] == 4300000, i >= t.ceiling) << "entry " << i << " of " << t.n;
    }
    EXPECT_EQ(sndDecayTimes[15], 340000u);
}

// The result is 1200 x log2(seconds) in 16.16 fixed point, so one second is 0 and each doubling
// adds 1200 x 65536.
TEST(DrvEnvelope, SecondsBecomeTimeCents) {
    EXPECT_EQ(sndTimeCents(1.0), 0);
    EXPECT_EQ(sndTimeCents(2.0), 1200 * 65536);
    EXPECT_EQ(sndTimeCents(0.5), -1200 * 65536);
    // The fraction is dropped toward zero, which for a negative result is upward; a floor would be
    // one lower.
    EXPECT_EQ(sndTimeCents(0.00009), int32_t(std::trunc(1200.0 * 65536.0 * std::log2(0.00009))));
    // The logarithm of zero is minus infinity, which no integer holds, so zero seconds has to be
    // handled apart and gives the lowest value.
    EXPECT_EQ(sndTimeCents(0.0), INT32_MIN);
}

struct DrvRegions : ::testing::Test {
    // The driver reads the header from this buffer when it builds, so the buffer must stay alive
    // and in place while its bank can still be rebuilt. Another build() replaces it, after which
    // an earlier bank's rows may be read but that bank must not be built again.
    std::vector<uint8_t> file;
    // Banks live in the driver's global state, so it is reset before and after each test to keep
    // regions from leaking into the next one.
    void SetUp() override { sndDrvInterimReset(); }
    void TearDown() override { sndDrvInterimReset(); }
    void build(const std::vector<TestBankProgram>& programs, int bank = 1, int mode = 0,
               std::vector<uint32_t> rates = std::vector<uint32_t>(64, 32000)) {
        file = testBankHeader(programs, rates);
        // Registration and size come before the build, which works from both.
        sndRegisterBankHeader(bank, file.data());
        sndSetBankHeaderBytes(bank, file.size());
        sndBuildRegions(bank, mode);
    }
    static TestBankProgram one(TestBankSample s) { return TestBankProgram{{TestBankSplit{{s}}}}; }
};

TEST_F(DrvRegions, VolumesPansTransposesAndBendsAreCombined) {
    TestBankSample s{5, 64};
    s.volume = 80, s.pan = 100, s.detune = -3, s.attributes = 0x08;
    TestBankSplit sp{{s}};
    sp.volume = 90, sp.pan = 100, sp.transpose = -2, sp.detune = 7, sp.bendDown = 0x0580, sp.bendUp = 0x0300;
    TestBankProgram p{{sp}};
    p.volume = 100, p.pan = 100, p.transpose = 1, p.detune = 20;
    TestBankSample quiet{6, 60};
    quiet.pan = 10, quiet.attributes = 0x02;
    TestBankSplit qs{{quiet}};
    qs.pan = 10;
    TestBankProgram q{{qs}};
    q.pan = 10;
    build({p, q});
    const SndRegion& r = sndRegionRow(1, 5)[0];
    EXPECT_EQ(r.wave, 5);
    EXPECT_EQ(r.rate, 32000u) << "from the wave information";
    EXPECT_EQ(r.volume, 43) << "(90 x 100 / 128 = 70) x 80 / 128";
    EXPECT_EQ(r.pan, 127) << "300 - 128, clamped";
    EXPECT_EQ(r.keySum, 64 - 2 + 1);
    EXPECT_EQ(r.detuneSum, -3 + 7 + 20);
    // Bend ranges come out in semitones of 128 steps: 0x0580 is 1408, and 1408 / 128 = 11.
    // Likewise 0x0300 / 128 = 6.
    EXPECT_EQ(r.bendDown, 11);
    EXPECT_EQ(r.bendUp, 6);
    // Attribute 0x08 turns reverb on; the second sample's 0x02 does not.
    EXPECT_EQ(r.reverb, 1u);
    EXPECT_EQ(r.programTranspose, 1);
    EXPECT_EQ(r.splitTranspose, -2);
    EXPECT_EQ(r.sampleDetune, -3);
    // Note 60 against base 64, transposed -1 and detuned +24: -4 x 128 - 128 + 24.
    EXPECT_EQ(r.octave * 1536 + r.fineStep, -616);
    const SndRegion& o = sndRegionRow(1, 6)[0];
    EXPECT_EQ(o.pan, 0) << "30 - 128, clamped";
    EXPECT_EQ(o.reverb, 0u);
    EXPECT_EQ(o.volume, 125) << "127 x 127 / 128 = 126, x 127 / 128";
    EXPECT_EQ(o.program, 1u);
    EXPECT_EQ(sndBankRegionCount(1), 2);
    // The debug line describes the region built last, here wave 6. rfind from position 0 can match
    // at the start alone, so this tests a prefix and leaves the release onward unchecked.
    EXPECT_EQ(std::string(sndRegionDebugLine()).rfind("[1]W:6 A:0.000050 D:3.400000 S:65536000 R:", 0), 0u)
        << sndRegionDebugLine();
}

TEST_F(DrvRegions, EnvelopeWordsConvertByMode) {
    struct Case {
        const char* what;
        int mode, wave;
        // In word1 the top bit picks the exponential attack, the next seven are its rate, then
        // four bits of decay and four of sustain level: 0x40F0 is linear rate 64, decay 15, level
        // 0. In word2 the top three bits are the sustain mode, bits 6 to 12 its rate, bit 5 the
        // exponential release and the low five its rate: 0x4280 is mode 2 at rate 10.
        uint16_t word1, word2;
        double attack, decay, release;
        // Full sustain is 65536000, or 1000 in 16.16. Level 7 of 15 gives 7 x 100 / 15 = 46
        // hundredths of that, hence 46 x 655360.
        int32_t sustain;
    } cases[] = {
        {"exponential attack at rate 0, full sustain", 0, 1, 0x80FF, 0x0000, 0.00009, 3.4, 0.0116, 65536000},
        {"linear attack at rate 64", 0, 1, 0x40F0, 0x0000, 3.4, 3.4, 0.0116, 65536000},
        // Mode 0 sustains at 15 whatever the word says; mode 1 takes it.
        {"start-up mode sustains fully", 0, 1, 0x0007, 0x0000, 0.00005, 0.00007, 0.0116, 65536000},
        {"mode 1 takes the sustain level", 1, 1, 0x0007, 0x0000, 0.00005, 0.00007, 0.00018, 46 * 655360},
        // Sustain mode 2 (linear) at rate 10 (+5): a decay to silence.
        {"linear sustain decrease", 0, 1, 0x00F0, 0x4280, 0.00005, 0.00057, 0.0116, 0},
        {"exponential sustain decrease", 1, 1, 0x00F0, 0xC280, 0.00005, 0.00048, 0.00018, 65536000 * 0},
        // Rate 38 + 5 is no longer below 43: the decay table.
        {"a slow sustain rate keeps the decay table", 0, 1, 0x00A0, 0x4980, 0.00005, 0.1075, 0.0116, 65536000},
        {"exponential release, capped at 31", 0, 1, 0x0000, 0x003F, 0.00005, 0.00007, 43.0, 65536000},
        {"linear release at rate 10 + 8", 0, 1, 0x0000, 0x000A, 0.00005, 0.00007, 11.35782, 65536000},
        {"bank 1's wave 43 releases at + 2", 0, 43, 0x0000, 0x000A, 0.00005, 0.00007, 0.18652, 65536000},
    };
    for (const Case& c : cases) {
        build({one(TestBankSample{c.wave, 60, c.word1, c.word2})}, 1, c.mode);
        const SndRegion& r = sndRegionRow(1, c.wave)[0];
        ASSERT_EQ(r.wave, c.wave) << c.what;
        EXPECT_NEAR(r.attackSeconds, c.attack, c.attack * 1e-6) << c.what;
        // Tolerances are relative because the times run from 0.00005 s to 43 s; a fixed margin
        // would be too loose for the short ones or too tight for the long ones.
        EXPECT_NEAR(r.decaySeconds, c.decay, c.decay * 1e-3) << c.what;
        EXPECT_NEAR(r.releaseSeconds, c.release, c.release * 1e-3) << c.what;
        EXPECT_EQ(r.sustain, c.sustain) << c.what;
        // The fixed-point fields must match a conversion of the stored seconds exactly, so the two
        // forms cannot drift apart.
        EXPECT_EQ(r.attack, sndTimeCents(r.attackSeconds)) << c.what;
        EXPECT_EQ(r.decay, sndTimeCents(r.decaySeconds)) << c.what;
        EXPECT_EQ(r.release, sndTimeCents(r.releaseSeconds)) << c.what;
    }
}

// Only a wave's first region keeps the short release, and only on its bank.
TEST_F(DrvRegions, TheShortReleaseIsBankZeroWaveTwosFirstRegion) {
    // Both programs use wave 2 with release rate 10. The first region reads linear entry 10 + 2 =
    // 12, the second entry 10 + 8 = 18.
    build({one(TestBankSample{2, 60, 0, 0x000A}), one(TestBankSample{2, 60, 0, 0x000A})}, 0);
    EXPECT_NEAR(sndRegionRow(0, 2)[0].releaseSeconds, 0.18652, 1e-6);
    EXPECT_NEAR(sndRegionRow(0, 2)[1].releaseSeconds, 11.35782, 1e-3);
    build({one(TestBankSample{2, 60, 0, 0x000A})}, 1);
    EXPECT_NEAR(sndRegionRow(1, 2)[0].releaseSeconds, 11.35782, 1e-3);
}

TEST_F(DrvRegions, AWaveRowHoldsThirtyTwoRegions) {
    // Forty programs share wave 3, more than its row holds, and program 40 then uses wave 4 to
    // show that a full row does not end the build.
    std::vector<TestBankProgram> programs(40, one(TestBankSample{3, 60}));
    programs.push_back(one(TestBankSample{4, 60}));
    build(programs);
    const SndRegion* row = sndRegionRow(1, 3);
    for (int i = 0; i < SND_WAVE_REGIONS; i++) EXPECT_EQ(row[i].program, uint32_t(i)) << i;
    EXPECT_EQ(sndFindRegion(1, 3, 31, 0, 0), &row[31]);
    EXPECT_EQ(sndFindRegion(1, 3, 32, 0, 0), nullptr) << "the 33rd is not built";
    EXPECT_EQ(sndFindRegion(1, 4, 40, 0, 0), &sndRegionRow(1, 4)[0]) << "other waves still are";
    // 32 regions of wave 3 and one of wave 4. The program count below still includes the eight
    // programs whose regions found no room.
    EXPECT_EQ(sndBankRegionCount(1), 33);
    EXPECT_EQ(sndBankProgramCount(1), 41);
}

TEST_F(DrvRegions, AnUnregisteredOrUnknownBankBuildsNothing) {
    build({one(TestBankSample{3, 60})});
    ASSERT_EQ(sndBankRegionCount(1), 1);
    // The bank already holds a region, so the rebuild has to clear old rows as well as add none. A
    // wave of -1 marks an empty region.
    sndRegisterBankHeader(1, nullptr);
    sndBuildRegions(1, 0);
    EXPECT_EQ(sndBankRegionCount(1), 0);
    EXPECT_EQ(sndRegionRow(1, 3)[0].wave, -1) << "rebuilt empty";
    EXPECT_EQ(sndFindRegion(1, 3, 0, 0, 0), nullptr);
    sndBuildRegions(2, 0);
    // An unknown bank or a wave outside 0 to SND_BANK_WAVES - 1 has no row at all, unlike a known
    // bank's empty row, which can still be read.
    EXPECT_EQ(sndRegionRow(2, 0), nullptr);
    EXPECT_EQ(sndRegionRow(0, -1), nullptr);
    EXPECT_EQ(sndRegionRow(0, SND_BANK_WAVES), nullptr);
    EXPECT_EQ(sndFindRegion(0, SND_BANK_WAVES, 0, 0, 0), nullptr);
}

TEST_F(DrvRegions, APatchIsWrittenToItsRegionOnly) {
    build({one(TestBankSample{3, 60}), one(TestBankSample{3, 62})});
    sndSetRegionPatch(1, 3, 1, 0x0102);
    sndSetRegionPatch(1, 3, SND_WAVE_REGIONS, 7);  // past the row: ignored
    // Bank 2 has no rows, so this call must be ignored too.
    sndSetRegionPatch(2, 3, 0, 7);
    EXPECT_EQ(sndRegionRow(1, 3)[0].patch, 0u);
    EXPECT_EQ(sndRegionRow(1, 3)[1].patch, 0x0102u);
}

// Without wave information a region takes its rate from the bank's wave table.
TEST_F(DrvRegions, WithoutWaveInformationTheWaveTableGivesTheRate) {
    // The empty rate list leaves the header without wave information; the expected rate then comes
    // from the table entry with the wave's own number.
    build({one(TestBankSample{2, 60})}, 1, 0, {});
    EXPECT_EQ(sndRegionRow(1, 2)[0].rate, sndWaveTable(1)[2].rate);
}

}  // namespace

namespace {

// A header whose set names a sample past its chunk, or counts more samples
// than its file holds, builds nothing at all, not even its good programs.
TEST_F(DrvRegions, AHeaderWithABadSetBuildsNothing) {
    // Reads a little-endian word at an offset counted from 128 bytes into the file. The capture is
    // by reference, so it follows the buffer that each build() replaces.
    auto rd32 = [&](size_t at) {
        return uint32_t(file[128 + at]) | uint32_t(file[129 + at]) << 8 | uint32_t(file[130 + at]) << 16 |
               uint32_t(file[131 + at]) << 24;
    };
    // Pass 0 damages nothing and is the control: it shows that a plain rebuild keeps both
    // programs.
    for (int spoil = 0; spoil < 3; spoil++) {
        // A fresh header each pass keeps one pass's damage out of the next.
        build({one(TestBankSample{3, 60}), one(TestBankSample{4, 60})});
        ASSERT_EQ(sndBankRegionCount(1), 2);
        // The word at 40 locates the set chunk, and the offset stored 20 bytes into that chunk is
        // relative to the chunk's start, so it is added to sets.
        const size_t sets = rd32(40), set1 = sets + rd32(sets + 20);  // the second program's set
        if (spoil == 1) file[128 + set1 + 4] = 9;      // sample 9 of 2
        if (spoil == 2) file[128 + set1 + 3] = 200;    // 200 samples listed
        // The bank is not registered again: the build must notice the bytes just changed in place.
        sndBuildRegions(1, 0);
        EXPECT_EQ(sndBankRegionCount(1), spoil == 0 ? 2 : 0) << spoil;
        EXPECT_EQ(sndBankProgramCount(1), spoil == 0 ? 2 : 0) << spoil;
        // Wave 3 belongs to the first program, whose set is intact, so -1 here shows that the
        // whole header is refused and not just the damaged set.
        EXPECT_EQ(sndRegionRow(1, 3)[0].wave, spoil == 0 ? 3 : -1) << spoil;
    }
}

}  // namespace
