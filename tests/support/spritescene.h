// The sprite test scene, shared by the golden picture test, the benchmark and
// the c9spritescene tool: sprite groups in modes 0, 1, 2, 3 and 4 over a plain
// background, a 4-bit and an 8-bit paletted texture, corner colours, half
// alpha, a rotation about the centre and a scale, on the 512 x 448 screen.
// Build it once the device exists (the textures upload as they register),
// then draw a frame with c9SpriteSceneFrame.
#pragma once
#include <cstdint>
#include <cstring>

#include "render/texture/texheader.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

constexpr uint32_t C9_SCENE_CHECK_TEXTURE = 41100;     // 4-bit, 16 x 16
constexpr uint32_t C9_SCENE_GRADIENT_TEXTURE = 41101;  // 8-bit, 32 x 32
constexpr int C9_SCENE_GROUPS = 6;

struct C9SpriteScene {
    SpriteGroup* groups[C9_SCENE_GROUPS];
    TexEntry* check;
    TexEntry* gradient;
};

// A 4-bit check of two colours inside a one-texel border, index 0 clear in the corners.
inline TexEntry* c9SceneCheckTexture() {
    void* t = texCreate(nullptr, C9_SCENE_CHECK_TEXTURE, TEXK_4BIT, 16, 16);
    if (!t) return nullptr;
    uint8_t* px = texGetPixelData(t);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
            const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
            const uint8_t index = corner ? 0 : edge ? 3 : uint8_t(1 + ((x / 4 + y / 4) & 1));
            px[y * 8 + x / 2] = uint8_t(px[y * 8 + x / 2] | index << (4 * (x & 1)));
        }
    TexEntry* e = sprTexRegister(t);
    const uint8_t palette[16][4] = {{0, 0, 0, 0}, {250, 250, 250, 255}, {220, 40, 40, 255}, {20, 20, 20, 255}};
    uint8_t all[64] = {};
    std::memcpy(all, palette, sizeof palette);
    sprTexSetPalette(e, all);
    return e;
}

// An 8-bit diagonal ramp through a palette from dark teal to light yellow.
inline TexEntry* c9SceneGradientTexture() {
    void* t = texCreate(nullptr, C9_SCENE_GRADIENT_TEXTURE, TEXK_8BIT, 32, 32);
    if (!t) return nullptr;
    uint8_t* px = texGetPixelData(t);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) px[y * 32 + x] = uint8_t((x + y) * 4);
    TexEntry* e = sprTexRegister(t);
    uint8_t palette[1024];
    for (int i = 0; i < 256; i++) {
        palette[4 * i] = uint8_t(20 + i * 235 / 255);
        palette[4 * i + 1] = uint8_t(90 + i * 150 / 255);
        palette[4 * i + 2] = uint8_t(110 - i * 90 / 255);
        palette[4 * i + 3] = 255;
    }
    sprTexSetPalette(e, palette);
    return e;
}

inline Sprite2D* c9SceneQuad(SpriteGroup* g, float x, float y, float w, float h, const uint8_t rgba[4]) {
    Sprite2D* s = sprGroupAddSprite(g);
    const SprRect r{x, y, w, h};
    sprSetCornerPositions(s, &r);
    sprSetColour(s, rgba);
    return s;
}

// A sprite at its position with corners from (0, 0): the pivot then turns it about its centre.
inline Sprite2D* c9ScenePlaced(SpriteGroup* g, float x, float y, float w, float h, const uint8_t rgba[4]) {
    Sprite2D* s = c9SceneQuad(g, 0, 0, w, h, rgba);
    const float at[4] = {x, y, 0, 0};
    sprSetPosition(s, at);
    sprSetPivotMode(s, 1);
    return s;
}

