/*
 * Runs the match from frame to frame. An offline or online frame entry reads input or the link,
 * then takes logic steps, and each step advances the frame counter, the clock and the rewind
 * recording before it dispatches on the stage. The reset, period and dress stages hand over to one
 * another until play begins, and each waits for its fade or loading by returning and being called
 * again. In play, one situation step runs, chosen by the network role, followed by a fixed tail.
 * The clock words and the sequence state are shared by all of this, and the camera and fog helpers
 * further down keep their own latch and hooks.
 */
#include "match/core/frame.h"
#include "match/core/actionstates.h"
#include "match/core/officials.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/camera/camera.h"
#include "match/camera/tactics/kickoffshape.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/goal.h"
#include "match/core/persontest.h"
#include "match/core/highlight.h"
#include "match/core/hud.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/rewind.h"
#include "match/core/scene.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/setup.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/manager.h"
#include "sound/driver/speech.h"
#include "match/setpiece/manager/substitution.h"
#include "modes/teamsetup/teamsetup.h"
#include "platform/win32/onlinepause.h"
#include "match/control/queries/matchrules.h"
#include "match/teamai/absence.h"
#include "match/teamai/aistart.h"
#include "match/teamai/injury.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "render/objcalls.h"
#include "render/renderer.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/view.h"
#include "sound/crowd.h"
#include "sound/sound.h"

// Steps taken in the current frame. It is zeroed before the first step, and a non-zero value stops
// a set-up stage from running in a second one.
uint8_t mtLogicStepCount;
uint32_t mtPhaseWord;
uint8_t mtStepEventByte;
uint8_t mtReplayRecording;
uint8_t mtScoreUpdateByte;

// Regular time left in the period. The added ticks below are counted down only once this has
// reached 0.
uint32_t mtRemainingTicks;
int16_t mtAddedTicks;
uint8_t mtClockRunning;
uint8_t mtRegularTimeOver;
uint8_t mtAddedAnnounced;
uint8_t mtRestartKind;
// The client's own countdown is held to at most 12 ticks below this value.
uint32_t mtHostRemainingTicks;

uint8_t mtCameraNeighbour[2];
uint8_t mtCameraSubMode;
// While this is 1, the next scene fog request, or the next latch step whose view conditions no
// longer hold, calls the override hook with 1 and clears it.
uint8_t mtFogLatch;
// One timer per person, with 128 as idle. Below 128 it counts a look down, at 0 it jumps to 255,
// and above 128 it counts a rest back to 128. A look of 30 thus lasts 30 steps, then one step
// turns 0 into 255, and 127 more steps pass before a new look can be drawn.
uint8_t mtLookTimer[23];
uint8_t mtSavedLineup[2][11];
uint8_t mtResetPersonBytes[2] = {255, 255};

namespace {

MtCameraModeHandler gCameraHandler;
void (*gFogOverrideHook)(int);
uint16_t gPeriodCounters[3];

// Fog presets of scene fog kinds 1 and 2: RGB, density and range words.
struct FogPreset {
    uint8_t r, g, b, density;
    uint16_t nearWord, farWord;
};
const FogPreset kFogPresets[2] = {{150, 160, 175, 40, 2000, 16000}, {60, 70, 90, 70, 1500, 12000}};
// Density factors for fog kind 3 only, indexed by the camera type option.
const float kFogScale[13] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.7f, 0.7f, 0.7f, 0.2f, 0.2f, 0.4f, 0.6f, 1.0f};

struct FogState {
    uint8_t on, density;
    float r, g, b, nearDistance, farDistance;
} gFog;

void soundServices() {
    sndCallSpeechHook();
    crowdStep();
}

bool isGameMode(std::initializer_list<uint32_t> modes) {
    for (uint32_t m : modes)
        if (mtGameModeWord == m) return true;
    return false;
}

void stepAllPersons() { taiStepAllPersons(); }

// ---- stages ----

void sceneObjectsOn() { objSetSceneActive(1); }

}  // namespace

// ---- frame entries ----

int mtFrameOffline() {
    mtReadPads();
    if (!rwIsRestoring()) {
        mtLogicFrame();
        rwDoBrowse();
        return 0;
    }
    // While a rewind is being restored this replaces the logic frame. A non-zero answer ends the
    // frame at once, before the HUD clock and the browsing step.
    if (const int r = rwStepLogic()) return r;
    mtHudClockTick();
    rwDoBrowse();
    return 0;
}

