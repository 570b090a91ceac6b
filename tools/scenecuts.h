// The stadium's camera-cut lists for the default data folder, the rows of
// each stadium group's +8 file (list n is the clip set n the match camera's
// stadium shots play once, but the last, looped): the kick-off presentation,
// half time, full time, the start of extra time, and the loop the teams'
// walk-out plays until the kick-off.
// And their check: every list binds whole in the effects' cut players and
// every command stream ends inside its list, naming only stadium layers.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pack.h"

enum : uint32_t {
    SCENECUTS_KICKOFF = 0,
    SCENECUTS_HALF_TIME = 1,
    SCENECUTS_FULL_TIME = 2,
    SCENECUTS_EXTRA_TIME = 3,
    SCENECUTS_WALKOUT_LOOP = 4,
    SCENECUTS_LISTS = 5,
};

// The +8 file: a stored block of a relocatable table of the lists, each a
// stored block of its own.
PackBytes scenecutsGroupFile();
// One list unpacked, as the effects bind it.
PackBytes scenecutsList(uint32_t n);
// Checks every stadium group's +8 file of the folder's files; appends one
// line per problem. Returns the files read.
int scenecutsCheckFiles(const std::map<uint32_t, PackBytes>& files, std::vector<std::string>& problems);
