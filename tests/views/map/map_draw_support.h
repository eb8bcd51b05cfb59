// Helpers of the map's drawing tests: an element over a fixed view box
// without threads, a recording of the toolkit's batches, and a lock held on
// another thread.
#pragma once

#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "map_fixture.h"
#include "support/seams.h"
#include "ui/draw_functions.h"

namespace maptest {

// Element rectangle (100, 500, 500, 200); view box 10..12 E, 46..48 N, so a
// degree is 175 px both ways and (47.0, 11.0) projects to (200, 150).
inline std::unique_ptr<XMap> FixedView(XWindow& window) {
    auto map = std::make_unique<XMap>(MapRec(), &window, Int_RECT(100, 500, 500, 200), ELEM_MAP);
    map->rect = Int_RECT(100, 500, 500, 200);
    map->center_lat = 47.0;
    map->center_lon = 11.0;
    map->box_west_lon = 10.0;
    map->box_east_lon = 12.0;
    map->box_south_lat = 46.0;
    map->box_north_lat = 48.0;
    map->range_km = 150;
    return map;
}

inline std::vector<int> Rgb(const Int_COLOR& c) { return {c.red, c.green, c.blue}; }
inline std::vector<int> Box(const Int_RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Every primitive and text the toolkit's batches receive, in order.
class BatchRecording : public PrimitiveDrawPort, public TextDrawPort {
public:
    struct Entry {
        DrawLayer layer;
        int kind;  // QueuedPrimitive::Kind, or kText
        Int_RECT r;
        Int_COLOR c;
        int size;
        int tex;
        float angle;
        XString text;
    };
    static constexpr int kText = 100;

    BatchRecording() : prims_(*static_cast<PrimitiveDrawPort*>(this)), texts_(*static_cast<TextDrawPort*>(this)) {}
    ~BatchRecording() override { ClearDrawBatches(); }

    void OnPrimitiveQueued(const QueuedPrimitive& p) override {
        entries.push_back({p.layer, p.kind, p.r, p.c, p.size, p.tex, p.angle, XString()});
    }
    void OnTextQueued(const QueuedText& t) override {
        entries.push_back({t.layer, kText, t.r, Int_COLOR(), t.width, 0, 0.0f, t.text});
    }
    std::vector<Entry> Of(int kind) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    std::vector<Entry> entries;

private:
    ScopedSeam<PrimitiveDrawPort> prims_;
    ScopedSeam<TextDrawPort> texts_;
};

// Holds a mutex on another thread until destroyed.
class HeldLock {
public:
    explicit HeldLock(std::mutex& m) {
        std::promise<void> locked;
        auto ready = locked.get_future();
        holder_ = std::thread([&m, &locked, this] {
            std::unique_lock<std::mutex> lock(m);
            locked.set_value();
            release_.get_future().wait();
        });
        ready.wait();
    }
    ~HeldLock() {
        release_.set_value();
        holder_.join();
    }

private:
    std::promise<void> release_;
    std::thread holder_;
};

}  // namespace maptest