void mtLogicFrame() {
    // A paused frame takes no logic step, so neither the frame counter nor the match clock moves,
    // while sound and the HUD clock go on.
    if (mtPauseByte) {
        mtHudClockTick();
        soundServices();
        return;
    }
    mtLogicStepCount = 0;
    mtLogicStep();
    // The veto is read after the first step, so one raised during that step still stops the
    // second. It is cleared below and therefore holds for a single frame.
    if (mtDoubleStepByte == 1 && mtDoubleStepVeto == 0) mtLogicStep();
    mtDoubleStepVeto = 0;
    soundServices();
}

void mtReseedOnline() {
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
}
int mtOnlineSession() { return netIsActive(); }

int mtFrameOnline() {
    // A non-zero gate answer skips the whole frame, including the sending and the tail.
    if (const int gate = netMatchFrameGate()) return gate;
    pcOnlinePause = mtPauseByte;
    netTrackAgreement();
    if (mtPauseByte) {
        mtHudClockTick();
        netClientWaitStep();
        soundServices();
        mtOnlineFrameTail();
        netResetFrameCounters();
        return 0;
    }
    bool run = true;
    // In link state 227 the host takes no step during open play, and the client takes none unless
    // it is marked frozen. Sending, sound and the tail run either way.
    if (netIsHost())
        run = !(netLinkState == 227 && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY);
    else if (netIsClient())
        run = !(netLinkState == 227 && netClientFrozen == 0);
    if (run) {
        mtLogicStepCount = 0;
        mtLogicStep();
    }
    netMatchSendStep();
    soundServices();
    mtOnlineFrameTail();
    netResetFrameCounters();
    return 0;
}

void mtOnlineFrameTail() {
    netPeerFrame = uint16_t(netPeerFrame + 1);
    netLinkTimerStep();
    // Copied after the logic step, so the outgoing words hold the state which that step left
    // behind.
    for (int i = SEQ_0_STAGE; i <= SEQ_2_STEP; i++) mtOutgoingState[i] = mtGetSeqState(i);
    netStateExchangeStep(0);
    netStateExchangeStep(1);
    mtIncomingSituationCode = 0;
    if (netResendTimer) {
        netResendTimer--;
        // The timer falls by two a frame when twice the link delay is under the frame rate plus 6,
        // for example a delay below 33 at 60 frames per second. The second decrement needs a timer
        // that is still non-zero, so a timer of 1 stops at 0.
        if (netResendTimer && 2.0f * netLinkDelay < float(mtFramesPerSecond + 6)) netResendTimer--;
    }
    netStateExchangeStep(2);
}

// ---- logic step ----

void mtLogicStep() {
    // Read once for the whole step: a stage set by a handler below is first run by the next step.
    const uint8_t stage = mtGetSeqState(SEQ_0_STAGE);
    // The set-up stages run at most once per frame; only play takes a double step.
    if (stage <= STAGE_3_DRESS && mtLogicStepCount != 0) return;
    // A step taken while the players' looks are still loading would only
    // wait, yet it would move the frame counter (the think slots' phase), the
    // clock and the per-step draws by however long the files take: the same
    // seed would play another match on a slower disk. It is not taken.
    if (taiRedressWaiting()) return;
    mtFrameCounter++;
    mtStepEventByte = 0;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (mtClockRunning == 1 && !mtPauseByte && sit != SIT_11_REPLAY && sit != SIT_14_HIGHLIGHTS) mtClockStep();
    // Taken from the situation at the start of the step, so the rewind calls before and after the
    // dispatch agree even if the stage changes the situation in between.
    const bool recorded = sit != SIT_11_REPLAY;
    if (recorded) rwFrameStep();
    taiUpdateStickStates();
    switch (stage) {
    case STAGE_0_INTRO: mtStage0Intro(); break;
    case STAGE_1_RESET: mtStage1Reset(); break;
    case STAGE_2_PERIOD: mtStage2Period(); break;
    case STAGE_3_DRESS: mtStage3Dress(); break;
    case STAGE_4_IN_PLAY: mtInPlayStep(); break;
    default: break;
    }
    // The frame the running clock started on; 0 while it stands.
    if (!mtClockRunning) mtClockStartFrame = 0;
    else if (!mtClockStartFrame) mtClockStartFrame = mtFrameCounter;
    // A recording step stores its frame for the replay in place of the rewind's playback step, and
    // must still count itself before it returns.
    if (mtReplayRecording == 1 && mtGameModeWord != 10) {
        rpRecordFrame();
        rwPlaybackEnd();
        mtLogicStepCount++;
        return;
    }
    if (recorded) rwPlaybackStep();
    rwPlaybackEnd();
    mtLogicStepCount++;
}

