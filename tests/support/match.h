// A headless match for tests: the default database, two teams, and a frame
// loop that stands in for the overlay's period-end screens once the referee
// has ended a period.
#pragma once
#include "match/camera/replay/replaydirector.h"
#include "match/core/actionstates.h"
#include <string>
#include <vector>
#include <algorithm>
#include <initializer_list>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commentary/lifecycle.h"
#include "database/dbtest.h"
#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/core/frame.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/dressing.h"
#include "match/core/goal.h"
#include "match/core/kits.h"
#include "match/core/openplay.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/scenebytes.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/situation.h"
#include "matchui/pauseflags.h"
#include "match/core/sidecfg.h"
#include "match/core/teamblock.h"
#include "match/scenes/programs.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/teamai.h"
#include "matchui/officials.h"
#include "modes/teamsetup/matchside.h"
#include "matchui/personmodels.h"
#include "platform/host/sector_stream.h"
#include "render/stadiumbounds.h"
#include "sound/sound.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/memory.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "top/sceneservices.h"
#include "support/motiondata.h"
#include "support/reset.h"

struct MatchRun {
    uint32_t frames = 0;
    uint32_t periodsEnded = 0;
    uint32_t kickoffs = 0;  // frames that entered situation 0 of stage 4
    bool fullTime = false;
};

// The four officials as the match settings leave them: the referee the
// settings name (byte 16: one of the ten offered, 10 for a random one drawn
// from the same ten) and three further officials for the two teams, copied
// into the match's official slots with kit 0. referee 0..80 takes that entry
// in place of the settings' choice (a survey of one referee's matches).
inline void c9PickOfficials(int referee = -1) {
    const uint8_t* settings = dbGetMatchSettingsRecord();
    const int value = settings ? settings[16] : 0;
    uint8_t* o = mtSetupOfficials;
    o[0] = uint8_t(referee >= 0 ? referee : value < MT_OFFICIAL_NARROW_COUNT ? mtOfficialNarrowIds[value] : MT_OFFICIAL_COUNT);
    const uint16_t a = mtMatchSetup.teamId[0], b = mtMatchSetup.teamId[1];
    mtOfficialsChoose(a, b, 0, 0, 1, &o[0], &o[1], &o[2], &o[3]);
    if (referee < 0 && value >= MT_OFFICIAL_NARROW_COUNT) mtOfficialsChoose(a, b, 0, 1, 0, &o[0], &o[1], &o[2], &o[3]);
    mtOfficialsApply(o[0], o[1], o[2], o[3], 0);
}

