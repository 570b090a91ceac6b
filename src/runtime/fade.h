// Screen fade, clear colour, frame-time scale and the random streams.
#pragma once
#include <cstdint>

struct FadeState {
    uint32_t mode;   // 0 fade in (from black), 1 fade out (to black)
    uint32_t state;  // 0 idle, 1 running, 2 finished
    int16_t level;   // 0..255, 255 fully black
    uint8_t speed;   // level change per frame
    float frameTimeScale;
};
extern FadeState sysFadeState;

void sysFadeInit();
int sysFade(uint32_t mode, uint8_t speed);  // 1 once that mode's fade has finished
void sysFadeStep();                         // draw-list entry
int sysFadeIsIdle();
int sysFadeInDone();
int sysFadeScreenShown();
void sysFadeCancel();
// Holds the screen at a cover level (0 clear .. 255 black), idle, with the
// covering quad drawn at once at that level.
void sysFadeCover(int16_t level);

struct ClearColor {
    uint32_t r, g, b, a;  // byte values
};
extern ClearColor sysClearColorDefault;
extern ClearColor sysClearColor;
void sysSetClearColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void sysClearColorReset();
void sysClearColorApply();

void sysSetFrameTimeScale(float scale);
void sysResetFrameTimeScale();
float sysFrameTimeScale();
float sysFrameTimeDiv(float x);
float sysFrameTimeMul(float x);

void sysRandomSeedAll(uint32_t seed);
void sysRandomSeed(uint32_t stream, uint32_t seed);
uint32_t sysRandomState(uint32_t stream);
uint32_t sysRandomN(uint32_t stream, uint16_t n);
uint32_t sysRandom(uint16_t n);
float sysRandomFN(uint32_t stream, float x);
float sysRandomF(float x);

struct Layout2D;
struct LayoutPart;
// The now-loading screen's layout record: five 2D layouts and a text part.
struct SysLayoutRecord {
    int32_t slot;  // -1 none
    Layout2D* layouts[5];
    LayoutPart* text;
    int32_t level;      // fade-in level, 0..255
    int32_t textAlpha;  // 0..255
    float phase;        // of the text's pulse, radians
};
int sysLayoutFadeIn(SysLayoutRecord* record, int32_t step);  // 1 once fully shown
void sysLayoutRecordInit(SysLayoutRecord* record);
void sysLayoutRecordFree(SysLayoutRecord* record);
void sysLayoutPulse(SysLayoutRecord* record);

void sysFadeReset();  // program-start values of everything above (tests)
