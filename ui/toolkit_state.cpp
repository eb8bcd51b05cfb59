#include "ui/toolkit_state.h"

#include "ui/layouts/mission_result_view_layout.h"
#include "ui/reader.h"

void ui::ResetToolkitState() {
    detail::ResetDrawBatches();
    detail::ResetGraphicsState();
    detail::ResetTextRender();
    detail::ResetTextureCache();
    detail::ResetColors();
    detail::ResetTrackedWindows();
    JoinRetiredReaders();
    layouts::ResetResultSettlementLines();
}
