// The throw cones of the celebration parts: four directions given about +z,
// turned by the shortest arc that takes +z onto a unit aim and stretched to
// a length; a throw mixes the four with random weights.
#pragma once

// out[k] = cone[k] turned onto aim and scaled by length (w = 1). The aim
// must be a unit vector.
void fxConeTurn(const float cone[4][3], const float aim[3], float length, float out[4][4]);
// The cone of half-angle a (radians) about +z: up, down, right, left.
void fxConeOfAngle(float a, float out[4][3]);
// w = (u + j1) e0 + (1 - u + j2) e1 + (v + j3) e2 + (1 - v + j4) e3.
void fxConeMix(const float e[4][4], float u, float v, const float j[4], float out[3]);