void mtInPlayStep() {
    if (mtScoreUpdateByte) recScoreUpdateStep();
    mtAttentionStep();
    // Cycles through 0 to 3, so work can be spread over four frames; frame 7 gives 3.
    mtPhaseWord = mtFrameCounter & 3;
    // Exactly one situation step runs. With a link up, the matching synchronisation follows it and
    // so sees this frame's result.
    if (netIsHost()) {
        mtHostSituationStep();
        netSyncFrameHost();
    } else if (netIsClient()) {
        mtClientSituationStep();
        netSyncFrame();
    } else {
        mtSituationStep();
    }
    // The fixed tail runs whatever the situation did.
    plCaseMarkSameFrame();
    taiCheckGoalLine();
    recEventCaptureStep();
    mtGoalFrameStep();
    fxPitchSplashStep();
    mtHudInPlayTick();
    mtHudClockTick();
    mtMarkToucher();
}

// The situation word serves as this stage's own step. Step 0 goes straight to the reset stage,
// while a start at 1 passes through the fade and the wait for the kick-off before it gets there.
void mtStage0Intro() {
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case 0:
        for (int i = 0; i < MT_PERSONS; i++)
            if (mtPersons[i].motion) sysMotionStart(mtPersons[i].motion, 0, 0);
        sceneObjectsOn();
        mtPlayCase->current.person = 2;
        if (mtGameModeWord == 7) ballReset();
        mtSetSeqState(SEQ_0_STAGE, STAGE_1_RESET);
        break;
    case 1:
        stepAllPersons();
        if (sysFade(0, 32)) mtAdvanceSeqState(SEQ_1_SITUATION);
        break;
    case 2:
        stepAllPersons();
        mtRequestCameraMode(24);
        if (taiKickoffReady()) mtAdvanceSeqState(SEQ_1_SITUATION);
        break;
    case 3: mtSetSeqState(SEQ_0_STAGE, STAGE_1_RESET); break;
    default: break;
    }
}

void mtStage1Reset() {
    // Nothing below runs until the fade has finished. The stage change at the end then makes the
    // rest a one-time reset.
    if (!sysFade(1, 16)) return;
    mtRequestDisplaySetting();
    mtPlayHoldByte = 0;
    mtShootoutResult = 255;
    mtResetPersonBytes[0] = mtResetPersonBytes[1] = 255;
    // A new match's records, at 0-0.
    recMatchStart();
    recResetTeamRecords();
    for (int team = 0; team < 2; team++) {
        tsSetPlayerCount(team, 11);
        // In game mode 5 the squad records keep the cards, foul tallies and knocks they came in
        // with.
        if (mtGameModeWord != 5)
            for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) {
                SquadParamRecord* r = mtSquadRecord(uint32_t(team), uint32_t(slot));
                r->yellowCards = 0;
                r->redCard = 0;
                // The referee's tallies last one match.
                r->committedFouls = r->tentativeFouls = 0;
                r->knockTally = 0;
            }
    }
    mtScoreUpdateByte = 0;
    mtCarriedWordsReset();  // nor the AI's kept words of the match before
    // A new match: no downed-player stoppage, no incident, nothing healed.
    taiStoppageReset();
    taiInjurySlotsClear();
    taiAbsenceResetAll();
    for (int team = 0; team < 2; team++)
        for (int place = 0; place < 11; place++) mtSavedLineup[team][place] = tsRosterSlot(team, place);
    recWriteKickoffShapes();  // the computer managers measure their shape changes from it
    // Game mode 10 starts in the period given by the match option byte; the others start in period
    // 0.
    mtSetPeriod(mtGameModeWord == 10 ? mtGetMatchOptionByte() : 0);
    mtResetTiredness();
    hlResetEvents();
    taiSetupPitchSurface();
    if (!isGameMode({1, 2, 4})) mtInitStamina();
    mtSetSeqState(SEQ_0_STAGE, STAGE_2_PERIOD);
}

