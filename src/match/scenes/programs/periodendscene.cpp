/*
 * Runs the end of a period as a state machine: scrPeriodEndScene dispatches on the sequence step
 * and scrPeriodEndMain walks subState from 0 to 5. The result is classified into resultKind and
 * decidingSide, these become a reaction code per side, and the codes pick the motion set and help
 * to set the length. Players then go over to action state 46 one by one while the frame counter
 * drives camera, captions and the limit. Results pass from step to step through PeriodEndWork, so
 * classification, reactions, set and length must run in that order.
 */
#include "match/scenes/programs/periodendscene.h"
#include "match/core/actionstates.h"

#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/records/records.h"
#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/sidecfg.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/framework/winner.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/manager/subquery.h"
#include "match/teamai/absence.h"
#include "match/teamai/padskip.h"
#include <cstdint>
#include "match/setpiece/laneinjury.h"
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun
#include "matchui/pauseflags.h"
#include "match/setpiece/nearest.h"          // spPickNearestPairCore
#include "match/setpiece/taker.h"            // spAssignFreeKickRoles
#include "match/setpiece/teamstep.h"          // taiChooseActivePair
#include "match/teamai/formplace.h"           // taiPlaceKickoffPositions, KickoffFormationTable
#include "match/teamai/personstate.h"
#include "match/teamai/settle.h"
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"
#include "modes/competition/ceremony.h"
#include "net/transport/received.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "sound/sound.h"

PeriodEndWorkRecord PeriodEndWork;
uint8_t PeriodEndOutcome = 255;

namespace {
constexpr int kMotionSlot = 5;  // the runtime's slot of the reaction motion set
constexpr int kSceneSlot = 5;   // the scene resource slot of the reaction data

// Integer division makes a step per frame: at 60 frames 960 gives 16 and 3840 gives 64. The result
// must fit a byte.
uint8_t fadeSpeed(uint32_t units) { return uint8_t(units / scrFramesPerSecond()); }

bool forced() { return mtForcedResultFlag != 0; }
bool skipped() { return MatchSkipResult != 0; }

// Step 0 is the usual entry, step 3 the one for a treated injured player. roleStep held the start
// delay until now, so any remainder is cleared.
void enterReactions(PersonRecord& p, uint16_t step) {
    aiSetBehaviour(p.index, BEH_55_SCENE_HELD);
    p.actionState = ACT_46_PERIOD_END_REACTION;
    p.actionStep = step;
    SceneActors[p.index].roleStep = 0;
}

// The side's code: 1 unless a condition of the mode has been met or failed.
uint8_t sideCode(int side, int16_t own, int16_t other) {
    auto met = [&](int k) { return mtCfgTestSideCondA(side, k, own, other) != 0; };
    auto alt = [&](int k) { return mtCfgTestSideCondB(side, k, own, other) != 0; };
    auto failed = [&](int k) { return mtCfgGetSideRecKind(side, k) == 3; };
    // The first hit decides, so the order is a ranking: outside mode 14 a side that meets both 5
    // and 4 gets code 4, and a failed condition 4 hides the weaker code 5.
    if (mtGameModeWord != 14) {
        if (met(5)) return 4;
        if (met(4)) return 6;
        if (failed(4)) return 10;
        if (alt(6) || alt(4)) return 5;
        return 1;
    }
    if (met(1) || met(4)) return 7;
    if (met(2)) return 6;
    if (failed(2) || failed(1) || failed(4)) return 10;
    if (alt(2) || alt(1) || alt(4)) return 5;
    return 1;
}

bool visible(const PersonRecord& p) { return p.motion && p.motion->active; }

// Averages the positions of each side's visible players; persons 1 and 12, the first of each
// eleven, are left out.
void sideCentres() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    float sx[2] = {0, 0}, sz[2] = {0, 0};
    int n[2] = {0, 0};
    for (int i = 2; i <= 22; i++) {
        if (i == 12) continue;
        const PersonRecord& p = mtPersons[i];
        if (!visible(p)) continue;
        // The side follows from the index and mtEndSwap: with the swap on, person 13 counts for
        // side 0.
        const int team = ((i > 11 ? 1 : 0) ^ mtEndSwap) & 1;
        sx[team] += p.pos[0];
        sz[team] += p.pos[2];
        n[team]++;
    }
    for (int t = 0; t < 2; t++) {
        // A side with no visible player gets 0, 0 instead of a division by zero.
        w.centreX[t] = n[t] ? sx[t] / float(n[t]) : 0.0f;
        w.centreZ[t] = n[t] ? sz[t] / float(n[t]) : 0.0f;
    }
}

