#include "match/camera/records/ratings.h"

#include <cmath>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/stats.h"

namespace {
constexpr float kPointScale = 0.65f;
constexpr float kStatusScale = 0.4f;
constexpr int kEarlyMinute = 30;  // a sending-off before it costs the most
constexpr int kLineKeeper = 0;
constexpr int kLineDefence = 1;

// Base points by kind; a and b mark the kinds the position factors scale.
enum Factor : unsigned char { F_NONE, F_A, F_B };
struct KindPoints {
    float base;
    Factor factor;
};
constexpr KindPoints kPoints[48] = {
    {2.5f, F_B},  {3.0f, F_B},  {6.0f, F_NONE}, {7.0f, F_NONE},  {5.5f, F_NONE}, {5.5f, F_NONE},  // 0-5
    {3.0f, F_A},  {6.0f, F_A},  {6.5f, F_A},    {5.5f, F_A},     {7.0f, F_A},    {6.5f, F_A},     // 6-11
    {4.0f, F_NONE}, {5.0f, F_NONE}, {3.5f, F_NONE}, {6.0f, F_NONE}, {5.0f, F_NONE}, {3.0f, F_NONE},  // 12-17
    {3.0f, F_B},  {0.0f, F_NONE}, {0.0f, F_NONE}, {1.5f, F_NONE}, {0.5f, F_NONE}, {1.0f, F_NONE},  // 18-23
    {4.0f, F_NONE}, {3.0f, F_NONE}, {4.0f, F_NONE}, {4.0f, F_NONE}, {2.5f, F_NONE}, {1.0f, F_NONE},  // 24-29
    {4.0f, F_NONE}, {20.0f, F_NONE}, {45.0f, F_NONE}, {50.0f, F_NONE}, {-50.0f, F_NONE}, {0.0f, F_NONE},  // 30-35
    {0.0f, F_NONE}, {-70.0f, F_NONE}, {-50.0f, F_NONE}, {-50.0f, F_NONE}, {-15.0f, F_NONE}, {-8.0f, F_NONE},  // 36-41
    {-5.0f, F_NONE}, {-6.0f, F_NONE}, {2.0f, F_NONE}, {2.0f, F_NONE}, {2.0f, F_NONE}, {10.0f, F_NONE},  // 42-47
};
}  // namespace

float recEventPoints(const MatchEventRecord* e) {
    if (!e) return 0.0f;
    const int team = e->team & 1;
    const int slot = e->slot & 31;
    if (recStatsIndex(team, slot) < 0 || e->kind >= 48) return 0.0f;  // 48, 49 and past the table: none
    float base = kPoints[e->kind].base;
    if ((e->kind == 37 || e->kind == 38) && (e->minute & 127) < kEarlyMinute) base = -100.0f;
    const int line = recGetLineCode(team, slot);
    const float a = line == kLineKeeper ? 0.35f : 1.0f;
    const float b = line == kLineKeeper ? 0.35f : line == kLineDefence ? 0.7f : 1.0f;
    const Factor f = kPoints[e->kind].factor;
    if (f == F_A) base *= a;
    if (f == F_B) base *= b;
    return base * kPointScale;
}

void recApplyEventPoints(const MatchEventRecord* e) {
    if (!e) return;
    const float p = recEventPoints(e) * kStatusScale;
    const int step = int(std::ceil(std::fabs(p)));
    recAddStatusByte(e->team & 1, e->slot & 31, p < 0.0f ? -step : step);
}
