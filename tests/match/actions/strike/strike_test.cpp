// The strike states on the generated motion bank: the ball contact and its
// outcomes, the deflection and strike start thresholds, the motion choice and
// a short scene in which the strike meets the arriving ball at its event frame.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "match/actions/ballcontact.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/strike/deflect.h"
#include "match/actions/handlers.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/shared.h"
#include "match/actions/command/statecalls.h"
#include "match/actions/strike/strikechoice.h"
#include "match/actions/strike/strikecontact.h"
#include "match/actions/strike/strikeseams.h"
#include "match/actions/strike/strikestart.h"
#include "match/actions/strike/strikestate.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/bindbody.h"
#include "support/motiondata.h"

namespace {

constexpr int kStriker = 5;

class StrikePitch : public MotionData {
public:
    MotionCtrl motions[MT_PERSONS]{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
        mtFramesPerSecond = 60;
        mtSquadReset();
        mtRandomReset();
        mtClearSeqState();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        taiStrikeInterimReset();
        taiReachRecordsReset();
        LevelSetting = 3;
        for (int i = 0; i < MT_PERSONS; ++i) {
            PersonRecord& q = mtPersons[i];
            motions[i].active = 1;
            q.motion = &motions[i];
            sysMotionStart(q.motion, 17, 0);
            q.actionState = ACT_1_RUN;
            q.resumeState = MT_RESUME_NONE;
            q.controlByte = 2;
            q.controllerSlot = 8;
            q.squadSlot = uint8_t(i <= 11 ? i : i - 11);
            q.pos[0] = float(i) * 500.0f - 6000.0f;
            q.pos[2] = i <= 11 ? 8500.0f : -8500.0f;
            if (SquadParamRecord* sq = mtSquadRecord(q.team, q.squadSlot)) sq->usable = 1;
        }
        taiSideActivePair[0][0] = kStriker;
        taiSideActivePair[0][1] = 255;
        taiSideActivePair[1][0] = 20;
        taiSideActivePair[1][1] = 255;
        p = &mtPersons[kStriker];
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 6000;
        p->topSpeed = 6400;
        BallTouchTimer = 100.0f;
        mtSetRandomSeed(0x5EED1234u);
    }
    void TearDown() override {
        for (auto& q : mtPersons) q.motion = nullptr;
        mtRateByte = 0;
        LevelSetting = 0;
        sysMotionBankReset();
    }
    static void refresh() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
    }
    // Every prediction entry (and the ball) at one point.
    static void ballPath(float x, float y, float z) {
        ballPlace(x, z);
        mtBall->pos[1] = y;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = z;
            mtBall->predSpeed[i] = 0;
        }
    }
    static int eventFrame(int m) { return 2 * int(sysMotionGetHeader(m)->eventFrame); }
    // The seed word after n draws from the seed.
    static uint32_t seedAfter(uint32_t seed, int n) {
        const uint32_t keep = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        for (int i = 0; i < n; ++i) mtRandom(100);
        const uint32_t s = mtGetRandomSeed();
        mtSetRandomSeed(keep);
        return s;
    }
};

// ---- Ball contact ---------------------------------------------------------

enum Outcome { kNone, kControl, kPlayOn, kGlance };

// The striker's shown body: only these joints come near the ball, every other
// one is parked overhead. The glance meets the ball with the body a step ahead
// (by the velocity), the strike's own touch with the moved contact point.
enum Body {
    kKickingFoot,   // joint 12 at the contact point of the event frame, where the pose has it
    kNoneNear,      // a body is shown, but no point of it is near the ball
    kStandingFoot,  // the kicking foot as above, and joint 13 20 units short of the ball a step ahead
};
constexpr int kKickJoint = 12, kStandJoint = 13;

struct ContactCase {
    const char* name;
    int mode;
    float dx, dy;          // ball point off the moved contact point
    float velX;            // the striker's velocity (the touch test uses the moved point)
    uint8_t holder, lastToucher;
    float touchTimer;
    uint8_t state;
    Outcome outcome;
    Body body = kKickingFoot;
};

class StrikeContact : public StrikePitch {
protected:
    BindBody body;
    void TearDown() override {
        if (body.who) body.detach(p);
        body = BindBody{};
        StrikePitch::TearDown();
    }
    // The striker in the state, motion 774 at its event frame, the ball point off the contact point.
    void arrange(const ContactCase& c) {
        p->actionState = c.state;
        p->actionStep = 8;
        sysMotionStart(p->motion, 774, 0);
        p->motion->frame = float(eventFrame(774));
        p->vel[0] = c.velX;
        p->vel[1] = 0.0f;
        p->stateWordA = 1;
        p->aimOpen = 1;
        p->passTarget = 0;
        mtMotionContactPoint(p, 774, eventFrame(774), p->facing, p->motion->mirror);
        ballPath(BodyPoint[0] + c.velX + c.dx, BodyPoint[1] + c.dy, BodyPoint[2]);
        if (c.velX != 0.0f) ballPath(BodyPoint[0], BodyPoint[1], BodyPoint[2]);  // at the unmoved point
        const float cx = BodyPoint[0], cy = BodyPoint[1], cz = BodyPoint[2];
        body = BindBody{};
        body.attach(p);
        if (c.body != kNoneNear) body.joint(kKickJoint, cx, cy, cz);
        if (c.body == kStandingFoot)
            body.joint(kStandJoint, mtBall->pos[0] - c.velX - 20.0f, mtBall->pos[1], mtBall->pos[2]);
        BallHolder = c.holder;
        LastToucherHistory[0] = c.lastToucher;
        BallTouchTimer = c.touchTimer;
        mtBall->speed = 0;
        refresh();
    }
};

TEST_F(StrikeContact, OutcomesByModeHolderTimerAndDistance) {
    const ContactCase cases[] = {
        {"controlling touch of a long-loose ball", 1, 0, 0, 0, 0, 7, 100.0f, 13, kControl},
        {"the same in step 3", 2, 0, 0, 0, 0, 7, 100.0f, 13, kControl},
        {"a fresh loose ball another played is played on", 1, 0, 0, 0, 0, 7, 24.0f, 13, kPlayOn},
        {"... but the striker's own last touch is controlled", 1, 0, 0, 0, 0, kStriker, 24.0f, 13, kControl},
        {"... and a timer past 24 frames is controlled", 1, 0, 0, 0, 0, 7, 25.0f, 13, kControl},
        {"an ordinary contact plays on", 0, 0, 0, 0, 0, 7, 100.0f, 13, kPlayOn},
        {"47 units in the plane still meet", 0, 47, 0, 0, 0, 7, 100.0f, 13, kPlayOn},
        {"48 units do not (strict), nor does a body with nothing near", 0, 48, 0, 0, 0, 7, 100.0f, 13, kNone, kNoneNear},
        {"48 units: the touch misses, the ball glances off the foot (reach 56)", 0, 48, 0, 0, 0, 7, 100.0f, 13, kGlance},
        {"56 units of height meet (inclusive)", 0, 0, 56, 0, 0, 7, 100.0f, 13, kPlayOn},
        {"57 units do not, and are beyond the foot's reach of 56", 0, 0, 57, 0, 0, 7, 100.0f, 13, kNone},
        {"missed by the moved point and the foot a step ahead, the ball glances off the standing foot", 0, 0, 0, 60, 0,
         7, 100.0f, 13, kGlance, kStandingFoot},
    };
    for (const ContactCase& c : cases) {
        SetUp();
        arrange(c);
        actStrikeBallContact(kStriker, c.mode);
        const bool touched = p->stateWordA == 0;
        switch (c.outcome) {
        case kNone:
            EXPECT_FALSE(touched) << c.name;
            EXPECT_EQ(BallOwner, 0) << c.name;
            break;
        case kControl:
            EXPECT_TRUE(touched) << c.name;
            EXPECT_EQ(BallOwner, kStriker) << c.name;
            EXPECT_EQ(mtBall->holdSmoothing, FrameStepTable[6]) << c.name;
            break;
        case kPlayOn:
            EXPECT_TRUE(touched) << c.name;
            EXPECT_NE(BallOwner, kStriker) << c.name;
            EXPECT_EQ(BallTouchTimer, 1.0f) << c.name;
            EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[3]) << c.name;
            EXPECT_GT(mtBall->speed, 0) << c.name;
            break;
        case kGlance:
            EXPECT_TRUE(touched) << c.name;
            EXPECT_EQ(SideOutOfPossession[p->team], 1) << c.name;
            EXPECT_NE(BallTouchTimer, 1.0f) << c.name;
            EXPECT_EQ(ContactJoint, c.body == kStandingFoot ? kStandJoint : kKickJoint) << c.name;
            break;
        }
        EXPECT_EQ(p->aimOpen, touched ? 0 : 1) << c.name;
        TearDown();
    }
}

