// The highlight replay camera of the highlight presentation's camera mode 11:
// each highlight scene is filmed by an eye gliding between two fixed points
// chosen by the scene's kind, mirrored to the half where the ball ends up,
// looking at the ball or the featured person; successive highlights rotate
// through the moves.
#pragma once
#include <cstdint>

constexpr uint32_t HLCAM_RUNS = 10000;  // the run counter wraps here
constexpr int HLCAM_PATTERNS = 9, HLCAM_SEQUENCES = 2;
constexpr float HLCAM_GOAL_LINE = 13465.0f;

enum : uint8_t { HLCAM_PHASE_START = 0, HLCAM_PHASE_RUNNING = 1, HLCAM_PHASE_FROZEN = 2 };
enum : uint8_t { HLCAM_TARGET_BALL = 0, HLCAM_TARGET_PERSON = 1, HLCAM_TARGET_BALL_RAISED = 2 };

struct HighlightCamState {
    uint32_t runCounter;  ///< 0..9999, advanced by every start
    uint32_t seeded;      ///< 0 until the first start
    uint32_t base;        ///< the value the last start took
    uint32_t sequence[HLCAM_SEQUENCES];  ///< counter 0 modulo 6, counter 1 modulo 4
    uint32_t ballSide;    ///< 1: the ball ends the scene in the +x half
    uint8_t pattern;      ///< 0..8
    uint8_t phase;        ///< HLCAM_PHASE_
    uint8_t targetMode;   ///< HLCAM_TARGET_
    uint8_t person;       ///< the featured person
    uint32_t progress, progressEnd;  ///< eighths of a replay frame
    uint32_t flipZ;       ///< pattern 6 mirrors z
    float eye[4], zoom;
    float rawTarget[4], target[4];
};
extern HighlightCamState hlCamState;

// What the camera reads and sets, so that a test can trace it: the program's
// own view, replay and random calls are the default.
struct HlCamOps {
    void (*viewReset)();
    void (*refreshAll)();
    uint32_t (*random)(uint16_t n);
    void (*setEye)(float x, float y, float z);
    void (*setTarget)(float x, float y, float z);
    void (*applyZoom)(float zoom);
    int (*ballPastGoalLine)();
    void (*targetFromBall)(float eyeY, float out[3]);
    void (*targetFromPerson)(int person, float eyeY, float out[3]);
};
extern const HlCamOps hlCamProgramOps;
void hlCamSetOps(const HlCamOps* ops);  // null: the program's own

void hlCamInit();
uint32_t hlCamNextInSequence(int i);
void hlCamChoosePattern(int kind, int person);
void hlCamUpdate();
