// Blinking arrow layouts (the scroll arrows of lists) and the scroll-arrow
// pair widget: two arrows and two glyph labels that blink in step with every
// other arrow on screen.
#pragma once
#include <cstdint>

struct Layout2D;
struct LayoutDef;
struct Widget2D;

constexpr uint32_t MN_ARROW_DEF = 0x1001A;
constexpr int MN_ARROW_KINDS = 4;     ///< up, down, left, right
constexpr int MN_ARROW_BLINK = 46;    ///< steps of one blink; every arrow shows step (frame mod 46)
constexpr float MN_ARROW_PAIR_HEIGHT = 16.0f;

struct MnArrowPair {
    uint32_t kind;  // 0..3: even the vertical pair, odd the horizontal one
    float x, y, w, h;
    Widget2D* root;
    Widget2D* panel;
    Widget2D* arrowA;
    Widget2D* arrowB;
    Widget2D* glyphA;
    Widget2D* glyphB;
};

LayoutDef* mnArrowDefFind();
void mnArrowDefDestroyInstances();
Layout2D* mnArrowCreate(int kind);
Layout2D* mnArrowCreateAt(int kind, const float position[2]);
Layout2D* mnArrowCreateAtAnchor(int kind, const Layout2D* layout, uint32_t partId);
Widget2D* mnArrowCreateInWidget(Widget2D* parent, int kind);

MnArrowPair* mnArrowPairCreate(int kind, const float rect[4]);
void mnArrowPairFree(MnArrowPair* pair);
void mnArrowPairSetPos(MnArrowPair* pair, const float pos[3]);
void mnArrowPairSetDepth(MnArrowPair* pair, float z);
void mnArrowPairSetDrawLayer(MnArrowPair* pair, int layer);
void mnArrowPairShow(MnArrowPair* pair, int visible);
void mnArrowPairShowArrow(MnArrowPair* pair, int which, int visible);
void mnArrowPairShowGlyph(MnArrowPair* pair, int which, int visible);
void mnArrowPairSetAlpha(MnArrowPair* pair, uint8_t alpha);
void mnArrowPairSetPlay(MnArrowPair* pair, int playState);
void mnArrowPairGetPos(const MnArrowPair* pair, float out[4]);
// Puts a playing arrow on the blink step of the current frame.
void mnArrowInPhase(Layout2D* arrow);

void mnArrowReset();  // forgets the kept definition (tests)
