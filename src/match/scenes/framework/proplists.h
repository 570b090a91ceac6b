// Scene prop lists: a scene's props named by a descriptor list, loaded with
// the scene data into resource slot 0, created, placed and animated each
// step and freed; the same service lays out the props of the match flow's
// and the competitions' own displays.
#pragma once
#include <cstdint>

#include "match/scenes/framework/props.h"

constexpr int SCENE_PROPS = 27;            // records in the prop list
constexpr int SCENE_PROP_KINDS = 16;       // kinds numbered apart in one list
constexpr int SCENE_FIGURE_PROP_FIRST = 15;  // props 15..19: the camera's foreground figures
constexpr int SCENE_FIGURE_PROPS = 5;
constexpr uint8_t SCENE_PROP_NO_ANIM = 255;
constexpr uint8_t SCENE_PROP_NO_REF = 255;
constexpr uint8_t SCENE_PROP_REF_EXTRA = 23;  // references from 23 up: extra actor (ref - 23)

extern ScenePropRecord ScenePropList[SCENE_PROPS];
// The step a prop list's load has reached (0-3): a scene's preparation calls
// the load once a frame, so the step decides the frame the scene starts on.
extern uint8_t ScenePropLoadState;

// One entry of a descriptor list; a kind of 0 ends the list.
struct ScenePropDesc {
    uint8_t modelSlot;
    uint8_t kind;
    uint32_t param;
    uint32_t unused[2];
    float vector[4];  // the scale or colour of the prop
};
// A scene's data: its scene file and the props it names.
struct ScenePropScene {
    uint32_t sceneFile;
    const ScenePropDesc* props;
};
// Where a prop stands: model units (pitch units x 0.2, x mirrored) and
// rotations in radians.
struct ScenePropPos {
    float x, y, z, w;
    float rotX, rotY, rotZ, spare;
};

// Entries before the end of the list, at most the list's records.
int scrPropDescCount(const ScenePropDesc* descs);
void scrPropsBuild(ScenePropRecord* list, const ScenePropDesc* descs);
void scrPropsBuildDefault(const ScenePropDesc* descs);
// One loading step; 1 when done (the fourth call when the file comes at once).
int scrPropsLoadStep(ScenePropRecord* list, const ScenePropScene* scene, int releaseAnimSets);
int scrPropsCreate(ScenePropRecord* list, const ScenePropScene* scene);
uint8_t scrPropsLoadState();
void scrPropsLoadReset();
void scrPropsFree(ScenePropRecord* list, const ScenePropDesc* descs);
void scrPropsFreeAll();
// Clears every record, the crowd props' pool and the load state without
// freeing (a new heap).
void scrPropsListReset();
void scrPropsUnload(ScenePropRecord* list, const ScenePropScene* scene);

// Placement from a position block, relative to a base block or, without
// one, to a person (null for neither).
struct PersonRecord;
void scrPropPlace(ScenePropRecord* prop, const ScenePropPos* pos, const PersonRecord* person, const ScenePropPos* base);
void scrPropPlaceAlt(ScenePropRecord* prop, float rotX, float rotY, float rotZ);
// One placement and animation step, following reference 0..22 (a person),
// 23 and up (an extra actor) or 255 (none). nodeMap gives, per part of the
// prop's model, the reference's node it copies (255 a small default).
void scrPropStep(ScenePropRecord* prop, uint8_t animIndex, uint8_t reference, const uint8_t* nodeMap,
                 const ScenePropPos* pos, float angle, int animMode);
// Counts a pass at the cue frame (or the end); on the count-th pass 1, else
// restarts the animation at the restart frame. Negative frames take the
// animation's loop end and start.
int scrPropWaitCue(ScenePropRecord* prop, int16_t cueFrame, int16_t restartFrame, uint32_t count);
void scrPropsStepAll();
void scrPropsEight(uint32_t param);
void scrPropsTen(uint32_t param);
void scrPropsFacePersons();
void scrPropsPairRow();
