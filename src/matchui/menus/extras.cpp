// The extras runner, the credits roll and the saved replay's load.
#include "matchui/menus/extras.h"

#include <cstdio>

#include "database/team.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/support.h"
#include "matchui/menus/tour.h"
#include "matchui/menus/trophyroom.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "sound/sound.h"
#include "ui/header.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/text.h"
#include "ui/textpack.h"

// Every screen here is a state machine called repeatedly: a call does a little work, keeps its
// place in a global and answers 0 until it has finished. mmExtrasRunner takes the chosen item from
// matchSubItem, covers or fades the screen, then polls that item's screen until it ends. It
// answers 1 after restarting the main menu, or 2 when a loaded replay goes on to the match. The
// credits roll moves text blocks up the screen through mmCreditsWork and a small pool of text
// objects. The replay load runs the pending save operation and checks the setup it left before
// accepting it.
uint8_t mmExtrasState;
// Copied from matchSubItem in EX_0_START, so the later states keep to one item even if the menu's
// variable changes.
uint8_t mmExtrasItem;
CreditsWork mmCreditsWork;
// Counts loaded replays turned down by mmReplaySetupRefusal; a load that found no replay does not
// count.
uint32_t mmReplayRefusals;

// Sequence: text parts; each block's anchor is its sequence + 1.
const CreditsBlock mmCreditsBlocks[MM_CREDITS_BLOCKS] = {
    {1, 0, 10},    {2, 11, 15},   {3, 16, 25},   {12, 114, 118}, {13, 119, 125}, {4, 26, 34},   {5, 35, 44},
    {6, 45, 58},   {7, 59, 65},   {8, 66, 73},   {14, 126, 129}, {15, 130, 134}, {16, 135, 140}, {17, 141, 156},
    {18, 157, 163}, {19, 164, 170}, {9, 74, 93},  {20, 171, 179}, {11, 103, 113}, {21, 180, 187}, {22, 188, 204},
    {23, 205, 229}, {24, 230, 244}, {25, 245, 248}, {26, 249, 254}, {27, 255, 266}, {29, 271, 277}, {30, 278, 280},
    {31, 281, 285}, {32, 286, 287}, {35, 292, 308},
};