void mtStage2Period() {
    recStartPeriod(mtPeriod);
    // The clock stands at the start of a period, and nothing in this stage starts it.
    mtClockRunning = 0;
    std::memset(gPeriodCounters, 0, sizeof gPeriodCounters);
    mtAddedAnnounced = 0;
    mtRegularTimeOver = 0;
    LossTicks = 0;
    taiPeriodEndReset();
    mtHudRequest07Set();
    tmCpuReset();
    tmCpuPeriodStartAll();  // acts in the second period only (not in game mode 10)
    if (netIsActive()) netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 12, 0, 7);
    if (mtPeriod != 0) {
        // The teams change ends: links and formation bytes swap groups.
        for (int i = 1; i <= 11; i++) {
            // Persons 1 to 11 are paired with 12 to 22, so 1 trades with 12 and 11 with 22.
            PersonRecord& a = mtPersons[i];
            PersonRecord& b = mtPersons[i + 11];
            std::swap(a.linkByte, b.linkByte);
            std::swap(a.linkPerson, b.linkPerson);
            uint8_t tmp[10];
            std::memcpy(tmp, a.formationBytes, 10);
            std::memcpy(a.formationBytes, b.formationBytes, 10);
            std::memcpy(b.formationBytes, tmp, 10);
            // A swapped link still names someone in its former group, so it has to move by 11 as
            // well. If person 12 was linked to 14, person 1 now holds 14, which becomes 3. A link
            // of 0 means none and stays 0.
            for (PersonRecord* p : {&a, &b})
                if (p->linkPerson) p->linkPerson = uint8_t(p->linkPerson < 12 ? p->linkPerson + 11 : p->linkPerson - 11);
        }
    }
    for (PersonRecord& p : mtPersons) {
        p.actionState = ACT_0_STAND;
        p.actionStep = 0;
    }
    // The absences' match flags start every period clear.
    taiAbsenceClearMatchFlags();
    recHighlightPeriodStart();
    mtSetSeqState(SEQ_0_STAGE, STAGE_3_DRESS);
}

void mtStage3Dress() {
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case 0:
        if (!sysFade(1, 16)) return;
        mtSetupPersons();
        taiRequestRedressAll();
        mtSetSeqState(SEQ_1_SITUATION, 1);  // before play level 1 is the stage's own step
        return;
    case 1:
        // A non-zero answer means that loading goes on, and the stage waits here. Once it is done,
        // the step falls through and play is set up in the same call.
        if (taiRedressStep()) return;
        mtSetSeqState(SEQ_1_SITUATION, 2);
        [[fallthrough]];
    default:
        sceneObjectsOn();
        fxResetForPlay();
        taiInitTeamAi();
        // Game mode 7 opens directly with the shootout in period 4, keeping a skip setting of 2
        // and turning any other into 1. Game mode 10 opens with the replay, and the rest with a
        // kick-off.
        if (mtGameModeWord == 7) {
            if (mtShootoutGetSkip() != 2) mtShootoutSetSkip(1);
            mtSetPeriod(4);
            mtEndSwap = 0;
            mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
            mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
        } else if (mtGameModeWord == 10) {
            mtPlayHoldByte = 0;
            mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
            mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
        } else {
            mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
            mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        }
        refFoulFlag = 0;
        if (netIsActive()) netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 12, 0, 1);
        break;
    }
}

// ---- clock ----

