#include "soundgen.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>

#include "soundsynth.h"

namespace {

constexpr size_t kPrefix = 128;  // skipped by the driver: the generator's name goes there

void put8(PackBytes& b, size_t at, uint32_t v) { b[at] = uint8_t(v); }
void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = uint8_t(v >> (8 * i));
}
void tag(PackBytes& b, size_t at, const char* t) { std::memcpy(&b[at], t, 4); }

PackBytes withPrefix(const char* what) {
    PackBytes b(kPrefix, 0);
    std::strncpy(reinterpret_cast<char*>(b.data()), what, kPrefix - 1);
    return b;
}

// The waves of the two banks, by family: a recipe, its tuning, the note it
// sounds at its own rate and its level. Each row covers waves first..last;
// consecutive waves of a row take consecutive seeds, so no two sound alike.
struct WaveFamily {
    uint8_t bank, first, last;
    SynthParams synth;
    uint8_t baseNote;
    float level;
    bool reverb;
};

//                                voices lo   hi  vowel attack release glide claps beat whistlers murmur
constexpr SynthCrowd kBed      = {28, 110, 240, 4, 0.0f, 0.0f, 0.0f, 3, 0, 1, 0.6f};
constexpr SynthCrowd kBedQuiet = {8, 110, 220, 4, 0.0f, 0.0f, 0.0f, 1, 0, 0, 0.3f};
constexpr SynthCrowd kJeerWh   = {6, 120, 220, 4, 0.05f, 0.4f, 0.0f, 0, 0, 10, 0.3f};
constexpr SynthCrowd kJeerOoh  = {24, 100, 180, 3, 0.3f, 0.6f, 0.3f, 0, 0, 2, 0.4f};
constexpr SynthCrowd kHeckle   = {5, 150, 260, 1, 0.05f, 0.3f, 0.1f, 0, 0, 0, 0.2f};
constexpr SynthCrowd kLaugh    = {12, 180, 300, 0, 0.1f, 0.5f, 0.0f, 0, 0, 0, 0.3f};
constexpr SynthCrowd kCheer    = {40, 200, 400, 0, 0.08f, 0.8f, -0.2f, 20, 0, 3, 0.8f};
constexpr SynthCrowd kCheerMid = {40, 200, 400, 0, 0.1f, 1.2f, -0.2f, 30, 0, 4, 0.8f};
constexpr SynthCrowd kCheerBig = {60, 200, 420, 0, 0.1f, 1.5f, -0.2f, 40, 0, 6, 0.9f};
constexpr SynthCrowd kGoal     = {64, 220, 450, 0, 0.2f, 2.5f, -0.1f, 60, 0, 8, 1.0f};
constexpr SynthCrowd kApplause = {4, 150, 250, 4, 0.05f, 1.0f, 0.0f, 300, 0, 0, 0.2f};
constexpr SynthCrowd kRhythm   = {6, 150, 250, 4, 0.0f, 0.0f, 0.0f, 10, 2, 0, 0.3f};
constexpr SynthCrowd kOh       = {40, 150, 300, 2, 0.15f, 0.8f, 0.5f, 0, 0, 0, 0.5f};
constexpr SynthCrowd kOhBig    = {60, 150, 320, 2, 0.15f, 1.0f, 0.6f, 0, 0, 0, 0.6f};
constexpr SynthCrowd kBoo      = {40, 90, 160, 3, 0.0f, 0.0f, 0.0f, 0, 0, 1, 0.4f};
constexpr SynthCrowd kBooWh    = {40, 90, 160, 3, 0.0f, 0.0f, 0.0f, 0, 0, 12, 0.4f};
constexpr SynthCrowd kSwell    = {48, 150, 300, 4, 0.0f, 0.0f, 0.0f, 10, 0, 1, 0.8f};
constexpr SynthCrowd kSwellUp  = {56, 160, 320, 4, 0.0f, 0.0f, 0.0f, 20, 0, 3, 0.9f};
constexpr SynthCrowd kRise     = {48, 160, 320, 4, 2.0f, 0.3f, -0.3f, 10, 0, 2, 0.8f};
constexpr SynthCrowd kEnter    = {60, 200, 420, 0, 0.5f, 1.5f, 0.0f, 120, 0, 8, 0.9f};
constexpr SynthCrowd kEnd      = {20, 180, 320, 0, 0.1f, 2.0f, 0.0f, 250, 0, 3, 0.5f};
constexpr SynthCrowd kOhClap   = {40, 150, 300, 2, 0.15f, 0.8f, 0.4f, 100, 0, 0, 0.5f};
constexpr SynthCrowd kOhBoo    = {40, 100, 200, 3, 0.15f, 0.8f, 0.2f, 0, 0, 2, 0.5f};
constexpr SynthCrowd kFoul1    = {30, 110, 220, 3, 0.1f, 0.6f, 0.2f, 0, 0, 4, 0.5f};
constexpr SynthCrowd kFoul2    = {30, 90, 180, 3, 0.2f, 0.6f, 0.0f, 0, 0, 8, 0.5f};
constexpr SynthCrowd kGoalPk   = {60, 220, 450, 0, 0.1f, 2.0f, -0.1f, 50, 0, 6, 1.0f};
constexpr SynthCrowd kClap     = {4, 150, 250, 4, 0.02f, 0.4f, 0.0f, 200, 0, 0, 0.2f};
constexpr SynthCrowd kClapBurst = {6, 150, 250, 4, 0.05f, 0.7f, 0.0f, 300, 0, 0, 0.2f};
constexpr SynthCrowd kStart    = {48, 200, 400, 0, 0.2f, 1.2f, 0.0f, 80, 0, 4, 0.8f};
constexpr SynthCrowd kSmall    = {10, 200, 380, 0, 0.08f, 0.4f, -0.1f, 10, 0, 1, 0.3f};
constexpr SynthCrowd kOhSmall  = {10, 150, 300, 2, 0.1f, 0.4f, 0.5f, 0, 0, 0, 0.2f};
constexpr SynthCrowd kClapSmall = {2, 150, 250, 4, 0.02f, 0.3f, 0.0f, 60, 0, 0, 0.1f};
constexpr SynthCrowd kBooSmall = {10, 90, 160, 3, 0.1f, 0.3f, 0.0f, 0, 0, 1, 0.2f};
constexpr SynthCrowd kGoalSmall = {14, 220, 420, 0, 0.1f, 0.4f, -0.1f, 40, 0, 2, 0.4f};
constexpr SynthCrowd kJeerWh2  = {4, 120, 220, 4, 0.05f, 0.3f, 0.0f, 0, 0, 14, 0.2f};
constexpr SynthCrowd kBurst    = {30, 200, 400, 0, 0.03f, 0.5f, -0.2f, 20, 0, 2, 0.7f};
constexpr SynthCrowd kNone     = {};

