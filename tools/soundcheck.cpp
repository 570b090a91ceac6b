/*
 * Walks sound data field by field and gathers what does not hold in one SoundCheckReport, so a
 * single run can list many problems. soundCheckResident starts with the two banks, because the
 * highest program found in each is the limit the effect tables and their sequences are then tested
 * against. soundCheckStreamArchive works apart from it: it builds a list of wanted streams and
 * looks them up in the unpacked archive. A failed property goes to problems, an absent file, chunk
 * or id to missing. Where later reads depend on a size test, its failure ends that part of the
 * walk.
 */
#include "soundcheck.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "adxgen.h"
#include "motioncheck.h"
#include "runtime/preload.h"
#include "sound/sndtables.h"
#include "sound/sounddrv.h"
#include "soundgen.h"

namespace {

// Bytes ahead of an effect table's own head; the table's size and chunk positions count from after
// them.
constexpr size_t kPrefix = 128;
constexpr uint32_t kVariationFile = 0x12340;
constexpr uint32_t kBootStreams[] = {0x12331, 0x12351};
const char* const kTableNames[7] = {"00_SYSTEM.tx",  "01_PLAY.tx",    "02_CL_GAME.tx", "03_CM_GAME.tx",
                                    "04_CS_GAME.tx", "05_CZ_GAME.tx", "06_RDC_YAJI.tx"};

// Little-endian and read bytewise, so p needs no alignment: bytes 34 12 give 0x1234.
uint32_t rd16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t rd32(const uint8_t* p) { return rd16(p) | rd16(p + 2) << 16; }

std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%08X", v);
    return b;
}

// Hands ok back so that a caller can guard the reads that depend on it. The text is built by the
// caller even when the test passes.
bool check(SoundCheckReport& r, bool ok, const std::string& what) {
    r.checks++;
    if (!ok) r.problems.push_back(what);
    return ok;
}

// The bank a selector's effects play from (selector 0 the menu bank).
int bankOfTable(int table) { return table == 0 ? 0 : 1; }

// Leaves in highest the largest program number of the header, or -1 when the header is absent or
// unreadable; with -1 the later program tests fail for whatever program an effect names.
void checkBank(int bank, const PackBytes* header, const PackBytes* body, SoundCheckReport& r, int* highest) {
    const std::string name = bank == 0 ? "bank00" : "bank01";
    const SndWaveEntry* w = bank == 0 ? sndBank0Waves : sndBank1Waves;
    const int count = bank == 0 ? SND_BANK0_WAVES : SND_BANK1_WAVES;
    *highest = -1;
    // End of the wave before. Waves must lie back to back from offset 0, so after the loop this is
    // also the length the body file must have.
    uint32_t end = 0;
    for (int i = 0; i < count; i++) {
        const std::string wave = name + " wave " + std::to_string(i);
        check(r, w[i].offset == end, wave + " does not follow the wave before");
        check(r, w[i].size % 2 == 0 && w[i].size > 0, wave + ": not whole 16-bit samples");
        check(r, w[i].rate >= 4000 && w[i].rate <= 48000, wave + ": rate " + std::to_string(w[i].rate));
        end = w[i].offset + w[i].size;
    }
    if (bank == 1) check(r, end == SND_BANK1_BODY_BYTES, name + ": the waves fill " + std::to_string(end) + " bytes");
    if (!body) {
        r.missing.push_back(name + ".bx");
    } else if (check(r, body->size() == end, name + ".bx holds " + std::to_string(body->size()) + " bytes, its waves " +
                                                  std::to_string(end))) {
        // Samples are read only once the body's length matches the wave table.
        for (int i = 0; i < count; i++) {
            int peak = 0;
            for (uint32_t k = w[i].offset; k + 1 < w[i].offset + w[i].size; k += 2) {
                const int s = int16_t(uint16_t(rd16(body->data() + k)));
                // s is an int, so negating the lowest sample, -32768, gives 32768 without
                // overflow.
                peak = std::max(peak, s < 0 ? -s : s);
            }
            check(r, peak > 1000, name + " wave " + std::to_string(i) + " is silent");
        }
    }
    if (!header) {
        r.missing.push_back(name + ".hx");
        return;
    }
    std::vector<SoundgenRegion> regions;
    if (!check(r, soundgenReadBank(header->data(), header->size(), regions), name + ".hx: a record outside the file"))
        return;
    // Collects the waves that regions play, to find below those no program reaches.
    std::set<uint32_t> used;
    for (const SoundgenRegion& g : regions) {
        check(r, int(g.wave) < count, name + ".hx program " + std::to_string(g.program) + " plays wave " +
                                          std::to_string(g.wave) + " of " + std::to_string(count));
        check(r, g.baseNote <= 127, name + ".hx program " + std::to_string(g.program) + ": base note");
        *highest = std::max(*highest, int(g.program));
        used.insert(g.wave);
    }
    for (int i = 0; i < count; i++)
        if (!used.count(uint32_t(i))) r.problems.push_back(name + " wave " + std::to_string(i) + " has no program");
}

