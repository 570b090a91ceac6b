// Controlled-player switching: hand-overs by reason, the re-deal along each
// team's chain, the cooldowns, and the automatic step's button, automatic
// and forced switches.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

// Drives the pad-to-person switching through global match state and checks which person each
// PadControlRecords entry ends up with. The fixture lays out a known pitch. The pad() helper then
// fills a record and relinks the chain, and a test either calls one switching function directly or
// lets taiAutoSwitchStep() run a step. The records, ball, situation and cooldowns are all globals,
// so many table tests call SetUp() again for each case to keep one hand-over from leaking into the
// next. AutoSwitch builds on the same layout with record 0 already controlling person 9.
class Switching : public ::testing::Test {
protected:
    // The global persons point into this array, which is destroyed with the fixture, so TearDown()
    // has to clear those pointers.
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9FreshPitch();
        // The expected counts depend on this rate: at 60 steps a second, a quarter-second lock is
        // 15.
        mtRateByte = 60;
        mtFrameCounter = 1;
        plPadControlReset();
        taiPadInputReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        SetPieceKicker = SetPiecePartner = 255;
        for (int i = 0; i < MT_PERSONS; i++) {
            motions[i] = MotionCtrl{};
            motions[i].active = 1;
            PersonRecord& p = mtPersons[i];
            p.motion = &motions[i];
            // Persons 1 and 12, the first of each group of eleven, get position 0, which makes
            // them the keepers that some searches leave out.
            p.formationPos = uint8_t(i == 1 || i == 12 ? 0 : i);
            // Team 0 in a row along +x from the halfway line, team 1 far off.
            p.pos[0] = i <= 11 ? float(i * 1000) : -5000.0f - float(i * 100);
            p.pos[2] = 0.0f;
            p.controlByte = 0;
        }
        // Every player may take part: the nearest-pair searches pass over the unusable.
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;
        // 255 stands for nobody, here as in the person field of a record. Starting both pairs
        // empty means that any person found there later was put there by the call under test.
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 255;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        ballAt(0.0f, 0.0f);
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        mtRateByte = 0;
    }
    // Puts the ball at rest: its current place and every predicted step are the same, so distances
    // come out alike whether the code reads the position or the path.
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        for (int k = 0; k < BALL_PREDICT_STEPS; k++) {
            mtBall->predX[k] = x;
            mtBall->predZ[k] = z;
        }
    }
    // A pad record of team 0; the switching ones chained, the heads found.
    static void pad(int k, uint8_t slot, uint8_t mode) {
        // Leaves person as it was, so after a reset the record controls nobody (255). The team and
        // mode are filled in before the chain is linked, and the chain heads are looked up last,
        // from the finished links.
        PadControlRecord& r = PadControlRecords[k];
        r.padSlot = slot;
        r.team = 0;
        r.controlMode = mode;
        r.firstPerson = uint8_t(taiTeamFirstPerson(0));
        taiLinkPadRecords();
        taiFindFirstPadRecords();
    }
};