constexpr SynthParams crowd(const SynthCrowd& c) { return SynthParams{SYN_CROWD, 0, 0, c}; }
constexpr SynthParams tone(SynthRecipe r, float a, float b = 0) { return SynthParams{r, a, b, kNone}; }

const WaveFamily kWaveFamilies[] = {
    // The menu bank: every wave a menu sound.
    {0, 0, 0, tone(SYN_RISE, 880), 60, 0.8f, false},       // decide
    {0, 1, 1, tone(SYN_FALL, 990), 60, 0.8f, false},       // cancel
    {0, 2, 2, tone(SYN_TICK, 2400), 60, 0.7f, false},      // cursor
    {0, 3, 3, tone(SYN_KEY, 1500), 60, 0.7f, false},       // value change
    {0, 4, 4, tone(SYN_CHIME, 660), 76, 0.7f, false},      // pause
    {0, 5, 5, tone(SYN_BUZZ, 140), 60, 0.6f, false},       // refused
    {0, 6, 7, tone(SYN_KEY, 1100), 60, 0.7f, false},       // text input keys
    {0, 8, 8, tone(SYN_SWOOSH, 300, 3000), 60, 0.6f, false},
    {0, 9, 9, tone(SYN_THUMP, 70, 600), 60, 0.8f, false},
    // The match bank.
    {1, 0, 2, crowd(kBed), 60, 0.5f, true},
    {1, 3, 3, crowd(kBedQuiet), 60, 0.4f, true},
    {1, 4, 5, tone(SYN_WHISTLE, 30, 2950), 60, 0.8f, false},
    {1, 6, 6, tone(SYN_WHISTLE, 45, 3100), 60, 0.8f, false},
    {1, 7, 7, tone(SYN_KICK, 70, 900), 60, 0.8f, false},
    {1, 8, 8, tone(SYN_KICK, 80, 1200), 60, 0.85f, false},
    {1, 9, 9, tone(SYN_KICK, 90, 1500), 60, 0.9f, false},
    {1, 10, 10, tone(SYN_KICK, 100, 1800), 60, 0.9f, false},
    {1, 11, 11, tone(SYN_BOARD, 180), 60, 0.8f, false},
    {1, 12, 12, tone(SYN_BOARD, 220), 60, 0.8f, false},
    {1, 13, 13, tone(SYN_POST, 520), 60, 0.8f, false},
    {1, 14, 14, tone(SYN_POST, 600), 60, 0.8f, false},
    {1, 15, 15, tone(SYN_RAIN, 0), 60, 0.5f, false},
    {1, 16, 16, tone(SYN_LAUNCH, 0), 60, 0.8f, true},
    {1, 17, 17, tone(SYN_CRACKLE, 0), 60, 0.7f, true},
    {1, 18, 18, tone(SYN_BANG, 0), 60, 0.9f, true},
    {1, 19, 19, tone(SYN_SHOUT, 170, 0), 60, 0.7f, false},
    {1, 20, 20, tone(SYN_SHOUT, 200, 1), 60, 0.7f, false},
    {1, 21, 21, tone(SYN_BELL, 880), 81, 0.7f, false},
    {1, 22, 22, tone(SYN_BLIP, 1500), 60, 0.6f, false},
    {1, 23, 23, tone(SYN_BUZZ, 120), 60, 0.6f, false},
    {1, 24, 24, tone(SYN_CHIME, 784), 79, 0.7f, false},
    {1, 25, 25, crowd(kJeerWh), 60, 0.6f, true},
    {1, 26, 26, crowd(kJeerOoh), 60, 0.6f, true},
    {1, 27, 27, crowd(kHeckle), 60, 0.6f, true},
    {1, 28, 28, crowd(kLaugh), 60, 0.6f, true},
    {1, 29, 29, crowd(kCheer), 60, 0.8f, true},
    {1, 30, 30, crowd(kCheerMid), 60, 0.8f, true},
    {1, 31, 31, crowd(kCheerBig), 60, 0.9f, true},
    {1, 32, 32, crowd(kGoal), 60, 0.9f, true},
    {1, 33, 33, crowd(kApplause), 60, 0.7f, true},
    {1, 34, 34, crowd(kRhythm), 60, 0.6f, true},
    {1, 35, 35, crowd(kOh), 60, 0.7f, true},
    {1, 36, 36, crowd(kOhBig), 60, 0.8f, true},
    {1, 37, 38, crowd(kBoo), 60, 0.6f, true},
    {1, 39, 39, crowd(kBooWh), 60, 0.6f, true},
    {1, 40, 40, crowd(kSwell), 60, 0.6f, true},
    {1, 41, 41, crowd(kRise), 60, 0.8f, true},
    {1, 42, 42, crowd(kEnter), 60, 0.9f, true},
    {1, 43, 43, crowd(kEnd), 60, 0.7f, true},
    {1, 44, 44, tone(SYN_CHIME, 659), 76, 0.7f, true},  // the stadium announcer's chime
    {1, 45, 45, crowd(kOhClap), 60, 0.7f, true},
    {1, 46, 46, crowd(kOhBoo), 60, 0.7f, true},
    {1, 47, 47, crowd(kFoul1), 60, 0.6f, true},
    {1, 48, 48, crowd(kFoul2), 60, 0.6f, true},
    {1, 49, 49, crowd(kGoalPk), 60, 0.9f, true},
    {1, 50, 50, crowd(kClap), 60, 0.6f, true},
    {1, 51, 51, crowd(kClapBurst), 60, 0.7f, true},
    {1, 52, 52, crowd(kStart), 60, 0.8f, true},
    {1, 53, 53, crowd(kSwellUp), 60, 0.7f, true},
    {1, 54, 55, crowd(kSmall), 60, 0.6f, true},
    {1, 56, 56, crowd(kOhSmall), 60, 0.6f, true},
    {1, 57, 58, crowd(kClapSmall), 60, 0.5f, true},
    {1, 59, 59, crowd(kBooSmall), 60, 0.5f, true},
    {1, 60, 60, crowd(kGoalSmall), 60, 0.7f, true},
    {1, 61, 61, tone(SYN_WHISTLE, 30, 3000), 60, 0.8f, false},
    {1, 62, 62, tone(SYN_KICK, 75, 1000), 60, 0.8f, false},
    {1, 63, 63, tone(SYN_KICK, 110, 2200), 60, 0.8f, false},
    {1, 64, 64, tone(SYN_SHOUT, 180, 1), 60, 0.7f, false},
    {1, 65, 65, tone(SYN_SHOUT, 150, 2), 60, 0.7f, false},
    {1, 66, 66, tone(SYN_SHOUT, 130, 2), 60, 0.7f, false},
    {1, 67, 67, tone(SYN_BELL, 1320), 88, 0.7f, false},
    {1, 68, 70, crowd(kHeckle), 60, 0.6f, true},
    {1, 71, 72, crowd(kJeerWh2), 60, 0.6f, true},
    {1, 73, 74, crowd(kBurst), 60, 0.8f, true},
};

