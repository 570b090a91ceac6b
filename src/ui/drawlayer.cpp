// Draw nodes, draw layers, the update pass, the 2D screen context and
// draw-state nodes.
#include "ui/drawlayer.h"
#include "ui/texreg.h"

#include <cstring>

#include "platform/win32/device.h"
#include "render/regwords.h"
#include "render/view/view.h"
#include "runtime/memory.h"
#include "ui/picture.h"
#include "ui/sprite.h"

SprPacketState sprPacket;
DrawLayer sprDrawLayers[SPR_LAYERS];
Screen2D sprScreen;

namespace {

// Sort arrays grow in steps of 24 entries from 26, so a count that moves a
// little keeps its array.
constexpr int32_t kFirstCapacity = 26;
constexpr int32_t kCapacityStep = 24;
// Packet buffers hold at least this many bytes, so most frames need one a layer.
constexpr uint32_t kLeastPacketBuffer = 8192;
constexpr int kLastLayer = SPR_LAYERS - 1;

UpdateCallback* gFirstCallback;
UpdateCallback* gLastCallback;
uint32_t gEnableMask = ~0u;

uint32_t lo(uint64_t w) { return uint32_t(w); }
uint32_t hi(uint64_t w) { return uint32_t(w >> 32); }

// Room for the entries plus half as many again for the merge, and one spare. A count of 17 needs
// 26 and fits the first size; 18 needs 28 and moves up to 50.
int32_t capacityFor(int32_t count) {
    const int32_t need = count + count / 2 + 1;
    int32_t capacity = kFirstCapacity;
    while (capacity < need) capacity += kCapacityStep;
    return capacity;
}

// Descending by key; the left element wins ties so equal keys keep their
// queueing order.
void mergeSort(DrawNode** a, DrawNode** scratch, int32_t n) {
    // Only the left half is copied out, so scratch needs n / 2 entries. Merging writes back into a
    // without overtaking the right half, and right entries left at the end are already in place.
    // Keys 5, 9, 5 become 9, 5, 5 with the first 5 still ahead of the last.
    if (n < 2) return;
    const int32_t half = n / 2;
    mergeSort(a, scratch, half);
    mergeSort(a + half, scratch, n - half);
    std::memcpy(scratch, a, sizeof(DrawNode*) * size_t(half));
    int32_t i = 0, j = half, k = 0;
    while (i < half && j < n) a[k++] = scratch[i]->sortKey >= a[j]->sortKey ? scratch[i++] : a[j++];
    while (i < half) a[k++] = scratch[i++];
}

void submitPacket() {
    // A buffer size of 0 means no buffer is open, so the first call of a layer's walk counts
    // nothing.
    if (sprPacket.bufferSize) sprPacket.submitted++;
    sprPacket.bufferSize = 0;
    sprPacket.room = 0;
}

// Taking the queued mark off each node is what lets it be queued again next frame. The sort array
// is kept for reuse.
void clearList(DrawLayer& l) {
    for (DrawNode* n = l.first; n; n = n->next) n->queued = 0;
    l.count = 0;
    l.first = l.last = nullptr;
    l.packetTotal = 0;
}

void copyScreenWords(DrawStateNode* node) {
    node->blendWord = sprScreen.blendWord;
    node->clampWord = sprScreen.clampWord;
    node->testWord = sprScreen.testWord;
    node->depthWord = sprScreen.depthWord;
    node->filterWord = sprScreen.filterWord;
    node->scissorWord = sprScreen.scissorWord;
}

void drawStateUpdate(void* object) {
    auto* node = static_cast<DrawStateNode*>(object);
    // Draw layers are emptied after drawing, so an enabled state node queues itself again on each
    // update pass.
    if (node->enabled) sprDrawNodeQueue(node->drawNode, node->layer, SPR_DRAW_STATE_PACKET, node->sortKey);
}

}  // namespace

DrawNode* sprDrawNodeCreate() { return static_cast<DrawNode*>(memCalloc(1, sizeof(DrawNode))); }

