// The team rating chart: two teams' five ratings as polygons on a pentagon,
// the first in blue, the second in red, pulsing in opposite phase. Screens
// create one when they build, update it every frame and free it when they
// close; every operation takes a null chart and does nothing.
#pragma once
#include <cstdint>

struct Layout2D;
struct LayoutDef;
struct SpriteGroup;
struct Sprite2D;

constexpr int MM_CHART_AXES = 5, MM_CHART_TEAMS = 2;
constexpr uint16_t MM_CHART_NO_TEAM = 65535;
struct RatingChart {
    LayoutDef* def;
    Layout2D* background;  ///< sequence 0
    Layout2D* geometry;    ///< sequence 2, not drawn
    Layout2D* labels;      ///< sequence 1
    float centre[4];
    float centreZ;
    float vertex[MM_CHART_AXES][4];
    float vertexZ[MM_CHART_AXES];
    float target[MM_CHART_TEAMS][MM_CHART_AXES][2];
    float current[MM_CHART_TEAMS][MM_CHART_AXES][2];
    float step[MM_CHART_TEAMS][MM_CHART_AXES][2];
    SpriteGroup* lines[MM_CHART_TEAMS];
    Sprite2D* sprites[MM_CHART_TEAMS][MM_CHART_AXES][2];  ///< glow, line
    float glowAlpha, lineAlpha;
    int8_t pulse;  ///< 1 rising, -1 falling
    uint16_t team[MM_CHART_TEAMS];
    uint8_t visible[MM_CHART_TEAMS];
    uint8_t inUse;
};
constexpr int MM_CHARTS = 4;  // charts up at once, across the screens

RatingChart* mmRatingChartCreate();
void mmRatingChartFree(RatingChart* c);
void mmRatingChartSetTeam(RatingChart* c, uint16_t team, int index);
void mmRatingChartMoveTo(RatingChart* c, const float xy[2]);
void mmRatingChartSetDepth(RatingChart* c, float z);
void mmRatingChartShowTeam(RatingChart* c, int index, int on);
void mmRatingChartShow(RatingChart* c, int on);
void mmRatingChartUpdate(RatingChart* c);
// The fraction of the axis a rating byte reaches: 24 or less none, 99 and above all.
float mmRatingChartFraction(int8_t rating);
// A line of the given width from `from` to `to` as the sprite's four corners; equal points hide it.
void mmLineSpriteSet(const float from[2], const float to[2], Sprite2D* sprite, float width);
void mmRatingChartsReset();  // tests: the pool forgotten
