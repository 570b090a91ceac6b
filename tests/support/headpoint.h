// Where the match meets the ball with a person's head: the head's body part
// (joint 16 is the neck's base the head turns on, the part its centre above).
#pragma once
#include <cmath>

#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/teamai/personstate.h"
#include "runtime/object.h"

constexpr int C9_HEAD_JOINT = 16, C9_HEAD_PART = 12;

inline void c9HeadPoint(int person, float out[3]) { taiGetBodyPartPoint(person, C9_HEAD_PART, out); }

// A motion's point is sized by the body; the head's point stands off joint
// 16 by the head's own size (its bone scale apart from the body's), so the
// two may differ by that much.
inline float c9HeadSizeSlack(int person) {
    const float* s = mtMotionCtrlObject(mtPersons[person].motion)->boneScales[C9_HEAD_JOINT];
    return 48.0f * 5.0f * std::fabs(s[1] - s[3]);
}
