// Match snapshots: every module block that decides the next frame, copied in
// one fixed order into the data area and back. Records that hold native
// pointers are written with those words zeroed; on restore the live pointers
// stay and the links between records are made again from indexes, so a
// snapshot taken before a redress or a model reload cannot revive stale
// addresses.
#include "match/setpiece/switchvalues.h"
#include "match/setpiece/strategybits.h"
#include "match/camera/tactics/mentality.h"
#include "match/core/mentalitycalls.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/ai/rolepick.h"
#include "match/ai/runners.h"
#include "match/ai/defpick.h"
#include "match/ai/plans/planswitch.h"
#include "match/ai/plans/planwing.h"
#include "match/ai/plans/planforward.h"
#include "match/ai/passlane.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/periodend.h"
#include "match/core/snapshot.h"
#include "match/scenes/programs/substitutionscene.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/aiflags.h"
#include "match/camera/camera.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/records/pendingstops.h"
#include "match/camera/records/snapblocks.h"
#include "match/camera/tactics/substitutions.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/framepoint.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/formplace.h"
#include "match/actions/basic/crossapproach.h"
#include "match/actions/basic/penalty.h"
#include "match/actions/defend/chasedecide.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/pass/passkick.h"
#include "match/control/padcommand.h"
#include "match/teamai/kickoffsit.h"
#include "match/ai/shotrun.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/taker.h"
#include "match/setpiece/wall.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/teamroutines.h"
#include "match/teamai/throwin.h"
#include "match/ai/passopt.h"
#include "match/actions/dribble/moverequest.h"
#include "match/teamai/receivedecide.h"
#include "match/ai/plans/plandribblechecks.h"
#include "match/actions/turn/ballturn.h"
#include "match/setpiece/teamstep.h"
#include "match/core/angles.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/hud.h"
#include "match/core/kickflags.h"
#include "match/core/later.h"
#include "match/core/goalnet.h"
#include "match/setpiece/restart.h"
#include "match/teamai/kickoff.h"
#include "match/teamai/referee.h"
#include "match/teamai/goalline.h"
#include "match/teamai/goalframe.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/core/keeperbytes.h"
#include "match/actions/basic/geometry.h"
#include "match/teamai/reach.h"
#include "match/core/lookpass.h"
#include "match/core/setup.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/offside.h"
#include "match/core/officials.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/camera/camrandom.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/sidecfg.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"
#include "match/actions/basic/crossapproach.h"
#include "match/ai/behaviour.h"
#include "match/ai/markpos.h"
#include "match/core/keeperrelease.h"
#include "match/teamai/contact.h"
#include "match/ai/shaperoles.h"
#include "match/ai/marking.h"
#include "match/ai/schedule.h"
#include "match/ai/services.h"
#include "match/ai/shotrun.h"
#include "match/ai/zonegrid.h"
#include "match/camera/records/injurystop.h"
#include "match/camera/tactics/takers.h"
#include <cstdint>
#include "match/camera/aireads/teamlines.h"
#include "match/teamai/refcalls.h"
#include "match/setpiece/manager/tactics.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/programs/goalscene.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/offsidescene.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/scenes/programs/substaging.h"
#include "match/scenes/programs/substitutionscene.h"
#include "match/scenes/framework/subnote.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"