namespace {
// The replay word is only read, on entry. The options word is written when a replay load ends
// without a match.
constexpr uint32_t kGameWordOptions = 6, kGameWordReplay = 10;
constexpr int kGuideClosed = 27, kGuideList = 2;
constexpr uint8_t kFadeEightFrames = 32;  // 255 in eight frames
constexpr uint32_t kHelpOff = 0;

// --- the credits roll ---

enum : uint8_t { CR_0_LOAD = 0, CR_1_BUILD = 1, CR_2_FADE_IN = 2, CR_3_ROLL = 3, CR_4_END = 4 };
constexpr int kRollLines = 32;  // text lines that fit on the screen at once, and more
constexpr int kCrossFadeAlphaStep = 6;
constexpr int kCrossFadeFull = 255;
// The blocks whose start brings in backdrops 1, 2 and 3.
struct CrossFadeAt {
    uint8_t sequence;
    int8_t backdrop;
};
// Matched by a block's sequence number, not by its place in mmCreditsBlocks: sequence 16 stands at
// index 12 there.
constexpr CrossFadeAt kCrossFades[] = {{16, 1}, {23, 2}, {29, 3}};
constexpr float kFirstTop = -60.0f;  // the first block's place under the frame
constexpr int kCreditsFont = 25;
constexpr float kLineLeft = -256.0f, kLineWidth = 512.0f;  // each line centred across the screen
constexpr uint8_t kWhite[4] = {240, 240, 245, 255};
constexpr uint8_t kHeadingColour[4] = {255, 210, 60, 255};

// Created on first use and kept until linesFree. An entry belongs to no particular part: linesDraw
// hands them out afresh from index 0 on each call.
Text2D* gLines[kRollLines];

FileId creditsPack() { return mnLangFileId(MM_CREDITS_LANG_FILE); }

void linesFree() {
    for (Text2D*& t : gLines) {
        if (t) sprTextDestroy(t);
        t = nullptr;
    }
}

// Every shown part on screen takes one of the lines; the rest are hidden.
void linesDraw() {
    const CreditsWork& w = mmCreditsWork;
    int used = 0;
    for (int b = 0; b < MM_CREDITS_BLOCKS; b++) {
        if (!w.live[b]) continue;
        const CreditsBlock& block = mmCreditsBlocks[b];
        for (int part = block.firstPart; part <= block.lastPart; part++) {
            // y grows downwards from the screen's centre. The block's top is the place of its
            // first part, so in the block of parts 11 to 15, part 13 stands two line heights below
            // it.
            const float y = w.top[b] + MM_CREDITS_LINE * float(part - block.firstPart);
            // A line is kept until it is a full line height above the top edge, so it slides out
            // instead of vanishing. Once the pool is used up, further parts are skipped.
            if (y < -MM_SCREEN_HALF_H - MM_CREDITS_LINE || y > MM_SCREEN_HALF_H || used >= kRollLines) continue;
            const char* s = sprTextGet(TextId(MM_CREDITS_TEXT_FIRST + uint32_t(part)));
            // The entry counts as used even if the creation below fails. It then stays null and is
            // tried again on the next draw.
            Text2D*& t = gLines[used++];
            if (!t) {
                const float at[3] = {kLineLeft, y, 1000.0f};
                t = sprTextCreateAt(kCreditsFont, at, s ? s : "");
                if (!t) continue;
                sprTextSetBox(t, kLineWidth, MM_CREDITS_LINE);
                sprTextSetAlignH(t, TEXT_ALIGN_CENTRE);
            } else {
                sprTextSetString(t, s ? s : "");
            }
            // Each block's first part is its heading.
            sprTextSetColour(t, part == block.firstPart ? kHeadingColour : kWhite);
            sprTextSetPosition(t, kLineLeft, y);
            sprTextSetVisible(t, 1);
        }
    }
    // Entries used by an earlier, fuller draw would otherwise leave their old text standing on the
    // screen.
    for (int i = used; i < kRollLines; i++)
        if (gLines[i]) sprTextSetVisible(gLines[i], 0);
}

// Only arms the fade, and a sequence without an entry in kCrossFades changes nothing.
// crossFadeStep does the blending from the same call of rollStep on.
void crossFadeStart(uint8_t sequence) {
    for (const CrossFadeAt& c : kCrossFades) {
        if (c.sequence != sequence) continue;
        mmCreditsWork.crossFade = c.backdrop;
        mmCreditsWork.crossAlpha = 0;
    }
}

void crossFadeStep() {
    CreditsWork& w = mmCreditsWork;
    // A negative crossFade means that no fade is running; 0 or more is the backdrop coming in.
    if (w.crossFade < 0) return;
    // The sum is clamped because 255 is not a multiple of 6: 42 steps reach 252 and the 43rd gives
    // 255, which the test for the end relies on.
    w.crossAlpha = int16_t(w.crossAlpha + kCrossFadeAlphaStep > kCrossFadeFull ? kCrossFadeFull
                                                                                : w.crossAlpha + kCrossFadeAlphaStep);
    if (w.crossAlpha < kCrossFadeFull) return;
    w.backdrop = w.crossFade;  // the previous backdrop is hidden under it
    w.crossFade = -1;
}

// One frame of the roll: 1 once the last block has left the top.
int rollStep() {
    CreditsWork& w = mmCreditsWork;
    for (int b = 0; b < MM_CREDITS_BLOCKS; b++) {
        if (!w.live[b]) continue;
        w.top[b] -= MM_CREDITS_SPEED;
        // The top must be more than the block's whole height above the upper edge, so its last
        // line has left too before the block is dropped.
        if (w.top[b] >= -MM_SCREEN_HALF_H - mmCreditsBlockHeight(b)) continue;
        w.live[b] = 0;
        if (b == MM_CREDITS_BLOCKS - 1) return 1;
    }
    const int last = w.lastStarted;
    // The next block starts when the bottom of the newest one has risen above the screen's lower
    // edge. Blocks follow in table order, so sequence 12 comes after sequence 3.
    if (last >= 0 && last < MM_CREDITS_BLOCKS - 1 && w.live[last] &&
        w.top[last] < MM_SCREEN_HALF_H - mmCreditsBlockHeight(last)) {
        const int next = last + 1;
        w.top[next] = w.top[last] + mmCreditsBlockHeight(last) + MM_CREDITS_BLOCK_GAP;
        w.live[next] = 1;
        w.lastStarted = int8_t(next);
        crossFadeStart(mmCreditsBlocks[next].sequence);
    }
    crossFadeStep();
    return 0;
}

bool creditsLeftByPad() {
    // Pad 0 alone can leave the roll, and the value must equal one of the two commands exactly.
    // Both leave in the same way and differ only in the sound.
    const uint32_t b = mdslButton[0];
    if (b != MDSL_CONFIRM && b != MDSL_BACK) return false;
    SD_call(b == MDSL_CONFIRM ? MM_SOUND_CONFIRM : MM_SOUND_BACK);
    return true;
}
}  // namespace

float mmCreditsBlockHeight(int block) {
    if (block < 0 || block >= MM_CREDITS_BLOCKS) return 0.0f;
    const CreditsBlock& b = mmCreditsBlocks[block];
    // Both ends of the range count: parts 11 to 15 make five lines.
    return MM_CREDITS_LINE * float(b.lastPart - b.firstPart + 1);
}

