// View-frustum tests that skip whole models and parts before any state is
// set: spheres in view space against the eye's side planes and the near and
// far distances, boxes and point hulls in the culling clip space against the
// clip planes. The box and hull tests exist plain and with vector
// instructions; the first call binds the vector form when the processor rule
// allows it (grCaps.sseMath), and later calls keep the bound one.
#pragma once
#include <cstdint>

// Bounding records as the model file holds them.
struct GrBoundBox {
    uint8_t kind;  // 0 box
    uint8_t pad[3];
    float min[3];
    float max[3];
};
static_assert(sizeof(GrBoundBox) == 28);
// A hull record: this header, then count points of 4 x f32 (their own w).
struct GrBoundHullHead {
    uint8_t kind;  // 3 point hull
    uint8_t pad[3];
    uint16_t count;
    uint16_t pad2;
};
static_assert(sizeof(GrBoundHullHead) == 8);

// Four plane normals through the eye in view space (x right, y, z, 0), a
// point inside each when dot(plane, p) > 0; and the culling clip matrix the
// last object test of a box or hull model wrote.
struct GrFrustum {
    float side[4][4];
    float clip[16];
};
extern GrFrustum grFrustum;

// Side planes from the view block's screen size and projection distance.
void grBuildFrustumPlanes();
// 1 when the sphere (world space) is certainly outside the view, else 0.
int grSphereOutside(const float centre[3], float radius);
// Box record: f32 min[3] at +4, max[3] at +16; against grFrustum.clip.
int grBoxOutside(const void* record);
// Hull record: u16 count at +4, count points of 4 x f32 from +8; against grFrustum.clip.
int grHullOutside(const void* record);

// The model file's bounding record (first byte its kind) against the view:
// a box placed by world, a sphere and a hull in the space of node 0
// (nodes[0..15], the instance's first node matrix), any other kind visible.
// Box and hull kinds leave this model's clip matrix for its part tests.
int grBoundOutside(const void* modelFile, const float world[16], const float* nodes);
// An opcode-5 command's box against the clip matrix the model's own test left.
int grPartBoxOutside(const void* command, const float world[16]);

// The two forms, for tests and for goldens that must not depend on the processor.
int grBoxOutsidePlain(const void* record);
int grBoxOutsideVector(const void* record);
int grHullOutsidePlain(const void* record);
int grHullOutsideVector(const void* record);
// Tests: forget the bound forms (the next call binds by grCaps.sseMath again).
void grFrustumReset();
