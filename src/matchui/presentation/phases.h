// The presentation's 16 phases: stadium view, walk-out, groups, line-up,
// rows, photo, huddle, take positions, camera sweep, featured player,
// officials and the kick-off set-ups. Each is a state machine on the flow
// record's phase step, called once per frame while its event plays.
#pragma once
#include <cstdint>

#include "matchui/presentation/flow.h"
#include "runtime/light.h"

using FlowPhaseFn = int (*)();  // 1 when it has ended its event
extern const FlowPhaseFn mmFlowPhaseTable[FLOW_PHASES];

// The common skeleton's steps, each named with its number.
enum : uint16_t {
    PH_0_RESOURCES = 0,  ///< the phase's resources committed, the next phase's asked for
    PH_1_SETUP = 1,      ///< persons placed, officials, camera, captions
    PH_2_FADE_IN = 2,
    PH_3_MAIN = 3,       ///< until the time-out or a skip
    PH_4_FADE_OUT = 4,
    PH_5_END = 5,        ///< the next phase's resources, then the event ends
    PH_6_SETTLE = 6,     ///< a few frames of settling before the fade-in (phases 12, 13)
};
// Phase 4's own steps (phase 5 uses 0-9 of them).
enum : uint16_t {
    PG_0_RESOURCES = 0,
    PG_1_SETUP = 1,
    PG_2_FADE_IN = 2,
    PG_3_FIRST_GROUP = 3,
    PG_4_NEXT_SHOT = 4,
    PG_5_SHOT = 5,
    PG_6_GROUP_CHANGE = 6,
    PG_7_SECOND_GROUP = 7,
    PG_8_FADE_OUT = 8,
    PG_9_END = 9,
    PG_10_ENDED = 10,
    PG_11_CLOSING_SHOT = 11,
    PG_12_CLOSING = 12,
    PG_13_LAST_SHOT = 13,
    PG_14_LAST = 14,
};

// Routines the phases share with the presentation loader.
void mmPresDecorEffectStart();
void mmPresDecorFrame();
void mmPresActorsRelease();
void mmFlowOrbitCamera(int mode, int preset);

// The first shot of phase 4 (group A) and the line-up's shot by team class.
uint8_t mmPresGroupAFirstShot(uint32_t flags, uint16_t script, uint8_t p2, uint32_t decorKind);
int mmPresLineUpShot(uint8_t p0, uint16_t teamClass, bool hasClass);  // -1 no shot
// The featured person of side A (0 none): roll(100) decides each candidate.
int mmPresPickFeatured(uint32_t (*roll)(uint16_t));

// The walk-out's light presets: ambient and light colours (hundredths), the
// fog (on, colour, range, strongest value) and the sky's clear colour.
struct WalkOutLight {
    uint16_t ambient[3];
    uint16_t light[3];
    uint8_t fog;
    uint8_t fogColour[3];
    float fogNear, fogFar;
    uint8_t fogDensity;
    uint8_t clear[3];
};
constexpr int PRES_WALKOUT_LIGHTS = 6;
extern const WalkOutLight mmPresWalkOutLights[PRES_WALKOUT_LIGHTS];
// The preset of a decoration light kind: kinds 1-4 presets 0-3, kind 5
// preset 5, others none (-1).
int mmPresWalkOutLightIndex(uint32_t kind);
// Applies the kind's preset to the scene lights, the fog and the clear
// colour; the preset used, or -1 when the kind has none.
int mmPresWalkOutLightApply(uint32_t kind);
extern LightSet mmPresWalkOutLightSet;  // the set the walk-out lights with
