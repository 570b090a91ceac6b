// The goal module: where the ball is against the nearer goal (in front, in
// through the mouth, or behind the line outside the posts), its bounces off
// the net's faces and limits, the contacts it reports as play cases, and the
// net simulation it feeds. Both goals share one state, worked out in a
// goal-local frame with the nearer goal at +x.
#pragma once
#include <cstdint>

struct GoalState {
    uint8_t goalEvent;       // 1: in a goal region, the net touched, a contact this frame
    uint16_t contactPart;    // 255 after every kick, 0 after a backspin reversal
    int8_t region;           // 0 in front, 1 inside (through the mouth), -1 behind the line outside
    uint8_t contactMask;     // faces touched: 1 back, 2 roof, 4 side at -z, 8 side at +z
    uint8_t replaySource;    // 1 while a replay plays: region and mask come from its frames
    uint8_t inNet;           // from the first net contact until the net is reset
    uint8_t ended;           // the ball left the goal region this frame
    uint8_t replayMode;      // the replay state last seen, to notice its change
    int8_t savedRegion;      // the live region kept across a replay
    uint8_t packedState;     // mask x 16 + (region + 1): stored in each replay frame
    float ctx[4][3];         // ball position, previous position, velocity (per frame), correction
    int32_t strongestContact;
    uint32_t frameHitCode;   // last code given to mtGoalReportFrameHit
    float netFactor;         // 1.0 in play; the replay speed in a replay
    uint8_t restRequest;     // the net returns exactly to rest at the next step
    uint8_t netFlags;        // 1: the ball pushed the net; 2: a body did (net kind 4)
    uint8_t netFreeze;       // while set the net is not relaxed
    uint32_t netKind;        // 0..4, the stadium's net
    uint8_t fadeWasIdle;     // the screen fade as the last step saw it
    uint8_t fadeWasInDone;
};
extern GoalState mtGoal;
extern uint8_t mtFlagHitByte;  // 2 once the ball has struck a corner flag

enum { GOAL_CTX_POS = 0, GOAL_CTX_PREV = 1, GOAL_CTX_VEL = 2, GOAL_CTX_CORR = 3 };

void mtGoalInit();        // at match and scene start: clear, read the net kind, build the net at rest
void mtGoalFrameStep();   // once per match frame
void mtGoalNetSetRestFlag();
void mtGoalNetSetFreeze(uint8_t v);
uint8_t mtGoalGetInNet();
int32_t mtGoalGetStrongestContact();
void mtGoalNoteContact(int32_t v);  // kept when larger, or always in front of the goal
int mtGoalGetRegion();
uint8_t mtGoalGetPackedState();
uint8_t* mtGoalGetEvent();          // the goal event; its second half is the contact part
// A post (1), the crossbar (2), a corner flag (3) or a stanchion (4) was hit.
void mtGoalReportFrameHit(uint32_t code);
// A person's body at (x, y, z) facing angle pushes the net.
void mtGoalBodyPush(float x, float y, float z, uint32_t angle);
// The net parts a body at (x, z) facing angle pushes (0 none, 12 or 13) and its direction (255 or 1).
uint32_t mtGoalBodySide(float x, float z, uint32_t angle, uint8_t* direction);

// The steps of the frame, callable on their own.
void mtGoalUpdateRegion();
uint32_t mtGoalFrameContacts(int region, uint32_t previousMask, uint32_t kind);
uint32_t mtGoalActiveKind();  // kind 4 once a body has pushed the net

void mtGoalStateReset();  // the goal and net records back to a fresh start (tests)
