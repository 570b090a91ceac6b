// Composite flag textures.
#pragma once

void flagTexInit();
