// The foul stoppage (play situation 6): play dies down, the screen fades,
// an optional cut-scene plays, and the match goes on to the restart, the
// injury scene or the replay.
#pragma once
#include <cstdint>

struct FoulSceneStateRecord {
    uint16_t settleFrames;
    uint16_t captionFrames;
    uint16_t loadStep;  // 0..6
    // bit 0 end armed, 1 long settle, 2 ball left still, 3 caption posted,
    // 4 and 5 reactions rolled, 6 no join-ins, 7 the referee's part finished
    uint8_t flags;
    uint8_t kind;  // cut-scene kind 0..9, 0 none
    uint16_t joinBits;
    uint8_t sendingOff;
    uint8_t spare;
    uint16_t loaded;
    uint16_t motionFile;  // index into the bank's extra-motion file table
    uint16_t quadrant;
    uint16_t foulClass;   // 1 free kick, 2 warning, 3 yellow, 4 red
    uint8_t victimSeesBack;
    uint8_t injuryClass;  // 0..2, shared with the injury scene
    uint8_t groupBytes[2];
};
static_assert(sizeof(FoulSceneStateRecord) == 24, "foul stoppage block layout");
extern FoulSceneStateRecord FoulSceneState;

constexpr uint8_t FOUL_END_ARMED = 0x1;
constexpr uint8_t FOUL_LONG_SETTLE = 0x2;
constexpr uint8_t FOUL_BALL_STILL = 0x4;
constexpr uint8_t FOUL_CAPTION_POSTED = 0x8;
constexpr uint8_t FOUL_REFEREE_DONE = 0x80;

// A new match starts with no stoppage under way.
void scrFoulSceneReset();
// The steps of situation 6 (level 2 of the sequence state), one routine each.
enum FoulSceneStep : uint8_t {
    FOUL_SCENE_0_START = 0,     ///< the whistle: the foul's kind, the caption, the cut-scene chosen
    FOUL_SCENE_1_SETTLE = 1,    ///< play dies down
    FOUL_SCENE_2_LOAD = 2,      ///< the cut-scene's motions loaded
    FOUL_SCENE_3_STAGE = 3,     ///< the cut-scene's actors placed
    FOUL_SCENE_4_PLAY = 4,      ///< the cut-scene played
    FOUL_SCENE_5_FADE_OUT = 5,  ///< the fade-out
    FOUL_SCENE_6_FINISH = 6,    ///< on to the restart, the injury scene or the replay
};
constexpr int FOUL_SCENE_STEPS = 7;
void scrFoulStart();
// Online, at the start: every person takes the peer's snapshot.
void scrFoulTakePeerSnapshots();
// Online, at the stage: every person's x, z and facing from the peer's
// entries; a referee within 384 of the offender starts the scene stand.
void scrFoulTakePeerPositions();
void scrFoulSettle();
void scrFoulLoad();
void scrFoulStage();
void scrFoulPlay();
void scrFoulFadeOut();
void scrFoulFinish();
void scrFoulHideBystanders();
void scrFoulDropInjury();
void scrFoulResumeAdvantage(int offender);
// Seconds the cut-scene of the current kind plays.
float scrFoulPlaySeconds();
// A restore into the stoppage from its motion load to its end needs the
// cut-scene's motions back in their slot: 1 when they are there (or not
// needed), else 0 with their load asked for.
int scrFoulEnsureBank();
// The extra-motion file of the current kind (a kind past the table becomes kind 1).
uint16_t scrFoulMotionFile();
