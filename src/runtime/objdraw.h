// Per-frame display of the model draw lists.
#pragma once
#include "runtime/objmodel.h"

// Rebuilds a model's world matrix from its rotation and position.
void objModelUpdateWorld(ObjModel* m);
// Draws every drawn model of one list, in list order.
void objModelDrawList(int list);
