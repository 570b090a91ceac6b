// Renderer model drawing used by the object display.
#pragma once
#include <cstdint>

#include "render/model.h"

struct MeshInstance;
// Draws one mesh instance placed by the world matrix in the current pass.
void grModelDrawFresh(const MdlFile* file, MeshInstance* inst, const float world[16]);
// Cull override: active with the given cull mode.
void grCullOverrideSet(int active, int cull);