namespace {

// Plain blocks: no pointers inside, copied as they are. The order is the
// layout of the data area; new blocks go at the end.
struct PlainBlock {
    void* at;
    uint32_t size;
    const char* name;  // for telling which record two snapshots differ in
};

#define SNAP(x) PlainBlock{static_cast<void*>(&(x)), uint32_t(sizeof(x)), #x}
constexpr PlainBlock kMatchWords[] = {
    // Match state words: mode, period, frame rate and the set-up bytes.
    SNAP(mtGameModeWord), SNAP(CameraModeByte), SNAP(mtFrameCounter), SNAP(mtPeriod), SNAP(mtEndSwap),
    SNAP(mtMatchLength), SNAP(mtFramesPerSecond), SNAP(mtFrameRateFactor), SNAP(mtPauseByte),
    SNAP(mtDoubleStepByte), SNAP(mtDoubleStepVeto), SNAP(mtMatchSetup), SNAP(mtRateByte),
    // The logic step and the clock.
    SNAP(mtLogicStepCount), SNAP(mtPhaseWord), SNAP(mtStepEventByte), SNAP(mtReplayRecording),
    SNAP(mtScoreUpdateByte), SNAP(mtRemainingTicks), SNAP(mtAddedTicks), SNAP(mtClockRunning),
    SNAP(mtRegularTimeOver), SNAP(mtAddedAnnounced), SNAP(mtRestartKind), SNAP(mtHostRemainingTicks),
    SNAP(mtCameraNeighbour), SNAP(mtCameraSubMode), SNAP(mtFogLatch), SNAP(mtLookTimer),
    // Ball constants of the frame rate, ownership and touches.
    SNAP(ballDragDivisor), SNAP(ballSpinLiftDivisor), SNAP(ballFrictionBase), SNAP(BallOwner), SNAP(BallHolder),
    SNAP(CurrentToucher), SNAP(ToucherMark), SNAP(LastToucherHistory), SNAP(LastToucherAges),
    SNAP(SideOutOfPossession), SNAP(BallLandingPoint), SNAP(KickLandingPoint), SNAP(CameraFollowState),
    SNAP(KickMomentTimer), SNAP(ReceptionGuard), SNAP(ToucherStreak), SNAP(PrevToucherStreak),
    SNAP(BallTouchTimer), SNAP(FrameStepTable), SNAP(RestartTouched),
    // The referee: fouls, advantage, injuries, offside and the bias.
    SNAP(refFoul), SNAP(refAdvantage), SNAP(refGivenAfterAdvantage), SNAP(refHeldRestartFlag),
    SNAP(refCardPending), SNAP(refSavedSeq), SNAP(refSavedKickerPair), SNAP(refAdvantageTimer),
    SNAP(refAdvantageSignal), SNAP(refInjury), SNAP(refFoulFlag), SNAP(mtLockDelay), SNAP(mtReachMargin),
    SNAP(refOffside), SNAP(mtRefereeBias), SNAP(mtVenueFlag), SNAP(mtConditionA), SNAP(mtConditionB),
    // Open play and the restarts.
    SNAP(SetPieceKicker), SNAP(SetPiecePartner), SNAP(mtDefendingSaved),
    SNAP(mtPlayHoldByte), SNAP(mtBallOutByte), SNAP(mtSituationTimer), SNAP(mtStoppageWait),
    SNAP(mtFirstRestartByte), SNAP(mtMarkerX), SNAP(mtReplayAvailable), SNAP(mtReplayKind), SNAP(mtReplayMarker),
    SNAP(mtIntroByte), SNAP(mtGoalLineOutByte), SNAP(mtSavedKicker), SNAP(mtCornerFlagWord),
    SNAP(mtCornerVariantByte), SNAP(mtCornerPostMarkByte), SNAP(mtCornerPassDelayByte),
    SNAP(mtReplayReturn), SNAP(RestartPoint), SNAP(mtIndirectFreeKick), SNAP(mtWhistleRequest),
    SNAP(mtRestartWait), SNAP(CameraSavedEye), SNAP(CameraSavedTarget), SNAP(mtCameraStateByte), SNAP(mtMarkerZ),
    SNAP(mtSituationChanged), SNAP(mtOutgoingState), SNAP(mtIncomingSituationCode),
    // Goal, shoot-out, mode five, officials, side configuration, squads, team AI pairs.
    SNAP(mtGoal), SNAP(mtShootout), SNAP(mtShootoutResult), SNAP(mtMode5), SNAP(mtOfficials), SNAP(mtSideConfig),
    SNAP(taiSideActivePair), SNAP(taiSidePairB), SNAP(ReachRecords),
    // The ball holder's plan words per side, the attack code and the follow-up
    // queue, and the octant lists the plans load.
    SNAP(aiPlanChanged), SNAP(aiMoveCountdown), SNAP(aiMoveCode), SNAP(aiSideCode), SNAP(aiHolderLevel),
    SNAP(aiDashFlag), SNAP(aiRunOctantDir), SNAP(aiPlanAge), SNAP(aiMoveMemory), SNAP(aiPlanFlagB),
    SNAP(aiPassPlanFlag), SNAP(aiSideCodeTimer), SNAP(aiTakeOnFlag), SNAP(aiTurnedFlag), SNAP(aiPlan15Allowed),
    SNAP(aiForceLongBall), SNAP(aiDirectBoost), SNAP(WallPassRecord), SNAP(EscapeLists), SNAP(EscapeListMode),
    // The player AI's team records: the rating counters, the marking globals,
    // the role bytes of the pickers, the zone grid and the team lines.
    SNAP(AiWarmupCount), SNAP(ThreatCycle), SNAP(BallWinnerBeatenFlag), SNAP(MarkPressure), SNAP(MarkPressureCycle), SNAP(UncoveredThreat),
    SNAP(MarkFocusZ), SNAP(ZoneFocusZ), SNAP(FreeDefenderList), SNAP(KeyAttackers), SNAP(PickForBehaviour13),
    SNAP(PickForBehaviour19), SNAP(PickForBehaviour20), SNAP(PickForBehaviour21), SNAP(PickForBehaviour22),
    SNAP(PickForBehaviour23), SNAP(PickForBehaviour28), SNAP(PickForBehaviour30), SNAP(PickForBehaviour31),
    SNAP(PickForBehaviour45), SNAP(PickForBehaviour48), SNAP(PickForBehaviour50), SNAP(PickForBehaviour51),
    SNAP(PickForBehaviour52), SNAP(PickForBehaviour53), SNAP(PickForBehaviour15), SNAP(SupportPartner),
    SNAP(SupportFour), SNAP(TrapPersons), SNAP(ZoneGrid), SNAP(TeamLines), SNAP(SideHoldLineX), SNAP(recLineBallX),
    SNAP(aiOpenSpace), SNAP(aiCaseCountdown), SNAP(aiHoldTime), SNAP(HoldTimeTeam), SNAP(SideHoldWeight),
    SNAP(recHoldLateFlag), SNAP(recOpenSpaceCountdown), SNAP(recForwardWatchTimer), SNAP(recAttackLevelCopy),
    SNAP(mtLaneHold), SNAP(SideTactics), SNAP(SideTacticLevel), SNAP(ActiveStrategyCodes), SNAP(StrategyButtonArmed), SNAP(SideStrategyCursor), SNAP(SideTacticsWindow),
    SNAP(MatchHoldFlag), SNAP(mtTeamKickFlag),
    // Read in later frames than they are built in: the threat map a lane
    // rating reads, the nearest pairs the keeper picks his threat from and his aim's working point.
    SNAP(ThreatMap), SNAP(ThreatMapKey), SNAP(SideNearestPair), SNAP(GkAimWork),
    // The behaviours' and plans' memories from one frame to the next.
    SNAP(PressGauge), SNAP(SupportFourMarker), SNAP(SupportPartnerPlan), SNAP(ForwardRunCooldown),
    SNAP(HolderPressureCount), SNAP(aiWingLane), SNAP(aiWingTurnDir), SNAP(aiPassChain), SNAP(PassHolderBySide),
    SNAP(aiBoxRunFlag), SNAP(BallFreeTime), SNAP(SideBallOrder), SNAP(PassTarget), SNAP(StrikePlan),
    SNAP(GoalConeSide),
    // The goal line, the restart memories and the referee's bytes.
    SNAP(GoalLineFlag), SNAP(GoalLineFrameFlag), SNAP(NoGoalFlag), SNAP(GoalOverrideFlag), SNAP(SpecialRestartFlag),
    SNAP(PrevSetPieceSecond), SNAP(RestartSide), SNAP(KickOffMode), SNAP(SetPieceSecond), SNAP(KeeperHandled),
    SNAP(KeeperHandledBy), SNAP(OwnGoalFlag), SNAP(GoalAssist), SNAP(ReboundPlayKind), SNAP(GoalReasonByte),
    SNAP(refereePresent), SNAP(restartInProgress), SNAP(restartFocus), SNAP(smoothRunBlock), SNAP(SetPieceBankByte),
    // The formation places: the codes, the focus they follow and its hysteresis.
    SNAP(FormationPairTable), SNAP(sideFocus), SNAP(sidePrevFocus), SNAP(KickoffFormationTable), SNAP(TeamFormation),
    // The team step's and the holder's words kept from one frame to the next.
    SNAP(TeamFocusPoint), SNAP(DefendingSteps), SNAP(ActiveTurnFlag), SNAP(PersonStepFlags),
    SNAP(aiPlan1RunAngle), SNAP(receiveCount), SNAP(MoveGestureState), SNAP(RotateSide),
    SNAP(PassLockTimer), SNAP(PassLockWord),
    // The restarts' own words: the throw-in, the placements, the free kick's
    // taker, wall and kick choice, and the team routines' orders and marks.
    SNAP(ThrowInTaker), SNAP(ThrowInFlags), SNAP(ThrowInTurnSteps), SNAP(crossTurnDir), SNAP(RestartSkipFlag), SNAP(BallEventTimer), SNAP(NearestToBallPerson),
    SNAP(CornerPostDefenders), SNAP(takerPlace), SNAP(lastTakerPlace), SNAP(takerChanged), SNAP(WallSize), SNAP(WallList), SNAP(RunnerOrder),
    SNAP(RunnerCount), SNAP(ShapeShiftWord), SNAP(SideHeadedRunner), SNAP(KickMode), SNAP(KickModeReady),
    SNAP(KickSecondFeint), SNAP(KickPending), SNAP(AimedKickByte), SNAP(FreeKickPlaced),
    SNAP(FreeKickPlacementDone), SNAP(SavedRestartSide), SNAP(FreeKickSilent),
    SNAP(KickPowerWord), SNAP(KickCurlFlag), SNAP(AimedShotSide), SNAP(FreeKickFlipFlag), SNAP(PartnerSlot),
    SNAP(AimStepLatch), SNAP(WallHold), SNAP(SetPieceRunFlags), SNAP(SetPieceEnded), SNAP(SetPiecePassTaker), SNAP(WallAction),
    SNAP(teamMentality), SNAP(teamMainPad), SNAP(teamOrderFlags), SNAP(teamOrderTimer), SNAP(teamSupportByte),
    SNAP(defendOpts), SNAP(markHalfFlag), SNAP(passThreat), SNAP(aiSpecialFlag), SNAP(aiPassState), SNAP(padLock),
    SNAP(markState), SNAP(FocusRefreshCounter), SNAP(TeamShapeFlags), SNAP(aiLongBallWait), SNAP(RestartWaitFrames),
    SNAP(RestartFastSteps), SNAP(ShapeHoldFlag), SNAP(ShapeDeepFlag), SNAP(ShapeRunFrames), SNAP(SetPieceTarget), SNAP(RedressStepPending),
    // Read in a later frame than they are set in: the cross's foot, the
    // keeper's release kind and the last contact distance.
    SNAP(crossFoot), SNAP(KeeperReleaseKind), SNAP(ContactDistSq),
    // The press marks a chase leaves for the cover to read later.
    SNAP(PressSlotTable), SNAP(PressPartnerTable),
    // The switch cooldowns: a player just switched from stays out of the
    // ball assignments while his cooldown runs down.
    SNAP(PersonSwitchCooldown), SNAP(PersonSwitchCooldownOwner), SNAP(TeamSwitchPressCount),
    // The penalty's words: the go byte, the frames of the taker's aim, the
    // placement the keeper reads and the kick motion's strike frame.
    SNAP(penaltyGo), SNAP(penaltyTimer), SNAP(penaltyAimCode), SNAP(penaltyOnTarget), SNAP(gStrikeEventFrame),
    SNAP(penaltyShootoutKick), SNAP(penaltyShootoutPoseA), SNAP(penaltyShootoutPoseB),
    // Last answers that a later reader may take without asking again: a
    // joint's point (kept when the joint's object is not set up), the mark
    // point and the behaviours' move point.
    SNAP(BodyPoint), SNAP(MarkPointX), SNAP(MarkPointZ), SNAP(aiPointX), SNAP(aiPointZ),
    // Read in later frames than they are set in: the forced pad direction
    // and the stick's peak, the ball's zone a cover or close-down reads from
    // the chase, the keeper's last reach and hold level, the last kick's kind
    // and the kick-off's placement byte.
    SNAP(ForcedDirCode), SNAP(AimStickPeak), SNAP(ballZone), SNAP(KeeperReachDist), SNAP(BallHoldLevel),
    SNAP(LastKickKind), SNAP(RestartPlacedOnce),
    // The match's last celebration, which the next goal's draw avoids, and
    // the scene a snapshot may fall in the middle of: the actors, the
    // celebration state and marks, the goal scene's frame, length, category
    // and name caption, and the pads the scene skips.
    SNAP(GoalLastCelebration), SNAP(SceneActors), SNAP(CelebrationState), SNAP(ScenePersonMask),
    SNAP(GoalSceneFrame), SNAP(GoalSceneLength), SNAP(GoalCelebrationCategory), SNAP(GoalNameCountdown),
    SNAP(SceneSkipPads),
    // The team AI's lines per pitch group: taken at a stoppage, read by the
    // offside watch and the fouls in the play after it; the last-man bytes
    // taken with them, read by the keeper and the cover in frames the team
    // step does not run.
    SNAP(DirectionLine), SNAP(LineBeatenFlag), SNAP(DirectionMarker), SNAP(KeeperLastMan),
    // The offside flag scenes' sub-steps and frame count (a snapshot may
    // fall in the middle of the signal's two seconds) and the camera variant
    // the offside players' programs read after the flag scene.
    SNAP(OffsideSceneWork),
    // The side's count of kicks toward a team-mate: every kick plan raises
    // it, a lob halves it, and the pass search and the shot run read it in
    // later frames.
    SNAP(sidePlanCount),
    // The side's lead ball player, set by the team step and read by the
    // holder's lead and through passes.
    SNAP(SideLeadPlayer),
    // The foul stoppage's record: a snapshot may fall in its settle, where
    // the frames counted so far decide when the screen fades.
    SNAP(FoulSceneState),
    // The period-end scene's block, which a snapshot may fall in the middle
    // of; mode five's two routine words at its head stay as they are.
    PlainBlock{&PeriodEndWork.subState, kPeriodEndPlayedBytes, "PeriodEndWork"},
    // The clock's period record: the minute and the game time read it.
    SNAP(recClock),
    // The computer managers' plans and the substitution counts they change
    // by the minute.
    SNAP(tmCpu), SNAP(mtSubsPending), SNAP(mtSubsDone), SNAP(mtTeamChanged),
    // The substitution scene a snapshot may fall in: its work record, the
    // persons it borrows and saved, its actors' scripts and board, its note.
    SNAP(SubSceneWork), SNAP(SubstitutionPersons), SNAP(SubStaging), SNAP(SubNote), SNAP(RedressPending),
    // Whether the note and its fade result exist, and the fade result: the
    // scene's camera and its end read them.
    SNAP(SubNotePresent), SNAP(SubNoteFadePresent), SNAP(SubNoteFadeByte),
    // The pending interruptions count down in open play; the board announces
    // the substitutions done, and the injury marks are stamped as they happen.
    SNAP(recStoppageEntries), SNAP(mtSubsShown), SNAP(subNews), SNAP(subBoards), SNAP(subBoardTimer),
    SNAP(subBoardState), SNAP(subBoardRequest), SNAP(subLooksRequested), SNAP(subInjuryTicks), SNAP(subModelMarks),
    // The match records: the capture's header and the team counters with the
    // score the managers and the overlay read. The event ring (2400 bytes)
    // does not fit beside the other blocks; nothing in play reads it back,
    // and the territory grid is not sampled during play yet.
    SNAP(recHeader),
    PlainBlock{&recTeams[0], uint32_t(offsetof(TeamMatchRecord, lineLengthSum)), "recTeams[0]"},
    PlainBlock{&recTeams[1], uint32_t(offsetof(TeamMatchRecord, lineLengthSum)), "recTeams[1]"},
    // The persons the reaction scenes name and the minute of their restart,
    // and how the ball went out for the last goal-line restart.
    SNAP(RestartTouchPerson), SNAP(OutCulprit), SNAP(RestartMinute), SNAP(BallRestartPlayKind),
    SNAP(BallRestartSpeed),
    // The step a scene's prop load has reached: a snapshot may fall in a
    // scene's preparation, and the step decides the frame the scene starts on.
    SNAP(ScenePropLoadState),
    // The camera's cue block and its follow rate: the play camera counts the
    // kick moment down, ends a flight and hands over by them, and a replayed
    // frame must film (and count) as the first one did.
    SNAP(camDisplayFlags), SNAP(camPauseCounter), SNAP(CameraStep), SNAP(CameraStep2), SNAP(CameraTypeOption),
    SNAP(CameraZoomOption), SNAP(CameraPullBack), SNAP(CameraYaw), SNAP(CameraLead), SNAP(CameraCue),
    SNAP(CameraLockPad), SNAP(camClipSetDone), SNAP(camMatchCueByte), SNAP(CameraFollowRate),
    // The kick-off's zoom-out: the kick waits for its cue.
    SNAP(CameraZoomDist), SNAP(CameraZoomEnd),
};
// The camera block: brought back only by a restore in mode 2.
constexpr PlainBlock kCamera[] = {SNAP(sysView), SNAP(sysViewFlags)};
#undef SNAP

constexpr uint32_t blockBytes(const PlainBlock* b, size_t n) {
    uint32_t t = 0;
    for (size_t i = 0; i < n; i++) t += b[i].size;
    return t;
}

// One saved person: its record, controller and engine object as images with
// their pointer words zeroed, and the object index the controller drove.
struct PersonImage {
    uint8_t record[sizeof(PersonRecord)];
    uint8_t motion[sizeof(MotionCtrl)];
    uint8_t object[sizeof(EngineObject)];
    uint8_t objectIndex;  // 255: the controller drove no object
    uint8_t hasObject;
    uint8_t spare[2];
};

constexpr uint32_t kWordsBytes = blockBytes(kMatchWords, std::size(kMatchWords));
constexpr uint32_t kCameraBytes = blockBytes(kCamera, std::size(kCamera));
constexpr uint32_t kSeqBytes = MT_SEQ_LEVELS + 4 + 4;  // levels, the match variant, the cameras' seed
constexpr uint32_t kPersonsBytes = uint32_t(sizeof(PersonImage)) * MT_PERSONS;
constexpr uint32_t kBallBytes = uint32_t(sizeof(BallRecord) + sizeof(PlayCaseRecord));
// The squad records without what the squad build writes before the match and
// nothing changes during it: the ids, names, looks and the unchanged ability
// tail, and the per-match counters and data with the relation bytes to the
// side's slots. Those stay live; leaving them out keeps the room the match
// records' running state takes.
struct SquadLiveRange {
    size_t from, to;
};
constexpr SquadLiveRange kSquadLive[] = {
    {offsetof(SquadParamRecord, playerId), offsetof(SquadParamRecord, abilityBase)},
    {offsetof(SquadParamRecord, counters), offsetof(SquadParamRecord, relation) + sizeof(SquadParamRecord::relation)},
};
static_assert(offsetof(SquadParamRecord, unavailable) < offsetof(SquadParamRecord, playerId) &&
                  offsetof(SquadParamRecord, abilityTail) < offsetof(SquadParamRecord, abilityBase) &&
                  offsetof(SquadParamRecord, abilityBase) < offsetof(SquadParamRecord, counters) &&
                  offsetof(SquadParamRecord, matchData) < offsetof(SquadParamRecord, relation) &&
                  offsetof(SquadParamRecord, relation) < offsetof(SquadParamRecord, committedFouls),
              "the live ranges hold only build-time fields");
constexpr uint32_t squadImageBytes() {
    size_t n = sizeof(SquadParamRecord);
    for (const SquadLiveRange& r : kSquadLive) n -= r.to - r.from;
    return uint32_t(n);
}
constexpr uint32_t kSquadImageBytes = squadImageBytes();
constexpr uint32_t kSquadBytes = kSquadImageBytes * uint32_t(std::size(mtSquad));
// Side tactic records, through their accessors. The persons' look and
// attention fields live in their motion controllers and come back with them.
// Then each side's team data the substitutions and the managers change: the
// team block's takers, captain and roster order, each substitution entry's
// pair and the two bytes its carry-out writes, and the active strategy
// slot's shape (places, codes, instructions, the nine run flags as bits).
constexpr uint32_t kTeamHead = 6 + 32;
constexpr uint32_t kTeamEntryBytes = 4;
constexpr uint32_t kShapeBytes = 10 + 10 + 11 + 11 + 2 * 11;
constexpr uint32_t kTeamSideBytes = kTeamHead + MT_SUB_ENTRIES * kTeamEntryBytes + kShapeBytes;
constexpr uint32_t kSideBytes = 2 * 16 + 2 * kTeamSideBytes;
// Room for the modules' file-local blocks (mtOpenPlaySnapBlocks, ...; they
// take 356 bytes); the plain blocks took the rest, the camera words the last.
constexpr uint32_t kModuleReserve = 360;
constexpr int kModuleBlocks = 12;  // the most file-local blocks the modules may give
constexpr uint32_t kUsedBytes = kWordsBytes + kCameraBytes + kSeqBytes + kPersonsBytes + kBallBytes + kSideBytes +
                                kModuleReserve + NET_PACK_BYTES + kSquadBytes + REC_SNAPSHOT_BYTES;
static_assert(kUsedBytes <= MT_SNAPSHOT_DATA, "the module blocks outgrew the snapshot");

// Pointer words of the records, zeroed in the images and kept live on restore.
constexpr size_t kPersonPointers[] = {offsetof(PersonRecord, motion)};
constexpr size_t kMotionPointers[] = {offsetof(MotionCtrl, object), offsetof(MotionCtrl, header)};
constexpr size_t kObjectPointers[] = {offsetof(EngineObject, model),      offsetof(EngineObject, appearance),
                                      offsetof(EngineObject, name),       offsetof(EngineObject, next),
                                      offsetof(EngineObject, levelTable), offsetof(EngineObject, methods),
                                      offsetof(EngineObject, lightFactor), offsetof(EngineObject, position)};
constexpr size_t kBallPointers[] = {offsetof(BallRecord, model), offsetof(BallRecord, shadow)};

template <size_t N>
void zeroPointers(uint8_t* image, const size_t (&at)[N]) {
    for (size_t off : at) std::memset(image + off, 0, sizeof(void*));
}

// Copies an image over a live record, leaving the live words at the given offsets.
template <size_t N>
void restoreKeeping(void* live, const uint8_t* image, size_t size, const size_t (&keep)[N]) {
    uint8_t saved[N][sizeof(void*)];
    auto* bytes = static_cast<uint8_t*>(live);
    for (size_t i = 0; i < N; i++) std::memcpy(saved[i], bytes + keep[i], sizeof(void*));
    std::memcpy(bytes, image, size);
    for (size_t i = 0; i < N; i++) std::memcpy(bytes + keep[i], saved[i], sizeof(void*));
}

// The newest live engine object with this index (the list runs newest first).
EngineObject* liveObject(int index) {
    for (EngineObject* o = objListHead(); o; o = o->next)
        if (o->index == index) return o;
    return nullptr;
}

// The modules' own blocks in a fixed order; 0 when they outgrew the reserve.
int moduleBlocks(MtSnapBlock* out, int max) {
    MtSnapBlock all[kModuleBlocks];
    int n = mtOpenPlaySnapBlocks(all);
    n += mtShootoutSnapBlocks(all + n);
    n += taiPeriodSnapBlocks(all + n);
    n += taiRestartSnapBlocks(all + n);
    n += injStoppageSnapBlocks(all + n);
    n += scrSubstitutionSnapBlocks(all + n);
    n += rpReplaySnapBlocks(all + n);
    uint32_t bytes = 0;
    for (int i = 0; i < n; i++) bytes += all[i].size;
    if (n > max || bytes > kModuleReserve) return -1;
    for (int i = 0; i < n; i++) out[i] = all[i];
    return n;
}

struct Cursor {
    uint8_t* p;
    void put(const void* src, uint32_t n) {
        std::memcpy(p, src, n);
        p += n;
    }
};
struct ReadCursor {
    const uint8_t* p;
    void get(void* dst, uint32_t n) {
        std::memcpy(dst, p, n);
        p += n;
    }
    void skip(uint32_t n) { p += n; }
};

void savePerson(int i, PersonImage& img) {
    const PersonRecord& p = mtPersons[i];
    std::memcpy(img.record, &p, sizeof p);
    zeroPointers(img.record, kPersonPointers);
    const MotionCtrl* c = mtMotionCtrl(i);
    std::memcpy(img.motion, c, sizeof *c);
    zeroPointers(img.motion, kMotionPointers);
    const EngineObject* o = mtMotionCtrlObject(c);
    img.hasObject = o != nullptr;
    img.objectIndex = o ? o->index : 255;
    if (o) {
        std::memcpy(img.object, o, sizeof *o);
        zeroPointers(img.object, kObjectPointers);
    }
}

void restorePerson(int i, const PersonImage& img) {
    PersonRecord& p = mtPersons[i];
    restoreKeeping(&p, img.record, sizeof p, kPersonPointers);
    p.motion = mtMotionCtrl(i);
    MotionCtrl* c = p.motion;
    restoreKeeping(c, img.motion, sizeof *c, kMotionPointers);
    // The controller drives whichever object now holds its index; its header
    // comes from the bank in use.
    EngineObject* o = img.hasObject ? liveObject(img.objectIndex) : nullptr;
    mtMotionCtrlSetObject(c, o);
    c->header = sysMotionGetHeader(c->motionId);
    if (!o) return;
    // The lifecycle words belong to the live object, not to the saved play.
    const uint8_t index = o->index, state = o->state, linked = o->linked;
    const uint32_t keep = o->keep, type = o->type;
    restoreKeeping(o, img.object, sizeof *o, kObjectPointers);
    o->index = index;
    o->state = state;
    o->linked = linked;
    o->keep = keep;
    o->type = type;
}

// The match words kept across a restore: the mode the game runs, mode five's
// exercise and progress, and in mode 1 the teams and options of the set-up.
struct KeptWords {
    uint32_t gameMode;
    Mode5Words mode5;
    MatchSetupRecord setup;
};

}  // namespace

