// The text textures of the 64 squad players of a match (side x 32 + slot, in
// squad order): their names, their shirt numbers and a nationality label.
#pragma once
#include <cstdint>

struct TextTexture;
struct TextTexList;
struct Sprite2D;
struct SpriteGroup;

constexpr int HUD_SQUAD_ENTRIES = 64;

int hudSquadNamesCreate();  // 1 when it built the names list; 0 when it was there
int hudSquadNamesExist();
void hudSquadListsCreate();  // the numbers and the "NAT" list, each when missing
void hudSquadListsDestroy();
TextTexture* hudSquadName(int side, int slot);    // null from index 64
TextTexture* hudSquadNumber(int side, int slot);  // null from index 64
TextTexture* hudSquadNationLabel(int side, int slot);
Sprite2D* hudSquadNameSprite(int side, int slot, SpriteGroup* group);
// The name's image (texture, UV rectangle and size) for drawing; null from
// index 64.
void* hudSquadNameDraw(int side, int slot, const float** uv, uint16_t* width, uint16_t* height);
void hudSquadTextsReset();  // tests: the lists went with the heaps
