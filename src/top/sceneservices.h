// What the scene cameras drive above the match camera (the camera director
// as mode 22's scene tracker, the effects layer's stadium clips as mode
// 24's), installed by the boot and by every match played without it (the
// runner, the test matches), so that each plays its scenes alike.
#pragma once

void topInstallSceneServices();
