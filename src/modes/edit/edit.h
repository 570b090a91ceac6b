// Edit mode, as the runtime calls it.
#pragma once

void edModeStep();  // top-level mode 6

struct TexEntry;
TexEntry* edPictureTexture(const void* picture);  // an edit picture record's texture, null none
int edCareerTeamStep();  // one step of the career league's team creation; 1 when done