// The glance speed: the run speed plus 8192 in state 68, shrunk by the angle off the run in 13 and 55.
// It is played off the standing foot, the ball straight ahead of it and at
// rest: no turn, no lift and no run push (the ball is long loose and goes on
// its way), only the 1024 a ball at rest gets.
TEST_F(StrikeContact, GlanceSpeedByState) {
    constexpr int32_t kAtRest = 1024;
    struct Row { uint8_t state; uint16_t moveDir; int32_t speed; } rows[] = {
        {68, 0, 6000 + 8192 + kAtRest},
        {13, 0, 6000 + kAtRest},
        {55, 0, 6000 + kAtRest},
        {13, 32 * 256, (128 - 32) * 6000 / 128 + kAtRest},
    };
    for (const Row& r : rows) {
        SetUp();
        arrange({"glance", 0, 0, 0, 60, 0, 7, 100.0f, r.state, kGlance, kStandingFoot});
        p->moveDir = r.moveDir;
        actStrikeBallContact(kStriker, 0);
        EXPECT_EQ(p->stateWordA, 0) << int(r.state);
        EXPECT_EQ(mtBall->speed, r.speed) << int(r.state) << " moveDir " << r.moveDir;
        TearDown();
    }
}

// After the touch: a target beyond the tackle's reach (256 from the contact
// point) or of the striker's own side chases the ball (only when the touch
// counted); one within it is challenged unless the ball's flight kind is 4.
TEST_F(StrikeContact, FollowUpChaseOrChallenge) {
    struct Row {
        const char* name;
        int target;
        float ahead;  // the target's distance ahead of the contact point
        bool touchedBefore;
        uint16_t kind;
        bool chased, challenged;
    } rows[] = {
        {"played, target beyond reach: the target chases", 14, 256.0f, false, 1, true, false},
        {"no touch this call: nobody chases", 14, 256.0f, true, 1, false, false},
        {"target within reach: knocked or judged", 14, 255.0f, true, 1, false, true},
        {"target on the contact point", 14, 0.0f, true, 1, false, true},
        {"a team-mate on the ball is sent to chase, never challenged", 3, 100.0f, false, 1, true, false},
        {"flight kind 4: no challenge", 14, 100.0f, true, 4, false, false},
    };
    for (const Row& r : rows) {
        SetUp();
        arrange({"follow", 0, 0, 0, 0, 0, 7, 100.0f, 13, kPlayOn});
        const float cx = float(int32_t(BodyPoint[0])), cz = float(int32_t(BodyPoint[2]));
        PersonRecord& t = mtPersons[r.target];
        t.pos[0] = cx + r.ahead;
        t.pos[2] = cz;
        t.actionState = ACT_1_RUN;
        t.touchMode = 3;
        refresh();
        p->passTarget = uint8_t(r.target);
        if (r.touchedBefore) p->stateWordA = 0;
        mtBall->touchKind = r.kind;
        actStrikeBallContact(kStriker, 0);
        const uint8_t st = t.actionState;
        EXPECT_EQ(st == 24, r.chased) << r.name;
        EXPECT_EQ(st == 16 || st == 20, r.challenged) << r.name << " state " << int(st);
        // A challenge clears the striker's target and readies the target's touch (a knock then sets its own).
        if (r.kind == 4) {
            EXPECT_EQ(p->passTarget, 0) << r.name;
            EXPECT_EQ(t.touchMode, 0) << r.name;
        }
        TearDown();
    }
}

TEST_F(StrikeContact, NothingWhileTheKeeperHoldsTheBall) {
    arrange({"held", 1, 0, 0, 0, 0, 7, 100.0f, 13, kControl});
    ReceptionGuard = 1;
    actStrikeBallContact(kStriker, 1);
    ReceptionGuard = 0;
    EXPECT_EQ(p->stateWordA, 1);
    EXPECT_EQ(BallOwner, 0);
}

}  // namespace