// The chunks of an effect table by entry index: kind 1 note (program), 2 sequence.
struct Chunk {
    int kind;
    uint32_t program;
    // Points into the effect table's own bytes, so a Chunk must not outlive that file's buffer.
    const uint8_t* seq;
    size_t seqSize;
};

}  // namespace

// Layout as read here: a 16-byte head with the track count at 12, one 16-bit length per track from
// 16, then the tracks back to back. With two tracks the first one's data starts at 16 + 2 * 2 =
// 20.
void soundCheckSequence(const uint8_t* seq, size_t size, int highestProgram, bool wantLoop, const std::string& what,
                        SoundCheckReport& r) {
    // 18 bytes cover the head and one track length; the size is tested first, so a shorter buffer
    // is not compared.
    if (!check(r, size >= 18 && std::memcmp(seq, "ZDT1", 4) == 0, what + ": no ZDT1 sequence")) return;
    const uint32_t tracks = rd16(seq + 12);
    if (!check(r, tracks >= 1 && tracks <= 16 && 16 + 2 * size_t(tracks) <= size, what + ": track count")) return;
    size_t at = 16 + 2 * size_t(tracks);
    bool looped = false;
    for (uint32_t k = 0; k < tracks; k++) {
        const std::string track = what + " track " + std::to_string(k);
        const size_t len = rd16(seq + 16 + 2 * k);
        if (!check(r, at + len <= size, track + " runs past the sequence")) return;
        const uint8_t* t = seq + at;
        size_t p = 0;
        // wantDelta tells whether the next byte starts a delta time or an event. loopDelta records
        // whether time passes between a loop's start and its end.
        bool wantDelta = true, ended = false, inLoop = false, loopDelta = false;
        while (p < len && !ended) {
            if (wantDelta) {  // 7 bits a byte, a set top bit: more follow
                uint32_t d = 0;
                int bytes = 0;
                // Bytes 81 00 give 1 << 7 | 0 = 128. The condition steps p past the byte just
                // used, and four bytes at most are joined, so d stays within 28 bits.
                do d = d << 7 | (t[p] & 0x7f), bytes++;
                while (t[p++] & 0x80 && p < len && bytes < 4);
                if (inLoop && d > 0) loopDelta = true;
                wantDelta = false;
                continue;
            }
            const uint8_t b = t[p++];
            if (b == 0xff) {
                // An end mark in the track's last byte leaves ended false and is reported below.
                ended = p < len;  // its skipped byte is inside the track
                break;
            }
            if (b == 0xca || b == 0xcb) {
                // Neither byte takes a parameter: after 0xca a delta follows, after 0xcb the next
                // event comes directly.
                wantDelta = b == 0xca;
                continue;
            }
            // The parameter is cut off; ended stays false, so the track is reported after the
            // loop.
            if (p >= len) break;
            const uint8_t a = t[p++];
            if (b == 0xc9)
                check(r, int(a & 0x7f) <= highestProgram,
                      track + ": program " + std::to_string(a & 0x7f) + " past the bank's " + std::to_string(highestProgram));
            // Controller 99 with its top bit set is 0xE3; value 20 opens a loop and 30 closes it.
            // Opening clears loopDelta, so only deltas inside the body count.
            if (b == (0x80 | 99) && (a & 0x7f) == 20) inLoop = true, loopDelta = false;
            if (b == (0x80 | 99) && (a & 0x7f) == 30) {
                check(r, inLoop, track + ": a loop end without its start");
                check(r, loopDelta, track + ": a loop body without a delta repeats at once");
                looped = true;
                inLoop = false;
            }
            // The parameter's top bit is a flag, not part of the value: E3 14 is followed by a
            // delta, E3 94 is the same loop start with the next event directly behind it.
            wantDelta = !(a & 0x80);
        }
        check(r, ended, track + " does not end inside its length");
        // Advances by the stated length, not by p, so bytes left after the end mark do not shift
        // the next track.
        at += len;
    }
    if (wantLoop) check(r, looped, what + ": a held effect whose sequence does not loop");
}

