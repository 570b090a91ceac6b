// Ball-trail ribbon.
#pragma once

void fxTrailBoot();
void fxTrailBuildEntry();
void fxTrailDrawEntry();
