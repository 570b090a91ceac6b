// A shape role adjuster's case: its name, the pitch it sets up and the
// point it should leave in aiPointX/aiPointZ.
#pragma once
#include <gtest/gtest.h>

#include "match/ai/behaviour.h"

template <typename Pitch>
struct ShapeCase {
    const char* name;
    Pitch u;
    float x, z;
};

// The blends truncate through integers: a point may land one unit off.
template <typename Pitch>
void expectPoint(const ShapeCase<Pitch>& c) {
    EXPECT_NEAR(aiPointX, c.x, 1.01f) << c.name;
    EXPECT_NEAR(aiPointZ, c.z, 1.01f) << c.name;
}
