// The phrase file's loader. Every count, index and range is checked against
// the file and the pools, and the trees are checked free of cycles, so the
// phrase engine's walks always end.
#include "commentary/phrases.h"

#include <cstdio>
#include <cstring>

#include "platform/host/files.h"
#include "platform/host/system.h"
#include "platform/win32/datafolder.h"

CmtPhrases cmtPhrases;
const char* const CMT_PHRASE_FILE = "phrases.bin";

namespace {

bool gRefused;  // the data folder's file was refused: it is not read again, one line said why

uint32_t kindOf(const PhraseNodeRec& n) { return n.flags >> PHRASE_KIND_SHIFT & 3; }

bool nodesValid(const CmtPhrases& p) {
    for (uint32_t i = 0; i < p.nodeCount; i++) {
        const PhraseNodeRec& n = p.nodes[i];
        const uint32_t kind = kindOf(n);
        if (kind != PHRASE_KIND_LEAF && kind != PHRASE_KIND_BRANCH) return false;
        // Subtracting after the first test keeps the unsigned sum from wrapping. With 100 items
        // and firstItem 98, a count of 3 is refused because only 2 remain.
        if (n.firstItem > p.itemCount || n.count > p.itemCount - n.firstItem) return false;
        // Modes 7 and 8 play the item at current: it must be one of the node's.
        if (n.count > 0 && n.current >= n.count) return false;
        // The kind decides which array an item indexes, so the same number can be valid in a
        // branch and out of range in a leaf.
        const uint32_t limit = kind == PHRASE_KIND_BRANCH ? p.nodeCount : p.lineCount;
        for (uint32_t k = 0; k < n.count; k++)
            if (p.items[n.firstItem + k] >= limit) return false;
    }
    return true;
}

// Depth-first over the branches with a colour per node: a child still on
// the path is a cycle.
bool acyclic(const CmtPhrases& p) {
    // Static because they take about 36 KB, so the check is not reentrant. The stack cannot
    // overflow: a node is pushed only when unseen, so at most once.
    static uint8_t colour[CMT_PHRASE_NODES];  // 0 unseen, 1 on the path, 2 done
    static uint32_t stack[CMT_PHRASE_NODES], next[CMT_PHRASE_NODES];
    std::memset(colour, 0, sizeof colour);
    for (uint32_t start = 0; start < p.nodeCount; start++) {
        if (colour[start]) continue;
        uint32_t depth = 0;
        stack[0] = start, next[0] = 0, colour[start] = 1;
        while (true) {
            const uint32_t at = stack[depth];
            const PhraseNodeRec& n = p.nodes[at];
            // A leaf is done at once: its items are line indexes and must not be followed as
            // nodes.
            if (kindOf(n) == PHRASE_KIND_BRANCH && next[depth] < n.count) {
                const uint32_t child = p.items[n.firstItem + next[depth]++];
                // A child already done is fine, so branches may share a subtree: 0 to 1 and 2,
                // both to 3, passes, while a link from 3 back to 0 is refused.
                if (colour[child] == 1) return false;
                if (colour[child] == 0) {
                    colour[child] = 1;
                    stack[++depth] = child, next[depth] = 0;
                }
                continue;
            }
            colour[at] = 2;
            if (depth == 0) break;
            depth--;
        }
    }
    return true;
}

}  // namespace

void cmtPhraseFileUnload() {
    // Only the flag drops; the pools keep their bytes, and cmtGroupLookup returns null until a
    // load succeeds.
    cmtPhrases.loaded = 0;
    gRefused = false;
}

