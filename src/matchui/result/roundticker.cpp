/*
 * Turns a competition's other fixtures into table rows and into a one-line ticker that runs across
 * the screen. Both read one fixture block through block(), which yields null outside a suitable
 * competition, so the readers give empty results there. hudRoundTickerBuild makes the labels,
 * starts a task and registers keys; the task then calls hudRoundTickerScroll, and boostKey leaves
 * a speed change for the next call. The RoundTicker must stay at one address until
 * hudRoundTickerFree, because the task and gTickers hold pointers to it.
 */
#include "matchui/result/roundticker.h"

#include <cstdio>
#include <cstring>

#include "database/team.h"
#include "match/core/match.h"
#include "matchui/menupages.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "matchui/result/stats.h"
#include "modes/competition/competition.h"
#include "runtime/task.h"
#include "ui/padev.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

constexpr uint16_t kEmptyFixture = 65535;
constexpr uint8_t kNoScore = 255;
constexpr uint8_t kStateNotPlayed = 1;
constexpr int kLastScoredPeriod = 3;  ///< extra time's second half; a shoot-out shows 0 - 0
// The game modes and competition types that play a matchday alongside.
constexpr uint32_t kModes[] = {1, 4, 14};
constexpr int kTypes[] = {11, 13, 15, 18, 20, 22, 24, 26, 28, 32};
constexpr TextId kNotPlayedText = 0xa0030, kDashText = 0x6c001d, kFirstHalfText = 0xa0012;
constexpr int kFont = 23;
constexpr float kLineHeight = 20.0f;
constexpr int kPads = 8;
// Colour escapes (red, green, blue, alpha of 0..128).
constexpr const char* kWinner = "\x11" "c86131380";
// Both literals are split after \x11 because a hex escape takes in every hex digit that follows,
// and the letter c is one.
constexpr const char* kPlain = "\x11" "c00000080";

// The tickers whose keys are registered: a handler's argument is the slot.
constexpr int kTickers = 2;
// boostKey looks the ticker up here at each key event, so a cleared slot makes a late event do
// nothing.
RoundTicker* gTickers[kTickers];

const RoundFixtureBlock* block() { return hudRoundActive() ? cmpGetRoundFixtures() : nullptr; }

const char* text(TextId id) {
    const char* s = sprTextGet(id);
    return s ? s : "";
}
const char* teamName(uint16_t team) {
    const char* s = dbGetTeamName(team, 0, 0);
    return s ? s : "";
}

// Left gives 4 and right -4, so with the base speed of 2 the line moves on 6 units a frame or runs
// 2 back. The boosts are assigned, not added, so two pads holding left are no faster than one. The
// key is passed on in every case, leaving it to other handlers.
int32_t boostKey(PadEvKey key, uint32_t slot, int32_t) {
    if (slot >= uint32_t(kTickers) || !gTickers[slot]) return PADEV_PASS;
    const int button = int(key % PADEV_BUTTONS);
    if (button == PADEV_LEFT) gTickers[slot]->leftBoost = HUD_TICKER_BOOST;
    if (button == PADEV_RIGHT) gTickers[slot]->rightBoost = -HUD_TICKER_BOOST;
    return PADEV_PASS;
}

int32_t tickerTaskInit(void*, uint32_t, TaskRecord*) { return 1; }  // straight on to the scrolling
int32_t tickerTaskMain(void* work) {
    RoundTicker* t = *static_cast<RoundTicker**>(work);
    hudRoundTickerScroll(t);
    return 0;
}
int32_t tickerTaskExit(void*) { return 0; }

void keysOn(RoundTicker* t) {
    int slot = 0;
    while (slot < kTickers && gTickers[slot]) slot++;
    // With both slots taken the ticker still runs, but without keys and with its handles left at
    // 0.
    if (slot == kTickers) return;
    gTickers[slot] = t;
    int n = 0;
    bool any = false;
    for (int pad = 0; pad < kPads; pad++) {
        if (hudPadSide(pad) < 0) continue;
        any = true;
        t->handles[n++] = mnPadEvSetRaw(pad, PADEV_LEFT, PADEV_HOLD, boostKey, uint32_t(slot));
        t->handles[n++] = mnPadEvSetRaw(pad, PADEV_RIGHT, PADEV_HOLD, boostKey, uint32_t(slot));
    }
    if (!any) {
        t->handles[0] = mnPadEvSetRaw(0, PADEV_LEFT, PADEV_HOLD, boostKey, uint32_t(slot));
        t->handles[1] = mnPadEvSetRaw(0, PADEV_RIGHT, PADEV_HOLD, boostKey, uint32_t(slot));
    }
}

}  // namespace

int hudRoundActive() {
    bool mode = false;
    for (uint32_t m : kModes) mode = mode || mtGameModeWord == m;
    if (!mode) return 0;
    const int type = cmpGetCompType();
    bool typed = false;
    for (int t : kTypes) typed = typed || type == t;
    return typed && cmpHasTeamRecord() ? 1 : 0;
}

