// The 2D library's spine: draw nodes queued by depth into four draw layers
// that the draw list sorts and walks each frame, the update pass that runs
// every self-updating object, the 2D screen context with its register
// presets and depth mapping, and draw-state nodes that change render state at
// their place in a layer.
#pragma once
#include <cstdint>

// The walk's packet-buffer state. On the 3D device buffers carry no console
// packets: their sizes only decide when one is submitted.
struct SprPacketState {
    uint32_t bufferSize;  // of the buffer taken last, 0 none
    uint32_t room;        // bytes left in it
    uint32_t taken;       // buffers taken since start-up
    uint32_t submitted;   // buffers submitted since start-up
};
extern SprPacketState sprPacket;

using SprDrawRoutine = void (*)(void* object);

struct DrawNode {
    float sortKey;  // z: larger is farther and drawn earlier
    void* object;
    SprDrawRoutine drawRoutine;
    DrawNode* prev;
    DrawNode* next;
    uint8_t layer;
    uint8_t queued;  // queued this frame
    uint32_t packetSize;
    SprPacketState* packetContext;  // set just before the draw routine runs
};

constexpr int SPR_LAYERS = 4;
struct DrawLayer {
    int32_t count;
    DrawNode* first;
    DrawNode* last;
    int32_t sizedCount;  // the count the sort array was sized for, 0 none held
    int32_t capacity;
    DrawNode** sortArray;
    DrawNode** scratch;  // sortArray + count: the merge's left half
    uint32_t packetTotal;
    uint32_t packetRoom;
};
extern DrawLayer sprDrawLayers[SPR_LAYERS];

DrawNode* sprDrawNodeCreate();  // zero-filled, current heap; null when none
// Frees a node, first taking it out of the layer it is queued in this frame:
// an owner destroyed between its update and the layer's walk must leave no
// freed node behind in the layer's list or sort array.
void sprDrawNodeDestroy(DrawNode* node);
int sprDrawNodeSetRoutine(DrawNode* node, void* object, SprDrawRoutine routine);
void sprDrawNodeSetSize(DrawNode* node, uint32_t packetSize);
// 1 when queued; 0 for a null node, a zero size or a node already queued
// this frame. Layers above 3 mean 3.
int sprDrawNodeQueue(DrawNode* node, int layer, uint32_t packetSize, float sortKey);
int sprDrawNodeQueueLayer0(DrawNode* node, float sortKey);
void sprMemFree(void* p);

// The packet buffer a node of the size needs: 8192 bytes below that, else the
// smallest power of two holding it.
uint32_t sprPacketBufferSize(uint32_t packetSize);
void sprDrawLayerDraw(int layer);
void sprDrawLayer0();  // draw list priority 22
void sprDrawLayer1();  // 28, over the fade
void sprDrawLayer2();  // 17
void sprDrawLayer3();  // 26, over the fade

// --- the update pass ---
using SprUpdateRoutine = void (*)(void* object);
struct UpdateCallback {
    void* object;
    SprUpdateRoutine routine;
    UpdateCallback* prev;
    UpdateCallback* next;
};
UpdateCallback* sprAddUpdateCallback(void* object, SprUpdateRoutine routine);
void sprRemoveUpdateCallback(UpdateCallback* callback);
void sprUpdateListReset();  // start-up: empties the list without freeing
void sprUpdateAll();        // draw list priority 6

// --- the screen context ---
enum : uint32_t {
    SPR_ENABLE_UPDATE = 1u << 0,   // the update pass runs
    SPR_ENABLE_REBUILD = 1u << 1,  // objects rebuild their geometry when dirty
};
void spr2DEnableAll();
uint32_t spr2DGetEnableMask();

struct Screen2D {
    uint16_t width, height;
    float halfWidthI, halfHeightI;
    float widthF, heightF;
    float halfWidth, halfHeight;
    float scaleX, scaleY;
    uint64_t blendWord, clampWord, testWord, depthWord, filterWord, scissorWord;
    int32_t depthMin, depthMax;
    int32_t nearI, farI;
    float depthOffset, depthScale;  // depth = depthOffset + depthScale / z
};
extern Screen2D sprScreen;

// Register presets of every layer walk.
constexpr uint64_t SPR_BLEND_ALPHA = 0x44;      // (source - destination) x source alpha + destination
constexpr uint64_t SPR_CLAMP_BOTH = 5;          // u and v clamped
constexpr uint64_t SPR_TEST_DEFAULT = 0x5000d;  // alpha > 0, depth greater or equal
constexpr uint64_t SPR_DEPTH_NO_WRITES = 0;
constexpr uint64_t SPR_FILTER_BILINEAR = 0x61;  // bit 5: linear magnification
uint64_t sprScissorWord(int left, int top, int right, int bottom);

void sprScreenInit();
// Near = far keeps the last mapping.
void sprScreenUpdateDepth();
void sprScreenApplyPresets();
void sprReset2D();
// Takes every queued node off the four layers without drawing (a frame nobody looks at).
void sprDrawLayersClear();

// --- draw-state nodes ---
enum : uint8_t {
    SPR_STATE_BLEND = 1u << 0,
    SPR_STATE_CLAMP = 1u << 1,
    SPR_STATE_TEST = 1u << 2,
    SPR_STATE_DEPTH = 1u << 3,
    SPR_STATE_FILTER = 1u << 4,
    SPR_STATE_SCISSOR = 1u << 5,
};
constexpr uint32_t SPR_DRAW_STATE_PACKET = 144;
struct DrawStateNode {
    uint64_t blendWord, clampWord, testWord, depthWord, filterWord, scissorWord;
    UpdateCallback* updateNode;
    DrawNode* drawNode;
    float sortKey;
    uint8_t applyMask;
    uint8_t enabled;
    uint8_t layer;
};
DrawStateNode* sprDrawStateCreate();
DrawStateNode* sprDrawStateCreateManual();
DrawStateNode* sprDrawStateCreateBase(bool withUpdate);
void sprDrawStateDestroy(DrawStateNode* node);
void sprDrawStateReset(DrawStateNode* node);
void sprDrawStateSetTest(DrawStateNode* node, uint32_t low, uint32_t high);
void sprDrawStateResetTest(DrawStateNode* node);
void sprDrawStateSetFilter(DrawStateNode* node, uint32_t low, uint32_t high);
void sprDrawStateResetScissor(DrawStateNode* node);
void sprDrawStateSetScissorBox(DrawStateNode* node, const int16_t box[4]);  // left, top, right, bottom
void sprDrawStateSetScissorRect(DrawStateNode* node, const float rect[4]);  // x, y, w, h
void sprDrawStateSetZ(DrawStateNode* node, float z);
void sprDrawStateSetLayer(DrawStateNode* node, int layer);
DrawStateNode* sprDrawStateSetEnabled(DrawStateNode* node, int flag);
void sprDrawStateApply(DrawStateNode* node);
void sprDrawStateDraw(void* node);

// Back to the start-up state without freeing (the heaps are reset with it).
void sprLayersReset();
