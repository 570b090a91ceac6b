/*
 * Feeds the user replay with pad words and globals and checks the state its calls leave behind:
 * cursor, shot, focus, idle timer and view. rpUserControl turns the pad into cursor movement,
 * rpUserCamera turns it into shot, yaw and pull back, and camReplayCamera builds the eye and the
 * look-at point from those globals and the subject. All of this state is global, so the fixture
 * sets it before a test, and loops write their inputs again where a call has changed them.
 */
#include "match/camera/replay/userreplay.h"

#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/director.h"
#include "match/camera/playercam.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replaycam.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "platform/win32/pad.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {

enum : uint32_t { M_END = 0x8, M_RIGHT = 0x20, M_LEFT = 0x80, M_FIRST = 0x100, M_LAST = 0x200,
                  M_YAW_DOWN = 0x400, M_YAW_UP = 0x800, M_STEPPING = 0x1000, M_FAST = 0x2000, M_SHOT = 0x4000,
                  M_UP = 0x10, M_DOWN = 0x40 };

// Starts with the cursor on frame 20 of 10 to 50, which leaves room to wind both ways. The
// persons' motion pointers lead into ctrl, which lives only as long as the fixture.
struct UserReplayTest : ::testing::Test {
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        rpDisplayInterimReset();
        rpDirectorReset();
        mtPersonsReset();
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = &ctrl[i];
        std::memset(padRecords, 0, sizeof padRecords);
        plPadControlReset();
        mtGameModeWord = 0;
        mtLogicStepCount = 0;
        rpViewerPad = 0;
        rpCursor.oldest = 10;
        rpCursor.newest = 50;
        rpCursor.frame = 20;
        rpCursor.subFrame = 0;
        CameraFollowState = 0;
        CameraPullBack = 1000;
        CameraYaw = 0;
        rpUserFocus = 0;
        std::memset(rpInRange, 0, sizeof rpInRange);
    }
    void TearDown() override {
        std::memset(padRecords, 0, sizeof padRecords);
        mtPersonsReset();
        rpDirectorReset();
        rpDisplayInterimReset();
    }
    static void press(uint32_t held, uint32_t pressed = 0, uint32_t repeat = 0) {
        padRecords[0].held = held;
        padRecords[0].pressed = pressed;
        padRecords[0].repeat = repeat;
    }
};

