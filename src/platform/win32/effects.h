// Screen render targets and effect slots: each frame is drawn into a target
// texture, the slots' passes run over it, and it is drawn onto the back buffer.
#pragma once
#include <cstdint>

#include "platform/host/gfx/device.h"

struct EffectSlot {
    void (*init)();
    void (*release)();
    void (*frameBegin)();
    void (*pass)();
    void (*passPost)();
    void (*frameEnd)();
    void (*onLost)();
    void (*onReset)();
    uint8_t enabled, active;
};

struct ScreenTargets {
    HgTexture targets[3];  // 0 the intermediate of passes; 1 and 2 alternate as the frame's target
    uint32_t ring;
    uint32_t width, height, wantedWidth, wantedHeight;
    uint8_t sizeRequested;
    HgSurface depthSurface, savedBackBuffer, savedDepth;
    uint32_t backWidth, backHeight;
    uint32_t passCount;
    uint8_t state;  // 0 none, 1 frame begun, 2 passes run, 3 ready or finished
    uint8_t skip;
    uint8_t qualityFlag;
    bool registered;
};

struct BrightnessState {
    uint32_t colour;
    bool colourPass, lookupPass, modulate2x, on;
};

constexpr int kEffectSlots = 4;
extern ScreenTargets pcTargets;
extern EffectSlot pcEffectSlots[kEffectSlots];
extern BrightnessState pcBrightness;

void pcSetTargetSize(uint32_t width, uint32_t height);
void pcEffectsInit();
void pcEffectsBegin();
void pcEffectPass();  // draw list, priority 27
void pcEffectsFinish();
void pcEffectsRelease();
uint32_t pcGetTargetWidth();
uint32_t pcGetTargetHeight();
HgTexture pcGetIntermediateTexture();
HgSurface pcGetFrameTarget();
HgTexture pcGetFrameTexture();
uint32_t pcGetBackWidth();
uint32_t pcGetBackHeight();
void pcSetEffectSkip(uint8_t flag);
// Binds the back buffer again, or with two or more passes pending flips to the other frame target.
void pcSwitchBack();

void pcSetBrightnessColor(float r, float g, float b);
void pcBrightnessOn();
void pcBrightnessOff();
void pcBrightnessInit();
void pcBrightnessApply();
void pcUnbindPassTextures();

// The flash slot's colour and pass (slot 1).
void pcFlashSet(uint32_t colour, bool on);

// The effects' directional light (kept only with the quality flag set).
void pcSetEffectLight(int index, const float direction[3], const float colour[4]);
const float* pcGetEffectLightDir();
const float* pcGetEffectLightColor();

void pcEffectsReset();  // tests: forget targets and slots