void sprDrawNodeDestroy(DrawNode* node) {
    if (!node) return;
    // Unlinks the node before freeing it, so the layer's list never keeps a pointer to released
    // memory.
    if (node->queued && node->layer <= kLastLayer) {
        DrawLayer& l = sprDrawLayers[node->layer];
        // Only a node the list really holds: a layer reset empties the lists
        // without touching the nodes' flags.
        DrawNode* n = l.first;
        while (n && n != node) n = n->next;
        if (n) {
            (node->prev ? node->prev->next : l.first) = node->next;
            (node->next ? node->next->prev : l.last) = node->prev;
            l.count--;
            l.packetTotal -= node->packetSize;
            // Destroyed while its layer is being walked: the walk skips it.
            if (l.sortArray)
                for (int32_t i = 0; i < l.sizedCount; i++)
                    if (l.sortArray[i] == node) l.sortArray[i] = nullptr;
        }
    }
    memFree(node);
}

int sprDrawNodeSetRoutine(DrawNode* node, void* object, SprDrawRoutine routine) {
    if (!node || !object || !routine) return 0;
    node->object = object;
    node->drawRoutine = routine;
    return 1;
}

void sprDrawNodeSetSize(DrawNode* node, uint32_t packetSize) {
    if (node) node->packetSize = packetSize;
}

// Appends the node to a layer's list for the coming draw. Out-of-range layers are clamped rather
// than refused, and a result of 0 means the node was null, had no size or was already queued.
// Appending at the tail is what gives the sort its queueing order for equal keys.
int sprDrawNodeQueue(DrawNode* node, int layer, uint32_t packetSize, float sortKey) {
    // A second queueing in one frame would tie the list into a loop.
    if (!node || packetSize == 0 || node->queued) return 0;
    node->sortKey = sortKey;
    node->packetSize = packetSize;
    if (layer > kLastLayer) layer = kLastLayer;
    if (layer < 0) layer = 0;
    DrawLayer& l = sprDrawLayers[layer];
    node->prev = l.last;
    node->next = nullptr;
    if (l.last)
        l.last->next = node;
    else
        l.first = node;
    l.last = node;
    node->layer = uint8_t(layer);
    node->queued = 1;
    l.count++;
    l.packetTotal += packetSize;
    return 1;
}

int sprDrawNodeQueueLayer0(DrawNode* node, float sortKey) {
    // Uses the size stored earlier by sprDrawNodeSetSize; while that is still 0 the node is not
    // queued.
    return node ? sprDrawNodeQueue(node, 0, node->packetSize, sortKey) : 0;
}

void sprMemFree(void* p) { memFreeIfSet(p); }

uint32_t sprPacketBufferSize(uint32_t packetSize) {
    if (packetSize < kLeastPacketBuffer) return kLeastPacketBuffer;
    // Rounds up to a power of two: 8192 stays 8192 and 9000 gives 16384. Counting in 64 bits lets
    // the loop end for sizes above 2^31, where the result is capped to the largest 32-bit value.
    uint64_t size = 2;
    while (size < packetSize) size <<= 1;
    return uint32_t(size > UINT32_MAX ? UINT32_MAX : size);
}

// Draws one layer in a single pass: copy the list into the array, sort by descending key, run each
// node's routine, then empty the list. Nodes therefore last for one draw and must be queued again
// for the next.
void sprDrawLayerDraw(int layer) {
    if (layer < 0 || layer > kLastLayer) return;
    DrawLayer& l = sprDrawLayers[layer];
    if (l.count == 0) {
        // A layer that had nodes before and has none now gives its array back; one that was
        // already empty returns at once.
        if (l.sizedCount) {
            memFreeIfSet(l.sortArray);
            l = DrawLayer{};
        }
        return;
    }
    // The array is looked at again only when the count changed, and replaced only when the
    // capacity step differs or there is none.
    if (l.count != l.sizedCount) {
        l.sizedCount = l.count;
        const int32_t capacity = capacityFor(l.count);
        if (capacity != l.capacity || !l.sortArray) {
            memFreeIfSet(l.sortArray);
            l.sortArray = static_cast<DrawNode**>(memCalloc(size_t(capacity), sizeof(DrawNode*)));
            l.capacity = l.sortArray ? capacity : 0;
        }
    }
    if (!l.sortArray) {
        // No room for the sort: the layer is skipped this frame.
        l.sizedCount = 0;
        clearList(l);
        return;
    }
    // The merge space is the tail of the same allocation, right behind the count entries;
    // capacityFor leaves room for it.
    l.scratch = l.sortArray + l.count;
    int32_t k = 0;
    for (DrawNode* n = l.first; n && k < l.count; n = n->next) l.sortArray[k++] = n;
    mergeSort(l.sortArray, l.scratch, k);

    // Routines in an earlier layer may have changed the render state, so each layer starts again
    // from the screen's presets.
    sprScreenApplyPresets();
    l.packetRoom = 0;
    for (int32_t i = 0; i < k; i++) {
        DrawNode* n = l.sortArray[i];
        if (!n) continue;  // destroyed during the walk
        n->packetContext = &sprPacket;
        // A node's packet is never split: when it does not fit the room left, the open buffer is
        // submitted and a new one started. Three nodes of 3000 bytes leave 5192, then 2192, so the
        // third opens a second buffer of 8192.
        if (l.packetRoom < n->packetSize) {
            submitPacket();
            sprPacket.bufferSize = sprPacketBufferSize(n->packetSize);
            sprPacket.taken++;
            l.packetRoom = sprPacket.bufferSize;
        }
        sprPacket.room = l.packetRoom;
        const uint32_t size = n->packetSize;  // the routine may destroy its own node
        if (n->drawRoutine) n->drawRoutine(n->object);
        l.packetRoom -= size;
    }
    submitPacket();
    // Runs after the last routine, because sprDrawNodeDestroy relies on the list and its queued
    // marks during the walk.
    clearList(l);
}