const WaveFamily* waveFamily(int bank, int wave) {
    for (const WaveFamily& f : kWaveFamilies)
        if (f.bank == bank && wave >= f.first && wave <= f.last) return &f;
    return nullptr;
}

// Effects by name. The crowd's sounds come in four crowd sizes (the
// "_CL_", "_CM_", "_CS_" and "_CZ_" ids), each with its wave; the first row
// whose suffix begins the id's name past its size prefix is taken.
struct CrowdFamily {
    const char* suffix;
    uint8_t wave[4];
};
const CrowdFamily kCrowdFamilies[] = {
    {"NORM_", {0, 1, 2, 3}},          {"ENTER", {42, 42, 54, 55}},        {"CTL_MORI_PLUS", {53, 53, 40, 40}},
    {"CTL_MORI_", {40, 40, 40, 40}},  {"CTL_BOOI_", {38, 38, 59, 59}},    {"MORI_UP", {41, 41, 41, 41}},
    {"MORI_", {30, 30, 54, 55}},      {"START", {52, 52, 54, 55}},        {"OH_CLAP_", {45, 45, 56, 56}},
    {"OH_BOO_", {46, 46, 59, 59}},    {"OH_", {35, 36, 56, 56}},          {"EXBOO_", {38, 38, 59, 59}},
    {"BOO_FUE", {39, 39, 59, 59}},    {"BOO_", {37, 37, 59, 59}},         {"FOUL_01", {47, 47, 56, 56}},
    {"FOUL_02", {48, 48, 59, 59}},    {"GOAL_PK", {49, 49, 60, 60}},      {"GOAL_", {31, 32, 60, 60}},
    {"END_", {43, 43, 57, 57}},       {"ANA_", {44, 44, 44, 44}},         {"GOOD_", {29, 29, 73, 74}},
    {"CLAP_", {33, 51, 57, 58}},
};
const char* const kCrowdSizes[4] = {"SD_CL_", "SD_CM_", "SD_CS_", "SD_CZ_"};
const uint8_t kCrowdVelocity[4] = {110, 100, 90, 80};

