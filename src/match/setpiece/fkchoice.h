// The choices of a set-piece kick: what a computer taker delivers, the shot's
// power, where the taker stands for his run-up, the aimed-kick partner and the
// small gates of the set piece.
#pragma once
#include <cstdint>

extern int32_t KickPowerWord;   // the strength the ball kick is given, at most 316
extern uint8_t KickCurlFlag;    // 1 when the shot is curled
extern uint8_t AimedShotSide;   // 1 or 2: which side of the goal a computer shot goes to
extern uint8_t FreeKickFlipFlag;   // 1 when that side was swapped
extern uint8_t PartnerSlot;     // the last kick-mode partner's slot within his side
extern uint8_t ToggleArmed, ToggleCountdown;
extern uint8_t AimStepLatch;    // 0, 1 left, 2 right
extern uint8_t WallHold[2];     // the wall waits while set; cleared when its moment comes
extern uint8_t SetPieceRunFlags[2];  // [0] start the runs, [1] the keeper's reaction
extern uint8_t SetPieceEnded;
// The taker whose set-piece pass the kick states play (0 none): the set
// piece lasts until that kick leaves his foot.
extern uint8_t SetPiecePassTaker;

// Decision codes of the taker's command words.
constexpr uint8_t SP_DECIDE_PASS = 0, SP_DECIDE_LONG_PASS = 1, SP_DECIDE_SHOT = 2, SP_DECIDE_CROSS = 3,
                  SP_DECIDE_DUMMY = 5, SP_DECIDE_NONE = 255;
constexpr uint32_t SP_CMD_PASS = 0x4000, SP_CMD_LONG = 0x1000, SP_CMD_SHOT = 0x8000, SP_CMD_CROSS = 0x2000;

void spResetKickModeBytes();
uint8_t spKickDecision(int taker);
void spChooseDelivery(int taker);
void spShotPower(int taker);
void spAutoShotAim(int taker);
void spPowerByCommand(int taker);
void spKeepAim(int taker, int flag);
void spChooseReceiver(int taker);
void spAimStep(int taker);       // a human taker's aim, one step of 64 per press
void spAimPoint(int taker);      // the target point where the aim meets the goal line
void spStartBankMotion21(int taker, uint32_t direction);  // the short dribble before the kick
void spTakeOverFromPartner(int partner);  // the partner becomes the taker
void spPlaceTakerForRunUp(int taker, uint32_t direction);
// Plays the style's run-up forward from the ball to its contact frame and
// stands the taker where that run ends on the ball; 0 (he stays) when the
// loaded bank lacks the run-up.
int spSimulateRunUp(int taker);
// The contact frame of a set-piece kick motion: the shot's contact step (twice
// the event frame for the run-up kicks 262, 582, 583, else 16), the aimed
// ball's (also 201 and the bank's motions), or the motion's own event.
constexpr int SP_CONTACT_SHOT = 0, SP_CONTACT_AIMED = 1, SP_CONTACT_EVENT = 2;
int spKickContactFrame(uint32_t motion, int rule);
// Plays the motion on the person (started with the blend, from where he
// stands and as he runs) to its contact frame, leaving him and his motion as
// they were: 1 with the contact point in BodyPoint, 0 when the motion ends
// first or is not in the bank.
int spPlayToContact(int person, uint16_t motion, int rule, int blendFrames);
// One frame of the taker's run-up motion: the bank's run-ups move by their
// own step, the turning ones chain on at their end, others turn him to the ball.
void spRunUpMotionStep(int taker);
// The set-piece facing step toward the ball lying still for the kick: the
// faster he runs, the more he turns in a frame; he is not braked.
void spFaceBallStep(int taker);
// The attackers' runs into the box as the taker nears the ball (state 21),
// and the markers of those runners with them.
void spStartRuns(int taker);
int32_t spRunStartFloorX(int person);  // the nearest |x| from which a player starts his run
int spPickKickModePartner(int taker);  // the partner, 255 none
void spPlacePartner(int taker);
int spToggleHeld(int taker);
int spAimedKickAllowed(int taker);
int spSetPieceOver();
void spEndSetPiece();
int spRunUpLaneClass(int person, float x, float z);  // 0..3