int mmCreditsRoll() {
    CreditsWork& w = mmCreditsWork;
    switch (w.state) {
        case CR_0_LOAD:
            // The step keeps the pack from being requested again on every call of the wait. The
            // closing state uses the same field and expects 0, so it is cleared before moving on.
            if (w.step == 0) {
                sprResPackLoad(creditsPack());
                w.step = 1;
            }
            if (!fileQueuesIdle()) return 0;
            w.step = 0;
            w.state = CR_1_BUILD;
            return 0;
        case CR_1_BUILD:
            for (int b = 0; b < MM_CREDITS_BLOCKS; b++) {
                w.live[b] = 0;
                w.top[b] = 0.0f;
            }
            // The first block is started by hand, since rollStep only starts a block after one
            // that is already live.
            w.live[0] = 1;
            w.top[0] = kFirstTop;
            w.lastStarted = 0;
            mmSetBackdrop(MM_BACKDROP_1_MAIN);  // the roll's own backdrops are plain colours under it
            w.crossFade = -1;
            w.crossAlpha = 0;
            w.backdrop = 0;
            linesDraw();
            w.state = CR_2_FADE_IN;
            return 0;
        case CR_2_FADE_IN:
            linesDraw();
            if (creditsLeftByPad()) {
                w.state = CR_4_END;
                return 0;
            }
            if (sysFade(0, kFadeEightFrames) != 1) return 0;
            w.musicOn = 0;
            w.state = CR_3_ROLL;
            return 0;
        case CR_3_ROLL:
            // The music comes in once the stream player has let the menu's go.
            if (!w.musicOn && sndIsStreamIdle(MM_TRACK_300)) {
                SD_call(MM_CREDITS_MUSIC);
                w.musicOn = 1;
            }
            // A press skips rollStep for that call. The lines are drawn after the move so that
            // they show the new places.
            if (creditsLeftByPad() || rollStep()) w.state = CR_4_END;
            linesDraw();
            return 0;
        // The closing steps run in order and fall through to the next within one call when there
        // is nothing to wait for. Reached from the fade-in as well, where the credits music has
        // not been started.
        default:
            if (w.step == 0) {
                SD_stop(MM_CREDITS_MUSIC);
                w.step = 1;
            }
            if (w.step == 1) {
                if (sysFade(1, kFadeEightFrames) != 1) return 0;
                // Done only after the fade has finished, so the text stays on the screen, standing
                // still, while it darkens.
                linesFree();
                for (uint8_t& l : w.live) l = 0;
                w.step = 2;
            }
            // The extras music is not started until the stream has let the credits track go, just
            // as the roll waits for MM_TRACK_300 before its own music.
            if (!sndIsStreamIdle(MM_CREDITS_MUSIC)) return 0;
            mmSetButtonGuide(kGuideList);
            mmSetHelpLine(kHelpOff);
            sprResPackUnload(creditsPack());
            SD_call(MM_EXTRAS_MUSIC);
            w.step = 0;
            w.state = CR_0_LOAD;
            return 1;
    }
}

// --- the saved replay ---

namespace {
constexpr uint32_t kReplayLoadOp = 7;
constexpr int kReplayLoaded = 2;
constexpr uint8_t kStadiumRecords = 35, kBalls = 8, kWeathers = 3;
constexpr uint8_t kSide0Bytes = 4, kSide1Bytes = 3;
uint8_t gReplayStep;
// A working copy, so that clearing the sides for the replay is not done on mmPadSides directly.
PadSideRecord gReplaySides[MM_PADS];
}  // namespace

// Returns the first reason found, as a constant string the caller must not free, or null when
// every check passes. The limits are counts, so stadium 34 passes and 35 is refused. It reads the
// global setup, so it has to run after the load.
const char* mmReplaySetupRefusal() {
    const MatchSetupRecord& s = mtMatchSetup;
    if (s.teamId[0] >= DB_TEAMS || s.teamId[1] >= DB_TEAMS) return "a team id past the database";
    if (s.stadium >= kStadiumRecords) return "a stadium past the stadiums";
    if (mtSetupBall >= kBalls) return "a ball past the balls";
    if (mtSetupWeather >= kWeathers) return "a weather past the weathers";
    if (s.night > 1 || s.winterMonth > 1) return "a time of day or season past its two values";
    if (s.crowd[0] >= kSide0Bytes || s.crowd[1] >= kSide1Bytes) return "a side byte past its range";
    return nullptr;
}

