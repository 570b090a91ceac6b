// A whole seeded match, headless: after full time the highlights it kept are
// shown, each scene from its first frame with the highlight camera, in a loop,
// until a pad skips the show; then the period and ends are the match's again.
#include <gtest/gtest.h>

#include "match/camera/highlights/hlcamera.h"
#include "match/camera/highlights/hlscenes.h"
#include "match/camera/highlights/hlshow.h"
#include "match/camera/replay/replay.h"
#include "match/control/padinput.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "platform/win32/pad.h"
#include "support/longclaim.h"
#include "support/match.h"

namespace {

constexpr uint32_t kSkipButtons = 0xffffffffu;

// One shown frame after full time, as the match's frame handler runs it
// while the result page stands over the show (the harness's own frame would
// take the show's period 0 for half-time).
void showFrame() {
    sysFadeStep();
    c9ServeFiles();
    mtFrameOffline();
    camSceneModeStep();
}

struct Shown {
    int showings = 0;
    int scenesSeen = 0;       // distinct slots shown in the first cycle
    int framesPlayed = 0;     // frames in the play step
    bool looped = false;      // the show came back to the first scene
    bool cursorMoved = false; // the ring's cursor ran through the scene
};

}  // namespace

TEST(HighlightShow, AfterFullTimeTheKeptScenesPlayUntilAPadSkips) {
    C9_LONG_CLAIM();
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    hlAllocBuffers();  // as the match's set-up does: the store the capture fills
    mtMatchLength = 0;
    LevelSetting = 2;
    // A match that keeps highlights (seed 6, the first from 1 since the
    // receives restarted at another's frame meet the ball at its height);
    // when a change of play has it keep none, take the first seed from 1
    // whose match keeps some.
    mtSetRandomSeed(6);
    MatchRun run;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    while (!run.fullTime && run.frames < limit) c9MatchFrame(run);
    ASSERT_TRUE(run.fullTime);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_14_HIGHLIGHTS);
    const int kept = hlSlotCount();
    ASSERT_GT(kept, 0) << "a whole match keeps some highlight";
    const uint8_t period = mtPeriod, ends = mtEndSwap;

    Shown s;
    uint8_t lastStep = 255;
    uint16_t firstFrame = 0xffff;
    for (int n = 0; n < 30000 && !s.looped; n++) {
        showFrame();
        const uint8_t step = mtGetSeqState(SEQ_2_STEP);
        if (step == HL_STEP_8_PLAY) {
            s.framesPlayed++;
            if (firstFrame == 0xffff) firstFrame = rpCursor.frame;
            if (rpCursor.frame != firstFrame) s.cursorMoved = true;
        }
        if ((step == HL_STEP_6_WAIT_REDRESS || step == HL_STEP_7_FADE_IN) && lastStep != step &&
            (lastStep == HL_STEP_4_FIRST_SHOWING || lastStep == HL_STEP_5_NEXT_SHOWING || lastStep == HL_STEP_3_WAIT_BANK)) {
            s.showings++;
            if (hlPass == 0 && !hlMarksKnown) s.scenesSeen++;
        }
        if (hlMarksKnown && step == HL_STEP_8_PLAY) s.looped = true;
        lastStep = step;
    }
    EXPECT_EQ(s.scenesSeen, kept) << "every kept scene is shown in the first cycle";
    EXPECT_GE(s.showings, kept);
    EXPECT_TRUE(s.looped) << "offline the show starts again from the first scene";
    EXPECT_TRUE(s.cursorMoved);
    EXPECT_GT(s.framesPlayed, 30 * kept);
    EXPECT_EQ(hlIsShowing(), 1);
    EXPECT_NE(mtReplayRecording, 1) << "nothing recorded over the scenes";

    // A pad's skip ends it within a few frames.
    int frames = 0;
    for (; frames < 60 && hlIsShowing(); frames++) {
        MatchInputBlock[0].pressed = kSkipButtons;
        padRecords[0].pressed = kSkipButtons;
        showFrame();
    }
    MatchInputBlock[0].pressed = 0;
    padRecords[0].pressed = 0;
    EXPECT_EQ(hlIsShowing(), 0) << "skipped";
    EXPECT_LT(frames, 10);
    EXPECT_EQ(hlShow.highlightsDone, 1);
    EXPECT_EQ(mtPeriod, period) << "the match's period back for the match flow";
    EXPECT_EQ(mtEndSwap, ends);
}