void sprDrawLayersClear() {
    for (DrawLayer& l : sprDrawLayers) clearList(l);
}
void sprDrawLayer0() { sprDrawLayerDraw(0); }
void sprDrawLayer1() { sprDrawLayerDraw(1); }
void sprDrawLayer2() { sprDrawLayerDraw(2); }
void sprDrawLayer3() { sprDrawLayerDraw(3); }

UpdateCallback* sprAddUpdateCallback(void* object, SprUpdateRoutine routine) {
    if (!object || !routine) return nullptr;
    auto* c = static_cast<UpdateCallback*>(memCalloc(1, sizeof(UpdateCallback)));
    if (!c) return nullptr;
    c->object = object;
    c->routine = routine;
    c->prev = gLastCallback;
    if (gLastCallback)
        gLastCallback->next = c;
    else
        gFirstCallback = c;
    gLastCallback = c;
    return c;
}

void sprRemoveUpdateCallback(UpdateCallback* c) {
    if (!c) return;
    // The list's ends move only when they point at this callback, so removing one left from before
    // sprUpdateListReset does not disturb the list built since.
    if (c->prev)
        c->prev->next = c->next;
    else if (gFirstCallback == c)
        gFirstCallback = c->next;
    if (c->next)
        c->next->prev = c->prev;
    else if (gLastCallback == c)
        gLastCallback = c->prev;
    memFree(c);
}

// Forgets the callbacks without freeing them; their owners still hold them and can remove them
// later.
void sprUpdateListReset() { gFirstCallback = gLastCallback = nullptr; }

void sprUpdateAll() {
    if (!(gEnableMask & SPR_ENABLE_UPDATE)) return;
    if (gFirstCallback) {
        // The depth mapping is refreshed before the callbacks, so they work with this frame's
        // view. The picture release step after them runs even when there are no callbacks.
        sprScreenUpdateDepth();
        for (UpdateCallback* c = gFirstCallback; c;) {
            c->routine(c->object);
            c = c->next;
        }
    }
    sprPictureListReleaseStep();
}

void spr2DEnableAll() { gEnableMask = ~0u; }
uint32_t spr2DGetEnableMask() { return gEnableMask; }

uint64_t sprScissorWord(int left, int top, int right, int bottom) {
    constexpr uint64_t kField = 0x7ff;  // 11 bits a coordinate
    // Packs left, right, top and bottom at bits 0, 16, 32 and 48, which is not the order of the
    // parameters. The mask drops higher bits and does not clamp, so coordinates need to be within
    // 0..2047.
    return (uint64_t(left) & kField) | (uint64_t(right) & kField) << 16 | (uint64_t(top) & kField) << 32 |
           (uint64_t(bottom) & kField) << 48;
}

