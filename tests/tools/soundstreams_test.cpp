// The neutral stream archive's plan, scores and chants.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "database/database.h"
#include "database/team.h"
#include "sound/sndtables.h"
#include "soundstreams.h"

namespace {

// MIDI files store their lengths with the high byte first.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Reads a one-track MIDI file: every note's on and off times; false when it
// does not parse or a note is left on past the end.
bool readScore(const PackBytes& f, uint32_t* end, int* notes, std::string* why) {
    // 22 bytes are the 14 of the file header and the 8 of the track header. The size is tested
    // first, so the two comparisons stay inside the file.
    if (f.size() < 22 || std::memcmp(f.data(), "MThd", 4) != 0 || std::memcmp(f.data() + 14, "MTrk", 4) != 0)
        return *why = "no header", false;
    const size_t last = 22 + be32(f.data() + 18);
    // The one track must end exactly where the file does, so a second track or trailing bytes are
    // refused here.
    if (last != f.size()) return *why = "track length", false;
    // Channel and key share one number, so equal keys on two channels stay apart: key 36 on
    // channel 9 is 9 x 128 + 36 = 1188.
    std::map<int, uint32_t> on;  // channel x 128 + key -> start
    uint32_t now = 0;
    *notes = 0;
    for (size_t p = 22; p < last;) {
        uint32_t d = 0;
        // A delta comes in groups of seven bits, high group first, and a set top bit means that
        // another byte follows: 0x81 0x10 is 128 + 16 = 144.
        do d = d << 7 | (f[p] & 0x7f);
        while (f[p++] & 0x80 && p < last);
        now += d;
        // Each event must bring its own status byte; running status is not followed.
        const uint8_t b = f[p++];
        if (b == 0xff) {
            const uint8_t type = f[p], len = f[p + 1];
            p += 2 + len;
            if (type == 0x2f) {
                *end = now;
                // Only the end-of-track event can make the read succeed, and only when each
                // started note has been released and no bytes follow.
                if (!on.empty()) return *why = "a note still on at the end", false;
                return p == last ? true : (*why = "bytes after the end", false);
            }
            continue;
        }
        const int kind = b & 0xf0, key = (b & 15) * 128 + f[p];
        // A program change has one data byte; the channel events handled below have two.
        if (kind == 0xC0) {
            p += 1;
            continue;
        }
        if (kind == 0x90 && f[p + 1]) on[key] = now, (*notes)++;
        // By MIDI's rule a note-on with velocity 0 is a release, so it clears the key just as a
        // note-off does.
        if (kind == 0x80 || (kind == 0x90 && !f[p + 1])) on.erase(key);
        p += 2;
    }
    return *why = "no end of track", false;
}

}  // namespace

// The cases sit on the edges of the families, such as 35 and 36 or 79 and 80, where a range off by
// one shows. File 80 is music that plays once, and 372, one past the last chant, still gets a plan
// with a length above zero.
TEST(SoundStreams, PlanCoversTheArchiveByFamily) {
    struct Case {
        int file;
        StreamKind kind;
        bool looped;
    } cases[] = {{0, STK_MUSIC, true},      {2, STK_MUSIC, true},    {3, STK_JINGLE, false}, {9, STK_JINGLE, false},
                 {10, STK_MUSIC, true},     {35, STK_MUSIC, true},   {36, STK_AMBIENCE, true}, {43, STK_AMBIENCE, true},
                 {44, STK_MUSIC, true},     {79, STK_MUSIC, true},   {80, STK_MUSIC, false}, {81, STK_SILENT, false},
                 {82, STK_CHANT, false},    {371, STK_CHANT, false}, {372, STK_SILENT, false}};
    for (const Case& c : cases) {
        const StreamPlan p = soundstreamsPlan(c.file);
        EXPECT_EQ(p.kind, c.kind) << "file " << c.file;
        EXPECT_EQ(p.looped, c.looped) << "file " << c.file;
        EXPECT_GT(p.seconds, 0) << "file " << c.file;
    }
}

