// Reloading a dependent view when its owner's selection changes.
#pragma once

#include "ui/window.h"

// Loads the view's rows again. A read still running was asked for with the
// owner's previous selection: it gives way, else the toolkit would drop
// this load and the view would keep the stale rows.
inline void ReloadReplacingRead(XWindow* view) {
    if (!view) return;
    if (view->busy) view->StopReader();
    view->busy = false;
    view->LoadDBData(false, 1);
}
