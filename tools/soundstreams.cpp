/*
 * Turns a file number into a finished stream in three stages: soundstreamsPlan looks up what the
 * file holds, render makes its samples, and the encoder packs them. soundstreamsBuild runs this
 * for the whole archive. It first renders eight crowd beds, which then serve both the ambience
 * files and the background of the chants, and next lets a pool of workers render file by file into
 * slots of their own. Encoding comes last, in one batch per sample rate. soundstreamsRender makes
 * a single file by the same render call and prepares just the bed that file needs.
 */
#include "soundstreams.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

#include "adxgen.h"
#include "database/database.h"
#include "database/team.h"
#include "sound/sndtables.h"
#include "soundsynth.h"

namespace {

// The one rate behind plans, crowd beds and chant mixing. Nothing here resamples, so render
// refuses speech output that arrives at another rate.
constexpr uint32_t kRate = 22050;
// Besides placing the ambience family, this file's plan supplies the length of the crowd beds, so
// changing that family's seconds changes the beds under the chants too.
constexpr int kAmbienceFirst = 36;

// The archive by family: files first..last, what they hold and how long.
struct StreamFamily {
    int first, last;
    StreamKind kind;
    float seconds;
    bool looped;
};
// Searched from the top, the first range holding the file wins. A number in none of the ranges
// becomes a quarter second of silence.
const StreamFamily kFamilies[] = {
    {0, 2, STK_MUSIC, 16, true},       // menu and match-flow music
    {3, 9, STK_JINGLE, 3, false},      // jingles
    {10, 35, STK_MUSIC, 16, true},     // the menus' tracks
    {kAmbienceFirst, kAmbienceFirst + 7, STK_AMBIENCE, 10, true},  // the grounds' ambience
    {44, 79, STK_MUSIC, 12, true},     // three sets of twelve match-music cues
    {80, 80, STK_MUSIC, 8, false},     // the match introduction
    {int(SND_CHANT_FIRST), int(SND_CHANT_LAST + SND_CHANT_SET - 1), STK_CHANT, 6, false},
};

// A standard MIDI file of one track; events at ticks, 480 a beat.
struct Score {
    // One channel message: b holds the status byte and its data, n how many of the three bytes are
    // written. Program changes use two.
    struct Event {
        uint32_t at;
        uint8_t b[3];
        uint8_t n;
    };
    std::vector<Event> events;
    void add(uint32_t at, uint8_t a, uint8_t b, uint8_t c, uint8_t n = 3) { events.push_back({at, {a, b, c}, n}); }
    // Queues the note-on and its note-off together. Events may be added in any order of time,
    // since bytes sorts them.
    void note(uint32_t at, uint32_t len, int ch, int key, int vel) {
        add(at, uint8_t(0x90 | ch), uint8_t(key), uint8_t(vel));
        add(at + len, uint8_t(0x80 | ch), uint8_t(key), 0);
    }
    // Writes the header and the single track. The tempo is in microseconds a beat, so 132 beats a
    // minute give 60000000 / 132 = 454545. It moves and appends events while working, so it is the
    // last step of a score.
    PackBytes bytes(uint32_t tempo, uint32_t end) {
        PackBytes t;
        // Writes a delta time as groups of seven bits, highest group first, with the top bit set
        // on all but the last. 480 is 3 * 128 + 96, so d holds 0x60, 0x03 and the bytes written
        // are 0x83, 0x60.
        auto vlq = [&t](uint32_t v) {
            uint8_t d[5];
            int n = 0;
            do d[n++] = uint8_t(v & 0x7f), v >>= 7;
            while (v);
            while (n-- > 0) t.push_back(uint8_t(d[n] | (n ? 0x80 : 0)));
        };
        vlq(0);
        t.insert(t.end(), {0xff, 0x51, 0x03, uint8_t(tempo >> 16), uint8_t(tempo >> 8), uint8_t(tempo)});
        // Nothing sounds past the end: a note running over is let go there.
        for (Event& e : events)
            if (e.at > end) e.at = (e.b[0] & 0xf0) == 0x80 ? end : end + 1;
        // Appended after the notes, so the stable sort keeps these behind any other event at the
        // end tick. The four channels are the ones soundstreamsScore plays on.
        for (uint8_t ch : {0, 1, 2, 9}) add(end, uint8_t(0xB0 | ch), 123, 0);  // all notes off
        std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.at < y.at; });
        uint32_t now = 0;
        for (const Event& e : events) {
            // A note-on beyond the end was moved to end + 1 above and is dropped here, while its
            // note-off stays at end and releases nothing.
            if (e.at > end) continue;
            vlq(e.at - now);
            now = e.at;
            t.insert(t.end(), e.b, e.b + e.n);
        }
        vlq(end - now);
        t.insert(t.end(), {0xff, 0x2f, 0x00});
        PackBytes f = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 480 >> 8, 480 & 0xff, 'M', 'T', 'r', 'k'};
        for (int s = 24; s >= 0; s -= 8) f.push_back(uint8_t(t.size() >> s));
        f.insert(f.end(), t.begin(), t.end());
        return f;
    }
};

