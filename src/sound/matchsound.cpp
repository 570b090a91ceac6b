// The match's sound hooks and music. Match code never names a sound: it
// raises a numbered whistle cue or match event, and the handlers here turn it
// into sound requests; the music runs beside the match flow on player 1.
#include "sound/matchsound.h"

#include <cstring>

#include "commentary/lifecycle.h"
#include "database/database.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/situation.h"
#include "match/scenes/framework/winner.h"
#include "matchui/matchflow.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/preload.h"
#include "runtime/view.h"
#include "sound/crowd.h"
#include "sound/request.h"
#include "sound/soundrandom.h"
#include "sound/sound.h"
#include "sound/streams.h"

// Routes numbered cues and events through tables of handlers, and runs the match music as a chain
// of phase functions. sndMatchSoundInit fills the tables; sndPlayCue and sndPlayMatchEvent then
// call the handler in the slot. sndMatchMusicStep calls the current phase function, which watches
// the match flow's phase number and puts its successor in the slot. The timed cues, the jingle and
// the ambience are small state machines that advance only when called, so their calls must keep
// coming. The music phases and the timed cues share the timer word of gMusic.
SoundHookTables sndHooks;
uint32_t sndCurrentSoundSet;
uint32_t sndMatchEventRaised[SND_MATCH_EVENTS];

