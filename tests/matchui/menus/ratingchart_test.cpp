// The team rating chart over its generated layout: the axis fractions, the
// polygon reaching its target in five frames, the opposite pulses of the two
// teams, the line sprites' corners and a move of the whole chart.
#include "matchui/menus/ratingchart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/core/match.h"
#include "matchui/modes/setuproutines.h"
#include "runtime/memory.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t kChart = 0x10289;

class Chart : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        ASSERT_TRUE(c9MenuLayoutsRegister({kChart}));
        // Every roster slot reads the first player record: one player with
        // known abilities makes a team of eleven alike.
        saved5 = dbBlocks.block[5];
        std::memset(players, 0, sizeof players);
        dbBlocks.block[5] = reinterpret_cast<uint8_t*>(players);
        mtGameModeWord = 0;
    }
    void TearDown() override {
        mmRatingChartsReset();
        dbBlocks.block[5] = saved5;
    }
    // Fields of the one player: 7-bit value v counts 2v - 100.
    static void ability(int word, int bit, uint32_t v) { players[0].ab.w[word] |= v << bit; }
    static PlayerRecord players[2];
    uint8_t* saved5 = nullptr;
};
PlayerRecord Chart::players[2];

TEST(RatingChartFraction, RatingsFrom24To99SpanTheAxis) {
    struct Case {
        int8_t rating;
        float fraction;
    };
    const Case kCases[] = {{-20, 0}, {0, 0}, {24, 0}, {25, 1.0f / 75}, {54, 30.0f / 75}, {99, 1}, {100, 1}, {127, 1}};
    for (const Case& c : kCases) EXPECT_FLOAT_EQ(mmRatingChartFraction(c.rating), c.fraction) << int(c.rating);
}

TEST(RatingChartLine, CornersLieHalfAWidthEitherSideAndEqualEndsHide) {
    struct Case {
        float from[2], to[2], width;
    };
    const Case kCases[] = {{{0, 0}, {10, 0}, 2}, {{5, 5}, {5, 25}, 4}, {{-3, 4}, {3, -4}, 2}};
    for (const Case& c : kCases) {
        Sprite2D s{};
        mmLineSpriteSet(c.from, c.to, &s, c.width);
        EXPECT_EQ(s.visible, 1);
        float corners[16];
        sprGetCornerPositions(&s, corners);
        const float dx = c.from[0] - c.to[0], dy = c.from[1] - c.to[1];
        const float len = std::sqrt(dx * dx + dy * dy);
        const float ox = c.width * dy / len * 0.5f, oy = -c.width * dx / len * 0.5f;
        const float want[4][2] = {{c.to[0] + ox, c.to[1] + oy},
                                  {c.from[0] + ox, c.from[1] + oy},
                                  {c.to[0] - ox, c.to[1] - oy},
                                  {c.from[0] - ox, c.from[1] - oy}};
        for (int k = 0; k < 4; k++) {
            EXPECT_NEAR(corners[4 * k], want[k][0], 1e-4) << "corner " << k;
            EXPECT_NEAR(corners[4 * k + 1], want[k][1], 1e-4) << "corner " << k;
        }
        // The two long sides are the width apart.
        EXPECT_NEAR(std::hypot(corners[0] - corners[8], corners[1] - corners[9]), c.width, 1e-4);
    }
    Sprite2D s{};
    s.visible = 1;
    const float p[2] = {3, 3};
    mmLineSpriteSet(p, p, &s, 2);
    EXPECT_EQ(s.visible, 0);
}