uint32_t mtSnapshotUsedBytes() { return kUsedBytes; }

const char* mtSnapshotBlockAt(uint32_t offset, uint32_t* within) {
    uint32_t at = offsetof(MatchSnapshot, data);
    if (offset < at) {
        if (within) *within = offset;
        return "header";
    }
    auto inside = [&](uint32_t size) {
        if (offset < at + size) {
            if (within) *within = offset - at;
            return true;
        }
        at += size;
        return false;
    };
    for (const PlainBlock& b : kMatchWords)
        if (inside(b.size)) return b.name;
    for (const PlainBlock& b : kCamera)
        if (inside(b.size)) return b.name;
    if (inside(kSeqBytes)) return "sequence levels";
    static const char* const kPersonNames[] = {"person record", "person motion controller", "person object"};
    for (int i = 0; i < MT_PERSONS; i++)
        if (inside(sizeof(PersonImage))) {
            const uint32_t in = offset - at;
            const uint32_t parts[] = {sizeof(PersonRecord), sizeof(MotionCtrl), sizeof(EngineObject)};
            uint32_t start = 0;
            for (int k = 0; k < 3; k++) {
                if (in < start + parts[k]) {
                    if (within) *within = uint32_t(i) << 16 | (in - start);
                    return kPersonNames[k];
                }
                start += parts[k];
            }
            if (within) *within = uint32_t(i) << 16;
            return "person object index";
        }
    if (inside(sizeof(BallRecord))) return "ball";
    if (inside(sizeof(PlayCaseRecord))) return "play case";
    if (inside(kSideBytes)) return "side tactic records and team data";
    if (inside(kModuleReserve)) return "module blocks";
    if (inside(NET_PACK_BYTES)) return "goal nets";
    for (uint32_t i = 0; i < std::size(mtSquad); i++)
        if (inside(kSquadImageBytes)) {
            if (within) *within = i << 16 | (offset - at);
            return "squad record";
        }
    if (inside(REC_SNAPSHOT_BYTES)) return "match records";
    if (within) *within = offset - at;
    return "unused";
}