struct ReactionSetRow {
    uint32_t set, file, action, routine, variant;
};
// scrPeriodEndMain polls the motion slot and raises PE_FLAG_SET_READY when the bank is in, so the
// masks written here can be ahead of the data.
void loadReactionSet(const ReactionSetRow& r) {
    PeriodEndWorkRecord& w = PeriodEndWork;
    w.motionSet = r.set;
    w.actionMask = r.action;
    w.routineMask = r.routine;
    w.variantMask = r.variant;
    scrSlotLoad(scrSceneFile(r.file), kSceneSlot);
    resSetFileId(kMotionSlot, sysMotionBankFileId(int(r.set)));
    resLoad(kMotionSlot);
}

// The end of the scene: every person stands, hidden, and the absent get
// their standing back for the next period.
void finishPersons() {
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        if (!p.motion) continue;
        sysMotionStart(p.motion, MOTION_STAND, 0);
        p.motion->poseFlag = 0;
        if (p.motion->object) objSetVisible(p.motion->object, 0);
    }
    // Leaving here keeps the usable flags as they are; the persons are already hidden.
    if (tmSubstitutionNeedBoth() != 0) return;
    for (int i = 1; i <= 22; i++) {
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
        if (!sq || !sq->unavailable) continue;
        // Injury classes 0 and 1 make an unavailable player usable again, 2 and up leave him out.
        sq->usable = taiGetInjuryClassFull(sq) < 2 ? 1 : 0;
    }
}

// Runs once per frame of the reaction step. roleStep counts the player's delay down; after that he
// enters once settled, or in any case after four seconds. A blocked path, a short scene or a
// forced result skips the wait.
void handPlayersToReactions() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    const uint32_t f = scrFramesPerSecond();
    const bool now = forced() || (w.flags & PE_FLAG_SHORT);
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        uint8_t& delay = SceneActors[i].roleStep;
        if (p.actionState == ACT_46_PERIOD_END_REACTION) {
            // A player who already reacts gives the ball up, kicking it the way he faces with his
            // run speed plus 1024.
            if (BallOwner == i) ballKickWithCurve(uint32_t(i), p.facing, p.runSpeed + 1024, 0);
            continue;
        }
        if (now || taiIsBlockedAhead(i, 1024)) {
            delay = 0;
            enterReactions(p, 0);
            continue;
        }
        if (delay > 0) delay--;
        if (delay > 0) continue;
        // Being settled is tested first, so a treated injured player enters at step 3 only while
        // he is not settled, between two and four seconds.
        if (taiIsPersonSettled(i) || w.frame > f * 4)
            enterReactions(p, 0);
        else if (scrIsTreatedInjured(i) && w.frame > f * 2)
            enterReactions(p, 3);
    }
}

}  // namespace

// The side's main pad comes first, then the first control record with a valid pad slot for that
// side.
int scrSideController(int side) {
    const uint8_t pad = teamMainPad[side & 1];
    if (pad < 255) return pad;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < PAD_CONTROL_RECORDS && r.team == (side & 1)) return r.padSlot;
    return 255;
}