// The cursor's position is a frame plus eighths of a frame. Half speed is four eighths a call, so
// from 20 and 0 a forward wind gives 20 and 4, while a backward one borrows a frame and gives 19
// and 4. Full speed moves eight eighths and leaves subFrame at 0.
TEST_F(UserReplayTest, TheButtonsPickThePaceAndTheDirection) {
    struct Case {
        const char* what;
        uint32_t held, pressed, repeat;
        // rpUserPlay before the call. Winding, stepping and jumping leave it at 0, whereas the
        // fast button alone sets it even when the play was stopped.
        uint8_t playOn;
        uint16_t wantFrame;
        uint8_t wantSub;
        uint32_t wantResult;
        uint8_t wantPlayOn;
    } cases[] = {
        {"nothing: plays on at half speed", 0, 0, 0, 1, 20, 4, 1, 1},
        {"nothing, stopped: holds", 0, 0, 0, 0, 20, 0, 1, 0},
        {"right: half speed", M_RIGHT, 0, 0, 0, 20, 4, 1, 0},
        {"left: half speed back, stops the play", M_LEFT, 0, 0, 1, 19, 4, 1, 0},
        {"fast alone: a quarter and plays on", M_FAST, 0, 0, 0, 20, 2, 0, 1},
        {"fast right: full speed", M_FAST | M_RIGHT, 0, 0, 1, 21, 0, 0, 0},
        {"fast left: full speed back", M_FAST | M_LEFT, 0, 0, 1, 19, 0, 0, 0},
        {"stepping right: two eighths", M_STEPPING, 0, M_RIGHT, 1, 20, 2, 1, 0},
        {"stepping and fast right: one eighth", M_STEPPING | M_FAST, 0, M_RIGHT, 1, 20, 1, 1, 0},
        {"stepping to the first frame", M_STEPPING, M_FIRST, 0, 1, 10, 0, 0, 0},
        {"stepping to the last frame", M_STEPPING, M_LAST, 0, 1, 50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        rpCursor.frame = 20;
        rpCursor.subFrame = 0;
        rpUserPlay = c.playOn;
        press(c.held, c.pressed, c.repeat);
        EXPECT_EQ(rpUserControl(0), c.wantResult) << c.what;
        EXPECT_EQ(rpCursor.frame, c.wantFrame) << c.what;
        EXPECT_EQ(rpCursor.subFrame, c.wantSub) << c.what;
        EXPECT_EQ(rpUserPlay, c.wantPlayOn) << c.what;
    }
    rpCursor.frame = 20;
    rpUserPlay = 1;
    press(0);
    rpUserControl(0);
    EXPECT_EQ(rpPlaybackRate, 4) << "the user replay never doubles the display's rate";
}

TEST_F(UserReplayTest, NothingWindsPastEitherEndOfTheRange) {
    rpCursor.frame = 50;
    press(M_RIGHT);
    rpUserControl(0);
    EXPECT_EQ(rpCursor.frame, 50);
    EXPECT_EQ(rpCursor.subFrame, 0);
    rpCursor.frame = 10;
    // Three eighths is less than the four a half-speed wind takes, yet the remainder is kept and
    // not cut down to 0.
    rpCursor.subFrame = 3;
    press(M_LEFT);
    rpUserControl(0);
    EXPECT_EQ(rpCursor.frame, 10);
    EXPECT_EQ(rpCursor.subFrame, 3) << "on the oldest frame a backward wind is not taken";
}

// The wanted pull backs form a chain: a press converts the value the press before it left, as in
// 1000 to 1022 to 526, so the order of the table matters. Shot 4 takes over 1179 from shot 3
// unchanged.
TEST_F(UserReplayTest, TheShotButtonCyclesFiveShotsAndCarriesThePullBack) {
    struct Step {
        uint8_t shot;
        int16_t pullBack;
    } const want[] = {{1, 1022}, {2, 526}, {3, 1179}, {4, 1179}, {0, 997}};
    CameraPullBack = 1000;
    KickMomentTimer = 5;
    for (const Step& w : want) {
        press(0, M_SHOT);
        rpUserCamera(0);
        EXPECT_EQ(CameraFollowState, w.shot);
        EXPECT_EQ(CameraPullBack, w.pullBack) << int(w.shot);
    }
    EXPECT_EQ(KickMomentTimer, 0u) << "shot 4 clears the kick moment";
    mtLogicStepCount = 1;
    press(0, M_SHOT);
    rpUserCamera(0);
    EXPECT_EQ(CameraFollowState, 0) << "only on the first logic step of a frame";
}

// Yaw moves 256 a call in 16 bits: 0 goes up to 256, and two calls down give 256 - 512 = -256,
// which reads as 65280.
TEST_F(UserReplayTest, YawTurnsAndZoomStopsAtEachShotsLimits) {
    press(M_YAW_UP);
    rpUserCamera(0);
    EXPECT_EQ(CameraYaw, 256);
    press(M_YAW_DOWN);
    rpUserCamera(0);
    rpUserCamera(0);
    EXPECT_EQ(CameraYaw, 65280) << "the yaw wraps";
    // The starts lie close enough to a limit for one call to reach it: shot 0 ends on 496 from 600
    // and on 11008 from 10900. Shot 4 keeps its 700 under the key.
    struct Case {
        uint8_t shot;
        int16_t start;
        uint32_t key;
        int16_t want;
    } cases[] = {
        {0, 600, M_UP, 496}, {0, 10900, M_DOWN, 11008}, {2, 2300, M_DOWN, 2363},
        {3, 100, M_UP, 0},   {1, 1300, M_UP, 1184},     {4, 700, M_UP, 700},
        {1, 10900, M_DOWN, 11008},
    };
    rpUserFocus = 5;  // a player, not the ball
    for (const Case& c : cases) {
        CameraFollowState = c.shot;
        CameraPullBack = c.start;
        press(c.key);
        rpUserCamera(0);
        EXPECT_EQ(CameraPullBack, c.want) << "shot " << int(c.shot);
    }
}

// Being followed takes an active motion, a place in the replay's range, a position on the pitch
// and an available squad record. Only 3 and 6 have all four, so from the ball the cycle runs 3, 6,
// 3 and then past 2 and 1 to 0.
TEST_F(UserReplayTest, FocusSkipsWhoCannotBeFollowedAndComesBackToTheBall) {
    for (int i : {3, 4, 6}) {
        ctrl[i].active = 1;
        rpInRange[i] = 1;
    }
    mtPersons[4].pos[0] = 30000.0f;  // parked off the pitch
    ctrl[5].active = 1;              // on, but outside the replay's range
    ctrl[2].active = 1;
    rpInRange[2] = 1;
    mtPersons[2].team = 1;
    mtPersons[2].squadSlot = 7;
    mtSquadRecord(1, 7)->unavailable = 1;  // sent off
    rpUserCycleFocus(1);
    EXPECT_EQ(rpUserFocus, 3);
    EXPECT_EQ(camReplaySubject, 3) << "the replay camera follows him";
    rpUserCycleFocus(1);
    EXPECT_EQ(rpUserFocus, 6) << "4 is off the pitch, 5 is not in play";
    rpUserCycleFocus(-1);
    EXPECT_EQ(rpUserFocus, 3);
    rpUserCycleFocus(-1);
    EXPECT_EQ(rpUserFocus, 0) << "back to the ball: 2 is unavailable";
    mtSquadRecord(1, 7)->unavailable = 0;
}

// A step of 0 starts from rpFocus and ignores the old rpUserFocus. The person named is kept if he
// can be followed, otherwise the search goes upward, as from 4 over the inactive 5 to 6.
TEST_F(UserReplayTest, TheReplaysOwnFocusStartsTheCycleAndNoFocusIsPersonOne) {
    for (int i : {1, 2, 6}) {
        ctrl[i].active = 1;
        rpInRange[i] = 1;
    }
    struct Case {
        uint8_t focus, want;
    } const cases[] = {
        {255, 1},  // none: person 1
        {23, 1},   // past the persons: the same
        {2, 2},
        {4, 6},    // 4 cannot be followed: on to the next who can
        {0, 0},    // the referee slot: the ball
    };
    for (const Case& c : cases) {
        rpFocus = c.focus;
        rpUserFocus = 9;
        rpUserCycleFocus(0);
        EXPECT_EQ(rpUserFocus, c.want) << int(c.focus);
    }
    // Nobody can be followed: the cycle ends on the ball.
    for (int i : {1, 2, 6}) ctrl[i].active = 0;
    rpFocus = 7;
    rpUserCycleFocus(0);
    EXPECT_EQ(rpUserFocus, 0);
    rpUserFocus = 5;
    rpUserCycleFocus(-1);
    EXPECT_EQ(rpUserFocus, 0);
}

// A timer at 0 does not end the replay by itself: the call also looks for a pad assigned to a
// side, and on finding one it sets the timer to 240, four seconds at 60 steps a second.
TEST_F(UserReplayTest, AReplayNobodyDrivesEndsFourSecondsAfterTheLastFrameCrossed) {
    rpIdleTimer = 2;
    EXPECT_EQ(rpIdleExpired(), 0);
    rpIdleTimer = 0;
    EXPECT_EQ(rpIdleExpired(), 1) << "two computer sides";
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 1;
    EXPECT_EQ(rpIdleExpired(), 0) << "a pad on a side keeps it running";
    EXPECT_EQ(rpIdleTimer, 240);
    PadControlRecords[0].padSlot = 255;
    rpIdleTimer = 0;
    mtGameModeWord = 10;
    EXPECT_EQ(rpIdleExpired(), 0) << "a mode shell's replay never runs out by itself";
}

// The range wraps round the ring: 298, 299, 0, 1. Persons 3, 4 and 5 come into range in one of the
// first three frames each, person 6 only in frame 2, just outside. Mode 0 looks at frame 298 alone
// and finds 3; mode 10 looks through the whole range and also finds 4 and 5.
TEST_F(UserReplayTest, WhoMayBeFollowedIsTakenFromTheFirstFrameOrEveryFrame) {
    rpCursor.oldest = 298;
    rpCursor.newest = 1;
    for (ReplayFrame& f : rpRing.frames)
        for (ReplayPersonEntry& e : f.persons) e.z = 30000;  // beyond any bench line
    rpRing.frames[298].persons[3].z = -2000;
    rpRing.frames[299].persons[4].z = -2000;
    rpRing.frames[0].persons[5].z = -2000;
    rpRing.frames[2].persons[6].z = -2000;  // after the newest
    for (uint32_t mode : {0u, 10u}) {
        mtGameModeWord = mode;
        rpUserStart();
        EXPECT_EQ(rpInRange[3], 1) << mode;
        EXPECT_EQ(rpInRange[4], mode == 10) << mode;
        EXPECT_EQ(rpInRange[5], mode == 10) << mode;
        EXPECT_EQ(rpInRange[6], 0) << mode;
    }
    EXPECT_EQ(CameraFollowState, 0) << "the first shot";
    EXPECT_EQ(rpCueReplay, 1u);
}

TEST_F(UserReplayTest, StartEndsTheReplayAndTheMenuButtonPausesIt) {
    mtSetSeqState(SEQ_2_STEP, 3);
    rpIdleTimer = 100;
    press(0, M_END);
    EXPECT_EQ(rpUserAdvance(), 0u);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 5);
    mtSetSeqState(SEQ_2_STEP, 3);
    press(0, 0x8000);
    rpUserAdvance();
    EXPECT_EQ(rpPauseState, 1) << "the replay menu";
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 3);
    rpPauseState = 0;
    mtGameModeWord = 10;
    // The menu button still stands in the pad record from the press above, so the mode is what
    // makes the difference.
    rpUserAdvance();
    EXPECT_EQ(rpPauseState, 0) << "no replay menu in a mode shell's replay";
}

