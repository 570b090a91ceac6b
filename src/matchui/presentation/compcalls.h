// What the presentation and the demonstration ask of the competitions and
// the team set-up above them: the coming match's competition and round, the
// clip player of the demonstration's reel, and a side's tactics.
#pragma once
#include <cstdint>

int cmpGetCompType();    // 0..46; 0 online or without a competition
int cmpGetCompFormat();  // -1 none, 0 league, 1 knock-out, 2 and 3 the other formats
int cmpGetByte101082();  // the career area's variant byte, 255 without one
int cmpGetRuleBit26();   // groups named by letters
int cmpGetCurrentRound();
int cmpGetRoundStage();
int cmpIsCareerMode();
int cmpCupCurrentStageTeams();

int cmpIsFirstRound();
int cmpIsLastRound();
int cmpIsFinalMatch();
int cmpIsReplayRound();
int cmpKnockoutNamesRounds();
int cmpGetStageKind();  // 0 league, 1 knock-out
int cmpGetCareerStageKind();
int cmpGetKnockoutRound();
int cmpGetCurrentRoundMatchday();
// The round's table and group, as the stadium view's table caption asks.
int cmpGetRoundTeamCount(int round);          // clubs in the round's table, 0 none
uint32_t cmpGroupMemberTeamId(int i, int g);  // 65535 absent
void cmpClearRuleBit10();

// The clip player: one reel of recorded match clips, each clip calling back
// with its frame numbers.
using RcpFrameCallback = void (*)(uint32_t ignored, int frame, int firstFrame, int lastFrame);
void rcpOpen(int transition, int reel, RcpFrameCallback callback);
int rcpStep();  // 1 when the reel is done
void rcpRequestStop();

void tsApplySideTactics(int side, const uint8_t* teamRecord, int kind);