TEST_F(Chart, APolygonReachesItsRatingsInFiveFramesAndTeamsWithoutRatingsCollapse) {
    // Rating byte 2 (axis 0 of the chart) from word 7: A 100 -> 100, B (3-bit) 7 -> 96: 98 x 1.2 -> 100.
    ability(7, 0, 100);
    ability(7, 10, 7);
    // Rating byte 0 (axis 4): A word 0 bits 16.., B word 4: both 75 -> 50, x 1.2 = 60.
    ability(0, 16, 75);
    ability(4, 0, 75);
    uint8_t r[5];
    mmTeamRatings(r, 5);
    EXPECT_EQ(r[2], 100);
    EXPECT_EQ(r[0], 60);
    RatingChart* c = mmRatingChartCreate();
    ASSERT_NE(c, nullptr);
    mmRatingChartSetTeam(c, 5, 0);
    const float f4 = mmRatingChartFraction(60);
    const float want0[2] = {c->vertex[0][0], c->vertex[0][1]};
    const float want4[2] = {c->centre[0] + (c->vertex[4][0] - c->centre[0]) * f4,
                            c->centre[1] + (c->vertex[4][1] - c->centre[1]) * f4};
    for (int i = 0; i < 2; i++) {
        EXPECT_FLOAT_EQ(c->target[0][0][i], want0[i]);
        EXPECT_NEAR(c->target[0][4][i], want4[i], 1e-4);
    }
    for (int frame = 1; frame <= 5; frame++) {
        mmRatingChartUpdate(c);
        const bool there = std::fabs(c->current[0][0][1] - want0[1]) < 1e-3f;
        EXPECT_EQ(there, frame == 5) << "frame " << frame;
    }
    for (int i = 0; i < 12; i++) mmRatingChartUpdate(c);
    EXPECT_NEAR(c->current[0][0][1], want0[1], 1e-4) << "held at the target, never past it";
    // The edit entry has no ratings: its polygon goes back to the centre.
    mmRatingChartSetTeam(c, 234, 0);
    for (int i = 0; i < 5; i++) mmRatingChartUpdate(c);
    for (int k = 0; k < MM_CHART_AXES; k++) EXPECT_NEAR(c->current[0][k][1], c->centre[1], 1e-3) << "axis " << k;
    // Index 2 is no team.
    mmRatingChartSetTeam(c, 5, 2);
    EXPECT_EQ(c->team[0], 234);
    EXPECT_EQ(c->team[1], MM_CHART_NO_TEAM);
    mmRatingChartFree(c);
}

TEST_F(Chart, TheTwoTeamsPulseInOppositePhaseOnlyWhileTheSecondIsShown) {
    RatingChart* c = mmRatingChartCreate();
    ASSERT_NE(c, nullptr);
    mmRatingChartUpdate(c);
    EXPECT_EQ(sprGetAlpha(c->sprites[0][0][1]), 128) << "one team: no pulse";
    mmRatingChartShowTeam(c, 1, 1);
    int lowest = 255, highest = 0, glowLow = 255, glowHigh = 0;
    for (int f = 0; f < 200; f++) {
        mmRatingChartUpdate(c);
        const int a0 = sprGetAlpha(c->sprites[0][2][1]), a1 = sprGetAlpha(c->sprites[1][2][1]);
        EXPECT_EQ(a0 + a1, 383) << "frame " << f;
        const int glow = sprGetAlpha(c->sprites[0][2][0]) + sprGetAlpha(c->sprites[1][2][0]);
        EXPECT_TRUE(glow == 96 || glow == 95) << "frame " << f << ": half steps truncate";
        lowest = std::min(lowest, a0);
        highest = std::max(highest, a0);
        glowLow = std::min(glowLow, int(sprGetAlpha(c->sprites[0][2][0])));
        glowHigh = std::max(glowHigh, int(sprGetAlpha(c->sprites[0][2][0])));
    }
    EXPECT_EQ(lowest, 128);
    EXPECT_EQ(highest, 255);
    EXPECT_EQ(glowLow, 32);
    EXPECT_EQ(glowHigh, 64);
    // The line alpha walks down in steps of 2 to 130 and then sits at 128.
    RatingChart* d = c;
    d->pulse = -1;
    d->lineAlpha = 134;
    d->glowAlpha = 50;
    mmRatingChartUpdate(d);
    EXPECT_EQ(sprGetAlpha(d->sprites[0][0][1]), 132);
    mmRatingChartUpdate(d);
    EXPECT_EQ(sprGetAlpha(d->sprites[0][0][1]), 130);
    mmRatingChartUpdate(d);
    EXPECT_EQ(sprGetAlpha(d->sprites[0][0][1]), 128);
    // The glow turns at 32: from 33 one half step, then 32 and rising.
    d->glowAlpha = 33;
    mmRatingChartUpdate(d);
    EXPECT_FLOAT_EQ(d->glowAlpha, 32.5f);
    mmRatingChartUpdate(d);
    EXPECT_FLOAT_EQ(d->glowAlpha, 32.0f);
    EXPECT_EQ(d->pulse, 1);
    mmRatingChartFree(c);
    EXPECT_EQ(sprLayoutLiveCount(), 0) << "every instance of the chart's layout goes";
}

