// Network transport calls the database makes.
#pragma once

int netIsActive();  // 1 while a network match runs
void netInterimSetActive(int on);  // interim: pretend a network match runs (tests)
