// 2D sprites and sprite groups, their draw back end (the per-frame rebuild
// into 12.4 screen words and the draw through the 3D device), the primitive
// records of line groups, the shared 2D projection, and the 2D device state
// calls of the 3D effects drawn through the sprite device.
//
// A sprite never draws alone: it lives in a group, which owns the one draw
// node and the one update callback of all its members. Setters compare and
// raise dirty bits only on change; the group's update rebuilds only what is
// dirty. Every operation ignores a null object and answers 0 or null for it.
#pragma once
#include <cstdint>

struct TexEntry;
struct DrawNode;
struct UpdateCallback;

struct SprRect {
    float x, y, w, h;
};
struct SprUvRect {
    uint16_t u, v, w, h;  // texels of the bound texture
};
struct SprVec4 {
    float x, y, z, w;
};
// A projected vertex: x and y in 12.4 fixed point with the screen centre at
// 2048, the depth word (larger is nearer), the clamped z.
struct SprScreenWord {
    int32_t x, y, depth, z;
};
struct SprUvWord {
    uint32_t packed;  // ((v & 0x3ff) x 16) << 16 | (u & 0x3ff) x 16
    uint32_t zero;
};

enum : uint8_t {
    SPR_DIRTY_GEOMETRY = 1u << 0,  // sprite: position, corners, scale, rotation; group: position
    SPR_DIRTY_COLOUR = 1u << 1,    // sprite: a corner colour
    SPR_DIRTY_MEMBERS = 1u << 1,   // group: membership (the packet size is recomputed)
    SPR_DIRTY_ALL = 255,
};
enum : uint8_t {
    SPR_DRAW_CULL_BACK = 1u << 0,  // drop the sprite when its corners wind backwards
    SPR_DRAW_DROPPED = 1u << 1,    // dropped this frame (set by the rebuild, cleared by the draw)
};
// Group modes: bit 0 textured, bit 1 a colour per corner; 4 primitive records.
enum : uint32_t {
    SPR_MODE_PLAIN = 0,
    SPR_MODE_TEXTURED = 1u << 0,
    SPR_MODE_CORNER_COLOURS = 1u << 1,
    SPR_MODE_PRIMS = 4,
};

struct SpriteGroup;

struct Sprite2D {
    SpriteGroup* group;
    Sprite2D* prev;
    Sprite2D* next;
    SprVec4 position;
    SprVec4 corners[4];  // top-left, top-right, bottom-left, bottom-right offsets
    SprScreenWord screenCorners[4];
    uint8_t colours[4][4];        // RGBA a corner, 0..255
    uint8_t packetColours[4][4];  // the console-scale copy (alpha 0..128) the rebuild keeps
    TexEntry* texture;
    SprUvWord uv[4];
    uint32_t pivotMode;  // 1: scale and rotate about the corner box's centre
    float scale[4];
    float rotation[3];  // radians about x, y, z
    uint8_t visible;
    uint8_t drawFlags;  // SPR_DRAW_*
    uint8_t dirty;      // SPR_DIRTY_GEOMETRY | SPR_DIRTY_COLOUR
    uint8_t scaled;     // 1 unless the x and y scales are exactly 1.0
    uint8_t rotated;    // 1 unless every rotation is exactly 0.0
};

// The most vertices a primitive record holds: the draw stages at most this many.
constexpr int SPR_PRIM_MOST = 32;
struct Prim2D {
    Prim2D* prev;
    Prim2D* next;
    int32_t count;
    SprVec4 position;
    SprVec4* vertices;
    SprScreenWord* projected;
    uint8_t (*colours)[4];
    uint8_t visible;  // 0 at creation: drawn only once made visible
    uint8_t dirty;    // bit 0 geometry
};

struct SpriteGroup {
    // Members in insertion order. Sprites and primitive records keep lists of
    // their own, so a group whose mode changes never reads one as the other.
    Sprite2D* first;
    Sprite2D* last;
    Prim2D* firstPrim;
    Prim2D* lastPrim;
    UpdateCallback* updateNode;  // none for a manual group
    DrawNode* drawNode;
    uint32_t mode;  // SPR_MODE_*
    SprVec4 position;  // x, y offset every member; z is the sort key, added to each member's z
    uint32_t packetSize;
    uint16_t count;
    uint16_t primVertices;  // sum of the vertex counts given to sprGroupAddPrim
    uint8_t visible;
    uint8_t layer;
    uint8_t dirty;  // SPR_DIRTY_GEOMETRY | SPR_DIRTY_MEMBERS
};