// A small repeatable generator: the same starting s gives the same sequence. Each call advances
// it, so an added or removed draw changes all the choices that follow. n must not be 0.
struct Rng {
    uint32_t s;
    uint32_t next(uint32_t n) {
        s = s * 1664525u + 1013904223u;
        // The low eight bits are dropped because the low bits of such a generator repeat in short
        // cycles.
        return (s >> 8) % n;
    }
};

// Major-key chord roots in semitones, by progression.
const int kProgressions[4][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}, {0, 9, 5, 7}};
const int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
// General MIDI programs: chords, melody.
const uint8_t kBands[6][2] = {{48, 61}, {0, 73}, {4, 80}, {29, 56}, {89, 81}, {61, 60}};

// The first word of the team's name, or the whole name when it has no space: "North End Rovers"
// gives "North".
std::string townOf(uint32_t team) {
    dbTeamTableInit();
    std::string name = dbGetTeamName(team, 0, 1);
    const size_t space = name.find(' ');
    return space == std::string::npos ? name : name.substr(0, space);
}
// The last word of the name: "North End Rovers" gives "Rovers". It doesn't call dbTeamTableInit
// itself; soundstreamsChantText calls townOf first, which does.
std::string kindOf(uint32_t team) {
    std::string name = dbGetTeamName(team, 0, 1);
    const size_t space = name.rfind(' ');
    return space == std::string::npos ? name : name.substr(space + 1);
}

// The first team whose chants start at base (its own set), or -1 for a shared set.
int ownerOf(uint32_t base) {
    int owner = -1, users = 0;
    for (int t = 0; t < SND_CHANT_TEAMS; t++)
        if (TeamChantTable[t] == base) owner = owner < 0 ? t : owner, users++;
    // Exactly one user makes the set a team's own. A base that no team uses gives -1, just like
    // one used by several.
    return users == 1 ? owner : -1;
}

// Lets a caller report and return false in one statement; why may be null.
bool fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

// Single quotes make the shell take the text literally. The text isn't escaped, so it must not
// contain a single quote itself.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Runs a command and collects its standard output.
bool run(const std::string& cmd, PackBytes& out) {
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    out.clear();
    uint8_t buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.insert(out.end(), buf, buf + n);
    return pclose(p) == 0;
}

// The 16-bit mono samples of a WAV file's data chunk.
bool wavSamples(const PackBytes& w, std::vector<double>& out, uint32_t* rate) {
    if (w.size() < 44 || std::memcmp(w.data(), "RIFF", 4) != 0) return false;
    *rate = uint32_t(w[24] | w[25] << 8 | w[26] << 16 | uint32_t(w[27]) << 24);
    for (size_t at = 12; at + 8 <= w.size();) {
        const uint32_t len = uint32_t(w[at + 4] | w[at + 5] << 8 | w[at + 6] << 16 | uint32_t(w[at + 7]) << 24);
        if (std::memcmp(&w[at], "data", 4) == 0) {
            // A WAV written to a pipe can carry a data length larger than what follows, so the
            // length is cut to the bytes at hand.
            const size_t end = std::min(w.size(), at + 8 + size_t(len));
            for (size_t i = at + 8; i + 1 < end; i += 2) out.push_back(int16_t(uint16_t(w[i] | w[i + 1] << 8)) / 32768.0);
            return true;
        }
        // Chunks are padded to an even length, and the padding byte isn't counted in len.
        at += 8 + len + (len & 1);
    }
    return false;
}