// The motion bank is the default one the tools generate, loaded into slots 0
// to 3 as the match's set-up loads it: without its headers every motion
// would play at speed 0 and no state would get past its first motion.
// The scenes' data the tools write beside it is there too, as in the default
// data folder: the match's preparation installs its scene file table.
// extraFiles: files added to the generated ones (scene motion files a test
// brings), by file id. sceneData false: a folder without the scenes' data
// (only the bank's own files).
inline void c9MatchStart(uint16_t teamA, uint16_t teamB, const std::map<uint32_t, PackBytes>* extraFiles = nullptr,
                         bool sceneData = true) {
    // Every file read is served on the display frame's own server step: a
    // scene that waits for its file waits the same frames on every run, however
    // busy the machine is (a reading thread finishes when it finishes).
    hostStmBackendSelect(HOST_STM_STEPPED);
    // The data folder holds the players' body models beside the motions, as
    // the default data does: their display objects are set up at the
    // match's set-up and every joint reading comes off the posed skeleton.
    std::map<uint32_t, PackBytes> files = generatedMotionFiles();
    for (const auto& [id, bytes] : generatedModelFiles()) files[id] = bytes;
    if (sceneData)
        for (const auto& [id, bytes] : generatedSceneFiles()) files[id] = bytes;
    if (extraFiles)
        for (const auto& [id, bytes] : *extraFiles) files[id] = bytes;
    c9MountMotionFiles(files);
    // The database first, as the boot loads it: its name pack needs room the
    // motion banks would take. Without it every roster slot is empty and
    // every player a blank record.
    if (startDatabase(&generatedDatabase()) <= 0) {
        std::fprintf(stderr, "c9MatchStart: the generated database did not load\n");
        std::abort();
    }
    resSlotsReset();
    mtRegisterMotionLoader();  // as the boot does: the slots give their headers the move values
    sysMotionBankReset();
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    for (int slot = 0; slot < 4; ++slot) c9LoadSlot(slot);
    mtMatchStateReset();
    mtFrameReset();
    mtHudClearAll();
    mtCfgReset();
    // The team set-up fills both team blocks afresh: a match before may have
    // made substitutions in them.
    mtTeamBlockReset();
    mtRandomReset();
    // A new match stands at 0-0 in minute 0 with nobody's goals and a quiet
    // crowd: a test before that set the score or a scorer's goals would give
    // its goal scene another celebration.
    recInterimRecordsReset();
    MatchCrowdMode[0] = MatchCrowdMode[1] = 0;
    GoalPriorSituation = SIT_1_OPEN_PLAY;
    spTacticsInterimReset();  // the team set-up gives both sides their tactics
    mtMatchSetup.teamId[0] = teamA;
    mtMatchSetup.teamId[1] = teamB;
    c9PickOfficials();  // the referee's profile judges every foul of the match
    dbPrepareMatchPlayers();
    // The match modes set up both sides from their teams' tables: shapes,
    // takers and the computer manager's profile.
    tsSetupMatchSide(0, teamA);
    tsSetupMatchSide(1, teamB);
    // The match entry lines up both sides (a side no pad steers may have
    // its weak starters replaced).
    tmLineupForSide(0);
    tmLineupForSide(1);
    mtBindPersonObjects();
    mtSetCameraModeHandler(camModeHandler);
    // As the boot: the scene cameras drive the director and the stadium
    // clips, and the director's cut test gates the period-end routines.
    topInstallSceneServices();
    // The match entry resets the view: a goal scene's camera shots of the
    // match before leave their screen distance behind.
    mtResetCameraView();
    // As the match entry: the replays start afresh.
    rpDirectorReset();
    mtClearSeqState();
    mtGoalInit();  // the match entry builds the goal net
    // The scene's start installs the stadium's collision sets: the computer
    // players ask its bounds before they run on past the pitch lines.
    fxSceneSetup();
    scrRegisterScenes();
    scrSetPacingHook(SCR_PACING_PRESENT_MODE, 0, 1);
    mtMatchStartPersons();
    // The match's set-up builds both sides' kits, dresses the players, each
    // as the roster slot he now stands for (his height sizes his body, and
    // with it where his feet and hands meet the ball), and sets up their
    // display objects once the model files are in.
    objCreateCacheBuffers();
    mtClearSeqState();
    for (int n = 0; n < 16 && !mpPersonModelsStep(); n++) c9RunQueue();
    mtClearSeqState();
    // The presentation's set-up starts the match sound and with it the
    // commentary (the match before ended its own at its overlay's end).
    cmtStop();
    sndMatchSoundInit();
}

// The display frame's file service: the stepped stream's reads, then the
// file queue (a scene's load arrives only when both run).
inline void c9ServeFiles() {
    sndKitServer();
    fileQueueStep();
}

// One display frame: the screen fade steps (the set-up stages wait on it),
// then the match frame. The referee's whistle starts the period-end scene
// (situation 10); the period is over on the frame the scene hands over to
// the highlights (situation 14). The harness stands in for the match flow
// there: the highlight show is not played headless, so the second half ends
// the match and half-time starts the second period on the next frame; the
// frame after, the result screen it stands in for has closed.
// serveFiles false: the frame's file service does not get round to the
// reads (a slow disk), the match frame runs all the same.
inline void c9MatchFrame(MatchRun& run, bool serveFiles = true) {
    const bool highlights = mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_14_HIGHLIGHTS;
    if (!highlights && PauseFlags.resultActive) PauseFlags.resultActive = 0;
    if (highlights && mtPeriod == 0) {
        mtSetPeriod(1);
        mtSetSeqState(SEQ_0_STAGE, STAGE_2_PERIOD);
    }
    const bool wasKickoff = mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF;
    sysFadeStep();
    if (serveFiles) c9ServeFiles();  // the display frame serves the file requests (set-piece banks, scene data)
    mtFrameOffline();
    // After the frame's logic the director films it, as the frame handler
    // that shows the match does: a headless match is filmed as a shown one.
    camSceneModeStep();
    run.frames++;
    if (!wasKickoff && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF) run.kickoffs++;
    if (!highlights && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_14_HIGHLIGHTS) {
        run.periodsEnded++;
        if (mtPeriod != 0) run.fullTime = true;
    }
}