TEST_F(Switching, HandOverReasonsTable) {
    struct Case {
        const char* name;
        uint8_t mode;
        int person, reason;
        uint8_t holder;   // BallHolder
        float ballX;      // the ball (its path) at x
        // 255 in wantPerson means that no hand-over took place. Reason 0 is the odd one out: it
        // sets the lock and a request of 1 but leaves both the person and the hold count alone.
        uint8_t wantPerson, wantRequest, wantHold, wantLock;
    };
    // Person 5 stands at x 5000, so a ball at 5768 is exactly 768 away and one at 5769 is just out
    // of reach. In the holder 7 case the ball lies right on him, so only the holder can be what
    // stops the hand-over.
    const Case cases[] = {
        {"1: hand over, hold 20 frames, lock a quarter second", 3, 5, 1, 0, 0, 5, 0, 20, 15},
        {"8: a receiver is handed over", 3, 5, 8, 0, 0, 5, 0, 20, 15},
        {"8: not the keeper", 3, 1, 8, 0, 0, 255, 0, 0, 0},
        {"1: the keeper is handed over", 3, 1, 1, 0, 0, 1, 0, 20, 15},
        {"0: arms the switch", 3, 5, 0, 0, 0, 255, 1, 0, 15},
        {"0: not for a mode-1 record", 1, 5, 0, 0, 0, 255, 0, 0, 0},
        {"2: asks the manual switch", 3, 5, 2, 0, 0, 255, 2, 0, 0},
        {"5: mode 1 while somebody holds the ball: nothing", 1, 5, 5, 7, 5000, 255, 0, 0, 0},
        {"5: mode 1, ball loose at exactly 768: hand over", 1, 5, 5, 0, 5768, 5, 0, 20, 15},
        {"5: mode 1, ball loose at 769: nothing", 1, 5, 5, 0, 5769, 255, 0, 0, 0},
        {"5: mode 3 hands over at once", 3, 5, 5, 7, -9000, 5, 0, 20, 15},
        {"9: no such reason", 3, 5, 9, 0, 0, 255, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        pad(0, 0, c.mode);
        BallHolder = c.holder;
        ballAt(c.ballX, 0.0f);
        taiSwitchControlledPlayer(c.person, c.reason);
        const PadControlRecord& r = PadControlRecords[0];
        EXPECT_EQ(r.person, c.wantPerson) << c.name;
        EXPECT_EQ(r.switchRequest, c.wantRequest) << c.name;
        EXPECT_EQ(r.holdCount, c.wantHold) << c.name;
        EXPECT_EQ(r.lockOut, c.wantLock) << c.name;
    }
}

TEST_F(Switching, LockedRecordIsNeverHandedOver) {
    pad(0, 0, PAD_MODE_LOCKED);
    PadControlRecords[0].person = 5;
    // A mode 3 record takes a person at once for reasons 1 and 5, as the table above shows. It
    // stays at 255 here only because the locked record already has person 5.
    pad(1, 1, 3);
    taiSwitchControlledPlayer(5, 5);
    EXPECT_EQ(PadControlRecords[0].person, 5);
    EXPECT_EQ(PadControlRecords[1].person, 255);
    taiSwitchControlledPlayer(5, 1);
    EXPECT_EQ(PadControlRecords[1].person, 255) << "the locked record keeps him, no other takes him";
}

TEST_F(Switching, ReasonFourMakesThePersonTheSidesFirstActive) {
    pad(0, 0, 3);
    // Person 6 starts second in the pair. Reason 4 has to swap the two, giving 6 then 3, rather
    // than overwrite the first and lose person 3.
    taiSideActivePair[0][0] = 3;
    taiSideActivePair[0][1] = 6;
    taiSwitchControlledPlayer(6, 4);
    EXPECT_EQ(taiSideActivePair[0][0], 6);
    EXPECT_EQ(taiSideActivePair[0][1], 3);
    EXPECT_EQ(PadControlRecords[0].person, 6);
}

TEST_F(Switching, HandOverMovesTheChainHeadOn) {
    pad(0, 0, 3);
    pad(1, 1, 3);
    // The rest of the test counts on record 0 being served first. Each hand-over goes to the
    // record at the head and moves the head on, and with two records the second one brings it back
    // round to 0.
    ASSERT_EQ(ControllerChainHead[0], 0);
    taiSwitchControlledPlayer(5, 1);
    EXPECT_EQ(PadControlRecords[0].person, 5);
    EXPECT_EQ(ControllerChainHead[0], 1);
    taiSwitchControlledPlayer(7, 1);
    EXPECT_EQ(PadControlRecords[1].person, 7);
    EXPECT_EQ(ControllerChainHead[0], 0);
}

// The ball at x 3100: persons 3 (100 away) and 4 (900 away) are nearest.
TEST_F(Switching, SearchDealsTheNearestAlongTheChainInTurn) {
    pad(0, 0, 3);
    pad(1, 1, 3);
    ballAt(3100.0f, 0.0f);
    taiSwitchControlledPlayer(0, 3);
    EXPECT_EQ(PadControlRecords[0].person, 3);
    EXPECT_EQ(PadControlRecords[1].person, 4);
    EXPECT_EQ(ControllerChainHead[0], 1);
    EXPECT_EQ(taiSideActivePair[0][0], 3) << "the side's active pair by distance";
    // The same search deals the other way round because the first one left the head at record 1:
    // the record at the head gets the nearest person and the next in the chain gets the second
    // nearest.
    taiSwitchControlledPlayer(0, 3);
    EXPECT_EQ(PadControlRecords[1].person, 3);
    EXPECT_EQ(PadControlRecords[0].person, 4);
    EXPECT_EQ(ControllerChainHead[0], 0);
}

TEST_F(Switching, SearchRankingsTable) {
    struct Case {
        const char* name;
        uint8_t sit;
        int reason;
        // Setups 5 and 6 only move the ball. At 900, person 1 is 100 away and person 2 is 1100
        // away, which shows whether the keeper counts. At 3500, persons 3 and 4 are both 500 away,
        // which shows how a tie is settled.
        int setup;  // 0 plain, 1 person 9 in state 1, 2 person 9 holds the ball, 3 one candidate, 4 kicker 8 partner 10
        uint8_t want0, want1;
    };
    const Case cases[] = {
        {"plain: nearest two", 1, 3, 0, 3, 4},
        {"state 1 ranks at 16 wherever it stands", 1, 3, 1, 9, 3},
        {"the ball holder ranks at 0", 1, 3, 2, 9, 3},
        {"fewer candidates than records: 255", 1, 3, 3, 6, 255},
        {"situation 8: only kicker and partner", 8, 3, 4, 8, 10},
        {"the keeper is left out", 1, 3, 5, 2, 3},
        {"reason 7 takes the keeper in", 1, 7, 5, 1, 2},
        {"equal distances: the earlier first", 1, 3, 6, 3, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        pad(0, 0, 3);
        pad(1, 1, 3);
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        ballAt(3100.0f, 0.0f);
        // Person 9 is 5900 from the ball, so he can come ahead of person 3, who is 100 away, only
        // through the fixed rank and not by distance.
        if (c.setup == 1) mtPersons[9].actionState = ACT_1_RUN;
        if (c.setup == 2) BallHolder = 9;
        // Action states 255 (odd persons) and 70 (even persons) both take a person out of the
        // search, so person 6 is left alone and the second record finds nobody.
        if (c.setup == 3)
            for (int i = 1; i <= 11; i++)
                if (i != 6) mtPersons[i].actionState = i % 2 ? 255 : 70;
        // Persons 8 and 10 are 4900 and 6900 from the ball, with 3 and 4 much nearer, so the
        // situation must be limiting the search to these two.
        if (c.setup == 4) {
            SetPieceKicker = 8;
            SetPiecePartner = 10;
        }
        if (c.setup == 5) ballAt(900.0f, 0.0f);
        if (c.setup == 6) ballAt(3500.0f, 0.0f);
        taiSwitchControlledPlayer(0, c.reason);
        EXPECT_EQ(PadControlRecords[0].person, c.want0) << c.name;
        EXPECT_EQ(PadControlRecords[1].person, c.want1) << c.name;
    }
}

TEST_F(Switching, CooldownKinds) {
    pad(0, 0, 3);
    PadControlRecords[0].person = 3;
    // Kind 2 gives 2 steps at either rate, while kinds 1 and 3 are given in frames and converted
    // by taiFramesToSteps().
    const int rates[] = {60, 50};
    for (int rate : rates) {
        mtRateByte = uint8_t(rate);
        taiSetSwitchCooldown(3, 2);
        EXPECT_EQ(PersonSwitchCooldown[2], 2) << rate;
        EXPECT_EQ(PersonSwitchCooldownOwner[2], 255);
    }
    mtRateByte = 60;
    // The cooldown arrays are indexed by person number less one, so person 3 is entry 2. This call
    // has to come before the kind 3 one: it sets the owner to 0, and only then can kind 3 be seen
    // to leave the owner untouched.
    taiSetSwitchCooldown(3, 1);
    EXPECT_EQ(PersonSwitchCooldown[2], taiFramesToSteps(28));
    EXPECT_EQ(PersonSwitchCooldownOwner[2], 0) << "owned by the pad record controlling him";
    taiSetSwitchCooldown(3, 3);
    EXPECT_EQ(PersonSwitchCooldown[2], taiFramesToSteps(16));
    EXPECT_EQ(PersonSwitchCooldownOwner[2], 0) << "kind 3 leaves the owner";
    taiSetSwitchCooldown(14, 2);
    EXPECT_EQ(PersonSwitchCooldown[13], 2) << "team 1, slot 2";
}

TEST_F(Switching, RedealKeepsBindingsAndFillsTheRestNearTheBall) {
    pad(0, 0, 3);
    pad(1, 1, 3);
    // Set before the backup so that person 6 becomes the saved binding of pad 0. The binding of
    // pad 1 is wiped after the backup, which leaves that record to be filled by distance.
    PadControlRecords[0].person = 6;
    taiBackupPadRecords();
    PadControlRecords[1].bindPadSlot = 255;  // pad 1 has no saved binding
    ballAt(2000.0f, 0.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    taiRedealControllers();
    EXPECT_EQ(PadControlRecords[0].person, 6) << "the saved binding";
    EXPECT_EQ(PadControlRecords[1].person, 2) << "nearest outfield person not taken";
    EXPECT_EQ(ControllerChainHead[0], 0);
}

// The re-deal fills a record with its team's persons as the records bind
// them: by the end swap, not by the period's parity (the two disagree when
// the ends are set apart from the period, as the shoot-out does).
TEST_F(Switching, RedealDealsTheTeamAsTheEndsAreSwapped) {
    // Person 2 is on the ball and person 14 is 100 behind it. A want of 14 therefore shows that
    // the nearer person was passed over for belonging to the other team.
    struct Case { uint8_t period, endSwap; int want; };
    const Case cases[] = {{0, 0, 2}, {0, 1, 14}, {1, 1, 14}, {1, 0, 2}};
    for (const Case& c : cases) {
        mtPeriod = c.period;
        mtEndSwap = c.endSwap;
        // The comparison gives the pitch group and the swap flips it: with endSwap 1, person 14
        // gives 1 ^ 1 = 0 and so plays for team 0.
        for (int i = 1; i <= 22; i++) mtPersons[i].team = uint8_t(((i >= 12) ^ c.endSwap) & 1);
        mtPersons[2].pos[0] = 2000.0f;   // first pitch group, next to the ball
        mtPersons[14].pos[0] = 2100.0f;  // second pitch group, just behind
        // Clears the record left by the previous case. The ends must already be set by now,
        // because pad() takes firstPerson from taiTeamFirstPerson(), which the re-deal is then
        // expected to agree with.
        plPadControlReset();
        pad(0, 0, 3);
        PadControlRecords[0].bindPadSlot = 255;  // no saved binding: needs a person
        ballAt(2000.0f, 0.0f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
        taiRedealControllers();
        EXPECT_EQ(PadControlRecords[0].firstPerson, taiTeamFirstPerson(0));
        EXPECT_EQ(PadControlRecords[0].person, c.want) << "period " << int(c.period) << " swap " << int(c.endSwap);
    }
    // Put back by hand so that the swapped ends do not carry over into later tests.
    mtPeriod = 0;
    mtEndSwap = 0;
}

TEST_F(Switching, RedealMarksADuplicateOfALockedRecord) {
    pad(0, 0, PAD_MODE_LOCKED);
    // Record 0 is never given a person here. Its roster slot 4 matches the squad slot of person 4,
    // since the next line numbers the squad slots like the persons.
    PadControlRecords[0].rosterSlot = 4;
    for (int i = 1; i <= 22; i++) mtPersons[i].squadSlot = uint8_t(i);
    pad(1, 1, 3);
    PadControlRecords[1].person = 4;
    taiBackupPadRecords();
    // Person 4 is 100 from the ball, person 5 is 900 and person 3 is 1100, so with 4 taken the
    // next choice is 5.
    ballAt(4100.0f, 0.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    taiRedealControllers();
    EXPECT_EQ(PadControlRecords[0].person, 4);
    EXPECT_EQ(PadControlRecords[1].person, 5) << "4 is taken: the next nearest";
}

TEST_F(Switching, SetPieceRestoreKeepsTheKickerWithHisPad) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    pad(0, 0, 3);
    pad(1, 1, 3);
    SetPieceKicker = 8;
    PadControlRecords[0].person = 3;
    PadControlRecords[1].person = 8;
    taiSaveControllersForSetPiece();
    EXPECT_EQ(KickerControllerSaved, 1);
    PadControlRecords[0].person = 8;  // the kicker moved to pad 0 meanwhile
    PadControlRecords[1].person = 5;
    taiRestoreControllersAfterSetPiece();
    EXPECT_EQ(PadControlRecords[1].person, 8);
    EXPECT_EQ(PadControlRecords[0].person, 3) << "no second record on the kicker";
    // A new kicker (5) held by pad 0: pad 1, which had the kicker, takes him,
    // and pad 0 the person pad 1 had.
    taiSaveControllersForSetPiece();
    // Changed after the save, so the restore meets a kicker other than the saved one. Saved were 3
    // on pad 0 and 8 on pad 1. Pad 1 gets the new kicker 5, and pad 0 gets 8 rather than its own
    // 3.
    SetPieceKicker = 5;
    PadControlRecords[0].person = 5;
    taiRestoreControllersAfterSetPiece();
    EXPECT_EQ(PadControlRecords[1].person, 5);
    EXPECT_EQ(PadControlRecords[0].person, 8);
    // The kicker has role 2. Person 3, who is neither kicker nor partner, has role 1.
    EXPECT_EQ(taiSetPieceRole(5), 2);
    EXPECT_EQ(taiSetPieceRole(3), 1);
}

// ---- the automatic step ----

class AutoSwitch : public Switching {
protected:
    void SetUp() override {
        Switching::SetUp();
        pad(0, 0, 3);
        // Written straight into the record rather than handed over, so no hold or lock is started
        // that would delay the first automatic switch.
        PadControlRecords[0].person = 9;
        mtFrameCounter = 2;  // record 0 is served on even steps
    }
};

TEST_F(AutoSwitch, TheBestPlacedTeamMateTakesOver) {
    // Person 9 (current) at 9000; the ball at 4000: the other's 2359296
    // weight against the current's plain distance.
    struct Case {
        const char* name;
        float otherX;  // person 3's x (others far away)
        uint8_t want;
    };
    // current d = 5000^2 = 25000000; other d = dx^2 + 2359296 (behind the
    // ball; ahead of it another 21233664).
    const Case cases[] = {
        {"other at the ball", 4000.0f, 3},
        {"other 4758 behind: still better", 4000.0f - 4758.0f, 3},
        {"other 4759 behind: the current stays", 4000.0f - 4759.0f, 9},
        {"other 1000 ahead: still better", 5000.0f, 3},
        {"other 1500 ahead: the ahead weight", 5500.0f, 9},
    };
    // Worked through, against the current person's 25000000: 4758 behind gives 22638564 + 2359296
    // = 24997860, just better, and 4759 gives 25007377, just worse. Ahead of the ball, 1000 gives
    // 1000000 + 2359296 + 21233664 = 24592960, and 1500 gives 25842960.
    for (const Case& c : cases) {
        SetUp();
        for (int i = 1; i <= 11; i++)
            if (i != 9) mtPersons[i].pos[0] = 20000.0f;  // off the pitch: skipped
        mtPersons[3].pos[0] = c.otherX;
        ballAt(4000.0f, 0.0f);
        taiAutoSwitchStep();
        EXPECT_EQ(PadControlRecords[0].person, c.want) << c.name;
        // The short hold of 4 frames is set even when the current person stays, so it follows from
        // the comparison being made and not from a change of person.
        EXPECT_EQ(PadControlRecords[0].holdCount, FrameStepTable[4]) << c.name;
        EXPECT_EQ(PadControlRecords[0].switchRequest, 0) << c.name;
    }
}

TEST_F(AutoSwitch, EqualDistanceDoesNotReplace) {
    // Persons 4 and 6 exactly alike about the ball: the first one in the scan stays.
    for (int i = 1; i <= 11; i++) mtPersons[i].pos[0] = 20000.0f;
    // The loop above moved person 9 off the pitch as well. He is brought back to 12000, on the
    // pitch but 7000 from the ball, so that he loses clearly to both of the others.
    mtPersons[9].pos[0] = 12000.0f;
    mtPersons[4].pos[0] = 5000.0f;
    mtPersons[4].pos[2] = 300.0f;
    mtPersons[6].pos[0] = 5000.0f;
    mtPersons[6].pos[2] = -300.0f;
    ballAt(5000.0f, 0.0f);
    taiAutoSwitchStep();
    EXPECT_EQ(PadControlRecords[0].person, 4);
}

TEST_F(AutoSwitch, RulesThatStopOrSkipTheSwitch) {
    struct Case {
        const char* name;
        int setup;
        uint8_t want;
    };
    const Case cases[] = {
        {"plain: 4 at the ball takes over", 0, 4},
        {"team-mate holding the ball taken at once", 1, 7},
        {"kick landing point set: only the request reset", 2, 9},
        {"mode 1 never switches automatically", 3, 9},
        {"situation 0: no change", 4, 9},
        {"situation 8: no change", 5, 9},
        {"situation 24: no change", 6, 9},
        {"odd step: record 0 not served", 7, 9},
        {"current in state 27: kept", 8, 9},
        {"hold count running", 9, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPersons[3].pos[0] = 4100.0f;
        ballAt(4000.0f, 0.0f);
        // Each case changes one thing from the plain one, in which person 4 stands exactly on the
        // ball. In case 1 the holder, person 7, is 3000 away from it and is still preferred to
        // person 4.
        switch (c.setup) {
        case 1: BallHolder = 7; break;
        case 2: KickLandingPoint[0] = 100; break;
        case 3: PadControlRecords[0].controlMode = 1; break;
        case 4: mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF); break;
        case 5: mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT); break;
        case 6: mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY); break;
        case 7: mtFrameCounter = 3; break;
        case 8: mtPersons[9].actionState = ACT_27_RECEIVE_RUN; break;
        case 9: PadControlRecords[0].holdCount = 2; break;
        default: break;
        }
        taiAutoSwitchStep();
        EXPECT_EQ(PadControlRecords[0].person, c.want) << c.name;
        // Cleared after each case so that the landing point from case 2 cannot hold back the
        // switch in the cases that follow.
        KickLandingPoint[0] = BALL_POINT_NONE;
    }
}

TEST_F(AutoSwitch, PersonOffThePitchIsSwitchedWithoutAPress) {
    // With a team-mate on the ball the manual switch aims 1024 beyond it.
    mtPersons[9].pos[0] = 13594.0f;
    // An automatic switch would take the holder, person 2. Ending on 4 instead shows that the
    // off-pitch rule comes first: the aim is 3000 + 1024 = 4024, and person 4 at 4000 is nearest
    // to it.
    BallHolder = 2;
    BallOwner = 2;
    SideOutOfPossession[0] = 0;
    ballAt(3000.0f, 0.0f);
    taiAutoSwitchStep();
    EXPECT_EQ(PadControlRecords[0].person, 4) << "the manual switch toward the ball";
    // Twice the 20 frames that an ordinary hand-over holds.
    EXPECT_EQ(PadControlRecords[0].holdCount, taiFramesToSteps(40));
    SetUp();
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    mtPersons[9].pos[0] = 13593.0f;
    taiAutoSwitchStep();
    EXPECT_EQ(PadControlRecords[0].person, 9) << "13593 is still on";
}

TEST_F(AutoSwitch, ButtonPressSwitchesAndLockOutIgnoresTheNext) {
    // In this mode nothing switches automatically, so the change of person below can come only
    // from the press. The aim is 4000 + 1024 = 5024, which is nearest to person 5 at 5000.
    PadControlRecords[0].controlMode = 1;  // switches only on request
    BallHolder = BallOwner = 2;
    SideOutOfPossession[0] = 0;
    ballAt(4000.0f, 0.0f);
    MatchInputBlock[0].pressed = PAD_SWITCH;
    taiAutoSwitchStep();
    EXPECT_EQ(PadControlRecords[0].person, 5) << "nearest 1024 beyond the ball, not the current person";
    EXPECT_EQ(TeamSwitchPressCount[0], 1);
    // A hand-over locks the button for a quarter second.
    taiSwitchControlledPlayer(9, 1);
    ASSERT_EQ(PadControlRecords[0].lockOut, 15);
    // The hand-over also started a hold. With that cleared, the lock alone accounts for the press
    // being ignored.
    PadControlRecords[0].holdCount = 0;
    // Another even step, so record 0 is served again, with the button still marked as pressed. The
    // lock runs down by one during this step, and the ignored press is not counted.
    mtFrameCounter = 4;
    taiAutoSwitchStep();
    EXPECT_EQ(PadControlRecords[0].person, 9) << "press ignored";
    EXPECT_EQ(PadControlRecords[0].lockOut, 14);
    EXPECT_EQ(TeamSwitchPressCount[0], 1);
}

// Hand-over reason 0 arms the switch: the team-mate nearest the target a
// few frames on (by his velocity), cooldowns skipped.
TEST_F(AutoSwitch, ArmedSwitchTakesTheNearestSoon) {
    struct Case {
        const char* name;
        int setup;  // 0 plain, 1 person 4 cooling down, 2 person 6 running onto the ball
        uint8_t want;
    };
    const Case cases[] = {
        {"nearest now", 0, 4},
        {"a cooldown skips him; the tie goes to the earlier", 1, 3},
        {"one running onto the target", 2, 6},
    };
    for (const Case& c : cases) {
        SetUp();
        ballAt(4000.0f, 0.0f);
        mtPersons[4].pos[0] = 4100.0f;
        mtPersons[3].pos[0] = 3000.0f;
        mtPersons[5].pos[0] = 5000.0f;
        // Entry 3 belongs to person 4. Without him, persons 3 and 5 are left, each 1000 from the
        // ball, and the earlier one wins.
        if (c.setup == 1) PersonSwitchCooldown[3] = 5;
        // From 6000, 8 steps at -250 bring person 6 exactly onto the ball, ahead of person 4, who
        // is 100 away and standing still.
        if (c.setup == 2) mtPersons[6].vel[0] = -250.0f;  // 8 steps: at 4000
        taiSwitchControlledPlayer(9, 0);
        ASSERT_EQ(PadControlRecords[0].switchRequest, 1) << c.name;
        taiAutoSwitchStep();
        EXPECT_EQ(PadControlRecords[0].person, c.want) << c.name;
        EXPECT_EQ(PadControlRecords[0].lockOut, 15) << c.name;
        // An armed switch holds for 20 frames, as a direct hand-over does, and not for the 4 of an
        // automatic one.
        EXPECT_EQ(PadControlRecords[0].holdCount, FrameStepTable[20]) << c.name;
        EXPECT_EQ(PadControlRecords[0].switchRequest, 0) << c.name;
    }
}

TEST_F(AutoSwitch, CooldownsAndPressCountsRunDown) {
    PersonSwitchCooldown[3] = 2;
    TeamSwitchPressCount[0] = 14;
    TeamSwitchPressCount[1] = 4;
    mtFrameCounter = 30;
    // In this situation no automatic switch takes place, which shows that the counters run down
    // all the same.
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
    taiAutoSwitchStep();
    EXPECT_EQ(PersonSwitchCooldown[3], 1);
    // Both results fit three quarters rounded down: 14 gives 10.5 and so 10, and 4 gives 3.
    EXPECT_EQ(TeamSwitchPressCount[0], 10);
    EXPECT_EQ(TeamSwitchPressCount[1], 3);
    // Step 31 separates the two rhythms: the cooldown loses one on each of these two steps, while
    // the press counts stay as step 30 left them.
    mtFrameCounter = 31;
    taiAutoSwitchStep();
    EXPECT_EQ(PersonSwitchCooldown[3], 0);
    EXPECT_EQ(TeamSwitchPressCount[1], 3) << "only on multiples of 30";
}

}  // namespace