void scrPeriodEndClassify() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    int16_t score[2] = {int16_t(recGetTeamScore(0, 0)), int16_t(recGetTeamScore(1, 0))};
    const int so0 = recGetShootoutScore(0), so1 = recGetShootoutScore(1);
    // A shootout win counts as one more goal so that the condition tests see a winner: 1-1 with
    // 4-3 on penalties is tested as 2-1.
    if (so0 != so1) score[so0 > so1 ? 0 : 1]++;

    // Clears from resultKind to the end, frame counter and routine slots included. subState, kind
    // and length lie before that and survive, so kind must be set earlier.
    std::memset(reinterpret_cast<uint8_t*>(&w) + PERIOD_END_RESULT_FIRST, 0, sizeof w - PERIOD_END_RESULT_FIRST);
    w.featured = 255;
    // Saved after the memset, which would wipe it; the closing substate and the hand-over put it
    // back.
    w.savedReplayKind = mtReplayKind;
    mtReplayKind = 0;
    w.humanSides = uint8_t((scrSideController(0) < 255 ? 1 : 0) | (scrSideController(1) < 255 ? 2 : 0));

    if (mtGameModeWord == 4) {
        // Starting at -1 lets a condition value of 0 count. The comparison is strict, so on a tie
        // the lower person number stays featured.
        int best = -1;
        for (int i = 1; i <= 22; i++) {
            const int team = mtPersons[i].team & 1;
            if (!(w.humanSides & (1 << team))) continue;
            const SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
            if (!sq || !mtSquadMustLeaveInjured(sq)) continue;
            w.flags |= PE_FLAG_INJURED_HUMAN;
            const int cond = mtSquadConditionValue(sq) & 3;
            if (cond > best) {
                best = cond;
                w.featured = uint8_t(i);
            }
        }
    }

    // These kinds return before the condition tests and before PE_FLAG_SHORT can be set.
    if (w.kind > 3) {
        w.resultKind = 0;
        w.decidingSide = 2;
        w.winner = uint8_t(mtMatchWinnerSide());
        return;
    }
    const int winner = mtMatchWinnerSide();
    w.winner = uint8_t(winner);
    if (forced()) {
        w.resultKind = 2;
        w.decidingSide = 2;
        // The tests below get 1-0 or 0-1 in place of the real score.
        score[0] = winner == 0 ? 1 : 0;
        score[1] = winner == 0 ? 0 : 1;
    } else if (w.flags & PE_FLAG_INJURED_HUMAN) {
        w.resultKind = 9;
        // Kind 0 points at the winner, kind 1 at the loser, and a level match gives 2 for both.
        // Kind 2 keeps the 0 left by the memset.
        switch (w.kind) {
        case 0: w.decidingSide = uint8_t(winner); break;
        case 1: w.decidingSide = uint8_t(winner == 2 ? 2 : winner ^ 1); break;
        case 3: w.decidingSide = (w.humanSides & 1) ? 0 : 1; break;
        default: break;
        }
    } else {
        w.resultKind = 1;
        w.decidingSide = 2;
    }
    // Taken before the condition tests, so under resultKind 3 it still holds the plain 1, 2 or 9
    // and not a code of the other side.
    w.otherCode = w.resultKind;

    // Condition 0 outranks forced results and injuries, and side 0 is asked first.
    if (mtCfgTestSideCondA(0, 0, score[0], score[1])) {
        w.resultKind = 3;
        w.decidingSide = 0;
    } else if (mtCfgTestSideCondA(1, 0, score[1], score[0])) {
        w.resultKind = 3;
        w.decidingSide = 1;
    } else {
        const uint8_t code[2] = {sideCode(0, score[0], score[1]), sideCode(1, score[1], score[0])};
        if (code[0] != 1 || code[1] != 1) {
            int s;
            // Starts from the only human side, else from the winner (side 0 when level), and moves
            // across if that side has nothing, or only a failure while the other did better. Codes
            // 10 and 5 with a human on side 0 alone end as resultKind 5 for side 1 with otherCode
            // 10.
            if (w.humanSides == 1 || w.humanSides == 2)
                s = w.humanSides == 1 ? 0 : 1;
            else
                s = winner == 1 ? 1 : 0;
            const int o = s ^ 1;
            if (code[s] == 1 || (code[s] == 10 && code[o] != 10 && code[o] != 1)) s = o;
            w.resultKind = code[s];
            w.decidingSide = uint8_t(s);
            w.otherCode = code[s ^ 1];
        }
    }
    if (MatchNoPersonalCelebration) w.flags |= PE_FLAG_SHORT;
}

