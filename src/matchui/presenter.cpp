// The now-loading screen's presenters are the caption panels: each slot of
// its table runs the panel of the same number in CaptionPanelTable (so a
// host that installs its own routines there is followed too), and its data
// is the caption loader for the style the screen computed.
#include "matchui/presenter.h"

#include <utility>

#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudstyle.h"

namespace {

template <int N>
PresenterSlot slotOf() {
    return PresenterSlot{
        [](uint32_t frames) {
            if (CaptionPanelTable[N].init) CaptionPanelTable[N].init(int32_t(frames));
        },
        [] { return CaptionPanelTable[N].update ? CaptionPanelTable[N].update() : 0; },
        [] {
            if (CaptionPanelTable[N].exit) CaptionPanelTable[N].exit();
        },
        [](uint8_t alpha) {
            if (CaptionPanelTable[N].setAlpha) CaptionPanelTable[N].setAlpha(alpha);
        },
        [] {
            if (CaptionPanelTable[N].setLayer) CaptionPanelTable[N].setLayer();
        },
    };
}
template <int... N>
void fill(std::integer_sequence<int, N...>) {
    ((PresenterSlotTable[N] = slotOf<N>()), ...);
}
struct TableFill {
    TableFill() { hudPresenterSlotsReset(); }
};

}  // namespace

PresenterSlot PresenterSlotTable[HUD_PRESENTER_SLOTS];
namespace {
TableFill gFill;
}

void hudPresenterSlotsReset() { fill(std::make_integer_sequence<int, HUD_PRESENTER_SLOTS>{}); }

int hudPresenterSlot1Off() { return hudCardTitleSuppressed(); }
uint32_t hudPresenterKind() { return hudGetStyle(); }
uint32_t hudPresenterChoiceRefresh() { return hudStyleRefresh(); }
void hudPresenterDataPrepare(uint32_t argument) {
    capLoaderStartForStyle(argument);
    capLoaderHold(CAP_HOLD_LOADING_SCREEN);
}
int hudPresenterDataStep() { return capLoaderStep(); }
int hudPresenterDataRelease() { return capLoaderLetGo(CAP_HOLD_LOADING_SCREEN); }
