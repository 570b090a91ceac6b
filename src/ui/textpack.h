// Text packs: compressed groups of texts found by 32-bit text id, shared
// between the packs that carry the same group; the one bounded formatter for
// pack texts used as formats; the clamp of the language index to a table.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/file.h"

// High 16 bits the group number, low 16 bits the item within the group.
using TextId = uint32_t;
constexpr uint16_t textIdGroup(TextId id) { return static_cast<uint16_t>(id >> 16); }
constexpr uint16_t textIdItem(TextId id) { return static_cast<uint16_t>(id & 0xffff); }

// One entry of a group file, as it lies in the file.
struct ResEntry {
    uint16_t item;
    uint16_t altItem;  // the shorter form of the same text, 0 = none
    uint32_t unread4;
    uint32_t dataOffset;  // from the group file's start
};
static_assert(sizeof(ResEntry) == 12, "a group entry");
constexpr uint32_t RES_GROUP_HEADER_BYTES = 8;

constexpr int RES_PACKS = 64;
constexpr int RES_GROUPS = 256;
constexpr int RES_PACK_GROUPS = 64;  // groups one pack may carry

// One distinct group number in memory, held by refCount registered packs.
struct ResGroup {
    uint8_t refCount;  // 0: the slot is free
    uint8_t* data;     // the unpacked group file
    uint32_t size;
    int16_t prev, next;  // the group list, -1 ends it
};

struct ResPack {
    FileId packId;
    int32_t groupCount;
    int16_t groups[RES_PACK_GROUPS];  // group slots in file order, -1 for an empty table entry
    int16_t prev, next;               // the pack list in registration order, -1 ends it
    uint8_t used;
};

// Registers a pack file of size bytes under the file id, its groups unpacked
// into new blocks of the heap. Null (nothing kept) when the file or one of its
// groups is damaged, a pool is full, or the heap cannot supply a block. The
// file itself is left to the caller.
ResPack* sprResPackRegister(FileId id, const void* file, uint32_t size, int heap);
// Unregisters and frees a registered pack; nothing when it is not registered.
void sprResPackDrop(FileId id);
ResPack* sprResPackRegistered(FileId id);
// Requests the pack's load into heaps[0], its groups going to heaps[1]; a
// registered pack is answered at once (1). Otherwise what the request answers.
int sprResPackLoadIn(FileId id, const int heaps[2]);
void sprResPackOnLoad(FileDone* done);  // load-done: registers, frees the file
// Requests the pack's load with the current heap for the file and its groups;
// the pack is there once the load is done (see sprResPackFind).
void sprResPackLoad(FileId id);
// Unregisters and frees the pack; nothing when it is not registered.
void sprResPackUnload(FileId id);
ResPack* sprResPackFind(FileId id);  // the registered pack, or null

ResPack* sprResPackFindByTextId(TextId id);
const ResEntry* sprResPackFindEntry(const ResPack* pack, TextId id);
const char* sprResPackGetText(const ResPack* pack, TextId id);
const char* sprTextGet(TextId id);
// The text id of an entry's shorter alternative, 0 when it has none.
TextId sprTextAltId(TextId id);
void sprResPackReset();

// Formats a pack text used as a format into out (room for outSize bytes,
// always terminated when outSize > 0): %d takes the next of the nInts
// integers, %s the next of the nStrs strings (a null one prints nothing), %%
// is one %; every other % sequence, and a %d or %s past the arguments given,
// is copied as it stands. Answers the length written.
size_t sprTextFormat(char* out, size_t outSize, const char* format, const int32_t* ints, int nInts,
                     const char* const* strs, int nStrs);
// The row of a per-language table of rows rows for a language index: the
// last row for an index past the table, row 0 for a table without rows.
int sprLangRow(uint32_t language, int rows);
