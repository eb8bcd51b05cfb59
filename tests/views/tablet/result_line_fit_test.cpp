// The points page of the result view at the interface scales 1.0, 1.5 and
// 2.0: every rating line's label, with its landing count, ends before the
// value column of its row.
#include <algorithm>
#include <map>
#include <optional>

#include "plugin/flight_session.h"
#include "plugin/window_classes.h"
#include "simhost/window_host.h"
#include "support/shell_stand_in.h"
#include "tablet_fixture.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "views/tablet/result_view.h"

namespace dialogtest {
namespace result_line_fit {

// The texts drawn outside any element: the view's own lines.
class LineRecorder : public TextDrawPort {
public:
    void OnTextQueued(const QueuedText& t) override {
        if (!t.source) texts.push_back(t);
    }
    std::vector<QueuedText> texts;
};

// Left and right edge of a text as the draw functions place it.
std::pair<int, int> Span(const QueuedText& t) {
    const TextBlock b = LayoutTextBlock(t.text, t.r, t.align, t.wrap, t.vcentre, t.slot, t.shorten, t.width);
    int left = t.r.right, right = t.r.left;
    for (const TextBlock::Row& r : b.rows) {
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
    }
    return {left, right};
}

class ResultLineFit : public TabletFixture, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        InstallShellStandIn(&ratings_);
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        for (const TableFieldDef* t : {table_def::tt_missions_result_cost, table_def::tt_missions_result_points,
                                       table_def::tt_missions_contr_result})
            handler.CreateTable(db, t);
        RegisterGameWindowClasses();
    }
    void TearDown() override {
        simhost::screen::set_ui_scale(1.0);
        TabletFixture::TearDown();
    }
    static void AddPoints(uint32_t type, int act) {
        Exec("INSERT INTO tt_missions_result_points (flight_id, rating_type, max_points, act_points, reverse) "
             "VALUES (7, " + std::to_string(type) + ", 2, " + std::to_string(act) + ", 0)");
    }

    CatalogLink ratings_;
};

TEST_P(ResultLineFit, EveryPointsLabelEndsBeforeItsValue) {
    simhost::screen::set_ui_scale(GetParam());
    // Every rating type with points, and the landing counts of the two
    // touchdown lines: none, one and several.
    for (const FlightEventDef* d = FlightEventDefs(); d->rating_type != 0; ++d) {
        if (d->rating_type != 1500 && !d->reverse) AddPoints(d->rating_type, 1);
    }
    for (int act : {0, 2}) {
        AddPoints(19, act);
        AddPoints(32, act);
    }
    auto* owner = new OwnerWindow(100, 500, 255, 440);
    Shell::Windows().push_back(owner);
    owner->CreateXPLMWindow();
    Frame();
    owner->OpenModalWindow("ResultView", nullptr, {}, DataCont(7u));
    auto* view = Dialog<XMissionResultView>(owner);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 5 && !view->PointsLoaded(); ++i) Frame();
    ASSERT_TRUE(view->PointsLoaded());
    // One line more each step.
    for (int i = 0; i < 40; ++i) {
        zclock::AdvanceSteadyNsForTest(150'000'000);
        Frame();
    }
    LineRecorder recorder;
    ScopedSeam<TextDrawPort> port(recorder);
    Frame();

    // Label (left-aligned) and value (right-aligned in its column) share a row's top.
    std::map<int, QueuedText> labels, values;
    for (const QueuedText& t : recorder.texts) {
        if (t.align == 1 && !t.wrap) labels.emplace(t.r.top, t);
        if (t.align == 3) values.emplace(t.r.top, t);
    }
    std::size_t rows = 0;
    for (const auto& [top, value] : values) {
        auto label = labels.find(top);
        if (label == labels.end()) continue;
        ++rows;
        EXPECT_LT(Span(label->second).second, Span(value).first)
            << "\"" << label->second.text << "\" runs into \"" << value.text << "\"";
    }
    // The catalogue's lines and the four extra touchdown lines.
    EXPECT_GE(rows, 20u);
    bool oneLanding = false;
    for (const auto& [top, label] : labels) oneLanding |= label.text.find(global_get_text(655)) != XString::npos;
    EXPECT_TRUE(oneLanding);
}

INSTANTIATE_TEST_SUITE_P(Scales, ResultLineFit, ::testing::Values(1.0, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Scale" + std::to_string(static_cast<int>(info.param * 10));
                         });

}  // namespace result_line_fit
}  // namespace dialogtest
