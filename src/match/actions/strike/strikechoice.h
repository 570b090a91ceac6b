// The choice of the strike motion that brings the body to the ball in time,
// started so that its event frame falls on the moment of contact.
#pragma once
#include <cstdint>

// One choice's working record, built on the stack.
struct StrikeContext {
    uint8_t person;
    uint8_t opp;        // the opposing side's first active person
    uint8_t offAim;     // aimed through the holder's point, or fell back to the facing
    uint16_t oppAngle;  // direction to opp
    uint16_t frames;    // steps to the ball point
    float runStep;      // the striker's run frame step
    float ballX, ballY, ballZ;
    uint16_t ballAngle;
    uint16_t ballGap;   // facing against ballAngle, 1/256 turn
    uint16_t moveAim;   // the movement direction chosen for the strike
    uint16_t padDir;
};

// 1 when a strike motion was started (the step is set), else 0.
int actStrikeChooseMotion(int person);
int actStrikeFillContext(int person, int opp, StrikeContext* ctx);
int actStrikeTryShoulder(int person, StrikeContext* ctx);
int actStrikeTryFromBehind(int person, StrikeContext* ctx);
int actStrikeTryTouchLine(int person, StrikeContext* ctx);
int actStrikeTryGlancing(int person, StrikeContext* ctx);
int actStrikeTryHolder(int person, StrikeContext* ctx);
int actStrikeShiftAim(int person, StrikeContext* ctx);
int actStrikeBody(int person, StrikeContext* ctx);
int actStrikeFoot(int person, StrikeContext* ctx);
void actStrikeSetRun(int person, StrikeContext* ctx);
int actStrikeStepping(int person, StrikeContext* ctx);