// Kind 7 places the eye and the look-at point at once, then hands over to kind 8, which moves only
// the look-at point: with the subject gone from 1000 to 2000, x becomes 1000 + 1000 / 10 = 1100.
TEST_F(UserReplayTest, TheHighShotFramesOnceThenFollows) {
    camReplaySubject = 2;
    mtPersons[2].pos[0] = 1000.0f;
    mtPersons[2].pos[2] = 500.0f;
    CameraFollowState = 7;
    camReplayCamera();
    float eye[3], at[3];
    sysViewGetEye(eye);
    sysViewGetTarget(at);
    EXPECT_FLOAT_EQ(eye[1], -2048.0f);
    EXPECT_FLOAT_EQ(eye[2], 500.0f - 5632.0f);
    EXPECT_FLOAT_EQ(at[1], -320.0f);
    EXPECT_EQ(CameraFollowState, 8) << "kind 7 lasts one frame";
    mtPersons[2].pos[0] = 2000.0f;
    camReplayCamera();
    sysViewGetTarget(at);
    EXPECT_FLOAT_EQ(at[0], 1100.0f) << "a tenth of the way";
    sysViewGetEye(eye);
    EXPECT_FLOAT_EQ(eye[2], 500.0f - 5632.0f) << "the eye stays";
    for (uint8_t kind : {5, 9, 20}) {
        CameraFollowState = kind;
        camReplayCamera();
        float e2[3];
        sysViewGetEye(e2);
        EXPECT_FLOAT_EQ(e2[2], eye[2]) << int(kind) << " keeps the view";
    }
}

