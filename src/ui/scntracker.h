// The 2D scene tracker camera mode 22 drives: a time value, a kind byte, two
// option bytes, two 26-entry tables (interest and order) with working
// copies, one entry a person with an out mask, and two 0.1 s timers.
#pragma once
#include <cstdint>

constexpr int CAM_DIR_ENTRIES = 26;

struct CamDirStateRecord {
    float time;                 ///< timing bytes left of the scene
    uint8_t kind;
    uint8_t options[2];
    uint8_t started;
    uint8_t interest[CAM_DIR_ENTRIES], order[CAM_DIR_ENTRIES];
    uint8_t interestWork[CAM_DIR_ENTRIES], orderWork[CAM_DIR_ENTRIES];
    int32_t entryKind[CAM_DIR_ENTRIES], entryValue[CAM_DIR_ENTRIES];
    uint32_t outMask;           ///< bit n: person n is out of the picture
    float timers[2];            ///< seconds, advanced by tenths
    uint32_t ticks;
};
extern CamDirStateRecord CamDirState;

// Reset for a scene: its time left, its kind, and the option byte its
// variant (0 or 1) clears.
void camDirReset(float time, uint8_t kind, uint8_t variant);
// The tables rebuilt (or not), then copied to the working copies or back.
void camDirTables(int rebuild, int toWork);
void camDirSetScript();  // starts the tracker
void camDirSetEntry(int person, int kind, int value);
void camDirSetOut(uint32_t mask);
void camDirTick(float seconds);