// Scales the loudest sample to level of full scale, whatever the input's range: level 0.6 puts the
// peak at 19660. All-zero input keeps gain 0 and stays silent instead of dividing by zero.
std::vector<int16_t> toPcm(const std::vector<double>& v, double level) {
    double peak = 0;
    for (double x : v) peak = std::max(peak, std::fabs(x));
    const double g = peak > 0 ? level * 32767 / peak : 0;
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); i++) out[i] = int16_t(std::lround(std::clamp(v[i] * g, -32767.0, 32767.0)));
    return out;
}

// A crowd under the chants and in the ambience.
const SynthCrowd kAmbience[8] = {
    {28, 110, 240, 4, 0, 0, 0, 3, 0, 1, 0.6f}, {40, 110, 260, 4, 0, 0, 0, 6, 0, 2, 0.8f},
    {16, 110, 230, 4, 0, 0, 0, 2, 0, 1, 0.4f}, {8, 110, 220, 4, 0, 0, 0, 1, 0, 0, 0.3f},
    {48, 150, 300, 4, 0, 0, 0, 10, 0, 2, 0.8f}, {24, 100, 200, 3, 0, 0, 0, 2, 0, 4, 0.5f},
    {6, 150, 250, 4, 0, 0, 0, 10, 2, 0, 0.3f}, {32, 120, 260, 4, 0, 0, 0, 20, 0, 3, 0.6f},
};

// When looped, the loop covers the whole length, so synthRender blends the end into the start and
// the bed can repeat without a jump.
std::vector<double> crowdBed(const SynthCrowd& c, uint32_t seed, uint32_t frames, bool looped) {
    std::vector<int16_t> pcm(frames);
    synthRender(SynthParams{SYN_CROWD, 0, 0, c}, seed, kRate, frames, looped ? 0 : -1, looped ? int32_t(frames) : -1, 1.0f,
                pcm.data());
    std::vector<double> v(frames);
    for (uint32_t i = 0; i < frames; i++) v[i] = pcm[i] / 32768.0;
    return v;
}

