// The records' pad-aim questions the command reader asks.
#pragma once

// Command bit 0x400 held with the secondary stick gate open.
int actStickAimPass(int person);
// The pad's analog aim is on: its analog-aim byte set and, with the stick
// enabled, the primary stick pushed, else command bit 0x2 held.
int actAnalogAimActive(int person);
