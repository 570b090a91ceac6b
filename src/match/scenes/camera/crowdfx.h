// The crowd reaction props of the goal scene: a small pool of scene props
// armed with the reaction kind's prop descriptor, worn or held by a person,
// set up at the touchline or laid out in the stands, stepped each frame and
// freed with the kind's resources.
#pragma once
#include <cstdint>

#include "match/scenes/framework/proplists.h"

struct SceneContext;

constexpr int CROWD_FX_KINDS = 5;     // reaction kinds 0..4; 5 is none
constexpr int CROWD_FX_VARIANTS = 2;  // descriptors per kind
constexpr int CROWD_FX_PROPS = 8;
constexpr uint8_t CROWD_FX_NONE = 255;
constexpr int CROWD_FX_FLAGS = 6;    // kind 3: flags along the far stand
constexpr int CROWD_FX_FIGURES = 4;  // kind 4: figures behind the person's goal line

// What runs: plain bytes, persons by index.
struct CrowdFxStateRecord {
    uint8_t kind;     // CROWD_FX_NONE when nothing runs
    uint8_t variant;
    uint8_t person;   // whom kinds 0, 1, 2 and 4 concern
    uint8_t endSide;  // kind 4: 1 when the person stood at x >= 0
    uint8_t props;    // props of the pool in use
    uint8_t spare[3];
};
static_assert(sizeof(CrowdFxStateRecord) == 8, "crowd props state");
extern CrowdFxStateRecord CrowdFx;
extern ScenePropRecord CrowdFxProps[CROWD_FX_PROPS];
// Each kind's prop descriptors by variant (the parameter's byte 1, the
// person, is filled in when armed).
extern const ScenePropDesc CrowdFxDescs[CROWD_FX_KINDS][CROWD_FX_VARIANTS];

// Arms the pool's first prop (and a kind's layout) with the kind's
// descriptor; a kind past 4, or a kind that concerns a person without a
// context, starts nothing. A variant past the table takes variant 0.
void scrCrowdFxStart(int kind, int variant, SceneContext* c);
// One frame of the running kind (nothing when another kind runs). Kinds
// that concern a person take the context's, else the one they started on.
void scrCrowdFxStep(int kind, SceneContext* c);
// Frees the pool's props and releases the crowd scene's model and
// animation sets (resource slots 0 and 2).
void scrCrowdFxStop();
// Tests and a new match: forget the pool without freeing.
void scrCrowdFxReset();
