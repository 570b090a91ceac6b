/*
 * Brackets drawing with two draw-state nodes: the first changes a render state at z1 and the
 * second puts it back at z2. A layer is drawn from larger z to smaller, so the state covers what
 * lies between them when z1 is the larger. The clip makers all end in mnClipCreate, which copies
 * the rectangle and depths into its record, and the enable and layer setters treat both nodes
 * alike. A pair owns its two nodes and destroys them with itself.
 */
#include "ui/drawpair.h"

#include "runtime/memory.h"
#include "ui/drawlayer.h"
#include "ui/layout.h"

namespace {
// The depth test word with "always" in place of "greater or equal".
constexpr uint32_t kTestAlways = (uint32_t(SPR_TEST_DEFAULT) | 0x20000u) & ~0x40000u;

// Turns the node on as well, so a filter call brings back a node that was switched off.
void filterNode(DrawStateNode* node, float z, uint32_t filter) {
    if (!node) return;
    sprDrawStateSetZ(node, z);
    sprDrawStateSetFilter(node, filter, 0);
    sprDrawStateSetEnabled(node, 1);
}
}  // namespace

void mnFilterNodeLinear(DrawStateNode* node, float z) { filterNode(node, z, MN_FILTER_LINEAR); }
void mnFilterNodePoint(DrawStateNode* node, float z) { filterNode(node, z, MN_FILTER_POINT); }

MnClip* mnClipCreate(const float rect[4], float z1, float z2) {
    if (!rect) return nullptr;
    auto* c = static_cast<MnClip*>(memCalloc(1, sizeof(MnClip)));
    if (!c) return nullptr;
    c->setNode = sprDrawStateCreate();
    c->resetNode = sprDrawStateCreate();
    if (!c->setNode || !c->resetNode) {
        mnClipFree(c);
        return nullptr;
    }
    // The record keeps its own copy because mnClipSetPos later takes the width and height from it.
    for (int i = 0; i < 4; i++) c->rect[i] = rect[i];
    c->z1 = z1;
    c->z2 = z2;
    sprDrawStateSetScissorRect(c->setNode, c->rect);
    sprDrawStateSetZ(c->setNode, z1);
    sprDrawStateResetScissor(c->resetNode);
    sprDrawStateSetZ(c->resetNode, z2);
    return c;
}

// Leaves the layout switched to the given sequence. Part A gives the rectangle and z1, part B
// gives z2.
MnClip* mnClipFromLayout(Layout2D* layout, int sequence, uint32_t partA, uint32_t partB) {
    if (!layout) return nullptr;
    sprLayoutSetSequence(layout, sequence);
    float rect[4] = {};
    if (!sprLayoutGetPartRect(layout, partA, rect)) return nullptr;
    return mnClipCreate(rect, sprLayoutGetPartZ(layout, partA), sprLayoutGetPartZ(layout, partB));
}

MnClip* mnClipFromPack(LayoutDef* def, int sequence, uint32_t partA, uint32_t partB) {
    Layout2D* l = def ? sprLayoutCreateManual(def) : nullptr;
    if (!l) return nullptr;
    // The clip copies what it needs, so the layout made for measuring can go at once.
    MnClip* c = mnClipFromLayout(l, sequence, partA, partB);
    sprLayoutDestroy(l);
    return c;
}

void mnClipSetRect(MnClip* clip, const float rect[4]) {
    if (!clip || !rect) return;
    for (int i = 0; i < 4; i++) clip->rect[i] = rect[i];
    sprDrawStateSetScissorRect(clip->setNode, clip->rect);
}
void mnClipSetPos(MnClip* clip, float x, float y) {
    if (!clip) return;
    const float r[4] = {x, y, clip->rect[2], clip->rect[3]};
    mnClipSetRect(clip, r);
}
void mnClipEnable(MnClip* clip, int on) {
    if (!clip) return;
    sprDrawStateSetEnabled(clip->setNode, on);
    sprDrawStateSetEnabled(clip->resetNode, on);
}
// The layers are sorted and walked separately, so nodes in different layers would not bracket the
// same drawing.
void mnClipSetDrawLayer(MnClip* clip, int layer) {
    if (!clip) return;
    sprDrawStateSetLayer(clip->setNode, layer);
    sprDrawStateSetLayer(clip->resetNode, layer);
}
void mnClipFree(MnClip* clip) {
    if (!clip) return;
    sprDrawStateDestroy(clip->setNode);
    sprDrawStateDestroy(clip->resetNode);
    memFree(clip);
}

MnDrawModePair* mnDrawModePairCreate(float z1, float z2) {
    auto* p = static_cast<MnDrawModePair*>(memCalloc(1, sizeof(MnDrawModePair)));
    if (!p) return nullptr;
    p->onNode = sprDrawStateCreate();
    p->offNode = sprDrawStateCreate();
    if (!p->onNode || !p->offNode) {
        mnDrawModePairFree(p);
        return nullptr;
    }
    // Changes 0x5000d to 0x3000d.
    sprDrawStateSetTest(p->onNode, kTestAlways, 0);
    sprDrawStateReset(p->offNode);
    mnDrawModePairSetDepth(p, z1, z2);
    return p;
}
void mnDrawModePairFree(MnDrawModePair* pair) {
    if (!pair) return;
    sprDrawStateDestroy(pair->onNode);
    sprDrawStateDestroy(pair->offNode);
    memFree(pair);
}
// Turns the pair on too, even one switched off before; mnDrawModePairCreate gets its starting
// state this way.
void mnDrawModePairSetDepth(MnDrawModePair* pair, float z1, float z2) {
    if (!pair) return;
    sprDrawStateSetZ(pair->onNode, z1);
    sprDrawStateSetZ(pair->offNode, z2);
    mnDrawModePairOn(pair);
}
namespace {
// Returns the flag from before the call, so a caller can later restore what it found.
int setPair(MnDrawModePair* pair, uint32_t on) {
    if (!pair) return 0;
    const int was = int(pair->enabled);
    sprDrawStateSetEnabled(pair->onNode, int(on));
    sprDrawStateSetEnabled(pair->offNode, int(on));
    pair->enabled = on;
    return was;
}
}  // namespace
int mnDrawModePairOn(MnDrawModePair* pair) { return setPair(pair, 1); }
int mnDrawModePairOff(MnDrawModePair* pair) { return setPair(pair, 0); }
void mnDrawModePairSetDrawLayer(MnDrawModePair* pair, int layer) {
    if (!pair) return;
    sprDrawStateSetLayer(pair->onNode, layer);
    sprDrawStateSetLayer(pair->offNode, layer);
}