// The other effects: the first row whose prefix begins the name. A pattern
// row plays a short tune of its waves (below) in place of one note.
struct EffectFamily {
    const char* prefix;
    uint8_t bank, wave;
    int8_t pattern;  // -1 one note
    uint8_t cycle;   // numbered ids _01.. cycle through waves wave..wave+cycle-1 (0: one wave)
};
const EffectFamily kEffectFamilies[] = {
    {"SD_DECIDE", 0, 0, -1, 0},       {"SD_CANCEL", 0, 1, -1, 0},         {"SD_SELECT_01", 0, 2, -1, 0},
    {"SD_SELECT_02", 0, 3, -1, 0},    {"SD_PAUSE", 0, 4, -1, 0},          {"SD_ERROR", 0, 5, -1, 0},
    {"SD_INPUT_01", 0, 6, -1, 0},     {"SD_INPUT_02", 0, 7, -1, 0},       {"SE_PASS_01_A", 1, 8, -1, 0},
    {"SE_PASS_01_B", 1, 62, -1, 0},   {"SE_PASS_02_A", 1, 10, -1, 0},     {"SE_PASS_02_B", 1, 63, -1, 0},
    {"SD_SE_PASS_01", 1, 7, -1, 0},   {"SD_SE_PASS_02", 1, 9, -1, 0},     {"SD_SE_KANBAN_01", 1, 11, -1, 0},
    {"SD_SE_KANBAN_02", 1, 12, -1, 0}, {"SD_SE_POST_01", 1, 13, -1, 0},   {"SD_SE_POST_02", 1, 14, -1, 0},
    {"SD_SE_WHISTLE_", 1, 4, 0, 0},   {"SD_SE_AME_", 1, 15, -1, 0},       {"SD_SE_PAI_01", 1, 21, -1, 0},
    {"SD_SE_PAI_02", 1, 67, -1, 0},   {"SD_SE_TR_GOOD_", 1, 21, 9, 0},    {"SD_SE_TR_OK_", 1, 22, -1, 0},
    {"SD_SE_TR_NG_", 1, 23, -1, 0},   {"SD_SE_HANABI_", 1, 16, -1, 3},    {"SD_SE_KOE_", 1, 19, -1, 2},
    {"SD_SE_ONLINE_", 1, 24, -1, 0},  {"SD_RDC_", 1, 25, -1, 4},
};

// The numbered suffix of a name (_01 -> 1), 1 when there is none.
int numberOf(const char* name) {
    size_t n = std::strlen(name);
    if (n >= 3 && name[n - 3] == '_' && std::isdigit(uint8_t(name[n - 2])) && std::isdigit(uint8_t(name[n - 1])))
        return (name[n - 2] - '0') * 10 + (name[n - 1] - '0');
    return 1;
}
// Numbered takes of one sound differ a little in pitch.
const int8_t kTakeShift[4] = {0, 1, -1, 2};

// Tunes: per pattern, up to four notes of {wave, semitones from its base
// note, start in steps (960 a second), length in steps}. Whistles 01..09 are
// patterns 0..8; the training fanfares 01..04 patterns 9..12.
struct PatternNote {
    uint8_t wave;
    int8_t shift;
    uint16_t start, length;
};
struct Pattern {
    uint8_t count;
    PatternNote notes[4];
};
const Pattern kPatterns[] = {
    {1, {{4, 0, 0, 330}}},                                            // a short blast
    {1, {{5, 0, 0, 1050}}},                                           // a long blast
    {2, {{4, 0, 0, 300}, {4, 0, 420, 330}}},                          // two short
    {3, {{4, 0, 0, 300}, {4, 0, 420, 300}, {5, 0, 840, 1050}}},       // two short and a long: half time
    {1, {{6, 0, 0, 860}}},                                            // a trill
    {1, {{61, 0, 0, 300}}},                                           // a pip
    {2, {{5, 0, 0, 1000}, {4, 0, 1150, 330}}},                        // long and short
    {2, {{5, 0, 0, 1000}, {5, 0, 1150, 1050}}},                       // two long
    {3, {{5, 0, 0, 900}, {5, 0, 1050, 900}, {5, 0, 2100, 1050}}},     // three long: full time
    {1, {{21, 0, 0, 760}}},                                           // fanfare: one bell
    {2, {{21, 0, 0, 200}, {21, 4, 200, 700}}},                        // two, rising
    {3, {{21, 0, 0, 180}, {21, 4, 180, 180}, {21, 7, 360, 700}}},     // a major triad
    {4, {{21, 0, 0, 160}, {21, 4, 160, 160}, {21, 7, 320, 160}, {67, 5, 480, 700}}},
};


