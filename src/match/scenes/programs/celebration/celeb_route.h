// The scorer's run route: the route kinds, the zone's preference list, the
// rating of the eight directions around him and the turn toward a free one.
#pragma once
#include <cstdint>

struct SceneContext;

void scrCelebrationRouteStep(SceneContext* c);
// 0 open, 1 corner zone, 2 by the goal line, 4 wide of the box, 255 other.
uint8_t scrCelebPlaceClass(const SceneContext* c);
// The preference list (0..7) of a route kind in the person's zone, 8 for
// zones the kind has no list for.
int scrRouteListFor(int kind, const SceneContext* c);

void scrRouteScan(SceneContext* c);
// *threshold in: the highest occupancy accepted; out on success: the
// highest met on the way. 65535 when no sector of the list qualifies.
uint16_t scrRouteFindOpen(const uint8_t* list, int count, uint8_t* threshold);
uint16_t scrRouteTurnStep(uint8_t threshold, const uint8_t* list, int count, SceneContext* c);
