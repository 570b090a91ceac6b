// The scene motion frame point file of the default data folder: the points
// the scene programs put the ball on or bring two persons together at, and
// its check.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "pack.h"

PackBytes framepointgenBuild();
// 1 when the file holds every track, contact list and fixed point with the
// counts and points it must; else 0 with the first fault in `why`.
int framepointgenCheck(const PackBytes& file, std::string* why);
// Builds and checks the file and puts it under its file id; 0 (with the
// fault on stderr) when the check fails or the id is taken. It is stored
// packed, as the scene files are.
int framepointgenWrite(const std::function<void(uint32_t, const PackBytes&)>& put,
                       const std::function<bool(uint32_t)>& taken);
