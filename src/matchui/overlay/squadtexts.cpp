/*
 * Renders the names, shirt numbers and nationality labels of both squads into three text texture
 * lists and hands out single entries by side and slot. The names list and the other two are
 * created by separate calls, each list only when missing, while one destroy call drops all three.
 * Lookups turn side and slot into one index, so every list must keep the squad order.
 */
#include "matchui/overlay/squadtexts.h"

#include <cstdio>

#include "match/core/squad.h"
#include "matchui/menupages.h"
#include "matchui/result/hudaccess.h"
#include "ui/matchpage.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/texttexlist.h"

namespace {

constexpr int kNameFont = 23, kNumberFont = 33;
constexpr const char* kNationLabel = "NAT";
enum : int { LIST_NAMES, LIST_NUMBERS, LIST_NATION, LISTS };
TextTexList* gLists[LISTS];

// Index side x 32 + slot, or -1 past the 64 entries.
int entry(int side, int slot) {
    // Side 1, slot 5 gives 1 x 32 + 5 = 37.
    const int n = side * MT_SQUAD_SLOTS + slot;
    return side < 0 || slot < 0 || n >= HUD_SQUAD_ENTRIES ? -1 : n;
}
TextTexture* item(int list, int side, int slot) {
    const int n = entry(side, slot);
    return n < 0 ? nullptr : lstTextTexListGet(gLists[list], n);
}

}  // namespace

int hudSquadNamesCreate() {
    if (gLists[LIST_NAMES]) return 0;
    const char* names[HUD_SQUAD_ENTRIES];
    for (int n = 0; n < HUD_SQUAD_ENTRIES; n++) names[n] = mtSquad[n].name;
    gLists[LIST_NAMES] = lstTextTexListCreate(names, HUD_SQUAD_ENTRIES, kNameFont, 0, 0, 0, 0);
    return 1;
}
int hudSquadNamesExist() { return gLists[LIST_NAMES] ? 1 : 0; }

void hudSquadListsCreate() {
    if (!gLists[LIST_NUMBERS]) {
        // The shirt number is kept less one.
        char numbers[HUD_SQUAD_ENTRIES][4];
        // Every string needs its own buffer, because the list is created from all 64 pointers in
        // one call.
        const char* strings[HUD_SQUAD_ENTRIES];
        for (int n = 0; n < HUD_SQUAD_ENTRIES; n++) {
            // Four bytes hold three digits and the end mark; a stored 9 prints as 10.
            std::snprintf(numbers[n], sizeof numbers[n], "%d", mtSquad[n].rosterSlotByte + 1);
            strings[n] = numbers[n];
        }
        gLists[LIST_NUMBERS] = lstTextTexListCreate(strings, HUD_SQUAD_ENTRIES, kNumberFont, 0, 0, 0, 0);
    }
    if (!gLists[LIST_NATION]) {
        const char* strings[HUD_SQUAD_ENTRIES];
        for (const char*& s : strings) s = kNationLabel;
        gLists[LIST_NATION] = lstTextTexListCreate(strings, HUD_SQUAD_ENTRIES, kNumberFont, 0, 0, 0, 0);
    }
}

void hudSquadListsDestroy() {
    for (TextTexList*& l : gLists) {
        lstTextTexListDestroy(l);
        // The null lets the create functions build the list again and makes hudSquadNamesExist
        // answer 0.
        l = nullptr;
    }
}

TextTexture* hudSquadName(int side, int slot) { return item(LIST_NAMES, side, slot); }
TextTexture* hudSquadNumber(int side, int slot) { return item(LIST_NUMBERS, side, slot); }
TextTexture* hudSquadNationLabel(int side, int slot) { return item(LIST_NATION, side, slot); }

Sprite2D* hudSquadNameSprite(int side, int slot, SpriteGroup* group) {
    const int n = entry(side, slot);
    return n < 0 ? nullptr : hudDigitSpriteAdd(group, gLists[LIST_NAMES], n);
}

void* hudSquadNameDraw(int side, int slot, const float** uv, uint16_t* width, uint16_t* height) {
    const int n = entry(side, slot);
    return n < 0 ? nullptr : lstTextTexListGetImage(gLists[LIST_NAMES], n, uv, width, height);
}

// The in-match menus' view of the rendered names: the registered texture of
// entry side x 32 + slot with its texel block and size.
int mpTextTexLookup(int side, int slot, void** texture, const float** uv, uint16_t* width, uint16_t* height) {
    // Fails with 0, leaving the outputs untouched, when the index is out of range or the text's
    // texture is not registered. Each output pointer may be null.
    const TextTexture* t = item(LIST_NAMES, side, slot);
    TexEntry* e = t ? sprTexFind(t->textureId) : nullptr;
    if (!e) return 0;
    if (texture) *texture = e;
    if (uv) *uv = t->uv;
    if (width) *width = t->width;
    if (height) *height = t->height;
    return 1;
}

// Returns the name's width, or 0 with the sprite unchanged when there is no name image.
float mpPlayerNameSprite(int side, int slot, Sprite2D* sprite) {
    void* texture = nullptr;
    const float* uv = nullptr;
    uint16_t w = 0, h = 0;
    if (!sprite || !mpTextTexLookup(side, slot, &texture, &uv, &w, &h)) return 0;
    sprSetTexture(sprite, static_cast<TexEntry*>(texture));
    // The four UV values are two opposite corners, spread here over the sprite's corners as (u0,
    // v0), (u1, v0), (u0, v1), (u1, v1).
    const float uvw[4][3] = {{uv[0], uv[1], 1}, {uv[2], uv[1], 1}, {uv[0], uv[3], 1}, {uv[2], uv[3], 1}};
    sprSetUvNormalized(sprite, uvw);
    mnSpriteSetSize(sprite, w, h);
    return w;
}

// Only forgets the pointers; hudSquadListsDestroy is the call that releases live lists.
void hudSquadTextsReset() {
    for (TextTexList*& l : gLists) l = nullptr;
}