// One file's samples (mono, kRate); false with why.
bool render(const StreamTools& t, const std::vector<std::vector<double>>& beds, int file, std::vector<int16_t>& pcm,
            std::string* why) {
    const StreamPlan p = soundstreamsPlan(file);
    const uint32_t frames = uint32_t(p.seconds * p.rate);
    // The file number in the name keeps workers running at the same time from overwriting each
    // other's work files.
    const std::string work = t.workDir + "/s" + std::to_string(file);
    switch (p.kind) {
        case STK_SILENT:
            return true;
        case STK_AMBIENCE:
            pcm = toPcm(beds[size_t(p.index % 8)], 0.6);
            pcm.resize(frames);
            return true;
        case STK_MUSIC:
        case STK_JINGLE: {
            const std::string mid = work + ".mid", raw = work + ".raw";
            // Each family's index starts again at 0, so music adds the file number to its seed:
            // files 10 and 44 both have index 0 but get seeds 10 and 44.
            if (!packWriteFile(mid, soundstreamsScore(p.kind, p.index + (p.kind == STK_MUSIC ? file : 0), p.seconds)))
                return fail(why, "cannot write " + mid);
            PackBytes out;
            // A score that never fell silent would be played for ever: the tool gets two minutes.
            const std::string cmd = "timeout 120 " + quoted(t.fluidsynth) + " -ni -q -g 0.6 -r " + std::to_string(p.rate) +
                                    " -O s16 -T raw -F " + quoted(raw) + " " + quoted(t.soundFont) + " " + quoted(mid) +
                                    " >/dev/null 2>&1";
            // A timeout also ends with a nonzero status and so counts as failure. The work files
            // are removed before ok is tested, so a failed run leaves none behind.
            const bool ok = std::system(cmd.c_str()) == 0 && packReadFile(raw, out);
            std::remove(mid.c_str());
            std::remove(raw.c_str());
            if (!ok) return fail(why, "the synthesizer tool did not play file " + std::to_string(file));
            // Zero-filled to the planned length: output shorter than the plan ends in silence.
            std::vector<double> v(frames, 0.0);
            for (uint32_t i = 0; i < frames && 4 * size_t(i) + 3 < out.size(); i++)  // stereo to mono
                v[i] = (int16_t(uint16_t(out[4 * i] | out[4 * i + 1] << 8)) + int16_t(uint16_t(out[4 * i + 2] | out[4 * i + 3] << 8))) /
                       65536.0;
            // The tail rings into the loop's head; a jingle fades its last tenth.
            for (uint32_t i = frames; p.looped && i < out.size() / 4 && i < frames * 2; i++)
                v[i - frames] += (int16_t(uint16_t(out[4 * i] | out[4 * i + 1] << 8)) +
                                  int16_t(uint16_t(out[4 * i + 2] | out[4 * i + 3] << 8))) / 65536.0;
            // This covers every unlooped score, the match introduction included. For a
            // three-second jingle of 66150 frames the gain falls from 1 at frame 59535 to 1/6615
            // at the last.
            if (!p.looped)
                for (uint32_t i = frames - frames / 10; i < frames; i++) v[i] *= double(frames - i) / (frames / 10);
            pcm = toPcm(v, 0.8);
            return true;
        }
        case STK_CHANT: {
            // Integer division rounds the file down to the first of its set, the base that
            // TeamChantTable is searched for.
            const uint32_t base = SND_CHANT_FIRST + uint32_t(file - int(SND_CHANT_FIRST)) / SND_CHANT_SET * SND_CHANT_SET;
            const std::string text = soundstreamsChantText(base, (file - int(SND_CHANT_FIRST)) % int(SND_CHANT_SET));
            if (text.find('\'') != std::string::npos) return fail(why, "a chant with a quote");
            // One singer made a crowd of four: each copy a little higher or
            // lower (and so faster or slower), a little later.
            PackBytes wav;
            const std::string cmd = quoted(t.espeak) + " -v en -p 40 -s 150 --stdout " + quoted(text + ", " + text) +
                                    " 2>/dev/null";
            std::vector<double> s;
            uint32_t rate = 0;
            // Samples are mixed one for one with the bed, so any rate but kRate would shift pitch
            // and speed.
            if (!run(cmd, wav) || !wavSamples(wav, s, &rate) || rate != kRate || s.empty())
                return fail(why, "the speech tool did not sing chant " + std::to_string(file));
            static const double kVoices[4][2] = {{1.0, 0}, {0.94, 31}, {1.06, 57}, {0.89, 83}};  // pitch ratio, ms late
            std::vector<double> mix(frames, 0.0);
            for (const auto& vo : kVoices) {
                // A quarter second of crowd comes before the first voice. The second voice starts
                // 683 + 5512 = 6195 frames in.
                const uint32_t late = uint32_t(vo[1] * kRate / 1000) + kRate / 4;
                for (uint32_t i = 0; late + i < frames; i++) {
                    const double at = i * vo[0];
                    const size_t k = size_t(at);
                    // Interpolation needs the next sample as well, so a voice ends one sample
                    // before the speech does. Higher ratios read faster and end sooner.
                    if (k + 1 >= s.size()) break;
                    mix[late + i] += 0.5 * (s[k] + (s[k + 1] - s[k]) * (at - double(k)));
                }
            }
            const std::vector<double>& bed = beds[size_t(file % 8)];
            // Each chant starts at another place in its bed. A bed of 220500 frames and a chant of
            // 132300 leave 88200 starts, and from + i stays inside. The bed must be longer than
            // the chant, or the divisor would be 0.
            const uint32_t from = uint32_t(file * 7919) % (uint32_t(bed.size()) - frames);
            for (uint32_t i = 0; i < frames; i++) {
                const double fade = std::min(1.0, std::min(double(i), double(frames - i)) / (kRate / 2));
                mix[i] = (mix[i] + 0.35 * bed[from + i]) * fade;
            }
            // The stand's echo.
            const uint32_t d = kRate * 9 / 100;
            // Running backwards, mix[i - d] is still without echo, so there is one repeat 1984
            // frames later; forwards, the echo would feed on itself.
            for (uint32_t i = frames; i-- > d;) mix[i] += 0.3 * mix[i - d];
            pcm = toPcm(mix, 0.8);
            return true;
        }
    }
    return true;
}

}  // namespace

StreamPlan soundstreamsPlan(int file) {
    for (const StreamFamily& f : kFamilies)
        if (file >= f.first && file <= f.last) return StreamPlan{f.kind, file - f.first, f.seconds, f.looped, kRate};
    return StreamPlan{STK_SILENT, 0, 0.25f, false, kRate};
}

