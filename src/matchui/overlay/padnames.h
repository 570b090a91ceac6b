// The pad owners' names the name plates show, around a screen that may change them.
#pragma once

void hudPadNamesTake();   // a copy of the eight names
void hudPadNamesApply();  // the plates' labels again when a name changed
