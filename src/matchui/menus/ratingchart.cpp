/*
 * Draws five-axis rating polygons for the chart's teams, taking charts from a fixed pool. Creating
 * one measures the centre and the corners from a hidden geometry layout; setting a team turns its
 * ratings into target points between them. Each update moves the current points towards the
 * targets and lays two sprites, a wide glow and a narrow line, along every edge. Later calls do
 * nothing on a null chart, so a failed create needs no special handling.
 */
#include "matchui/menus/ratingchart.h"

#include <cmath>

#include "match/core/match.h"
#include "matchui/modes/setuproutines.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/sprite.h"
#include "ui/textpack.h"

namespace {
constexpr uint32_t kChartLayout = 0x10289;
constexpr int kSeqBackground = 0, kSeqLabels = 1, kSeqGeometry = 2;
// Geometry parts: 0 the centre, then the corners of axes 0..4.
constexpr uint32_t kAxisPart[MM_CHART_AXES] = {1, 3, 5, 4, 2};
// The rating byte each axis shows.
constexpr int kAxisRating[MM_CHART_AXES] = {2, 1, 4, 3, 0};
constexpr uint8_t kLine[MM_CHART_TEAMS][4] = {{192, 192, 255, 255}, {255, 192, 192, 255}};
constexpr uint8_t kGlow[MM_CHART_TEAMS][4] = {{128, 128, 255, 64}, {255, 128, 128, 64}};
constexpr float kGlowWidth = 4, kLineWidth = 2;
constexpr float kStepShare = 0.2f;  // a point reaches its target in five frames
constexpr float kLineMin = 128, kLineMax = 255, kGlowMin = 32, kGlowMax = 64;
// Teams without ratings of their own: their polygon collapses to the centre.
constexpr uint16_t kNoRatingTeams[] = {229, 231, 234, MM_CHART_NO_TEAM};
constexpr uint32_t kGameModeCareer = 4;
constexpr uint16_t kOwnRosterFirst = 202, kOwnRosterLast = 218;

RatingChart gCharts[MM_CHARTS];

void rectOf(Layout2D* l, uint32_t part, float out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0;
    sprLayoutGetPartRect(l, part, out);
}

// Listed teams get zeros, which put every point on the centre. In career mode, teams outside 202
// to 218 are rated by the alternative routine.
void ratingsOf(uint16_t team, uint8_t out[MM_RATING_AXES]) {
    for (uint16_t t : kNoRatingTeams)
        if (team == t) {
            for (int k = 0; k < MM_RATING_AXES; k++) out[k] = 0;
            return;
        }
    if (mtGameModeWord == kGameModeCareer && (team < kOwnRosterFirst || team > kOwnRosterLast))
        mmTeamRatingsAlt(out, team);
    else
        mmTeamRatings(out, team);
}

// One component towards its target, never past it.
float approach(float current, float step, float target) {
    const float next = current + step;
    // Also keeps a point in place once it has arrived, since the step is not cleared and would
    // otherwise carry it on.
    if ((step > 0 && next > target) || (step < 0 && next < target)) return target;
    return next;
}
}  // namespace

// Ratings up to 24 sit on the centre and 99 reaches the corner; 62 gives 38 / 75, about 0.51.
// Anything above 99 is held at 1.
float mmRatingChartFraction(int8_t rating) {
    if (rating <= 24) return 0.0f;
    const float f = float(rating - 24) / 75.0f;
    return f > 1.0f ? 1.0f : f;
}

void mmLineSpriteSet(const float from[2], const float to[2], Sprite2D* sprite, float width) {
    if (!sprite) return;
    // Equal ends have no direction, and the square root below would be a division by zero. This
    // hides all edges of a polygon collapsed onto the centre.
    if (from[0] == to[0] && from[1] == to[1]) {
        sprSetVisible(sprite, 0);
        return;
    }
    if (width == 0) return;
    const float dx = from[0] - to[0], dy = from[1] - to[1];
    const float n = 1.0f / std::sqrt(dx * dx + dy * dy);
    // Half the width, at right angles to the line. From (0,0) to (10,0) with width 4 the offset is
    // (0,2), so the corners lie at y = 2 and y = -2.
    const float ox = width * n * dy * 0.5f, oy = -width * n * dx * 0.5f;
    const SprVec4 corners[4] = {
        {to[0] + ox, to[1] + oy, 0, 1}, {from[0] + ox, from[1] + oy, 0, 1},
        {to[0] - ox, to[1] - oy, 0, 1}, {from[0] - ox, from[1] - oy, 0, 1}};
    sprSetVisible(sprite, 1);
    sprSetCornerPositionArray(sprite, corners);
}