void scrPeriodEndReactions() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    const int W = w.winner;
    // decidingSide can be 2; the mask keeps the index inside the two entries, so d names a real
    // deciding side only when the field is below 2.
    const int d = w.decidingSide & 1, o = d ^ 1;
    bool headingDone = false;
    auto both = [&](uint8_t a, uint8_t b) {
        w.reaction[0] = a;
        w.reaction[1] = b;
    };
    switch (w.resultKind) {
    case 0:
        both(2, 2);
        // The one case with heading 5; headingDone stops the default 4 below from overwriting it.
        if (mtPeriod == 2) {
            w.heading[0] = w.heading[1] = 5;
            headingDone = true;
        }
        break;
    case 1:
    case 9:
    case 10:
        if (W == 0)
            both(3, 4);
        else if (W == 1)
            both(4, 3);
        else
            both(5, 5);
        // A side that failed its condition and lost reacts as after a level match, 5 instead of 4;
        // if it won it keeps 3.
        if (w.resultKind == 10 && w.decidingSide < 2 && w.reaction[d] == 4) w.reaction[d] = 5;
        break;
    case 2: both(14, 14); break;
    case 3:
        w.reaction[d] = 8;
        w.reaction[o] = mtCfgGetTwoLegFlag() ? 6 : 14;
        break;
    case 4:
        w.reaction[d] = 9;
        w.reaction[o] = W == o ? 5 : 4;
        break;
    case 5:
        w.reaction[d] = 6;
        w.reaction[o] = W == o ? 3 : 5;
        break;
    case 6:
    case 7: {
        // Equal codes share one reaction, and 7 against 6 gives 11 and 10. Otherwise the other
        // side gets 5 if it won or failed its own condition, else 4.
        const uint8_t same = w.resultKind == 6 ? 6 : 7;
        w.reaction[d] = w.resultKind == 6 ? 10 : 11;
        if (w.otherCode == same)
            w.reaction[o] = w.reaction[d];
        else if (w.resultKind == 7 && w.otherCode == 6)
            w.reaction[o] = 10;
        else
            w.reaction[o] = (W == o || w.otherCode == 10) ? 5 : 4;
        break;
    }
    case 8:
        w.reaction[d] = 7;
        w.reaction[o] = W == o ? 3 : 5;
        break;
    default: break;
    }
    if (!headingDone) w.heading[0] = w.heading[1] = 4;
    // With no human side or two, the focus follows decidingSide and may be 2, so readers must
    // check the range.
    if (w.humanSides == 1)
        w.focusSide = 0;
    else if (w.humanSides == 2)
        w.focusSide = 1;
    else
        w.focusSide = w.decidingSide;
    sideCentres();
    for (int i = 1; i <= 22; i++) SceneActors[i].reaction = 0;
}

void scrPeriodEndReactionSet() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    w.actionMask = w.routineMask = w.variantMask = 0;
    if (forced()) {
        // Nothing is loaded for a forced result, so the flag is raised here instead of waiting for
        // the slot.
        w.flags |= PE_FLAG_SET_READY;
        return;
    }
    const int focus = w.focusSide < 2 ? w.focusSide : 0;
    int code = w.reaction[focus];
    // Codes 6 to 11 have sets of their own, so a focus side without one gives way: 14 against 8
    // loads a set for 8. Codes 3, 4 and 5 share a set, so there the change of side makes no
    // difference.
    if (code < 6 || code > 11) code = w.reaction[focus ^ 1];
    // Drawn for codes with a single set too, so later draws do not depend on which code came up.
    const int32_t r = mtRandom(1000);
    if (code <= 2) {
        loadReactionSet({149, 134, 0, 0x1e00, 0});
    } else if (code <= 5) {
        loadReactionSet({148, 134, 0, 0x1e3f, 0});
    } else if (code == 6) {
        loadReactionSet({153, 136, 0x30, 0x2180, 0});
    } else if (code == 7) {
        loadReactionSet({159, 136, 0x30, 0x20a0, 0});
    } else if (code <= 9) {
        static const ReactionSetRow kSets[3] = {
            {150, 135, 0xf, 0x54040, 0}, {151, 135, 0xf, 0x68040, 0x40000}, {152, 135, 0xf, 0x2c040, 0}};
        // A draw of 500 gives 500 / 16 = 31, and 31 % 3 = 1 picks set 151.
        loadReactionSet(kSets[(r / 16) % 3]);
    } else if (code == 10) {
        static const ReactionSetRow kSets[2] = {{155, 135, 0xcc, 0x54080, 0}, {156, 135, 0xcc, 0x8098, 0x18}};
        loadReactionSet(kSets[(r / 16) & 1]);
    } else if (code == 11) {
        static const ReactionSetRow kSets[2] = {{157, 135, 0x10f, 0x28000, 0}, {158, 135, 0x10f, 0x14100, 0x4100}};
        loadReactionSet(kSets[(r / 16) & 1]);
    } else {
        w.flags |= PE_FLAG_SET_READY;
    }
}

// Seconds times the frame rate, so it needs the reaction codes first. Reactions 8 and 9 are tested
// before the short flag and keep their 22 seconds in a short scene, 1320 frames at 60.
void scrPeriodEndLength() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    const uint32_t f = scrFramesPerSecond();
    switch (w.resultKind) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 10:
        if (w.reaction[0] == 8 || w.reaction[0] == 9 || w.reaction[1] == 8 || w.reaction[1] == 9)
            w.length = uint16_t(f * 22);
        else
            w.length = uint16_t((w.flags & PE_FLAG_SHORT) ? f * 16 : f * 20);
        break;
    case 2:
    case 9: w.length = uint16_t(f * 10); break;
    default: w.length = uint16_t(mtPeriod == 2 ? f * 10 : f * 16); break;
    }
}

