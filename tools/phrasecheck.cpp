// The commentary's half of the sound data checker: the phrase file and the
// speech archives it speaks from.
#include <cstring>
#include <set>

#include "adxgen.h"
#include "commentary/phrasefile.h"
#include "commentary/speechclips.h"
#include "phrasescript.h"
#include "soundcheck.h"

namespace {

// The set number indexes this list, the archive letters further down and the caller's speech
// pointers, so their orders must agree; the tests for set 0 mean English.
const char* const kLanguages[PHRASE_SETS] = {"English", "French", "German", "Italian", "Spanish"};

// Counts the check, notes the message if it failed and hands the result back, so that a caller can
// stop where later reads depend on it.
bool check(SoundCheckReport& r, bool ok, const std::string& what) {
    r.checks++;
    if (!ok) r.problems.push_back(what);
    return ok;
}
std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%05X", v);
    return b;
}
// Reads by single bytes, so the pointer needs no alignment and the host's byte order does not
// matter.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// A speech archive's files by index, each entry checked against the archive.
bool readArchive(const PackBytes& afs, std::vector<std::pair<const uint8_t*, uint32_t>>& files) {
    if (afs.size() < 8 || std::memcmp(afs.data(), "AFS", 4) != 0) return false;
    const uint32_t count = rd32(afs.data() + 4);
    // Dividing the space left, rather than multiplying the count, cannot overflow: an archive of
    // 100 bytes has room for at most 11 entries.
    if (count > (afs.size() - 8) / 8) return false;
    files.resize(count);
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t at = rd32(afs.data() + 8 + 8 * size_t(i)), size = rd32(afs.data() + 12 + 8 * size_t(i));
        // The offset is tested first so that the subtraction cannot wrap. An empty file's offset
        // is not tested, as it is given a null pointer instead.
        if (size && (at > afs.size() || size > afs.size() - at)) return false;
        // The pointers lead into the archive's own bytes, which must outlive the list.
        files[i] = {size ? afs.data() + at : nullptr, size};
    }
    return true;
}

// Clip ids a line can reach besides its fixed clips, by what reaches them.
void bankClips(int language, std::map<uint32_t, std::string>& out) {
    // Plain assignment replaces a label that an id already has, while emplace keeps it. Where two
    // uses share a clip, the second count form and the score table thus add a label only if none
    // is there yet.
    for (uint32_t n = 0; n < 100; n++) out[SPEECH_NUMBER_BASE + n] = "number " + std::to_string(n);
    for (uint32_t n = 0; n < 16; n++) {
        out[SPEECH_COUNT_BASE0 + n] = "count " + std::to_string(n);
        out.emplace(SPEECH_COUNT_BASE1 + 2 * n, "count form 2's " + std::to_string(n));
    }
    for (uint32_t a = 0; a < 11; a++)
        for (uint32_t b = 0; b < 11; b++) {
            // Scores are numbered along a triangle: 3:1 is 3 * 4 / 2 + 1 = 7. Without the limit b
            // <= a the rows would run into each other, as 1:2 would give 3, which is the place of
            // 2:0.
            if (b <= a) out[SPEECH_SCORE_BASE1 + a * (a + 1) / 2 + b] = "score " + std::to_string(a) + ":" + std::to_string(b);
            out.emplace(speechScoreTableClip(a, b), "score table " + std::to_string(a) + ":" + std::to_string(b));
        }
    // Each name form is a block of its own, one form step after the last, with the team's number
    // as the place inside it.
    for (uint32_t t = 0; t < SPEECH_TEAMS_NAMED; t++)
        for (uint32_t f = 0; f < 3; f++)
            out[SPEECH_TEAM_BASE + f * SPEECH_TEAM_FORM_STEP + t] = "team " + std::to_string(t) + " form " + std::to_string(f);
    for (uint32_t f = 0; f < 3; f++) out[SPEECH_TEAM_GENERIC + f * SPEECH_TEAM_FORM_STEP] = "the edited teams' name form " + std::to_string(f);
    for (uint32_t n = 0; n < SPEECH_FAMILIES; n++) out[SPEECH_FAMILY_BASE + n] = "family name " + std::to_string(n);
    for (uint32_t i = 0; i < SPEECH_ANNOUNCE_COUNT; i++) out[SPEECH_ANNOUNCE_FIRST + i] = "announcement " + std::to_string(i);
    for (uint32_t i = 0; i < SPEECH_ENTRANCE_COUNT; i++) out[SPEECH_ENTRANCE_FIRST + i] = "entrance call " + std::to_string(i);
    // Matches the check on lines below, which rejects competition words in the other languages.
    if (language == 0)
        for (uint32_t c = SPEECH_ROUND_A; c <= SPEECH_COMP_LAST; c++)
            if (c != 0x2181D) out[c] = "competition word " + hex(c);
}

}  // namespace

