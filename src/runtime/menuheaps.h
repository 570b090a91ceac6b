// The menu heaps the main menu holds while it is up.
#pragma once

void sysMenuHeapsOpen();
void sysMenuHeapsClose();
