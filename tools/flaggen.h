// Generated flag layer images for the default data folder: every layer
// file of the composite flags and the flag pack holding them all.
#pragma once
#include <cstdint>
#include <functional>

#include "pack.h"

// Calls put (file id, stored file) for each layer file and the pack.
void flaggenBuild(const std::function<void(uint32_t, const PackBytes&)>& put);
