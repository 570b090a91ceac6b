// The stadium's collision sets and playing-area bounds: the quads the ball
// bounces off (walls, boards, stands) and the rectangle the stands and boards
// leave free, which the computer players ask before running on toward them.
#pragma once
#include <cstdint>

// The bounds record a stadium scene's first collision set carries: nine i16.
struct FxBoundsRecord {
    int16_t valid;  // 0: the scene has no bounds, nothing is outside
    int16_t minX, minZ, maxX, maxZ;
    int16_t pointFlag;
    int16_t pointX;
    int16_t unused;
    int16_t pointZ;
};
static_assert(sizeof(FxBoundsRecord) == 18);

// A collision quad as the scene file holds it: four corners (x, y, z), then
// the face normal in 4.12 fixed point; the quad is the triangles (c0, c1, c2)
// and (c3, c1, c2).
struct FxCollisionQuad {
    int16_t corner[4][3];
    int16_t normal[3];
};
static_assert(sizeof(FxCollisionQuad) == 30);

enum : int { FX_COLLISION_SLOTS = 3, FX_COLLISION_LISTS = 4 };
// The ball radius the quads are grown by, so its centre is tested as a point.
constexpr float FX_BALL_RADIUS = 28.0f;

// An installed collision set: the block's five words made addresses (the
// block's words stay offsets: an address does not fit a 32-bit word here).
// List 0 serves balls at x < 0, 3 at x >= 0, 2 at z < 0, 1 at z >= 0.
struct FxCollisionSet {
    uint8_t* block;
    uint8_t* list[FX_COLLISION_LISTS];  // i16 count, then the quads
    int16_t count[FX_COLLISION_LISTS];  // each list's quads, as far as the block holds them
    FxBoundsRecord* bounds;
};
extern FxCollisionSet fxCollisionSets[FX_COLLISION_SLOTS];

// The installed scene's bounds record: that of the set in slot 0; none until
// a stadium scene installs its collision sets.
extern const FxBoundsRecord* fxBounds;

// Installs a collision-set block (size bytes) in slot 0, 1 or 2 (another slot:
// the block is still relocated and its quads grown, but stored nowhere) and
// grows every quad of its four lists by the ball's radius. A block whose words
// point past its size is refused (0); 1 when installed. The quads grow in
// place, once: a block that is installed already (in any slot) is not grown
// again, a list two records share grows once, and a quad with an edge of no
// length is dropped from its list.
int fxSetCollisionSet(int slot, void* block, uint32_t size);
void fxCollisionReset();  // no sets, no bounds

// 1 when the point (x, y, z) lies past the bounds; a point on them is inside.
int fxIsOutsideBounds(const float point[3]);
// The bounds' point: (x, z) and 1 when the record has one, else (0, 0) and 0.
int fxGetBoundsPoint(float* outX, float* outZ);

// The ball's move (start, start + move) against the quads of sets 1 and 0
// (the lists of the start's side of each): 0 when nothing is met before the
// move's end, else 1 for a quad of set 1 and 2 for one of set 0, with the
// contact point and the move's unit direction reflected off the quad's face.
int fxCollideSegment(float outPoint[3], float outDir[3], const float start[3], const float move[3]);

// The shade map a stadium scene carries: 30 x 30 cells of 2000 units over x
// and z from -30000 to 30000, each a constant value or a list of triangles
// whose corners carry values (0..65535 for 0..1).
enum : int { FX_SHADE_CELLS_PER_ROW = 30, FX_SHADE_CELLS = 900 };
constexpr float FX_SHADE_EXTENT = 30000.0f, FX_SHADE_CELL_SIZE = 2000.0f;
struct FxShadeCell {
    int16_t triangleCount;  // 0: the cell's value is `constant`
    uint16_t constant;
    uint32_t list;  // offset of the cell's i16 triangle numbers
};
static_assert(sizeof(FxShadeCell) == 8);
struct FxShadeVertex {
    int16_t x, z;
    uint16_t value;
};
static_assert(sizeof(FxShadeVertex) == 6);
// Installs a shade-map block (size bytes: three u32 offsets from its start,
// the cell grid, the triangle table and the vertex table). A block whose
// tables, cell lists, triangle or vertex numbers reach past its size is
// refused (0) and leaves no map installed; 1 when installed. The block is
// read in place and not changed.
int fxSetShadeMap(const void* block, uint32_t size);
void fxShadeMapReset();
// The shade at a ground point, 0..1; 0 outside the map (or with none).
float fxShadeAt(float x, float z);
float fxShadeInverseAt(float x, float z);  // 1 - fxShadeAt

// The scene renderer's set-up of a match or menu scene: installs the scene's
// collision sets (and with set 0 the stadium's bounds).
void fxSceneSetup();