void sprScreenInit() {
    sprScreen = Screen2D{};
    sprSetYScale(1.0f);
    Screen2D& s = sprScreen;
    s.width = uint16_t(pcGetVirtualWidth());
    s.height = uint16_t(pcGetVirtualHeight());
    // These halves are cut to whole pixels while halfWidth and halfHeight keep the fraction: a
    // width of 641 gives 320 here and 320.5 there. The scissor setters use the whole ones.
    s.halfWidthI = float(s.width >> 1);
    s.halfHeightI = float(s.height >> 1);
    s.widthF = float(s.width);
    s.heightF = float(s.height);
    s.halfWidth = s.widthF * 0.5f;
    s.halfHeight = s.heightF * 0.5f;
    s.scaleX = s.width ? float(s.width) / float(s.width) : 1.0f;
    s.scaleY = s.height ? float(s.height) / float(s.height) : 1.0f;
    s.blendWord = SPR_BLEND_ALPHA;
    s.clampWord = SPR_CLAMP_BOTH;
    s.testWord = SPR_TEST_DEFAULT;
    s.depthWord = SPR_DEPTH_NO_WRITES;
    s.filterWord = SPR_FILTER_BILINEAR;
    // Scissor edges are inclusive, hence the minus 1.
    s.scissorWord = sprScissorWord(0, 0, s.width - 1, s.height - 1);
}

void sprScreenUpdateDepth() {
    Screen2D& s = sprScreen;
    s.depthMin = grView.zMin;
    s.depthMax = grView.zMax;
    s.nearI = int32_t(grView.nearClip);
    s.farI = int32_t(grView.farClip);
    // In doubles: N x F x (B - A) passes 32 bits.
    const double a = s.depthMin, b = s.depthMax, n = s.nearI, f = s.farI, d = f - n;
    if (d == 0) return;  // near = far: the last mapping is kept
    // The pair fits depth = offset + scale / z, with the near plane at depthMax and the far plane
    // at depthMin. For near 10, far 110 and depths 0 to 100, the offset is -10 and the scale 1100:
    // z 10 gives 100 and z 110 gives 0.
    s.depthOffset = float((f * a - n * b) / d);
    s.depthScale = float(n * f * (b - a) / d);
}

void sprScreenApplyPresets() {
    const Screen2D& s = sprScreen;
    grSetBlendReg(lo(s.blendWord), hi(s.blendWord));
    grSetClampReg(lo(s.clampWord), hi(s.clampWord));
    grSetTestReg(lo(s.testWord), hi(s.testWord));
    grDepthWritesOff();
    grSetScissorReg(lo(s.scissorWord), hi(s.scissorWord));
}

void sprReset2D() {
    spr2DEnableAll();
    sprScreenInit();
    sprUpdateListReset();
    sprTexRegistryReset();
    sprTexPacksReset();
    sprTexNamesReset();
    sprTexNamesInit(SPR_TEX_RUNTIME_NAMES);
    sprTexNameTableAdd(sprTexBuiltinNames);
}

void sprLayersReset() {
    for (DrawLayer& l : sprDrawLayers) l = DrawLayer{};
    sprPacket = SprPacketState{};
    sprUpdateListReset();
    gEnableMask = ~0u;
    sprScreen = Screen2D{};
}

DrawStateNode* sprDrawStateCreateBase(bool withUpdate) {
    auto* node = static_cast<DrawStateNode*>(memCalloc(1, sizeof(DrawStateNode)));
    if (!node) return nullptr;
    // The node starts with the screen's words but an apply mask of 0, so drawing it changes
    // nothing until a setter or sprDrawStateReset raises bits.
    copyScreenWords(node);
    node->enabled = 1;
    node->layer = 0;
    node->drawNode = sprDrawNodeCreate();
    if (node->drawNode) {
        sprDrawNodeSetRoutine(node->drawNode, node, sprDrawStateDraw);
        sprDrawNodeSetSize(node->drawNode, SPR_DRAW_STATE_PACKET);
    }
    if (withUpdate) node->updateNode = sprAddUpdateCallback(node, drawStateUpdate);
    return node;
}

DrawStateNode* sprDrawStateCreate() { return sprDrawStateCreateBase(true); }
// Without an update callback nothing queues this node by itself; its owner queues the draw node or
// calls sprDrawStateApply.
DrawStateNode* sprDrawStateCreateManual() { return sprDrawStateCreateBase(false); }

