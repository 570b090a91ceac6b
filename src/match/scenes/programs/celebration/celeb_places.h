// Formation places: a slot's offset in metres around a reference pose made
// a pitch point, and the set-ups that walk team-mates into free slots or
// their own.
#pragma once
#include <cstdint>

struct SceneContext;

void scrSlotPointFromPerson(const SceneContext* c, float x, float z, float scale, float out[2]);
void scrSlotPointFromAnchor(const SceneContext* c, const SceneContext* mirrorSource, float x, float z, float scale,
                            float out[2]);
// The lead a point at distance d asks at speed v: the frames to it in
// steps, times the speed over the frame-rate factor.
uint32_t scrSlotLead(float d, int32_t v);
