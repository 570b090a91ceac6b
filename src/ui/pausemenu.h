// The pause-menu list of the in-match menus: its data, the list the pause
// sequence stands, and the list's resume.
#pragma once
#include <cstdint>

void pmPauseMenuLoad();    // the menu's texture pack, layout and texts
void pmPauseMenuUnload();
int pmPauseMenuBuild();    // 1 once the list stands and its keys are registered
void pmPauseMenuShow(int flag);