// Bank header layout: one program per wave, each with one split over every
// key, one sample set and one sample.
constexpr uint32_t kChunkHead = 16;
constexpr uint32_t kProgram = 12, kSplit = 20, kSet = 8, kSample = 44, kWaveInfo = 8;

uint32_t chunkSize(uint32_t count, uint32_t record) { return kChunkHead + count * 4 + count * record; }

// Writes a chunk's head: highest index and the offsets of its records.
void chunk(PackBytes& b, size_t at, uint32_t count, uint32_t record) {
    put32(b, at + 12, count - 1);
    for (uint32_t i = 0; i < count; i++) put32(b, at + kChunkHead + 4 * i, kChunkHead + count * 4 + i * record);
}

uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint32_t rd16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

}  // namespace

PackBytes soundgenBankHeader(int bank, const SoundgenBank& w, uint32_t nominalSize) {
    const SndWaveEntry* table = w.waves;
    const uint32_t n = w.count > 0 ? uint32_t(w.count) : 0;
    PackBytes b = withPrefix(bank == 0 ? "c9 soundgen bank00.hx" : "c9 soundgen bank01.hx");
    const size_t base = b.size();
    const uint32_t head = 64;
    const uint32_t programs = head, sets = programs + chunkSize(n, kProgram + kSplit), samples = sets + chunkSize(n, kSet),
                   infos = samples + chunkSize(n, kSample), end = infos + chunkSize(n, kWaveInfo);
    b.resize(base + end, 0);
    put32(b, base + 36, programs);
    put32(b, base + 40, sets);
    put32(b, base + 44, samples);
    put32(b, base + 48, infos);
    chunk(b, base + programs, n, kProgram + kSplit);
    chunk(b, base + sets, n, kSet);
    chunk(b, base + samples, n, kSample);
    chunk(b, base + infos, n, kWaveInfo);
    for (uint32_t i = 0; i < n; i++) {
        size_t p = base + programs + kChunkHead + n * 4 + i * (kProgram + kSplit);
        put32(b, p + 0, kProgram);  // its split table follows it
        put8(b, p + 4, 1);
        put8(b, p + 6, 127);
        put8(b, p + 7, 64);
        size_t sp = p + kProgram;
        put16(b, sp + 0, i);
        put8(b, sp + 2, 0);
        put8(b, sp + 4, 127);
        put16(b, sp + 6, 2 << 7);  // two semitones of bend each way
        put16(b, sp + 8, 2 << 7);
        put8(b, sp + 16, 127);
        put8(b, sp + 17, 64);
        size_t st = base + sets + kChunkHead + n * 4 + i * kSet;
        put8(b, st + 1, 0);
        put8(b, st + 2, 127);
        put8(b, st + 3, 1);
        put16(b, st + 4, i);
        size_t sm = base + samples + kChunkHead + n * 4 + i * kSample;
        const WaveFamily* fam = waveFamily(bank, int(i));
        put8(b, sm + 0, i);
        put8(b, sm + 2, 0);
        put8(b, sm + 4, 127);
        put8(b, sm + 11, uint32_t(soundgenWaveNote(bank, int(i))));
        put8(b, sm + 13, 64);
        put8(b, sm + 16, 127);
        put16(b, sm + 18, 0x00ff);  // linear attack at rate 0, decay rate 15, full sustain
        put16(b, sm + 20, 0x0002);  // sustain mode 0, linear release at rate 2 (about 50 ms at start-up)
        put8(b, sm + 41, fam && fam->reverb ? 0x04 : 0);  // the crowd goes to the reverb
        size_t wi = base + infos + kChunkHead + n * 4 + i * kWaveInfo;
        put16(b, wi + 4, table ? table[i].rate : 22050);
    }
    if (b.size() < nominalSize) b.resize(nominalSize, 0);
    return b;
}

PackBytes soundgenBankBody(int bank, const SoundgenBank& w) {
    const SndWaveEntry* table = w.waves;
    const int waves = table ? w.count : 0;
    uint32_t size = 0;
    for (int i = 0; i < waves; i++) size = std::max(size, table[i].offset + table[i].size);
    PackBytes b(size, 0);
    std::vector<int16_t> pcm;
    for (int i = 0; i < waves; i++) {
        const WaveFamily* f = waveFamily(bank, i);
        const uint32_t count = table[i].size / 2;
        if (!f || count == 0) continue;
        pcm.assign(count, 0);
        // Rendered to loop where the driver loops it: a loop past the wave's
        // end is cut at the end, and still joins without a click.
        uint32_t loopStart = 0, loopLength = 0;
        const bool looped = sndWaveLoop(table[i], &loopStart, &loopLength) == 1;
        synthRender(f->synth, uint32_t(bank * 100 + i), table[i].rate, count, looped ? int32_t(loopStart) : -1,
                    looped ? int32_t(loopLength) : -1, f->level, pcm.data());
        for (uint32_t k = 0; k < count; k++) {
            b[table[i].offset + 2 * k] = uint8_t(pcm[k]);
            b[table[i].offset + 2 * k + 1] = uint8_t(uint16_t(pcm[k]) >> 8);
        }
    }
    return b;
}

