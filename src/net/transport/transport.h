// Network transport calls the database makes.
#pragma once

int netIsActive();  // 1 while a network match runs