int cmtPhraseFileLoad(const uint8_t* bytes, size_t size) {
    CmtPhrases& p = cmtPhrases;
    // Cleared first and set only at the very end, so a refusal halfway, with the pools already
    // overwritten, leaves nothing in use. Tables held before are lost as well.
    p.loaded = 0;
    PhraseFileHeader h;
    if (!bytes || size < sizeof h) return 0;
    std::memcpy(&h, bytes, sizeof h);
    if (h.magic != PHRASE_MAGIC || h.version != PHRASE_FILE_VERSION) return 0;
    // The counts are bounded before they size any copy into the fixed pools.
    if (h.nodeCount > CMT_PHRASE_NODES || h.lineCount > CMT_PHRASE_LINES || h.itemCount > CMT_PHRASE_ITEMS ||
        h.rootCount > CMT_PHRASE_ROOTS)
        return 0;
    // The size must match exactly, so trailing bytes are refused like missing ones. The header
    // takes 4712 bytes; one node, line, item and root per set add 24, 16, 4 and 20, making 4776.
    const uint64_t want = sizeof h + uint64_t(h.nodeCount) * sizeof(PhraseNodeRec) +
                          uint64_t(h.lineCount) * sizeof(PhraseLineRec) + 4ull * h.itemCount + 4ull * PHRASE_SETS * h.rootCount;
    if (want != size) return 0;
    p.nodeCount = h.nodeCount, p.lineCount = h.lineCount, p.itemCount = h.itemCount, p.rootCount = h.rootCount;
    std::memcpy(p.groupIndex, h.groupIndex, sizeof p.groupIndex);
    std::memcpy(p.sets, h.sets, sizeof p.sets);
    size_t at = sizeof h;
    std::memcpy(p.nodes, bytes + at, sizeof(PhraseNodeRec) * h.nodeCount), at += sizeof(PhraseNodeRec) * h.nodeCount;
    std::memcpy(p.lines, bytes + at, sizeof(PhraseLineRec) * h.lineCount), at += sizeof(PhraseLineRec) * h.lineCount;
    std::memcpy(p.items, bytes + at, 4 * size_t(h.itemCount)), at += 4 * size_t(h.itemCount);
    // The file packs each set's roots rootCount apart, while the pool's rows are CMT_PHRASE_ROOTS
    // wide, so every set is copied to its own row.
    for (int s = 0; s < PHRASE_SETS; s++, at += 4 * size_t(h.rootCount)) std::memcpy(p.roots[s], bytes + at, 4 * size_t(h.rootCount));
    for (const PhraseSetRec& s : p.sets)
        if (s.firstNode > p.nodeCount || s.nodeCount > p.nodeCount - s.firstNode || s.firstLine > p.lineCount ||
            s.lineCount > p.lineCount - s.firstLine)
            return 0;
    for (int s = 0; s < PHRASE_SETS; s++)
        for (uint32_t r = 0; r < p.rootCount; r++)
            if (p.roots[s][r] != PHRASE_NO_ROOT && p.roots[s][r] >= p.nodeCount) return 0;
    // Only the columns that have a phrase set are checked; cmtGroupLookup refuses the other
    // languages before it reads the index.
    for (int g = 0; g < PHRASE_GROUPS; g++)
        for (int c = 0; c < PHRASE_SETS; c++)
            if (p.groupIndex[g][c] != PHRASE_NO_GROUP && p.groupIndex[g][c] >= p.rootCount) return 0;
    // The order matters: acyclic uses the items as node indexes without a range test and relies on
    // nodesValid having passed.
    if (!nodesValid(p) || !acyclic(p)) return 0;
    p.loaded = 1;
    return 1;
}

PhraseNodeRec* cmtGroupLookup(uint32_t language, uint32_t group) {
    const CmtPhrases& p = cmtPhrases;
    // Columns 5..8 keep numberings of their own but no phrase set.
    if (!p.loaded || language >= PHRASE_SETS || group >= PHRASE_GROUPS) return nullptr;
    // Two steps, group to entry number to root node. Neither index is tested for range here, as
    // the loader refused any file where one was out of bounds.
    const uint32_t entry = p.groupIndex[group][language];
    if (entry == PHRASE_NO_GROUP) return nullptr;
    const uint32_t root = p.roots[language][entry];
    return root == PHRASE_NO_ROOT ? nullptr : &cmtPhrases.nodes[root];
}

int cmtPhraseTablesLoad() {
    if (cmtPhrases.loaded) return 1;
    if (gRefused) return 0;
    // Static because of its size, about 320 KB, which is a lot for a call stack.
    static uint8_t bytes[CMT_PHRASE_FILE_MAX];
    char folder[1100], path[1200];
    pcDataFolderPath(folder, sizeof folder);
    std::snprintf(path, sizeof path, "%s%s", folder, CMT_PHRASE_FILE);
    const int64_t size = hostFileReadAll(path, bytes, sizeof bytes);
    // The tests run in this order, so the loader sees only a size that is not negative. Its call
    // here is also what fills the pools.
    const char* why = size == -2 ? "too large for a phrase file" : size < 0 ? "cannot be read"
                      : !cmtPhraseFileLoad(bytes, size_t(size)) ? "not a phrase file the commentary can use" : nullptr;
    if (!why) return 1;
    gRefused = true;
    hostSay("%s: %s; the commentator stays silent", path, why);
    return 0;
}