RatingChart* mmRatingChartCreate() {
    RatingChart* c = nullptr;
    for (RatingChart& r : gCharts)
        if (!r.inUse) {
            c = &r;
            break;
        }
    LayoutDef* def = sprLayoutDefFind(kChartLayout);
    // Tested before the slot is marked as used, so a failed create takes nothing from the pool.
    if (!c || !def) return nullptr;
    *c = RatingChart{};
    c->inUse = 1;
    c->def = def;
    c->background = sprLayoutCreate(def);
    sprLayoutSetSequence(c->background, kSeqBackground);
    sprLayoutSetVisible(c->background, 1);
    c->geometry = sprLayoutCreate(def);
    sprLayoutSetSequence(c->geometry, kSeqGeometry);
    // This layout is only measured, for positions and depth, and stays hidden.
    sprLayoutSetVisible(c->geometry, 0);
    rectOf(c->geometry, 0, c->centre);
    c->centreZ = sprLayoutGetPartZ(c->geometry, 0);
    for (int k = 0; k < MM_CHART_AXES; k++) {
        rectOf(c->geometry, kAxisPart[k], c->vertex[k]);
        c->vertexZ[k] = sprLayoutGetPartZ(c->geometry, kAxisPart[k]);
    }
    c->labels = sprLayoutCreate(def);
    sprLayoutSetSequence(c->labels, kSeqLabels);
    sprLayoutSetVisible(c->labels, 1);
    for (uint32_t k = 0; k < MM_CHART_AXES; k++) {
        const int64_t id = sprLayoutGetPartTextId(c->labels, k);
        // A negative id means the part has no text, and it gets an empty string.
        const char* s = id >= 0 ? sprTextGet(TextId(uint32_t(id))) : nullptr;
        sprLayoutAddTextPart(c->labels, k, s ? s : "");
    }
    for (int t = 0; t < MM_CHART_TEAMS; t++) {
        for (int k = 0; k < MM_CHART_AXES; k++)
            for (int i = 0; i < 2; i++) {
                // Starting on the centre makes the first team's polygon grow outwards.
                c->current[t][k][i] = c->target[t][k][i] = c->centre[i];
                c->step[t][k][i] = 0;
            }
        c->lines[t] = sprGroupCreate();
        sprGroupSetZ(c->lines[t], c->vertexZ[0]);
        for (int k = 0; k < MM_CHART_AXES; k++) {
            // Index 0 is the glow and 1 the line; the update gives them their widths and alphas by
            // this order.
            c->sprites[t][k][0] = sprSetColour(sprGroupAddSprite(c->lines[t]), kGlow[t]);
            c->sprites[t][k][1] = sprSetColour(sprGroupAddSprite(c->lines[t]), kLine[t]);
        }
        sprGroupSetVisible(c->lines[t], t == 0);
        c->team[t] = MM_CHART_NO_TEAM;
    }
    c->visible[0] = 1;
    c->glowAlpha = kGlowMin;
    c->lineAlpha = kLineMin;
    c->pulse = -1;
    return c;
}

// Null or a slot already freed is ignored. Clearing the record is what returns the slot to the
// pool.
void mmRatingChartFree(RatingChart* c) {
    if (!c || !c->inUse) return;
    for (SpriteGroup* g : c->lines) sprGroupDestroy(g);
    sprLayoutDestroyInstancesOf(c->def);
    *c = RatingChart{};
}

void mmRatingChartSetTeam(RatingChart* c, uint16_t team, int index) {
    if (!c || index < 0 || index >= MM_CHART_TEAMS) return;
    uint8_t r[MM_RATING_AXES];
    ratingsOf(team, r);
    c->team[index] = team;
    for (int k = 0; k < MM_CHART_AXES; k++) {
        const float f = mmRatingChartFraction(int8_t(r[kAxisRating[k]]));
        for (int i = 0; i < 2; i++) {
            // Linear between centre and corner: with the centre at 100, the corner at 200 and a
            // fraction of 0.5, the target is 150.
            c->target[index][k][i] = c->centre[i] + (c->vertex[k][i] - c->centre[i]) * f;
            // Taken from where the point is now, so a change in mid-movement goes on without a
            // jump and again takes five updates.
            c->step[index][k][i] = (c->target[index][k][i] - c->current[index][k][i]) * kStepShare;
        }
        sprSetVisible(c->sprites[index][k][0], 1);
        sprSetVisible(c->sprites[index][k][1], 1);
    }
}

