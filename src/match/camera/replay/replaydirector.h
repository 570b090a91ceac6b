// The replay director (play situation 11) and its globals.
#pragma once
#include <cstdint>

enum : uint8_t {
    RP_KIND_0_GOAL = 0, RP_KIND_1_OFFSIDE = 1, RP_KIND_2_SHOT = 2, RP_KIND_3_NEAR_MISS = 3, RP_KIND_4_SET_PIECE = 4,
    RP_KIND_5_GOAL_BROADCAST = 5, RP_KIND_6_RESTORED = 6, RP_KIND_7_INSTANT = 7, RP_KIND_8_GOAL_RANDOM = 8,
    RP_KIND_9_GOAL_USER = 9, RP_KIND_10_SCENE = 10, RP_KIND_11_SCENE = 11, RP_KIND_12_SHELL = 12,
};

// The replay kind 0..12: the match's replay-kind byte, which the scenes that
// ask for a replay write (also 11 for a scene's restart in the queries).
extern uint8_t& rpKind;
extern uint8_t rpFocus;       // the person the replay is about, 255 none
extern uint8_t rpViewerPad;   // the pad that controls and skips the replay
extern uint8_t rpRunning;     // 1 from a replay's start to its end
extern uint32_t rpEnding;     // 1 once an automatic replay's end is decided
extern uint32_t rpNextKind;   // after the goal's broadcast replay: 8 played out, 9 skipped
extern uint8_t rpPauseState;  // 0, or 1..6 around the replay menu
extern uint8_t rpUserPlay;    // 1 while a user replay plays on by itself
extern uint8_t rpPausePad;    // the pad that opened the pause menu (an instant replay's viewer)

// What each recording step keeps for the end of an instant replay.
struct RpSavedPlay {
    uint8_t logicSteps;
    uint8_t situation, step;
    int16_t ballPrev[3];
};
extern RpSavedPlay rpSavedPlay;

void rpSituationStep();
void rpSetKind(uint8_t kind);
uint8_t rpGetPauseState();
void rpSetPauseState(uint8_t state);
uint8_t rpGetViewerPad();
int rpSkipRequested();
void rpRecordPlayState();   // the recorder's copy of the play state
void rpDirectorReset();     // a new match
void rpSaveViewForUser();   // the view as the user replay found it
// The kinds the director does not play yet end at once (a least body).
void rpInterimImmediateReplay();
// The director's step for whatever kind is asked, without the match's gate
// on the kinds it does not play in a match yet.
void rpPlayKindStep();

// Replay lengths of the set-piece and offside replays; over 300 frames they
// end at once.
int32_t rpSetPieceReplayLength();
int32_t rpOffsideReplayLength();
// The ranges of the offside (kind 1) and set-piece (kind 4) replays, narrowed
// from rpCursor's oldest and newest; writeIndex the frame recording stopped at.
void rpOffsideRange(uint16_t writeIndex);
void rpSetPieceRange(uint16_t writeIndex);
// The moment offered to the highlight capture before a replay of kinds 0, 2,
// 3 and 4 starts (the others offer nothing).
void rpCaptureOffer();
uint8_t rpShotFocus();  // the person a shot replay (kinds 2, 3, 6) is about

// The stored highlight scene kinds 10 and 11 replay (0..5), named by the
// scene that asks for them.
extern uint8_t rpSceneSlot;
void rpSceneStart();

void rpOffsideStart();
void rpSetPieceStart();
void rpShotStart();

extern uint8_t rpFrozenPass;     // 1 once the offside replay reached the pass
extern uint16_t rpFreezeCount;   // frames held on the pass so far
constexpr uint32_t RP_OFFSIDE_LINE_YELLOW = 0xff00c8c8u;  // (200, 200, 0), alpha 255
constexpr uint32_t RP_OFFSIDE_LINE_RED = 0xff0000ffu;     // (255, 0, 0), alpha 255
