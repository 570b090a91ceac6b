/*
 * Checks a block of stadium spawn data once, then answers the crowd effects' questions from it in
 * place. fxSetScenePoints turns the block's offset words into Table views held in gPoints, and the
 * pickers and getters read through those views, so the block must stay alive and writable while
 * installed. Spawn picks keep their round marks in the block's own entries. A second point list is
 * held apart in gSecondList and comes and goes independently. The getters report 0 when nothing is
 * installed, and many also when the side's supporter level is 0.
 */
#include "render/scenepoints.h"

#include <cmath>
#include <cstring>

#include "render/fxgeom.h"
#include "render/scenedata.h"
#include "runtime/fade.h"
#include "runtime/view.h"

uint8_t fxAltListByte;

namespace {

// A list as installed: its count and its first entry inside the block.
struct Table {
    uint32_t count;
    uint8_t* entries;
};

// The pointers in here point into the caller's block; nothing is owned, so clearing the struct
// frees nothing.
struct ScenePoints {
    bool installed;
    Table spawn[FX_SPAWN_TABLES];
    // A byte is enough while the kind bits end at 0x40.
    uint8_t flags[FX_SPAWN_TABLES];  // the OR of each table's kind bits
    Table pointList[FX_POINT_LISTS];
    Table lights;
    uint8_t* extraQuad;  // u32, then the four corners
    Table whole[FX_WHOLE_LISTS];
};
ScenePoints gPoints;
Table gSecondList;  // (x, y, z) points

// Spawn counts by supporter level 0..3.
constexpr int kSmokeByLevel[4] = {0, 2, 4, 6};
constexpr int kCrowdAByLevel[4] = {0, 6, 8, 12};
constexpr int kCrowdBByLevel[4] = {0, 6, 10, 14};

// Which table each of words 0..3 becomes.
constexpr int kTableOfWord[FX_SPAWN_TABLES] = {1, 3, 2, 0};

// Layer space is one fifth of the stadium's units, so the -1.0 limit below stands for y = -5
// there, with y pointing down.
constexpr float kToLayer = 0.2f;
constexpr float kHighestSpawnY = -1.0f;  // layer space: at least 5 units above the ground

// The copy keeps the read valid at any alignment; fxSetScenePoints reads the offset words before
// listAt has tested the block's address.
uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The list at `at`: a u32 count and count entries of `entryBytes`, all in the
// block and 4-aligned (the entries are read as records in place).
bool listAt(uint8_t* b, uint32_t size, uint32_t at, uint32_t entryBytes, Table* out) {
    // Sums are made in 64 bits because an offset such as 0xfffffffc plus 4 would wrap to 0 and
    // pass the size test.
    if ((reinterpret_cast<uintptr_t>(b) + at) % 4 != 0 || uint64_t(at) + 4 > size) return false;
    const uint32_t count = rd32(b + at);
    // The product needs 64 bits too: 0x4000000 entries of 64 bytes come to 2^32, which is 0 in 32
    // bits.
    if (uint64_t(at) + 4 + uint64_t(count) * entryBytes > size) return false;
    *out = Table{count, b + at + 4};
    return true;
}

// No range check here: callers pass a table that passed validTable and an index below its count.
FxSpawnEntry* entryOf(int table, uint32_t i) {
    return reinterpret_cast<FxSpawnEntry*>(gPoints.spawn[table].entries) + i;
}

bool validTable(int table) { return gPoints.installed && table >= 0 && table < FX_SPAWN_TABLES; }

// Table 0 is side 0's stand; every other table belongs to side 1.
int levelOfTable(int table) { return fxSupporterLevel(table == 0 ? 0 : 1); }

// Limits the level to the last column of the four-entry count arrays.
int levelIndex(int side) {
    const int l = fxSupporterLevel(side);
    return l > 3 ? 3 : l;
}

// Blends along c0 to c1 and c2 to c3 with the same u, then between the two results with v. The
// corners therefore run row by row, not round the outline: with c0 (0,0), c1 (4,0), c2 (0,2), c3
// (4,2) and u = v = 0.5 the point is (2,1).
void pointInQuad(const FxSpawnEntry& e, float out[3]) {
    const float u = sysRandomF(1.0f), v = sysRandomF(1.0f);
    for (int a = 0; a < 3; a++) {
        const float p = e.corner[0][a] + (e.corner[1][a] - e.corner[0][a]) * u;
        const float q = e.corner[2][a] + (e.corner[3][a] - e.corner[2][a]) * u;
        out[a] = p + (q - p) * v;
    }
}

// On 0 the output point is left unwritten. The level test comes before the pick, so a side without
// supporters uses up no entry.
int spawnInQuad(float outPoint[3], int table, uint16_t mask, bool levelCounts) {
    if (!validTable(table) || gPoints.spawn[table].count == 0 || !(gPoints.flags[table] & mask)) return 0;
    if (levelCounts && levelOfTable(table) == 0) return 0;
    FxSpawnEntry* e = fxPickSpawnEntry(table, mask);
    if (!e) return 0;
    pointInQuad(*e, outPoint);
    return 1;
}

}  // namespace