namespace {

MatchMusicState gMusic;

// Stream player 1 carries the music and jingles, player 3 the ambience.
constexpr int kMusicPlayer = 1, kAmbiencePlayer = 3;
constexpr uint32_t kPlayer1Stop = 0x96008531;      // player 1, the music's stop
constexpr uint32_t kJingleStop = 0x9A088530;       // player 1, the jingle's stop
constexpr uint32_t kAmbienceStopId = 0x96008D33;   // player 3
constexpr uint32_t kAnnounceStopId = 0x96008D2F;   // player 3
constexpr uint32_t kEntranceStopId = 0x9600852D;   // player 1
constexpr int kLeaveFade = 10, kEndFade = 380, kJingleFade = 20, kAmbienceFade = 60;

constexpr uint32_t kMusicCommand = 0x22000101;  // the match sound set's command
constexpr uint32_t kMusicIdle = 0x22000107;
constexpr uint32_t kMusicDuck = 0x220000FF;     // music down to 60
constexpr uint32_t kMusicUnduck = 0x22000100;
constexpr uint32_t kJingleDuck = 0x82000019, kJingleUnduck = 0x8200001A;
constexpr uint32_t kEntranceCommand = 0x22000029;

// Whistles.
constexpr uint32_t kWhistle01 = 0x8405001E, kWhistle02 = 0x8405001F, kWhistle03 = 0x84050020,
                   kWhistle04 = 0x84050021, kWhistle05 = 0x84050022, kWhistle07 = 0x84050024,
                   kWhistle08 = 0x84050025, kWhistle09 = 0x84050026;
// Other match sounds.
constexpr uint32_t kDecide = 0x84008400;
constexpr uint32_t kPass01 = 0x8C0700F8, kPass02 = 0x8C0700F9;
constexpr uint32_t kPost01 = 0x8407781B, kPost02 = 0x8407781C;
constexpr uint32_t kBoard01 = 0x84077819, kBoard02 = 0x8407781A;
constexpr int32_t kBoardHardSpeed = 4864;  // a ball this fast hits the board loudly
constexpr uint32_t kRainLoop = 0x86047828;
constexpr uint32_t kFireworks[3] = {0x84047811, 0x84047812, 0x84047813};
constexpr uint32_t kShout01 = 0x8C040017, kShout02 = 0x8C040018;

// Music FileIds (volume 0).
constexpr uint32_t kMusicFirstFile = 44, kMusicSetFiles = 12;
constexpr uint32_t kIntroFile = 80, kMainFile = 1;
constexpr uint32_t kJingleFiles[4] = {3, 4, 5, 6};
constexpr uint32_t kAmbienceFiles[8] = {36, 37, 38, 39, 40, 41, 42, 43};
constexpr uint32_t kNoStream = 0xFFFFFFFFu;
constexpr uint32_t kEntranceFiles[2] = {0x20039, 0x2003A};
constexpr int kStreamLanguages = 6;  // languages 0..5 have announcement and entrance streams
constexpr uint32_t kSoundSetByClass[4] = {105, 104, 103, 102};
constexpr uint32_t kBootSoundSet = 100, kSceneSoundSet = 102, kMenuSoundSet = 101;
constexpr uint32_t kSceneModeState = 13;

constexpr int kOpeningFrames = 420;  // 7 s of phase 3 before the opening music
constexpr int kDelayedCueFrames = 14, kCueAFrames = 40, kCueEndFrames = 10;

constexpr int kSpeechChannel = 0;
constexpr int kSpeechBusy = 6, kSpeechCount = 9, kSpeechFlush = 13, kSpeechPendingGroups = 16;

// Jingle and other words of the module.
uint8_t gJingleActive, gJingleDone, gJingleRelease;
SndHookFn gJingleHook;
uint8_t gFadedOut;
uint32_t gAmbienceState;
uint32_t gFireworks;
uint32_t gEntranceToggle;

int phase() { return mfGetPhase(); }
bool player1Busy() { return sndStreamBusy(kMusicPlayer) != 0; }
void stopPlayer1(int fade) { sndStopStream(kPlayer1Stop, fade); }
uint32_t pick(uint16_t n) { return sysRandom(n); }
void setPhase(SndHookFn next) { sndMusic->slots[SND_MUSIC_SLOT_PHASE] = next; }
// Voice languages past the streamed ones take language 0's streams.
uint32_t streamLanguage() {
    const uint32_t l = sysGetLanguage(0);
    return l < uint32_t(kStreamLanguages) ? l : 0;
}

// ---- whistle cues ----

void cue0() { SD_call(kWhistle01); }
void cue1() { SD_call(kWhistle02); }
void cue2() { SD_call(kWhistle05); }
void cue3() {
    static constexpr uint32_t k[3] = {kWhistle02, kWhistle03, kWhistle04};
    SD_call(k[pick(3)]);
}
void cue4() { SD_call(pick(2) ? kWhistle07 : kWhistle05); }
void cue5() {
    static constexpr uint32_t k[3] = {kWhistle01, kWhistle02, kWhistle05};
    SD_call(k[pick(3)]);
}
void cue6() { SD_call(mtMatchIsDecided() ? kWhistle09 : kWhistle08); }
constexpr SndHookFn kCues[SND_CUES] = {cue0, cue1, cue2, cue3, cue4, cue5, cue6};

// ---- music phases (each hands over to the next only when it says so) ----

void sndMusicPhaseEnd();
void sndMusicPhaseUnduck();
void sndMusicPhaseMain();
void sndMusicPhaseWaitIntro();
void sndMusicPhaseIntro();
void sndMusicPhaseLeave3();

// Words count from 1 and the pick adds 0 to 2: with first 4 the words are 4 to 6, entries 3 to 5
// of musicFiles, which are files 59 to 61 in set 1.
void startMusicWord(int first) {
    const uint32_t w = uint32_t(first) + pick(3);
    sndStartStreamFile(sndMusic->musicFiles[w - 1], kMusicPlayer, 0, 0);
}

// Waits for 420 calls while phase 3 lasts, then starts one of the first three music words if
// musicOn is set. If phase 3 ends sooner, nothing starts.
void sndMusicPhaseOpening() {
    if (phase() != 3) {
        sndMusic->timer = 0;
        setPhase(sndMusicPhaseLeave3);
        return;
    }
    if (++sndMusic->timer < kOpeningFrames) return;
    setPhase(sndMusicPhaseLeave3);
    if (sndMusic->musicOn) startMusicWord(1);
    sndMusic->timer = 0;
}
// Holds until phase 3 is over, then sends the stop for whatever plays. The next function tests
// player1Busy again, so its file waits until the player is free.
void sndMusicPhaseLeave3() {
    const int p = phase();
    if (p == 3) return;
    if (player1Busy()) stopPlayer1(kLeaveFade);
    sndMusic->timer = 0;
    setPhase(p == 1 || p == 2 ? sndMusicPhaseIntro : sndMusicPhaseMain);
}
// Unlike the opening and the timed cues, the intro and main files start whether or not musicOn is
// set, so a stadium kind without match music still gets them.
void sndMusicPhaseIntro() {
    const int p = phase();
    if ((p != 1 && p != 2) || player1Busy()) return;
    sndStartStreamFile(kIntroFile, kMusicPlayer, 3, 0);
    setPhase(sndMusicPhaseWaitIntro);
}
void sndMusicPhaseWaitIntro() {
    const int p = phase();
    if (p == 1 || p == 2) return;
    stopPlayer1(kLeaveFade);
    setPhase(sndMusicPhaseMain);
}
// Entering in phase 5 starts the music ducked, and sndMusicPhaseUnduck has to raise it again; in
// phases 4 and 6 to 9 no ducking is asked for and the chain goes straight to sndMusicPhaseEnd.
void sndMusicPhaseMain() {
    const int p = phase();
    if (player1Busy()) return;
    if (p == 4 || (p >= 6 && p <= 9)) {
        sndStartStreamFile(kMainFile, kMusicPlayer, 0, 0);
        setPhase(sndMusicPhaseEnd);
    } else if (p == 5) {
        sndStartStreamFile(kMainFile, kMusicPlayer, 0, 0);
        SD_call(kMusicDuck);
        setPhase(sndMusicPhaseUnduck);
    }
}
void sndMusicPhaseUnduck() {
    const int p = phase();
    if (p < 6 || p > 9) return;
    SD_call(kMusicUnduck);
    setPhase(sndMusicPhaseEnd);
}
void sndMusicPhaseEnd() {
    const int p = phase();
    if ((p >= 15 && p <= 22) || (p >= 26 && p <= 28)) {
        stopPlayer1(kEndFade);
        // The null slot ends the chain: sndMatchMusicStep passes it over, and puts the opening
        // back only when it runs again with step at 0.
        setPhase(nullptr);
    }
}
// Runs on each working step beside the phase function, so the music ends with the match flow
// whatever phase the chain is in.
void sndMusicEndWatch() {
    if (mfRunning() == 0 && player1Busy()) stopPlayer1(kLeaveFade);
}

// ---- timed music cues (match events 11..15) and their hooks ----

void sndMusicCueB() {
    if (sndMusic->musicOn && !player1Busy()) startMusicWord(7);
}
void sndMusicCueA() {
    if (sndMusic->musicOn && !player1Busy()) startMusicWord(4);
}
void sndMusicCueEnd() {
    if (sndMusic->musicOn) stopPlayer1(kEndFade);
}

// Needs one call per frame: the first sets the timer, the next 14 count it to 0 and the 16th calls
// hooks[0]. Step 3 then keeps it quiet until sndMusicDelayReset.
void sndMusicDelayedCue() {
    MatchMusicState& m = *sndMusic;
    switch (m.step) {
    case 0:
        m.timer = kDelayedCueFrames;
        m.step = 1;
        return;
    case 1:
        if (--m.timer <= 0) m.step = 2;
        return;
    case 2:
        if (!m.hooks[0]) return;
        m.step = 3;
        m.hooks[0]();
        return;
    default:
        return;
    }
}
void sndMusicDelayReset() {
    sndMusic->step = 0;
    sndMusic->timer = 0;
}
// The first cue armed wins: while the timer runs another is ignored. Hook 1 is sndMusicCueA and
// hook 2 sndMusicCueEnd, as sndMatchMusicSetup fills them.
void armCue(int32_t frames, uint32_t hook) {
    if (sndMusic->timer != 0) return;
    sndMusic->timer = frames;
    sndMusic->pendingHook = hook;
}
void sndMusicArmCueA() { armCue(kCueAFrames, 1); }
void sndMusicArmCueEnd() { armCue(kCueEndFrames, 2); }
void sndMusicTimerStep() {
    MatchMusicState& m = *sndMusic;
    if (m.pendingHook == SND_MUSIC_NO_HOOK || m.timer == 0) return;
    if (--m.timer != 0) return;
    if (m.pendingHook < SND_MUSIC_HOOKS && m.hooks[m.pendingHook]) m.hooks[m.pendingHook]();
    // Cleared after the hook returns, so a cue armed from inside a hook would be lost; the hooks
    // set in sndMatchMusicSetup arm none.
    m.pendingHook = SND_MUSIC_NO_HOOK;
}

// ---- the jingle, ducked while the commentator speaks ----

void sndJingleWaitRelease() {
    if (gJingleDone) return;
    if (sndSpeechCommand(kSpeechChannel, kSpeechBusy) != 0) return;
    if (!gJingleRelease) return;
    SD_call(kJingleUnduck);
    gJingleDone = 1;
    gJingleHook = nullptr;
}
// Stays the current hook until player 1 is free, so each sndJingleHookCall tries again.
void sndJingleTryStart() {
    if (player1Busy()) return;
    sndStartStreamFile(kJingleFiles[sndRandom(4)], kMusicPlayer, 1, 0);
    SD_call(kJingleDuck);
    gJingleHook = sndJingleWaitRelease;
}
void sndJingleBegin() {
    if (gJingleActive) return;
    gJingleActive = 1;
    gJingleDone = 0;
    gJingleHook = sndJingleTryStart;
    fxSetSoundEnabled(0);
    gJingleHook();
}
void sndJingleHookCall() {
    if (gJingleHook) gJingleHook();
}
// fxSetSoundEnabled is off from sndJingleBegin to here, so a jingle once begun needs this call to
// bring it back.
void sndJingleStop() {
    sndStopStream(kJingleStop, kJingleFade);
    gJingleActive = gJingleDone = 0;
    gJingleHook = nullptr;
    fxSetSoundEnabled(1);
}

// ---- match events ----

void evDecide() { SD_call(kDecide); }
void evNothing() { SD_call(0); }
void evPass1() { SD_call(kPass01); }
void evPass2() { SD_call(kPass02); }
void evPost() { SD_call(pick(2) == 0 ? kPost02 : kPost01); }
void evBoard() { SD_call(mtBall->speed < kBoardHardSpeed ? kBoard02 : kBoard01); }
void evRainOn() { SD_call(kRainLoop); }
void evRainOff() { SD_stop(kRainLoop); }
void evFireworks() {
    SD_call(kFireworks[gFireworks % 3]);
    gFireworks = (gFireworks + 1) % 3;
}
void evShout() { SD_call(pick(2) & 1 ? kShout01 : kShout02); }
void evSpeechStop() {
    if (sndSpeechCommand(kSpeechChannel, kSpeechPendingGroups) != 0 ||
        sndSpeechCommand(kSpeechChannel, kSpeechCount) != 0)
        sndSpeechCommand(kSpeechChannel, kSpeechFlush);
}
// The position is the event number, so an entry may not move: 11 to 15 are the timed cues, 16 to
// 18 the jingle and 19 the speech stop.
constexpr SndHookFn kEvents[SND_EVENTS] = {
    evDecide,        evNothing,       evPass1,        evPass2,         evPost,
    evNothing,       evBoard,         evRainOn,       evRainOff,       evFireworks,
    evShout,         sndMusicDelayedCue, sndMusicDelayReset, sndMusicArmCueA,   sndMusicArmCueEnd,
    sndMusicTimerStep,  sndJingleBegin,     sndJingleHookCall, sndJingleStop,      evSpeechStop,
};

}  // namespace

