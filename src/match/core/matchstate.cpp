// Match-core globals that live for the whole run.
#include <cstring>
#include "match/setpiece/strategybits.h"

#include "match/ai/shaperoles.h"
#include "match/setpiece/switchvalues.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/basic/penalty.h"
#include "match/actions/fall/fallchoice.h"
#include "match/ai/passopt.h"
#include "match/ai/behaviour.h"
#include "match/core/officials.h"
#include "match/core/sharedwords.h"
#include "match/scenes/framework/scenefiles.h"
#include "match/ai/plans/plandribblechecks.h"
#include "match/ai/rolepick.h"
#include "match/setpiece/teamstep.h"
#include "match/teamai/formplace.h"
#include "match/teamai/goalline.h"
#include "match/teamai/reach.h"
#include "match/teamai/receivedecide.h"
#include "match/teamai/referee.h"
#include "match/core/keeperbytes.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/taker.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/teamai/teamroutines.h"  // aiPassState
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/actions/basic/firsttouch.h"
#include "match/actions/defend/chasedecide.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/pass/passkick.h"
#include "match/ai/markpos.h"
#include "match/core/shotclock.h"
#include "match/core/framepoint.h"
#include "match/core/frame.h"
#include "match/control/padcommand.h"
#include "match/teamai/dispatch.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planswitch.h"
#include "match/ai/plans/planwing.h"
#include "match/ai/plans/planforward.h"
#include "match/ai/passlane.h"
#include "match/actions/basic/geometry.h"
#include "match/camera/director.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/injurystop.h"
#include "match/camera/tactics/takers.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/records/pendingstops.h"
#include "match/camera/tactics/substitutions.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/later.h"
#include "match/setpiece/nearest.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/control/queries/sector.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/squad.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/fksituation.h"
#include "match/teamai/contact.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/wall.h"
#include "match/core/keeperrelease.h"
#include "match/teamai/throwin.h"
#include "match/teamai/teamroutines.h"
#include "match/setpiece/manager/tactics.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/teamai/tacticlevel.h"
#include "match/camera/tactics/mentality.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "runtime/view.h"

uint32_t mtGameModeWord;
uint8_t CameraModeByte;
uint32_t mtFrameCounter;
uint8_t mtPeriod;
uint8_t mtEndSwap;
uint8_t mtMatchLength;
uint8_t mtFramesPerSecond = 60;
float mtFrameRateFactor = 256.0f;
uint8_t mtPauseByte;
uint8_t mtDoubleStepByte;
uint8_t mtDoubleStepVeto;
MatchSetupRecord mtMatchSetup;
// Where play restarts: the foul's or the offside's spot, a throw-in's or a
// goal kick's point (x, y, z); the signs of x and z pick a corner.
float RestartPoint[3];
uint8_t ReactWaitFrames = MT_REACT_WAIT_FRAMES;

namespace {
uint32_t gMatchVariant;
}

void mtSetMatchVariant(uint32_t v) { gMatchVariant = v; }
uint32_t mtGetMatchVariant() { return gMatchVariant; }

void mtSetPeriod(uint8_t period) {
    mtPeriod = period;
    mtEndSwap = period & 1;
}