// Works from the outside in: header and sizes, group index, each language's nodes and lines, then
// the speech archives. The first three checks return at once because every later read relies on
// the counts; after them, faults are gathered and the work goes on. Malformed data goes to the
// problems, absent groups, clips and archives to the missing list.
void soundCheckPhrases(const PackBytes& phr, const PackBytes* const speech[5], SoundCheckReport& r) {
    PhraseFileHeader h;
    if (!check(r, phr.size() >= sizeof h, "phrases.bin: shorter than its header")) return;
    std::memcpy(&h, phr.data(), sizeof h);
    if (!check(r, h.magic == PHRASE_MAGIC && h.version == PHRASE_FILE_VERSION, "phrases.bin: not a phrase file of version 1"))
        return;
    // Summed in 64 bits so that huge counts cannot wrap round to the right size. Once this equals
    // the file's size, the copies below stay inside it.
    const uint64_t want = sizeof h + uint64_t(h.nodeCount) * sizeof(PhraseNodeRec) + uint64_t(h.lineCount) * sizeof(PhraseLineRec) +
                          4ull * h.itemCount + 4ull * PHRASE_SETS * h.rootCount;
    if (!check(r, want == phr.size(), "phrases.bin: its counts do not add up to its size")) return;
    std::vector<PhraseNodeRec> nodes(h.nodeCount);
    std::vector<PhraseLineRec> lines(h.lineCount);
    std::vector<uint32_t> items(h.itemCount), roots(size_t(PHRASE_SETS) * h.rootCount);
    size_t at = sizeof h;
    // Each call moves the position on, so the order of the four calls below is the order of the
    // tables in the file.
    auto take = [&](void* dst, size_t n) {
        if (n) std::memcpy(dst, phr.data() + at, n);
        at += n;
    };
    take(nodes.data(), nodes.size() * sizeof(PhraseNodeRec));
    take(lines.data(), lines.size() * sizeof(PhraseLineRec));
    take(items.data(), items.size() * 4);
    take(roots.data(), roots.size() * 4);

    // The index: columns 0..4 one numbering of the groups the five hold.
    uint32_t entries = 0;
    // A present group must hold the next free number in all five columns. If groups 0 and 2 are
    // present and 1 is not, they hold 0, PHRASE_NO_GROUP and 1. The counter moves on only after
    // the group's checks, which need its old value.
    for (uint32_t g = 0; g < PHRASE_GROUPS; g++) {
        const bool present = phraseGroupPresent(g);
        for (uint32_t c = 0; c < PHRASE_SETS; c++)
            check(r, h.groupIndex[g][c] == (present ? entries : PHRASE_NO_GROUP),
                  "phrases.bin: group " + std::to_string(g) + " column " + std::to_string(c) + " holds " + hex(h.groupIndex[g][c]));
        // Compares two truths, so it fails both ways: column 5 must be filled below group 126 and
        // empty from there on.
        check(r, (h.groupIndex[g][5] == PHRASE_NO_GROUP) == (g >= 126), "phrases.bin: group " + std::to_string(g) + " in column 5");
        check(r, h.groupIndex[g][6] == PHRASE_NO_GROUP && h.groupIndex[g][7] == PHRASE_NO_GROUP && h.groupIndex[g][8] == 0,
              "phrases.bin: group " + std::to_string(g) + " in columns 6..8");
        entries += present ? 1 : 0;
    }
    check(r, h.rootCount == entries, "phrases.bin: " + std::to_string(h.rootCount) + " entries, not " + std::to_string(entries));
    check(r, phraseGroupPresent(126) && phraseGroupPresent(127), "phrases.bin: groups 126 and 127 are absent");

    // The clips that lines name directly, kept for each language until its archive is checked.
    std::set<uint32_t> reach[PHRASE_SETS];
    for (int s = 0; s < PHRASE_SETS; s++) {
        const PhraseSetRec& set = h.sets[s];
        const std::string lang = kLanguages[s];
        // Each start is tested before it is subtracted, so neither difference can wrap. A language
        // that fails is skipped here, and its archive is later checked without any line clips.
        if (!check(r, set.firstNode <= h.nodeCount && set.nodeCount <= h.nodeCount - set.firstNode &&
                          set.firstLine <= h.lineCount && set.lineCount <= h.lineCount - set.firstLine,
                   "phrases.bin: " + lang + "'s records lie outside the file"))
            continue;
        // Turns false on any fault that would make following the node tree unsafe. The language's
        // groups then count as having no root, so the wanted ones are listed as missing.
        bool sound = true;
        for (uint32_t n = set.firstNode; n < set.firstNode + set.nodeCount; n++) {
            const PhraseNodeRec& node = nodes[n];
            const uint32_t kind = node.flags >> PHRASE_KIND_SHIFT & 3;
            const std::string what = "phrases.bin: " + lang + " node " + std::to_string(n - set.firstNode);
            sound &= check(r, kind == PHRASE_KIND_LEAF || kind == PHRASE_KIND_BRANCH, what + ": neither leaf nor branch");
            sound &= check(r, node.count > 0 && node.firstItem <= h.itemCount && node.count <= h.itemCount - node.firstItem,
                           what + ": its items lie outside the file");
            sound &= check(r, (node.flags & PHRASE_SPENT) == 0 && (node.flags >> PHRASE_LEVEL_SHIFT & 7) != 0,
                           what + ": spent, or said at no level");
            // Must come before the items are read, since the node's range may be the very thing
            // that failed.
            if (!sound) break;
            for (uint32_t i = 0; i < node.count; i++) {
                const uint32_t item = items[node.firstItem + i];
                if (kind == PHRASE_KIND_BRANCH) {
                    // Rules out a node that is its own child; a longer cycle is stopped by the
                    // step limit in the group walk below.
                    sound &= check(r, item >= set.firstNode && item < set.firstNode + set.nodeCount && item != n,
                                   what + ": a child outside its language");
                    continue;
                }
                // A bad index must be passed over before it is used to read the line.
                if (!check(r, item >= set.firstLine && item < set.firstLine + set.lineCount, what + ": a line outside its language")) {
                    sound = false;
                    continue;
                }
                const PhraseLineRec& l = lines[item];
                // The element's top byte is its kind; the two slot kinds are four bits each in the
                // layout.
                const uint32_t ek = l.element >> 24, pk = l.layout >> PHRASE_PREKIND_SHIFT & 15, sk = l.layout >> PHRASE_SUFKIND_SHIFT & 15;
                // The line checks from here on leave the sound flag alone, as a bad line does not
                // hinder the walk over nodes.
                check(r, (l.layout & PHRASE_LINE_ON) == PHRASE_LINE_ON && (l.layout >> PHRASE_ORDER_SHIFT & 3) != 0,
                      what + ": a line that is never said");
                check(r, ek <= 11, what + ": an element of kind " + std::to_string(ek));
                // The clips past the archive's end (slot kind 12, leg 5) are never written.
                check(r, pk != 12 && sk != 12 && l.element != (11u << 24 | 8), what + ": a line reaches past the speech archive");
                check(r, s == 0 || ek != 11, what + ": competition words outside English");
                // With kind 0 the top byte is zero, so the whole element is the clip id:
                // 0x00021234 stands for clip 0x21234.
                if (ek == 0) reach[s].insert(l.element);
            }
            if (!sound) break;
        }
        // Every requested group in English, every core group in all five.
        for (uint32_t g = 0; g < PHRASE_GROUPS; g++) {
            if (!phraseGroupPresent(g)) continue;
            const uint32_t entry = h.groupIndex[g][s];
            // The roots lie language by language, each with one entry per present group: with 100
            // entries, entry 7 of set 2 is at 207. An index entry out of range counts as no root.
            const uint32_t root = sound && entry < h.rootCount ? roots[size_t(s) * h.rootCount + entry] : PHRASE_NO_ROOT;
            const bool wanted = s == 0 ? phraseGroupRequested(g) : phraseGroupCore(g);
            if (root == PHRASE_NO_ROOT) {
                if (wanted) r.missing.push_back(lang + " phrase group " + std::to_string(g));
                continue;
            }
            if (!check(r, root >= set.firstNode && root < set.firstNode + set.nodeCount,
                       "phrases.bin: " + lang + " group " + std::to_string(g) + "'s root lies outside its language"))
                continue;
            // Each node tests a bit its request sets (or none).
            const uint32_t bits = phraseGroupBits(g);
            std::vector<uint32_t> todo{root};
            // Walks the tree with a stack and no record of nodes seen, so a child shared by two
            // branches is visited twice. The limit on steps makes the walk end even if the nodes
            // form a cycle.
            for (size_t guard = 0; !todo.empty() && guard < nodes.size(); guard++) {
                const PhraseNodeRec& n = nodes[todo.back()];
                todo.pop_back();
                const uint32_t cond = n.flags >> PHRASE_COND_SHIFT & 16383;
                check(r, bits == 0 || cond == PHRASE_COND_ALWAYS || cond < bits,
                      "phrases.bin: " + lang + " group " + std::to_string(g) + " tests bit " + std::to_string(cond) +
                          " of a set of " + std::to_string(bits));
                // The children need no range check here, because a language with a bad child does
                // not get this far.
                if ((n.flags >> PHRASE_KIND_SHIFT & 3) == PHRASE_KIND_BRANCH)
                    for (uint32_t i = 0; i < n.count; i++) todo.push_back(items[n.firstItem + i]);
            }
        }
    }

    // The clips: each a mono 24 kHz stream within a speech buffer.
    static const char kArchive[PHRASE_SETS] = {'e', 'f', 'g', 'i', 's'};
    for (int s = 0; s < PHRASE_SETS; s++) {
        const std::string name = std::string(1, kArchive[s]) + "_sound.afs";
        if (!speech[s]) {
            r.missing.push_back(name);
            continue;
        }
        std::vector<std::pair<const uint8_t*, uint32_t>> files;
        if (!check(r, readArchive(*speech[s], files), name + ": its table does not fit the archive")) continue;
        // A wrong count is noted but does not end the check, as each clip's index is tested again
        // below.
        check(r, files.size() == SPEECH_ARCHIVE_FILES, name + " holds " + std::to_string(files.size()) + " files, not 10922");
        std::map<uint32_t, std::string> wanted;
        bankClips(s, wanted);
        // A clip that the banks already list keeps their label and is checked once.
        for (uint32_t c : reach[s]) wanted.emplace(c, "a line's clip");
        for (const auto& [clip, what] : wanted) {
            // An id below the base wraps to a huge index, so the size test below reports it as
            // missing too.
            const uint32_t i = clip - SPEECH_CLIP_BASE;
            const std::string label = name + " clip " + hex(clip) + " (" + what + ")";
            if (i >= files.size() || files[i].second == 0) {
                r.missing.push_back(label);
                continue;
            }
            AdxHeader a;
            std::string why;
            // The header's fields are used only once it has been read; a clip that fails here
            // skips the remaining tests.
            if (!check(r, adxReadHeader(files[i].first, files[i].second, a, &why), label + ": " + why)) continue;
            check(r, a.channels == 1 && a.rate == SPEECH_RATE, label + ": not mono at 24 kHz");
            check(r, files[i].second <= SPEECH_CLIP_MAX_BYTES, label + ": larger than a speech buffer");
            // At 24 kHz a tenth of a second is 2400 samples.
            check(r, a.samples >= SPEECH_RATE / 10, label + ": shorter than a tenth of a second");
        }
    }
    // These are passed on as notes and add to neither the checks nor the problems.
    for (const std::string& n : phraseSharedClipNotes()) r.notes.push_back("two meanings: " + n);
}
