// A whole keyboard match, headless: the player runs about and presses the
// play buttons until his side has a set piece; there he pauses with
// Start, moves the pause menu's cursor onto the set-piece takers and decides,
// moves the taker menu's cursor one player down and decides, closes the pause
// menu with Start and takes the kick. What he sees and what the match keeps:
// the menus open and close, the new taker is in his side's taker slots, and
// play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <string>
#include <vector>

#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/teamblock.h"
#include "matchui/pauseflags.h"
#include "matchui/preset.h"
#include "matchui/result/resultview.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "support/keyboardmatch.h"
#include "support/longclaim.h"
#include "support/paths.h"
#include "support/reset.h"
#include "support/seedsearch.h"
#include "ui/pausemenu.h"
#include "ui/resultflow.h"
#include "ui/takermenu.h"

namespace {

constexpr uint8_t kKeyStart = 0x39, kKeyCross = 0x2d, kKeyDown = 0xd0;
constexpr uint8_t kArrows[4] = {0xc8, 0xd0, 0xcb, 0xcd};
constexpr uint8_t kButtons[4] = {0x2d, 0x1e, 0x20, 0x11};
constexpr uint32_t kGap = 20;  // frames between two presses of the scripted player: every fade is over by then

enum Phase : int {
    PH_PLAYING,       ///< running about until his side has a set piece
    PH_PAUSING,       ///< Start pressed, waiting for the pause menu
    PH_TO_TAKERS,     ///< moving the pause menu's cursor onto the set-piece takers
    PH_TAKER_MENU,    ///< deciding there, waiting for the taker menu
    PH_PICKING,       ///< one player down, decide
    PH_BACK_IN_PAUSE, ///< the taker menu faded out: Start closes the pause menu
    PH_RESUMING,      ///< waiting for the match to run again, then the kick
    PH_DONE,
};

HostScriptDevice* gKeyboard;
// A match in which the keyboard's side has a set piece it can pause at: seed
// 1's, the first from 1 (the game's own draws give it none since the
// receives restarted at another's frame meet the ball at its height); when a
// change of play loses it, take the first seed from 1 that has one
// (C9_TAKER_SEED tries another).
uint32_t gSeed = 1;
bool gSeeded;
Phase gPhase;
uint32_t gPhaseFrame;
uint8_t gSituation;
std::array<uint8_t, sizeof(mtTeamBlock[0].takers)> gTakersBefore;
int gFirstRow = -1;
int gTakerItem = -1, gPauseCursorOnTakers = -1, gTakerCursorBefore = -1, gChosen = -1;
uint32_t gLogicAtClose;
bool gPauseMenuSeen, gTakerMenuSeen, gPauseStateHeld, gResumedIntoPlay;

void to(Phase p, uint32_t frame) {
    gPhase = p;
    gPhaseFrame = frame;
}
void hold(uint8_t key) { gKeyboard->keys[key] = 0x80; }
bool pressNow(uint32_t frame) { return (frame - gPhaseFrame) % kGap == 0 && frame != gPhaseFrame; }

void play(uint32_t frame) {
    if (!gKeyboard) return;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    switch (gPhase) {
    case PH_PLAYING: {
        if (!gSeeded && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY) {
            // The match draws from the seed from its first kick-off on: the same match every run.
            mtSetRandomSeed(gSeed);
            gSeeded = true;
        }
        const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (mnTakerCanOpen(0) && PauseFlags.allowed == 1) {
            gSituation = sit;
            std::copy(std::begin(mtTeamBlock[0].takers), std::end(mtTeamBlock[0].takers), gTakersBefore.begin());
            hold(kKeyStart);
            to(PH_PAUSING, frame);
            return;
        }
        // Up, down, left, right a second and a half each; Cross, A, D and W in turn every 37 frames.
        hold(kArrows[(frame / 90) % 4]);
        if (frame % 37 < 2) hold(kButtons[(frame / 37) % 4]);
        return;
    }
    case PH_PAUSING:
        // Start again while the match has not paused: a pause is not taken
        // in the middle of a screen fade (a free kick's run fades in).
        if (PauseFlags.state == 0 && (frame - gPhaseFrame) % kGap < 2) hold(kKeyStart);
        if (mnPauseWork && mnPauseWork->ready && PauseFlags.state == 1) {
            gPauseMenuSeen = true;
            gTakerItem = mnTakerFindItem();
            to(PH_TO_TAKERS, frame);
        } else if (frame - gPhaseFrame > kGap && PauseFlags.state == 0 && !mnTakerCanOpen(0)) {
            to(PH_PLAYING, frame);  // the kick came before the pause: the next set piece
        }
        return;
    case PH_TO_TAKERS:
        if (!mnPauseWork || gTakerItem < 0) return;
        if (mnPauseWork->cursor == gTakerItem) {
            gPauseCursorOnTakers = mnPauseWork->cursor;
            to(PH_TAKER_MENU, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyDown);
        return;
    case PH_TAKER_MENU:
        if (mnTakerWork) {
            gTakerMenuSeen = true;
            gTakerCursorBefore = mnTakerWork->cursor;
            gFirstRow = mnTakerWork->firstRow;
            to(PH_PICKING, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyCross);
        return;
    case PH_PICKING:
        if (!mnTakerWork) {
            to(PH_BACK_IN_PAUSE, frame);
            return;
        }
        // Down until the cursor leaves its player, then decide; a press the
        // menu took no notice of (still fading in) is made again.
        if (!pressNow(frame)) return;
        if (mnTakerWork->cursor == gTakerCursorBefore) {
            hold(kKeyDown);
        } else {
            gChosen = mnTakerWork->cursor;
            hold(kKeyCross);
        }
        return;
    case PH_BACK_IN_PAUSE:
        if (frame == gPhaseFrame + 1) gPauseStateHeld = PauseFlags.state == 1 && mnPauseWork;
        if (!mnPauseWork) {
            gLogicAtClose = mtFrameCounter;
            to(PH_RESUMING, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyStart);
        return;
    case PH_RESUMING:
        if (PauseFlags.state == 0 && mtFrameCounter > gLogicAtClose &&
            mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
            gResumedIntoPlay = true;
            to(PH_DONE, frame);
            pcPlatform.leaveLoop = 1;
            return;
        }
        if (pressNow(frame)) hold(kKeyCross);  // take the kick
        return;
    case PH_DONE:
        return;
    }
}

const char* phaseName(Phase p) {
    static const char* const kNames[] = {"playing",        "pausing", "to the takers", "taker menu",
                                         "picking",        "back in the pause menu", "resuming", "done"};
    return kNames[p];
}

}  // namespace

TEST(TakerScene, APauseAtTheSidesSetPiecePicksANewTakerAndPlayGoesOn) {
    C9_LONG_CLAIM();
    gPhase = PH_PLAYING;
    gPhaseFrame = 0;
    if (const char* seed = std::getenv("C9_TAKER_SEED")) gSeed = uint32_t(std::strtoul(seed, nullptr, 10));
    gSeeded = false;
    gFirstRow = -1;
    gTakerItem = gPauseCursorOnTakers = gTakerCursorBefore = gChosen = -1;
    gPauseMenuSeen = gTakerMenuSeen = gPauseStateHeld = gResumedIntoPlay = false;
    std::string err;
    const int code = c9KeyboardMatch(gKeyboard, play, 120000, err);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    ASSERT_NE(gPhase, PH_PLAYING) << "no set piece for the keyboard's side in the whole match";
    EXPECT_EQ(gPhase, PH_DONE) << "stopped at: " << phaseName(gPhase);
    EXPECT_TRUE(gPauseMenuSeen) << "Start at the set piece opened the pause menu";
    EXPECT_GE(gTakerItem, 0) << "the pause menu lists the set-piece takers";
    EXPECT_EQ(gPauseCursorOnTakers, gTakerItem);
    EXPECT_TRUE(gTakerMenuSeen) << "deciding on the item opened the taker menu";
    ASSERT_GE(gChosen, 0);
    EXPECT_NE(gChosen, gTakerCursorBefore) << "the cursor moved to another player";
    EXPECT_EQ(mnTakerSlots[0], gChosen) << "the menu's first taker";
    // What the choice wrote into the side's taker slots: a throw-in keeps
    // none, a corner one of the two corner takers, a penalty the penalty
    // taker, a free kick the near or the far free-kick taker (or none far out).
    struct Expect {
        uint8_t situation;
        int firstRow;
        int slots[2];  ///< the slots that may change, -1 none
    };
    static const Expect kExpect[] = {
        {MN_SIT_THROW_IN, 1, {-1, -1}},
        {MN_SIT_CORNER, 0, {MN_TAKER_CORNER_A, MN_TAKER_CORNER_B}},
        {MN_SIT_PENALTY, 0, {MN_TAKER_PENALTY, -1}},
        {MN_SIT_FREE_KICK, 0, {MN_TAKER_NEAR_FREE, MN_TAKER_FAR_FREE}},
    };
    const Expect* e = nullptr;
    for (const Expect& x : kExpect)
        if (x.situation == gSituation) e = &x;
    ASSERT_NE(e, nullptr) << "situation " << int(gSituation);
    EXPECT_EQ(gFirstRow, e->firstRow) << "situation " << int(gSituation) << ": the goalkeeper's row";
    if (e->firstRow == 1) {
        EXPECT_NE(gChosen, 0) << "the goalkeeper does not take throw-ins";
    }
    int changed = -1, changes = 0;
    for (size_t i = 0; i < gTakersBefore.size(); i++)
        if (mtTeamBlock[0].takers[i] != gTakersBefore[i]) {
            changed = int(i);
            changes++;
        }
    if (e->slots[0] < 0) {
        EXPECT_EQ(changes, 0) << "situation " << int(gSituation) << " keeps no taker of its own";
    } else {
        ASSERT_LE(changes, 1) << "situation " << int(gSituation);
        if (changes == 1 || gSituation != MN_SIT_FREE_KICK) {
            ASSERT_EQ(changes, 1) << "situation " << int(gSituation);
            EXPECT_TRUE(changed == e->slots[0] || changed == e->slots[1]) << "taker slot " << changed;
            EXPECT_EQ(mtTeamBlock[0].takers[changed], gChosen) << "the new taker is in the side's slots";
        }
    }
    EXPECT_TRUE(gPauseStateHeld) << "the pause held while the taker menu was gone and the pause menu was back";
    EXPECT_TRUE(gResumedIntoPlay) << "the kick was taken and open play went on";
}

// Whole matches around the menus: the player pauses at every set piece of
// his side, opens the taker menu and leaves it a different way each time
// (one player down or up and decide, decide on the taker himself, cancel,
// keys pressed while the menu still fades in, Start pressed over it), the
// presses coming at different gaps; he closes the pause menu with Start, the
// kick is taken and play goes on; at full time the result flow ends with
// result code 1. Every choice is the menu's first taker; a corner, a
// penalty and a free kick within reach of goal also write it into the
// side's taker slots, a throw-in keeps none. A menu that stays open, a
// pause that never opens its menu or never resumes stops the run and names
// the visit.
namespace {
namespace whole {

constexpr uint8_t kKeyUp = 0xc8, kKeyTriangle = 0x11;
constexpr uint32_t kStuckFrames = 20 * 60;  // far beyond any fade and any gap of the table
constexpr uint32_t kLateKick = 30;          // a pause asked for opens well within this

enum Step : int { S_PLAYING, S_PAUSING, S_TO_TAKERS, S_OPENING, S_IN_MENU, S_BACK_IN_PAUSE, S_RESUMING, S_STUCK };
// A_NEW_TAKER: down until the cursor is on a player who may kick and holds
// none of the situation's taker slots, and decide: the first set piece that
// keeps a taker of its own is left this way, so that its slot must change.
enum Action : int { A_DOWN_DECIDE, A_UP_DECIDE, A_DECIDE_SAME, A_CANCEL, A_START_OVER_IT, A_NEW_TAKER };

struct Way {
    uint32_t gap;  ///< frames between the presses, from the frame the menu opened
    Action action;
};
// Gaps of 2 and 3 press while the menu still fades in (four steps of 64).
constexpr Way kWays[] = {
    {20, A_DOWN_DECIDE}, {2, A_DOWN_DECIDE},  {3, A_UP_DECIDE},   {7, A_CANCEL},     {12, A_DECIDE_SAME},
    {5, A_START_OVER_IT}, {2, A_CANCEL},      {9, A_UP_DECIDE},   {3, A_DECIDE_SAME}, {31, A_DOWN_DECIDE},
};
constexpr size_t kWayCount = sizeof(kWays) / sizeof(kWays[0]);

struct Visit {
    uint8_t situation;
    Way way;
    bool keepsTaker = false;  ///< a corner, a penalty or a free kick within reach of goal
    int presses = 0;
    int cursorAtOpen = -1, chosen = -1, firstRow = -1;
    uint8_t slotsBefore[2]{}, slotsAfter[2]{};
    std::array<uint8_t, sizeof(mtTeamBlock[0].takers)> takersBefore{}, takersAfter{};
    uint32_t menuFrames = 0;  ///< from the taker menu's opening to its close
    bool closed = false, pauseHeld = false, resumed = false;
};

HostScriptDevice* gKeys;
// The keys are timed from the frame the match began: the boot's frame count
// varies from run to run (the data files stream in on a worker thread), and
// a script timed from the boot meets the same match at other moments. So
// timed, a match with its script plays the same every run; the script's
// variant shifts its running about, which gives another match.
uint32_t gMatchStart, gVariant;
constexpr uint32_t kVariantShift = 53;  // frames; not a divisor of the arrows' 90 or the buttons' 37
bool gNewTakerAsked;
Step gStep;
uint32_t gStepFrame, gOpenFrame;
std::vector<Visit> gVisits;
bool gSetPieceVisited, gMatchEnded, gWasInMatch;
std::string gStuck;

void to(Step s, uint32_t frame) {
    gStep = s;
    gStepFrame = frame;
}
void hold(uint8_t key) { gKeys->keys[key] = 0x80; }

// The keys of the way, the first a gap after the menu opened.
std::vector<uint8_t> keysOf(Action a) {
    switch (a) {
    case A_DOWN_DECIDE: return {kKeyDown, kKeyCross};
    case A_UP_DECIDE: return {kKeyUp, kKeyCross};
    case A_DECIDE_SAME: return {kKeyCross};
    case A_CANCEL: return {kKeyTriangle};
    case A_START_OVER_IT: return {kKeyStart, kKeyDown, kKeyCross};
    case A_NEW_TAKER: return {};  // as many downs as it takes, then Cross
    }
    return {};
}

void stuck(const char* where, uint32_t frame) {
    gStuck = std::string(where) + " at visit " + std::to_string(gVisits.size()) + ", situation " +
             std::to_string(int(mtGetSeqState(SEQ_1_SITUATION))) + ", pause state " +
             std::to_string(int(PauseFlags.state)) + ", pause menu " + (mnPauseWork ? "open" : "closed") +
             ", taker menu " + (mnTakerWork ? "open" : "closed") + ", frame " + std::to_string(frame);
    if (mnTakerWork)
        gStuck += "; taker menu fade " + std::to_string(int(mnTakerWork->fade.direction)) + "/" +
                  std::to_string(int(mnTakerWork->fade.alpha)) + " step " + std::to_string(int(mnTakerWork->step)) +
                  " cursor " + std::to_string(int(mnTakerWork->cursor));
    to(S_STUCK, frame);
    pcPlatform.leaveLoop = 1;
}

void runAbout(uint32_t frame) {
    const uint32_t t = frame - gMatchStart + gVariant * kVariantShift;
    hold(kArrows[(t / 90) % 4]);
    if (t % 37 < 2) hold(kButtons[(t / 37) % 4]);
}

// The side's taker slots the first taker's choice may write, by situation.
std::vector<int> slotsOf(uint8_t situation) {
    switch (situation) {
    case MN_SIT_CORNER: return {MN_TAKER_CORNER_A, MN_TAKER_CORNER_B};
    case MN_SIT_PENALTY: return {MN_TAKER_PENALTY};
    case MN_SIT_FREE_KICK: return {MN_TAKER_NEAR_FREE, MN_TAKER_FAR_FREE};
    default: return {};
    }
}

// Whether the set piece keeps a taker of its own: a corner and a penalty
// always, a free kick when the ball lies within the far free-kick reach of
// the goal its kicker attacks.
bool keepsTaker(uint8_t situation) {
    if (situation == MN_SIT_CORNER || situation == MN_SIT_PENALTY) return true;
    if (situation != MN_SIT_FREE_KICK) return false;
    const PersonRecord& k = *mtPerson(SetPieceKicker);
    const int64_t goalX = k.side == 0 ? MN_TAKER_GOAL_X : -MN_TAKER_GOAL_X;
    const int64_t dx = int64_t(int32_t(mtBall->pos[0])) - goalX, dz = int64_t(int32_t(mtBall->pos[2]));
    return dx * dx + dz * dz < MN_TAKER_FAR_SQ;
}

void play(uint32_t frame) {
    if (!gKeys) return;
    for (uint8_t& k : gKeys->keys) k = 0;
    const bool inMatch = sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH;
    if (gWasInMatch && sysModeGet(0) == SYS_MODE_4_MAIN_MENU) {
        gMatchEnded = true;
        pcPlatform.leaveLoop = 1;
    }
    if (!gWasInMatch && inMatch) gMatchStart = frame;
    gWasInMatch = gWasInMatch || inMatch;
    if (!inMatch || gStep == S_STUCK) return;
    if (gStep != S_PLAYING && frame - gStepFrame > kStuckFrames) {
        static const char* const kWhere[] = {"playing", "pausing", "moving to the takers", "opening the taker menu",
                                             "in the taker menu", "back in the pause menu", "resuming"};
        stuck(kWhere[gStep], frame);
        return;
    }
    Visit* v = gVisits.empty() ? nullptr : &gVisits.back();
    const bool pressNow = frame != gStepFrame && (frame - gStepFrame) % kGap == 0;
    switch (gStep) {
    case S_PLAYING:
        if (!mnTakerCanOpen(0)) gSetPieceVisited = false;
        if (!gSetPieceVisited && mnTakerCanOpen(0) && PauseFlags.allowed == 1 && PauseFlags.state == 0) {
            gSetPieceVisited = true;
            Visit nv;
            nv.situation = mtGetSeqState(SEQ_1_SITUATION);
            nv.way = kWays[gVisits.size() % kWayCount];
            nv.keepsTaker = keepsTaker(nv.situation);
            if (nv.keepsTaker && !gNewTakerAsked) {
                nv.way = Way{kGap, A_NEW_TAKER};
                gNewTakerAsked = true;
            }
            std::copy(std::begin(mtTeamBlock[0].takers), std::end(mtTeamBlock[0].takers), nv.takersBefore.begin());
            gVisits.push_back(nv);
            hold(kKeyStart);
            to(S_PAUSING, frame);
            return;
        }
        runAbout(frame);
        c9PressStartInTheViewersReplay(frame, gKeys);
        return;
    case S_PAUSING:
        // Start again while the match has not paused: a pause is not taken
        // in the middle of a screen fade (a free kick's run fades in).
        if (PauseFlags.state == 0 && (frame - gStepFrame) % kGap < 2) hold(kKeyStart);
        if (mnPauseWork && mnPauseWork->ready && PauseFlags.state == 1) {
            to(S_TO_TAKERS, frame);
        } else if (frame - gStepFrame > kLateKick && PauseFlags.state == 0 && !mnTakerCanOpen(0)) {
            // A computer taker kicked before the press came: no pause there.
            if (v->way.action == A_NEW_TAKER) gNewTakerAsked = false;
            gVisits.pop_back();
            to(S_PLAYING, frame);
        }
        return;
    case S_TO_TAKERS:
        if (mnPauseWork->cursor == mnTakerFindItem()) {
            to(S_OPENING, frame);
            return;
        }
        if (pressNow) hold(kKeyDown);
        return;
    case S_OPENING:
        if (mnTakerWork) {
            gOpenFrame = frame;
            v->cursorAtOpen = mnTakerWork->cursor;
            v->firstRow = mnTakerWork->firstRow;
            v->slotsBefore[0] = mnTakerSlots[0];
            v->slotsBefore[1] = mnTakerSlots[1];
            to(S_IN_MENU, frame);
            return;
        }
        if (pressNow) hold(kKeyCross);
        return;
    case S_IN_MENU: {
        if (!mnTakerWork) {
            v->closed = true;
            v->menuFrames = frame - gOpenFrame;
            v->slotsAfter[0] = mnTakerSlots[0];
            v->slotsAfter[1] = mnTakerSlots[1];
            std::copy(std::begin(mtTeamBlock[0].takers), std::end(mtTeamBlock[0].takers), v->takersAfter.begin());
            v->pauseHeld = mnPauseWork && PauseFlags.state == 1;
            to(S_BACK_IN_PAUSE, frame);
            return;
        }
        const uint32_t since = frame - gOpenFrame;
        if (v->way.action == A_NEW_TAKER) {
            if (since == 0 || since % v->way.gap != 0) return;
            const int row = mnTakerWork->cursor;
            bool taken = row == v->cursorAtOpen || !mnTakerMayKick(0, row);
            for (int s : slotsOf(v->situation)) taken = taken || v->takersBefore[size_t(s)] == row;
            if (taken) {
                hold(kKeyDown);
            } else {
                v->chosen = row;
                hold(kKeyCross);
            }
            v->presses++;
            return;
        }
        const std::vector<uint8_t> keys = keysOf(v->way.action);
        if (since % v->way.gap == 0 && since / v->way.gap >= 1 && since / v->way.gap <= keys.size()) {
            const uint8_t key = keys[since / v->way.gap - 1];
            if (key == kKeyCross) v->chosen = mnTakerWork->cursor;
            hold(key);
            v->presses++;
        }
        return;
    }
    case S_BACK_IN_PAUSE:
        if (!mnPauseWork) {
            to(S_RESUMING, frame);
            return;
        }
        if (pressNow) hold(kKeyStart);
        return;
    case S_RESUMING:
        if (PauseFlags.state == 0) {
            v->resumed = true;
            to(S_PLAYING, frame);
        }
        return;
    case S_STUCK:
        return;
    }
}

}  // namespace whole
}  // namespace

namespace {
namespace whole {

struct Played {
    uint32_t variant = 0;
    int code = -1;
    std::string err, stuck, stop;
    bool ended = false;
    int32_t resultCode = -1;
    uint32_t resultScreens = 0;
    std::vector<Visit> visits;
};

// One whole keyboard match of the script's variant, from the boot to the
// main menu after full time.
Played playVariant(uint32_t variant) {
    gVariant = variant;
    gStep = S_PLAYING;
    gStepFrame = gOpenFrame = gMatchStart = 0;
    gVisits.clear();
    gSetPieceVisited = gMatchEnded = gWasInMatch = gNewTakerAsked = false;
    gStuck.clear();
    Played p;
    p.variant = variant;
    // The boot and a match of about 23000 frames with its pauses.
    p.code = c9KeyboardMatch(gKeys, whole::play, 60000, p.err);
    p.stuck = gStuck;
    p.ended = gMatchEnded;
    p.stop = "situation " + std::to_string(int(mtSituationNow())) + " step " + std::to_string(int(mtSituationStepNow()));
    p.resultCode = mnResult.code;
    p.resultScreens = hudResultView.timesBuilt;
    p.visits = gVisits;
    return p;
}

bool choosesANewTaker(const Played& p) {
    return std::any_of(p.visits.begin(), p.visits.end(), [](const Visit& v) { return v.way.action == A_NEW_TAKER; });
}

}  // namespace whole
}  // namespace

TEST(TakerScene, PausesAtTheSidesSetPiecesOpenTheTakerMenuAndTheMatchPlaysToFullTime) {
    C9_LONG_CLAIM();
    using namespace whole;
    // The keyboard's side has a corner, a penalty or a free kick within
    // reach of goal in few matches (3 of variants 0-11, the first 9); the
    // first variant from 9 whose match has one is played. Every match played
    // on the way is claimed too.
    constexpr uint32_t kFirstVariant = 9, kLastVariant = 40;
    std::vector<Played> passed;
    const auto found = firstSeedWith(kFirstVariant, kLastVariant, [&](uint32_t variant) {
        Played p = playVariant(variant);
        if (!choosesANewTaker(p)) passed.push_back(p);
        return p;
    }, choosesANewTaker);
    for (const Played& p : passed) {
        SCOPED_TRACE("variant " + std::to_string(p.variant) + " (no set piece keeping a taker)");
        EXPECT_EQ(p.code, 0);
        EXPECT_EQ(p.err, "");
        EXPECT_EQ(p.stuck, "");
        EXPECT_TRUE(p.ended) << "stopped in " << p.stop;
        EXPECT_EQ(p.resultCode, 1);
    }
    ASSERT_TRUE(found.found()) << "no set piece keeping a taker for the keyboard's side: " << found.none();
    const Played& p = found.results[0];
    SCOPED_TRACE("the script's variant: " + found.trace());
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(p.err, "");
    ASSERT_EQ(p.stuck, "");
    ASSERT_TRUE(p.ended) << "stopped in " << p.stop << " after " << p.visits.size() << " visits";
    EXPECT_EQ(p.resultCode, 1) << "after full time the result flow ended with result code 1";
    EXPECT_EQ(p.resultScreens, 2u) << "half-time and full time showed the result screen";
    const std::vector<Visit>& visits = p.visits;
    // The new taker: the one slot of the situation that changed holds him.
    const auto asked = std::find_if(visits.begin(), visits.end(), [](const Visit& v) { return v.way.action == A_NEW_TAKER; });
    ASSERT_NE(asked, visits.end());
    {
        const Visit& v = *asked;
        SCOPED_TRACE("the new taker's visit, situation " + std::to_string(int(v.situation)));
        EXPECT_TRUE(v.keepsTaker);
        ASSERT_TRUE(v.closed) << "the Cross on the new taker closed the menu";
        ASSERT_GE(v.chosen, 0);
        EXPECT_NE(v.chosen, v.cursorAtOpen);
        EXPECT_EQ(v.slotsAfter[0], v.chosen) << "the menu's first taker";
        const std::vector<int> may = slotsOf(v.situation);
        int changed = -1, changes = 0;
        for (size_t s = 0; s < v.takersBefore.size(); s++)
            if (v.takersAfter[s] != v.takersBefore[s]) {
                changed = int(s);
                changes++;
            }
        ASSERT_EQ(changes, 1) << "one of the side's taker slots took the new taker";
        EXPECT_NE(std::find(may.begin(), may.end(), changed), may.end()) << "taker slot " << changed;
        EXPECT_EQ(v.takersAfter[size_t(changed)], v.chosen) << "the new taker is in the side's slot";
    }
    for (size_t i = 0; i < visits.size(); i++) {
        const Visit& v = visits[i];
        SCOPED_TRACE("visit " + std::to_string(i) + ", situation " + std::to_string(int(v.situation)) + ", gap " +
                     std::to_string(v.way.gap) + ", action " + std::to_string(int(v.way.action)));
        EXPECT_TRUE(v.closed);
        EXPECT_TRUE(v.pauseHeld) << "the pause menu stays, and the pause, while the taker menu closes";
        EXPECT_TRUE(v.resumed);
        EXPECT_EQ(v.firstRow, v.situation == MN_SIT_THROW_IN ? 1 : 0) << "the goalkeeper's row";
        // The last press and the fade-out of four steps of 64 close the menu.
        const size_t presses = v.way.action == A_NEW_TAKER ? size_t(v.presses) : keysOf(v.way.action).size();
        EXPECT_LE(v.menuFrames, v.way.gap * presses + 6);
        if (v.way.action == A_CANCEL) {
            EXPECT_EQ(v.slotsAfter[0], v.slotsBefore[0]) << "cancel keeps the taker";
            EXPECT_EQ(v.takersAfter, v.takersBefore);
            continue;
        }
        ASSERT_GE(v.chosen, v.firstRow);
        const bool moved = v.way.action != A_DECIDE_SAME;
        if (moved) {
            EXPECT_NE(v.chosen, v.cursorAtOpen) << "the cursor moved to another player";
        } else {
            EXPECT_EQ(v.chosen, v.cursorAtOpen);
        }
        EXPECT_EQ(v.slotsAfter[0], v.chosen) << "the menu's first taker";
        const std::vector<int> may = slotsOf(v.situation);
        int changes = 0;
        for (size_t s = 0; s < v.takersBefore.size(); s++) {
            if (v.takersAfter[s] == v.takersBefore[s]) continue;
            changes++;
            EXPECT_NE(std::find(may.begin(), may.end(), int(s)), may.end()) << "taker slot " << s << " changed";
            EXPECT_EQ(v.takersAfter[s], v.chosen) << "the new taker is in the side's slots";
        }
        EXPECT_LE(changes, 1);
        // A corner and a penalty always keep their taker: a choice of
        // another player than the one in the slot changes it.
        if ((v.situation == MN_SIT_CORNER || v.situation == MN_SIT_PENALTY) && moved) {
            const bool wasAlready = std::any_of(may.begin(), may.end(), [&](int s) {
                return v.takersBefore[size_t(s)] == v.chosen;
            });
            if (!wasAlready) {
                EXPECT_EQ(changes, 1);
            }
        }
    }
}
