// The stadium scene's data files for the default data folder: the main file
// with the stadium's layers (pitch, stands, goals), its scene block and its
// textures, and a placeholder behind every other file the scene options can
// name, so a match has a scene without other data.
#pragma once
#include <cstdint>
#include <functional>

#include "pack.h"

// The kind word of the placeholder files: a tag and the file's own id.
enum : uint32_t { SCENEGEN_TAG = 4 };

// Calls put (file id, stored file) for every scene file.
void scenegenBuild(const std::function<void(uint32_t, const PackBytes&)>& put);
