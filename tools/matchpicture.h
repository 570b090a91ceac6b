// A seeded match's frame as a picture: the software device at 640 x 480
// draws the stadium, pitch, goals, ball and the 23 persons from the
// generated model files through the renderer's model draw path, seen from
// the main stand, and the back buffer goes to a PNG.
#pragma once
#include <string>

// Sets up the device, the view, the lights and the models; "" or the line
// saying what failed.
std::string mpOpen();
// Draws the match as it stands and writes the picture; "" or the failure.
std::string mpDraw(const std::string& path);
void mpClose();