int soundgenWaveNote(int bank, int wave) {
    const WaveFamily* f = waveFamily(bank, wave);
    return f ? f->baseNote : 60;
}

int soundgenTableOfSelector(uint32_t selector) {
    static const int8_t kTables[8] = {0, 1, 2, -1, 3, 4, 5, 6};
    return selector < 8 ? kTables[selector] : -1;
}

namespace {

// The wave, note and tune an id plays, by its name; false for a name no row knows.
bool lookUpEffect(const char* name, int* bank, int* wave, int* note, int* velocity, int* pattern) {
    const int take = numberOf(name);
    for (int size = 0; size < 4; size++) {
        const size_t len = std::strlen(kCrowdSizes[size]);
        if (std::strncmp(name, kCrowdSizes[size], len) != 0) continue;
        for (const CrowdFamily& c : kCrowdFamilies)
            if (std::strncmp(name + len, c.suffix, std::strlen(c.suffix)) == 0) {
                *bank = 1;
                *wave = c.wave[size];
                *note = soundgenWaveNote(1, *wave) + kTakeShift[(take - 1) & 3];
                *velocity = kCrowdVelocity[size];
                *pattern = -1;
                return true;
            }
        return false;
    }
    for (const EffectFamily& e : kEffectFamilies)
        if (std::strncmp(name, e.prefix, std::strlen(e.prefix)) == 0) {
            *bank = e.bank;
            *wave = e.wave + (e.cycle ? (take - 1) % e.cycle : 0);
            *note = soundgenWaveNote(e.bank, *wave) + (e.cycle ? 0 : kTakeShift[(take - 1) & 3] * (e.pattern < 0));
            *velocity = 110;
            *pattern = e.pattern < 0 ? -1 : e.pattern + take - 1;
            if (*pattern >= int(sizeof kPatterns / sizeof kPatterns[0])) *pattern = e.pattern;
            return true;
        }
    return false;
}

// A track of sequence data: delta times and events, each event's last
// operand byte carrying "another event at once" when one follows.
struct Track {
    std::vector<uint8_t> b;
    int last = -1;  // index of the last operand of an event just written, -1 after a delta
    void delta(uint32_t d) {
        uint8_t digits[5];
        int n = 0;
        do digits[n++] = uint8_t(d & 0x7f), d >>= 7;
        while (d);
        while (n-- > 0) b.push_back(uint8_t(digits[n] | (n ? 0x80 : 0)));
        last = -1;
    }
    void event(uint8_t op, uint8_t operand) {
        if (last >= 0) b[size_t(last)] |= 0x80;
        b.push_back(op);
        b.push_back(uint8_t(operand & 0x7f));
        last = int(b.size()) - 1;
    }
    void note(int n, int velocity) { event(uint8_t(n & 0x7f), uint8_t(velocity)); }
    void end() {
        if (last >= 0) b[size_t(last)] |= 0x80;
        b.push_back(0xff);
        b.push_back(0);
        last = -1;
    }
};
constexpr uint8_t kOpChannel = 0xC6, kOpProgram = 0xC9, kOpLoopCtl = 0x80 | 99;
constexpr uint8_t kLoopStart = 20, kLoopEnd = 30;
constexpr uint32_t kStepsPerSecond = 960;
constexpr int kLastBed = 3;  // bank 1's waves 0..3 are the crowd beds  // 16 steps a tick, 60 ticks a second

uint32_t stepsOf(const SndWaveEntry& w) { return uint32_t(uint64_t(w.size / 2) * kStepsPerSecond / w.rate); }

// Sequence data: "ZDT1", the header word, the track count and lengths, the tracks.
PackBytes sequence(const std::vector<Track>& tracks) {
    PackBytes s(16 + 2 * tracks.size(), 0);
    std::memcpy(s.data(), "ZDT1", 4);
    put16(s, 12, uint32_t(tracks.size()));
    for (size_t k = 0; k < tracks.size(); k++) {
        put16(s, 16 + 2 * k, uint32_t(tracks[k].b.size()));
        s.insert(s.end(), tracks[k].b.begin(), tracks[k].b.end());
    }
    return s;
}

// One held note, or a looping one with a cue track for the variations.
PackBytes noteSequence(const SndWaveEntry& w, int program, int note, int velocity, bool loop, bool cued) {
    const uint32_t held = std::max<uint32_t>(stepsOf(w), 1);
    Track t;
    t.delta(0);
    t.event(kOpChannel, 0);
    t.event(kOpProgram, uint8_t(program));
    if (loop) t.event(kOpLoopCtl, kLoopStart);
    t.note(note, velocity);
    t.delta(held);
    t.note(note, 0);
    if (loop) t.event(kOpLoopCtl, kLoopEnd);
    t.end();
    if (!loop || !cued) return sequence({t});
    // Halfway through each pass a cue note, which the variation file turns
    // into a random shout or clap; past the loop end it never comes.
    Track cue;
    cue.delta(0);
    cue.event(kOpChannel, SOUNDGEN_CUE_CHANNEL);
    cue.event(kOpProgram, uint8_t(program));
    cue.delta(held / 2);
    cue.note(SOUNDGEN_CUE_NOTE, 1);
    cue.delta(1);
    cue.note(SOUNDGEN_CUE_NOTE, 0);
    cue.delta(held);
    cue.end();
    return sequence({t, cue});
}

PackBytes patternSequence(const Pattern& p, const SndWaveEntry* waves) {
    Track t;
    uint32_t now = 0;
    t.delta(0);
    t.event(kOpChannel, 0);
    for (int i = 0; i < p.count; i++) {
        const PatternNote& n = p.notes[i];
        const int note = soundgenWaveNote(1, n.wave) + n.shift;
        if (n.start > now) t.delta(n.start - now), now = n.start;
        t.event(kOpProgram, n.wave);
        t.note(note, 110);
        t.delta(std::min<uint32_t>(n.length, std::max<uint32_t>(stepsOf(waves[n.wave]), 1)));
        now += std::min<uint32_t>(n.length, std::max<uint32_t>(stepsOf(waves[n.wave]), 1));
        t.note(note, 0);
    }
    t.end();
    return sequence({t});
}

}  // namespace