// The previous block is dropped before the new one is looked at, so a refusal leaves nothing
// installed rather than the old data.
int fxSetScenePoints(void* block, uint32_t size) {
    gPoints = ScenePoints{};
    auto* b = static_cast<uint8_t*>(block);
    if (!b || size < 4 * FX_POINTS_WORDS) return 0;
    // Filled aside and copied to gPoints only after every list has passed, so no half-checked
    // table becomes visible.
    ScenePoints p{};
    uint32_t word[FX_POINTS_WORDS];
    for (int i = 0; i < FX_POINTS_WORDS; i++) word[i] = rd32(b + 4 * i);
    for (int i = 0; i < FX_SPAWN_TABLES; i++)
        if (!listAt(b, size, word[i], sizeof(FxSpawnEntry), &p.spawn[kTableOfWord[i]])) return 0;
    for (int i = 0; i < FX_POINT_LISTS; i++)
        if (!listAt(b, size, word[4 + i], sizeof(FxScenePoint), &p.pointList[i])) return 0;
    if (!listAt(b, size, word[8], sizeof(FxSceneLight), &p.lights)) return 0;
    // The launch quad: its word and four corners.
    if (word[9] % 4 != 0 || uint64_t(word[9]) + 4 + 48 > size) return 0;
    p.extraQuad = b + word[9];
    for (int i = 0; i < FX_WHOLE_LISTS; i++)
        if (!listAt(b, size, word[10 + i], sizeof(FxScenePoint), &p.whole[i])) return 0;
    p.installed = true;
    // This has to come before the loop below, since entryOf reaches the entries through gPoints.
    gPoints = p;
    for (int t = 0; t < FX_SPAWN_TABLES; t++)
        for (uint32_t i = 0; i < gPoints.spawn[t].count; i++) {
            FxSpawnEntry* e = entryOf(t, i);
            gPoints.flags[t] = uint8_t(gPoints.flags[t] | e->kind);
            // Writes into the caller's block: marks left from an earlier use would otherwise
            // shorten the first round.
            e->used = 0;
        }
    return 1;
}

void fxScenePointsReset() {
    gPoints = ScenePoints{};
    gSecondList = Table{};
}

uint16_t fxSpawnTableFlags(int table) { return validTable(table) ? gPoints.flags[table] : 0; }

// An empty list is accepted with 1, yet fxRandomListPoint then still returns 0. The list is kept
// by pointer and must outlive its use.
int fxSetPointList(const void* list, uint32_t size) {
    gSecondList = Table{};
    if (!list) return 0;
    // Read-only: the entries are copied out, never written.
    return listAt(static_cast<uint8_t*>(const_cast<void*>(list)), size, 0, 12, &gSecondList) ? 1 : 0;
}

int fxRandomListPoint(float out[3]) {
    if (gSecondList.count == 0) return 0;
    // sysRandom takes a 16-bit bound, so points from index 65535 on are never drawn.
    const uint32_t n = gSecondList.count > 0xffff ? 0xffff : gSecondList.count;
    std::memcpy(out, gSecondList.entries + 12 * sysRandom(uint16_t(n)), 12);
    return 1;
}

int fxSupporterLevel(int side) {
    // The options hold side 1's level first.
    return fxSceneOptions.supporters[side == 1 ? 0 : 1];
}
int fxSideHasSupporters(int side) { return fxSupporterLevel(side) != 0 ? 1 : 0; }