namespace {

// ---- Deflection start -----------------------------------------------------

class DeflectStart : public StrikePitch {
public:
    int k = 0;
    float X = 0, Z = 0;
    uint32_t a1 = 0;
    // The striker runs along +x at 6000; a fast low ball crosses 1000 ahead,
    // still faster than 12288 where he meets it: awkward to take.
    void arrange(int32_t speed = 17000) {
        ballPlace(1000.0f, 600.0f);
        mtBall->dir = 16384;
        mtBall->speed = speed;
        mtBall->state = BALL_ROLLING;
        ballPredictPath(BALL_PREDICT_STEPS);
        mtBall->meetX = p->pos[0];
        mtBall->meetZ = p->pos[2];
        mtPersons[12].pos[0] = 12000.0f;  // the other side's keeper far off
        mtPersons[12].pos[2] = 0.0f;
        mtPersons[20].pos[0] = 4000.0f;
        mtPersons[20].pos[2] = 3000.0f;
        LastToucherHistory[0] = 7;
        refresh();
        k = motFramesAtSpeed(16.0f, actRunFrameStep(kStriker));
        X = float(int32_t(mtBall->predX[k]));
        Z = float(int32_t(mtBall->predZ[k]));
        a1 = mtAngleTo(0.0f, 0.0f, X, Z);
        PersonStepFlags = 0;  // a fresh handler call: the awkward-ball answer is worked out again
    }
};

TEST_F(DeflectStart, Thresholds) {
    struct Row {
        const char* name;
        std::function<void(DeflectStart*)> change;
        bool starts;
    } rows[] = {
        {"a low fast ball crossing ahead starts it", [](DeflectStart*) {}, true},
        {"the ball locked", [](DeflectStart*) { mtBall->deflectLock = 1; }, false},
        {"the striker touched it last", [](DeflectStart*) { LastToucherHistory[0] = kStriker; }, false},
        {"ball played 16 frames ago (strict)", [](DeflectStart*) { BallTouchTimer = 16.0f; }, false},
        {"ball played 17 frames ago", [](DeflectStart*) { BallTouchTimer = 17.0f; }, true},
        {"someone else gets there", [](DeflectStart*) { taiStrikeInterim.ballContested = 1; }, false},
        {"the ball held", [](DeflectStart*) { BallHolder = 14; }, false},
        {"facing 24/256 off the ball point",
         [](DeflectStart* t) { t->p->facing = t->p->moveDir = uint16_t(t->a1 - 24 * 256); }, false},
        {"facing 23/256 off the ball point",
         [](DeflectStart* t) { t->p->facing = t->p->moveDir = uint16_t(t->a1 - 23 * 256); }, true},
        {"the keeper 768 from the ball point",
         [](DeflectStart* t) { mtPersons[12].pos[0] = t->X + 768.0f; mtPersons[12].pos[2] = t->Z; refresh(); }, false},
        {"the keeper 769 from it",
         [](DeflectStart* t) { mtPersons[12].pos[0] = t->X + 769.0f; mtPersons[12].pos[2] = t->Z; refresh(); }, true},
        {"facing off the run by 16/256", [](DeflectStart* t) { t->p->moveDir = uint16_t(t->p->facing + 16 * 256); },
         false},
        {"not awkward (under 12288 at the meeting), nobody near: no", [](DeflectStart* t) { t->arrange(14000); },
         false},
    };
    for (const Row& r : rows) {
        SetUp();
        arrange();
        r.change(this);
        const uint8_t before = p->actionState;
        const int got = actTryDeflectStart(kStriker, 0, 0);
        if (r.starts) {
            // Set up as a strike: state 68 with a motion, or state 27 when none fits.
            EXPECT_TRUE(p->actionState == ACT_68_STRIKE_DEFLECT || p->actionState == ACT_27_RECEIVE_RUN) << r.name;
            EXPECT_EQ(got, p->actionState == ACT_68_STRIKE_DEFLECT ? 1 : 0) << r.name;
            EXPECT_EQ(p->deflectFrames, k) << r.name;
            EXPECT_EQ(p->stateWordA, 1) << r.name;
        } else {
            EXPECT_EQ(got, 0) << r.name;
            EXPECT_EQ(p->actionState, before) << r.name;
        }
        TearDown();
    }
}

// ---- Strike start ---------------------------------------------------------

// A free ball at rest 500 ahead; opponent 20 faces it from (800, 300), 424
// from it, nearer the ball than the striker: the striker goes in as the
// second to arrive (state 55). Each row changes one thing.
TEST_F(StrikePitch, StrikeStartOnAFreeBall) {
    struct Row {
        const char* name;
        std::function<void(PersonRecord*)> change;
        uint8_t state;          // 1: no strike
        uint16_t oppTurn = 0;   // the opponent's facing off the line to the ball
    } rows[] = {
        {"the opponent nearer the point: state 55", [](PersonRecord*) {}, 55},
        {"the opponent as far from the point as the striker (dB = n): still 55",
         [](PersonRecord*) { mtPersons[20].pos[0] = 1000.0f; mtPersons[20].pos[2] = 0.0f; }, 55},
        {"the striker nearer both the ball and its point: no strike",
         [](PersonRecord*) { mtPersons[20].pos[0] = 1100.0f; mtPersons[20].pos[2] = 0.0f; }, 1},
        {"a pad-driven runner outside the clearance wait", [](PersonRecord* q) { q->controlByte = 0; }, 1},
        {"... in the clearance wait he may", [](PersonRecord* q) { q->controlByte = 0; q->actionState = ACT_65_CLEAR_OTHER_KIND; }, 65},
        {"facing 25/256 off the run", [](PersonRecord* q) { q->moveDir = 25 * 256; q->runSpeed = 5800; }, 1},
        {"facing 24/256 off the run still may", [](PersonRecord* q) { q->moveDir = 24 * 256; q->runSpeed = 5800; }, 55},
        {"level 1 is only for the clearance wait", [](PersonRecord*) { LevelSetting = 1; }, 1},
        {"level 1 in the clearance wait", [](PersonRecord* q) { LevelSetting = 1; q->actionState = ACT_65_CLEAR_OTHER_KIND; }, 65},
        {"nobody within 2079 of the striker: no strike",
         [](PersonRecord*) { mtPersons[20].pos[0] = 2600.0f; mtPersons[20].pos[2] = 1200.0f; }, 1},
        {"the opponent faces 32/256 off the ball", [](PersonRecord*) {}, 1, 32 * 256},
        {"a team-mate nearer the ball is first", [](PersonRecord*) { taiSideActivePair[0][0] = 8;
             mtPersons[8].pos[0] = 450.0f; mtPersons[8].pos[2] = -50.0f; }, 1},
        {"the ball 160 up at the frame", [](PersonRecord*) {
             for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -161.0f; }, 1},
    };
    // Each row also with the whole scene 2000 back along x: only where the
    // players and the ball stand to each other counts there.
    for (const float dx : {0.0f, -2000.0f}) {
        for (const Row& r : rows) {
            SetUp();
            ballPlace(500.0f, 0.0f);
            ballPredictPath(BALL_PREDICT_STEPS);
            for (int i = 12; i <= 22; ++i) mtPersons[i].pos[0] = 9000.0f;
            mtPersons[20].pos[0] = 800.0f;
            mtPersons[20].pos[2] = 300.0f;
            r.change(p);
            for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].pos[0] += dx;
            mtBall->pos[0] += dx;
            for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] += dx;
            PersonRecord& o = mtPersons[20];
            o.facing = uint16_t(mtAngleTo(o.pos[0], o.pos[2], 500.0f + dx, 0.0f) + r.oppTurn);
            refresh();
            const uint8_t before = p->actionState;
            const int got = actTryStrikeStart(kStriker);
            const uint8_t want = r.state == 65 ? 55 : r.state;
            EXPECT_EQ(got, want != 1 ? 1 : 0) << r.name << " at " << dx;
            EXPECT_EQ(p->actionState, want != 1 ? want : before) << r.name << " at " << dx;
            TearDown();
        }
    }
}
// More free balls, each placed as its row says (the striker at (x0, 0)
// running along x; opponent 20 looking at the ball): the contested ball in
// the area he attacks, the opponent aside of the ball within the reach that
// his distance gives, and a ball rolling back to a point the striker reaches
// first, where he must not be the faster runner in the half he attacks.
TEST_F(StrikePitch, StrikeStartOnAFreeBallByPlace) {
    struct Row {
        const char* name;
        float x0;           // the whole scene moved along x
        float ballNowX;     // where the ball is now (its whole path at 500)
        float ox, oz;       // the opponent
        int32_t oppSpeed;
        uint8_t contested;  // the scripted contest answer
        uint8_t lane;       // the other side's play-case byte
        uint8_t state;      // 1: no strike
    } rows[] = {
        {"in the area he attacks, the ball contested", 10000, 500, 800, 300, 0, 1, 0, 1},
        {"in the area he attacks, uncontested", 10000, 500, 800, 300, 0, 0, 0, 55},
        {"short of the area a contested ball counts for nothing", 0, 500, 800, 300, 0, 1, 0, 55},
        {"the opponent 400 aside, 27/256 off the way: within his reach (64 - 640 / 32)", 0, 500, 500, 400, 0, 0, 0, 1},
        {"the same 2000 back", -2000, 500, 500, 400, 0, 0, 0, 1},
        {"rolling back, first to its point, as fast as the opponent", 0, 700, 1000, 100, 6000, 0, 0, 13},
        {"rolling back, first to its point, the faster", 0, 700, 1000, 100, 5999, 0, 0, 1},
        {"rolling back, first to its point, the other side's lane open", 0, 700, 1000, 100, 6000, 0, 1, 1},
        {"the opponent wide and looking the striker's way, the striker first to the point", 0, 1300, 105, 468, 8000, 0, 0, 13},
    };
    for (const Row& r : rows) {
        SetUp();
        for (int i = 12; i <= 22; ++i) mtPersons[i].pos[0] = 9000.0f + r.x0;
        PersonRecord& o = mtPersons[20];
        o.pos[0] = r.x0 + r.ox;
        o.pos[2] = r.oz;
        o.runSpeed = r.oppSpeed;
        p->pos[0] = r.x0;
        ballPath(r.x0 + 500.0f, 0.0f, 0.0f);
        mtBall->pos[0] = r.x0 + r.ballNowX;
        // Uncontested is the scripted answer 0, not the real test.
        taiStrikeInterim.ballContested = r.contested;
        int (*uncontested)(int, int, uint32_t) = [](int, int, uint32_t) { return 0; };
        taiStrikeInterim.contestAnswer = r.contested ? nullptr : uncontested;
        mtPlayCase->sideFlag[1] = r.lane;
        o.facing = uint16_t(mtAngleTo(o.pos[0], o.pos[2], mtBall->pos[0], mtBall->pos[2]));
        refresh();
        const uint8_t before = p->actionState;
        EXPECT_EQ(actTryStrikeStart(kStriker), r.state != 1 ? 1 : 0) << r.name;
        EXPECT_EQ(p->actionState, r.state != 1 ? r.state : before) << r.name;
        taiStrikeInterim.ballContested = 0;
        taiStrikeInterim.contestAnswer = nullptr;
        mtPlayCase->sideFlag[1] = 0;
        TearDown();
    }
}


