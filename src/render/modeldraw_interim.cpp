// Least bodies until the renderer's model drawing is built.
#include "render/modeldraw.h"

void grModelDrawFresh(const MdlFile*, MeshInstance*, const float*) {}
void grCullOverrideSet(int, int) {}
