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

// The ball's move (from, from + move) against the stadium's surfaces: 0 no
// contact, else the contact type (1 or 2) with the contact point and the
// surface's unit normal.
int fxCollideSegment(float outPoint[3], float outNormal[3], const float from[3], const float move[3]);
// Tests: the contact the stand-in answers (type 0: none).
struct FxInterimContact {
    int type;
    float point[3], normal[3];
};
extern FxInterimContact fxInterimContact;

// The scene renderer's set-up of a match or menu scene: installs the scene's
// collision sets (and with set 0 the stadium's bounds).
void fxSceneSetup();