TEST_F(Chart, MovingTheChartCarriesCentreCornersAndPoints) {
    ability(7, 0, 100);
    ability(7, 10, 7);
    RatingChart* c = mmRatingChartCreate();
    ASSERT_NE(c, nullptr);
    mmRatingChartSetTeam(c, 5, 0);
    for (int i = 0; i < 5; i++) mmRatingChartUpdate(c);
    const float centre[2] = {c->centre[0], c->centre[1]};
    const float corner[2] = {c->current[0][0][0], c->current[0][0][1]};
    float q[4];
    sprLayoutGetPosition(c->background, q);
    const float to[2] = {q[0] + 40, q[1] - 25};
    mmRatingChartMoveTo(c, to);
    // And once more from there: the move is by the difference to where it stands.
    const float back[2] = {to[0] - 10, to[1] + 5};
    mmRatingChartMoveTo(c, back);
    mmRatingChartMoveTo(c, to);
    EXPECT_FLOAT_EQ(c->centre[0], centre[0] + 40);
    EXPECT_FLOAT_EQ(c->centre[1], centre[1] - 25);
    EXPECT_FLOAT_EQ(c->current[0][0][0], corner[0] + 40);
    EXPECT_FLOAT_EQ(c->target[0][0][1], corner[1] - 25) << "the target follows";
    float now[4];
    sprLayoutGetPosition(c->labels, now);
    EXPECT_FLOAT_EQ(now[0], to[0]);
    EXPECT_FLOAT_EQ(now[1], to[1]);
    mmRatingChartFree(c);
}

TEST_F(Chart, BuiltFromTheLayoutsPentagonInTheTeamsColours) {
    RatingChart* c = mmRatingChartCreate();
    ASSERT_NE(c, nullptr);
    // Five corners, all as far from the centre, none at it.
    const float r0 = std::hypot(c->vertex[0][0] - c->centre[0], c->vertex[0][1] - c->centre[1]);
    EXPECT_GT(r0, 10.0f);
    for (int k = 0; k < MM_CHART_AXES; k++) {
        EXPECT_NEAR(std::hypot(c->vertex[k][0] - c->centre[0], c->vertex[k][1] - c->centre[1]), r0, 0.1f) << k << ": corners sit on whole layout units";
        for (int t = 0; t < MM_CHART_TEAMS; t++) {
            EXPECT_FLOAT_EQ(c->current[t][k][0], c->centre[0]) << "every point starts at the centre";
            EXPECT_FLOAT_EQ(c->current[t][k][1], c->centre[1]);
        }
    }
    // Axis 0 points up, and the axes go round clockwise.
    EXPECT_LT(c->vertex[0][1], c->centre[1]);
    EXPECT_GT(c->vertex[1][0], c->centre[0]);
    EXPECT_LT(c->vertex[4][0], c->centre[0]);
    struct Colour {
        int team, kind;
        uint8_t rgb[3];
    };
    const Colour kColours[] = {{0, 1, {192, 192, 255}}, {0, 0, {128, 128, 255}}, {1, 1, {255, 192, 192}}, {1, 0, {255, 128, 128}}};
    for (const Colour& k : kColours)
        for (int e = 0; e < MM_CHART_AXES; e++) {
            uint8_t got[4];
            sprGetColour(c->sprites[k.team][e][k.kind], got);
            EXPECT_EQ(got[0], k.rgb[0]) << "team " << k.team << " kind " << k.kind;
            EXPECT_EQ(got[1], k.rgb[1]) << "team " << k.team << " kind " << k.kind;
            EXPECT_EQ(got[2], k.rgb[2]) << "team " << k.team << " kind " << k.kind;
        }
    // Index 2 names no team: nothing changes.
    mmRatingChartShowTeam(c, 2, 1);
    EXPECT_EQ(c->visible[0], 1);
    EXPECT_EQ(c->visible[1], 0);
    mmRatingChartFree(c);
}

