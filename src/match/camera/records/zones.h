// The pitch zones of the match records (8 columns by 6 rows) and the packed
// positions of the match report (300 steps along x, 200 along z).
#pragma once
#include <cstdint>

constexpr int REC_ZONE_COLUMNS = 8;
constexpr int REC_ZONE_ROWS = 6;
constexpr int REC_ZONES = REC_ZONE_COLUMNS * REC_ZONE_ROWS;

int recZoneColumn(float x);  // 0 below the pitch, 7 at or beyond its end
int recZoneRow(float z);     // 0 below, 5 at or beyond
int recZoneIndex(float x, float z);
int recZoneOf(int column, int row);
int recZoneColumnOf(int zone);
int recZoneRowOf(int zone);
uint16_t recPackPosition(int mirror, float x, float z);
void recUnpackPosition(uint16_t packed, float* x, float* z);