namespace {

void packTeam(int side, uint8_t* out) {
    const MatchTeamBlock& b = mtTeamBlock[side];
    std::memcpy(out, b.takers, 5);
    out[5] = b.captain;
    std::memcpy(out + 6, b.roster, 32);
    uint8_t* o = out + kTeamHead;
    for (const SubstitutionEntry& e : b.subs) {
        *o++ = e.in;
        *o++ = e.out;
        *o++ = e.extra[0];
        *o++ = e.extra[1];
    }
    const uint8_t* slot = tmActiveStrategySlot(side);
    std::memcpy(o, slot + TM_SLOT_X + 1, 10);
    std::memcpy(o + 10, slot + TM_SLOT_Y + 1, 10);
    std::memcpy(o + 20, slot + TM_SLOT_CODE, 11);
    std::memcpy(o + 31, slot + TM_SLOT_INSTR, 11);
    for (int q = 0; q < 11; q++) {
        uint16_t bits = 0;
        for (int i = 0; i < 9; i++)
            if (slot[TM_SLOT_FLAGS + 9 * q + i]) bits = uint16_t(bits | 1u << i);
        o[42 + 2 * q] = uint8_t(bits);
        o[43 + 2 * q] = uint8_t(bits >> 8);
    }
}

void unpackTeam(int side, const uint8_t* in) {
    MatchTeamBlock& b = mtTeamBlock[side];
    std::memcpy(b.takers, in, 5);
    b.captain = in[5];
    std::memcpy(b.roster, in + 6, 32);
    const uint8_t* o = in + kTeamHead;
    for (SubstitutionEntry& e : b.subs) {
        e.in = *o++;
        e.out = *o++;
        e.extra[0] = *o++;
        e.extra[1] = *o++;
    }
    uint8_t* slot = tmActiveStrategySlot(side);
    std::memcpy(slot + TM_SLOT_X + 1, o, 10);
    std::memcpy(slot + TM_SLOT_Y + 1, o + 10, 10);
    std::memcpy(slot + TM_SLOT_CODE, o + 20, 11);
    std::memcpy(slot + TM_SLOT_INSTR, o + 31, 11);
    for (int q = 0; q < 11; q++) {
        const unsigned bits = o[42 + 2 * q] | o[43 + 2 * q] << 8;
        for (int i = 0; i < 9; i++) slot[TM_SLOT_FLAGS + 9 * q + i] = (bits >> i) & 1u;
    }
}

}  // namespace