int hudRoundFixtureCount() {
    const RoundFixtureBlock* b = block();
    if (!b) return 0;
    int n = 0;
    for (const auto& f : b->teams)
        if (f[0] != kEmptyFixture) n++;
    return n;
}

uint8_t* hudLastMatchStore() { return cmpGetLastMatchStore(); }

int hudResultHasCompetitionPage() {
    return !ResultState.competitionResult && hudIsFinalResult() && cmpHasPostMatchPage() == 1 ? 1 : 0;
}

int hudRoundManyFixtures() { return hudRoundFixtureCount() >= 5 ? 1 : 0; }

RoundFixtureState hudRoundFixtureState(uint8_t state) {
    RoundFixtureState s{int(mtPeriod), state == kStateNotPlayed ? 1 : 0};
    // The set-up's byte 6 at 1 shows every fixture as played, the unplayed
    // ones with the score they stand at after extra time.
    if (mtMatchSetup.night == 1) {
        s.notPlayed = 0;
        if (state == 0) s.period = kLastScoredPeriod;
    }
    return s;
}

// Adds up the goals by period: scoreA counts from period 0, scoreB from period 1. A pair whose
// first byte is 255 is left out. With scoreA 1-0 and scoreB 2-2, period 0 gives 1-0 and periods 1
// to 3 give 3-2; a period above 3 gives 0-0.
RoundScore hudRoundFixtureScore(int period, int fixture) {
    RoundScore s{0, 0};
    const RoundFixtureBlock* b = block();
    if (!b || fixture < 0 || fixture >= HUD_ROUND_FIXTURES || period < 0 || period > kLastScoredPeriod) return s;
    const uint8_t* a = b->scoreA[fixture];
    const uint8_t* c = b->scoreB[fixture];
    if (a[0] < kNoScore) s.home += a[0], s.away += a[1];
    if (period > 0 && c[0] < kNoScore) s.home += c[0], s.away += c[1];
    return s;
}

int hudRoundRowMake(int n, RoundRow* out) {
    if (!out) return 0;
    *out = RoundRow{};
    out->winner = -1;
    const RoundFixtureBlock* b = block();
    if (!b || n < 0) return 0;
    int f = 0;
    // ++seen runs only for a used entry, so n counts used fixtures while f stays the raw index. If
    // entry 0 is empty and 1 and 2 are used, n = 1 stops at f = 2.
    for (int seen = -1; f < HUD_ROUND_FIXTURES; f++)
        if (b->teams[f][0] != kEmptyFixture && ++seen == n) break;
    if (f == HUD_ROUND_FIXTURES) return 0;
    const RoundFixtureState st = hudRoundFixtureState(b->state[f]);
    out->home = b->teams[f][0];
    out->away = b->teams[f][1];
    out->notPlayed = uint8_t(st.notPlayed);
    if (st.notPlayed) {
        out->middle = kNotPlayedText;
        return 1;
    }
    out->score = hudRoundFixtureScore(st.period, f);
    out->middle = st.period > 0 ? kDashText : kFirstHalfText;
    if (st.period > 0 && out->score.home != out->score.away) out->winner = int8_t(out->score.home > out->score.away ? 0 : 1);
    return 1;
}

// The fixture here is the raw index into the block, not the n-th used one that hudRoundRowMake
// takes.
int hudRoundFixtureText(int fixture, char* out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = 0;
    const RoundFixtureBlock* b = block();
    if (!b || fixture < 0 || fixture >= HUD_ROUND_FIXTURES) return 0;
    const uint16_t home = b->teams[fixture][0], away = b->teams[fixture][1];
    if (home == kEmptyFixture) return 0;
    const RoundFixtureState st = hudRoundFixtureState(b->state[fixture]);
    char h[96], m[48], a[96];
    const char* hc = kPlain;
    const char* ac = kPlain;
    if (st.notPlayed) {
        std::snprintf(h, sizeof h, "%s", teamName(home));
        std::snprintf(m, sizeof m, " (%s) ", text(kNotPlayedText));
        std::snprintf(a, sizeof a, "%s", teamName(away));
    } else {
        const RoundScore s = hudRoundFixtureScore(st.period, fixture);
        std::snprintf(h, sizeof h, "%s %d ", teamName(home), s.home);
        std::snprintf(m, sizeof m, " %s ", text(st.period > 0 ? kDashText : kFirstHalfText));
        std::snprintf(a, sizeof a, "%d %s ", s.away, teamName(away));
        if (st.period > 0 && s.home != s.away) (s.home > s.away ? hc : ac) = kWinner;
    }
    const int n = std::snprintf(out, size_t(size), "%s%s%s%s%s%s", hc, h, kPlain, m, ac, a);
    // snprintf returns the length it wanted, so a cut line is reported as what fits: 30 wanted in
    // a buffer of 10 gives 9.
    return n < 0 ? 0 : n < size ? n : size - 1;
}