// --- groups ---
SpriteGroup* sprGroupCreate();        // updates and queues itself every frame
SpriteGroup* sprGroupCreateManual();  // its owner updates and queues it
SpriteGroup* sprGroupCreateBase(bool withUpdate);
void sprGroupDestroy(SpriteGroup* group);
Sprite2D* sprGroupAddSprite(SpriteGroup* group);
Sprite2D* sprGroupRemoveSprite(SpriteGroup* group, Sprite2D* sprite);  // the sprite that followed, or 0
// A record of n vertices (fewer than 2 become 2; more than SPR_PRIM_MOST are refused).
Prim2D* sprGroupAddPrim(SpriteGroup* group, int n);
Prim2D* sprGroupRemovePrim(SpriteGroup* group, Prim2D* record);
int sprGroupCount(const SpriteGroup* group);
Sprite2D* sprGroupGetSprite(SpriteGroup* group, int n);
SpriteGroup* sprGroupSetVisible(SpriteGroup* group, int flag);
SpriteGroup* sprGroupSetLayer(SpriteGroup* group, int layer);
int sprGroupGetLayer(const SpriteGroup* group);  // 4 for a null group
void sprGroupSetMode(SpriteGroup* group, uint32_t mode);
void sprGroupSetPosition(SpriteGroup* group, const float xyzw[4]);
void sprGroupGetPosition(const SpriteGroup* group, float out[4]);
void sprGroupSetZ(SpriteGroup* group, float z);
float sprGroupGetZ(const SpriteGroup* group);
void sprGroupSetColour(SpriteGroup* group, const uint8_t rgba[4]);
void sprGroupSetAlpha(SpriteGroup* group, uint8_t alpha);

// --- sprites ---
Sprite2D* sprCreate();  // normally through sprGroupAddSprite
Sprite2D* sprSetVisible(Sprite2D* sprite, int flag);
void sprSetPosition(Sprite2D* sprite, const float xyzw[4]);
void sprSetCornerPosition(Sprite2D* sprite, int n, const float xyzw[4]);
void sprSetCornerPositionArray(Sprite2D* sprite, const SprVec4 corners[4]);
void sprSetCornerPositions(Sprite2D* sprite, const SprRect* rect);
void sprSetScale(Sprite2D* sprite, const float scale[4]);
void sprSetRotation(Sprite2D* sprite, const float rotation[3]);
void sprSetPivotMode(Sprite2D* sprite, uint32_t mode);
Sprite2D* sprSetColour(Sprite2D* sprite, const uint8_t rgba[4]);
void sprSetCornerColour(Sprite2D* sprite, int n, const uint8_t rgba[4]);
void sprSetCornerColours(Sprite2D* sprite, const uint8_t rgba[4][4]);
Sprite2D* sprSetAlpha(Sprite2D* sprite, uint8_t alpha);
void sprSetCornerAlpha(Sprite2D* sprite, int n, uint8_t alpha);
void sprSetUvCorners(Sprite2D* sprite, const uint16_t uv[4][2]);
void sprSetUvRect(Sprite2D* sprite, const SprUvRect* rect);
void sprSetUvNormalized(Sprite2D* sprite, const float uvw[4][3]);  // needs a bound texture
void sprSetTexture(Sprite2D* sprite, TexEntry* texture);            // binds it over the whole texture
void sprGetPosition(const Sprite2D* sprite, float out[4]);
void sprGetCornerPositions(const Sprite2D* sprite, float out[16]);
void sprGetScale(const Sprite2D* sprite, float out[4]);
void sprGetRotation(const Sprite2D* sprite, float out[3]);
void sprGetColour(const Sprite2D* sprite, uint8_t out[4]);
uint8_t sprGetAlpha(const Sprite2D* sprite);
void sprGetUvNormalized(const Sprite2D* sprite, float out[4][3]);  // rounded to five decimals
// The texel coordinates a packed word holds.
uint16_t sprUvWordU(uint32_t packed);
uint16_t sprUvWordV(uint32_t packed);