// First indexes the chunks by entry number, then looks up each id of the sound-id table that
// belongs to this table.
void soundCheckEffectTable(const PackBytes& file, int table, const int highestProgram[2], SoundCheckReport& r) {
    const std::string name = kTableNames[table];
    if (!check(r, file.size() >= kPrefix + 16, name + ": shorter than its head")) return;
    const uint8_t* t = file.data() + kPrefix;
    const size_t room = file.size() - kPrefix;
    const uint32_t size = rd32(t + 12);
    if (!check(r, size >= 16 && size <= room, name + ": chunk area past the file")) return;
    std::map<uint32_t, Chunk> chunks;
    for (uint32_t at = 16; at + 8 <= size;) {
        const uint8_t* c = t + at;
        if (std::memcmp(c, "tvag", 4) == 0 && at + 32 <= size) {
            // emplace keeps the first chunk of a duplicated entry, and that one is tested below.
            check(r, chunks.emplace(rd32(c + 8), Chunk{1, c[16], nullptr, 0}).second,
                  name + ": two chunks for entry " + std::to_string(rd32(c + 8)));
            at += 32;
        } else if (std::memcmp(c, "tmid", 4) == 0) {
            const uint32_t len = rd32(c + 4);
            // The 64-bit sum keeps a huge length from wrapping past the test. The length counts
            // from byte 8 and includes 24 bytes before the sequence: a chunk at 16 with length 124
            // holds 100 sequence bytes at 48, and the next chunk is at 148.
            if (!check(r, len >= 24 && uint64_t(at) + 8 + len <= size, name + ": a sequence chunk past the area")) break;
            check(r, chunks.emplace(rd32(c + 8), Chunk{2, 0, c + 32, len - 24}).second,
                  name + ": two chunks for entry " + std::to_string(rd32(c + 8)));
            at += 8 + len;
        } else {
            // An unknown tag or a cut-off note chunk ends the walk without a problem of its own;
            // ids whose entries were not reached then show up as missing.
            break;
        }
    }
    const int bank = bankOfTable(table);
    for (const SndIdRow& row : sndIdTable) {
        if (!row.id || soundgenTableOfSelector((row.id >> 18) & 7) != table) continue;
        // Bits 25-28 are the type, 18-20 the selector and 0-9 the entry. 0x9A080400 gives type 13,
        // selector 2 and entry 0; type 13 is at least 6, so it needs a note chunk.
        const uint32_t type = (row.id >> 25) & 15, index = row.id & 0x3ff;
        const std::string what = std::string(row.name) + " " + hex(row.id);
        auto it = chunks.find(index);
        if (it == chunks.end()) {
            r.missing.push_back(what + ": no chunk at entry " + std::to_string(index) + " of " + name);
            continue;
        }
        const Chunk& c = it->second;
        if (!check(r, c.kind == (type >= 6 ? 1 : 2), what + ": a " + (c.kind == 1 ? "note" : "sequence") +
                                                        " for an effect of type " + std::to_string(type)))
            continue;
        if (c.kind == 1)
            check(r, int(c.program) <= highestProgram[bank], what + ": program " + std::to_string(c.program) +
                                                                  " past the bank's " + std::to_string(highestProgram[bank]));
        else
            soundCheckSequence(c.seq, c.seqSize, highestProgram[bank], type == 3 || type == 5, what, r);
    }
}