SoundgenEffect soundgenEffectOf(uint32_t id, const char* name) {
    SoundgenEffect e{-1, SGC_NONE, 0, 0, 60, 0};
    if (id == 0 || !name) return e;
    const uint32_t type = (id >> 25) & 15, selector = (id >> 18) & 7;
    if (type < 2 || type > 9) return e;
    int pattern;
    if (!lookUpEffect(name, &e.bank, &e.wave, &e.note, &e.velocity, &pattern)) return e;
    if (e.bank != (selector == 0 ? 0 : 1)) return e;  // the selector's bank must hold the wave
    e.table = soundgenTableOfSelector(selector);
    // A crowd bed loops whatever its id's type: the full ground's bed has an
    // even type and would otherwise fall silent after its first few seconds.
    const bool bed = e.bank == 1 && e.wave <= kLastBed;
    e.chunk = type >= 6 ? SGC_NOTE : (type & 1) || bed ? SGC_LOOP : SGC_SEQUENCE;
    return e;
}

PackBytes soundgenEffectTable(int table, uint32_t nominalSize) {
    static const char* const kNames[7] = {"00_SYSTEM.tx",  "01_PLAY.tx",    "02_CL_GAME.tx", "03_CM_GAME.tx",
                                          "04_CS_GAME.tx", "05_CZ_GAME.tx", "06_RDC_YAJI.tx"};
    PackBytes b = withPrefix(kNames[table]);
    const size_t base = b.size();
    b.resize(base + 16, 0);
    for (const SndIdRow& row : sndIdTable) {
        const SoundgenEffect e = soundgenEffectOf(row.id, row.name);
        if (e.table != table || e.chunk == SGC_NONE) continue;
        const SndWaveEntry* waves = sndWaveTable(e.bank);
        const uint32_t index = row.id & 0x3ff;
        const size_t at = b.size();
        if (e.chunk == SGC_NOTE) {
            b.resize(at + 32, 0);
            tag(b, at, "tvag");
            put32(b, at + 8, index);
            put8(b, at + 16, uint32_t(e.wave));
            put8(b, at + 17, uint32_t(e.note));
            put8(b, at + 18, uint32_t(e.velocity));
            continue;
        }
        int bank, wave, note, velocity, pattern;
        lookUpEffect(row.name, &bank, &wave, &note, &velocity, &pattern);
        const PackBytes seq = pattern >= 0 ? patternSequence(kPatterns[pattern], waves)
                                           : noteSequence(waves[e.wave], e.wave, e.note, e.velocity, e.chunk == SGC_LOOP,
                                                          e.bank == 1 && e.wave <= kLastBed);
        b.resize(at + 32 + seq.size(), 0);
        tag(b, at, "tmid");
        put32(b, at + 4, uint32_t(24 + seq.size()));
        put32(b, at + 8, index);
        put8(b, at + 16, 110);
        std::memcpy(&b[at + 32], seq.data(), seq.size());
    }
    put32(b, base + 12, uint32_t(b.size() - base));
    if (b.size() < nominalSize) b.resize(nominalSize, 0);
    return b;
}

