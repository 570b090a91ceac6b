// The ball against a person's body: which of the 24 body points of the
// skeleton it meets this frame, and how it leaves that point; with the small
// filters that decide which motions may meet it and how far each reaches.
#pragma once
#include <cstdint>

// Joint of the body point the ball met last (also the ball's kick code);
// 255 none (the handball test looks for 14, 15, 17 and 18).
extern uint8_t ContactJoint;

// Contact modes: test only, place on the rim only, a soft touch, full play.
constexpr int ACT_CONTACT_TEST = 255;
constexpr int ACT_CONTACT_PLACE = 254;
constexpr int ACT_CONTACT_SOFT = 1;
constexpr int ACT_CONTACT_PLAY = 0;

// 1 when the ball touched the person (and was placed or played), else 0.
// kind picks the body points allowed and the reach bias; dir, speed and
// lift are the caller's wish for the departure; presentOnly measures the
// ball where it is now instead of where it goes next.
int actBallToContactPoint(int person, int kind, uint32_t dir, int32_t speed, int32_t lift, int mode, int presentOnly);

// The body point nearest the ball's path of this frame as the contact search
// measures it (the three samples, every row the kind allows, each row's
// radius with the kind's extra reach), for the tools that ask why a ball
// passed a person untouched. Writes the gap (distance less reach, below 0
// inside it) and the sample's height; -1 with no body shown. Changes nothing.
int actNearestBodyRow(int person, int kind, float* gap, float* height);

// 1 when the current motion may take a fast high ball on that body point.
int actHighBallMotionOk(int person, int kind, float height);
// 5120 for a standing trap on the foot of its side, else 0.
int32_t actTrapStandBonus(int person, int kind);
// The signed extra reach in frames (-28..12) by state, motion and touches.
int32_t actContactFrameBias(int person, int kind);
