#include "runtime/flagtex.h"

uint8_t flagLayers[FLAG_COUNT][FLAG_LAYERS];
uint16_t flagColours[FLAG_COUNT][FLAG_COLOUR_GROUPS][FLAG_COLOURS];

namespace {
constexpr uint16_t kOpaque = 0x8000;

bool flagOk(int flag) { return flag >= 0 && flag < FLAG_COUNT; }
bool layerOk(int layer) { return layer >= 0 && layer < FLAG_LAYERS; }
}  // namespace

void flagTexInit() {
    for (int f = 0; f < FLAG_COUNT; f++) {
        // A plain flag: base image 1 and no other layers.
        flagLayers[f][0] = 1;
        for (int l = 1; l < FLAG_LAYERS; l++) flagLayers[f][l] = 0;
        for (auto& group : flagColours[f])
            for (uint16_t& c : group) c |= kOpaque;
    }
}

// Flag and layer numbers come from the edit screens' cursors: outside the
// tables nothing is read or written.
int flagGetLayer(int flag, int layer) {
    return flagOk(flag) && layerOk(layer) ? flagLayers[flag][layer] : 0;
}

void flagSetLayer(int flag, int layer, int value) {
    if (flagOk(flag) && layerOk(layer)) flagLayers[flag][layer] = static_cast<uint8_t>(value);
}

uint16_t* flagGetColourPtr(int flag, int group, int index) {
    if (!flagOk(flag) || group < 0 || group >= FLAG_COLOUR_GROUPS || index < 0 || index >= FLAG_COLOURS)
        return nullptr;
    return &flagColours[flag][group][index];
}