// Height grows towards negative y, so the ball at -50 lies lower than the limit and the look-at
// point is raised to -128. With a pull back of 0 the x limit is 7728 x 2 = 15456, and the ball at
// 20000 is held there.
TEST_F(UserReplayTest, TheWideShotStaysInsideThePitch) {
    camReplaySubject = 0;  // the ball
    mtBall->pos[0] = 20000.0f;
    mtBall->pos[1] = -50.0f;
    mtBall->pos[2] = 0.0f;
    CameraFollowState = 3;
    CameraPullBack = 0;
    camReplayCamera();
    float at[3];
    sysViewGetTarget(at);
    EXPECT_FLOAT_EQ(at[0], 7728.0f * 2.0f) << "x within 7728 x (2 - d x 3.18e-5)";
    EXPECT_FLOAT_EQ(at[1], -128.0f) << "the subject is never below -128";
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1430.0f);
}

// Kind 0 orbits at 1000 + 640 = 1640. Its first eye height, -200 - 820 + 1000 = -20, loses to -200
// - 164 = -364, because the smaller y, the higher point, is taken.
TEST_F(UserReplayTest, TheBallShotsOrbitTheBallAtThePullBack) {
    struct Case {
        uint8_t kind;
        float lookY, eyeY, screen;
    } const cases[] = {
        {0, -200.0f, -364.0f, 1210.0f},   // eye y: the smaller of -200 - 1640 / 2 + 1000 and -200 - 164
        {1, -264.0f, -218.0f, 1237.5f},   // the ball's y - 64; eye y: -200 + (640 - 1000) x 0.05
        {2, -280.0f, -106.18f, 637.5f},   // the ball's y - 80; the eye at its fixed height
        {21, 76.666667f, -230.66667f, 1237.5f},  // (9 x 100 + 2 x -200 / 3) / 10; eye y: -64 - 1000 / 6
    };
    camReplaySubject = 0;  // the ball
    mtBall->pos[0] = 1000.0f;
    mtBall->pos[1] = -200.0f;
    mtBall->pos[2] = 500.0f;
    mtSetSeqState(SEQ_2_STEP, 0);  // the replay's first step takes the new height
    for (const Case& c : cases) {
        CameraFollowState = c.kind;
        CameraPullBack = 1000;
        CameraYaw = 0xC000;  // the orbit straight along +z
        // Kind 21 blends nine parts of the previous look-at height with one part of the new: (900
        // - 133.33) / 10 = 76.67. The 100 comes from here; without this line the case would blend
        // with the height kind 2 left.
        sysViewSetTarget(0.0f, 100.0f, 0.0f);
        camReplayCamera();
        float eye[3], at[3];
        sysViewGetEye(eye);
        sysViewGetTarget(at);
        EXPECT_FLOAT_EQ(at[0], 1000.0f) << int(c.kind);
        EXPECT_FLOAT_EQ(at[2], 500.0f) << int(c.kind);
        EXPECT_NEAR(at[1], c.lookY, 1e-3) << int(c.kind);
        EXPECT_FLOAT_EQ(eye[0], 1000.0f) << int(c.kind);
        EXPECT_FLOAT_EQ(eye[2], 500.0f + (c.kind == 0 ? 1640.0f : 1000.0f)) << int(c.kind) << ": the ball's orbit is 640 further";
        EXPECT_NEAR(eye[1], c.eyeY, 1e-3) << int(c.kind);
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), c.screen) << int(c.kind);
    }
}

}  // namespace