MatchMusicState* const sndMusic = &gMusic;

void sndSetCueTable(const SndHookFn (&cues)[SND_CUES]) {
    std::memcpy(sndHooks.cues, cues, sizeof sndHooks.cues);
    sndHooks.cuesInstalled = 1;
}
void sndClearCueTable() {
    for (SndHookFn& f : sndHooks.cues) f = nullptr;
    sndHooks.cuesInstalled = 0;
}
void sndSetMatchEventTable(const SndHookFn (&events)[SND_EVENTS]) {
    std::memcpy(sndHooks.events, events, sizeof sndHooks.events);
}

void sndPlayCue(int n) {
    if (n < 0 || n >= SND_CUES) return;  // a computed cue past the table makes no sound
    if (sndHooks.cues[n]) sndHooks.cues[n]();
}
void sndPlayMatchEvent(int n) {
    if (n < 0 || n >= SND_EVENTS) return;
    // Counted before the table is looked at, so an event with no handler still shows in the count.
    sndMatchEventRaised[n]++;
    if (sndHooks.events[n]) sndHooks.events[n]();
}

void sndMatchMusicSetup() {
    MatchMusicState& m = *sndMusic;
    // A second setup before the first sndMatchMusicStep keeps the state; that step clears the
    // flag, so a later setup starts afresh.
    if (m.initialised == 1) return;
    m = MatchMusicState{};
    m.initialised = 1;
    int set = -1;
    switch (sysGetStadiumKind(mtMatchSetup.stadium)) {
    case 0: set = 0; break;
    case 1:
    case 2:
    case 4: set = 1; break;
    case 3: set = 2; break;
    default: break;  // kind 5 and unknown kinds: no match music
    }
    if (set < 0) return;
    m.musicOn = 1;
    // The sets lie 12 files apart from 44 on: set 0 starts at 44, set 1 at 56 and set 2 at 68.
    for (uint32_t w = 0; w < SND_MUSIC_WORDS; w++) m.musicFiles[w] = kMusicFirstFile + kMusicSetFiles * uint32_t(set) + w;
    m.hooks[0] = sndMusicCueB;
    m.hooks[1] = sndMusicCueA;
    m.hooks[2] = sndMusicCueEnd;
}

