// A seeded keyboard match, headless, the keys timed from the match's first
// kick-off and its random seeded there (so it plays the same every run,
// however long the match's load took): after a goal the frames the game
// presents show the goal's three replays, the broadcast one, the one from a
// random shot and the viewer's, each moving, and play resumes at the
// kick-off; after full time the highlight show plays behind the result
// screen, scene after scene, the board standing over the show's fades,
// until a pad skips it (Start), the screen still standing; Play Again from
// there kicks the next match off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "match/camera/highlights/hlshow.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaydirector.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/pauseflags.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/present.h"
#include "render/fade.h"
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
uint32_t gSeed = 17;  // a match with a goal whose build-up the ring holds (C9_HIGHLIGHT_SEED tries another)
bool gSeeded;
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

// --- the presented frames ---
// The run leaves the pixels out; a frame to look at is asked for ahead and
// read from the back buffer a few frames on: a late frame's present may be
// skipped (two in a row at most), and the back buffer then holds the last
// one presented, from within those frames.
struct Picture {
    uint32_t w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t commonestShare() const {  // percent of the picture in its commonest colour
        std::unordered_map<uint32_t, uint32_t> n;
        uint32_t most = 0;
        for (uint32_t c : px) most = std::max(most, ++n[c & 0xffffffu]);
        return px.empty() ? 100 : uint32_t(uint64_t(most) * 100 / px.size());
    }
    uint32_t at(uint32_t lx, uint32_t ly) const {  // a pixel of the 512 x 448 logical screen
        return px[size_t(ly * h / 448) * w + lx * w / 512] & 0xffffffu;
    }
};
constexpr int kPictureFrames = 4;
bool gPictureAsked;
int gPictureWait;  // frames until the asked picture is read
void askPicture() {
    hostGfxSetDiscardPixels(false);
    gPictureAsked = true;
    gPictureWait = kPictureFrames;
}
Picture takePicture() {
    Picture p;
    gPictureAsked = false;
    hostGfxSetDiscardPixels(true);
    const HgSurface back = hostGfxBackBuffer();
    if (!back || !hostGfxSurfaceSize(back, &p.w, &p.h)) return p;
    p.px.resize(size_t(p.w) * p.h);
    if (!hostGfxReadSurface(back, p.px.data(), p.px.size())) p.px.clear();
    return p;
}
bool varied(const Picture& p) { return !p.px.empty() && p.commonestShare() < 90; }

// --- the goal and its replays ---
constexpr int kReplayPictureAt[2] = {20, 40};  // shown frames of a replay at which it is looked at
constexpr int kViewersReplayWatched = 60;      // its frames shown before Start is pressed in it
struct ReplaySeen {
    uint8_t kind = 0;
    int framesShown = 0;  // presented frames with the ring's cursor moved
    Picture pictures[2];
};
struct GoalSeen {
    int scoreAtGoal = 0;
    uint32_t replayFrames = 0;  // frames in the replay situation
    std::vector<ReplaySeen> replays;
    bool kickedOff = false;  // the kick-off after the replays
    int scoreAtKickOff = -1;
    Picture kickOffPicture;
    bool playedOn = false;  // open play after the kick-off
};
std::vector<GoalSeen> gGoals;
GoalSeen* gGoal;  // the goal being followed, null between goals
int gLastScore;
uint16_t gLastReplayCursor;
enum Look : uint8_t { SEE_NOTHING, SEE_REPLAY_0, SEE_REPLAY_1, SEE_KICK_OFF, SEE_SHOW_COVERED, SEE_SHOW_PLAY };
Look gLook;  // what the asked picture is for

int score() { return recGetTeamScore(0, 0) + recGetTeamScore(1, 0); }

