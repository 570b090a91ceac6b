// Per-object resource caches (model file, texture A, texture B), the resident
// file list, the body-shape block and the file completions the object code
// shares.
#pragma once
#include <cstdint>

#include "render/model.h"
#include "runtime/file.h"

struct EngineObject;

// The body-shape block, with its offsets turned into pointers.
struct ObjBodyShape {
    const float* heightRange;   // h0, h1
    const float* weightLimits;  // lo at h0, hi at h0, lo at h1, hi at h1
    const float* rows;          // width and height rows: three floats per row
    uint32_t rowCount;
    const float* widthRange;    // five floats
    const float* regionRows;    // 18 floats per row
    uint32_t regionRowCount;
    const int8_t* buildRows;    // ten signed bytes per row
    uint32_t buildRowCount;
};
const ObjBodyShape* objBodyShape();

// Mesh i of the model file the object is bound to; null when none (yet).
const MdlFile* objCacheModelMesh(const EngineObject* obj, int i);
// The resident motion file (mesh table A, index 0): its default track starts
// every skeleton; null until loaded.
const void* objResidentMotionFile();

void* objResidentAdd(FileId id);
void* objResidentFind(FileId id);
void objResidentClear();

// ---- Shared with the other object modules --------------------------------

constexpr int OBJ_CACHE_PERSONS = 23;  // person records 0..22 of every cache
constexpr int MDL_CACHE_RECORDS = 4;
constexpr int MDL_MODEL_ROWS = 110;
constexpr int MDL_CACHE_MESHES = 5;
constexpr uint32_t MDL_CACHE_BLOCK_BYTES = 814336;   // person records 0..2
constexpr uint32_t MDL_CACHE_RECORD_BYTES = 326656;  // record k starts at k x this
constexpr int TEXA_RECORDS = 26;
constexpr uint32_t TEXA_BUFFER_BYTES = 21312;
constexpr int TEXB_RECORDS = 26;
constexpr uint32_t TEXB_BUFFER_BYTES = 61632;
constexpr int TEXB_PART_RECORDS = 156;
constexpr int TEXB_PARTS = 6;
constexpr int TEXB_DRESS_BYTES = 15;
constexpr FileId TEXB_PART_BASE = 0x10938;  // part keys are kept relative to it
constexpr uint32_t OBJ_RESIDENT_RESERVE = 524288;  // heap 1 must still give this

enum : uint8_t { CACHE_FREE = 0, CACHE_LOADING = 1, CACHE_READY = 2, CACHE_PARKED = 4 };

// Model-file cache.
struct MdlTableRow {
    FileId fileId;
    uint8_t kind;  // 1: persons of this row use record 2
};
extern const MdlTableRow mdlModelTable[MDL_MODEL_ROWS];
struct MdlCacheRecord {
    uint8_t modelId, state, refs, index;
    uint32_t size;
    uint8_t* data;
    MdlFile meshes[MDL_CACHE_MESHES];
    uint32_t serial;  // tells a stale completion from the current load
};
extern MdlCacheRecord mdlCacheRecords[MDL_CACHE_RECORDS];
extern MdlCacheRecord* mdlCacheBinding[35];
extern uint8_t* mdlCacheBlock;

// Texture cache A: head model and face texture.
struct TexARecord {
    FileId fileId;
    uint8_t state, refs, index, variant;
    uint8_t* data;
    uint8_t* large;  // 128 x 64, 8-bit, number 1400 + index
    uint8_t* small;  // 64 x 32, number 1450 + index
    MdlFile head;
    uint32_t serial;
};
extern TexARecord texARecords[TEXA_RECORDS];
extern TexARecord* texABinding[35];
extern uint8_t* texABlock;

// Texture cache B: body data and body texture.
struct TexBRecord {
    uint8_t kind, state, refs, index;
    uint8_t* large;  // 64 x 128, 8-bit, number 2100 + index
    uint8_t* small;  // 32 x 64, number 2150 + index
    FileId fileId;   // kinds 1 and 2
    uint8_t* buffer;
    MdlFile body[2];
    uint16_t partKey[TEXB_PARTS];  // part file ids less TEXB_PART_BASE
    uint8_t dress[TEXB_DRESS_BYTES];
    uint8_t partsFromOther;
    uint8_t partsIn;
    uint32_t serial;
};
struct TexBPart {
    uint32_t fileIndex;  // relative to TEXB_PART_BASE
    uint8_t users;
    uint32_t serial;
};
extern TexBRecord texBRecords[TEXB_RECORDS];
extern TexBRecord* texBBinding[35];
extern TexBPart texBParts[TEXB_PART_RECORDS];
extern TexBPart* texBPending[TEXB_PARTS][TEXB_RECORDS];
extern uint8_t* texBBlock;