std::string soundstreamsChantText(uint32_t base, int k) {
    static const char* const kNations[5] = {"Olay, olay, olay, olay", "Allez, allez, allez", "Here we go, here we go",
                                            "Come on, come on, come on", "We love you, we do"};
    static const char* const kClubs[5] = {"Attack, attack, attack", "Na na na na, hey hey", "Stand up, stand up",
                                          "One more goal, one more goal", "We are the champions"};
    // The double remainder brings a negative k into 0..4 as well: -1 gives 4.
    const int owner = ownerOf(base), which = ((k % 5) + 5) % 5;
    // Sets without a single owner get general words; the set of team 0 is the one that gets
    // kNations.
    if (owner < 0) return std::string(base == TeamChantTable[0] ? kNations[which] : kClubs[which]);
    const std::string town = townOf(uint32_t(owner)), kind = kindOf(uint32_t(owner));
    switch (which) {
        case 0: return town + ", " + town + ", " + town;
        case 1: return "Come on " + town + ", come on " + town;
        case 2: return kind + ", " + kind + ", " + kind;
        case 3: return town + " till I die, " + town + " till I die";
        default: return "We are " + town + ", we are " + town;
    }
}

// All choices come from one generator seeded with index, drawn in a fixed order: key, band, tempo,
// progression, melody. A jingle skips the tempo draw and stops before the progression.
PackBytes soundstreamsScore(StreamKind kind, int index, float seconds) {
    Rng r{uint32_t(index) * 2654435761u + 7u};
    Score s;
    const int key = 48 + int(r.next(12));
    const uint8_t* band = kBands[r.next(6)];
    const uint32_t bpm = kind == STK_JINGLE ? 132 : 100 + r.next(41);
    // Rounded down to whole beats, so a score can end a little early: 16 seconds at 100 a minute
    // give 26 beats, or 15.6 seconds.
    const uint32_t beats = uint32_t(seconds * bpm / 60), end = beats * 480;
    s.add(0, 0xC0, band[0], 0, 2);
    s.add(0, 0xC1, 33, 0, 2);  // bass
    s.add(0, 0xC2, band[1], 0, 2);
    s.add(0, 0xB0, 7, 90);
    s.add(0, 0xB2, 7, 110);
    if (kind == STK_JINGLE) {  // a fanfare: three rising stabs and a held chord
        const int steps[4] = {0, 4, 7, 12};
        for (int i = 0; i < 4; i++) {
            // Stabs start every 240 ticks and last 200, so a key shared by two of them is released
            // before it is struck again: the first chord's key + 4 is the root of the second. The
            // last chord holds until 240 ticks before the end.
            const uint32_t at = uint32_t(i) * 240, len = i == 3 ? end - at - 240 : 200;
            for (int n : {0, 4, 7}) s.note(at, len, 0, key + steps[i] + n, 100);
            s.note(at, len, 2, key + 12 + steps[i], 120);
        }
        s.note(0, end - 240, 9, 49, 110);  // a cymbal
        return s.bytes(60000000 / bpm, end);
    }
    const int* prog = kProgressions[r.next(4)];
    // The last bar may be incomplete; its notes past the end are cut in bytes.
    for (uint32_t bar = 0; bar * 4 < beats; bar++) {
        const int root = key + prog[bar % 4];
        const uint32_t at = bar * 4 * 480;
        // On root 9 the third drops from 4 to 3 semitones, making the minor chord that belongs to
        // the major key. The 20 ticks left free release the chord before the next bar strikes.
        for (int n : {0, 4, 7}) s.note(at, 4 * 480 - 20, 0, root + n + (prog[bar % 4] == 9 && n == 4 ? -1 : 0), 70);
        for (uint32_t b = 0; b < 4; b++) {
            s.note(at + b * 480, 440, 1, root - 12 + (b == 2 ? 7 : 0), 95);
            s.note(at + b * 480, 100, 9, b % 2 ? 38 : 36, b % 2 ? 90 : 110);  // snare on the back beats
            s.note(at + b * 480, 60, 9, 42, 60);
            s.note(at + b * 480 + 240, 60, 9, 42, 50);
        }
        // About one half beat in three draws 0 and stays a rest.
        for (uint32_t b = 0; b < 8; b++)  // a melody of the scale, half beats
            if (r.next(3)) s.note(at + b * 240, 220, 2, key + 12 + kScale[r.next(7)], 85 + int(r.next(25)));
    }
    return s.bytes(60000000 / bpm, end);
}

