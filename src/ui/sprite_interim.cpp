// Least bodies of sprites, sprite groups and the 2D device state calls until
// the 2D interface is built: groups come from a small pool and keep what they
// are given; nothing is drawn.
#include "ui/sprite.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "runtime/texture.h"

namespace {
constexpr int kGroups = 8;
SprGroup gGroups[kGroups];
}  // namespace

SprGroup* sprGroupCreate() {
    for (SprGroup& g : gGroups)
        if (!g.used) {
            std::memset(&g, 0, sizeof g);
            g.used = 1;
            g.visible = 1;
            return &g;
        }
    return nullptr;
}

void sprGroupDestroy(SprGroup* group) {
    if (group) std::memset(group, 0, sizeof *group);
}

Sprite* sprGroupAddSprite(SprGroup* group) {
    if (!group || group->spriteCount >= SPR_GROUP_SPRITES) return nullptr;
    Sprite* s = &group->sprites[group->spriteCount++];
    std::memset(s, 0, sizeof *s);
    s->visible = 1;
    return s;
}

Sprite* sprGroupGetSprite(SprGroup* group, int n) {
    if (!group || n < 0 || n >= group->spriteCount) return nullptr;
    return &group->sprites[n];
}

void sprGroupSetZ(SprGroup* group, float z) {
    if (group) group->z = z;
}
void sprSetVisible(Sprite* sprite, int flag) {
    if (sprite) sprite->visible = flag ? 1 : 0;
}
void sprSetCornerPositions(Sprite* sprite, const SprRect* rect) {
    if (sprite && rect) sprite->rect = *rect;
}
void sprSetColour(Sprite* sprite, const uint8_t* rgba) {
    if (sprite && rgba) std::memcpy(sprite->colour, rgba, 4);
}

SprGroup* sprGroupSetVisible(SprGroup* group, int shown) {
    if (group) group->visible = shown ? 1 : 0;
    return group;
}
void sprSetTexture(Sprite* sprite, void* texture) {
    if (!sprite) return;
    sprite->texture = texture;
    sprite->uv = texture ? SprUvRect{0, 0, TexGetWidth(texture), TexGetHeight(texture)} : SprUvRect{};
}
void sprSetUvRect(Sprite* sprite, const SprUvRect* rect) {
    if (sprite && rect) sprite->uv = *rect;
}

void sprDevResetState() {}
void sprDevBeginDraw() {
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
}

int sprGroupLiveCount() {
    int n = 0;
    for (const SprGroup& g : gGroups) n += g.used;
    return n;
}

void sprSpriteInterimReset() { std::memset(gGroups, 0, sizeof gGroups); }