// Words of the player AI, the actions and the set pieces that live from
// one decision to the next: a new match starts them as the first one did,
// so that the same seed plays the same match.
void mtCarriedWordsReset() {
    std::memset(PassCandidateList, 255, sizeof PassCandidateList);
    StrikePlan = StrikePlanBlock{};
    StrikeMeetFrame = 0;
    gStrikeReach = 0;
    for (uint8_t i = 0; i < 7; i++) RunnerOrder[i] = i;
    RunnerCount = 0;
    ShapeShiftWord = 0;
    ShapeRunFrames = 0;
    ShapeModeFlag = 0;
    SetPieceTarget = 0;
    RestartFastSteps = 0;
    // An abandoned match's forced result is not the next match's.
    mtForcedResultFlag = mtForcedWinner = 0;
    FallMirrorSave = 0;
    BallHoldLevel = 0;
    // The restart's toucher, the culprit of the last ball out and the minute
    // the restart was set up: a reaction scene of the match before (or a
    // scene staged on its own) leaves its persons there.
    RestartTouchPerson = OutCulprit = 1;
    RestartMinute = 0;
    // How the ball went out for the last goal-line restart: the first
    // throw-in's record would carry the match before's.
    BallRestartPlayKind = 0;
    BallRestartSpeed = 0;
    SetPieceBankByte = 160;  // the match start empties the bank's slot
    // A re-dress asked for as the match before ended (a substitution) is
    // not the next match's: its players are dressed by its own start.
    RedressStepPending = 0;
    // The roles and the team AI's focus, pairs and counters of the match before.
    aiRoleBytesReset();
    std::memset(SupportPartnerPlan, 0, sizeof SupportPartnerPlan);
    std::memset(restartFocus, 0, sizeof restartFocus);
    std::memset(FormationPairTable, 0, sizeof FormationPairTable);
    std::memset(sideFocus, 0, sizeof sideFocus);
    std::memset(sidePrevFocus, 0, sizeof sidePrevFocus);
    std::memset(KickoffFormationTable, 0, sizeof KickoffFormationTable);
    std::memset(TeamFocusPoint, 0, sizeof TeamFocusPoint);
    FocusRefreshCounter = 0;
    std::memset(DefendingSteps, 0, sizeof DefendingSteps);
    std::memset(ActiveTurnFlag, 0, sizeof ActiveTurnFlag);
    aiPlan1RunAngle = 0;
    std::memset(receiveCount, 0, sizeof receiveCount);
    // The last free kick's words and the last contact distance.
    KickMode = KickSecondFeint = KickPending = AimedKickByte = 0;
    KickModeReady = 1;
    FreeKickPlaced = FreeKickPlacementDone = FreeKickSilent = 0;
    std::memset(SavedRestartSide, 0, sizeof SavedRestartSide);
    WallByZCount = 0;
    std::memset(WallByZ, 0, sizeof WallByZ);
    KickPowerWord = 0;
    KickCurlFlag = AimedShotSide = FreeKickFlipFlag = 0;
    PartnerSlot = 255;
    ToggleArmed = ToggleCountdown = AimStepLatch = 0;
    std::memset(WallHold, 0, sizeof WallHold);
    std::memset(SetPieceRunFlags, 0, sizeof SetPieceRunFlags);
    SetPieceEnded = 0;
    SetPiecePassTaker = 0;
    std::memset(PressSlotTable, 0, sizeof PressSlotTable);
    std::memset(PressPartnerTable, 0, sizeof PressPartnerTable);
    markHalfFlag = 0;  // the pressing pair's ball-behind-both mark
    aiPassState = 0;   // the pass in play the marking reads
    // The last answers and measures the match before left behind.
    gTouchKickSpeed = 0;
    ballZone = 0;
    KeeperReachDist = 0;
    LastKickKind = 0;
    MarkPointX = MarkPointZ = 0.0f;
    // Where the ball last left the pitch: a corner taker walks to the flag
    // at that end.
    BallOutX = BallOutZ = 0.0f;
    ContactBallHeight = 0.0f;
    CurAttackSign = 1.0f;
    ShotClock = 0;
    ContactDistSq = 0;
    WallSize = 0;
    std::memset(WallList, 255, sizeof WallList);
    WallAction = WallDecision{};
    std::memset(taiSidePairB, 255, sizeof taiSidePairB);
    // The reach records live for one match: none is valid at its start.
    taiReachRecordsReset();
    KeeperReleaseKind = 0;
    // The plan runs, lanes, pairs and team lines the last match ended with.
    aiPointX = aiPointZ = aiAttackSign = 0.0f;
    std::memset(aiPlanRuns, 0, sizeof aiPlanRuns);
    std::memset(PassHolderBySide, 0, sizeof PassHolderBySide);
    std::memset(aiWingLane, 0, sizeof aiWingLane);
    std::memset(aiWingTurnDir, 0, sizeof aiWingTurnDir);
    aiPassChain = 0;
    std::memset(sidePlanCount, 0, sizeof sidePlanCount);
    std::memset(SideHeadedRunner, 0, sizeof SideHeadedRunner);
    // The teams' mentality and timed orders a pad gave in the match before.
    teamMentality[0] = teamMentality[1] = 2;
    std::memset(teamOrderFlags, 0, sizeof teamOrderFlags);
    std::memset(ActiveStrategyCodes, 0, sizeof ActiveStrategyCodes);
    taiStrategyButtonsReset();
    std::memset(teamOrderTimer, 0, sizeof teamOrderTimer);
    std::memset(SideBallOrder, 0, sizeof SideBallOrder);
    std::memset(taiSideActivePair, 255, sizeof taiSideActivePair);
    std::memset(SideNearestPair, 255, sizeof SideNearestPair);
    for (TeamLinesRecord& l : TeamLines) l = TeamLinesRecord{};
    BallFreeTime = 0.0f;
    // A penalty the last match left half taken and the last joint point.
    penaltyGo = penaltyAimCode = penaltyOnTarget = gStrikeEventFrame = 0;
    penaltyTimer = 0;
    penaltyShootoutKick = penaltyShootoutPoseB = 0;
    penaltyShootoutPoseA = 0;
    BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = 0.0f;
    // The last command's forced direction and stick peak.
    ForcedDirCode = 0;
    AimStickPeak = 0;
    // The restart camera's cue a restart of the last match left up.
    CameraCue = 0;
    // A stoppage the last match left whistled (an offside) and its wait.
    mtWhistleRequest = 0;
    mtRestartWait = 0;
    mtIndirectFreeKick = 0;
    ReactWaitFrames = MT_REACT_WAIT_FRAMES;
}