// A free ball rolling into the striker's own goal mouth that opponent 20,
// running at its point, is about to meet: the striker, 550 from the point
// and further than the opponent, goes in (state 13) before any free-ball
// rung. The opponent looks aside, so the free-ball steps never start one.
TEST_F(StrikePitch, StrikeStartInTheOwnGoalMouth) {
    constexpr float kGoalX = -13465.0f;  // side 0's own goal line
    struct Row {
        const char* name;
        float pointX;       // the ball's point, on the goal's middle line
        float strikerOff;   // the striker straight across from it, this far
        float oppOff;       // the opponent up the pitch from it, this far
        uint8_t level;
        bool strikes;
    } rows[] = {
        {"2465 out of the goal", kGoalX + 2465.0f, 550, 400, 3, true},
        {"3584 out: still the goal mouth", kGoalX + 3584.0f, 550, 400, 3, true},
        {"3585 out: past it", kGoalX + 3585.0f, 550, 400, 3, false},
        {"level 2", kGoalX + 2465.0f, 550, 400, 2, true},
        {"level 1 never", kGoalX + 2465.0f, 550, 400, 1, false},
        {"the striker 672 off at level 3", kGoalX + 2465.0f, 672, 500, 3, true},
        {"673 off is too far at level 3", kGoalX + 2465.0f, 673, 500, 3, false},
        {"... 688 is near enough at level 2", kGoalX + 2465.0f, 688, 500, 2, true},
        {"... 689 is not", kGoalX + 2465.0f, 689, 500, 2, false},
        {"the opponent under 24/256 off the point seen from the striker", kGoalX + 2465.0f, 672, 400, 3, false},
        {"the striker under 384 off", kGoalX + 2465.0f, 380, 300, 3, false},
        {"the opponent further than the striker", kGoalX + 2465.0f, 550, 560, 3, false},
        {"the opponent 512 off the point", kGoalX + 2465.0f, 600, 512, 3, true},
        {"the opponent 513 off the point", kGoalX + 2465.0f, 600, 513, 3, false},
    };
    for (const Row& r : rows) {
        SetUp();
        LevelSetting = r.level;
        for (int i = 12; i <= 22; ++i) mtPersons[i].pos[0] = 9000.0f;
        ballPath(r.pointX, 0.0f, 0.0f);
        p->pos[0] = r.pointX;
        p->pos[2] = -r.strikerOff;
        p->facing = p->moveDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], r.pointX, 0.0f));
        PersonRecord& o = mtPersons[20];
        o.pos[0] = r.pointX + r.oppOff;
        o.pos[2] = 0.0f;
        o.vel[0] = o.vel[1] = 0.0f;
        o.moveDir = uint16_t(mtAngleTo(o.pos[0], o.pos[2], r.pointX, 0.0f));
        o.facing = uint16_t(o.moveDir + 64 * 256);
        refresh();
        const uint8_t before = p->actionState;
        EXPECT_EQ(actTryStrikeStart(kStriker), r.strikes ? 1 : 0) << r.name;
        EXPECT_EQ(p->actionState, r.strikes ? uint8_t(ACT_13_STRIKE) : before) << r.name;
        TearDown();
    }
}

TEST_F(StrikePitch, TeamMateStriking) {
    EXPECT_EQ(actTeamMateStriking(kStriker), 0);
    mtPersons[kStriker].actionState = ACT_13_STRIKE;
    EXPECT_EQ(actTeamMateStriking(kStriker), 0) << "the person himself does not count";
    mtPersons[8].actionState = ACT_13_STRIKE;
    EXPECT_EQ(actTeamMateStriking(kStriker), 1);
    mtPersons[8].motion->active = 0;
    EXPECT_EQ(actTeamMateStriking(kStriker), 0) << "an inactive mate does not count";
    mtPersons[15].actionState = ACT_13_STRIKE;
    EXPECT_EQ(actTeamMateStriking(kStriker), 0) << "the other side does not count";
}

// ---- Strike start at a held ball ------------------------------------------

// Opponent 20 holds the ball 300 ahead of the striker, 100 aside of it; the
// ball comes back at the striker (q = -300), his will is 0 (no strike
// ability, the plain tendency) and the chance is certain (the holder 1440
// faster at level 3): the close ladder sends him in whatever the gap.
class StrikeHeldBall : public StrikePitch {
public:
    static constexpr int kHolder = 20;
    float bx = 300.0f, bz = 0.0f;
    void SetUp() override {
        StrikePitch::SetUp();
        for (int i = 12; i <= 22; ++i) mtPersons[i].pos[0] = 9000.0f;
        StrikeTendency[0] = 1;
        mtPeriod = 1;
        mtFrameCounter = 0;
        BallHolder = kHolder;
        PersonRecord& h = mtPersons[kHolder];
        h.pos[0] = 300.0f;
        h.pos[2] = 100.0f;
        h.topSpeed = p->topSpeed + 1440;
        h.runSpeed = 0;
        place(0.0f, 0.0f, 300.0f, 0.0f);
        towardStriker(32768);
    }
    void TearDown() override {
        StrikeTendency[0] = 0;
        mtPeriod = 0;
        mtFrameCounter = 0;
        StrikePitch::TearDown();
    }
    // The striker at (x, z), the ball and its whole path at (ballX, ballZ).
    void place(float x, float z, float ballX, float ballZ) {
        p->pos[0] = x;
        p->pos[2] = z;
        bx = ballX;
        bz = ballZ;
        ballPath(ballX, 0.0f, ballZ);
        refresh();
    }
    // The ball's direction turned `off` from the striker's line to it.
    void towardStriker(uint32_t off) {
        mtBall->dir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], bx, bz) + off);
    }
    // j of the ladders: the steps the striker and the holder are moved by.
    // A pad player at level 3 or below looks `LevelSetting` steps less far.
    int steps() const {
        const int k16 = motFramesAtSpeed(16.0f, actRunFrameStep(kStriker));
        const int w = p->controlByte == 1 && LevelSetting <= 3 ? LevelSetting : 5;
        return std::max(w - 11 + k16, 0);
    }
    // The holder's velocity that brings him, j steps on, to the point seen
    // from the striker `gap` (1/256 turn) off the line to the ball, 400 out.
    void holderAtGap(int gap) {
        const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], bx, bz);
        for (uint32_t d = 0; d < 32768; d += 16) {
            const float hx = p->pos[0] + float(mtCosMul((a + d) & 0xFFFFu, 400));
            const float hz = p->pos[2] + float(mtNegSinMul((a + d) & 0xFFFFu, 400));
            if (int(mtAngleDiffAbs(a, mtAngleTo(p->pos[0], p->pos[2], hx, hz))) != gap) continue;
            PersonRecord& h = mtPersons[kHolder];
            const float j = float(steps());
            h.vel[0] = (hx - h.pos[0]) / j;
            h.vel[1] = (hz - h.pos[2]) / j;
            return;
        }
        ADD_FAILURE() << "no point at gap " << gap;
    }
    // The draw the chance is asked of: the second of the test (after the
    // own-area chance), as a percentage.
    static int chanceDraw(uint32_t seed) {
        for (int t = 0; t <= 100; ++t) {
            mtSetRandomSeed(seed);
            mtChance(0);
            if (mtChance(int16_t(t))) return t - 1;
        }
        return 100;
    }
};