// The first call only fills the slots, and the work begins with the second. A phase function
// already in the slot is kept.
void sndMatchMusicStep() {
    MatchMusicState& m = *sndMusic;
    if (m.step == 0) {
        if (!m.slots[SND_MUSIC_SLOT_PHASE]) m.slots[SND_MUSIC_SLOT_PHASE] = sndMusicPhaseOpening;
        m.slots[SND_MUSIC_SLOT_WATCH] = sndMusicEndWatch;
        m.slots[SND_MUSIC_SLOT_LAST] = nullptr;
        m.slotWord = 0;
        m.step = 1;
        m.initialised = 0;
        return;
    }
    if (m.step != 1) return;
    for (int i = 0; i < SND_MUSIC_SLOTS; i++)
        if (m.slots[i]) m.slots[i]();
}

int sndMusicIdleReset() {
    if (player1Busy()) return 0;
    sndMusic->timer = 0;
    SD_call(kMusicIdle);
    return 1;
}
void sndSetJingleRelease(uint8_t on) { gJingleRelease = on; }

int sndMatchSoundInitBase() {
    cmtStart();
    crowdSetUp();
    sndSetCueTable(kCues);
    sndMatchMusicSetup();
    return 1;
}

// Adds the event table and the fade back in to the base. The fade is asked for only if
// sndMatchFadeOut has run, which keeps the two calls of sndStartFade paired.
int sndMatchSoundInit() {
    sndMatchSoundInitBase();
    if (gFadedOut) {
        sndStartFade(0);
        gFadedOut = 0;
    }
    sndSetMatchEventTable(kEvents);
    return 1;
}

