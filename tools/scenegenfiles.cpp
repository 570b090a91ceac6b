/*
 * Builds the blocks behind the scene options (model sets, decorations, animations, camera data),
 * hands them over in stored form, then opens a finished set of files again and reports what would
 * not load. The builders share one layout routine; those with a model list patch its offsets
 * afterwards, since they count from the block's start. The checks unpack a file, read it with the
 * runtime's own parsers and binders and collect one line per problem in a shared report. Several
 * of them work through global state (motion bank, scene slots, effect settings), so they must run
 * one at a time and clear that state before the next.
 */
#include "scenegenfiles.h"

#include <cstring>
#include <zlib.h>

#include "celebrategen.h"
#include "mdlwrite.h"
#include "clipwrite.h"
#include "content3d.h"
#include "match/scenes/framework/aliastable.h"
#include "match/scenes/framework/resources.h"
#include "motiongen.h"
#include "objpack.h"
#include "presdress.h"
#include "propwrite.h"
#include "match/core/scene.h"
#include "render/cornerflag.h"
#include "render/flare.h"
#include "render/goalnet.h"
#include "render/model/mdlfile.h"
#include "render/model/mdlinst.h"
#include "render/sceneboards.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "render/scenetex.h"
#include "render/smoke.h"
#include "render/stadiumbounds.h"
#include "render/texture/texheader.h"
#include "render/track.h"
#include "runtime/trackclip.h"
#include "runtime/mathlib.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/texture.h"

