// A keyboard match, headless, the keys timed from the match's first frame:
// after full time the highlight show plays behind the result screen, scene
// after scene, until a pad skips it (Start), the screen still standing; Play
// Again from there kicks the next match off. (The replays after a goal are
// held by the seeded whole matches of tests/match/camera/replay.)
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "match/camera/highlights/hlshow.h"
#include "match/camera/replay/cursor.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/pauseflags.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "platform/win32/present.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "support/keyboardmatch.h"
#include "support/longclaim.h"

namespace {

constexpr uint8_t kKeyStart = 0x39, kKeyCross = 0x2d;
constexpr uint8_t kArrows[4] = {0xc8, 0xd0, 0xcb, 0xcd};
constexpr uint32_t kGap = 20;          // frames between two presses on a screen
constexpr uint32_t kShowWatched = 400; // frames of the show's play watched before the skip

enum Phase : int { PH_PLAYING, PH_SHOW, PH_SKIPPED, PH_AGAIN, PH_DONE };

struct ShowSeen {
    uint32_t playFrames = 0;   // frames of the show's play with the ring's cursor moved
    uint32_t steps = 0;        // the show's steps seen, one bit each
    bool endedBySkip = false;  // the skip took it to its finish and end
    bool screenKept = false;   // the result screen still stood when it had ended
    int endSounds = 0;         // the show's end sound (18) asked for by its end
    int jingles = 0;           // the show's jingle (16) begun
};

HostScriptDevice* gKeyboard;
Phase gPhase;
uint32_t gPhaseFrame, gModes8, gLastMode;
uint16_t gLastCursor;
uint32_t gEndSoundsBefore, gJinglesBefore;
ShowSeen gShow;
bool gNextKickedOff;

void to(Phase p, uint32_t frame) {
    gPhase = p;
    gPhaseFrame = frame;
}
void hold(uint8_t key) { gKeyboard->keys[key] = 0x80; }
bool pressNow(uint32_t frame) { return (frame - gPhaseFrame) % kGap == 0 && frame != gPhaseFrame; }
std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
}
bool inPlay() { return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY; }
bool fullTimeShow() { return inPlay() && mtGetSeqState(SEQ_1_SITUATION) == SIT_14_HIGHLIGHTS && resMatchEnds(); }

void watchShow() {
    ShowSeen& s = gShow;
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    s.steps |= 1u << step;
    if (step == HL_STEP_8_PLAY && rpCursor.frame != gLastCursor) s.playFrames++;
    gLastCursor = rpCursor.frame;
}

void play(uint32_t) {
    if (!gKeyboard) return;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    const uint32_t frame = c9MatchFrame, mode = sysModeGet(0);
    if (mode == SYS_MODE_8_OFFLINE_MATCH && gLastMode != mode) gModes8++;
    gLastMode = mode;
    if (mode != SYS_MODE_8_OFFLINE_MATCH) return;
    switch (gPhase) {
    case PH_PLAYING:
        if (fullTimeShow()) {
            // The full-time screen waits for the player from here.
            hudMenuAuto.frames = 0;
            gShow = ShowSeen{};
            gEndSoundsBefore = sndMatchEventRaised[18];
            gJinglesBefore = sndMatchEventRaised[16];
            gLastCursor = 0xffff;
            to(PH_SHOW, frame);
            return;
        }
        if (c9PressStartInTheViewersReplay(frame, gKeyboard)) return;
        // The keys play only the match: the half-time menu is the automatic player's.
        if (!inPlay() || PauseFlags.resultActive) return;
        hold(kArrows[(frame / 90) % 4]);
        if (frame % 37 < 2) hold(kKeyCross);  // the kick-off, then passes and shots
        return;
    case PH_SHOW:
        watchShow();
        if (gShow.playFrames >= kShowWatched && mtGetSeqState(SEQ_2_STEP) == HL_STEP_8_PLAY) {
            hold(kKeyStart);  // the skip
            to(PH_SKIPPED, frame);
        }
        return;
    case PH_SKIPPED: {
        ShowSeen& s = gShow;
        watchShow();
        if (!hlIsShowing()) {
            s.endedBySkip = (s.steps & (1u << HL_STEP_11_FINISH)) && (s.steps & (1u << HL_STEP_12_END));
            s.screenKept = PauseFlags.resultActive != 0 && hudMenu.state != 0;
            s.endSounds = int(sndMatchEventRaised[18] - gEndSoundsBefore);
            s.jingles = int(sndMatchEventRaised[16] - gJinglesBefore);
            to(PH_AGAIN, frame);
        } else if (frame - gPhaseFrame > 120) {
            to(PH_AGAIN, frame);  // the skip was not taken: what was seen is reported
        }
        return;
    }
    case PH_AGAIN:
        // Play Again is the menu's first row, where the cursor stands.
        if (PauseFlags.resultActive && pressNow(frame)) hold(kKeyCross);
        return;
    case PH_DONE: return;
    }
}

// The next match's kick-off: the match mode entered again and its kick-off set.
void watchNextKickOff(uint32_t frame) {
    play(frame);
    if (gPhase != PH_AGAIN || gModes8 < 2 || sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    if (inPlay() && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF) {
        gNextKickedOff = true;
        to(PH_DONE, c9MatchFrame);
        pcPlatform.leaveLoop = 1;
    }
}

}  // namespace

TEST(HighlightShow, AfterFullTimeTheShowPlaysBehindTheResultUntilAPadSkipsIt) {
    C9_LONG_CLAIM();
    gPhase = PH_PLAYING;
    gPhaseFrame = gModes8 = gLastMode = 0;
    gShow = ShowSeen{};
    gNextKickedOff = false;
    std::string err;
    // The boot and the match, the show and the next match's load.
    const int code = c9KeyboardMatch(gKeyboard, watchNextKickOff, 80000, err, 0);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    const ShowSeen& s = gShow;
    SCOPED_TRACE("phase " + std::to_string(int(gPhase)) + ", steps seen 0x" + hex(s.steps) + ", play frames " +
                 std::to_string(s.playFrames));
    ASSERT_GE(gPhase, PH_SKIPPED) << "full time never came";
    // Behind the screen a scene dressed, faded in and played, then
    // the fade-out to the next scene, or the loop back to the first.
    for (int step : {HL_STEP_6_WAIT_REDRESS, HL_STEP_7_FADE_IN, HL_STEP_8_PLAY})
        EXPECT_TRUE(s.steps & (1u << step)) << "step " << step;
    EXPECT_TRUE(s.steps & (1u << HL_STEP_9_FADE_OUT | 1u << HL_STEP_10_LOOP)) << "the first scene's showings ended";
    EXPECT_GE(s.playFrames, kShowWatched) << "it plays on until the skip";
    EXPECT_GE(s.jingles, 1) << "its jingle was asked for";
    EXPECT_TRUE(s.endedBySkip) << "the pad's skip finished it";
    EXPECT_TRUE(s.screenKept) << "the result screen stands over the ended show";
    EXPECT_EQ(s.endSounds, 1) << "its end sound once, which ends the jingle";
    EXPECT_TRUE(gNextKickedOff) << "Play Again kicked the next match off";
}
