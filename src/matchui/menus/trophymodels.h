// The trophy room's 3D: the nineteen cups split out of their file into
// blocks of their own, each checked before it is drawn; the metals' texture
// block registered with the renderer; one display model on the scene's draw
// list whose hook turns the selected cup.
#pragma once
#include <cstdint>

constexpr int MM_TROPHY_MODEL_COUNT = 19;    ///< the count word of the models file
constexpr int MM_TROPHY_TEXTURE_COUNT = 10;  ///< the first word of the texture block
constexpr uint32_t MM_TROPHY_RENDER_FLAGS = 0x50000;  ///< depth test and write
constexpr uint32_t MM_TROPHY_ALPHA_PRESET = 13;       ///< while a cup is drawn
constexpr uint32_t MM_TROPHY_ALPHA_DEFAULT = 15;      ///< the default again after it

// Splits the models file (its count word and nineteen model files) into
// nineteen blocks, each passing the model check, and registers the texture
// block's textures. 1 when all is in place; 0 with nothing kept and a line in
// error when a count, an offset or a model does not fit.
int mmTrophyModelsTake(void* models, uint32_t modelsSize, void* textures, uint32_t texturesSize, char* error,
                       uint32_t errorSize);
// The display model on the scene's draw list with the trophy drawer as its
// draw hook (0 when it cannot be made).
int mmTrophyModelsShow();
// Which cup the drawer draws and its turn in degrees (above 180 taken as less 360).
void mmTrophyModelsSelect(int trophy, float angleDegrees);
// The model, the instances, the blocks and the textures all released.
void mmTrophyModelsFree();
// Tests: forget what is held without freeing it (the heaps were reset).
void mmTrophyModelsForget();
// Tests: the blocks in place, and the drawer's last world matrix.
int mmTrophyModelsHeld();
const float* mmTrophyModelsLastWorld();
// The drawer itself (the display model's hook).
void mmTrophyDraw(void* arg);
