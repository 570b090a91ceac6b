// The scene's animation channels (crowd value sequences, two per side) and
// the stadium part step that hides stands and roof by camera.
#pragma once
#include <cstdint>

struct SceneChannel {
    uint8_t pattern;
    uint8_t request;
    uint8_t ticks;   // frames left in the step
    uint8_t step;
    uint8_t repeats;
    uint8_t value;
    uint8_t variant;  // 0..2: how choosy the channel is about requests
    uint8_t counter;  // +1 every frame; its low bits vary the crowd cheaply
    uint32_t extra;
};
static_assert(sizeof(SceneChannel) == 12, "channel layout");

enum : int { SCENE_CHANNELS = 4, SCENE_PATTERNS = 14 };
extern SceneChannel mtChannels[SCENE_CHANNELS];
extern uint16_t mtChannelsMute;  // 1: the effects see 0 on every channel

// A pattern's steps: (value, frames); 255 ends it.
uint8_t mtPatternValue(int pattern, int step);
uint8_t mtPatternFrames(int pattern, int step);
// The next pattern after a finished one, for a channel's request.
uint8_t mtPatternNext(uint8_t current, uint8_t request);

void mtChannelsInit();
void mtChannelsReset();
void mtChannelRequest(int channel, uint8_t pattern);
void mtChannelsStep();
void mtSceneFrameStep();

// Stand group bits of mtStadiumHideGroups.
void mtStadiumHideGroups(uint8_t mask);
void mtStadiumHideRoof();
void mtStadiumMarkSides();
void mtStadiumMarkAllSides();
int mtStadiumBroadcastRule();
void mtStadiumNearSideRule();
void mtStadiumFreeCameraRule();
void mtStadiumPresetViewRule();
void mtStadiumCameraPathRule();
void mtStadiumShotRule();
void mtStadiumSubModeRule();
void mtStadiumPartsStep();
int mtStadiumLastResult();  // the step's result of the previous frame
void mtSceneChanReset();
