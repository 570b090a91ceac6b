// Least body until the scene effects draw projected textures: their texture
// projection is the identity.
#include "render/model/cluster.h"

const float* fxGetTextureProjection() {
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return identity;
}
