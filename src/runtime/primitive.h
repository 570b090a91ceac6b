// Primitive drawing on the device: the game's vertex records into the
// device's dynamic buffers, world transform by coordinate mode, and draw calls.
#pragma once
#include <cstdint>

// The game's vertex record, as the device receives it (colour is RGBA here,
// sent to the device as B, G, R, A).
struct GameVertex {
    float x, y, z;
    uint8_t rgba[4];
    float u, v;
};
static_assert(sizeof(GameVertex) == 24);

enum : uint16_t {
    PRIM_KIND_MASK = 0x000f,
    PRIM_KIND_LINES = 2,
    PRIM_KIND_TRIANGLES = 3,
    PRIM_KIND_THIRD = 4,
    PRIM_TEXTURED = 0x0010,
    PRIM_SECOND_FORMAT = 0x0020,
    PRIM_STRIP = 0x0040,
};

struct PrimRecord {
    uint16_t flags;
    uint16_t count;
    uint8_t colour[4];  // R, G, B, A: the texture factor of untextured records
    GameVertex* vertices;
    const uint16_t* indices;  // null when none
};

// A simple shape: position, size and one colour (quads, hexagons, decagons).
struct ShapeRecord {
    float x, y, z;
    float width, height;
    uint8_t colour[4];
};

struct SprDevLayer {
    uint32_t renderFlags;
    uint32_t matchWords[2];
    uint8_t cull;       // 1: cull clockwise for large meshes, else none
    uint8_t coordMode;  // 1 screen, 2 world
    uint8_t blendMode;
    uint8_t fogOn;
    uint8_t fogColour[3];
    float fogNear, fogFar;
    uint32_t fogMode;
    uint32_t vertexFormat;   // 3..6 as chosen by the last record
    uint32_t lastVertices;   // vertices copied for the last draw
    float scale;
    uint32_t scaleWord;
};
extern SprDevLayer sprDevLayer;

void sprDevSetWorld(float x, float y, float z);
void sprDevFillColours(GameVertex* vertices, int kind, const uint8_t* rgba, int n);
int sprDevFillVertices(int n, const GameVertex* vertices);  // copied count, 0 on failure
int sprDevFillIndices(const uint16_t* indices, int n, int* outMax);
int sprDevDrawLines(const PrimRecord* record);
int sprDevDrawTriangles(const PrimRecord* record);
int sprDevDrawThird(const PrimRecord* record);
int sprDevDrawPrimitive(const PrimRecord* record);
int sprDevDrawQuad(const ShapeRecord* shape);
int sprDevDrawHexagon(const ShapeRecord* shape);
int sprDevDrawDecagon(const ShapeRecord* shape);
void sprDevSetScale(float value, uint32_t word);
void sprDevBeginAdditive();
void sprDevSetMatchWords(uint32_t a, uint32_t b);
void sprDevStateTextured();
void sprDevStateUntextured();
void sprDevSetCull(uint8_t cull);
void sprDevSetCoordMode(uint8_t mode);
void sprDevSetFogColour(uint8_t r, uint8_t g, uint8_t b);
void sprDevSetFogMode(uint32_t mode);
void sprDevSetFogRange(float nearZ, float farZ);
void sprDevFogOn();
void sprDevFogOff();
void sprDevRelease();  // frees the dynamic buffers (device release)
void sprDevReset();

// The effects' primitive kit over the draws above.
// A vertex block: strips of entries over shared vertices (nine words each:
// x, y, z, w and five spare), the strip list ended by {65535, 0}.
struct PrimStripEntry {
    uint16_t vertex;
    uint8_t u, v;  // whole texture coordinates, the texture repeating
};
struct PrimStripHeader {
    uint16_t first, count;
};
constexpr uint16_t PRIM_STRIP_END = 65535;
constexpr int PRIM_BLOCK_VERTEX_WORDS = 9;
struct PrimVertexBlock {
    uint32_t vertexCount;
    uint8_t colour[4];  // RGBA, every vertex's
    const float* vertices;
    const PrimStripEntry* entries;
    uint32_t entryCount;
    const PrimStripHeader* strips;
};
// Draws the block's strips (of three entries or more) with wrapping texture
// addressing and the kit's cull choice; the strips drawn. An entry naming a
// vertex past the block, or a strip past the entries, ends the draw there.
int grDrawVertexBlock(const PrimVertexBlock* block);
// Draws a rectangle over the whole back buffer, its corners' RGBA colours
// in the order top-left, bottom-left, top-right, bottom-right, at a console
// depth word (1 far .. 65535 near; with the depth buffer off it is neither
// tested nor written); no culling, no fog, the blend as the caller left it,
// the corners' colours alone. 1 when drawn.
int grDrawScreenRect(const uint8_t colours[4][4], int32_t depth);
// Draws a batch by its kind: 2 lines, 3 a triangle strip, 4 quads (four
// vertices each, drawn as two triangles); 1 when drawn.
enum : uint16_t { PRIM_BATCH_LINES = 2, PRIM_BATCH_STRIP = 3, PRIM_BATCH_QUADS = 4 };
int grDrawBatch(const PrimRecord* batch);
// Binds a texture in the palette of another texture (stage 0, which is
// the kit's only stage); the second also filters linearly.
void grBindTexturePal(int stage, uint32_t texture, uint32_t palette);
void grSetDrawTexturePal(uint32_t texture, uint32_t palette);
// Selects a registered texture (in its own palette) with linear filtering.
void grSetDrawTexture(uint32_t texture);
// A camera-facing quad about a scene point: corners (-w/2, -h/2), (w/2,
// -h/2), (w/2, h/2), (-w/2, h/2), each with its texture coordinates; one
// colour, or one per corner. 1 when drawn.
enum : uint32_t { GR_BILLBOARD_ONE_COLOUR = 1, GR_BILLBOARD_CORNER_COLOURS = 2, GR_BILLBOARD_CENTRE_RIM = 4 };
struct GrBillboard {
    float centre[3];
    float width, height;
    const float (*uv)[2];
    uint32_t flags;
    const uint8_t* colour;  // RGBA, four of them unless one colour
};
int grDrawBillboard(const GrBillboard* b);
// The same square as a ten-vertex fan in one colour: the centre takes the
// texture's (1, 1), the corners (0, 0), the top and bottom edges' midpoints
// (1, 0) and the side edges' (0, 1), so one quarter of a texture fills the
// square mirrored. 1 when drawn.
int grDrawBillboardFan8(const GrBillboard* b);
// The square as a six-vertex fan of four triangles from its centre: the
// texture-coordinate table gives five pairs (the centre, then the corners in
// the quad's order); with GR_BILLBOARD_CENTRE_RIM the colour holds two RGBA
// colours, the centre's and the rim's. 1 when drawn.
int grDrawBillboardFan(const GrBillboard* b);
