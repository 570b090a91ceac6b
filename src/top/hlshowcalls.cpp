// The highlight show's calls to the layers above the match, each answered by
// its owner: the scene effects, the match sound, the network session and the
// camera clips' check.
#include "match/camera/highlights/hlshow.h"
#include "net/transport/transport.h"
#include "render/camclip.h"
#include "render/camcut.h"
#include "render/renderer.h"
#include "render/scenefx.h"
#include "sound/sound.h"

namespace {
// The peer hears that this side's show is over: situation event 12 with
// value 6, phase event 11 with value 2.
void onlineEnd() {
    netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 12, 0, 6);
    netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 11, 0, 2);
}
}  // namespace

HlShowCalls hlShowCalls = {
    fxSetEnabled,      fxSetAnimating, fxStop,              fxResetForPlay, fxCutEndShotParts,
    sndPlayMatchEvent, netIsActive,    netOnSituationStart, onlineEnd,      camClipCheck,
};
