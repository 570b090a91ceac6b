// The compiled phrase file (dat/phrases.bin): the phrase trees of the five
// commentary languages and the 128 x 9 group index, as the phrase compiler
// writes them and the commentary loads them once at start. Little-endian;
// every reference is an index into one of the file's arrays, never a pointer.
//
//   PhraseFileHeader
//   PhraseNodeRec  nodes[nodeCount]   all five sets, set after set
//   PhraseLineRec  lines[lineCount]
//   uint32_t       items[itemCount]   a branch's children (node indexes) or a leaf's lines (line indexes)
//   uint32_t       roots[5][rootCount] per set, the root node of each entry number, or PHRASE_NO_ROOT
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    PHRASE_GROUPS = 128,        ///< phrase-group numbers 0..127
    PHRASE_COLUMNS = 9,         ///< language columns of the group index
    PHRASE_SETS = 5,            ///< languages 0..4 carry phrase trees
    PHRASE_FILE_VERSION = 1,
};
constexpr uint32_t PHRASE_NO_GROUP = 0x7FFFFFFF;  ///< index cell of a group the language lacks
constexpr uint32_t PHRASE_NO_ROOT = 0xFFFFFFFF;   ///< a set without the entry's tree (the start gate skips it)
constexpr uint32_t PHRASE_MAGIC = 0x31524850;     ///< "PHR1"

// One node as PhraseNode holds it, its item list by index.
struct PhraseNodeRec {
    int16_t leadBaseMs, leadRandMs;  ///< delay before a line of this node
    int16_t tailBaseMs, tailRandMs;  ///< pause after it
    uint32_t flags;                  ///< speed, select mode, overlap, condition, kind, spent, levels, side rule
    uint32_t reserved;               ///< 0
    uint8_t current;                 ///< item used last (0)
    uint8_t last;                    ///< no-repeat pick or mode-8 stop index (255)
    uint8_t chance;                  ///< percent
    uint8_t count;                   ///< items
    uint32_t firstItem;              ///< its first entry in items[]
};
static_assert(sizeof(PhraseNodeRec) == 24);

// One playable line as PhraseLine holds it.
struct PhraseLineRec {
    uint32_t layout;        ///< name rule, order, prefix slot, selector, suffix slot
    uint32_t extras;        ///< suffix selector, prefix and suffix chances, side filter
    int16_t gap1Ms, gap2Ms; ///< pauses before the second and third clip
    uint32_t element;       ///< main element: kind in bits 24-31
};
static_assert(sizeof(PhraseLineRec) == 16);

// Where one language's records lie in the arrays.
struct PhraseSetRec {
    uint32_t firstNode, nodeCount;
    uint32_t firstLine, lineCount;
};
static_assert(sizeof(PhraseSetRec) == 16);

struct PhraseFileHeader {
    uint32_t magic;                                   ///< PHRASE_MAGIC
    uint32_t version;                                 ///< PHRASE_FILE_VERSION
    uint32_t nodeCount, lineCount, itemCount;
    uint32_t rootCount;                               ///< entry numbers of columns 0..4
    uint32_t groupIndex[PHRASE_GROUPS][PHRASE_COLUMNS];  ///< entry number or PHRASE_NO_GROUP
    PhraseSetRec sets[PHRASE_SETS];
};
static_assert(sizeof(PhraseFileHeader) == 24 + 4 * PHRASE_GROUPS * PHRASE_COLUMNS + 16 * PHRASE_SETS);

// Node flag fields.
enum : uint32_t {
    PHRASE_SPEED_SHIFT = 0,      ///< bits 0-1: logic once (1), twice (2) per frame
    PHRASE_FIXED_BITS = 7u << 2, ///< bits 2-4, always set
    PHRASE_MODE_SHIFT = 5,       ///< bits 5-8: select mode
    PHRASE_OVERLAP = 1u << 9,    ///< may speak over a busy channel
    PHRASE_COND_SHIFT = 10,      ///< bits 10-23: condition bit
    PHRASE_KIND_SHIFT = 24,      ///< bits 24-25: 1 leaf, 2 branch
    PHRASE_SPENT = 1u << 26,
    PHRASE_LEVEL_SHIFT = 27,     ///< bits 27-29: commentary levels 1..3
    PHRASE_SIDE_SHIFT = 30,      ///< bits 30-31: side rule
    PHRASE_COND_ALWAYS = 16383,
    PHRASE_KIND_LEAF = 1,
    PHRASE_KIND_BRANCH = 2,
};

// Line layout fields.
enum : uint32_t {
    PHRASE_LINE_ON = 3u << 2,   ///< bits 2-3, both set on a line that may be said
    PHRASE_ORDER_SHIFT = 4,     ///< 1 prefix main suffix, 2 prefix suffix main, 3 main prefix suffix
    PHRASE_PREKIND_SHIFT = 6,
    PHRASE_PREARG_SHIFT = 10,
    PHRASE_SELECTOR_SHIFT = 15,
    PHRASE_SUFKIND_SHIFT = 23,
    PHRASE_SUFARG_SHIFT = 27,
    PHRASE_SUFSEL_SHIFT = 0,    ///< extras
    PHRASE_PRECHANCE_SHIFT = 5,
    PHRASE_SUFCHANCE_SHIFT = 12,
    PHRASE_FILTER_SHIFT = 19,
};