// Mask 0 gives a plain random entry and neither reads nor sets the round marks. With a mask, an
// entry qualifies when it shares at least one bit with it.
FxSpawnEntry* fxPickSpawnEntry(int table, uint16_t mask) {
    if (!validTable(table)) return nullptr;
    const uint32_t count = gPoints.spawn[table].count;
    if (count == 0 || (mask != 0 && !(gPoints.flags[table] & mask))) return nullptr;
    const uint32_t r = sysRandom(uint16_t(count > 0xffff ? 0xffff : count));
    if (mask == 0) return entryOf(table, r);
    // Every entry of the kind is handed out once before any is handed out
    // twice: when a walk round the table finds none left, a new round starts.
    for (int round = 0; round < 2; round++) {
        // The walk wraps round: with 5 entries and a start of 3 it visits 3, 4, 0, 1, 2. Entries
        // past the 16-bit start limit are still reached this way.
        for (uint32_t k = 0; k < count; k++) {
            FxSpawnEntry* e = entryOf(table, (r + k) % count);
            if ((e->kind & mask) && !(e->used & mask)) {
                // Marks all bits of the mask, including those the entry's kind lacks.
                e->used = uint16_t(e->used | mask);
                return e;
            }
        }
        // Only this mask's bits are cleared, so the rounds of effects using other bits carry on
        // undisturbed.
        for (uint32_t k = 0; k < count; k++) entryOf(table, k)->used = uint16_t(entryOf(table, k)->used & ~mask);
    }
    return nullptr;  // the flags hold bits of the mask only one entry's kind shares: not reached
}

int fxSpawnPointInQuad(float outPoint[3], int table) { return spawnInQuad(outPoint, table, FX_SPAWN_CROWD, true); }
// The supporter level is not tested here or for large smoke; fxGetSmokeEmitterCount and
// fxHasLargeSmoke give 0 at level 0 instead.
int fxSpawnSmokePointInQuad(float outPoint[3], int table) { return spawnInQuad(outPoint, table, FX_SPAWN_SMOKE, false); }
int fxSpawnLargeSmokePointInQuad(float outPoint[3], int table) {
    return spawnInQuad(outPoint, table, FX_SPAWN_LARGE_SMOKE, false);
}

// outFacing may be null when the caller needs only the point.
int fxSpawnPointOnEdge(float outPoint[3], float outFacing[3], int table, uint16_t mask) {
    if (!validTable(table) || levelOfTable(table) == 0) return 0;
    const FxSpawnEntry* e = fxPickSpawnEntry(table, mask);
    if (!e) return 0;
    if (outFacing) {
        outFacing[0] = e->facingX;
        outFacing[1] = 0.0f;
        outFacing[2] = e->facingZ;
    }
    const float t = sysRandomF(1.0f);
    for (int a = 0; a < 3; a++) outPoint[a] = e->corner[0][a] + (e->corner[1][a] - e->corner[0][a]) * t;
    return 1;
}

// Tries at most one entry from each of two stands. With a nonzero mask, an entry turned down for
// its height or for being off screen still counts as handed out.
int fxSpawnPointOnScreen(const float clipMatrix[16], float outPoint[3], float outDir[3], float dirY, uint16_t mask) {
    float d[3];
    sysViewGetDir(d);
    // The stands the camera looks at.
    const int tables[2] = {d[0] > 0.0f ? 0 : 1, d[2] > 0.0f ? 3 : 2};
    for (int table : tables) {
        float p[3], facing[3];
        if (!fxSpawnPointOnEdge(p, facing, table, mask)) continue;
        // With y down, a point at y = -4 gives -0.8 and is too low, while y = -10 gives -2 and
        // passes.
        if (p[1] * kToLayer > kHighestSpawnY) continue;
        // Layer space mirrors x: (100, -10, 50) becomes (-20, -2, 10). The facing's x is negated
        // below to match.
        const float layer[3] = {p[0] * -kToLayer, p[1] * kToLayer, p[2] * kToLayer};
        if (fxIsPointOffscreen(clipMatrix, layer)) continue;
        std::memcpy(outPoint, layer, sizeof layer);
        outDir[0] = -facing[0];
        outDir[1] = dirY;
        outDir[2] = facing[2];
        // Only an added vertical part calls for rescaling; with dirY 0 the facing keeps its stored
        // length. Facing (1, 0) with dirY 1 becomes about (-0.71, 0.71, 0).
        if (dirY != 0.0f) {
            const float len = std::sqrt(outDir[0] * outDir[0] + outDir[1] * outDir[1] + outDir[2] * outDir[2]);
            for (int a = 0; a < 3; a++) outDir[a] /= len;
        }
        return 1;
    }
    return 0;
}

// Any kind other than 0 counts as kind 1. The supporter level is not tested; fxGetCrowdEffectCount
// covers that.
int fxSpawnCrowdPoint(int kind, int table, float outPoint[3], float* outValue) {
    const FxSpawnEntry* e = fxPickSpawnEntry(table, kind == 0 ? FX_SPAWN_CROWD_A : FX_SPAWN_CROWD_B);
    if (!e) return 0;
    *outValue = e->value;
    pointInQuad(*e, outPoint);
    return 1;
}