int sndMatchFadeOut() {
    if (gFadedOut) return 0;
    sndStartFade(1);
    gFadedOut = 1;
    return 1;
}

// The presentation's sound stop: the commentary and the crowd end, the match sound fades.
int sndMatchSoundStop() {
    cmtStop();
    crowdExit();
    sndMatchFadeOut();
    return 1;
}

namespace {
constexpr FileId kSoundIndexFile = 0x12331;
void* gSoundIndex;  // the boot's sound index while it is kept
}  // namespace

// Works in two steps: the file request names sndSoundIndexLoaded as its callback, and that starts
// the boot set. sndCurrentSoundSet is set to 100 here without waiting for the preload to finish.
void sndLoadSoundIndex() {
    fileRequestFlags(kSoundIndexFile, sndSoundIndexLoaded, nullptr, 0, FILE_RAW);
    sndCurrentSoundSet = kBootSoundSet;
}
void sndSoundIndexLoaded(FileDone* done) {
    // With no result the index becomes null, but the boot set is started all the same.
    gSoundIndex = done ? done->data : nullptr;
    sndLoadSoundSet(kBootSoundSet);
}
void sndFreeSoundIndex() {
    memFreeIfSet(gSoundIndex);
    gSoundIndex = nullptr;
}
const void* sndSoundIndexData() { return gSoundIndex; }