void mtClockStep() {
    uint32_t t = recGetTicksPerMinute(mtPeriod);
    // Keeps the division by the ticks per minute below from dividing by zero.
    if (t < 1) t = 1;
    if (netIsClient()) {
        // The client counts down by itself only in restart kind 8, and no further than 12 ticks
        // below the host: with the host at 600 it stops at 588. The signed 64-bit comparison
        // matters near the end, since a host value of 5 gives a limit of -7 rather than a huge
        // unsigned number, and the client can still reach 0.
        if (mtRestartKind == 8 && mtRemainingTicks && int64_t(mtRemainingTicks) > int64_t(mtHostRemainingTicks) - 12)
            mtRemainingTicks--;
        return;
    }
    if (mtRemainingTicks > 0) {
        mtRemainingTicks--;
        // Added time is fixed once per period, at a randomly drawn tick within the last regular
        // minute. The range handed to the draw is the number of ticks left, so it narrows as the
        // minute runs out.
        if (!mtAddedAnnounced && mtRemainingTicks < t && mtRandom(int32_t(mtRemainingTicks)) == 0) {
            taiSetStoppageTime();
            // Added time is capped at nine minutes, and the HUD gets whole minutes, rounded down.
            // With 100 ticks per minute, 1000 ticks become 900 and show as 9, while 250 show as 2.
            if (mtAddedTicks > int32_t(9 * t)) mtAddedTicks = int16_t(9 * t);
            mtHudAddedTime(uint32_t(mtAddedTicks < 0 ? 0 : mtAddedTicks) / t);
            mtAddedAnnounced = 1;
        }
        if (mtRemainingTicks == 0) mtRegularTimeOver = 1;
        return;
    }
    // Reached from the step after regular time ran out. With no added ticks the value drops to -1,
    // is put back to 0 and the clock stops on this first step.
    mtAddedTicks--;
    if (mtAddedTicks <= 0) {
        mtAddedTicks = 0;
        mtClockRunning = 0;  // time is up; the situation handlers end the period
    }
}

// ---- attention ----

void mtAttentionStep() {
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (mtPauseByte || sit == SIT_11_REPLAY || sit == SIT_14_HIGHLIGHTS) return;
    const uint32_t variant = mtGetMatchVariant();
    // 0 means no looks at all and puts the timers back to idle, 1 is open play, and 2 is a free
    // kick or corner. Both looking modes need match variant 0.
    int m = 0;
    if (variant == 0 && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && sit == SIT_1_OPEN_PLAY) m = 1;
    else if ((sit == SIT_2_FREE_KICK || sit == SIT_4_CORNER) && variant == 0) m = 2;
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        mtPersonSetAttention(i, 0);
        if (m == 0 || !mtPersonIsActive(&p)) {
            mtLookTimer[i] = 128;
            continue;
        }
        uint8_t& t = mtLookTimer[i];
        if (t == 0) {
            t = 255;
            continue;
        }
        if (t > 128) {
            t--;
            continue;
        }
        if (t < 128) {
            t--;
            mtPersonSetAttention(i, 2);
            continue;
        }
        if (mtRandom(5) != 0) continue;
        const uint8_t st = p.actionState;
        // A person in any other action state keeps an idle timer and may try again on the next
        // step.
        if (!(st <= ACT_3_DRIBBLE || st == ACT_7_MOVE_TO_POSITION || st == GK_128_FAMILY_BASE || st == GK_130_READY)) continue;
        const int group = i >= 12 ? 1 : 0;
        // Mirrors the x axis for persons 12 to 22, so that the position tests below can be written
        // once for both groups.
        const float s = group == 0 ? 1.0f : -1.0f;
        const int otherFirst = group == 0 ? 12 : 1;
        if (m == 1 && BallOwner == i) {
            // The ball's own direction field: the holder faces the way the ball goes.
            if (mtAngleDiffAbs(p.facing, mtBall->dir) < 49) {
                const SquadParamRecord* sq = mtPersonSquad(&p);
                bool lookUp = sq && (mtAbilityBits(sq->ability, ABIL_F28_FLAG));
                bool opponentNear = false;
                for (int k = 0; k < 11 && lookUp; k++) {
                    const int o = otherFirst + k;
                    // The distances are compared as squares, so this asks for an active opponent
                    // closer than 1536 units. Without the ability flag the loop does not run at
                    // all.
                    if (mtPersonIsActive(&mtPersons[o]) && p.distTo[o] < 1536u * 1536u) opponentNear = true;
                }
                if (lookUp && !opponentNear)
                    for (int k = 0; k < 10; k++) {
                        const int o = otherFirst + k;
                        const PersonRecord& q = mtPersons[o];
                        if (!mtPersonIsActive(&q) || mtPersonGetAttendTarget(i) == o) continue;
                        // With s at -1 the comparison turns round, so group 1 looks for a lower x.
                        // The sideways distance must exceed 3072 units, and the first match ends
                        // the search.
                        if (q.pos[0] * s > p.pos[0] * s && std::fabs(q.pos[2] - p.pos[2]) > 3072.0f) {
                            t = 20;
                            mtPersonAttendTo(i, o);
                            break;
                        }
                    }
            } else {
                t = 30;
                mtPersonAttendTo(i, 31);
            }
        }
        // A look from here on needs a second draw of 0 in the same step, and a side whose
        // out-of-possession flag is 1.
        if (mtRandom(5) != 0 || SideOutOfPossession[p.team & 1] != 1) continue;
        // A target already assigned to the person takes precedence over the search below.
        if (p.attentionTarget) {
            t = 30;
            mtPersonAttendTo(i, p.attentionTarget);
            continue;
        }
        // Only formation position 0 goes on to the search, and in open play only while the field
        // zone is 4. A free kick or corner lifts the zone condition, but the ball must be playable
        // and its touch kind other than 3 in both modes.
        if (p.formationPos != 0 || (plGetFieldZone(255) != 4 && m < 2) || mtBall->touchKind == 3 ||
            !aiBallIsPlayable())
            continue;
        t = 30;
        // The target is emptied first so that the loop can tell whether it has found anyone yet.
        mtPersonAttendTo(i, 0);
        for (int k = 0; k < 10; k++) {
            const int o = otherFirst + k;
            const PersonRecord& q = mtPersons[o];
            if (!mtPersonIsActive(&q)) continue;
            if (mtPersonGetAttendTarget(i) == 0)
                mtPersonAttendTo(i, o);
            else if (mtRandom(2) != 0 && q.pos[0] * s < -9241.0f && std::fabs(q.pos[2]) < 2344.0f)
                mtPersonAttendTo(i, o);
        }
    }
}