void followGoal() {
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    const int now = score();
    if (now > gLastScore) {
        gGoals.push_back(GoalSeen{});
        gGoal = &gGoals.back();
        gGoal->scoreAtGoal = now;
    }
    gLastScore = now;
    if (!gGoal || !inPlay()) return;
    if (sit == SIT_11_REPLAY) gGoal->replayFrames++;
    if (sit == SIT_11_REPLAY && rpRunning && rpShowing && mtGetSeqState(SEQ_2_STEP) == 3) {
        if (gGoal->replays.empty() || gGoal->replays.back().kind != rpKind) {
            gGoal->replays.emplace_back();
            gGoal->replays.back().kind = rpKind;
            gLastReplayCursor = 0xffff;
        }
        ReplaySeen& r = gGoal->replays.back();
        if (rpCursor.frame != gLastReplayCursor) {
            r.framesShown++;
            for (int i = 0; i < 2; i++)
                if (r.framesShown == kReplayPictureAt[i] && !gPictureAsked) {
                    askPicture();
                    gLook = Look(SEE_REPLAY_0 + i);
                }
        }
        gLastReplayCursor = rpCursor.frame;
    }
    if (sit == SIT_0_KICKOFF && !gGoal->replays.empty() && !gGoal->kickedOff) {
        gGoal->kickedOff = true;
        gGoal->scoreAtKickOff = now;
    }
    // The kick-off once the screen has faded in on it.
    if (sit == SIT_0_KICKOFF && gGoal->kickedOff && gGoal->kickOffPicture.px.empty() && !gPictureAsked &&
        grFade.state == GR_FADE_CLEAR) {
        askPicture();
        gLook = SEE_KICK_OFF;
    }
    if (sit == SIT_1_OPEN_PLAY && gGoal->kickedOff) {
        gGoal->playedOn = true;
        gGoal = nullptr;
    }
}

// --- the show's pictures ---
Picture gShowCovered;  // a frame of the show wholly under its fade, the board over it
Picture gShowPlaying;  // a frame of a scene playing

// The board's plain navy below its emblems, left of the period box
// (logical x 60..180, y 200..218), where nothing else is drawn on it.
uint32_t boardNavyShare(const Picture& p) {
    if (p.px.empty()) return 0;
    uint32_t navy = 0, all = 0;
    for (uint32_t y = 200; y < 218; y += 2)
        for (uint32_t x = 60; x < 180; x += 4, all++) {
            const uint32_t c = p.at(x, y);
            const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
            navy += r < 40 && g > 25 && g < 60 && b > 75 && b < 120;
        }
    return navy * 100 / all;
}

void lookAtTheShow() {
    if (gPictureAsked) return;
    if (gShowCovered.px.empty() && hudResultView.built && grFade.state == GR_FADE_COVERED) {
        askPicture();
        gLook = SEE_SHOW_COVERED;
    } else if (gShowPlaying.px.empty() && gShow.playFrames == 100) {
        askPicture();
        gLook = SEE_SHOW_PLAY;
    }
}

// The picture asked for the frame just presented.
void readAskedPicture() {
    if (!gPictureAsked || --gPictureWait > 0) return;
    const Look look = gLook;
    gLook = SEE_NOTHING;
    Picture p = takePicture();
    switch (look) {
    case SEE_REPLAY_0:
    case SEE_REPLAY_1:
        if (gGoal && !gGoal->replays.empty()) gGoal->replays.back().pictures[look - SEE_REPLAY_0] = std::move(p);
        return;
    case SEE_KICK_OFF:
        if (gGoal) gGoal->kickOffPicture = std::move(p);
        return;
    case SEE_SHOW_COVERED:
        // Only a frame the fade covered wholly: else the next such frame is asked for.
        if (grFade.state == GR_FADE_COVERED) gShowCovered = std::move(p);
        return;
    case SEE_SHOW_PLAY: gShowPlaying = std::move(p); return;
    case SEE_NOTHING: return;
    }
}