int mtSaveSnapshot(MatchSnapshot* s, int) {
    if (!s) return 0;
    MtSnapBlock mods[kModuleBlocks];
    const int nMods = moduleBlocks(mods, kModuleBlocks);
    if (nMods < 0) return 0;
    std::memset(s, 0, sizeof *s);
    s->size = MT_SNAPSHOT_BYTES;
    s->seed = mtGetRandomSeed();
    Cursor w{s->data};
    for (const PlainBlock& b : kMatchWords) w.put(b.at, b.size);
    for (const PlainBlock& b : kCamera) w.put(b.at, b.size);
    w.put(mtSeqStatePtr(), MT_SEQ_LEVELS);
    const uint32_t variant = mtGetMatchVariant();
    w.put(&variant, 4);
    // The cameras' own generator: a stoppage camera's draw decides how long
    // the foul settles, so a rewound match must film, and play, as before.
    const uint32_t camSeed = camGetRandomSeed();
    w.put(&camSeed, 4);
    // Built one at a time: PersonImage is large and w may be unaligned.
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonImage img;
        std::memset(&img, 0, sizeof img);
        savePerson(i, img);
        w.put(&img, sizeof img);
    }
    uint8_t ball[sizeof(BallRecord)];
    std::memcpy(ball, mtBall, sizeof ball);
    zeroPointers(ball, kBallPointers);
    w.put(ball, sizeof ball);
    w.put(mtPlayCase, sizeof(PlayCaseRecord));
    for (int side = 0; side < 2; side++) w.put(mtGetSideTacticRecord(side), 16);
    for (int side = 0; side < 2; side++) {
        uint8_t team[kTeamSideBytes];
        packTeam(side, team);
        w.put(team, kTeamSideBytes);
    }
    for (int i = 0; i < nMods; i++) w.put(mods[i].at, mods[i].size);
    // A goal's net still swinging decides when the goal counts as settled.
    uint8_t net[NET_PACK_BYTES];
    mtNetPack(net);
    w.put(net, sizeof net);
    for (const SquadParamRecord& q : mtSquad) {
        const auto* b = reinterpret_cast<const uint8_t*>(&q);
        size_t at = 0;
        for (const SquadLiveRange& k : kSquadLive) {
            w.put(b + at, uint32_t(k.from - at));
            at = k.to;
        }
        w.put(b + at, uint32_t(sizeof q - at));
    }
    recSnapshotSave(w.p);
    w.p += REC_SNAPSHOT_BYTES;
    s->valid = 1;
    return 1;
}

