// One shared set of emblem sprites for the pre-match screens' team lists and
// panels: 33 sprites in one group, their pictures from one emblem list, each
// team's picture loaded into the list once however many slots show it.
#pragma once
#include <cstdint>

struct EmblemList;
struct SpriteGroup;
struct Sprite2D;

constexpr int MM_EMBLEM_SLOTS = 33;
constexpr int MM_EMBLEM_LIST_SIZE = 406;   ///< pictures the list holds, and teams the counts cover
constexpr int MM_EMBLEM_KINDS = 3;         ///< the list's picture size classes
constexpr uint32_t MM_EMBLEM_FALLBACK_TEXTURE = 20000;

struct EmblemSlots {
    EmblemList* list;
    uint32_t refs[MM_EMBLEM_KINDS * MM_EMBLEM_LIST_SIZE];  ///< by kind x 406 + team
    uint32_t loaded;                                       ///< pictures put into the list
    SpriteGroup* group;
    Sprite2D* slots[MM_EMBLEM_SLOTS];
};
extern EmblemSlots mmEmblemSlots;

// Team ids that stand for no team: their slot is hidden.
int mmEmblemIsNoTeam(uint32_t team);

EmblemList* mmEmblemSlotsInit();
void mmEmblemRef(int kind, uint32_t team, int byTeam);
void mmEmblemSlotCreate(int slot, int kind, uint32_t team, int16_t x, int16_t y, float depth);
void mmEmblemSlotSetTeam(int slot, int kind, uint32_t team, int byTeam);
void mmEmblemSlotSetSize(int slot, float width, float height);
void mmEmblemSlotShow(int slot, int on);
void mmEmblemSlotSetNormal(int slot, int normal);
void mmEmblemSlotRemove(int slot);
void mmEmblemSlotsRemoveAll();
void mmEmblemSlotsFree();
