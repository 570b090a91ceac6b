// What the overlay elements and in-match screens read of persons, pads and
// the ball: two kept person references (the focus person and the person of a
// chosen pad) so that later reads need no index.
#pragma once
#include <cstdint>

struct PersonRecord;
struct MotionCtrl;
struct EngineObject;

// A kept person: index (-1 none), its record, its display record and that
// record's object.
struct HudPersonRef {
    int32_t index;
    PersonRecord* person;
    MotionCtrl* display;
    EngineObject* object;
};
constexpr uint32_t HUD_PAD_NONE = 0xFFFFFFFFu;

int hudFocusPersonSet(int index);  // 1 for 0..22; otherwise cleared (person 0's record, no display) and 0
int hudFocusPersonShown();
int hudFocusPersonSlot();
int hudFocusPersonSide();
int hudFocusPersonSlotCode();
void hudFocusPersonPos(float* x, float* y, float* z);
float hudFocusPersonRatio();
const HudPersonRef& hudFocusPerson();

int hudPadPersonSet(int pad);  // 1 when pad 0..7 controls a person; else all cleared and 0
int hudPadPersonShown();
int hudPadPersonShownB();
uint32_t hudPadPersonPadByte();
uint32_t hudPadPersonPadIndex();
int hudPadPersonSlot();
int hudPadPersonSide();
int hudPadPersonCautions();
int hudPadPersonIndex();
// Where the pad person's object stands on the screen, as a direction from
// its middle: its screen x and y, turned about when the object is behind the
// eye (its depth below 0); 0 without an object.
void hudPadPersonDirection(float* a, float* b);
int hudPadFlagByte(int pad);

// Sides: played without a pad (the human-side byte leaves it to the computer
// and no pad owns it), the far peer's side of a network match, and the person
// an element shows for a side (its pad's person, the kicker among several, the
// side's selected person without a pad; 1 for anything past 1..22).
int hudSideIsCpu(int side);
int hudSideIsRemote(int side);
int hudSidePersonToShow(int side);

void hudBallPos(float* x, float* y, float* z);
int hudBallFlagByte();

void hudReadoutsReset();  // both references cleared (tests, match start)
