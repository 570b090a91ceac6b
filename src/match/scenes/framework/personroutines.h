// Small routines the scene programs share: turn rates, whether a role suits
// a person's facing, the stride cues of the roles, and motion tests.
#pragma once
#include <cstdint>

struct SceneContext;

// turnRate = |facing - target| / steps (steps 0 counts as 1), truncated.
void scrSetTurnStep(SceneContext* c, uint16_t target, float steps);
// 1 when the role suits the person's turn from facing to wantDir in the
// current situation.
int scrRoleAvailable(const SceneContext* c, int role);
// 1 when the person's motion passes its role's cue position in this step.
int scrRunCueReached(const SceneContext* c, int role);
// Situations 7 and 8: the shot motion has reached the frame its scene takes
// over at; situation 9: the goal kick's motion has.
int scrMotionCuePassed(int person);
int scrIsStandMotion(int person);
int scrIsBallHoldMotion(int person);

// The pads that may skip the running scene: bit n for pad n, 255 any.
extern uint32_t SceneSkipPads;
// The pads of the person's team: the team's leading pad and every pad
// driving that team, or only the pad driving the person itself.
void scrSetSkipPads(uint32_t person);
// No pads named: the skip check then takes any pad.
void scrClearSkipPads();
// 8 or 4096 for a newly pressed skip button of a pad in the mask, else 0.
uint32_t scrSkipPressed();
// Ends the motion into its follow-on, a walk-on into the stride; a stand
// gives the stand-up motion.
void scrMotionFinishToStand(SceneContext* c);
// Catch motions blend into the stand; hold motions once they have ended.
int scrEndCatchMotion(int person);
// A keeper's dive or fall motion has reached the frame its scene goes on at.
int scrIsDiveMotionDone(int person);

// Online: the person takes its entry of the snapshot table (the peer's
// state); with startMotion its motion is first started at the entry's frame.
void scrTakePeerSnapshot(int person, bool startMotion);
// Every person takes its entry with its motion.
void scrTakePeerSnapshots();