bool soundstreamsRender(const StreamTools& t, int file, std::vector<int16_t>& pcm, std::string* why) {
    dbTeamTableInit();
    const StreamPlan p = soundstreamsPlan(file);
    std::vector<std::vector<double>> beds(8);
    if (p.kind == STK_AMBIENCE || p.kind == STK_CHANT) {
        // The same choice of bed as in render; the other seven stay empty. Seed and length match
        // soundstreamsBuild, so the bed is the same as in a full build.
        const int b = p.kind == STK_AMBIENCE ? p.index % 8 : file % 8;
        beds[size_t(b)] = crowdBed(kAmbience[b], 500u + uint32_t(b),
                                   uint32_t(soundstreamsPlan(kAmbienceFirst).seconds * kRate), true);
    }
    pcm.clear();
    return render(t, beds, file, pcm, why);
}

bool soundstreamsBuild(const StreamTools& t, std::vector<PackBytes>& files, std::string* why) {
    files.assign(SOUNDSTREAMS_FILES, PackBytes());
    dbTeamTableInit();  // the chants' names, before the workers read them
    // The grounds' crowds: the ambience streams, and under the chants.
    std::vector<std::vector<double>> beds(8);
    {
        std::atomic<int> nextBed{0};
        std::vector<std::thread> pool;
        const uint32_t frames = uint32_t(soundstreamsPlan(kAmbienceFirst).seconds * kRate);
        for (int j = 0; j < std::max(1, t.jobs); j++)
            pool.emplace_back([&] {
                // The atomic counter gives each bed to one thread, which writes only that element,
                // so no lock is needed. The pool is joined before any file is rendered, and from
                // then on the beds are only read.
                for (int b; (b = nextBed++) < 8;) beds[size_t(b)] = crowdBed(kAmbience[b], 500u + uint32_t(b), frames, true);
            });
        for (std::thread& th : pool) th.join();
    }
    std::vector<std::string> errors(SOUNDSTREAMS_FILES);
    std::vector<std::vector<int16_t>> pcm(SOUNDSTREAMS_FILES);
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int f; (f = next++) < SOUNDSTREAMS_FILES;) {
            const StreamPlan p = soundstreamsPlan(f);
            // A failure is noted in the file's own slot and the worker goes on, so all files are
            // tried before the build gives up.
            if (!render(t, beds, f, pcm[size_t(f)], &errors[size_t(f)])) continue;
            if (p.kind == STK_SILENT) files[size_t(f)] = adxSilent(p.rate, 1, uint32_t(p.seconds * p.rate));
        }
    };
    std::vector<std::thread> pool;
    for (int j = 0; j < std::max(1, t.jobs); j++) pool.emplace_back(worker);
    for (std::thread& th : pool) th.join();
    // Scanned in file order, so the error reported is that of the lowest failing file, whichever
    // thread finished first.
    for (const std::string& e : errors)
        if (!e.empty()) return fail(why, e);
    // The files of one rate are encoded by one run of the movie tool: its
    // start-up was most of the build.
    std::map<uint32_t, std::vector<int>> byRate;
    // Silent files are left out: they have no samples and were already filled by the workers.
    for (int f = 0; f < SOUNDSTREAMS_FILES; f++)
        if (soundstreamsPlan(f).kind != STK_SILENT) byRate[soundstreamsPlan(f).rate].push_back(f);
    for (const auto& [rate, list] : byRate) {
        std::vector<const std::vector<int16_t>*> in;
        std::vector<bool> loops;
        for (int f : list) {
            // Points into pcm, which must not be resized until the encoder returns.
            in.push_back(&pcm[size_t(f)]);
            loops.push_back(soundstreamsPlan(f).looped);
        }
        std::vector<PackBytes> out;
        if (!adxEncodeMany(t.ffmpeg, t.workDir + "/all" + std::to_string(rate), in, rate, loops, out, why)) return false;
        // Takes out as being in the order of in, so out[i] belongs to file list[i].
        for (size_t i = 0; i < list.size(); i++) files[size_t(list[i])] = std::move(out[i]);
    }
    return true;
}
