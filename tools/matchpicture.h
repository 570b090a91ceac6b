// Pictures of the generated 3D content drawn through the renderer's model
// draw path on the software device (640 x 480, the plain frustum forms): a
// scene of the stadium, pitch, goals, ball and persons from an eye, and a
// seeded match's frame as the match's camera films it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dressgen.h"

struct MotionCtrl;

constexpr uint32_t MP_WIDTH = 640, MP_HEIGHT = 480;
// A camera's projection distance is measured against the game's picture: a
// half-width of 256 and a half-height of 192 virtual pixels fill it, whatever
// size it is drawn at.
constexpr float MP_VIEW_HALF_WIDTH = 256.0f, MP_VIEW_HALF_HEIGHT = 192.0f;

// A person placed on the pitch: his feet, his turn about the vertical
// (radians) and, optionally, a bend of one limb (a node and everything under
// it turned about that node's joint by angle radians about z).
struct MpPerson {
    float at[3];
    float turn;
    int bendNode = -1;
    float bendAngle = 0;
    int kit = -1;  // into the shot's kits; -1 the model's own textures
    // The person's motion controller: when given he is posed as it shows
    // its motion now (blend and mirror included), the bend left aside.
    const MotionCtrl* motion = nullptr;
};
// A kit the persons of a shot wear: the colours the dressing paints.
struct MpKit {
    DressColours colours;
    int skinTone = 0;
    // The referee's: his own atlas and kit textures (36120, 36121) as his kit
    // files hold them, the colours left aside.
    bool referee = false;
};
struct MpShot {
    float eye[3], target[3];
    float fov = 0.75f;  // across the picture, radians
    // The projection distance as a camera's view gives it, framed as the game
    // frames it (MP_VIEW_HALF_WIDTH across half the picture); 0 takes fov.
    float screenDist = 0.0f;
    float nearClip = 100.0f;
    bool stadium = true;  // stands, pitch and both goals
    bool goals = true;
    bool ball = true;
    float ballAt[3] = {0, 0, 0};
    std::vector<MpPerson> persons;
    std::vector<MpKit> kits;  // at most MP_KITS
    // Depth of field: the bands' levels (-4..2, 0 the focus) and their view
    // distances, laid over the picture with the strengths the renderer holds
    // (grSetBlurBand); none drawn without levels.
    std::vector<std::pair<int, float>> dofLevels;
};
constexpr int MP_KITS = 8;

// Sets up the device (the software one, or OpenGL when asked and a context
// can be made), the lights and the models; "" or the line saying what failed.
std::string mpOpen(bool openGl = false);
// Draws the shot; "" with MP_WIDTH x MP_HEIGHT A8R8G8B8 pixels, or the failure.
std::string mpDrawShot(const MpShot& shot, std::vector<uint32_t>& pixels);
void mpClose();