uint32_t mmReplayStep() {
    switch (gReplayStep) {
        case 0:
            // Has to be set before step 1, whose mmRunPendingSave carries it out.
            mmPendingSaveOp = kReplayLoadOp;
            mmPadSideLoad(gReplaySides);
            for (PadSideRecord& r : gReplaySides) r.side = 0;
            gReplaySides[0].side = -1;  // 255: the replay's pads watch
            mmPadSidesToControl(gReplaySides);
            mmSetBackdrop(MM_BACKDROP_6_FADE);
            gReplayStep = 1;
            return 0;
        case 1: {
            // The save step answers 2 for a replay loaded, 1 for none.
            const int saved = mmRunPendingSave();
            if (saved == 0) return 0;
            if (saved == kReplayLoaded) {
                const char* why = mmReplaySetupRefusal();
                if (!why) {
                    // The step goes back to 0 on both ways out, so the next replay starts with a
                    // new load request.
                    gReplayStep = 0;
                    return 2;
                }
                // Bytes from a file that no match can be set up from: back to the menu.
                std::fprintf(stderr, "calvora9: saved replay refused: %s\n", why);
                mmReplayRefusals++;
                // Set at once, so the word no longer says replay while step 2 waits for the file
                // queues.
                mtGameModeWord = kGameWordOptions;
            }
            mmSetBackdrop(MM_BACKDROP_6_FADE);
            gReplayStep = 2;
            return 0;
        }
        default:
            if (!fileQueuesIdle()) return 0;
            gReplayStep = 0;
            return 1;
    }
}

// --- the runner ---

uint32_t mmExtrasRunner() {
    switch (mmExtrasState) {
        case EX_0_START:
            if (mtGameModeWord == kGameWordReplay) mmScreenResult = 2;
            mmExtrasItem = uint8_t(matchSubItem);
            mmExtrasState = EX_1_COVER;
            return 0;
        case EX_1_COVER:
            // Each item repeats its cover or fade call until it reports the end, and the lines
            // after it then run once.
            switch (mmExtrasItem) {
                case EX_ITEM_TROPHY_ROOM:
                case EX_ITEM_REPLAY:
                    if (!mnScreenCoverIn(mmBackdropCoverPicture())) return 0;
                    mmSetHelpLine(kHelpOff);
                    mmSetButtonGuide(kGuideClosed);
                    mmExtrasState = mmExtrasItem == EX_ITEM_TROPHY_ROOM ? EX_2_TROPHY_ROOM : EX_3_REPLAY;
                    return 0;
                case EX_ITEM_CREDITS:
                    if (sysFade(1, kFadeEightFrames) != 1) return 0;
                    SD_stop(MM_EXTRAS_MUSIC);
                    mnHeaderClose();
                    mmSetHelpLine(kHelpOff);
                    mmSetButtonGuide(kGuideClosed);
                    mmExtrasState = EX_5_CREDITS;
                    return 0;
                case EX_ITEM_TOUR:
                    if (!mnNowloadingOpen(0)) return 0;
                    mmSetHelpLine(kHelpOff);
                    mmSetButtonGuide(kGuideClosed);
                    // The backdrop is freed only after the loading picture has fully opened.
                    mmBackdropFree();
                    mmExtrasState = EX_4_TOUR;
                    return 0;
                // An item without a screen goes straight back to the menu through the restart
                // state.
                default: mmExtrasState = EX_7_RESTART; return 0;
            }
        case EX_2_TROPHY_ROOM:
            if (mmTrophyRoom() == 1) mmExtrasState = EX_7_RESTART;
            return 0;
        case EX_3_REPLAY: {
            const uint32_t r = mmReplayStep();
            if (r == 2) {
                // This way out skips mmMainMenuRestart: the main menu is sent on to the match
                // instead.
                mmMainMenuSubState = MM_MAIN_7_TO_MATCH;
                mmExtrasState = EX_0_START;
                return 2;
            }
            if (r == 1) {
                mmExtrasState = EX_7_RESTART;
                mtGameModeWord = kGameWordOptions;
            }
            return 0;
        }
        // The tour gets the state's address and moves the runner on by itself; its return value is
        // not used here.
        case EX_4_TOUR: mmStadiumTour(&mmExtrasState); return 0;
        case EX_5_CREDITS:
            if (mmCreditsRoll() == 1) mmExtrasState = EX_7_RESTART;
            return 0;
        default:
            mmMainMenuRestart();
            mmExtrasState = EX_0_START;
            return 1;
    }
}

void mmExtrasReset() {
    mmExtrasState = EX_0_START;
    mmExtrasItem = 0;
    for (Text2D*& t : gLines) t = nullptr;
    mmCreditsWork = CreditsWork{};
    // Must be -1, because crossFadeStep would take 0 for a running fade to backdrop 0.
    mmCreditsWork.crossFade = -1;
    gReplayStep = 0;
    mmReplayRefusals = 0;
}