void soundCheckVariations(const PackBytes& f, SoundCheckReport& r) {
    // A sub-record is 8 header bytes and room for 16 ids of 4 bytes: 8 + 64 = 72.
    constexpr size_t kRecord = SOUNDGEN_VARIATION_BYTES, kSub = 72;
    if (!check(r, f.size() >= SOUNDGEN_VARIATION_RECORDS * kRecord, "variation table: " + std::to_string(f.size()) +
                                                                         " bytes, not 36 records"))
        return;
    // Rows with id 0 are skipped, so a zero id is never known.
    auto known = [](uint32_t id) {
        for (const SndIdRow& row : sndIdTable)
            if (row.id && row.id == id) return true;
        return false;
    };
    for (int i = 0; i < SOUNDGEN_VARIATION_RECORDS; i++) {
        const uint8_t* rec = f.data() + size_t(i) * kRecord;
        const uint32_t n = rec[4];
        const std::string what = "variation record " + std::to_string(i);
        if (!check(r, n <= 8, what + ": " + std::to_string(n) + " sub-records")) continue;
        // An empty record is valid and its base id is not looked at.
        if (n == 0) continue;
        const uint32_t base = rd32(rec), type = (base >> 25) & 15;
        check(r, known(base) && type >= 2 && type <= 5, what + ": " + hex(base) + " is not a known sequence effect");
        for (uint32_t j = 0; j < n; j++) {
            const uint8_t* s = rec + 8 + j * kSub;
            const std::string sub = what + " sub-record " + std::to_string(j);
            check(r, s[0] <= 16, sub + ": " + std::to_string(s[0]) + " ids");
            check(r, s[1] <= 100 && s[2] <= 15 && s[3] <= 127 && s[5] <= 12 && s[6] <= 100 && s[7] <= 100,
                  sub + ": a header byte out of its range");
            // A count above 16 was reported above; the second bound keeps the reads inside this
            // sub-record's id slots.
            for (uint32_t k = 0; k < s[0] && k < 16; k++)
                if (!known(rd32(s + 8 + 4 * k)))
                    r.missing.push_back(sub + ": id " + hex(rd32(s + 8 + 4 * k)) + " is in no table");
        }
    }
}

void soundCheckStream(const PackBytes& file, const std::string& what, SoundCheckReport& r) {
    AdxHeader h;
    std::string why;
    const bool ok = adxReadHeader(file.data(), file.size(), h, &why);
    check(r, ok, what + ": " + why);
}

