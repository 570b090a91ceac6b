// Scripted pads for headless match scenes: the raw pad bit a command comes
// from, pad control records bound the way a pad's owner would set them, and
// a player ready to pass from a standstill.
#pragma once
#include "match/teamai/reach.h"
#include <cmath>
#include <cstdint>

#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "support/placing.h"

// The raw pad bit of pad `slot` that reaches the match as the command bit;
// 0 when no button of the pad gives it.
inline uint32_t c9RawButtonFor(int slot, uint32_t command) {
    for (int b = 0; b < 16; b++) {
        const uint32_t raw = 1u << b;
        if (taiPadRemapBySlot(slot, taiRemapButtons(&raw)) & command) return raw;
    }
    return 0;
}

// The raw bits of every command bit in `commands` (bits no button gives
// are dropped).
inline uint32_t c9RawButtonsFor(int slot, uint32_t commands) {
    uint32_t raw = 0;
    for (uint32_t b = 1; b; b <<= 1)
        if (commands & b) raw |= c9RawButtonFor(slot, b);
    return raw;
}

// Record `rec`, read from pad slot `rec`, locked to the person: his team
// and squad slot. The binding itself is the caller's (plPadSlotsBindPersons).
inline PadControlRecord& c9PadLock(int rec, int person) {
    PadControlRecord& r = PadControlRecords[rec];
    r.padSlot = uint8_t(rec);
    r.team = mtPersons[person].team;
    r.controlMode = PAD_MODE_LOCKED;
    r.rosterSlot = mtPersons[person].squadSlot;
    return r;
}

// Record `rec`, read from pad slot `rec`, switching among the team's
// players (mode 1: by hand-overs and the switch button only), holding
// `holding` (255: nobody yet).
inline PadControlRecord& c9PadSwitching(int rec, uint8_t team, uint8_t holding = 255) {
    PadControlRecord& r = PadControlRecords[rec];
    r.padSlot = uint8_t(rec);
    r.team = team;
    r.controlMode = 1;
    r.firstPerson = uint8_t(taiTeamFirstPerson(team));
    r.person = holding;
    return r;
}

// The person stands still with the ball at his feet, held, at the foot his
// standing side-foot pass (motion 713, mirror 0) plays it with: the kick
// meets the ball at the motion's contact point, out to the side and a
// little ahead. (A loose ball he walks up to is first taken by the
// reception step, which pushes it on along his run before any kick.)
constexpr int C9_STANDING_PASS = 713;
// The person holds the ball where it lies; he touched it a second ago, past
// every reaction time.
inline void c9HoldBall(int person) {
    BallHolder = uint8_t(person);
    LastToucherHistory[0] = uint8_t(person);
    BallTouchTimer = float(taiFramesToSteps(60));
}
inline void c9HoldAtPassFoot(int person, float x, float z, uint16_t facing) {
    c9PlaceStanding(person, x, z, facing);
    const PersonRecord& p = mtPersons[person];
    mtMotionContactPoint(&p, C9_STANDING_PASS, 16, facing, 0);
    ballPlace(std::trunc(BodyPoint[0]), std::trunc(BodyPoint[2]));
    c9HoldBall(person);
    // His reach record holds the ball at his foot, as a holder's does once
    // he has met it (not a point from before he was put there).
    mtBall->meetX = mtBall->pos[0];
    mtBall->meetY = mtBall->pos[1];
    mtBall->meetZ = mtBall->pos[2];
    taiSaveReachRecord(person);
}
