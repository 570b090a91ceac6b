// The matchday's other results in a competition: a one-line ticker that
// runs across the post-match menu (held left or right it runs faster or
// back), from the fixture block the competition keeps.
#pragma once
#include <cstdint>

#include "matchui/result/screenwidgets.h"
#include "ui/textpack.h"

struct Widget2D;
struct TaskRecord;
struct RoundFixtureBlock;

constexpr int HUD_ROUND_FIXTURES = 9;
constexpr float HUD_TICKER_SCREEN = 512.0f;  ///< the picture's width the line runs across
constexpr float HUD_TICKER_GAP = 40.0f;      ///< between two fixtures
constexpr float HUD_TICKER_SPEED = 2.0f;     ///< units a frame
constexpr float HUD_TICKER_BOOST = 4.0f;     ///< held left adds it, held right takes it away
constexpr int HUD_TICKER_HANDLES = 16;       ///< left and right on each of the eight pads

struct RoundTickerItem {
    Widget2D* label;
    uint16_t x;      ///< from the line's start
    uint16_t width;
};
struct RoundTicker {
    WidgetHolder widgets;
    RoundTickerItem items[HUD_ROUND_FIXTURES];
    float position;   ///< the line's start, wrapping in -total .. 0
    float leftBoost;
    float rightBoost;
    uint16_t total;   ///< the line's length with its gaps, or the wrap distance
    uint16_t count;   ///< the fixtures shown
    TaskRecord* task;
    int32_t handles[HUD_TICKER_HANDLES];
};

// The fixture's period and whether it is still to be played.
struct RoundFixtureState {
    int period;
    int notPlayed;
};
struct RoundScore {
    int home, away;
};

int hudRoundActive();
int hudRoundFixtureCount();
int hudRoundManyFixtures();
RoundFixtureState hudRoundFixtureState(uint8_t state);
RoundScore hudRoundFixtureScore(int period, int fixture);
// A fixture as the matchday page shows it: the teams, the middle label
// (not played, or the score's separator by the period), the scores and the
// winner, coloured once a period past the first has been played.
struct RoundRow {
    uint16_t home, away;
    uint8_t notPlayed;
    int8_t winner;  ///< 0 home, 1 away, -1 neither
    RoundScore score;
    TextId middle;
};
// The n-th fixture of the list (empty ones skipped); 0 when there is none.
int hudRoundRowMake(int n, RoundRow* out);
// The ticker line of a fixture, colour escapes included; the length written.
int hudRoundFixtureText(int fixture, char* out, int size);
void hudRoundTickerBuild(RoundTicker* ticker, const float rect[4]);
void hudRoundTickerScroll(RoundTicker* ticker);  // one frame of the running line
void hudRoundTickerFree(RoundTicker* ticker);
void hudRoundTickerReset();  // tests: no ticker holds keys
