// The ball off the pitch: its contact with the stadium (walls, boards,
// stands) once it has left the playing area.
#pragma once

// The ball's move this step against the stadium: it rebounds from the
// contact point along the surface's normal, or, after a short last move,
// stops on it with a third of its speed.
void ballOffPitchContact();

// out[i] = a[i] + (b[i] - a[i]) x t for four floats.
void mtLerp4(const float a[4], float out[4], const float b[4], float t);