// ---- camera and view ----

void mtSetCameraModeHandler(MtCameraModeHandler handler) { gCameraHandler = handler; }
void mtCallCameraModeHandler(int mode) {
    if (gCameraHandler) gCameraHandler(mode);
}
// Unlike the direct call above, this does nothing when the mode is already the current one. Use
// the direct call where the handler has to run regardless.
void mtRequestCameraMode(int mode) {
    if (mode != CameraModeByte && gCameraHandler) gCameraHandler(mode);
}
uint8_t mtGetCameraMode() { return CameraModeByte; }
void mtSetCameraSubMode(uint8_t v) { mtCameraSubMode = v; }
uint8_t mtGetCameraSubMode() { return mtCameraSubMode; }

int mtCamClearCues() {
    camClearCues();
    return 0;
}
void mtSetCameraCue(uint8_t cue) { CameraCue = cue; }

void mtSetDefaultView() {
    sysViewSetClip(50.0f, 16000.0f);
    sysViewSetScreenDist(1430.0f);
    sysViewSetEye(0.0f, -10000.0f, 5000.0f);
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
}

void mtResetCameraView() {
    sysViewReset();
    // Cleared before the handler runs, so no leave actions run for the old mode.
    CameraModeByte = 0;
    mtCameraNeighbour[0] = mtCameraNeighbour[1] = 0;
    // A request for mode 0 would be dropped here, as the mode byte has just been set to 0, so the
    // handler is called directly.
    mtCallCameraModeHandler(0);
    camDirectorReset();
    mtSetDefaultView();
    camClearCueByte();
    // Arms the latch so that the next scene fog request of kind 0 to 3 calls the override hook.
    mtFogLatch = 1;
}

void mtSetFogOverrideHook(void (*hook)(int on)) { gFogOverrideHook = hook; }

