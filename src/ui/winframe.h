// Window frames: the animated box behind dialog and message windows, a
// window-frame widget with its fill and a darkening backdrop, fitted to its
// content by one of ten alignments, opened and closed by growing out of a
// small origin rectangle or by fading in place.
#pragma once
#include <cstdint>

#include "ui/sprite.h"

struct Widget2D;

enum : uint8_t { MN_FRAME_CLOSED = 0, MN_FRAME_OPENING = 1, MN_FRAME_CLOSING = 2, MN_FRAME_OPEN = 3 };
constexpr int MN_FRAME_STEPS = 10;  ///< frames of an opening or a closing
constexpr int MN_FRAME_STYLES = 3, MN_FRAME_ORIGINS = 12, MN_FRAME_ALIGNS = 11;
constexpr uint8_t MN_FRAME_BACKDROP_ALPHA = 102;
constexpr SprRect MN_FRAME_DEFAULT_RECT{-177.0f, -184.0f, 354.0f, 368.0f};

struct MnFrameStyle {
    float borderX, borderY;
    float fillX, fillY;
    uint8_t fill[4];
};
extern const MnFrameStyle mnFrameStyles[MN_FRAME_STYLES];

struct MnWindowFrame {
    uint8_t state;
    int8_t counter;
    uint8_t style, origin, align, instant, fillAlpha;
    SprRect rect, fullRect, originRect, shownRect;
    float contentPos[2], contentSize[2], contentWanted[2];
    Widget2D* root;
    Widget2D* frameWidget;
    Widget2D* fillBox;
    Sprite2D* fill;
    SpriteGroup* backdropGroup;
    Sprite2D* backdrop;
};

void mnFrameInit(MnWindowFrame* frame);
void mnFrameFree(MnWindowFrame* frame);
void mnFrameSetDepth(MnWindowFrame* frame, float z);
float mnFrameGetDepth(const MnWindowFrame* frame);
void mnFrameSetDrawLayer(MnWindowFrame* frame, int layer);
void mnFrameShow(MnWindowFrame* frame, int visible);
void mnFrameShowBackdrop(MnWindowFrame* frame, int visible);
void mnFrameSetInstant(MnWindowFrame* frame, int on);
void mnFrameSetStyle(MnWindowFrame* frame, int n);
void mnFrameSetOrigin(MnWindowFrame* frame, int n);
void mnFrameSetAlign(MnWindowFrame* frame, int n);
int mnFrameGetStyle(const MnWindowFrame* frame);
void mnFrameSetRect(MnWindowFrame* frame, const SprRect* rect);
void mnFrameSetOriginRect(MnWindowFrame* frame, const SprRect* rect);
void mnFrameSetContentSize(MnWindowFrame* frame, const float size[2]);
void mnFrameLayout(MnWindowFrame* frame);
int mnFrameOpenGrow(MnWindowFrame* frame);
int mnFrameCloseShrink(MnWindowFrame* frame);
int mnFrameOpenFade(MnWindowFrame* frame);
int mnFrameCloseFade(MnWindowFrame* frame);
SprRect* mnDlgFrameGetRect(const MnWindowFrame* frame, SprRect* out);
SprRect* mnFrameGetShownRect(const MnWindowFrame* frame, SprRect* out);
SprRect* mnFrameGetContentRect(const MnWindowFrame* frame, int local, SprRect* out);
SprRect* mnFrameGetBarRect(const MnWindowFrame* frame, int local, SprRect* out);
float* mnFrameGetMaxContent(const MnWindowFrame* frame, float out[2]);
float mnFrameGetWantedHeight(const MnWindowFrame* frame);
int mnFrameIsOverflowing(const MnWindowFrame* frame);
int mnFrameGetFillAlpha(const MnWindowFrame* frame);
int mnFrameIsShown(const MnWindowFrame* frame);
