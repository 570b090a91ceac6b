// The ball drawn as two model objects, the ball itself and its shadow: the
// ball package (model file and texture set) of the match's ball design,
// loaded once per design, and the objects made from it when the ball record
// has none.
#pragma once
#include <cstdint>

#include "render/model.h"
#include "runtime/file.h"

constexpr uint32_t BALL_TEXTURE_NUMBER = 140;  // the ball texture's registry id
constexpr uint8_t BALL_DESIGN_NONE = 255;      // no package loaded or asked for

// The two files of one ball design: the model package and its texture set.
struct BallFilePair {
    FileId model;
    FileId texture;
};

// The package state.
struct BallModelState {
    const BallFilePair* table;  // one pair per design
    int tableCount;
    uint8_t design;          // the match option
    uint8_t loadedDesign;    // the design of the package asked for or held
    uint8_t pending;         // file requests of loadedDesign still to arrive
    uint32_t serial;         // tells a stale completion from the current request
    void* package;           // the loaded model package (null = none)
    uint32_t packageSize;
    void* textureBlock;      // the loaded texture set
    uint32_t textureSize;
    uint32_t kindWord;       // the match's ball kind: 1 and 2 give the ball's node 0 the value 15.0
    const MdlFile* shadowMesh;  // the shared shadow mesh of the shadow object
    MdlFile mesh;               // the package's model file, attached as the ball's mesh 0
};
extern BallModelState ballModel;

// Remembers the table of file pairs, one per design (count rows).
void ballSetFileTable(const BallFilePair* table, int count);
void ballSetDesign(int design);
// The match word read when the ball object is made.
void ballSetKindWord(uint32_t kind);
// The shared shadow mesh the shadow object is made of.
void ballSetShadowMesh(const MdlFile* mesh);

// The two ball objects by id, so that saved states name them without
// pointers: the ball's render object and its shadow (the ball record's first
// and third words).
enum : int { BALL_OBJ_BALL = 0, BALL_OBJ_SHADOW = 1, BALL_OBJECTS = 2 };
struct ObjModel;
ObjModel* ballObjectById(int id);        // null for an unknown id or no object
int ballObjectId(const ObjModel* model);  // -1 when it is neither

void ballRequestModelLoad();
void ballCreateModel();
void* ballGetTexture();
void ballFreeTexture();
void ballReleaseModel();

// Tests: forget every handle (frees nothing).
void ballModelReset();