TEST_F(StrikeHeldBall, GatesBeforeTheChance) {
    struct Row {
        const char* name;
        std::function<void(StrikeHeldBall&)> change;
        bool strikes;
    } rows[] = {
        {"the ball coming back within 384: state 13", [](StrikeHeldBall&) {}, true},
        {"level 2 never strikes at a held ball", [](StrikeHeldBall&) { LevelSetting = 2; }, false},
        {"running at the least speed", [](StrikeHeldBall& t) { t.p->runSpeed = mtTiredSpeed(t.p, 4352); }, true},
        {"... a unit under it", [](StrikeHeldBall& t) { t.p->runSpeed = mtTiredSpeed(t.p, 4352) - 1; }, false},
        {"off the every-fifth-step frame", [](StrikeHeldBall&) { mtFrameCounter = 1; }, false},
        {"... unless he is in the clearance wait",
         [](StrikeHeldBall& t) { mtFrameCounter = 1; t.p->actionState = ACT_65_CLEAR_OTHER_KIND; }, true},
        {"the ball predicted 161 up", [](StrikeHeldBall&) {
             for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -161.0f; }, false},
        {"... 160 up still low enough", [](StrikeHeldBall&) {
             for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -160.0f; }, true},
        {"the holder as far from the ball as the striker", [](StrikeHeldBall&) {
             mtPersons[kHolder].pos[2] = 300.0f; }, true},
        {"the holder further from it than the striker", [](StrikeHeldBall&) {
             mtPersons[kHolder].pos[2] = 301.0f; }, false},
        {"a fresh touch with the ball going 48/256 off his facing", [](StrikeHeldBall& t) {
             BallTouchTimer = 0.0f; t.p->facing = t.p->moveDir = uint16_t(mtBall->dir + 48 * 256); }, false},
        {"a fresh touch with the ball going 47/256 off", [](StrikeHeldBall& t) {
             BallTouchTimer = 0.0f; t.p->facing = t.p->moveDir = uint16_t(mtBall->dir + 47 * 256); }, true},
        {"... or the touch a step older than the striker's reaction", [](StrikeHeldBall& t) {
             BallTouchTimer = float(taiFramesToSteps(7)) + 1.0f;
             t.p->facing = t.p->moveDir = uint16_t(mtBall->dir + 48 * 256); }, true},
        {"... but not as old as the reaction", [](StrikeHeldBall& t) {
             BallTouchTimer = float(taiFramesToSteps(7));
             t.p->facing = t.p->moveDir = uint16_t(mtBall->dir + 48 * 256); }, false},
        {"the ball coming back from 385: below the close ladder", [](StrikeHeldBall& t) {
             mtPersons[kHolder].pos[0] = 385.0f; t.place(0.0f, 0.0f, 385.0f, 0.0f); t.towardStriker(32768); }, false},
        {"the ball 257 off: past the close ladder", [](StrikeHeldBall& t) {
             mtPersons[kHolder].pos[0] = 257.0f; mtPersons[kHolder].pos[2] = 20.0f;
             t.place(0.0f, 0.0f, 257.0f, 0.0f); t.towardStriker(32768); }, true},
        {"the ball 256 off: inside it, nothing", [](StrikeHeldBall& t) {
             mtPersons[kHolder].pos[0] = 256.0f; mtPersons[kHolder].pos[2] = 20.0f;
             t.place(0.0f, 0.0f, 256.0f, 0.0f); t.towardStriker(32768); }, false},
    };
    for (const Row& r : rows) {
        SetUp();
        r.change(*this);
        refresh();
        const uint8_t before = p->actionState;
        const int got = actTryStrikeStart(kStriker);
        EXPECT_EQ(got, r.strikes ? 1 : 0) << r.name;
        EXPECT_EQ(p->actionState, r.strikes ? uint8_t(ACT_13_STRIKE) : before) << r.name;
        TearDown();
    }
}

// The chance of going in at a held ball: the base by level and where the
// ball lies, halved for a player slow to go in and again for a ball bound
// for his own area, plus the holder's extra top speed by 16 (level 3) or 8.
// Each row is played twice on the same draw: the holder's speed set for a
// chance one above the draw (he goes) and for the draw itself (he does not).
TEST_F(StrikeHeldBall, ChanceByLevelPlaceAndAversion) {
    struct Row {
        const char* name;
        uint8_t level;
        float x, z;        // where the scene stands (the striker 300 short of the ball along x)
        bool aversion;
        int base, div;     // the chance: base + speed gap / div
    } rows[] = {
        {"level 3 upfield", 3, 0, 0, false, 10, 16},
        {"level 3 with the ball deep in his half", 3, -5000, 0, false, 20, 16},
        {"level 3 at -4096: still upfield", 3, -4396, 0, false, 10, 16},
        {"level 4 upfield", 4, 0, 0, false, 20, 8},
        {"level 5 deep", 5, -5000, 0, false, 40, 8},
        {"level 3, slow to go in", 3, 0, 0, true, 5, 16},
        {"level 4 deep, slow to go in", 4, -5000, 0, true, 20, 8},
        {"bound for his own area", 3, -10000, 0, false, 10, 16},
        {"deep but wide of his area", 3, -10000, 5200, false, 20, 16},
    };
    for (const Row& r : rows) {
        for (const bool above : {true, false}) {
            SetUp();
            LevelSetting = r.level;
            mtSquadRecord(0, p->squadSlot)->strikeAversion = r.aversion ? 1 : 0;
            mtSquadRecord(0, p->squadSlot)->ability[7] |= 1u << 26;  // may go in inside his own area
            PersonRecord& h = mtPersons[kHolder];
            h.pos[0] = r.x + 300.0f;
            h.pos[2] = r.z + 100.0f;
            place(r.x, r.z, r.x + 300.0f, r.z);
            towardStriker(32768);
            const uint32_t seed = 0x1234567u + uint32_t(r.level) * 977u;
            const int v = chanceDraw(seed);
            const int chance = above ? v + 1 : v;
            h.topSpeed = p->topSpeed + (chance - r.base) * r.div;
            mtSetRandomSeed(seed);
            EXPECT_EQ(actTryStrikeStart(kStriker), above ? 1 : 0) << r.name << ", draw " << v << ", chance " << chance;
            EXPECT_EQ(mtGetRandomSeed(), seedAfter(seed, 2)) << r.name << ": the own-area chance and this one";
            TearDown();
        }
    }
}

