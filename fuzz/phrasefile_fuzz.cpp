// Feeds arbitrary bytes to the commentary's phrase-file loader: a file it
// holds must let every group be looked up and every tree walked to its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "commentary/phrases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);  // exactly the input's size
    if (!cmtPhraseFileLoad(file.empty() ? nullptr : file.data(), file.size())) return 0;
    // Walk every group's tree; a loaded file has no cycles, so the walk's
    // steps are bounded by the node count times the item count.
    const uint64_t bound = uint64_t(cmtPhrases.nodeCount + 1) * (cmtPhrases.itemCount + 1);
    for (uint32_t l = 0; l < 9; l++)
        for (uint32_t g = 0; g < PHRASE_GROUPS; g++) {
            const PhraseNodeRec* root = cmtGroupLookup(l, g);
            if (!root) continue;
            static uint32_t stack[CMT_PHRASE_NODES + 1];
            uint32_t depth = 0;
            uint64_t steps = 0;
            stack[depth++] = uint32_t(root - cmtPhrases.nodes);
            while (depth > 0) {
                if (++steps > bound) __builtin_trap();
                const PhraseNodeRec& n = cmtPhrases.nodes[stack[--depth]];
                if ((n.flags >> PHRASE_KIND_SHIFT & 3) == PHRASE_KIND_LEAF) {
                    for (uint32_t k = 0; k < n.count; k++)
                        if (cmtPhrases.items[n.firstItem + k] >= cmtPhrases.lineCount) __builtin_trap();
                    continue;
                }
                for (uint32_t k = 0; k < n.count && depth < CMT_PHRASE_NODES; k++) stack[depth++] = cmtPhrases.items[n.firstItem + k];
            }
        }
    cmtPhraseFileUnload();
    return 0;
}