namespace {

constexpr uint32_t kEntryHead = 8;  // two words before an entry's data

// The caller must have sized b to at least at + 4 bytes already. The copy goes through memcpy, so
// the offset needs no alignment.
void put32(PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void append32(PackBytes& b, uint32_t v) {
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, v);
}
// Padding counts from the start of b, so a part built in its own buffer keeps its alignment only
// if that buffer later lands on an equally aligned offset.
void align(PackBytes& b, size_t to) {
    while (b.size() % to) b.push_back(0);
}

// A block: the head, the entry and texture tables, then each entry and
// texture from a 16-byte boundary (an empty one stays 0).
PackBytes block(const std::vector<PackBytes>& entries, const std::vector<PackBytes>& textures,
                uint32_t innerOffsetInFirst = 0) {
    // Room for the head is reserved first and filled last, because the table offsets are known
    // only once the buffer has grown. With two entries and one texture, and H the head's size, the
    // entry table is at H, the texture table at H + 8 and the tables end at H + 12.
    PackBytes b(sizeof(SceneBlockHead), 0);
    SceneBlockHead h{uint32_t(entries.size()), 0, uint32_t(textures.size()), 0};
    h.entryTable = uint32_t(b.size());
    b.resize(b.size() + 4 * entries.size(), 0);
    h.textureTable = uint32_t(b.size());
    b.resize(b.size() + 4 * textures.size(), 0);
    std::vector<uint32_t> at;
    for (size_t i = 0; i < entries.size(); i++) {
        align(b, 16);
        // Offset 0 can mark an absent entry because the head lies there, so no real entry can
        // start at 0.
        const uint32_t off = entries[i].empty() ? 0 : uint32_t(b.size());
        put32(b, h.entryTable + 4 * i, off);
        // Kept so that the first entry's second word can be patched after all data is in place.
        at.push_back(off);
        b.insert(b.end(), entries[i].begin(), entries[i].end());
    }
    for (size_t i = 0; i < textures.size(); i++) {
        align(b, 16);
        put32(b, h.textureTable + 4 * i, uint32_t(b.size()));
        b.insert(b.end(), textures[i].begin(), textures[i].end());
    }
    // The first entry's second word: an offset from the block's start.
    if (innerOffsetInFirst && !entries.empty() && at[0]) put32(b, at[0] + 4, at[0] + innerOffsetInFirst);
    // The padding rounds the whole block up to a multiple of 16 bytes.
    align(b, 16);
    std::memcpy(b.data(), &h, sizeof h);
    return b;
}

// A prop model: a short chain of nodes and one triangle.
PackBytes propModel(uint16_t nodes, uint32_t seed) {
    // The nodes are added as roots with a step of -40 in one coordinate, and the seed sets
    // another. Seed 7 gives 7 % 5 = 2, so node 2 gets 0, -80 and 20. Seeds that differ by 5 give
    // the same values.
    MdlwModel m = mdlwTriangleModel();
    for (uint16_t i = 0; i < nodes; i++) mdlwAddRoot(m, 0, -40.0f * float(i), float(seed % 5) * 10.0f);
    return mdlwBuild(m);
}

// kSetModels must lie between 1 and SCENE_RES_SET_ENTRIES, as checkSceneFile refuses a model list
// outside that range.
constexpr int kSetModels = 8, kSetTextures = 4, kAnimEntries = 8;

// Works in two passes: the list is built with zeroed offset slots while the models' places are
// noted relative to it, then the slots are filled once block() has fixed where the list itself
// starts.
PackBytes modelSet(uint32_t number) {
    // Entry 0 holds the model list: a count and the offsets of the model
    // entries, which follow it in the same entry (length word, spare, file).
    std::vector<PackBytes> models;
    // The node counts cycle 3, 4, 5, so the eight models get 3, 4, 5, 3, 4, 5, 3 and 4 nodes.
    for (int i = 0; i < kSetModels; i++) models.push_back(propModel(uint16_t(3 + i % 3), number + uint32_t(i)));
    PackBytes list;
    append32(list, kSetModels);
    list.resize(list.size() + 4 * kSetModels, 0);
    std::vector<uint32_t> rel;
    for (const PackBytes& m : models) {
        // Aligned within the list, and block() puts the list on a 16-byte boundary, so both
        // alignments hold in the finished block. The count and eight slots take 36 bytes, which
        // puts the first model at 48.
        align(list, 16);
        rel.push_back(uint32_t(list.size()));
        // The length covers the model file alone, without the two words in front of it;
        // checkSceneFile adds kEntryHead itself.
        append32(list, uint32_t(m.size()));
        append32(list, 0);
        list.insert(list.end(), m.begin(), m.end());
    }
    std::vector<PackBytes> textures;
    for (int t = 0; t < kSetTextures; t++) {
        // The palette has 256 entries of four bytes. Only the first four get values, which is
        // enough because the pixels are masked to 0..3.
        std::vector<uint8_t> px(32 * 32), pal(1024);
        // Diagonal stripes from row plus column, shifted by the texture's index. Pixel 33 is row
        // 1, column 1, so it is 2 in texture 0 and 3 in texture 1.
        for (size_t i = 0; i < px.size(); i++) px[i] = uint8_t((i / 32 + i % 32 + size_t(t)) & 3);
        for (int i = 0; i < 4; i++) {
            pal[size_t(4 * i)] = uint8_t(60 * i + 40), pal[size_t(4 * i + 1)] = uint8_t(200 - 40 * i);
            // The third byte varies with the set's number and wraps at 256: set 7 gives 259,
            // stored as 3.
            pal[size_t(4 * i + 2)] = uint8_t(number * 37u), pal[size_t(4 * i + 3)] = 128;
        }
        // Set numbers are spaced 64 apart here while t stays below 4, so the textures of two sets
        // do not collide.
        textures.push_back(packTexture8(SCENE_FILE_FIRST + number * 64u + uint32_t(t), 32, 32, px, pal));
    }
    PackBytes b = block({list}, textures);
    // The list's offsets are from the block's start: the entry sits at the
    // first entry offset.
    uint32_t first;
    // The entry table directly follows the head in block(), so its first word is the list's
    // offset. A change to that layout has to be made here and in decorSet as well.
    std::memcpy(&first, b.data() + sizeof(SceneBlockHead), 4);
    // Turns list offsets into block offsets: a model at 48 in a list that starts at first is
    // stored as first + 48. The slots begin 4 bytes in, behind the count.
    for (int i = 0; i < kSetModels; i++) put32(b, first + 4 + 4 * size_t(i), first + rel[size_t(i)]);
    return b;
}

// An entry's data behind its two words {length, 0}.
PackBytes sized(const PackBytes& data) {
    // The length leaves out the two words themselves: 100 bytes of data become a 108-byte entry
    // whose first word is 100.
    PackBytes e;
    append32(e, uint32_t(data.size()));
    append32(e, 0);
    e.insert(e.end(), data.begin(), data.end());
    return e;
}

// A decoration: the model list holds the dressing's meshes in PresMesh
// order, block entries 1 and 2 the object lists of the two variants (both
// the walk-out's dressing: the kinds differ in their light and effects).
PackBytes decorSet(const PropwBlock& dressing) {
    // Same two passes as modelSet. The mesh order must not change on its own, because the object
    // lists name meshes by their place in this list.
    PackBytes list;
    append32(list, PRES_MESHES);
    list.resize(list.size() + 4 * PRES_MESHES, 0);
    std::vector<uint32_t> rel;
    for (int mesh = 0; mesh < PRES_MESHES; mesh++) {
        align(list, 16);
        rel.push_back(uint32_t(list.size()));
        const PackBytes m = sized(mdlwBuild(presPropModel(PresMesh(mesh))));
        list.insert(list.end(), m.begin(), m.end());
    }
    // Built once and stored twice, so the two variants have separate entries with equal bytes.
    // checkSceneFile looks for them at SCENE_DECOR_LIST_ENTRY and the entry after it.
    const PackBytes objects = sized(propwBuild(dressing));
    PackBytes b = block({list, objects, objects}, {presPropTexture()});
    uint32_t first;
    std::memcpy(&first, b.data() + sizeof(SceneBlockHead), 4);
    for (int i = 0; i < PRES_MESHES; i++) put32(b, first + 4 + 4 * size_t(i), first + rel[size_t(i)]);
    return b;
}

// Prop animations: motion headers with their tracks (a short still motion).
PackBytes animSet() {
    std::vector<PackBytes> entries;
    for (int i = 0; i < kAnimEntries; i++) {
        // The standing plan is only a starting point: its loop, length and section are replaced
        // before the motion is made. The entries differ in length alone, from 60 frames for the
        // first to 270 for the eighth.
        MotionPlan plan = motionBankPlan(MOTION_STAND);
        plan.loop = false;
        plan.frames = 60 + 30 * i;
        plan.sectionStart = plan.sectionEnd = 0;
        MotionGenMotion m = motionGenPose(plan);
        // Has to come after motionGenPose, or the nodes would keep the standing figure's pose.
        for (MotionGenNode& n : m.nodes) n = MotionGenNode{};  // props hold their rest pose
        entries.push_back(motionBareWrite(m));
    }
    return block(entries, {});
}

// Camera path groups: the generated camera-path data, its header's second
// word the group table's offset in the block.
PackBytes pathSet() { return block(c3dCameraPathEntries(), {}, C3D_PATH_TABLE_AT); }
// The camera animation set: the clips by number.
PackBytes camAnimSet() { return block(c3dCameraAnimEntries(), {}); }

// Reads past the end give 0 instead of failing, so callers can fetch a length or count first and
// test the range afterwards. A result of 0 alone therefore does not prove that the word was there.
uint32_t word(const PackBytes& b, size_t at) {
    uint32_t v = 0;
    if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The stored block's bytes as the file system unpacks them; false when the
// header or the stream does not give its stated size.
bool unpackStored(const PackBytes& f, PackBytes& out) {
    // The stored form has a 32-byte head, with the stored size at byte 4 and the unpacked size at
    // byte 8. Shorter input is refused before either word is read.
    if (f.size() < 32) return false;
    const uint32_t stored = word(f, 4), unpacked = word(f, 8);
    // Added in 64 bits, since a stored size near the 32-bit limit would otherwise wrap and pass.
    if (uint64_t(stored) + 32 > f.size()) return false;
    // Byte 2 tells a zlib stream (1) from plain bytes. Plain data is copied by its stored size,
    // and the unpacked size is not compared.
    if (f[2] != 1) {
        out.assign(f.begin() + 32, f.begin() + 32 + stored);
        return true;
    }
    out.assign(unpacked, 0);
    // zlib takes the buffer's capacity in n and returns the bytes written. A stream that ends
    // early still returns Z_OK, so n has to be compared too; one that is too long fails in
    // uncompress.
    uLongf n = unpacked;
    return uncompress(out.data(), &n, f.data() + 32, stored) == Z_OK && n == unpacked;
}

// Alias files are stored without packBlock, so they are read directly and not through
// unpackStored. Each failure that makes the later steps meaningless returns before the bank is
// touched.
void checkAliasFile(int set, const PackBytes& file, SceneCheckReport& r) {
    const std::string name = "set " + std::to_string(set);
    const SceneAliasSet& a = kSceneAliasSets[set];
    // The runtime slot's way in: past the file head, relocated, into the bank.
    const uint32_t payload = word(file, 4);
    // The length test must come first: for a file shorter than its head, the subtraction would
    // wrap to a huge number and let any payload through.
    if (file.size() < MOTION_FILE_HEAD || payload > file.size() - MOTION_FILE_HEAD) {
        r.problems.push_back(name + ": file head does not fit");
        return;
    }
    // Relocation writes into the data, so it works on a copy and leaves the caller's file as it
    // was.
    PackBytes p(file.begin() + MOTION_FILE_HEAD, file.begin() + MOTION_FILE_HEAD + payload);
    if (!sysRelocateOffsets(p.data(), payload)) {
        r.problems.push_back(name + ": relocation refused");
        return;
    }
    MotionFileHead fh;
    std::memcpy(&fh, p.data(), sizeof fh);
    // The counts must be equal because motions and aliases are matched by position: motion k
    // answers to MOTION_ALIAS_FIRST + k and stands for scene motion numbers[k].
    if (fh.motionCount != a.count) {
        r.problems.push_back(name + ": " + std::to_string(fh.motionCount) + " motions, the set has " +
                             std::to_string(a.count) + " aliases");
        return;
    }
    // The bank is global; emptying it first keeps motions entered earlier from answering for this
    // file's aliases.
    sysMotionBankReset();
    const int entered = sysMotionBankEnter(p.data(), payload, MOTION_ALIAS_FIRST);
    if (entered != int(a.count)) r.problems.push_back(name + ": the bank took " + std::to_string(entered));
    for (int k = 0; k < entered; k++) {
        const MotionHeader* h = sysMotionGetHeader(MOTION_ALIAS_FIRST + k);
        // The default header counts as a failure as well, since an alias that resolves to it has
        // no motion of its own.
        if (!h || h == sysMotionDefaultHeader())
            r.problems.push_back(name + ": alias " + std::to_string(MOTION_ALIAS_FIRST + k) + " (scene motion " +
                                 std::to_string(a.numbers[k]) + ") has no sound motion");
    }
    sysMotionBankReset();
    // Counts the files that got as far as the bank, including those with problems noted on the
    // way; only the early returns leave it unchanged.
    r.aliasFiles++;
}

// Unpacks, parses and then follows the offsets for the given kind. A broken container or table
// returns at once, while a bad model, clip or group is noted and the walk goes on. sceneFiles
// therefore counts files walked to the end, not files without problems.
void checkSceneFile(const std::string& name, SceneFileKind kind, const PackBytes& file, SceneCheckReport& r) {
    PackBytes b;
    if (!unpackStored(file, b)) {
        r.problems.push_back(name + ": stored block does not unpack");
        return;
    }
    const uint32_t size = uint32_t(b.size());
    // The slot matters here only for the entry limit given to the parser: sets and decorations (0)
    // get SCENE_RES_SET_ENTRIES, the other kinds SCENE_RES_ENTRIES.
    const int slot = kind == SCENE_FILE_SET || kind == SCENE_FILE_DECOR ? 0
                     : kind == SCENE_FILE_ANIMS                         ? 2
                     : kind == SCENE_FILE_PATHS                         ? 5
                                                                        : 4;
    SceneBlockView v;
    if (!scrSceneBlockParse(b.data(), size, slot <= 1 ? SCENE_RES_SET_ENTRIES : SCENE_RES_ENTRIES, &v)) {
        r.problems.push_back(name + ": block refused");
        return;
    }
    if (v.entryCount == 0 || !v.entry[0]) {
        r.problems.push_back(name + ": no first entry");
        return;
    }
    if (kind == SCENE_FILE_SET || kind == SCENE_FILE_DECOR) {
        const uint32_t list = v.entry[0], n = word(b, list);
        // The count is capped before the loop relies on it, and the sum is done in 64 bits so that
        // a large list offset cannot wrap past the size test.
        if (n == 0 || n > SCENE_RES_SET_ENTRIES || uint64_t(list) + 4 + 4ull * n > size) {
            r.problems.push_back(name + ": model list does not fit");
            return;
        }
        for (uint32_t i = 0; i < n; i++) {
            const uint32_t off = word(b, list + 4 + 4 * i), len = word(b, off);
            // The order matters: mdlCheck gets a pointer and a length, so both must be known to
            // lie inside the block before it runs.
            if (!off || uint64_t(off) + kEntryHead + len > size || !mdlCheck(b.data() + off + kEntryHead, len, nullptr, nullptr, 0))
                r.problems.push_back(name + ": model " + std::to_string(i) + " does not open");
        }
        if (v.textureCount == 0) r.problems.push_back(name + ": no textures");
        // Each variant's object list: a sound prop block naming the list's meshes.
        for (uint32_t e = SCENE_DECOR_LIST_ENTRY; kind == SCENE_FILE_DECOR && e < SCENE_DECOR_LIST_ENTRY + 2; e++) {
            // An entry beyond the count is read as offset 0 and reported like an absent one. The
            // length then comes from the head, but the test below stops on the offset before using
            // it.
            const uint32_t at = e < v.entryCount ? v.entry[e] : 0, len = word(b, at);
            if (!at || uint64_t(at) + kEntryHead + len > size) {
                r.problems.push_back(name + ": object list " + std::to_string(e) + " does not fit");
                continue;
            }
            // The model count goes along so that the objects' mesh numbers can be held against the
            // list they index.
            for (const std::string& p : propwCheck(b.data() + at + kEntryHead, len, int32_t(n)))
                r.problems.push_back(name + ": object list " + std::to_string(e) + ": " + p);
        }
    } else if (kind == SCENE_FILE_ANIMS) {
        for (uint32_t i = 0; i < v.entryCount; i++) {
            const uint32_t off = v.entry[i];
            // Gaps are allowed among animations; in the camera animation set an empty entry is a
            // problem.
            if (!off) continue;
            MotionHeader h;
            if (uint64_t(off) + sizeof h > size) {
                r.problems.push_back(name + ": animation " + std::to_string(i) + " does not fit");
                continue;
            }
            std::memcpy(&h, b.data() + off, sizeof h);
            // The track's offset counts from its motion header, not from the block. The fit test
            // stands before trackClipCheck because the remaining length passed there would wrap if
            // the track began past the end.
            if (h.trackOffset % 4 || uint64_t(off) + h.trackOffset + sizeof(MotionTrack) > size ||
                !trackClipCheck(b.data() + off + h.trackOffset, size - off - h.trackOffset))
                r.problems.push_back(name + ": animation " + std::to_string(i) + " has no sound track");
        }
    } else if (kind == SCENE_FILE_CAM_ANIMS) {
        // Slot 4 takes entry 0's second word for an offset: it must stay 0.
        if (word(b, v.entry[0] + 4) != 0) r.problems.push_back(name + ": clip 0's second word would be relocated");
        for (uint32_t i = 0; i < v.entryCount; i++)
            if (!v.entry[i] || word(b, v.entry[i]) != CLIPW_MAGIC)
                r.problems.push_back(name + ": clip " + std::to_string(i) + " is not a camera clip");
    } else {
        // The header: a group count and the group table's offset; each
        // group from 1 names its first clip's entry and its clip count.
        const uint32_t groups = word(b, v.entry[0]), table = word(b, v.entry[0] + 4);
        // A group takes two bytes in the table, its first entry and its clip count.
        if (groups == 0 || uint64_t(table) + 2ull * groups > size) {
            r.problems.push_back(name + ": path group table does not fit");
            return;
        }
        for (uint32_t g = 0; g < groups; g++) {
            const uint32_t first = b[table + 2 * g], count = b[table + 2 * g + 1];
            // Entry 0 is the header, so no group may start there. A group with first 3 and count 2
            // uses entries 3 and 4 and needs at least 5 entries. The loop below indexes the
            // entries only while this holds.
            bool ok = first >= 1 && count >= 1 && first + count <= v.entryCount;
            for (uint32_t c = 0; ok && c < count; c++) {
                const uint32_t off = v.entry[first + c];
                ok = off && word(b, off) == CLIPW_MAGIC;
            }
            if (!ok) r.problems.push_back(name + ": path group " + std::to_string(g + 1) + " does not fit");
        }
    }
    r.sceneFiles++;
}

}  // namespace

// Returns the block before packing. The number changes only the model sets, where it varies the
// models and textures; an unknown kind gives an empty block.
PackBytes scenegenSceneBlock(SceneFileKind kind, uint32_t number) {
    switch (kind) {
    case SCENE_FILE_SET: return modelSet(number);
    case SCENE_FILE_DECOR: return decorSet(presWalkOutProps());
    case SCENE_FILE_ANIMS: return animSet();
    case SCENE_FILE_PATHS: return pathSet();
    case SCENE_FILE_CAM_ANIMS: return camAnimSet();
    default: return {};
    }
}

// Lets a caller supply its own objects. They must name meshes in PresMesh order, and both variants
// receive the same list.
PackBytes scenegenDecorBlock(const PropwBlock& objects) { return decorSet(objects); }

// Only the alias files ask taken() and give way to a file that is already there; the scene files
// and the camera animation set are put regardless.
void scenegenFilesBuild(const std::function<void(uint32_t, const PackBytes&)>& put,
                        const std::function<bool(uint32_t)>& taken) {
    for (int set = 0; set < SCENE_ALIAS_SETS; set++) {
        const FileId id = sysMotionExtraFileTable[set];
        if (!kSceneAliasSets[set].count || !id || taken(id)) continue;
        // Goes out as generated, without packBlock, which is the form checkAliasFile reads.
        put(id, motionGenSceneFile(set));
    }
    for (uint32_t n = 0; n < SCENE_FILE_NUMBERS; n++) {
        const SceneFileKind kind = scrSceneFileKind(n);
        if (kind != SCENE_FILE_NONE) put(scrDefaultSceneFiles[n], packBlock(scenegenSceneBlock(kind, n), 1));
    }
    // The match start's camera animation set, outside the scene file table.
    put(SCENE_CAM_ANIM_FILE, packBlock(scenegenSceneBlock(SCENE_FILE_CAM_ANIMS, 0), 1));
}

namespace {

// The crowd's textures as the scene set-up paints them: the three palette
// sources hold every entry it copies from, and each crowd texture is 8-bit
// (all 256 entries are painted) and shows every one of the five colour
// blocks, so each team's colours reach the stands.
struct CrowdTextureNeed {
    uint32_t first, count;
    uint32_t entries;  // the palette entries the painting reads or writes
    bool showsBlocks;
};
constexpr CrowdTextureNeed kCrowdNeeds[] = {
    {FX_TEX_CROWD_PAL_TEAM, 1, 256, false},     // sixteen colours of sixteen entries
    {FX_TEX_CROWD_PAL_NEUTRAL, 1, 192, false},  // ten neutral blocks, seats and concrete
    {FX_TEX_CROWD_PAL_BASE, 1, 64, false},      // skin and hair
    {FX_TEX_CROWD_FIRST, FX_CROWD_TEXTURES, 256, true},
};
// Palette indices fall into blocks of 32: texel 70 belongs to colour block 2. Indices from
// kCrowdBlockTexels up belong to no supporter block and are ignored by the check.
constexpr uint32_t kCrowdBlockEntries = 32, kCrowdBlockTexels = FX_CROWD_BLOCKS * kCrowdBlockEntries;

// A null list leaves the map empty, so every needed texture is reported missing instead of the
// check being skipped.
template <typename Problem>
void checkCrowdTextures(const TexList* list, Problem&& problem) {
    std::map<uint32_t, const void*> byNumber;
    // If a number occurs twice, the later header wins here; checkStadiumFile reports the
    // repetition.
    for (int32_t i = 0; list && i < list->count; i++) byNumber[sysGetWord12(list->headers[i])] = list->headers[i];
    for (const CrowdTextureNeed& need : kCrowdNeeds)
        for (uint32_t number = need.first; number < need.first + need.count; number++) {
            auto it = byNumber.find(number);
            const std::string name = "texture " + std::to_string(number);
            if (it == byNumber.end()) {
                problem(name + " missing");
                continue;
            }
            if (texPaletteCount(it->second) < need.entries) {
                problem(name + " has " + std::to_string(texPaletteCount(it->second)) + " palette entries, the crowd's painting wants " +
                        std::to_string(need.entries));
                continue;
            }
            if (!need.showsBlocks) continue;
            const GameTextureHeader h = texHeaderRead(it->second);
            const uint8_t* px = texGetPixelData(it->second);
            bool shown[FX_CROWD_BLOCKS] = {};
            // Without pixel data the loop does not run, and all the colour blocks are then
            // reported as not shown.
            for (uint32_t k = 0; px && k < uint32_t(h.width) * h.height; k++)
                if (px[k] < kCrowdBlockTexels) shown[px[k] / kCrowdBlockEntries] = true;
            for (int b = 0; b < FX_CROWD_BLOCKS; b++)
                if (!shown[b]) problem(name + " shows no supporter of colour block " + std::to_string(b));
        }
}

// The stadium's main file as the game binds it: its layers, its scene block
// (the stands' collision set with the bounds, the shade map, the spawn
// places, the settings), the boards' collision set and the scene textures
// the nets draw with.
void checkStadiumFile(const PackBytes& file, SceneCheckReport& r) {
    const std::string name = "stadium main file";
    // Must outlive the binding, since the scene slot and the tables handed to the effects point
    // into it.
    PackBytes b;
    if (!unpackStored(file, b)) {
        r.problems.push_back(name + ": stored block does not unpack");
        return;
    }
    // From here on problems are noted without returning, so one run can list several and the
    // clean-up at the end is reached on every path.
    auto problem = [&r, &name](const std::string& what) { r.problems.push_back(name + ": " + what); };
    // The slot's pointer and size have to be set before the bind call, which takes no arguments
    // and works from the global slots.
    mtSceneSlots[SCENE_SLOT_MAIN] = b.data();
    mtSceneSlotSize[SCENE_SLOT_MAIN] = uint32_t(b.size());
    if (mtSceneBindFxSlots() != 1) problem("no layer binds");
    const auto* layers = static_cast<const FxModelGroup*>(fxSceneSlots[FX_SLOT_MAIN_LAYERS]);
    int bound = 0;
    for (uint32_t i = 0; layers && i < layers->count; i++) bound += layers->models[i] != nullptr;
    if (bound < 4) problem("pitch, stands and both goals want 4 layers, " + std::to_string(bound) + " bind");
    FxSceneBlock block{};
    const auto* sceneTable = static_cast<const FxSceneTable*>(fxSceneSlots[FX_SLOT_SCENE_BLOCK]);
    if (!sceneTable || !fxSceneBlockRead(sceneTable->bytes, sceneTable->size, &block)) {
        problem("scene block refused");
    } else {
        // The bounds are looked at only after the stands' collision set is accepted, so a refused
        // set gives one problem and not two.
        const FxSceneTable& c0 = block.table[FX_SCENE_COLLISION0];
        if (!c0.bytes || !fxSetCollisionSet(0, c0.bytes, c0.size)) problem("stands' collision set refused");
        else if (!fxBounds || !fxBounds->valid) problem("no stadium bounds");
        const auto* boards = static_cast<const FxSceneTable*>(fxSceneSlots[FX_SLOT_COLLISION1]);
        if (!boards || !fxSetCollisionSet(1, boards->bytes, boards->size)) problem("boards' collision set refused");
        for (int set : {0, 1})
            for (int l = 0; l < FX_COLLISION_LISTS; l++)
                if (fxCollisionSets[set].count[l] == 0)
                    problem("collision set " + std::to_string(set) + " list " + std::to_string(l) + " has no quads");
        const FxSceneTable& shade = block.table[FX_SCENE_SHADE_MAP];
        if (!fxSetShadeMap(shade.bytes, shade.size)) problem("shade map refused");
        const FxSceneTable& points = block.table[FX_SCENE_POINTS];
        if (!fxSetScenePoints(points.bytes, points.size)) {
            problem("scene points refused");
        } else {
            // Both supporter options are forced to 1 so that the counts below do not depend on the
            // options in force. The old values are put back at the end of this branch, and nothing
            // between may return.
            const uint8_t saved[2] = {fxSceneOptions.supporters[0], fxSceneOptions.supporters[1]};
            fxSceneOptions.supporters[0] = fxSceneOptions.supporters[1] = 1;
            for (int side = 0; side < 2; side++) {
                if (!fxGetSmokeEmitterCount(side)) problem("side " + std::to_string(side) + "'s stand has no smoke places");
                const FxScenePoint* list = nullptr;
                if (fxSceneGetList(side, &list) != 121) problem("side " + std::to_string(side) + "'s banner wants 121 points");
            }
            for (int t = 0; t < FX_SPAWN_TABLES; t++)
                if (!(fxSpawnTableFlags(t) & FX_SPAWN_CROWD)) problem("spawn table " + std::to_string(t) + " has no crowd places");
            if (!fxGetLightCount()) problem("no light sources");
            if (!fxGetExtraQuadWord()) problem("no launch quad");
            fxSceneOptions.supporters[0] = saved[0];
            fxSceneOptions.supporters[1] = saved[1];
        }
        const FxSceneTable& settings = block.table[FX_SCENE_SETTINGS];
        if (!fxSceneSetSettings(settings.bytes, settings.size)) problem("settings refused");
        else if (fxSceneGetFireworkHeight() <= 0) problem("fireworks would burst at their launch");
    }
    // Each scene texture once, the nets' among them.
    std::map<uint32_t, int> seen;
    // The counts serve twice: a number above 1 is a repeated texture, and the later checks look up
    // the numbers that the nets, effects and boards need.
    if (const auto* list = static_cast<const TexList*>(fxSceneSlots[FX_SLOT_TEXLIST1]))
        for (int32_t i = 0; i < list->count; i++) seen[sysGetWord12(list->headers[i])]++;
    for (const auto& [number, times] : seen)
        if (times > 1) problem("texture " + std::to_string(number) + " " + std::to_string(times) + " times");
    // The nets', the corner flag's, the glare's and the smoke's, which the effects draw by number.
    for (uint32_t number : {FX_NET_TEXTURE, FX_NET_FRAME_TEXTURE, FX_CORNER_FLAG_TEXTURE, FX_FLARE_SUN_TEXTURE,
                            FX_FLARE_LIGHT_TEXTURE_A, FX_FLARE_LIGHT_TEXTURE_B, FX_FLARE_CHAIN_TEXTURE,
                            FX_FLARE_RING_TEXTURE, FX_SMOKE_TEXTURE, FX_SMOKE_GLOW_TEXTURE, FX_SMOKE_GREEN_PALETTE})
        if (!seen.count(number)) problem("texture " + std::to_string(number) + " missing");
    for (uint32_t number : celebrationTextureNumbers())
        if (!seen.count(number)) problem("texture " + std::to_string(number) + " missing");
    // The nets' palettes are the scene set-up's, made from the two images.
    for (uint32_t k = 0; k < 4; k++)
        if (seen.count(FX_NET_PALETTE_FIRST + k))
            problem("texture " + std::to_string(FX_NET_PALETTE_FIRST + k) + " is the set-up's to make");
    checkCrowdTextures(static_cast<const TexList*>(fxSceneSlots[FX_SLOT_TEXLIST1]), problem);
    // The advertising boards: their layer's model names each board's
    // material, and each board's advert texture is the scene's.
    const auto* extra = static_cast<const FxModelGroup*>(fxSceneSlots[FX_SLOT_EXTRA_LAYERS]);
    // The count is tested before models[0] is read. When the layer is absent, the material test
    // below is skipped but the boards' textures are still checked.
    const MdlFile* boardModel = extra && extra->count > 0 ? extra->models[0] : nullptr;
    if (!boardModel) problem("no boards' layer (extra object 0)");
    // Sets the global table that fxBoardCount and fxBoardEntry are read from, so it has to precede
    // both.
    fxBoardsSetTable(fxSceneBoardTable.bytes, fxSceneBoardTable.size);
    if (fxBoardCount() == 0) problem("no board table");
    for (int i = 0; i < fxBoardCount(); i++) {
        const std::string board = "board " + std::to_string(i);
        // The material follows from the board's position and the texture from its table entry. Two
        // boards may share an advert, but each needs a material of its own.
        const uint16_t material = uint16_t(FX_BOARD_MATERIAL_FIRST + uint32_t(i));
        // An index at or above the model's texture count means that the material was not found.
        if (boardModel && mdlFindMaterial(boardModel, material) >= mdlGetTextureCount(boardModel->data))
            problem(board + ": the boards' model has no material " + std::to_string(material));
        const uint32_t texture = FX_BOARD_TEXTURE_FIRST + fxBoardEntry(i)->texture;
        if (!seen.count(texture)) problem(board + ": texture " + std::to_string(texture) + " missing");
    }
    // The effects were handed pointers into b, which is destroyed on return, so settings,
    // collision, shade map, points and boards are reset and the slots emptied first.
    fxSceneSetSettings(nullptr, 0);
    fxCollisionReset();
    fxShadeMapReset();
    fxScenePointsReset();
    fxBoardsSetTable(nullptr, 0);
    mtSceneUnbindFxSlots();
    mtSceneSlots[SCENE_SLOT_MAIN] = nullptr;
    mtSceneSlotSize[SCENE_SLOT_MAIN] = 0;
}

// Each stadium group's weather as a match binds it (the main file with the
// group's file +10): rain falls only in the rainy weather, and the pitch is
// wet in rain and snow.
void checkWeatherGroups(const std::map<uint32_t, PackBytes>& files, const PackBytes& mainFile, SceneCheckReport& r) {
    PackBytes main;
    if (!unpackStored(mainFile, main)) return;  // checkStadiumFile names it
    for (uint32_t s = 0; s < SCENE_STADIUMS; s++)
        for (uint32_t light = 0; light < 2; light++)
            for (uint32_t w = 0; w < 3; w++) {
                // The three loops visit six files for each stadium: two lights times three
                // weathers.
                const uint32_t id = mtSceneGroupBase(s, light, w) + 10;
                const std::string name = "stadium group file " + std::to_string(id & 0xffff);
                auto it = files.find(id);
                PackBytes group;
                // A group that is absent or broken is skipped before any slot is set, so there is
                // nothing to undo.
                if (it == files.end() || !unpackStored(it->second, group)) {
                    r.problems.push_back(name + ": missing or does not unpack");
                    continue;
                }
                PackBytes mainCopy = main;  // binding relocates the block in place
                mtSceneSlots[SCENE_SLOT_MAIN] = mainCopy.data();
                mtSceneSlotSize[SCENE_SLOT_MAIN] = uint32_t(mainCopy.size());
                mtSceneSlots[SCENE_SLOT_GROUP10] = group.data();
                mtSceneSlotSize[SCENE_SLOT_GROUP10] = uint32_t(group.size());
                mtSceneBindFxSlots();
                FxSceneBlock block{};
                const auto* table = static_cast<const FxSceneTable*>(fxSceneSlots[FX_SLOT_SCENE_BLOCK]);
                const FxSceneTable* settings = table && fxSceneBlockRead(table->bytes, table->size, &block)
                                                   ? &block.table[FX_SCENE_SETTINGS]
                                                   : nullptr;
                if (!settings || !fxSceneSetSettings(settings->bytes, settings->size)) {
                    r.problems.push_back(name + ": no settings bind");
                } else {
                    // The expected pairs of rain and wet pitch are 0 and 0 for weather 0, 1 and 1
                    // for weather 1, and 0 and 1 for weather 2.
                    if (fxSceneHasWeather() != (w == 1 ? 1 : 0))
                        r.problems.push_back(name + ": weather " + std::to_string(w) + " with falling rain " +
                                             std::to_string(fxSceneHasWeather()));
                    if (fxSceneIsWetPitch() != (w != 0 ? 1 : 0))
                        r.problems.push_back(name + ": weather " + std::to_string(w) + " with a wet pitch " +
                                             std::to_string(fxSceneIsWetPitch()));
                }
                // Undone in every round, because mainCopy and group are destroyed at its end while
                // the settings and slots still refer to them.
                fxSceneSetSettings(nullptr, 0);
                mtSceneUnbindFxSlots();
                mtSceneSlots[SCENE_SLOT_MAIN] = mtSceneSlots[SCENE_SLOT_GROUP10] = nullptr;
                mtSceneSlotSize[SCENE_SLOT_MAIN] = mtSceneSlotSize[SCENE_SLOT_GROUP10] = 0;
            }
}

}  // namespace

// Looks up each expected file by id and reports a missing one as a problem. An alias set needs its
// file here even if scenegenFilesBuild left it out as taken, so the map must hold the whole data
// folder's files and not just the generated ones.
SceneCheckReport scenegenCheckFiles(const std::map<uint32_t, PackBytes>& files) {
    SceneCheckReport r;
    for (int set = 0; set < SCENE_ALIAS_SETS; set++) {
        if (!kSceneAliasSets[set].count) continue;
        auto it = files.find(sysMotionExtraFileTable[set]);
        if (it == files.end()) r.problems.push_back("set " + std::to_string(set) + ": file missing");
        else checkAliasFile(set, it->second, r);
    }
    for (uint32_t n = 0; n < SCENE_FILE_NUMBERS; n++) {
        const SceneFileKind kind = scrSceneFileKind(n);
        if (kind == SCENE_FILE_NONE) continue;
        auto it = files.find(scrDefaultSceneFiles[n]);
        if (it == files.end()) r.problems.push_back("scene file " + std::to_string(n) + ": missing");
        else checkSceneFile("scene file " + std::to_string(n), kind, it->second, r);
    }
    auto it = files.find(SCENE_CAM_ANIM_FILE);
    if (it == files.end()) r.problems.push_back("camera animation set: missing");
    else checkSceneFile("camera animation set", SCENE_FILE_CAM_ANIMS, it->second, r);
    it = files.find(SCENE_MAIN_FILE);
    if (it == files.end()) {
        r.problems.push_back("stadium main file: missing");
    } else {
        checkStadiumFile(it->second, r);
        // Runs second because it returns silently when the main file does not unpack, relying on
        // checkStadiumFile to have reported that.
        checkWeatherGroups(files, it->second, r);
        // The main file is counted whenever it is present, whatever the two checks found.
        r.sceneFiles++;
    }
    return r;
}
