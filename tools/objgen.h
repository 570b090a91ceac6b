// Generated data of the object code for the default data folder: the model
// files of the model table, the mesh packs, a few texture packs, the
// body-shape file with its light tables and the extra files.
#pragma once
#include <cstdint>
#include <functional>

#include "pack.h"

// Calls put (file id, stored file) for every file; one model file for each
// of the model table's file ids.
void objgenBuild(const std::function<void(uint32_t, const PackBytes&)>& put, const uint32_t* modelFileIds,
                 int modelCount);