inline bool c9SpriteSceneBuild(C9SpriteScene* scene) {
    std::memset(scene, 0, sizeof *scene);
    scene->check = c9SceneCheckTexture();
    scene->gradient = c9SceneGradientTexture();
    if (!scene->check || !scene->gradient) return false;
    for (SpriteGroup*& g : scene->groups)
        if (!(g = sprGroupCreate())) return false;
    const uint8_t navy[4] = {24, 34, 70, 255}, white[4] = {255, 255, 255, 255};
    const uint8_t halfGold[4] = {255, 200, 60, 128}, yellow[4] = {255, 230, 40, 255};
    const float turn[3] = {0, 0, 0.5f}, twice[4] = {1.5f, 1.5f, 1, 0};

    // Mode 0: the background, in the layer drawn first and farthest back.
    SpriteGroup* back = scene->groups[0];
    sprGroupSetLayer(back, 2);
    sprGroupSetZ(back, 5000.0f);
    c9SceneQuad(back, -256, -224, 512, 448, navy);
    Sprite2D* band = c9SceneQuad(back, -256, 110, 512, 8, white);
    sprSetTexture(band, scene->gradient);  // mode 0 draws it plain all the same

    // Mode 1: the 4-bit check, plain, tinted at half alpha, and turned about its centre.
    SpriteGroup* checks = scene->groups[1];
    sprGroupSetMode(checks, SPR_MODE_TEXTURED);
    for (int i = 0; i < 2; i++)
        sprSetTexture(c9SceneQuad(checks, -230.0f + 110.0f * float(i), -190, 96, 96, i == 1 ? halfGold : white),
                      scene->check);
    Sprite2D* turned = c9ScenePlaced(checks, -10, -190, 96, 96, white);
    sprSetTexture(turned, scene->check);
    sprSetRotation(turned, turn);

    // Mode 3: the 8-bit ramp under four corner colours, once scaled about its centre.
    SpriteGroup* ramps = scene->groups[2];
    sprGroupSetMode(ramps, SPR_MODE_TEXTURED | SPR_MODE_CORNER_COLOURS);
    const uint8_t corners[4][4] = {{255, 80, 80, 255}, {80, 255, 80, 255}, {80, 80, 255, 255}, {255, 255, 255, 255}};
    Sprite2D* ramp = c9SceneQuad(ramps, 110, -190, 64, 64, white);
    sprSetTexture(ramp, scene->gradient);
    sprSetCornerColours(ramp, corners);
    Sprite2D* grown = c9ScenePlaced(ramps, 200, -170, 40, 40, white);
    sprSetTexture(grown, scene->gradient);
    sprSetCornerColours(grown, corners);
    sprSetScale(grown, twice);

    // Mode 2: plain corner colours, a bar along the bottom.
    SpriteGroup* bar = scene->groups[3];
    sprGroupSetMode(bar, SPR_MODE_CORNER_COLOURS);
    Sprite2D* b = c9SceneQuad(bar, -230, 140, 460, 50, white);
    const uint8_t barCorners[4][4] = {{200, 30, 30, 255}, {30, 30, 200, 255}, {250, 220, 40, 255}, {30, 200, 60, 255}};
    sprSetCornerColours(b, barCorners);

    // Mode 4: a yellow line frame round the middle of the screen.
    SpriteGroup* lines = scene->groups[4];
    sprGroupSetMode(lines, SPR_MODE_PRIMS);
    Prim2D* frame = sprGroupAddPrim(lines, 5);
    const SprVec4 box[5] = {{-230, -40, 0, 0}, {230, -40, 0, 0}, {230, 90, 0, 0}, {-230, 90, 0, 0}, {-230, -40, 0, 0}};
    sprPrimSetVertices(frame, 5, box);
    sprPrimSetColour(frame, yellow);
    sprPrimSetVisible(frame, 1);

    // A group moved as a whole, in front: three checks in a row.
    SpriteGroup* row = scene->groups[5];
    sprGroupSetMode(row, SPR_MODE_TEXTURED);
    sprGroupSetLayer(row, 3);
    const float at[4] = {-150, 0, 0, 0};
    sprGroupSetPosition(row, at);
    for (int i = 0; i < 3; i++) sprSetTexture(c9SceneQuad(row, 100.0f * float(i), -20, 64, 64, white), scene->check);
    return true;
}

// One frame as the draw list runs it: the update pass, then the four layers
// in their draw-list order.
inline void c9SpriteSceneFrame() {
    sprUpdateAll();
    sprDrawLayer2();
    sprDrawLayer0();
    sprDrawLayer3();
    sprDrawLayer1();
}

inline void c9SpriteSceneFree(C9SpriteScene* scene) {
    for (SpriteGroup*& g : scene->groups) {
        sprGroupDestroy(g);
        g = nullptr;
    }
    sprTexRelease(scene->check);
    sprTexRelease(scene->gradient);
    scene->check = scene->gradient = nullptr;
}