PackBytes soundgenVariationFile() {
    PackBytes b(size_t(SOUNDGEN_VARIATION_RECORDS) * SOUNDGEN_VARIATION_BYTES, 0);
    // The looping crowd beds: their cue note calls, one time in two, a shout,
    // a clap or a whistle of the ground, at a random level, pan and pitch.
    static const char* const kCalls[4][4] = {
        {"SD_SE_KOE_01", "SD_SE_KOE_02", "SD_CL_CLAP_04", "SD_RDC_28"},
        {"SD_SE_KOE_01", "SD_SE_KOE_02", "SD_CM_CLAP_04", "SD_RDC_29"},
        {"SD_SE_KOE_01", "SD_SE_KOE_02", "SD_CS_CLAP_04", "SD_RDC_30"},
        {"SD_SE_KOE_01", "SD_SE_KOE_02", "SD_CZ_CLAP_04", "SD_RDC_31"},
    };
    auto idOf = [](const char* name) -> uint32_t {
        for (const SndIdRow& r : sndIdTable)
            if (std::strcmp(r.name, name) == 0 && r.id) return r.id;
        return 0;
    };
    int record = 0;
    for (const SndIdRow& row : sndIdTable) {
        const SoundgenEffect e = soundgenEffectOf(row.id, row.name);
        if (e.chunk != SGC_LOOP || e.bank != 1 || e.wave > kLastBed) continue;  // the beds only
        const size_t r = size_t(record) * SOUNDGEN_VARIATION_BYTES;
        put32(b, r, row.id);
        put8(b, r + 4, 1);
        const size_t sub = r + 8;
        put8(b, sub + 0, 4);                       // four calls
        put8(b, sub + 1, 50);                      // one time in two
        put8(b, sub + 2, SOUNDGEN_CUE_CHANNEL);
        put8(b, sub + 3, SOUNDGEN_CUE_NOTE);
        put8(b, sub + 4, 100);                     // level
        put8(b, sub + 5, 2);                       // up to two semitones off
        put8(b, sub + 6, 40);                      // volume randomness
        put8(b, sub + 7, 80);                      // pan randomness
        for (int k = 0; k < 4; k++) put32(b, sub + 8 + 4 * size_t(k), idOf(kCalls[e.wave][k]));
        if (++record == SOUNDGEN_VARIATION_RECORDS) break;
    }
    return b;
}


std::vector<SoundgenFile> soundgenBuild(const ResidentFileEntry* const entries[PRELOAD_FILES],
                                        const SoundgenBank banks[2]) {
    std::vector<SoundgenFile> files;
    for (int i = 0; i < PRELOAD_FILES; i++) {
        const ResidentFileEntry* e = entries[i];
        PackBytes bytes = i < 7    ? soundgenEffectTable(i, e->nominalSize)
                          : i < 9 ? soundgenBankHeader(i - 7, banks[i - 7], e->nominalSize)
                                  : soundgenBankBody(i - 9, banks[i - 9]);
        files.push_back(SoundgenFile{e->name, e->fileId, std::move(bytes)});
    }
    return files;
}

bool soundgenReadBank(const uint8_t* file, size_t size, std::vector<SoundgenRegion>& out) {
    out.clear();
    if (!file || size < kPrefix + 52) return false;
    const uint8_t* h = file + kPrefix;
    const size_t n = size - kPrefix;
    auto inside = [n](uint64_t at, uint64_t len) { return at <= n && len <= n - at; };
    // A chunk's record i: its offset must lie inside the file.
    auto record = [&](uint32_t chunkAt, uint32_t i, uint32_t len, uint32_t* at) {
        if (!inside(chunkAt, 16)) return false;
        uint32_t highest = rd32(h + chunkAt + 12);
        if (i > highest || !inside(uint64_t(chunkAt) + 16 + uint64_t(i) * 4, 4)) return false;
        uint64_t r = uint64_t(chunkAt) + rd32(h + chunkAt + 16 + 4 * i);
        if (!inside(r, len)) return false;
        *at = uint32_t(r);
        return true;
    };
    const uint32_t programs = rd32(h + 36), sets = rd32(h + 40), samples = rd32(h + 44);
    if (!inside(programs, 16)) return false;
    const uint32_t highest = rd32(h + programs + 12);
    for (uint64_t p = 0; p <= highest; p++) {
        uint32_t pa;
        if (!record(programs, uint32_t(p), 10, &pa)) return false;
        uint64_t splits = uint64_t(pa) + rd32(h + pa);
        uint32_t count = h[pa + 4];
        if (!inside(splits, uint64_t(count) * 20)) return false;
        for (uint32_t s = 0; s < count; s++) {
            uint32_t set;
            if (!record(sets, rd16(h + splits + 20 * s), 4, &set)) return false;
            uint32_t inSet = h[set + 3];
            if (!inside(uint64_t(set) + 4, uint64_t(inSet) * 2)) return false;
            for (uint32_t k = 0; k < inSet; k++) {
                uint32_t sa;
                if (!record(samples, rd16(h + set + 4 + 2 * k), 42, &sa)) return false;
                out.push_back(SoundgenRegion{uint32_t(p), h[sa], h[sa + 11]});
            }
        }
    }
    return true;
}