// The ladders: q, how far the ball runs on toward or away from the striker
// along his line to it, picks the gap (at the striker, between the ball and
// where the holder will be j steps on) he needs, less a tenth of his will.
// The close ladder is for a ball 256 to 512 away; the wing ladder, tried
// after it, only near the touch line with the holder running at full speed.
TEST_F(StrikeHeldBall, CloseAndWingLadders) {
    enum Scene { kOpen, kWing };
    constexpr uint32_t kFindQ = 0xFFFFFFFFu;
    struct Row {
        const char* name;
        Scene scene;
        uint32_t ballOff;  // the ball's direction off the striker's line to it
        int qLo, qHi;      // the band of q this gives
        int gap;
        bool willing;      // will 99 (a tenth: 9), else 0
        bool strikes;
        uint32_t willBits = 0;  // else these bits of will (100: a will of 100 before its cap)
        uint8_t padLevel = 0;   // else a pad player at this level
    } rows[] = {
        {"close, ball running on: gap 64 is not enough", kOpen, 0, 256, 400, 64, false, false},
        {"close, ball running on: gap 65", kOpen, 0, 256, 400, 65, false, true},
        {"close, ball running on, willing: 56", kOpen, 0, 256, 400, 56, true, true},
        {"close, ball running on, willing: 55", kOpen, 0, 256, 400, 55, true, false},
        {"close, a will of 100 counts as 99: 56", kOpen, 0, 256, 400, 56, false, true, 100},
        {"close, a will of 100 counts as 99: 55", kOpen, 0, 256, 400, 55, false, false, 100},
        {"a pad player at level 3 looks ahead 3 steps: 65", kOpen, 0, 256, 400, 65, false, true, 0, 3},
        {"a pad player at level 3 looks ahead 3 steps: 64", kOpen, 0, 256, 400, 64, false, false, 0, 3},
        {"a pad player at level 4 looks ahead 5: 65", kOpen, 0, 256, 400, 65, false, true, 0, 4},
        {"a pad player at level 4 looks ahead 5: 64", kOpen, 0, 256, 400, 64, false, false, 0, 4},
        {"close, q 128..255: 60", kOpen, 8192, 128, 255, 60, false, false},
        {"close, q 128..255: 61", kOpen, 8192, 128, 255, 61, false, true},
        {"close, q 0 (across): 56", kOpen, 16384, 0, 0, 56, false, false},
        {"close, q 0 (across): 57", kOpen, 16384, 0, 0, 57, false, true},
        {"close, coming back: any gap", kOpen, 32768, -384, -1, 0, false, true},
        {"wing, ball running on: 60", kWing, 0, 256, 400, 60, false, false},
        {"wing, ball running on: 61 (the close ladder wants 65)", kWing, 0, 256, 400, 61, false, true},
        {"wing, willing: 52", kWing, 0, 256, 400, 52, true, true},
        {"wing, willing: 51", kWing, 0, 256, 400, 51, true, false},
        {"wing, q 128..255: 56", kWing, 8192, 128, 255, 56, false, false},
        {"wing, q 128..255: 57", kWing, 8192, 128, 255, 57, false, true},
        {"wing, q 1..127: 48", kWing, 14336, 1, 127, 48, false, false},
        {"wing, q 1..127: 49", kWing, 14336, 1, 127, 49, false, true},
        {"wing, q 0 has no rung", kWing, 16384, 0, 0, 50, false, false},
        // The rungs' edges: q found exactly (qLo = qHi, the ball's direction
        // searched for it), the gap one over the lower rung's need.
        {"close, q 127 still wants only 57", kOpen, kFindQ, 127, 127, 57, false, true},
        {"close, q 128 wants 61", kOpen, kFindQ, 128, 128, 57, false, false},
        {"close, q 255 still wants only 61", kOpen, kFindQ, 255, 255, 61, false, true},
        {"close, q 256 wants 65", kOpen, kFindQ, 256, 256, 61, false, false},
        {"wing, q 127 still wants only 49", kWing, kFindQ, 127, 127, 49, false, true},
        {"wing, q 128 wants 57", kWing, kFindQ, 128, 128, 49, false, false},
        {"wing, q 255 still wants only 57", kWing, kFindQ, 255, 255, 57, false, true},
    };
    for (const Row& r : rows) {
        SetUp();
        ASSERT_GT(steps(), 0) << "the ladders look ahead";
        PersonRecord& h = mtPersons[kHolder];
        if (r.scene == kWing) {
            h.pos[0] = 250.0f;
            h.pos[2] = 8100.0f;
            h.runSpeed = 6400;
            place(0.0f, 7800.0f, 300.0f, 7900.0f);
        }
        if (r.padLevel) {
            LevelSetting = r.padLevel;
            p->controlByte = 1;
        }
        if (r.willing || r.willBits) {
            uint32_t& a = mtSquadRecord(0, p->squadSlot)->ability[6];
            a = (a & ~(127u << 7)) | ((r.willBits ? r.willBits : 127u) << 7);
        }
        const auto qOf = [&] {
            const uint32_t b = mtAngleTo(p->pos[0], p->pos[2], bx, bz);
            return mtCosMul(mtAngleDiff(mtBall->dir, b), int32_t(std::sqrt(double(p->distSqToBall))));
        };
        uint32_t off = r.ballOff;
        if (off == kFindQ) {
            // q moves in steps of the sine table: the ball's distance is
            // nudged on as well until one direction gives q exactly.
            const float x0 = p->pos[0], z0 = p->pos[2], bx0 = bx, bz0 = bz;
            bool found = false;
            for (int d = 0; d <= 40 && !found; ++d) {
                place(x0, z0, bx0 + float(d), bz0);
                for (off = 0; off < 32768; off += 64) {
                    towardStriker(off);
                    if (qOf() == r.qLo) {
                        found = true;
                        break;
                    }
                }
            }
            ASSERT_TRUE(found) << r.name << ": no direction gives q " << r.qLo;
        }
        towardStriker(off);
        holderAtGap(r.gap);
        refresh();
        const int32_t q = qOf();
        ASSERT_GE(q, r.qLo) << r.name;
        ASSERT_LE(q, r.qHi) << r.name;
        EXPECT_EQ(actTryStrikeStart(kStriker), r.strikes ? 1 : 0) << r.name << " (q " << q << ")";
        TearDown();
    }
}

// The wing ladder's conditions, each on a gap only it accepts (61 with the
// ball running on).
TEST_F(StrikeHeldBall, WingLadderConditions) {
    struct Row {
        const char* name;
        float sx, sz, hx, hz, bx, bz;  // striker, holder, ball
        int32_t holderSpeed;
        bool activeFar;  // the opposing side's active person far off
        bool strikes;
    } rows[] = {
        {"all met", 0, 7800, 250, 8100, 300, 7900, 6400, false, true},
        {"the holder at 6399", 0, 7800, 250, 8100, 300, 7900, 6399, false, false},
        {"the ball 7705 out", 0, 7605, 250, 7905, 300, 7705, 6400, false, false},
        {"the ball 7706 out", 0, 7606, 250, 7906, 300, 7706, 6400, false, true},
        {"the striker as wide as the ball", 0, 7900, 250, 8150, 300, 7900, 6400, false, false},
        {"the holder only 224 wider than the striker", 0, 7800, 250, 8024, 300, 7900, 6400, false, false},
        {"the holder 225 wider", 0, 7800, 250, 8025, 300, 7900, 6400, false, true},
        {"the other side's active person 416 off or more", 0, 7800, 250, 8100, 300, 7900, 6400, true, false},
        {"the same on the far touch line", 0, -7800, 250, -8100, 300, -7900, 6400, false, true},
    };
    for (const Row& r : rows) {
        SetUp();
        PersonRecord& h = mtPersons[kHolder];
        h.pos[0] = r.hx;
        h.pos[2] = r.hz;
        h.runSpeed = r.holderSpeed;
        if (r.activeFar) {
            taiSideActivePair[1][0] = 21;
            mtPersons[21].pos[0] = 0.0f;
            mtPersons[21].pos[2] = r.sz - 416.0f;
        }
        place(r.sx, r.sz, r.bx, r.bz);
        towardStriker(0);
        holderAtGap(61);
        refresh();
        EXPECT_EQ(actTryStrikeStart(kStriker), r.strikes ? 1 : 0) << r.name;
        TearDown();
    }
}

}  // namespace