void scrPeriodEndStart() {
    for (int i = 0; i < MT_PERSONS; i++)
        if (mtPersons[i].motion && mtPersons[i].motion->object) objSetLodFixed(mtPersons[i].motion->object, 0);
    plRefCaseClear();
    std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
    // Read after the memset, which clears the whole record, mode hooks included.
    PeriodEndWork.kind = uint8_t(mtPeriodEndOutcome());
    PeriodEndOutcome = PeriodEndWork.kind;
    PeriodEndWork.frame = 0;
    PeriodEndWork.subState = 0;
    mtAdvanceSeqState(SEQ_2_STEP);
    if (netIsActive()) netOnSituationStart();
    if (!skipped()) {
        mtHudRequest19Set(0);
        MatchBallHidden = 0;
        sndPlayCue(6);
        sndPlayMatchEvent(14);
        objSetSceneActive(1);
        mtSetAllPlayersBehaviour(BEH_55_SCENE_HELD);
    }
}

// Substate 0 classifies, 1 prepares, 2 plays, 3 and 4 run the ceremony for resultKind 9, and 5
// fades out and closes. It ends at 0 again, which the hand-over and the next scene rely on.
void scrPeriodEndMain() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    const uint32_t f = scrFramesPerSecond();
    switch (w.subState) {
    case 0:
        if (netIsActive() && !netIsHost() && !forced()) {
            // The classification and its draws then run on the host's state.
            mtSetRandomSeed(NetSharedSeed);
            mtRemainingTicks = uint16_t(NetSharedClock);
            scrTakePeerSnapshots();
        }
        scrPeriodEndClassify();
        w.subState = 1;
        return;
    case 1:
        scrPeriodEndReactions();
        // A skipped scene has its reaction codes by now but loads nothing and goes straight to the
        // close.
        if (skipped()) {
            w.subState = 5;
            return;
        }
        scrPeriodEndReactionSet();
        scrPeriodEndLength();
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            // At 60 frames a fast player waits 30 frames plus a draw from 48, the others 42 plus a
            // draw from 108.
            int32_t d = p.runSpeed > 2048 ? mtRandom(int32_t(float(f) * 0.8f)) + int32_t(float(f) * 0.5f)
                                          : mtRandom(int32_t(float(f) * 1.8f)) + int32_t(float(f) * 0.7f);
            // In a network match a second draw replaces the first, so the delay does not depend on
            // run speed.
            if (netIsActive()) d = mtRandom(int32_t(float(f) * 1.8f)) + int32_t(float(f) * 0.7f);
            // roleStep is a byte: uncapped, 300 would wrap to 44.
            SceneActors[i].roleStep = uint8_t(d > 255 ? 255 : d);
        }
        mtHudRequest00Set(0);
        sysFade(0, fadeSpeed(960));
        w.subState = 2;
        return;
    case 2: {
        w.frame++;
        // A normal scene changes camera one second and 62 frames in; a shootout neither asks for
        // it nor hands players over.
        if (!MatchShootoutFlag && (w.frame > f + 62 || (w.flags & PE_FLAG_SHORT) || forced())) mtRequestCameraMode(22);
        if (resIsLoaded(kMotionSlot)) w.flags |= PE_FLAG_SET_READY;
        if (!MatchShootoutFlag) handPlayersToReactions();
        taiStepAllPersons();
        ballUpdateInPlay();
        if (!forced()) {
            // The counter rises by one per call, so no equality is stepped over: at 60 frames the
            // captions come at 180, 464 and 480.
            if (w.frame == f * 3 && w.kind < 4) mtHudSceneCaptionD();
            if (w.frame == f * 8 - 16) mtHudSceneCaptionC();
            if (w.frame == f * 8) mtHudSceneCaptionB();
        }
        // PE_FLAG_NO_LIMIT lifts only the time limit; a pad skip still works, but not in the first
        // three seconds.
        const bool over = w.frame > w.length && !(w.flags & PE_FLAG_NO_LIMIT);
        if (over || (w.frame > f * 3 && taiAnyPadSkip())) w.subState = w.resultKind == 9 ? 3 : 5;
        return;
    }
    case 3:
        // Called again each frame until the fade reports its end; only then is the ceremony set
        // up.
        if (!sysFade(1, fadeSpeed(3840))) return;
        cerHookSetup(w.resultKind, w.featured, w.decidingSide);
        w.subState = 4;
        return;
    case 4:
        if (cerHookRun()) w.subState = 5;
        return;
    case 5:
        // Players keep moving under the fade. A skipped scene leaves them alone and fades four
        // times as fast.
        if (!skipped()) taiStepAllPersons();
        mtReplayKind = w.savedReplayKind;
        if (!sysFade(1, fadeSpeed(skipped() ? 3840 : 960))) return;
        camReset();
        mtHudSceneCaptionB();
        finishPersons();
        // Cleared last, because skipped() chooses the stepping and the fade speed on each frame of
        // this substate.
        MatchSkipResult = 0;
        if (w.kind <= 6) {
            mtSetSeqState(SEQ_1_SITUATION, SIT_14_HIGHLIGHTS);
            PauseFlags.resultActive = 1;  // the result task takes the match on from here
        }
        w.subState = 0;
        return;
    default: return;
    }
}

