// The match flow's bytes that the match core keeps. The pause replay's flag,
// the speed-changed byte, the practice recordings' store, the quit path's
// abandoned, match-running and cue bytes, the restart-pending byte (no foul's restart is
// held pending yet), the match-over byte and the state word of mode five's
// sub-mode 1 are plain records for the pause, the quit path and the
// match mode to set; the loading icon is asked for by whoever waits on
// files in view (the highlight show). The rest have no writer in the match and answer a fresh match's
// values: no celebration holds the commentary,
// no scripted scene plays, side 0 took the first kick-off, no situation has
// a sub-kind and the sequence word the time calls read stays 0.
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/replayview.h"

uint8_t mtLoadingIcon;
uint8_t mtLoadingIconRequested() { return mtLoadingIcon; }
void mtSetLoadingIndicator(uint8_t flag) { mtLoadingIcon = flag; }
uint8_t mtCelebrationFlag() { return 0; }
uint8_t mtSequenceWord() { return 0; }
uint8_t mtScriptedSceneByte() { return 0; }
uint8_t mtFirstKickOffSide() { return 0; }
uint8_t mtCelebrationKind() { return 0; }
uint8_t mtGetSituationSubKind() { return 0; }
uint32_t mtReplayFromPause;
uint8_t mtSpeedChangedByte;
uint32_t mtM5Sub1State;
uint8_t mtMatchAbandoned;
uint8_t mtMatchRunning = 1;
uint8_t mtRestartPending;
uint8_t mtMatchOver;
uint8_t mtCueByte;
void mtSetCueByte(uint8_t value) { mtCueByte = value; }
PracticeRecordingStore mtPracticeRecording;
