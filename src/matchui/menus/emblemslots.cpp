#include "matchui/menus/emblemslots.h"

#include <cstring>

#include "ui/emblem.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

EmblemSlots mmEmblemSlots;

namespace {

constexpr uint32_t kNoTeams[] = {229, 231, 65535};
constexpr uint32_t kGroupMode = 1;  ///< textured sprites
constexpr uint8_t kNormal[4] = {128, 128, 128, 255}, kBright[4] = {255, 255, 255, 255};

Sprite2D* slotAt(int slot) { return slot >= 0 && slot < MM_EMBLEM_SLOTS ? mmEmblemSlots.slots[slot] : nullptr; }
int sizeFlag(int kind) { return kind == EMB_SIZE_BIG ? 1 : 0; }
uint32_t* refOf(int kind, uint32_t team) {
    if (kind < 0 || kind >= MM_EMBLEM_KINDS || team >= uint32_t(MM_EMBLEM_LIST_SIZE)) return nullptr;
    return &mmEmblemSlots.refs[kind * MM_EMBLEM_LIST_SIZE + team];
}

// The team's picture from the list onto the sprite, or the plain texture
// when the list has none.
void setPicture(Sprite2D* s, int kind, uint32_t team, int byTeam) {
    const EmblemList* list = mmEmblemSlots.list;
    SprRect rect{};
    const float(*uvf)[3] = nullptr;
    TexEntry* t = nullptr;
    const uint16_t(*corners)[2] = nullptr;
    if (list && byTeam) {
        t = sprEmblemListGetTeam(list, team, sizeFlag(kind), &uvf, &rect);
        corners = sprEmblemListGetTeamCorners(list, team, sizeFlag(kind), &rect);
    } else if (list) {
        t = sprEmblemListGetByDbId(list, team, sizeFlag(kind), &uvf, &rect);
        const uint32_t number = sprEmblemListGetByDbIdTexNumber(list, team, sizeFlag(kind), &rect);
        corners = number ? sprEmblemListGetCornersByTexture(list, number, &rect) : nullptr;
    }
    if (!t) {
        sprSetTexture(s, sprTexFind(MM_EMBLEM_FALLBACK_TEXTURE));
        return;
    }
    sprSetTexture(s, t);
    if (corners) sprSetUvCorners(s, corners);
    const SprRect size{0.0f, 0.0f, rect.w, rect.h};
    if (rect.w > 0 && rect.h > 0) sprSetCornerPositions(s, &size);
}

}  // namespace

int mmEmblemIsNoTeam(uint32_t team) {
    for (uint32_t t : kNoTeams)
        if (team == t) return 1;
    return 0;
}

EmblemList* mmEmblemSlotsInit() {
    mmEmblemSlots.list = sprEmblemListCreate(MM_EMBLEM_LIST_SIZE);
    return mmEmblemSlots.list;
}

void mmEmblemRef(int kind, uint32_t team, int byTeam) {
    uint32_t* count = team < 65535 ? refOf(kind, team) : nullptr;
    if (!count) return;
    if (*count) {
        (*count)++;
        return;
    }
    EmblemList* list = mmEmblemSlots.list;
    const int added = byTeam ? sprEmblemListAddTeam(list, kind, team) : sprEmblemListAddByDbId(list, kind, team);
    if (!added) return;
    *count = 1;
    mmEmblemSlots.loaded++;
}

void mmEmblemSlotCreate(int slot, int kind, uint32_t team, int16_t x, int16_t y, float depth) {
    if (slot < 0 || slot >= MM_EMBLEM_SLOTS) return;
    EmblemSlots& e = mmEmblemSlots;
    if (!e.group) {
        e.group = sprGroupCreate();
        if (!e.group) return;
        sprGroupSetZ(e.group, depth);
        sprGroupSetMode(e.group, kGroupMode);
        sprGroupSetVisible(e.group, 1);
    }
    if (e.slots[slot]) mmEmblemSlotRemove(slot);
    Sprite2D* s = sprGroupAddSprite(e.group);
    if (!s) return;
    e.slots[slot] = s;
    const float at[4] = {float(x), float(y), 0.0f, 1.0f};
    sprSetPosition(s, at);
    sprSetVisible(s, 1);
    const bool none = mmEmblemIsNoTeam(team);
    setPicture(s, kind, none ? 0 : team, 1);
    if (none) sprSetVisible(s, 0);
}

void mmEmblemSlotSetTeam(int slot, int kind, uint32_t team, int byTeam) {
    Sprite2D* s = slotAt(slot);
    if (!s) return;
    if (mmEmblemIsNoTeam(team)) {
        sprSetVisible(s, 0);
        return;
    }
    sprSetVisible(s, 1);
    if (const uint32_t* count = refOf(kind, team); count && *count == 0) mmEmblemRef(kind, team, byTeam);
    setPicture(s, kind, team, byTeam);
}

void mmEmblemSlotSetSize(int slot, float width, float height) {
    const SprRect r{0.0f, 0.0f, width, height};
    if (Sprite2D* s = slotAt(slot)) sprSetCornerPositions(s, &r);
}

void mmEmblemSlotShow(int slot, int on) {
    if (Sprite2D* s = slotAt(slot)) sprSetVisible(s, on ? 1 : 0);
}

void mmEmblemSlotSetNormal(int slot, int normal) {
    if (Sprite2D* s = slotAt(slot)) sprSetColour(s, normal == 1 ? kNormal : kBright);
}

void mmEmblemSlotRemove(int slot) {
    Sprite2D* s = slotAt(slot);
    if (!s) return;
    if (mmEmblemSlots.group) sprGroupRemoveSprite(mmEmblemSlots.group, s);
    mmEmblemSlots.slots[slot] = nullptr;
}

void mmEmblemSlotsRemoveAll() {
    for (int slot = 0; slot < MM_EMBLEM_SLOTS; slot++) mmEmblemSlotRemove(slot);
    if (mmEmblemSlots.group) sprGroupDestroy(mmEmblemSlots.group);
    mmEmblemSlots.group = nullptr;
}

void mmEmblemSlotsFree() {
    mmEmblemSlotsRemoveAll();
    if (mmEmblemSlots.list) sprEmblemListFree(mmEmblemSlots.list);
    mmEmblemSlots = EmblemSlots{};
}