// A preloaded pack of stored files, indexed by model id (model files) or by
// part file index (texture B parts); null entries are absent.
struct ObjFilePack {
    uint32_t count;
    const uint8_t* const* files;
    const uint32_t* sizes;
};
void objSetModelPack(const ObjFilePack* pack);
void objSetPartsPack(const ObjFilePack* pack);

// Keys.
FileId texAFileId(const EngineObject* obj, uint8_t* variant);
// The head variant of a person by his dress: kind 0 gives 0, kind 1 (his own
// head) 3, kind 2 the variant table's byte for his side and dress number, any
// other kind 0.
uint8_t texAVariant(const EngineObject* obj);
FileId texBFileId(const EngineObject* obj);  // 0xffffffff for the composed kind 0
FileId texBPartFileId(int side, int part, int number);

// Static data of the game's heads and kits; zero tables change nothing.
extern uint8_t texAAltHeadTable[256];
extern uint8_t texAVariantTable[4][256];      // by side and dress number
extern int16_t texAHeadMarks[16][3];          // the 16 marked head vertices (1/16 units)
extern int16_t texAHeadVariants[3][16][3];    // their positions in variants 0..2

// Body morph: (old, new) position pairs of the morph table for the dress
// bytes; returns the pair count (at most max).
int texBMorphPairs(const uint8_t* table, uint32_t size, const uint8_t dress[TEXB_DRESS_BYTES], int16_t (*oldPos)[3],
                   int16_t (*newPos)[3], int max);
void texBBuildBody(TexBRecord* rec);

// Resident files.
struct ObjResidentNode {
    ObjResidentNode* next;
    FileId fileId;
    void* data;
    uint8_t cancelled;
    uint32_t size;
    uint32_t serial;
};
ObjResidentNode* objResidentHead();
void objResidentLoaded(FileDone* done);
uint32_t objResidentSize(FileId id);
void texAResidentAdd(EngineObject* obj);
void texBResidentAdd(EngineObject* obj);

// Maintenance.
void texAFlush();
void objTouchTextures();
void objTexDrop(uint32_t number, int freeIt);
void objTexDropList(int count, const uint32_t* numbers);
void objSetBlobDrawParam(uint16_t value);
uint16_t objGetBlobDrawParam();

// Start-up packs: mesh tables (whole files in A, each file's entries in B),
// the extra files' total size.
constexpr int OBJ_MESH_TABLE_A = 4;
constexpr int OBJ_MESH_TABLE_B = 32;
const MdlFile* objMeshTableA(int i);
const MdlFile* objMeshTableB(int i);
uint32_t objExtraFilesSize();
// Loads the body-shape block (and its light tables) from a loaded file; 0
// when the file does not hold all six tables.
int objBodyShapeLoad(void* block, uint32_t size);

// A light table of the body-shape file: its records as loaded.
struct ObjLightTable {
    uint32_t count;
    const struct LightSet* sets;
};

// Splits a relocatable block into the blocks its references name: offset and
// length of each (0, 0 for a null reference); returns the reference count
// (at most max), or -1 when the block is not a valid relocatable block.
struct ObjSpan {
    uint32_t offset, length;
};
int objBlockSpans(void* block, uint32_t size, ObjSpan* spans, int max);

// File completions shared by the object code. Caller data: the address of a
// void* to store the data in, then the address of a u32 for its size (may be
// null). fileTexLoaded takes a u32 texture number instead.
void fileStoreBuffer(FileDone* done);
void fileRelocStore(FileDone* done);
void fileRelocRegister(FileDone* done);
void fileTexLoaded(FileDone* done);
struct FileStoreArg {
    void** data;
    uint32_t* size;
};

// Tests: every cache, pack and table back to a fresh start (frees nothing).
void objCacheReset();
void objStartReset();  // the start-up tables only

// Routines of neighbouring modules the caches call (declared by their owners too).
void appCacheFlush();
void appDropBinding(EngineObject* obj, int release);
void lightSetTables(const void* tables, int count);
// count triples of u16 positions in 1/16 units.
void meshReplaceVertices(const MdlFile* file, const uint16_t* oldPos, const uint16_t* newPos, int count);