void mtMatchStateReset() {
    mtGameModeWord = 0;
    gMatchVariant = 0;
    CameraModeByte = 0;
    mtFrameCounter = 0;
    mtSetPeriod(0);
    mtMatchLength = 0;
    mtPauseByte = mtDoubleStepByte = mtDoubleStepVeto = 0;
    mtMatchRunning = 1;
    mtMatchSetup = MatchSetupRecord{};
    mtClearSeqState();
    mtMotionCtrlReset();
    mtPersonsReset();
    mtSquadReset();
    ballStateReset();
    mtOpenPlayReset();
    taiRestartChainReset();
    injStoppageReset();
    taiThrowInReset();
    spCornerPosReset();
    spTakersReset();
    mtShootoutReset();
    aiPlanGlobalsReset();
    recTeamLinesReset();
    recHoldLineReset();
    gkAimReset();
    recPlayFlagsReset();
    taiTacticLevelReset();
    taiResetSideStrategyState();
    spTacticsInterimReset();
    mtCarriedWordsReset();
    // The officials' looks and judgement are chosen before the match stages
    // run, so only a full reset clears what a dressing or scene left.
    std::memset(mtOfficials, 0, sizeof mtOfficials);
    taiGoalLineReset();  // the last goal's scorer, own-goal and keeper-handling words
    // The next match's records start afresh.
    recMatchEnd();
    recMatchStart();
    // The view an offside restart saved belongs to the match that saved it.
    for (int a = 0; a < 3; a++) CameraSavedEye[a] = CameraSavedTarget[a] = 0.0f;
    // The director's cues too: a match ended with its kick-off or restart shot
    // done would start the next one with that shot already over.
    mtCamClearCues();
    // The sector answers are kept by person, frame and place: a new match
    // counts its frames from 0 again.
    plSectorCacheReset();
    scrSceneStateReset();
    // No interruption pending, no injury mark, nothing announced yet.
    recClearStoppageEntries();
    subResetInjuryMarks();
    subBoardClear();
    // The scenes' data where the mounted folder holds it.
    scrInstallDefaultSceneFiles();
    // The match runs at the video set-up's rate: 50 at 50 Hz, else 60.
    scrSetVideoRate(int(sysGetVideoRate()));
}
