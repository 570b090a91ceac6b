// Least bodies until the match camera, replay and records are built.
#include "match/camera/camera.h"
#include "match/teamai/teamai.h"

#include <cstdint>
#include <cstring>

#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "runtime/motion.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/rewind.h"

// The kinds the director does not play yet: the replay of an incident ends
// at once and play resumes where it left; a
// replay with no incident to go back to is the goal's, and it ends in the
// kick-off with the ball back on the centre spot (left in the net it would
// score again).
void rpInterimImmediateReplay() {
    if (mtReplayReturn[0] == 0) {
        ballReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        return;
    }
    const uint8_t situation = mtReplayReturn[0], step = mtReplayReturn[1];
    mtReplayReturn[0] = 0;
    mtSetSeqState(SEQ_1_SITUATION, situation);
    mtSetSeqState(SEQ_2_STEP, step);
}
void hlShowStep() {}

// The recorder keeps what the highlight store reads: positions with their
// difference coding, the motion id, frame and facing of each person, the
// ball's position and touch kind, and the net byte.
float rpSavedPositions[MT_PERSONS + 1][3];

namespace {
void codePrevious(int16_t* prev, const float* now, float* saved) {
    if (prev[0] != RP_EMPTY_X)
        for (int a = 0; a < 3; a++) prev[a] = int16_t(int32_t((saved[a] - now[a]) * 16.0f));
    std::memcpy(saved, now, sizeof(float) * 3);
}
}  // namespace

void rpRecordFrame() {
    // Mode five's snapshot sampler has its turn in the recorder's step.
    rwSnapshotStep();
    hlStep(0);
    const uint16_t f = rpCursor.frame % RP_RING_FRAMES;
    const uint16_t p = f == 0 ? RP_RING_FRAMES - 1 : uint16_t(f - 1);
    ReplayFrame& fr = rpRing.frames[f];
    ReplayFrame& pf = rpRing.frames[p];
    rpCursor.lastWritten = f;
    rpRing.frames[0].netByte = 1;
    for (int i = 0; i < MT_PERSONS; i++) {
        ReplayPersonEntry& e = fr.persons[i];
        const PersonRecord& per = mtPersons[i];
        const MotionCtrl* c = per.motion;
        if (!c || !c->active) {
            e.x = RP_EMPTY_X;
            e.z = 8729;
            e.motionWord = (e.motionWord & ~0x7ffu) | 274u;
            continue;
        }
        e.motionWord = (e.motionWord & 0xff000000u) | (c->motionId & 0x7ffu) | uint32_t(c->blendSrcId & 0x7ffu) << 13;
        e.flags = uint8_t(c->mirror ? 4 : 0);
        e.blendW = 1;
        e.frame = c->frame;
        e.srcFrame = c->blendSrcFrame;
        e.facing = per.facing;
        e.x = int16_t(int32_t(per.pos[0]));
        e.y = int16_t(int32_t(per.pos[1]));
        e.z = int16_t(int32_t(per.pos[2]));
        codePrevious(&pf.persons[i].x, per.pos, rpSavedPositions[i]);
    }
    fr.ballX = int16_t(int32_t(mtBall->pos[0]));
    fr.ballY = int16_t(int32_t(mtBall->pos[1]));
    fr.ballZ = int16_t(int32_t(mtBall->pos[2]));
    codePrevious(&pf.ballX, mtBall->pos, rpSavedPositions[MT_PERSONS]);
    fr.ballTouch = uint8_t(mtBall->touchKind);
    uint8_t* next = f == RP_RING_FRAMES - 1 ? rpRing.spare : &rpRing.frames[f + 1].netByte;
    next[0] = 1;
    rpRecordPlayState();
    rpCursor.frame = uint16_t((f + 1) % RP_RING_FRAMES);
}
// No replay ring yet: replays run at normal speed over empty frames.
int32_t recGetReplayTime() { return 8; }
uint8_t rpReplayNetByte() { return 1; }
uint16_t rpReplayWriteFrame() { return 0; }

void rpResetRing() {
    if (mtGameModeWord == 10) return;
    for (ReplayFrame& fr : rpRing.frames) {
        fr.ballX = RP_EMPTY_X;
        fr.bankA = fr.bankB = 0;
        for (ReplayPersonEntry& e : fr.persons) {
            e.motionWord = (e.motionWord & 0xff000000u) | 274u | 274u << 13;
            e.frame = e.srcFrame = 0.0f;
        }
    }
    rpCursor.frame = 0;
    rpCursor.lastWritten = 0;
    mtReplayRecording = 0;
    const uint16_t window[5] = {298, 299, 0, 1, 2};
    std::memcpy(rpCursor.window, window, sizeof window);
    hlResetDetector();
}
uint32_t recInterimHighlightPeriods;
void recHighlightPeriodStart() { recInterimHighlightPeriods++; }
