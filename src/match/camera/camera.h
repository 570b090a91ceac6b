// Match camera, replay and records: the calls the match core makes before
// that subsystem is built.
#pragma once
#include <cstdint>

#include "match/camera/camview.h"
#include "match/camera/director.h"
#include "match/camera/playcam.h"
#include "match/camera/records/clock.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/teamrecords.h"

void rpSituationStep();  // situation 11: the replay director
void hlShowStep();       // situation 14: the highlight show
void rpRecordFrame();
int taiRedressStep();    // 1 while a re-dressing waits for its files
int taiRedressWaiting(); // a re-dressing is pending and its files are not all in
void recScoreUpdateStep();
void recHighlightPeriodStart();  // the highlight records' start of a period
extern uint32_t recInterimHighlightPeriods;  // tests: how often it ran
// A countdown byte of the records that the referee's decision step counts down.
extern uint8_t recMatchCountdown;
void camReset();
void camRestorePlayView();  // the match camera back on its play view after a replay
int recIsWeatherPitch();     // 1 on a wet pitch (falling weather)
void recInitPitchWeather();  // match start: the pitch is wet when the scene has falling weather
extern uint32_t recPitchWeatherWord;  // bit 0: the scene has falling weather
// The replay speed in eighths of a frame per frame (8: normal speed).
int32_t recGetReplayTime();
// The goal's packed net state stored with the replay frame after the shown
// one; 1 (region 0, no faces) outside the recorded range.
uint8_t rpReplayNetByte();
uint16_t rpReplayWriteFrame();  // the replay ring's write frame 0..299
void rpResetRing();
// Record steps without names of their own, under the restart handlers' names.
void recMinuteStatsStep();   // the per-minute player statistics
// Situation 28 (the restart after an injury stop): its first step and its
// preparation (nonzero while the players still walk to their places).
void sit28Start();
int sit28Prepare();
int rpHasLastFrame();               // 1 when the replay ring holds the frame before its write frame

// Mode five's value (its rewind and practice playback request): kept and
// answered only in game mode 5 at sub-mode 0; elsewhere a set is ignored and
// the value reads 0. A match starts it at 0.
void mode5SetValue(uint32_t v);
uint32_t mode5GetValue();
