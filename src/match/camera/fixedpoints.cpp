#include "match/camera/fixedpoints.h"

#include "match/camera/records/eventwalker.h"

namespace {

// x, y, z in pitch units (y grows downward): the stand views, the goal-end
// views, the touchline views and the two reference points.
constexpr int16_t kFixedPoints[CAM_FIXED_POINTS][3] = {
    {0, -5000, 16640},     {0, -3584, 16640},    {0, -358, 10240},     {-10240, -3584, 16640},
    {10240, -3584, 16640}, {-9344, -410, 9984},  {9344, -410, 9984},   {-19968, -3000, 0},
    {-14976, -358, 2176},  {-14976, -410, 5120}, {-15000, -1100, 0},   {19968, -3000, 0},
    {14976, -358, 2176},   {14976, -410, 5120},  {15000, -1100, 0},    {-12000, -200, 9000},
    {12000, -200, 9000},   {0, -1, 0},           {160, 0, 0},
};

constexpr uint16_t kRing = uint16_t(REC_EVENTS);

}  // namespace

int32_t camFixedPoint(uint32_t n, float out[3]) {
    if (n >= CAM_FIXED_POINTS) return 0;  // past the table: nothing to give
    for (int i = 0; i < 3; ++i) out[i] = float(kFixedPoints[n][i]);
    return kFixedPoints[n][2];
}

int32_t evPhaseIdle(int32_t value) { return value != 0 ? 0 : -1; }

void evCursorStep(EventCursor* cursor, uint32_t mode) {
    if (!cursor || (mode != 1 && mode != 2)) return;
    const uint16_t move = mode == 1 ? cursor->step : uint16_t(cursor->step / 2);
    const uint16_t p = uint16_t((uint32_t(cursor->pos) + move) % kRing);
    evPhaseRunner(cursor, p);
    cursor->current = p;
    recEventEntryHandler(cursor->handler, cursor);
    cursor->pos = p;
    cursor->step = mode == 1 ? 0 : uint16_t(cursor->step - cursor->step / 2);
    cursor->entryFlag = recGetEventRecord(p)->team & 1u;
}
