// The stadium scene's data files for the default data folder: one small
// stadium (pitch, two goals, a stand) behind every file the scene options
// can name, so a match has a scene without other data.
#pragma once
#include <cstdint>
#include <functional>

#include "pack.h"

// Block kinds of the main scene file.
enum : uint32_t { SCENEGEN_PITCH = 1, SCENEGEN_GOAL = 2, SCENEGEN_STAND = 3, SCENEGEN_TAG = 4 };

// Calls put (file id, stored file) for every scene file.
void scenegenBuild(const std::function<void(uint32_t, const PackBytes&)>& put);