// Kind 0 turns the fog off, and kinds 1 and 2 apply their preset in every camera mode. Kind 3 uses
// the first preset with a density scaled by camera type, and only in the listed modes; in other
// modes the fog settings stay as they were. The latch is cleared whatever the kind.
void mtApplySceneFog(int kind) {
    if (kind == 0) {
        sysClearColorReset();
        gFog.on = 0;
        grRequestFogOff();
    } else if (kind >= 1 && kind <= 3) {
        static const uint8_t kFogModes[] = {1, 2, 3, 4, 6, 10, 14, 19, 20, 21};
        bool apply = kind != 3;
        if (kind == 3)
            for (uint8_t m : kFogModes)
                if (CameraModeByte == m) apply = true;
        if (apply) {
            const FogPreset& p = kFogPresets[kind == 2 ? 1 : 0];
            float density = p.density;
            if (kind == 3) {
                // An option beyond the table leaves the density unscaled. Option 5 turns 40 into
                // 28, and option 0 turns it into 8.
                const float scale = CameraTypeOption < 13 ? kFogScale[CameraTypeOption] : 1.0f;
                density = std::round(density * scale);
            }
            sysSetClearColor(p.r, p.g, p.b, 128);
            gFog = FogState{1, uint8_t(density), float(p.r), float(p.g), float(p.b), float(p.nearWord),
                            float(p.farWord)};
            // The density is the fog's strongest value; it comes first, as the range's end reaches
            // further for weaker fog.
            grViewSetFogMax(float(gFog.density));
            grViewSetFogColour(gFog.r, gFog.g, gFog.b);
            grViewSetFogRange(gFog.nearDistance, gFog.farDistance);
            grRequestFogOn();
        }
    }
    if (kind <= 3 && mtFogLatch && gFogOverrideHook) gFogOverrideHook(1);
    mtFogLatch = 0;
}

// Calls the hook only on a change: with 0 when the view first meets all four conditions, and with
// 1 when it first fails one of them. The latch remembers which side it is on, so calling this
// every frame does not repeat the hook.
void mtFogLatchStep(int kind) {
    if (kind == 3 && CameraTypeOption == 3 && sysViewGetEyeY() < -9196.0f && sysViewGetScreenDist() < 1450.0f) {
        if (mtFogLatch == 0) {
            if (gFogOverrideHook) gFogOverrideHook(0);
            mtFogLatch = 1;
        }
    } else if (mtFogLatch == 1) {
        if (gFogOverrideHook) gFogOverrideHook(1);
        mtFogLatch = 0;
    }
}

// Undoes what the mode being left had set up. It has to be given the old mode, since it does not
// look at the current mode byte.
void camLeaveMode(uint8_t mode) {
    switch (mode) {
    case 11: case 14: case 16: case 17: case 18: case 22: case 25: case 26:
    case 29: case 30: case 31: case 33: case 34: case 35:
        camReset();
        break;
    case 13:
        CameraFollowState = 3;
        camReset();
        break;
    case 15:
        mtHudRequest31Set();
        camReset();
        camPlayCameraSnap();
        break;
    case 19: case 20: case 21:
        camReset();
        // The saved distance is set after the camera reset, so that it is the value left standing.
        sysViewSetScreenDist(camSavedScreenDist());
        break;
    case 24:
        fxCutStop();
        mtSceneFreeCamSequence();
        camReset();
        break;
    case 28:
        camReset();
        camPlayCameraSnap();
        break;
    case 32:
        CameraFollowState = 3;
        camPlayCameraSnap();
        break;
    default:
        break;  // 12, 23, 27 and codes outside 11..35 leave nothing to undo
    }
}

void mtResetCounters() {
    mtFrameCounter = 0;
    mtLogicStepCount = 0;
    mtPhaseWord = 0;
}

// Puts the module back to its state before any match. The frame counter is left alone, as the
// function above clears that one. The camera handler and the fog hook are dropped, so both must be
// installed again after this call; until then camera requests have no effect.
void mtFrameReset() {
    mtLogicStepCount = 0;
    mtPhaseWord = 0;
    mtStepEventByte = 0;
    mtReplayRecording = 0;
    mtScoreUpdateByte = 0;
    mtRemainingTicks = 0;
    // No period started: neither the clock nor the managers' minute records
    // keep anything of the match before (the period start sets both).
    recClock = MatchClock{};
    std::memset(tmCpu, 0, sizeof tmCpu);
    mtAddedTicks = 0;
    mtClockRunning = mtRegularTimeOver = mtAddedAnnounced = mtRestartKind = 0;
    mtHostRemainingTicks = 0;
    mtCameraNeighbour[0] = mtCameraNeighbour[1] = 0;
    mtCameraSubMode = 0;
    mtFogLatch = 0;
    // 128 is the idle value; zeroes would send every timer through a full rest first.
    std::memset(mtLookTimer, 128, sizeof mtLookTimer);
    gCameraHandler = nullptr;
    gFogOverrideHook = nullptr;
    gFog = FogState{};
}
