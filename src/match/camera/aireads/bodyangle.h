// The angle a node of a person's body points along in the pose of the
// current motion frame.
#pragma once
#include <cstdint>

uint32_t plBodyAngle(int person, int node);
extern int plBodyAngleNodeAsked;  // the node of the last plBodyAngle call, -1 none