// --- the draw back end ---
void sprGroupUpdate(void* group);  // the group's update callback
void sprGroupRebuildShown(SpriteGroup* group);
void sprGroupRebuild(SpriteGroup* group);
void sprGroupDraw(void* group);  // the group's draw routine
void sprGroupUpdatePacketSize(SpriteGroup* group);
uint32_t sprGroupPacketSize(uint32_t mode, uint32_t sprites, uint32_t n);
void sprSpriteProject(const SpriteGroup* group, Sprite2D* sprite);
void sprSpriteColourCopy(Sprite2D* sprite);
void sprDrawSpriteQuad(uint32_t mode, Sprite2D* sprite);
void sprGroupDrawSprites(SpriteGroup* group);
void sprGroupDrawPrims(SpriteGroup* group);
uint64_t sprTexEntryNumber(TexEntry* entry);  // refreshes the entry's cached texture number

// Primitive records.
Prim2D* sprPrimAlloc(int n);
Prim2D* sprPrimCreate(int n);  // null above SPR_PRIM_MOST
void sprPrimFree(Prim2D* record);
void sprPrimSetPosition(Prim2D* record, const float xyzw[4]);
void sprPrimSetVertex(Prim2D* record, int i, const float xyzw[4]);
void sprPrimSetVertices(Prim2D* record, int n, const SprVec4* vertices);
void sprPrimSetColour(Prim2D* record, const uint8_t rgba[4]);
void sprPrimSetAlpha(Prim2D* record, uint8_t alpha);
Prim2D* sprPrimSetVisible(Prim2D* record, int flag);

// Projection, shared by every 2D draw.
void sprProjectPoint(const SprVec4* point, SprScreenWord* out);
void sprProjectTranslate(SprScreenWord* out, const SprVec4* vertices, const SprVec4* offset, int n);
void sprProjectTransform(SprScreenWord* out, const SprVec4* vertices, const SprVec4* offset, const float* scale,
                         const float* rotation, int n);
// Vertices of three i16 {x, y, z}, x and y in 1/16 units.
void sprProjectTranslateI16(SprScreenWord* out, const int16_t (*vertices)[3], const SprVec4* offset, int n);
void sprProjectTransformI16(SprScreenWord* out, const int16_t (*vertices)[3], const SprVec4* offset,
                            const float* scale, const float* rotation, int n);
void sprUvFromI16(float (*out)[2], const int16_t (*uv)[2], const float* offset, int n);  // 4.12 fixed point
void sprGetDepthExtent(float out[2]);  // nearest, farthest clamped z of the last batch
int sprIsBackFacing(const SprScreenWord* projected, int sense);
void sprSetYScale(float yScale);
float sprGetYScale();
void sprSetUvRounding(int mode);  // changes nothing on the 3D device

// Vertex formats, all pre-transformed (rhw 1).
struct VertexTL {
    float x, y, z, rhw;
    uint32_t diffuse;  // 0xAARRGGBB
    float u, v;
};
struct VertexTLColour {
    float x, y, z, rhw;
    uint32_t diffuse;
};
struct VertexTLTex {
    float x, y, z, rhw;
    float u, v;
};
static_assert(sizeof(VertexTL) == 28 && sizeof(VertexTLColour) == 20 && sizeof(VertexTLTex) == 24,
              "the device strides");
uint32_t sprColourToDevice(const uint8_t rgba[4]);  // A << 24 | R << 16 | G << 8 | B

// What the back end asked of the device, in order, for the tests: the first
// SPR_DRAW_TRACE calls after a reset are kept, every call is counted.
enum : uint8_t { SPR_CALL_TEXTURE = 1, SPR_CALL_DRAW };
struct SprDrawCall {
    uint8_t op;
    uint32_t a;  // texture: the number bound, 0 none; draw: the primitive type
    uint32_t b;  // draw: the primitive count
    uint32_t c;  // draw: the stride
};
constexpr int SPR_DRAW_TRACE = 256;
int sprDrawTraceCount();
SprDrawCall sprDrawTraceAt(int i);
void sprDrawTraceReset();

// Live groups, for the tests; the reset forgets the count and the y scale.
int sprGroupLiveCount();
void sprSpriteReset();

// --- the 2D device state of the 3D effects ---
void sprDevResetState();
void sprDevBeginDraw();