// A side's stand is its table: table 0 for side 0, table 1 for side 1.
int fxGetSmokeEmitterCount(int side) {
    const int table = side == 0 ? 0 : 1;
    if (!validTable(table) || !(gPoints.flags[table] & FX_SPAWN_SMOKE)) return 0;
    return kSmokeByLevel[levelIndex(side)];
}

int fxHasLargeSmoke(int side) {
    const int table = side == 0 ? 0 : 1;
    if (fxSupporterLevel(side) == 0 || !validTable(table)) return 0;
    return gPoints.flags[table] & FX_SPAWN_LARGE_SMOKE ? 1 : 0;
}

int fxGetCrowdEffectCount(int kind, int side) {
    const int table = side == 0 ? 0 : 1;
    const uint16_t bit = kind == 0 ? FX_SPAWN_CROWD_A : FX_SPAWN_CROWD_B;
    if (!validTable(table) || !(gPoints.flags[table] & bit)) return 0;
    // At level 2, for example, kind 0 gets 8 and kind 1 gets 10.
    return (kind == 0 ? kCrowdAByLevel : kCrowdBByLevel)[levelIndex(side)];
}

namespace {
// Lists 0..3: kind 0 side 1, kind 0 side 0, kind 1 side 1, kind 1 side 0.
const Table* pointListOf(int kind, int side) {
    if (!gPoints.installed || kind < 0 || kind > 1) return nullptr;
    // Kind 1 with side 0 gives list 3; any side other than 0 is taken as side 1.
    return &gPoints.pointList[2 * kind + (side == 0 ? 1 : 0)];
}
}  // namespace

int fxGetPointListCount(int kind, int side) {
    const Table* t = pointListOf(kind, side);
    if (!t || fxSupporterLevel(side) == 0) return 0;
    // Limited so that a huge count cannot turn negative as an int.
    return int(t->count > 0x7fffffff ? 0x7fffffff : t->count);
}

int fxGetPointListEntry(int kind, int side, int index, float outPos[3], float* outValue) {
    const Table* t = pointListOf(kind, side);
    if (!t || fxSupporterLevel(side) == 0 || index < 0 || uint32_t(index) >= t->count) return 0;
    FxScenePoint p;
    std::memcpy(&p, t->entries + sizeof p * uint32_t(index), sizeof p);
    std::memcpy(outPos, p.pos, sizeof p.pos);
    *outValue = p.value;
    return 1;
}

// The list number doubles as the side whose level gates it. When nothing is installed or that
// level is 0, outEntries stays unwritten; otherwise it points into the block itself.
int fxSceneGetList(int which, const FxScenePoint** outEntries) {
    if (!gPoints.installed || fxSupporterLevel(which) == 0) return 0;
    const Table& t = which == 0 ? gPoints.whole[1] : fxAltListByte ? gPoints.whole[2] : gPoints.whole[0];
    *outEntries = reinterpret_cast<const FxScenePoint*>(t.entries);
    return int(t.count > 0x7fffffff ? 0x7fffffff : t.count);
}

int fxGetLightCount() { return gPoints.installed ? int(gPoints.lights.count > 0x7fffffff ? 0x7fffffff : gPoints.lights.count) : 0; }

int fxGetLight(int index, float outPos[3], uint32_t* outParam, uint16_t* outGroup, uint16_t* outFlare) {
    // With nothing installed the count is 0, so this test refuses every index.
    if (index < 0 || index >= fxGetLightCount()) return 0;
    FxSceneLight l;
    std::memcpy(&l, gPoints.lights.entries + sizeof l * uint32_t(index), sizeof l);
    std::memcpy(outPos, l.pos, sizeof l.pos);
    *outParam = l.param;
    *outGroup = l.group;
    *outFlare = l.flare;
    return 1;
}

// A result of 0 means either no quad or a stored word of 0.
uint32_t fxGetExtraQuadWord() { return gPoints.extraQuad ? rd32(gPoints.extraQuad) : 0; }

void fxRandomPointInExtraQuad(float out[3]) {
    if (!gPoints.extraQuad) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    // A temporary entry lets pointInQuad serve the launch quad too; only its corners are filled,
    // from just past the leading word.
    FxSpawnEntry quad{};
    std::memcpy(quad.corner, gPoints.extraQuad + 4, sizeof quad.corner);
    pointInQuad(quad, out);
}