TEST(SoundStreams, EveryTeamsChantsAreInTheArchive) {
    std::set<uint32_t> bases;
    for (int t = 0; t < SND_CHANT_TEAMS; t++) {
        const uint32_t b = TeamChantTable[t];
        // Checked before the remainder below: the subtraction is unsigned, and a base under the
        // first chant would wrap to a huge number.
        ASSERT_GE(b, SND_CHANT_FIRST) << "team " << t;
        ASSERT_LE(b, SND_CHANT_LAST) << "team " << t;
        ASSERT_EQ((b - SND_CHANT_FIRST) % SND_CHANT_SET, 0u) << "team " << t;
        for (uint32_t k = 0; k < SND_CHANT_SET; k++) EXPECT_EQ(soundstreamsPlan(int(b + k)).kind, STK_CHANT) << "team " << t;
        bases.insert(b);
    }
    // Files 82 to 371 are 290 chants, which makes 58 sets of five. Fewer distinct bases would mean
    // a set that no team uses.
    EXPECT_EQ(bases.size(), 58u) << "every set of five is some team's";
    EXPECT_EQ(TeamChantTable[0], 82u);
    EXPECT_EQ(TeamChantTable[218], 367u);
    EXPECT_EQ(TeamChantTable[219], 87u);
    EXPECT_EQ(TeamChantTable[220], 87u);
}

TEST(SoundStreams, ChantsNameTheirTeamOrAreSharedSongs) {
    // A set of its own sings its team's town; the shared sets sing no name,
    // and the five chants of a set differ.
    for (uint32_t base : {82u, 87u, 92u, 367u}) {
        // A set drops duplicates, so five entries mean five different texts.
        std::set<std::string> texts;
        for (int k = 0; k < 5; k++) texts.insert(soundstreamsChantText(base, k));
        EXPECT_EQ(texts.size(), 5u) << base;
    }
    EXPECT_NE(soundstreamsChantText(82, 0), soundstreamsChantText(87, 0)) << "nations and clubs sing apart";
    // The team table is set up before any name is read from it.
    dbTeamTableInit();
    for (int team : {163, 200, 218}) {
        // The town is the name up to its first space. In a name without a space find gives npos,
        // and substr then takes the whole name.
        const std::string name = dbGetTeamName(uint32_t(team), 0, 1), town = name.substr(0, name.find(' '));
        // An empty town would be found in any text, and the check below would prove nothing.
        ASSERT_FALSE(town.empty());
        for (int k = 0; k < 5; k++) {
            const std::string text = soundstreamsChantText(TeamChantTable[team], k);
            // Chant 2 must hold the last word of the name, the other four the first. A club called
            // "North Rovers" needs "Rovers" in chant 2 and "North" elsewhere. Without a space
            // rfind gives npos, and adding 1 wraps to 0, the whole name.
            EXPECT_NE(text.find(k == 2 ? name.substr(name.rfind(' ') + 1) : town), std::string::npos) << team << ": " << text;
        }
    }
}

TEST(SoundStreams, ScoresParseAndFallSilentAtTheirEnd) {
    struct Case {
        StreamKind kind;
        int index;
        float seconds;
    } cases[] = {{STK_MUSIC, 0, 16}, {STK_MUSIC, 17, 16}, {STK_MUSIC, 60, 12}, {STK_MUSIC, 80, 8}, {STK_JINGLE, 3, 3}};
    for (const Case& c : cases) {
        uint32_t end = 0;
        int notes = 0;
        std::string why;
        ASSERT_TRUE(readScore(soundstreamsScore(c.kind, c.index, c.seconds), &end, &notes, &why)) << c.index << ": " << why;
        // A score with a header and an end but hardly a note in it would parse too, so a least
        // number of notes is asked for.
        EXPECT_GT(notes, 8) << c.index;
        EXPECT_GT(end, 0u) << c.index;
    }
    EXPECT_NE(soundstreamsScore(STK_MUSIC, 1, 16), soundstreamsScore(STK_MUSIC, 2, 16)) << "each track its own tune";
    EXPECT_EQ(soundstreamsScore(STK_MUSIC, 1, 16), soundstreamsScore(STK_MUSIC, 1, 16));
}

