// The foul stoppage as the foul situation runs it: the scene's steps one a
// frame, then the pending interruptions the referee's countdown holds back.
#pragma once

void scrFoulStoppageScene();
