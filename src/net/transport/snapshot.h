// Person snapshots: the 28-byte quantised state of one person that the host
// sends in its situation messages and both sides then hold, one entry per
// person in the snapshot table.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

struct PersonRecord;

// Thirteen signed 16-bit values, the state byte and a spare byte, in this
// order on the wire (little-endian).
struct NetPersonSnapshot {
    int16_t posX, posZ;        // x 0.390625
    int16_t targetX, targetZ;  // x 0.390625
    int16_t height;            // the person's vertical coordinate, x 1.5625
    int16_t facing;
    int16_t moveDir;
    int16_t wantDir;
    int16_t turnRate;
    int16_t motion;            // the motion controller's motion id
    int16_t runSpeed;
    int16_t frame;             // the motion controller's frame, truncated
    int16_t storedAngle;
    uint8_t state;             // the facing's high byte, as the person blocks carry it
    uint8_t spare;
};
static_assert(sizeof(NetPersonSnapshot) == 28);
static_assert(offsetof(NetPersonSnapshot, height) == 8 && offsetof(NetPersonSnapshot, motion) == 18 &&
              offsetof(NetPersonSnapshot, storedAngle) == 24 && offsetof(NetPersonSnapshot, state) == 26);
static_assert(std::endian::native == std::endian::little, "snapshots are copied to the wire as they lie");

constexpr int NET_SNAPSHOTS = 23;
// The snapshot table: what this side last packed with store, or took from
// the peer's situation messages.
extern NetPersonSnapshot netPersonSnapshots[NET_SNAPSHOTS];

// Fills out (28 bytes) from person i; with store the entry is also kept in
// the table, with apply the quantised position, target and height are
// written back into the person, so both sides hold the same values.
void netPackPerson(uint8_t* out, int person, int store, int apply);
// Sets the person's fields from a snapshot (the motion itself is started by
// the caller); with store the snapshot is kept as the person's table entry.
void netUnpackPerson(PersonRecord* person, const NetPersonSnapshot& snapshot, int store);
// Every person's x and z from his own table entry (x 2.56), after saving
// them (x, z per person) into save when it is given; restore puts them back.
void netSetPositionsFromSnapshots(float* save);
void netRestorePositions(const float* save);
void netSnapshotReset();  // an empty table
