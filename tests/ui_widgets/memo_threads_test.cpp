// The editor's layout on a second thread while frames are drawn: a frame
// draws the rows of one whole layout or none, and never waits.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "memo_fixture.h"
#include "ui/draw_functions.h"
#include "ui/widgets/edit_memo.h"

namespace {

struct FrameTexts : TextDrawPort {
    void OnTextQueued(const QueuedText& t) override { frame.insert(t.text.substr(0, 1)); }
    std::set<XString> frame;
};

XString Lines(char c) {
    XString out;
    for (int i = 0; i < 30; ++i) out += XString(1, c) + std::to_string(i) + "\r";
    return out;
}

TEST(EditMemoThreads, FramesDrawWholeLayoutsWhileAnotherThreadLaysOut) {
    memotest::FixedFontScope font;
    ElementDesc d;
    d.type = ELEM_EDIT_MEMO;
    d.name = "memo";
    d.w = 300;
    d.h = 400;
    const Int_RECT area(0, 800, 300, 400);
    XEditMemo memo(d, nullptr, area);
    memo.SetDBValue(DataCont(Lines('a')), "");
    memo.Draw(area);
    ClearDrawBatches();

    FrameTexts seen;
    ScopedSeam<TextDrawPort> port(seen);
    std::atomic<bool> done{false};
    std::thread layout([&] {
        for (int i = 0; i < 300; ++i) memo.LayoutText(Lines(i % 2 ? 'a' : 'b'));
        done = true;
    });
    int frames = 0, mixed = 0;
    while (!done || frames < 50) {
        seen.frame.clear();
        memo.Draw(area);
        ClearDrawBatches();
        ++frames;
        if (seen.frame.size() > 1) ++mixed;
    }
    layout.join();
    EXPECT_EQ(mixed, 0);
    std::vector<MemoLine> shown = memo.DisplayRows();
    ASSERT_EQ(shown.size(), 31u);
    EXPECT_EQ(shown[0].text, "a0");
}

}  // namespace
