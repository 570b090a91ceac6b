// The in-match camera options' setters that other pause screens call.
#pragma once
#include <cstdint>

struct HudOptCameraRecord {
    uint8_t kind, zoom, value;
    uint8_t changed;
};
extern HudOptCameraRecord hudOptCamera;

void hudOptSetCamera(uint8_t kind, uint8_t zoom, uint8_t value);
void hudOptSetSceneUpdate(int flag);
// 1 for the wide camera kinds (9, 10 and 11), whose radar stands tall.
int hudOptCameraKindHigh();