// Streams as heard, rendered with the real tools: the chant is a crowd
// singing (a voice's band rising and falling over the bed), the music plays
// notes, the ambience is a steady murmur.
namespace {

StreamTools tools() {
    return StreamTools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, C9_FLUIDSYNTH_PATH, C9_SOUNDFONT_PATH, ::testing::TempDir(), 1};
}
// Loudness of each twentieth of a second, 0..1.
std::vector<double> levels(const std::vector<int16_t>& pcm, uint32_t rate) {
    std::vector<double> e;
    const size_t step = rate / 20;
    // At 22050 Hz a step is 1102 samples, and a remainder shorter than that is left out.
    for (size_t i = 0; i + step <= pcm.size(); i += step) {
        double sum = 0;
        for (size_t k = i; k < i + step; k++) sum += double(pcm[k]) * pcm[k];
        e.push_back(std::sqrt(sum / step) / 32768.0);
    }
    return e;
}
// Standard deviation divided by the mean over [from, to), so overall volume cancels out: levels of
// 0.2 and 0.4 give 0.1 / 0.3, about 0.33. The range must not be empty, nor the mean zero.
double spread(const std::vector<double>& v, size_t from, size_t to) {
    double mean = 0, var = 0;
    for (size_t i = from; i < to; i++) mean += v[i];
    mean /= double(to - from);
    for (size_t i = from; i < to; i++) var += (v[i] - mean) * (v[i] - mean);
    return std::sqrt(var / double(to - from)) / mean;
}

}  // namespace

TEST(SoundStreams, StreamsSoundAsTheyShould) {
    struct Case {
        const char* what;
        int file;
        double minSpread, maxSpread;  // how much the loudness moves, relative to its mean
    } cases[] = {
        {"the home end's chant", 367, 0.12, 2.0},
        {"the shared chant", 82, 0.12, 2.0},
        {"a ground's ambience", 36, 0.0, 0.35},
        {"the menu music", 0, 0.05, 2.0},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> pcm;
        std::string why;
        ASSERT_TRUE(soundstreamsRender(tools(), c.file, pcm, &why)) << c.what << ": " << why;
        const StreamPlan p = soundstreamsPlan(c.file);
        // The render must have exactly the planned length, with a fraction of a sample cut off.
        ASSERT_EQ(pcm.size(), size_t(p.seconds * p.rate)) << c.what;
        const std::vector<double> e = levels(pcm, p.rate);
        // Leaves out the first and last tenth, so that a fade at either end does not count as
        // movement. Of 200 levels, 20 to 179 are used.
        const double s = spread(e, e.size() / 10, e.size() * 9 / 10);
        EXPECT_GE(s, c.minSpread) << c.what;
        EXPECT_LE(s, c.maxSpread) << c.what;
        double peak = 0;
        for (int16_t v : pcm) peak = std::max(peak, std::fabs(v / 32768.0));
        EXPECT_GT(peak, 0.5) << c.what << " is heard";
        EXPECT_LT(peak, 0.95) << c.what << " does not clip";
    }
}

TEST(SoundStreams, ASungChantIsMoreThanItsCrowd) {
    // The chant's voice band (300 Hz - 3 kHz) moves with its syllables far
    // more than the same crowd without it.
    std::vector<int16_t> chant, crowd;
    std::string why;
    ASSERT_TRUE(soundstreamsRender(tools(), 367, chant, &why)) << why;
    // 367 % 8 is 7, which gives file 43, the last of the eight ambience files from 36 on.
    ASSERT_TRUE(soundstreamsRender(tools(), 36 + 367 % 8, crowd, &why)) << why;
    const std::vector<double> a = levels(chant, 22050), b = levels(crowd, 22050);
    // A ratio is used because both spreads are relative to their own mean, so a difference in
    // volume between the two streams does not matter.
    EXPECT_GT(spread(a, a.size() / 10, a.size() * 9 / 10), 1.5 * spread(b, b.size() / 10, b.size() * 9 / 10));
}
