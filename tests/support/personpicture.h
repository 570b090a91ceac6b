// One posed person drawn alone by the match picture, for the tests that look
// at how a motion poses a body.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "matchpicture.h"
#include "runtime/motion.h"
#include "support/png.h"

// A person at the origin posed as c shows, seen from eye looking at at,
// with nothing else in the picture.
inline MpShot c9PersonShot(const MotionCtrl* c, const float (&eye)[3], const float (&at)[3]) {
    MpShot s;
    for (int i = 0; i < 3; i++) {
        s.eye[i] = eye[i];
        s.target[i] = at[i];
    }
    s.fov = 0.6f;
    s.stadium = s.goals = s.ball = false;
    MpPerson p{{0, 0, 0}, 0.0f};
    p.motion = c;
    s.persons = {p};
    return s;
}

// Keeps a picture for a look in the folder the variable env names.
inline void c9KeepPicture(const char* env, const std::vector<uint32_t>& px, const std::string& name) {
    const char* dir = std::getenv(env);
    if (!dir) return;
    std::ofstream(std::string(dir) + "/" + name, std::ios::binary) << c9PngEncode(px, MP_WIDTH, MP_HEIGHT);
}
