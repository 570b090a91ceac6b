// The players' reactions of action state 71: while play stands or is about
// to restart a player turns back into the pitch, walks to his waiting place,
// stands with his hands on his hips, protests, appeals, stretches or watches
// a team-mate; now and then the camera cuts to him.
#pragma once
#include <cstdint>

struct SceneContext;

constexpr int REACT_ROLES = 74;
enum : uint8_t { REACT_GROUP_A = 0, REACT_GROUP_B, REACT_GROUP_C, REACT_GROUP_D };
// The gesture of a role: its group fixes the step it starts in; B and C
// play a first motion and then one of two by the facing (near / not).
struct ReactionRole {
    uint8_t group = 0;
    uint16_t first = 0;     // group C/B roles 8, 54, 55: 0, the near/not pair starts at once
    uint16_t nearWant = 0;  // the second (or the single) motion when facing near the wanted direction
    uint16_t notNear = 0;
    uint8_t turnFrames = 0;  // group D: frames to turn over, 0 no turn
};
extern const ReactionRole ReactionRoles[REACT_ROLES];

void scrReactionProgram(int person);
void scrReactionNextStep(SceneContext* c);
int scrFacingNearWant(const SceneContext* c);
void scrReactionCloseUp(SceneContext* c);
int scrReactionCloseUpWanted(SceneContext* c);
void scrReactionCloseUpStart(SceneContext* c);
void scrReactionExitRules(SceneContext* c);
void scrReactionEdgeGuard(SceneContext* c);
// 1 in the restart situations 3, 4, 9 and 12.
int scrReactionInRestart();

// The choosers (the restart and ball-out choice, the general and follow-up
// choice); results 1 chosen, 0 not.
void scrReactionRetarget(SceneContext* c);
void scrReactionEdgeTurn(SceneContext* c);
int scrReactionChooseBallOut(SceneContext* c);
int scrReactionChooseThrowIn(SceneContext* c);
int scrReactionChooseCorner(SceneContext* c);
int scrReactionChooseGoalKick(SceneContext* c);
int scrReactionChooseSituation12(SceneContext* c);
int scrReactionChooseGeneral(SceneContext* c);
int scrReactionFollowUp(SceneContext* c);
int scrIsLatePeriodMinute();
int scrCountRoleInState71(int role, int sel);
int scrCountStepInState71(int step, int sel);