int mtRestoreSnapshot(const MatchSnapshot* s, int mode, int keepPads) {
    if (!s || s->valid != 1 || s->size != MT_SNAPSHOT_BYTES) return 0;
    MtSnapBlock mods[kModuleBlocks];
    const int nMods = moduleBlocks(mods, kModuleBlocks);
    if (nMods < 0) return 0;
    mtSetRandomSeed(s->seed);
    KeptWords kept{mtGameModeWord, mtMode5, mtMatchSetup};

    ReadCursor r{s->data};
    for (const PlainBlock& b : kMatchWords) r.get(b.at, b.size);
    if (mode == 2)
        for (const PlainBlock& b : kCamera) r.get(b.at, b.size);
    else
        r.skip(kCameraBytes);
    uint8_t seq[MT_SEQ_LEVELS];
    r.get(seq, MT_SEQ_LEVELS);
    mtSetSeqStateAll(seq);
    uint32_t variant = 0;
    r.get(&variant, 4);
    mtSetMatchVariant(variant);
    uint32_t camSeed = 0;
    r.get(&camSeed, 4);
    camSetRandomSeed(camSeed);
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonImage img;
        r.get(&img, sizeof img);
        restorePerson(i, img);
    }
    uint8_t ball[sizeof(BallRecord)];
    r.get(ball, sizeof ball);
    restoreKeeping(mtBall, ball, sizeof ball, kBallPointers);
    r.get(mtPlayCase, sizeof(PlayCaseRecord));
    for (int side = 0; side < 2; side++) {
        uint8_t tactic[16];
        r.get(tactic, 16);
        mtSetSideTacticRecord(side, tactic);
    }
    for (int side = 0; side < 2; side++) {
        uint8_t team[kTeamSideBytes];
        r.get(team, kTeamSideBytes);
        unpackTeam(side, team);
    }
    for (int i = 0; i < nMods; i++) r.get(mods[i].at, mods[i].size);
    uint8_t net[NET_PACK_BYTES];
    r.get(net, sizeof net);
    mtNetUnpack(net);
    for (SquadParamRecord& q : mtSquad) {
        auto* b = reinterpret_cast<uint8_t*>(&q);
        size_t at = 0;
        for (const SquadLiveRange& k : kSquadLive) {
            r.get(b + at, uint32_t(k.from - at));
            at = k.to;
        }
        r.get(b + at, uint32_t(sizeof q - at));
    }
    recSnapshotRestore(r.p);
    r.skip(REC_SNAPSHOT_BYTES);

    mtGameModeWord = kept.gameMode;
    mtMode5.subMode = kept.mode5.subMode;
    mtMode5.subKind = kept.mode5.subKind;
    mtMode5.rewindWord = kept.mode5.rewindWord;
    mtMode5.task = kept.mode5.task;
    mtMode5.taskByte = kept.mode5.taskByte;
    mtMode5.item = kept.mode5.item;
    if (mode == 1) mtMatchSetup = kept.setup;
    (void)keepPads;  // the pad control records are not kept by the match yet

    // Rebuild what hangs off the restored records.
    mtRebuildMatchRecords();
    for (int i = 0; i < MT_PERSONS; i++) {
        EngineObject* o = mtMotionCtrlObject(mtPersons[i].motion);
        if (!o) continue;
        // A person whose model is gone stays hidden.
        objSetVisible(o, o->model && o->visible ? 1 : 0);
        if (o->state == OBJ_SETUP) objRequestRefresh(o);
    }
    mtHudClearAll();
    // The sector answers are kept by frame number, and the frames from here
    // come round again.
    plSectorCacheReset();
    if (mode != 2) camReset();
    return 1;
}