TEST_F(Chart, NullChartsAndAFullPoolAreHarmless) {
    mmRatingChartSetTeam(nullptr, 5, 0);
    mmRatingChartUpdate(nullptr);
    mmRatingChartShow(nullptr, 1);
    mmRatingChartFree(nullptr);
    RatingChart* all[MM_CHARTS];
    for (RatingChart*& c : all) ASSERT_NE(c = mmRatingChartCreate(), nullptr);
    EXPECT_EQ(mmRatingChartCreate(), nullptr) << "the pool is full";
    mmRatingChartFree(all[1]);
    EXPECT_EQ(mmRatingChartCreate(), all[1]);
}

// The five axis labels as the menu font letters them: each stays a word's
// gap clear of the others and off every corner of the pentagon, so that no
// two read as one and no label hides a polygon's point.
TEST_F(Chart, AxisLabelsInTheMenuFontClearEachOtherAndThePentagonsCorners) {
    std::string why;
    ASSERT_TRUE(c9MenuDataLoad(why)) << why;
    constexpr int kMenuFont = 23;   // the chart layout's one font
    constexpr float kWordGap = 8;   // about two spaces of that font
    constexpr float kCornerGap = 2;
    const std::vector<UiLayout> all = uiLayouts();
    const UiLayout* chart = nullptr;
    for (const UiLayout& l : all)
        if (l.fileId == kChart) chart = &l;
    ASSERT_NE(chart, nullptr);
    ASSERT_GE(chart->states.size(), 3u);
    const std::vector<UiLayoutText>& labels = chart->states[1].texts;
    ASSERT_EQ(labels.size(), 5u);
    struct Ink {
        float x0, y0, x1, y1;
    };
    std::vector<Ink> ink;
    for (const UiLayoutText& t : labels) {
        const char* word = nullptr;
        for (const UiTextRow& r : uiTexts())
            if (r.id == t.textId) word = uiTextWording(r, 0);
        ASSERT_NE(word, nullptr) << std::hex << t.textId;
        const float w = sprTextMeasureWidth(kMenuFont, word);
        ASSERT_GT(w, 0.0f) << word;
        EXPECT_LE(w, t.w) << word << " fits its box";
        const int align = t.style & 7;  // 0 left, 1 centred, 2 right
        const float x0 = align == 0 ? t.x : align == 1 ? t.x + (t.w - w) / 2 : t.x + t.w - w;
        ink.push_back(Ink{x0, t.y, x0 + w, t.y + t.h});
    }
    for (size_t a = 0; a < ink.size(); a++) {
        for (size_t b = a + 1; b < ink.size(); b++) {
            const bool apart = ink[a].x1 + kWordGap <= ink[b].x0 || ink[b].x1 + kWordGap <= ink[a].x0 ||
                               ink[a].y1 <= ink[b].y0 || ink[b].y1 <= ink[a].y0;
            EXPECT_TRUE(apart) << "labels " << a << " and " << b;
        }
        for (const UiLayoutSlot& corner : chart->states[2].slots) {
            const bool off = corner.x < ink[a].x0 - kCornerGap || corner.x > ink[a].x1 + kCornerGap ||
                             corner.y < ink[a].y0 - kCornerGap || corner.y > ink[a].y1 + kCornerGap;
            EXPECT_TRUE(off) << "label " << a << " over slot " << corner.id;
        }
    }
}

}  // namespace