void sprDrawStateDestroy(DrawStateNode* node) {
    if (!node) return;
    // The callback goes first so that no update can reach the node again, then its queued draw
    // node. A manual node has a null callback here, which the removal accepts.
    sprRemoveUpdateCallback(node->updateNode);
    sprDrawNodeDestroy(node->drawNode);
    memFree(node);
}

void sprDrawStateReset(DrawStateNode* node) {
    if (!node) return;
    copyScreenWords(node);
    // Marks every word for applying, so drawing the node restores the full set of screen presets.
    node->applyMask = 0xff;
}

void sprDrawStateSetTest(DrawStateNode* node, uint32_t low, uint32_t high) {
    if (!node) return;
    node->testWord = uint64_t(high) << 32 | low;
    node->applyMask |= SPR_STATE_TEST;
}

void sprDrawStateResetTest(DrawStateNode* node) {
    if (!node) return;
    node->testWord = sprScreen.testWord;
    node->applyMask |= SPR_STATE_TEST;
}

void sprDrawStateSetFilter(DrawStateNode* node, uint32_t low, uint32_t high) {
    if (!node) return;
    node->filterWord = uint64_t(high) << 32 | low;
    node->applyMask |= SPR_STATE_FILTER;
}

void sprDrawStateResetScissor(DrawStateNode* node) {
    if (!node) return;
    node->scissorWord = sprScreen.scissorWord;
    node->applyMask |= SPR_STATE_SCISSOR;
}

void sprDrawStateSetScissorBox(DrawStateNode* node, const int16_t box[4]) {
    if (!node || !box) return;
    const int cx = int(sprScreen.halfWidthI), cy = int(sprScreen.halfHeightI);
    // The box is measured from the screen's centre and gives inclusive edges. With halves 320 and
    // 224, the box -100, -50, 99, 49 becomes 220, 174, 419, 273.
    node->scissorWord = sprScissorWord(box[0] + cx, box[1] + cy, box[2] + cx, box[3] + cy);
    node->applyMask |= SPR_STATE_SCISSOR;
}

void sprDrawStateSetScissorRect(DrawStateNode* node, const float rect[4]) {
    if (!node || !rect) return;
    const float cx = sprScreen.halfWidthI, cy = sprScreen.halfHeightI;
    // Takes position and size instead of edges, so 1 is subtracted for the inclusive right and
    // bottom: -100, -50, 200, 100 gives the same 220, 174, 419, 273 with those halves.
    node->scissorWord = sprScissorWord(int(cx + rect[0]), int(cy + rect[1]), int(cx + rect[0] + rect[2] - 1),
                                       int(cy + rect[1] + rect[3] - 1));
    node->applyMask |= SPR_STATE_SCISSOR;
}

void sprDrawStateSetZ(DrawStateNode* node, float z) {
    if (node) node->sortKey = z;
}
void sprDrawStateSetLayer(DrawStateNode* node, int layer) {
    if (node) node->layer = uint8_t(layer);
}
DrawStateNode* sprDrawStateSetEnabled(DrawStateNode* node, int flag) {
    if (node) node->enabled = uint8_t(flag);
    return node;
}

void sprDrawStateApply(DrawStateNode* node) {
    if (!node) return;
    // Only the marked words are sent; the rest of the render state stays as the nodes drawn before
    // left it.
    const uint8_t m = node->applyMask;
    if (m & SPR_STATE_BLEND) grSetBlendReg(lo(node->blendWord), hi(node->blendWord));
    if (m & SPR_STATE_CLAMP) grSetClampReg(lo(node->clampWord), hi(node->clampWord));
    if (m & SPR_STATE_TEST) grSetTestReg(lo(node->testWord), hi(node->testWord));
    // Only bit 5 of the filter word is used, as the choice of linear magnification.
    if (m & SPR_STATE_FILTER) grSetMagFilterLinear((node->filterWord >> 5) & 1);
    // The depth bit can only turn depth writes off; the node's depth word itself is not read.
    if (m & SPR_STATE_DEPTH) grDepthWritesOff();
    if (m & SPR_STATE_SCISSOR) grSetScissorReg(lo(node->scissorWord), hi(node->scissorWord));
}

void sprDrawStateDraw(void* node) { sprDrawStateApply(static_cast<DrawStateNode*>(node)); }