void soundCheckResident(const std::map<uint32_t, PackBytes>& files, SoundCheckReport& r) {
    // An empty file counts as absent.
    auto find = [&files](uint32_t id) -> const PackBytes* {
        auto it = files.find(id);
        return it == files.end() || it->second.empty() ? nullptr : &it->second;
    };
    const PackBytes* byEntry[PRELOAD_FILES] = {};
    // The order of the preload entries matters here: 0-6 are the effect tables, 7 and 8 the bank
    // headers, 9 and 10 the bank bodies. Only the first nine are held to their nominal size.
    for (int i = 0; i < PRELOAD_FILES; i++) {
        const ResidentFileEntry* e = sysPreloadEntry(i);
        byEntry[i] = find(e->fileId);
        if (!byEntry[i]) r.missing.push_back(std::string(e->name) + " (file " + hex(e->fileId) + ")");
        else if (i < 9)
            check(r, byEntry[i]->size() <= e->nominalSize,
                  std::string(e->name) + ": " + std::to_string(byEntry[i]->size()) + " bytes, more than its buffer");
    }
    int highest[2];
    // Must run before the effect tables, which read highest. Bank 1 takes entries 8 and 10.
    for (int bank = 0; bank < 2; bank++) checkBank(bank, byEntry[7 + bank], byEntry[9 + bank], r, &highest[bank]);
    for (int t = 0; t < 7; t++)
        if (byEntry[t]) soundCheckEffectTable(*byEntry[t], t, highest, r);
    if (const PackBytes* v = find(kVariationFile)) soundCheckVariations(*v, r);
    else r.missing.push_back("variation table (file " + hex(kVariationFile) + ")");
    for (uint32_t id : kBootStreams) {
        if (const PackBytes* s = find(id)) soundCheckStream(*s, "stream " + hex(id), r);
        else r.missing.push_back("stream " + hex(id));
    }
}

namespace {

// What the game starts from the neutral stream archive, by file.
struct StreamUse {
    // Both ends are included.
    uint32_t first, last;
    const char* what;
    // True demands a loop; false leaves looping untested.
    bool loops;
};
const StreamUse kStreamUses[] = {
    {0, 2, "menu and match-flow music", true},   {3, 9, "jingle", false},
    {10, 35, "track", true},                     {36, 43, "ambience", true},
    {44, 79, "match music", true},               {80, 80, "match introduction", false},
};
constexpr uint32_t kStreamFiles = 372, kSharedChants = 162, kEditChants = 367;

}  // namespace

void soundCheckStreamArchive(const PackBytes& afs, SoundCheckReport& r) {
    std::map<uint32_t, PackBytes> files;
    if (!check(r, motionCheckReadArchive(afs, files), "0_sound.afs: its table does not fit the archive")) return;
    uint32_t count = 0;
    // The count comes from the archive's own head, not from the number of files unpacked.
    if (afs.size() >= 8) count = rd32(afs.data() + 4);
    check(r, count == kStreamFiles, "0_sound.afs holds " + std::to_string(count) + " files, not 372");
    std::map<uint32_t, std::pair<std::string, bool>> wanted;  // file -> what, must loop
    for (const StreamUse& u : kStreamUses)
        for (uint32_t f = u.first; f <= u.last; f++) wanted[f] = {u.what, u.loops};
    // Assignment overwrites, so a file shared by two teams is reported under the later team.
    for (int t = 0; t < SND_CHANT_TEAMS; t++)
        for (uint32_t k = 0; k < SND_CHANT_SET; k++) wanted[TeamChantTable[t] + k] = {"team " + std::to_string(t) + "'s chant", false};
    // emplace leaves an existing entry alone, so a file already wanted above keeps its name and
    // loop demand.
    for (uint32_t k = 0; k < SND_CHANT_SET; k++) {
        wanted.emplace(kSharedChants + k, std::make_pair(std::string("the shared chant"), false));
        wanted.emplace(kEditChants + k, std::make_pair(std::string("the edit teams' chant"), false));
    }
    for (const auto& [file, use] : wanted) {
        const std::string what = "stream " + std::to_string(file) + " (" + use.first + ")";
        // The unpacked files are keyed with 0x10000 set: stream 44 is looked up as 0x1002C.
        auto it = files.find(0x10000u | file);
        if (it == files.end()) {
            r.missing.push_back(what);
            continue;
        }
        AdxHeader h;
        std::string why;
        const bool ok = adxReadHeader(it->second.data(), it->second.size(), h, &why);
        if (!check(r, ok, what + ": " + why)) continue;
        if (use.second) check(r, h.looped, what + ": does not loop");
        // At 48000 Hz this asks for at least 24000 samples.
        check(r, h.samples >= h.rate / 2, what + ": shorter than half a second");
    }
}