namespace {

// ---- Motion choice --------------------------------------------------------

// The striker in state 13 at step 0's set-up; a free ball whose whole path
// stands at one point (distance ahead, angle off the facing, height), the
// last touch by a team-mate or an opponent.
struct ChoiceCase {
    const char* name;
    float dist;
    int angle256;     // the point's direction off the facing
    float height;     // above the ground
    int32_t runSpeed;
    uint8_t lastToucher;
    float touchTimer;
    int motions[3];   // any of these (0 ends the list)
    int step;
    int aimOpen;      // after the choice
    int ref256 = 0;   // the attack direction off the facing
};

TEST_F(StrikePitch, MotionChoiceByBallHeightDistanceAndAngle) {
    const ChoiceCase cases[] = {
        // A team-mate's ball on the ground: the body strike, or its stepping form when too far to reach at the run.
        {"low ball near ahead, own side's: body strike", 300, 0, 0, 3000, 7, 100, {774}, 8, 1},
        {"... far ahead at 6144 or faster: the stepping strike", 900, 0, 0, 6200, 7, 100, {729}, 16, 1},
        {"... slower the body strike stays", 900, 0, 0, 6143, 7, 100, {774}, 8, 1},
        {"the same 20/256 off the facing: the turned stepping strike", 900, 20, 0, 6200, 7, 100, {730}, 16, 1},
        // An opponent's ball played long ago: the foot strike.
        {"opponent's ball straight ahead: foot strike 733", 300, 0, 0, 3000, 14, 100, {733}, 12, 1},
        {"opponent's ball 30/256 off: 734", 300, 30, 0, 3000, 14, 100, {734}, 12, 1},
        {"opponent's ball 1024 or more away: along the facing, aim closed", 1100, 0, 0, 3000, 14, 100, {733}, 12, 0},
        {"... within 1024 the aim stays open", 900, 0, 0, 3000, 14, 100, {733}, 12, 1},
        // A high ball: the volley family.
        {"high ball near ahead: 735", 300, 0, 200, 3000, 7, 100, {735}, 12, 1},
        {"high ball 64/256 across the attack direction: 727", 300, 0, 200, 3000, 7, 100, {727}, 7, 1, 64},
        {"... 56/256 across it: 727", 300, 0, 200, 3000, 7, 100, {727}, 7, 1, 56},
        {"... 55/256 across it: 735", 300, 0, 200, 3000, 7, 100, {735}, 12, 1, 55},
        {"y = -77 (a = 0) is not high", 300, 0, 49, 3000, 7, 100, {774}, 8, 1},
        {"y = -78 is high", 300, 0, 50, 3000, 7, 100, {735}, 12, 1},
        {"a fresh ball of the opponent's is struck with the body", 300, 0, 0, 3000, 14, 5, {774}, 8, 1},
    };
    for (const ChoiceCase& c : cases) {
        SetUp();
        p->actionState = ACT_13_STRIKE;
        p->runSpeed = c.runSpeed;
        p->refDir = uint16_t(c.ref256 * 256);
        const uint32_t a = uint32_t(c.angle256 * 256) & 0xFFFFu;
        ballPath(float(mtCosMul(a, int32_t(c.dist))), -28.0f - c.height, float(mtNegSinMul(a, int32_t(c.dist))));
        LastToucherHistory[0] = c.lastToucher;
        BallTouchTimer = c.touchTimer;
        mtPersons[20].pos[0] = -3000.0f;  // the opponent behind: no strike from behind him
        refresh();
        actStrikeArm(kStriker);
        const int got = actStrikeChooseMotion(kStriker);
        ASSERT_EQ(got, 1) << c.name;
        const int m = p->motion->motionId;
        bool listed = false;
        for (int want : c.motions) listed = listed || (want != 0 && want == m);
        EXPECT_TRUE(listed) << c.name << ": motion " << m;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
        EXPECT_EQ(p->aimOpen, c.aimOpen) << c.name;
        EXPECT_EQ(p->touchMode, 0) << c.name;
        TearDown();
    }
}

TEST_F(StrikePitch, NoStrikeMotionWhileTheKeeperHoldsTheBall) {
    p->actionState = ACT_13_STRIKE;
    ballPath(300.0f, -28.0f, 0.0f);
    refresh();
    actStrikeArm(kStriker);
    ReceptionGuard = 1;
    EXPECT_EQ(actStrikeChooseMotion(kStriker), 0);
    ReceptionGuard = 0;
    EXPECT_EQ(p->motion->motionId, 17) << "the run goes on untouched";
}

}  // namespace

namespace {

// ---- A short scene --------------------------------------------------------

// The striker enters state 13 running at a team-mate's loose ball 300 ahead;
// frame by frame the handler plays the body strike, the person moves on its
// run and the motion advances. The ball is met once, at the motion's event
// frame, and played on; the strike then runs out into state 1.
TEST_F(StrikePitch, SceneStrikeMeetsTheBallAtTheEventFrame) {
    p->actionState = ACT_13_STRIKE;
    p->actionStep = 0;
    p->runSpeed = 3000;
    p->kickPower = 50;
    ballPath(300.0f, -28.0f, 0.0f);
    LastToucherHistory[0] = 7;
    mtPersons[20].pos[0] = -3000.0f;
    refresh();
    const ActionHandler h = actStateHandler(ACT_13_STRIKE);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(actStateHandler(ACT_55_STRIKE_CONTEST), h);
    EXPECT_EQ(actStateHandler(ACT_68_STRIKE_DEFLECT), h);
    h(kStriker);
    EXPECT_EQ(p->kickPower, 0) << "entering as state 13 clears the kick power";
    EXPECT_EQ(p->strikeFlag, 1);
    ASSERT_EQ(p->motion->motionId, 774);
    ASSERT_EQ(p->actionStep, 8);
    EXPECT_EQ(p->touchMode, 3);
    const int ev = eventFrame(774);
    int metAt = -1;
    for (int frame = 0; frame < 120 && p->actionState == ACT_13_STRIKE; ++frame) {
        // The run carries the body (runSpeed / 256 a frame) until the motion's
        // own movement takes over after frame 16.
        if (p->motion->frame <= 16.0f) {
            p->vel[0] = float(mtCosMul(p->moveDir, p->runSpeed)) / 256.0f;
            p->vel[1] = float(mtNegSinMul(p->moveDir, p->runSpeed)) / 256.0f;
            p->pos[0] += p->vel[0];
            p->pos[2] += p->vel[1];
        }
        sysMotionStep(p->motion);
        const float before = p->motion->frame;
        refresh();
        h(kStriker);
        if (metAt < 0 && p->stateWordA == 0) {
            metAt = int(before);
            EXPECT_EQ(BallTouchTimer, 1.0f) << "played on";
            EXPECT_GT(mtBall->speed, 0);
        }
    }
    EXPECT_EQ(metAt, ev) << "met at the event frame";
    EXPECT_EQ(p->actionState, ACT_1_RUN) << "the strike runs out";
    // The redirect draws its lift and its speed and the deflection its loss,
    // curve count, spin and spin spread (two): nothing else in the scene.
    EXPECT_EQ(mtGetRandomSeed(), seedAfter(0x5EED1234u, 2 + 5));
    EXPECT_EQ(mtPersons[20].actionState, ACT_24_MOVING) << "the opponent goes after the played ball";
}

// Entering as state 55 keeps the kick power; a team-mate's held ball away
// from the own goal gives the strike up at once.
TEST_F(StrikePitch, EntryByState) {
    struct Row { uint8_t state; uint8_t holder; uint8_t power; uint8_t stateAfter; } rows[] = {
        {55, 0, 50, 55},
        {13, 8, 0, 1},
        {68, 8, 50, 1},
    };
    for (const Row& r : rows) {
        SetUp();
        p->actionState = r.state;
        p->actionStep = 0;
        p->runSpeed = 3000;
        p->kickPower = 50;
        ballPath(300.0f, -28.0f, 0.0f);
        LastToucherHistory[0] = 7;
        BallHolder = r.holder;
        mtPersons[20].pos[0] = -3000.0f;
        refresh();
        actMeetBallStrike(kStriker);
        EXPECT_EQ(p->kickPower, r.power) << int(r.state);
        EXPECT_EQ(p->actionState, r.stateAfter) << int(r.state) << " holder " << int(r.holder);
        TearDown();
    }
}

}  // namespace

