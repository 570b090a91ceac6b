// The team AI's kick helpers that the kicking states ask: strike timing tests,
// lanes, receivers and the kick
// choosers of the close turns.
#pragma once
#include <cstdint>

#include "match/teamai/contact.h"      // taiTryBallContact
#include "match/teamai/personstate.h"  // taiTryReceiveBall
#include "match/teamai/reach.h"
#include "match/teamai/strikecalls.h"  // the kick choosers
#include "match/teamai/wintouch.h"     // taiCanReachBallWithin

int taiTurnTowards(int person, uint32_t dir, int flag);
int32_t taiLimitRunSpeed(int person, int32_t speed);
int taiMayLeavePlay(int person);

// Test hooks of the strike test: its scripted answer (-1: the real test)
// and the arguments of its latest accepted call.
struct StrikeCall {
    int motion, mirror, start, frames;
    uint32_t aim;
    int32_t speed;
};
extern int taiInterimStrikeAnswer;
extern int taiInterimStrikeMinFrames;  // with answer 1: accepted only this many steps ahead or more
extern StrikeCall taiInterimLastStrike;
extern uint32_t taiInterimStrikeCalls;
void taiKickCallsReset();
// The scripted answer of the strike test (-1: none, the real test decides);
// counts the call and keeps its arguments.
int taiStrikeHookAnswer(int person, int motion, int mirror, int32_t startFrame, int32_t frame, uint32_t dir);
void taiStrikeHookNote(int ok, int motion, int mirror, int32_t startFrame, int32_t frame, uint32_t dir,
                       int32_t speedLimit);
int taiReachHookAnswer(int person, int motion, int32_t startFrame, int32_t frame);  // -1: none
bool taiStrikeScripted();
// A chooser gives its scripted answer when one is set, or when the strike
// test is scripted and the test did not ask for the real choosers.
bool taiChooserScripted(int answer);