// subState 0, as the main step leaves it, means the ceremony is not set up yet; 1 means it is
// running.
void scrPeriodEndHandOver() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    if (w.subState == 0) {
        cerHookSetup(w.resultKind, w.featured, w.decidingSide);
        w.subState = 1;
    }
    if (!cerHookRun()) return;
    mtReplayKind = w.savedReplayKind;
    w.subState = 0;
    // scrPeriodEndScene returns at once from now on, so the network events below must go out in
    // this same call.
    MatchResultSceneDone = 1;
    if (netIsActive()) {
        netSetPadExchange(0);
        netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 12, 0, 6);
        netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 11, 0, 2);
    }
}

void scrPeriodEndScene() {
    if (MatchResultSceneDone == 1 || MatchSceneBlocked) return;
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case PERIOD_END_0_START:
        // The start falls through to the main step in the same call, so the result is classified
        // on the first frame.
        scrPeriodEndStart();
        scrPeriodEndMain();
        break;
    case PERIOD_END_1_MAIN: scrPeriodEndMain(); break;
    case PERIOD_END_2_HAND_OVER: scrPeriodEndHandOver(); break;
    default: break;
    }
    MatchSceneBusy = 0;
}

// The + 1 keeps 0 free for no winner: deciding side 1 with humanSides 2 gives 2.
int scrPeriodEndWinnerSide() {
    const PeriodEndWorkRecord& w = PeriodEndWork;
    if (w.resultKind == 3 && w.decidingSide < 2 && (w.humanSides & (1 << w.decidingSide))) return w.decidingSide + 1;
    return 0;
}

void scrPeriodEndSceneReset() {
    PeriodEndOutcome = 255;  // never computed: the match counts as decided
    std::memset(&PeriodEndWork.subState, 0, kPeriodEndPlayedBytes);
}

void scrPeriodEndSetModeHooks(uint32_t a, uint32_t b) {
    PeriodEndWork.modeHook[0] = a;
    PeriodEndWork.modeHook[1] = b;
}

// scrPeriodEndReactions writes these fields itself, so values set before it runs are lost. The
// loaded set does not change.
void scrPeriodEndSetReactions(uint8_t side0, uint8_t side1, uint8_t heading) {
    PeriodEndWork.reaction[0] = side0;
    PeriodEndWork.reaction[1] = side1;
    PeriodEndWork.heading[0] = PeriodEndWork.heading[1] = heading;
}

void scrPeriodEndPersonShot(int person, int* kind, int* value) {
    *kind = 0;
    *value = 73;
    if (person <= 0 || person >= MT_PERSONS) return;
    const SceneActor& a = SceneActors[person];
    // work84 counts routine slots from 1, so 2 reads slot[1] and 0 means no routine. Roles 73 to
    // 75, the ids of PE_WALK_ON, PE_RUN and PE_JOG, keep the default shot.
    if (a.work84 == 0) {
        if (a.role != 0 && (a.role < 73 || a.role > 75)) {
            *kind = 50;
            *value = a.role;
        }
        return;
    }
    if (a.work84 > PERIOD_END_ROUTINE_SLOTS) return;
    const PeriodEndRoutineSlot& s = PeriodEndWork.slot[a.work84 - 1];
    // A slot that is still gathering keeps the default; otherwise routine kind 3 gives the value
    // 0x103.
    if (s.state != 0) {
        *kind = 90;
        *value = s.kind | 0x100;
    }
}
