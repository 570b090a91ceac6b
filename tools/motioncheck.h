// Checks a generated motion bank against what the match expects of its
// motions: every named id present, loops, follow-on chains, event and
// get-up frames, kind bytes, nominal speeds, and poses that meet the ball
// where the frame points put it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pack.h"

struct MotionCheckReport {
    std::vector<std::string> problems;  // one line each: the id and what is wrong
    std::vector<int> missing;           // named ids without a motion
    int motions = 0;                    // motions read
    int checks = 0;                     // properties tested
};

// The motion files of the bank by file id (slot files, the resident file,
// the extra sets), as the data folder holds them.
MotionCheckReport motionCheckFiles(const std::map<uint32_t, PackBytes>& files);
// The same from an archive image (the data folder's 0_text.afs); an archive
// that cannot be read is one problem.
MotionCheckReport motionCheckArchive(const PackBytes& afs);
// The motion files out of an archive image; false when its table does not fit.
bool motionCheckReadArchive(const PackBytes& afs, std::map<uint32_t, PackBytes>& files);