void mmRatingChartMoveTo(RatingChart* c, const float xy[2]) {
    if (!c) return;
    float q[4] = {0, 0, 0, 0};
    sprLayoutGetPosition(c->background, q);
    const float dx = xy[0] - q[0], dy = xy[1] - q[1];
    // Centre, corners and current points shift together so that the polygon travels with the chart
    // instead of sliding after it.
    c->centre[0] += dx;
    c->centre[1] += dy;
    for (auto& v : c->vertex) v[0] += dx, v[1] += dy;
    for (auto& team : c->current)
        for (auto& p : team) p[0] += dx, p[1] += dy;
    // Targets are rebuilt from the shifted centre and corners, so this must follow the shifts
    // above. An unset team stays on the centre.
    for (int t = 0; t < MM_CHART_TEAMS; t++) mmRatingChartSetTeam(c, c->team[t], t);
    const float at[4] = {xy[0], xy[1], q[2], q[3]};
    sprLayoutSetPosition(c->background, at);
    sprLayoutSetPosition(c->labels, at);
}

void mmRatingChartSetDepth(RatingChart* c, float z) {
    if (!c) return;
    sprLayoutSetZ(c->background, z);
    sprLayoutSetZ(c->labels, z);
    // The hidden geometry needs the new depth too, because the lines' depth is read back from one
    // of its parts.
    sprLayoutSetZ(c->geometry, z);
    const float lineZ = sprLayoutGetPartZ(c->geometry, kAxisPart[0]);
    for (SpriteGroup* g : c->lines) sprGroupSetZ(g, lineZ);
}

void mmRatingChartShowTeam(RatingChart* c, int index, int on) {
    if (!c || index < 0 || index >= MM_CHART_TEAMS) return;
    sprGroupSetVisible(c->lines[index], on ? 1 : 0);
    c->visible[index] = uint8_t(on ? 1 : 0);
}

void mmRatingChartShow(RatingChart* c, int on) {
    if (!c) return;
    sprLayoutSetVisible(c->background, uint8_t(on ? 1 : 0));
    sprLayoutSetVisible(c->labels, uint8_t(on ? 1 : 0));
    // visible[] is left unchanged, so showing the chart again brings back only the teams that were
    // on.
    for (int t = 0; t < MM_CHART_TEAMS; t++)
        if (c->visible[t]) sprGroupSetVisible(c->lines[t], on ? 1 : 0);
}

void mmRatingChartUpdate(RatingChart* c) {
    if (!c) return;
    // The pulse runs only while the second polygon is on; otherwise the alphas keep their last
    // values.
    if (c->visible[1]) {
        if (c->pulse > 0) {
            c->lineAlpha = c->lineAlpha + 2 > kLineMax - 2 ? kLineMax : c->lineAlpha + 2;
            c->glowAlpha += 0.5f;
            // The glow decides when the pulse turns: 32 to 64 in steps of 0.5 takes 64 updates.
            // The line goes from 128 to 255 in 63 and waits at its limit.
            if (c->glowAlpha > kGlowMax - 0.5f) {
                c->glowAlpha = kGlowMax;
                c->pulse = -1;
            }
        } else {
            c->lineAlpha = c->lineAlpha - 2 < kLineMin + 2 ? kLineMin : c->lineAlpha - 2;
            c->glowAlpha -= 0.5f;
            if (c->glowAlpha < kGlowMin + 0.5f) {
                c->glowAlpha = kGlowMin;
                c->pulse = 1;
            }
        }
    }
    // The second polygon pulses against the first.
    const float glow[MM_CHART_TEAMS] = {c->glowAlpha, 96 - c->glowAlpha};
    // 96 and 383 are the sums of the limits, 32 + 64 and 128 + 255, so one polygon is brightest
    // when the other is dimmest.
    const float line[MM_CHART_TEAMS] = {c->lineAlpha, 383 - c->lineAlpha};
    for (int t = 0; t < MM_CHART_TEAMS; t++) {
        for (int k = 0; k < MM_CHART_AXES; k++) {
            sprSetAlpha(c->sprites[t][k][0], uint8_t(glow[t]));
            sprSetAlpha(c->sprites[t][k][1], uint8_t(line[t]));
            for (int i = 0; i < 2; i++)
                c->current[t][k][i] = approach(c->current[t][k][i], c->step[t][k][i], c->target[t][k][i]);
        }
        // A separate loop, because edge k also needs corner k + 1 already moved; the last edge
        // wraps round to corner 0.
        for (int k = 0; k < MM_CHART_AXES; k++) {
            const float* from = c->current[t][k];
            const float* to = c->current[t][(k + 1) % MM_CHART_AXES];
            mmLineSpriteSet(from, to, c->sprites[t][k][0], kGlowWidth);
            mmLineSpriteSet(from, to, c->sprites[t][k][1], kLineWidth);
        }
    }
}

// Only clears the records; the sprite groups and layouts they point to are not destroyed here, as
// mmRatingChartFree does.
void mmRatingChartsReset() {
    for (RatingChart& c : gCharts) c = RatingChart{};
}