void hudRoundTickerBuild(RoundTicker* t, const float rect[4]) {
    // The old contents are overwritten, not released, so a running ticker must go through
    // hudRoundTickerFree before it is built again.
    if (!t || !rect) return;
    *t = RoundTicker{};
    const int count = hudRoundFixtureCount();
    if (!count) return;
    hudWidgetRootCreateFull(&t->widgets);
    const float at[4] = {hudScreenRects.centred[0], 0.0f, HUD_TICKER_SCREEN, rect[1] + kLineHeight};
    sprWidgetSetRect(t->widgets.panel, at, nullptr);
    uint32_t x = 0, widest = 0;
    int n = 0;
    const RoundFixtureBlock* b = block();
    for (int f = 0; f < HUD_ROUND_FIXTURES && n < count; f++) {
        if (b->teams[f][0] == kEmptyFixture) continue;
        char line[256];
        hudRoundFixtureText(f, line, int(sizeof line));
        const float r[4] = {0.0f, rect[1], HUD_TICKER_SCREEN, kLineHeight};
        RoundTickerItem& item = t->items[n++];
        item.label = hudLabelCreate(t->widgets.panel, kFont, r, 0, line);
        item.width = uint16_t(sprTextMeasureWidth(kFont, line));
        item.x = uint16_t(x);
        // The gap follows the last fixture too, so it also parts the line's end from its wrapped
        // start. Widths 100 and 150 give x of 0 and 140 and a total of 330, which starts at
        // position 91.
        x += item.width + uint32_t(HUD_TICKER_GAP);
        if (item.width > widest) widest = item.width;
    }
    t->count = uint16_t(n);
    t->total = uint16_t(x);
    if (x <= uint32_t(HUD_TICKER_SCREEN)) {
        t->position = (HUD_TICKER_SCREEN - float(x)) / 2.0f;  // a short line stands centred
    } else if (x < widest + uint32_t(HUD_TICKER_SCREEN)) {
        // A fixture has one label and can't stand at both edges at once. The wrap distance must
        // therefore be at least the screen plus the widest label, so that a label leaving on the
        // left comes back beyond the right edge: a line of 600 with a widest label of 200 wraps at
        // 712.
        t->total = uint16_t(widest + uint32_t(HUD_TICKER_SCREEN));
    }
    TaskRecord* task = taskCreate(tickerTaskInit, tickerTaskMain, tickerTaskExit, sizeof(RoundTicker*), 0, "RoundTicker");
    if (task) {
        *static_cast<RoundTicker**>(taskGetWork(task)) = t;
        taskAddUpdate(task);
    }
    t->task = task;
    keysOn(t);
    hudRoundTickerScroll(t);
}

void hudRoundTickerScroll(RoundTicker* t) {
    if (!t || !t->count) return;
    const float total = float(t->total);
    if (total > HUD_TICKER_SCREEN) {
        t->position -= t->leftBoost + t->rightBoost + HUD_TICKER_SPEED;
        // With a total of 712, -713 becomes -1; running back, 2 becomes -710. The jump doesn't
        // show, because labels off the left edge are moved by the same total below.
        if (t->position < -total) t->position += total;
        if (t->position > 0.0f) t->position -= total;
    }
    // A boost lasts for one call, so boostKey has to set it again while the key is held.
    t->leftBoost = t->rightBoost = 0.0f;
    for (int i = 0; i < t->count; i++) {
        RoundTickerItem& item = t->items[i];
        float x = float(item.x) + t->position;
        if (total > HUD_TICKER_SCREEN && x + float(item.width) < 0.0f) x += total;
        if (item.label) {
            const float r[4] = {x, item.label->rect[1], item.label->rect[2], item.label->rect[3]};
            sprWidgetSetRect(item.label, r, nullptr);
            sprWidgetSetVisible(item.label, x + float(item.width) > 0.0f && x < HUD_TICKER_SCREEN);
        }
    }
}

void hudRoundTickerFree(RoundTicker* t) {
    if (!t) return;
    if (t->widgets.root) sprWidgetSetVisible(t->widgets.root, 0);
    for (int32_t& h : t->handles) {
        if (h > 0) mnPadEvRemove(h);
        h = 0;
    }
    for (RoundTicker*& slot : gTickers)
        if (slot == t) slot = nullptr;
    // The task goes before the widgets, since its next run would otherwise move destroyed labels.
    if (t->task) taskDiscard(t->task);
    t->task = nullptr;
    if (t->widgets.root) sprWidgetDestroyRoot(t->widgets.root);
    t->widgets = WidgetHolder{};
    t->count = 0;
}

void hudRoundTickerReset() {
    for (RoundTicker*& slot : gTickers) slot = nullptr;
}
