// Test steering of the strike and reach tests: the action-state tests script
// the answer of the strike test (or a hook decides it) so that a kicking
// state can be driven without setting up a ball the motion really meets.
// With no answer set, the real tests decide.
#include "match/teamai/kickhelpers.h"

#include "match/teamai/strikecalls.h"

int taiInterimStrikeAnswer = -1;
int taiInterimStrikeMinFrames;
StrikeCall taiInterimLastStrike;
uint32_t taiInterimStrikeCalls;
TaiStrikeInterim taiStrikeInterim;

void taiKickCallsReset() {
    taiInterimStrikeAnswer = -1;
    taiInterimStrikeMinFrames = 0;
    taiInterimLastStrike = {};
    taiInterimStrikeCalls = 0;
}

void taiStrikeInterimReset() { taiStrikeInterim = TaiStrikeInterim{}; }

int taiStrikeHookAnswer(int person, int motion, int mirror, int32_t startFrame, int32_t frame, uint32_t dir) {
    taiInterimStrikeCalls++;
    TaiStrikeInterim& t = taiStrikeInterim;
    t.strikeCalls++;
    t.lastMotion = motion;
    t.lastMirror = mirror;
    t.lastStart = startFrame;
    t.lastFrame = frame;
    t.lastDir = dir & 0xFFFFu;
    if (t.strikeAccepts) return t.strikeAccepts(person, motion, mirror, startFrame, frame, dir & 0xFFFFu) ? 1 : 0;
    if (taiInterimStrikeAnswer < 0) return -1;
    return taiInterimStrikeAnswer && frame >= taiInterimStrikeMinFrames ? 1 : 0;
}

void taiStrikeHookNote(int ok, int motion, int mirror, int32_t startFrame, int32_t frame, uint32_t dir,
                       int32_t speedLimit) {
    if (ok) taiInterimLastStrike = {motion, mirror, startFrame, frame, dir, speedLimit};
}

bool taiStrikeScripted() { return taiStrikeInterim.strikeAccepts || taiInterimStrikeAnswer >= 0; }

// A scripted strike test makes the reach test pass unless a hook says otherwise.
int taiReachHookAnswer(int person, int motion, int32_t startFrame, int32_t frame) {
    taiStrikeInterim.reachCalls++;
    if (taiStrikeInterim.reachAccepts) return taiStrikeInterim.reachAccepts(person, motion, startFrame, frame) ? 1 : 0;
    return taiStrikeScripted() ? 1 : -1;
}

bool taiChooserScripted(int answer) { return answer != 0 || (taiStrikeScripted() && !taiStrikeInterim.realChoosers); }

