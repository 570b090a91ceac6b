// The match's draw-list hooks: the ball and person models, their pose from
// the motion controllers (live or replayed), the upper-body layer, the foot
// plant, the body sway, the replay clock and the replay display word.
#pragma once
#include <cstdint>

#include "runtime/motion.h"

struct ObjModel;

// The draw-list entries themselves are declared in match/core/match.h.
void mtPersonModelsStep();
void mtBlendUpperBody(int person);
// Rests a leg (0 or 1) of a posed person model on the ground plane.
void mtFootPlant(ObjModel* model, int leg);

uint32_t* mtReplayDisplayPtr();
void mtSetReplayDisplayWord(uint32_t v);

// Side (pitch group) 0 or 1: its active person nearest the goal it attacks
// (the smallest squared goal distance), 0 when none is active.
int mtSideNearestActive(int side);

// The upper-body layer of a person: a second motion played on the model's
// second skeleton and merged into the first; MOTION_NONE when off.
struct MtUpperLayer {
    MotionId motionId;
    float frame;
};
void mtSetUpperLayer(int person, MotionId id, float frame);
const MtUpperLayer* mtGetUpperLayer(int person);

// The ground marker drawn where the marker word puts it (null: none made).
extern ObjModel* mtGroundMarker;

// Light ramps of the ball model: live play and replay playback.
extern const float mtBallLightRamp[3];
extern const float mtBallLightRampReplay[3];

// Ground plane of the foot plant, in model units.
constexpr float MT_FOOT_PLANE = -4.8f;

void mtDisplayReset();  // tests: a fresh start of the state above
