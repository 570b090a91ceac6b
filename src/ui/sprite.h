// 2D sprites and sprite groups, and the 2D device state calls of the 3D
// effects drawn through the sprite device.
#pragma once
#include <cstdint>

struct SprRect {
    float x, y, w, h;
};
struct SprUvRect {
    uint16_t u, v, w, h;  // texels of the bound texture
};
struct Sprite {
    uint8_t visible;
    SprRect rect;
    uint8_t colour[4];  // R, G, B, A on all four corners
    void* texture;      // the bound texture, or null
    SprUvRect uv;
};
constexpr int SPR_GROUP_SPRITES = 8;
struct SprGroup {
    uint8_t used;
    uint8_t visible;
    float z;
    int spriteCount;
    Sprite sprites[SPR_GROUP_SPRITES];
};

SprGroup* sprGroupCreate();
void sprGroupDestroy(SprGroup* group);
Sprite* sprGroupAddSprite(SprGroup* group);
Sprite* sprGroupGetSprite(SprGroup* group, int n);
void sprGroupSetZ(SprGroup* group, float z);
SprGroup* sprGroupSetVisible(SprGroup* group, int shown);
void sprSetVisible(Sprite* sprite, int flag);
void sprSetCornerPositions(Sprite* sprite, const SprRect* rect);
void sprSetColour(Sprite* sprite, const uint8_t* rgba);
// Binds a registered texture; the source rectangle becomes the whole texture.
void sprSetTexture(Sprite* sprite, void* texture);
void sprSetUvRect(Sprite* sprite, const SprUvRect* rect);

void sprDevResetState();
void sprDevBeginDraw();

int sprGroupLiveCount();
void sprSpriteInterimReset();  // tests
