// Composite flag textures: nine flags, each up to eight layer images with
// their colours, drawn side by side into two shared textures.
#pragma once
#include <cstdint>

#include "runtime/file.h"

constexpr int FLAG_COUNT = 9;
constexpr int FLAG_LAYERS = 8;
constexpr int FLAG_COLOUR_GROUPS = 4;
constexpr int FLAG_COLOURS = 9;

enum : uint32_t {
    FLAG_TEX_LARGE = 1300,  // + flag / 3: 512 x 256, three flags 170 texels apart
    FLAG_TEX_SMALL = 1303,  // + flag / 3: 128 x 64, a quarter of the large one
    FLAG_SPACING = 170,
    FLAG_PLAIN_BASE_LIMIT = 2,  // a base image above this shows alone
};
constexpr FileId FLAG_PACK_FILE = 0x1114d;
constexpr FileId FLAG_FIRST_LAYER_FILE = 0x1114e;
constexpr uint32_t FLAG_PACK_ENTRIES = 0x111c5 - FLAG_FIRST_LAYER_FILE;  // every layer file, in order

// Layer value 0: empty; else the layer image number from 1.
extern uint8_t flagLayers[FLAG_COUNT][FLAG_LAYERS];
// 15-bit colours, bit 15 opaque.
extern uint16_t flagColours[FLAG_COUNT][FLAG_COLOUR_GROUPS][FLAG_COLOURS];
// First file of each layer's images, and the index offset a layer's 4-bit
// images take in the 8-bit flag (-1: written as they are).
extern const FileId flagLayerFileBase[FLAG_LAYERS];
extern const int16_t flagLayerPaletteOffset[FLAG_LAYERS];

void flagTexInit();
int flagGetLayer(int flag, int layer);  // 0 for indexes outside the tables
void flagSetLayer(int flag, int layer, int value);
uint16_t* flagGetColourPtr(int flag, int group, int index);  // null outside the tables

// The file of layer image value (from 1) of a layer.
FileId flagLayerFile(int layer, int value);
void flagBuild(int flag);
void flagBuildAll();
// Draws one loaded layer file (a relocatable block of one or two images) into
// the flag's place in both textures.
void flagDrawLayer(int flag, int layer, void* file, uint32_t size);
void flagPackLoad();  // requests the pack and holds it once it is in
void flagPackFree();
const void* flagPackData();  // the pack in memory, or null
void flagTexReset();  // tests: tables cleared, no pack, nothing pending

// Image k of a relocated texture file (count, table offset, offset table),
// checked to lie inside the file; null when it does not.
void* texFileImage(void* file, uint32_t size, uint32_t k);
