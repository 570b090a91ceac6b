// The side's individual player instructions and the small pass-plan
// routines the ball holder's plans share.
#pragma once
#include <cstdint>

// The team's individual instruction of a kind for the player; 0 when none.
int aiInstructionValue(int person, int kind);
// The first active person of the pitch side with an instruction of the kind; 0 none.
int aiFindInstructedPlayer(int side, int kind);
// 0..4: how the holder's passing situation stands (4 shoot, 3 turn, 2 ball up, 1 drop the pass).
int aiPassPlanReview(int person);
// A team-mate nearer on nearly the receiver's line; 0 none (flag unused).
int aiNearerReceiver(int holder, int receiver, int flag);
bool aiHoldPassCheck(int holder, uint16_t dir, uint32_t distSq);
bool aiTurnBlockedCheck(int holder, uint16_t dir);
int aiFindSwitchReceiver(int holder);          // 0 none
int aiFindReleaseReceiver(int holder, int mode);  // 255 none
bool aiTryReleasePass(int holder, int mode);
