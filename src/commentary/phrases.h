// The phrase file as the commentary holds it: loaded once, checked record
// by record, into fixed pools the phrase engine may change (a node's last
// pick, its spent flag), and the group index that finds a group's root.
#pragma once
#include <cstddef>
#include <cstdint>

#include "commentary/phrasefile.h"

enum : uint32_t {
    CMT_PHRASE_NODES = 4096,
    CMT_PHRASE_LINES = 8192,
    CMT_PHRASE_ITEMS = 16384,
    CMT_PHRASE_ROOTS = 1024,  // entry numbers of one set
};
// The largest phrase file the pools hold.
constexpr size_t CMT_PHRASE_FILE_MAX = sizeof(PhraseFileHeader) + CMT_PHRASE_NODES * sizeof(PhraseNodeRec) +
                                       CMT_PHRASE_LINES * sizeof(PhraseLineRec) + 4 * size_t(CMT_PHRASE_ITEMS) +
                                       4 * size_t(PHRASE_SETS) * CMT_PHRASE_ROOTS;

struct CmtPhrases {
    uint32_t loaded;
    uint32_t nodeCount, lineCount, itemCount, rootCount;
    uint32_t groupIndex[PHRASE_GROUPS][PHRASE_COLUMNS];
    PhraseSetRec sets[PHRASE_SETS];
    PhraseNodeRec nodes[CMT_PHRASE_NODES];
    PhraseLineRec lines[CMT_PHRASE_LINES];
    uint32_t items[CMT_PHRASE_ITEMS];
    uint32_t roots[PHRASE_SETS][CMT_PHRASE_ROOTS];
};
extern CmtPhrases cmtPhrases;

// 1 when the bytes are a whole, consistent phrase file (it is then held);
// 0 leaves no phrases loaded.
int cmtPhraseFileLoad(const uint8_t* bytes, size_t size);
void cmtPhraseFileUnload();  // also lets the data folder's file be tried again
// The program's phrase tables: read once for the run from the data folder's
// phrase file, so the nodes' picks and spent flags last from match to match.
// 1 when the tables are held; a missing or damaged file is named once and
// leaves the commentator silent.
int cmtPhraseTablesLoad();
extern const char* const CMT_PHRASE_FILE;  // its name in the data folder
// The root node of a group in a language's set, or null.
PhraseNodeRec* cmtGroupLookup(uint32_t language, uint32_t group);
