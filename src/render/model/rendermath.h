// Small maths of the engine objects and the match code: a float clamp and the
// matrix that flattens points onto a plane along light rays (planar shadows).
// Matrices are 4 x 4 f32 rows used with row vectors.
#pragma once

// lo when x < lo, otherwise x when x <= hi, otherwise hi.
float grClampF(float x, float lo, float hi);

// Projects points along light rays onto the plane a x + b y + c z = 1. With
// the point flag the light is a position, else a direction. A direction
// parallel to the plane never reaches it: the matrix is then the identity.
void grBuildPlanarProjection(float out[16], const float light[3], float a, float b, float c, int pointLight);

// Marks the instance's node matrices changed (its bone palette is rebuilt at
// the next draw) and returns them for the caller to fill; null for none.
struct MeshInstance;
float* grObjLockMatrices(MeshInstance* inst);
