// Prop placement blocks of the presentation scenes: the writer and the
// checker the data build runs on every block it writes. A block is the head
// {count, placement array offset, point list offset}, the 40-byte
// placements, then the point list {u32 count, count x (x, y, z) f32} the
// scene effects take.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pack.h"

struct PropwPlacement {
    int32_t mesh = 0;                        // index into the scene's mesh table
    std::array<float, 3> pos{};              // five scene units to one; the game mirrors x
    std::array<float, 3> angles{};           // radians about x, y and z
    std::array<float, 3> scale{1, 1, 1};
};
struct PropwBlock {
    std::vector<PropwPlacement> placements;
    std::vector<std::array<float, 3>> points;  // the scene effects' point list
};

constexpr uint32_t PROPW_HEAD = 12;
constexpr uint32_t PROPW_PLACEMENT = 40;
// The match flow's model array holds this many props.
constexpr uint32_t PROPW_MAX = 50;
// Placements further than this from the centre spot (placement units) stand
// outside the stadium.
constexpr float PROPW_REACH = 100000.0f;

PackBytes propwBuild(const PropwBlock& block);
// Every fault of the block as one line each (empty: the block is sound):
// head, placement array and point list inside the bytes, at most PROPW_MAX
// placements, each naming a mesh below meshCount, finite, within
// PROPW_REACH, with positive finite scales.
std::vector<std::string> propwCheck(const uint8_t* block, uint32_t size, int32_t meshCount);
