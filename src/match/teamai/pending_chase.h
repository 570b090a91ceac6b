// The team AI's key-person test the close-down distances read (not on main yet).
#pragma once

// 1 for the side's first active person or one of its two support persons.
int taiIsKeyPerson(int person);