void play(uint32_t) {
    if (!gKeyboard) return;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    const uint32_t frame = c9PlayFrame, mode = sysModeGet(0);
    if (mode == SYS_MODE_8_OFFLINE_MATCH && gLastMode != mode) gModes8++;
    gLastMode = mode;
    readAskedPicture();
    if (mode != SYS_MODE_8_OFFLINE_MATCH) return;
    switch (gPhase) {
    case PH_PLAYING:
        if (!gSeeded && inPlay()) {
            // The match draws from the seed from its first kick-off on: the same match every run.
            mtSetRandomSeed(gSeed);
            gSeeded = true;
        }
        followGoal();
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
        if (inPlay() && mtSituationNow() == SIT_11_REPLAY) {
            // The replays are watched, no key touched (a key skips the
            // broadcast one); the viewer's plays on by itself a while, then
            // Start ends it.
            if (rpKind == RP_KIND_9_GOAL_USER && gGoal && !gGoal->replays.empty() &&
                gGoal->replays.back().kind == RP_KIND_9_GOAL_USER &&
                gGoal->replays.back().framesShown >= kViewersReplayWatched)
                c9PressStartInTheViewersReplay(frame, gKeyboard);
            return;
        }
        // The keys play only the match: the half-time menu is the automatic player's.
        if (!inPlay() || PauseFlags.resultActive) return;
        hold(kArrows[(frame / 90) % 4]);
        if (frame % 37 < 2) hold(kKeyCross);  // the kick-off, then passes and shots
        return;
    case PH_SHOW:
        watchShow();
        lookAtTheShow();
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

TEST(HighlightShow, AGoalIsReplayedThriceThenKickedOffAndAfterFullTimeTheShowPlaysUntilAPadSkipsIt) {
    C9_LONG_CLAIM();
    gPhase = PH_PLAYING;
    gPhaseFrame = gModes8 = gLastMode = 0;
    gShow = ShowSeen{};
    gNextKickedOff = false;
    if (const char* seed = std::getenv("C9_HIGHLIGHT_SEED")) gSeed = uint32_t(std::strtoul(seed, nullptr, 10));
    gSeeded = false;
    gGoals.clear();
    gGoal = nullptr;
    gLastScore = 0;
    gPictureAsked = false;
    gLook = SEE_NOTHING;
    gShowCovered = gShowPlaying = Picture{};
    std::string err;
    // The boot and the match, the show and the next match's load.
    hlShowForget();  // a show an earlier run left playing went with its memory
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

    // The frames presented under the show: wholly under a fade between its
    // scenes the board stands, the pitch beside it black; a scene playing.
    ASSERT_FALSE(gShowCovered.px.empty()) << "no frame of the show under its fade with the board built";
    EXPECT_GT(boardNavyShare(gShowCovered), 90u) << "the board over the show's fade";
    EXPECT_EQ(gShowCovered.at(20, 300), 0u) << "the show under its fade beside the board";
    ASSERT_FALSE(gShowPlaying.px.empty()) << "no frame of a scene playing";
    EXPECT_TRUE(varied(gShowPlaying)) << "a scene of the show on the screen";
    EXPECT_NE(gShowPlaying.at(20, 300), 0u) << "the scene beside the board";

    // Before: the first goal whose build-up was recorded is shown three
    // times, each replay moving on the screen, then play kicks off again.
    const GoalSeen* g = nullptr;
    for (const GoalSeen& seen : gGoals)
        if (!g && !seen.replays.empty()) g = &seen;
    std::string goals;
    for (const GoalSeen& seen : gGoals)
        goals += " " + std::to_string(seen.replays.size()) + "/" + std::to_string(seen.replayFrames);
    ASSERT_NE(g, nullptr) << gGoals.size() << " goals, none replayed (replays / replay frames:" << goals << ")";
    std::string kindsSeen;
    for (const ReplaySeen& r : g->replays) kindsSeen += " " + std::to_string(r.kind) + "/" + std::to_string(r.framesShown);
    ASSERT_EQ(g->replays.size(), 3u) << "kinds / frames shown:" << kindsSeen << "; replay frames " << g->replayFrames;
    const uint8_t kinds[3] = {RP_KIND_5_GOAL_BROADCAST, RP_KIND_8_GOAL_RANDOM, RP_KIND_9_GOAL_USER};
    for (int i = 0; i < 3; i++) {
        const ReplaySeen& r = g->replays[size_t(i)];
        SCOPED_TRACE("replay " + std::to_string(i + 1));
        EXPECT_EQ(r.kind, kinds[i]);
        EXPECT_GE(r.framesShown, kReplayPictureAt[1]) << "it moves through the recorded steps";
        EXPECT_TRUE(varied(r.pictures[0]) && varied(r.pictures[1])) << "its frames are on the screen";
        EXPECT_NE(r.pictures[0].px, r.pictures[1].px) << "and move";
    }
    EXPECT_TRUE(g->kickedOff) << "the kick-off after the replays";
    EXPECT_EQ(g->scoreAtKickOff, g->scoreAtGoal) << "the replays score nothing";
    EXPECT_TRUE(varied(g->kickOffPicture)) << "the kick-off on the screen";
    EXPECT_TRUE(g->playedOn) << "and play goes on";
}
