// Breath puffs in cold weather: each person breathes out five small white
// puffs in front of the mouth, one record an exhale, dropped 160 clock units
// later. During a replay the clock follows the replay cursor, so the puffs
// are made again from the replayed time.
#pragma once
#include <cstdint>

#include "match/camera/replay/replay.h"  // brClock, brSetClock, brUpdateAll, brDrawAll, brFreeAll

constexpr int BR_PUFFS = 5;
constexpr float BR_LIFE = 160.0f;        // clock units a record lives
constexpr float BR_SAMPLE_AGE = 20.0f;   // the exhale point is taken once after it
constexpr uint32_t BR_TEXTURE = 9970;    // the puff: opaque at the centre, clear at the rim

struct BreathRecord {
    float birth;          // brClock at creation
    float sampleAge;      // the age the exhale point was taken at (100 until then)
    float mouthAtBirth[4];
    float exhalePoint[4];
    float startPoint[4];  // where the puffs start from: the mouth while the record is young
    float position[4];    // the puffs' centre
    float puffOffset[BR_PUFFS][4];
    float puffAngle[BR_PUFFS];
};

// The record of person 0..22, or null.
BreathRecord* brRecord(int person);
void brCreate(int person);
void brUpdate(int person);
// The puff k of a record of this age: its alpha (below 0 not drawn), its
// size and its turn.
float brPuffAlpha(float age, int k);
float brPuffSize(float alpha);
float brPuffSpread(float age);
// The puffs of a person as they are drawn: the ones faded in, each a
// camera-facing white quad whose texture turns with the puff.
struct BrQuad {
    float centre[3];
    float size;
    uint8_t alpha;
    float uv[4][2];
};
int brPuffQuads(int person, BrQuad out[BR_PUFFS]);
// The mouth and the breath's direction of a person's model, in the world.
int brMouthPoint(int person, float mouth[4], float dir[4]);
