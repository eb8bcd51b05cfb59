// The rows a list shows as the player sees them, read from the texts the
// list queues in one frame: a row's cell texts from left to right, joined by
// " | " (cells drawn empty are left out), rows from the top. The captions
// are not rows.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "simhost/host.h"
#include "support/seams.h"
#include "ui/draw_functions.h"
#include "ui/widgets/list.h"

namespace testsupport {

class ListTextRecorder : public TextDrawPort {
public:
    void OnTextQueued(const QueuedText& t) override { texts.push_back(t); }
    std::vector<QueuedText> texts;
};

// Rows of the texts the list queued (a row's texts share their top).
inline std::vector<std::string> RowsDrawnBy(const std::vector<QueuedText>& texts, const XList* list) {
    std::map<int, std::vector<std::pair<int, std::string>>, std::greater<int>> byTop;
    for (const QueuedText& t : texts) {
        if (t.source != list || t.r.top == list->rect.top) continue;
        byTop[t.r.top].push_back({t.r.left, t.text});
    }
    std::vector<std::string> rows;
    for (auto& [top, cells] : byTop) {
        std::sort(cells.begin(), cells.end());
        std::string row;
        for (const auto& c : cells) row += (row.empty() ? "" : " | ") + c.second;
        rows.push_back(row);
    }
    return rows;
}

// The rows the list draws in the next simulator frame.
inline std::vector<std::string> ShownListRows(const XList* list) {
    ListTextRecorder rec;
    ScopedSeam<TextDrawPort> seam(rec);
    simhost::step_frame();
    return RowsDrawnBy(rec.texts, list);
}

}  // namespace testsupport
