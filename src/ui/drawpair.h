// Pairs of draw-state nodes that change a state for everything drawn between
// two depths: clip regions (a scissor rectangle) and draw-mode pairs (the
// depth test always passing), and single filter nodes.
#pragma once
#include <cstdint>

struct DrawStateNode;

struct MnClip {
    DrawStateNode* setNode;    // at z1: the scissor rectangle
    DrawStateNode* resetNode;  // at z2: the whole screen again
    float rect[4];             // x, y, w, h
    float z1, z2;
};
struct MnDrawModePair {
    DrawStateNode* onNode;   // at z1
    DrawStateNode* offNode;  // at z2
    uint32_t enabled;
};

constexpr uint32_t MN_FILTER_LINEAR = 97;  ///< bilinear magnification and minification
constexpr uint32_t MN_FILTER_POINT = 1;
void mnFilterNodeLinear(DrawStateNode* node, float z);
void mnFilterNodePoint(DrawStateNode* node, float z);

MnClip* mnClipCreate(const float rect[4], float z1, float z2);
struct Layout2D;
struct LayoutDef;
MnClip* mnClipFromLayout(Layout2D* layout, int sequence, uint32_t partA, uint32_t partB);
MnClip* mnClipFromPack(LayoutDef* def, int sequence, uint32_t partA, uint32_t partB);
void mnClipSetRect(MnClip* clip, const float rect[4]);
void mnClipSetPos(MnClip* clip, float x, float y);
void mnClipEnable(MnClip* clip, int on);
void mnClipSetDrawLayer(MnClip* clip, int layer);
void mnClipFree(MnClip* clip);

MnDrawModePair* mnDrawModePairCreate(float z1, float z2);
void mnDrawModePairFree(MnDrawModePair* pair);
void mnDrawModePairSetDepth(MnDrawModePair* pair, float z1, float z2);
int mnDrawModePairOn(MnDrawModePair* pair);   // the previous enabled flag
int mnDrawModePairOff(MnDrawModePair* pair);  // the previous enabled flag
void mnDrawModePairSetDrawLayer(MnDrawModePair* pair, int layer);
