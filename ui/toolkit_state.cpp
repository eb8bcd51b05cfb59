#include "ui/toolkit_state.h"

#include "core/reset_registry.h"

void ui::ResetToolkitState() { ResetLayerStates(ResetLayer::Ui); }
