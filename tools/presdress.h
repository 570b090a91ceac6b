// The dressing of the presentation scenes: the prop block of the walk-out
// (the two sides' flag posts and the officials' table by the tunnel, with
// the points the scene effects release paper from) and the node clip of the
// flag on each post, its cloth (the child of a still root at the post's head)
// raised as the teams come out.
// Built from the tables of presdress.cpp; two runs give the same bytes.
#pragma once
#include <string>
#include <vector>

#include "clipwrite.h"
#include "mdlwrite.h"
#include "propwrite.h"

// The walk-out scene's meshes: flag post, officials' table.
enum PresMesh : int32_t { PRES_MESH_POST, PRES_MESH_TABLE, PRES_MESHES };

PropwBlock presWalkOutProps();
// The mesh of each PresMesh, at the placement's origin on the ground (y up
// is negative): a white post with its flag at the head, a cloth-covered
// table; written at 1/0.390625 of their size, as the decoration's shading
// scales them down.
MdlwModel presPropModel(PresMesh mesh);
// The meshes' one texture, plain white under their materials' colours (a
// mesh without one would take whatever texture the draw before it bound).
constexpr uint16_t PRES_PROP_TEXTURE = 12900;
PackBytes presPropTexture();
// The flag's two nodes: the post (root) and the cloth (its child).
constexpr int PRES_FLAG_NODES = 2;
ClipwNodeClip presFlagRaise();

// Builds every block and clip and checks them as the game reads them; one
// line a fault, empty when all is sound. `checks` counts what was checked.
std::vector<std::string> presDressCheck(int* checks);