void sndLoadSoundSet(uint32_t set) {
    if (set == kBootSoundSet) sysPreloadStart();  // only the boot's set loads files: the resident ones
}
int sndSoundSetStep() { return sysPreloadStep(); }
void sndSelectSoundSet101() {
    sndLoadSoundSet(kMenuSoundSet);
    sndCurrentSoundSet = kMenuSoundSet;
}
void sndSelectMatchSoundSet() {
    SD_call(kMusicCommand);
    // Mode state 13 takes set 102 outright. Otherwise the low two bits of the crowd class pick,
    // which keeps the index inside the table: class 0 gives 105, class 1 gives 104 and class 3
    // gives 102.
    const uint32_t set = sysModeGet(0) == kSceneModeState ? kSceneSoundSet : kSoundSetByClass[crowdClassOf() & 3];
    if (set == sndCurrentSoundSet) return;
    sndCurrentSoundSet = set;
    sndLoadSoundSet(set);
}

// Plays ambience files one after another, one step per call. State 1 waits until the player
// reports busy; without it a start that does not show yet would look like a file already ended,
// and another would be asked for. fileOut is written only on a call that starts a file.
void sndAmbienceStep(uint32_t* fileOut) {
    switch (gAmbienceState) {
    case 0: {
        const uint32_t sub = mtGetSituationSubKind();
        if (sub == 4 || sub == 5) return;
        const uint32_t f = kAmbienceFiles[sndRandom(8)];  // after the last file ended
        sndStartStreamFile(f, kAmbiencePlayer, 0, 0);
        if (fileOut) *fileOut = f;
        gAmbienceState = 1;
        return;
    }
    case 1:
        if (sndStreamBusy(kAmbiencePlayer)) gAmbienceState = 2;
        return;
    default:
        if (!sndStreamBusy(kAmbiencePlayer)) gAmbienceState = 0;
        return;
    }
}
void sndAmbienceStop() {
    if (sndStreamBusy(kAmbiencePlayer)) sndStopStream(kAmbienceStopId, kAmbienceFade);
    gAmbienceState = 0;
}
// Rows 0 to 3 map to files 0x20000 to 0x20003; any other row asks for kNoStream.
void sndPlayAnnounceStream(int row) {
    const uint32_t l = streamLanguage();
    // Language 5 has no announcements: its start request plays nothing.
    const uint32_t f = l == 5 || row < 0 || row > 3 ? kNoStream : 0x20000u + uint32_t(row);
    sndStartStreamFile(f, kAmbiencePlayer, 3, 0);
}
void sndStopAnnounceStream() { sndStopStream(kAnnounceStopId, kAmbienceFade); }
void sndPlayEntranceStream() {
    SD_call(kEntranceCommand);
    SD_call(kMusicIdle);
    const uint32_t l = streamLanguage();
    // Most languages alternate between the two files from call to call; language 5 stays with the
    // first, though the toggle still flips.
    sndStartStreamFile(l == 5 ? kEntranceFiles[0] : kEntranceFiles[gEntranceToggle & 1], kMusicPlayer, 3, 0);
    gEntranceToggle ^= 1;
}
void sndStopEntranceStream() { sndStopStream(kEntranceStopId, 0); }

// Clears words only: no stream is stopped and the sound index is kept. With sndCurrentSoundSet at
// 0 the next sndSelectMatchSoundSet sees a change whichever set it picks.
void sndMatchSoundReset() {
    sndHooks = SoundHookTables{};
    gMusic = MatchMusicState{};
    sndCurrentSoundSet = 0;
    gJingleActive = gJingleDone = gJingleRelease = 0;
    gJingleHook = nullptr;
    gFadedOut = 0;
    gAmbienceState = gFireworks = gEntranceToggle = 0;
    for (uint32_t& n : sndMatchEventRaised) n = 0;
}
