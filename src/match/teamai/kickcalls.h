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

// The motion started at start strikes the ball frames steps ahead toward aim:
// 1 when it does (the strike is then committed).
int taiTryStrikeAtFrame(int person, int motion, int mirror, int start, int frames, uint32_t aim, int32_t speed,
                        float step, int flag);
int taiCheckStrikeReach(int person, int motion, int start, uint32_t aim, int mirror, int frames, float step);
int taiTurnTowards(int person, uint32_t dir, int flag);
int32_t taiLimitRunSpeed(int person, int32_t speed);
// The index when it is a team-mate of the person, else the nearest team-mate.
int taiOwnSideIndexOr(int person, int index);
int taiMayLeavePlay(int person);
void taiCarryBall(int person);
int taiChooseOneTouchKick(int person, uint32_t m, int foot, int32_t carry);
int taiChooseDribbleTouch(int person, int foot, uint32_t facing, uint32_t moveDir, int32_t speed);
int taiChooseCarryTouch(int person, int foot, uint32_t d, uint32_t a, int freeFlag);

// Test hooks of the least bodies: the answer of the strike test (-1: the
// geometric test) and the arguments of its latest accepted call.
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
