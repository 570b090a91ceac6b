// Play tests of the player actions that the crowd's chants ask.
#pragma once

int plPlayTestL();