// The kick-off puts both teams on their kick-off places (the keepers on their
// goal lines). A test of the ball or of a field player that sets its own
// scene puts the two keepers just off their goals, as a real match has them,
// so that they do not come out for a ball played at their feet.
// The state.step changes of the i-th followed person of a scene's frames
// (any frame record with state[] and step[]), each change once.
template <class Frame>
std::string c9StateSteps(const std::vector<Frame>& t, int i) {
    std::string s;
    int last = -1;
    for (const Frame& f : t) {
        const int v = f.state[i] * 1000 + f.step[i];
        if (v == last) continue;
        last = v;
        s += std::to_string(f.state[i]) + "." + std::to_string(f.step[i]) + " ";
    }
    return s;
}

// The persons as the match start's set-up leaves them, all computer-controlled
// and running, in play: the restarts' and set pieces' scenes start from here.
inline void c9ComputerPersonsInPlay() {
    mtAssignPersonSides();
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        p.squadSlot = uint8_t((i - 1) % 11);
        p.controlByte = 1;
        p.actionState = ACT_1_RUN;
        if (p.motion) p.motion->active = 1;
    }
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
}

inline void c9KeepersInGoal() {
    for (int n : {1, 12}) {
        PersonRecord& k = mtPersons[n];
        const float dir = (k.side & 1) ? -1.0f : 1.0f;
        k.pos[0] = -12800.0f * dir;  // a little off his own goal line
        k.pos[2] = 0.0f;
        k.runSpeed = 0;
    }
}

// The outfield persons other than those kept go out to the touchlines,
// apart, standing, so a ball played from the centre meets only the persons a
// test places.
inline void c9OutfieldToTouchlines(std::initializer_list<int> keep = {}) {
    for (int i = 1; i <= 22; i++) {
        if (i == 1 || i == 12 || std::find(keep.begin(), keep.end(), i) != keep.end()) continue;
        PersonRecord& p = mtPersons[i];
        p.pos[0] = float(-10000 + 1000 * ((i - 1) % 11));
        p.pos[2] = i <= 11 ? 8000.0f : -8000.0f;
        p.targetX = p.pos[0];  // not back to his kick-off place
        p.targetZ = p.pos[2];
        p.runSpeed = 0;
    }
}

// A scenario staged in open play starts from a still pitch: the kick-off's
// touch has the ball rolling to the partner and the players taking up play;
// this stops all of it (the persons in state 0, standing; the ball at rest on
// the centre spot with nobody holding it) as a test's set-up expects.
inline void c9StillAfterKickOff() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        p.actionState = ACT_0_STAND;
        p.actionStep = 0;
        p.runSpeed = p.motionSpeed = 0;
        p.vel[0] = p.vel[1] = 0.0f;
        p.behaviour = p.behaviourSub = 0;  // none yet: the AI chooses afresh for the scenario
        p.flagWord = 0;  // and no wake-up is left from the behaviour the kick-off gave
    }
    ballPlace(0.0f, 0.0f);
    mtBall->state = 0;
    mtBall->touchKind = 0;
    BallOwner = BallHolder = 0;
    SetPieceKicker = SetPiecePartner = MT_PERSON_NONE;
    // The staggered work (each side's team step on alternate frames, the
    // persons' think slots) starts the scenario in one phase, however many
    // frames the kick-off took.
    mtFrameCounter += mtFrameCounter & 1;
}

inline MatchRun c9MatchPlay(uint32_t maxFrames) {
    MatchRun run;
    while (!run.fullTime && run.frames < maxFrames) c9MatchFrame(run);
    return run;
}

// A match from kick-off to its first open play, the computer on every side,
// then stilled (c9StillAfterKickOff) with the keepers in goal: the pitch a
// staged open-play scene starts from. False when open play never came.
inline bool c9StillOpenPlay(MatchRun& run, uint16_t teamA = 0, uint16_t teamB = 1) {
    c9MatchStart(teamA, teamB);
    taiRefreshControlBytes();
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return false;
    c9StillAfterKickOff();
    c9KeepersInGoal();
    return true;
}

// A match of the generated teams played on to open play after its kick-off,
// with every player's body model loaded and set up, so the joints read off
// the posed skeletons. Answers the situation reached (open play, 1).
inline int c9MatchStartPosed() {
    c9MatchStart(0, 1, &generatedModelFiles());
    // Kick-off builds the persons for the period: their bodies take their sizes.
    MatchRun run;
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    objCreateCacheBuffers();
    objRebindAllModelFiles();
    c9RunQueue();
    objSetupAll();
    return mtGetSeqState(SEQ_1_SITUATION);
}
