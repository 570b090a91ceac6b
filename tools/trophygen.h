// The trophy room's 3D content: nineteen low-poly cups turned from a profile
// (one model file each, in one relocatable pack under a count word) and the
// ten metal textures they are drawn with.
#pragma once
#include <cstdint>
#include <vector>

#include "mdlwrite.h"
#include "pack.h"

constexpr uint32_t TROPHYGEN_MODELS = 0x102d6, TROPHYGEN_TEXTURES = 0x102d7;
constexpr int TROPHYGEN_COUNT = 19, TROPHYGEN_TEXTURE_COUNT = 10;
constexpr uint16_t TROPHYGEN_FIRST_TEXTURE = 29680;  ///< 29680..29689; the cups use 29687..29689

MdlwModel trophyModel(int n);
struct TrophyFile {
    uint32_t id;
    PackBytes bytes;  // unstored
};
// Both files; empty with a line in error when a model does not fit its writer.
std::vector<TrophyFile> trophyBuild(std::string* error = nullptr);