namespace {

// Step 2: the owner knocks the ball aside at 3072 or faster (3584 near the
// touch line); a held ball is lifted and the lift's height comes off the speed.
TEST_F(StrikePitch, KnockAsideSpeedFloor) {
    struct Row { float z; int32_t floor; } rows[] = {{0.0f, 3072}, {7961.0f, 3584}, {7960.0f, 3072}};
    for (const Row& r : rows) {
        int atFloor = 0;
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SetUp();
            p->actionState = ACT_13_STRIKE;
            p->actionStep = 2;
            sysMotionStart(p->motion, 728, 0);
            p->motion->frame = 12.0f;
            ballPath(60.0f, -28.0f, r.z);
            BallOwner = kStriker;
            BallHolder = kStriker;
            p->passTarget = 0;
            refresh();
            mtSetRandomSeed(seed);
            actMeetBallStrike(kStriker);
            EXPECT_GE(mtBall->speed, r.floor) << "z " << r.z << " seed " << seed;
            atFloor += mtBall->speed == r.floor;
            EXPECT_EQ(SideOutOfPossession[p->team], 1);
            EXPECT_EQ(BallTouchTimer, -float(FrameStepTable[4]));
            TearDown();
        }
        EXPECT_GT(atFloor, 0) << "some draws fall to the floor, z " << r.z;
    }
}

}  // namespace

namespace {

// The late turn after a strike toward a ball that has got behind.
TEST_F(StrikePitch, TurnAfterTheStrike) {
    struct Row {
        const char* name;
        float ballX, ballZ;
        uint8_t mirror;
        uint8_t seq;      // play situation
        uint8_t owner;
        int turns;
        int motion, step;
    } rows[] = {
        {"ball 1000 behind: the after-turn 653", -1000, 0, 0, 1, 0, 1, 653, 18},
        {"mirrored: 654", -1000, 0, 1, 1, 0, 1, 654, 19},
        {"outside open play: no", -1000, 0, 0, 2, 0, 0, 0, 0},
        {"ball 640 away: too near", -640, 0, 0, 1, 0, 0, 0, 0},
        {"ball 641 away", -641, 0, 0, 1, 0, 1, 653, 18},
        {"a keeper owns the ball", -1000, 0, 0, 1, 12, 0, 0, 0},
        {"a free ball 30 degrees off the body: no", 1000, -577, 0, 1, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SetUp();
        p->actionState = ACT_13_STRIKE;
        p->actionStep = 8;
        sysMotionStart(p->motion, 774, 0);
        p->motion->mirror = r.mirror;
        mtSetSeqState(SEQ_1_SITUATION, r.seq);
        ballPath(r.ballX, -28.0f, r.ballZ);
        BallOwner = r.owner;
        refresh();
        const int got = actStrikeTurnAfter(kStriker);
        EXPECT_EQ(got, r.turns) << r.name;
        if (r.turns) {
            EXPECT_EQ(p->motion->motionId, r.motion) << r.name;
            EXPECT_EQ(p->actionStep, r.step) << r.name;
            EXPECT_EQ(p->actionState, ACT_13_STRIKE) << r.name;
            // Half a turn to make, limited to 24576 and spread over the motion's frames less 2.
            EXPECT_EQ(p->turnRate, 24576 / (sysMotionBankPtr->frameCount[r.motion] - 2)) << r.name;
        } else {
            EXPECT_EQ(p->motion->motionId, 774) << r.name;
        }
        TearDown();
    }
}

}  // namespace

namespace {

// The touch-line test: a low free ball running out, or one that stays in
// along the touch line while the striker runs across the attack direction
// and the meet point lies beyond 8473.
TEST_F(StrikePitch, TouchLineTest) {
    struct Row {
        const char* name;
        float pathZ;       // the whole path's z
        float height;
        uint8_t holder;
        int facing256;     // off the attack direction
        float meetZ;       // a fresh reach record's meet point (0: none stored)
        int answer;
    } rows[] = {
        {"a low ball running out", 9000, 0, 0, 0, 0, 1},
        {"... held by someone", 9000, 0, 14, 0, 0, 0},
        {"... too high (y below T)", 9000, 50, 0, 0, 0, 0},
        {"staying in at 7961, running across, meet 8600", 7961, 0, 0, 64, 8600, 1},
        {"... facing 24/256 off the attack", 7961, 0, 0, 24, 8600, 1},
        {"... facing 23/256 off it", 7961, 0, 0, 23, 8600, 0},
        {"... facing 105/256 off it", 7961, 0, 0, 105, 8600, 0},
        {"... the ball at 7960", 7960, 0, 0, 64, 8600, 0},
        {"... meet point at 8472", 7961, 0, 0, 64, 8472, 0},
    };
    for (const Row& r : rows) {
        SetUp();
        p->refDir = 0;
        p->facing = p->moveDir = uint16_t(r.facing256 * 256);
        p->pos[2] = 7000.0f;
        ballPath(500.0f, -28.0f - r.height, r.pathZ);
        BallHolder = r.holder;
        if (r.meetZ != 0.0f) {
            mtBall->meetX = 500.0f;
            mtBall->meetZ = r.meetZ;
            taiSaveReachRecord(kStriker);
        }
        refresh();
        EXPECT_EQ(actStrikeTouchLineTest(kStriker), r.answer) << r.name;
        TearDown();
    }
}

}  // namespace

namespace {

// With no strike motion to be had (the keeper holds the ball) the set-ups
// hand the person to the receive state without a step.
TEST_F(DeflectStart, NoMotionLeavesTheReceiveState) {
    arrange();
    ReceptionGuard = 1;
    EXPECT_EQ(actTryDeflectStart(kStriker, 0, 0), 0);
    ReceptionGuard = 0;
    EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(p->actionStep, 0);
    EXPECT_EQ(p->receiveStep, 255u);
}

TEST_F(StrikePitch, EntryWithoutAStrikeMotionGoesToReceive) {
    p->actionState = ACT_55_STRIKE_CONTEST;
    p->actionStep = 0;
    ballPath(300.0f, -28.0f, 0.0f);
    LastToucherHistory[0] = 7;
    refresh();
    ReceptionGuard = 1;
    actMeetBallStrike(kStriker);
    ReceptionGuard = 0;
    EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(p->receiveStep, 255u);
    EXPECT_EQ(p->touchMode, 0) << "the frame's end work is skipped";
}

}  // namespace
