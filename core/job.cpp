#include "core/job.h"

namespace {

// Retired threads, pushed without a lock and taken all at once by the
// reaper.
struct Retired {
    std::thread thread;
    Retired* next = nullptr;
};

struct ReaperState {
    std::atomic<Retired*> head{nullptr};
    std::atomic<int> pending{0};
    std::atomic<int> handedOver{0};
    std::atomic<bool> quit{false};
    std::thread reaper;  // main thread only
    ReaperState() = default;
    ReaperState(const ReaperState&) = delete;
    ReaperState& operator=(const ReaperState&) = delete;
    // The stop has joined the reaper; one still running when the library
    // is unloaded or the program ends is joined here, never left running
    // in unloaded code or to a joinable thread's destructor.
    ~ReaperState() { Join(); }

    void Push(Retired* r) {
        r->next = head.load();
        while (!head.compare_exchange_weak(r->next, r)) {
        }
        head.notify_one();
    }

    void Join() {
        if (!reaper.joinable()) return;
        quit = true;
        Push(new Retired{});  // wakes the reaper
        reaper.join();
        reaper = std::thread();
    }
};

// Static storage: nothing of it outlives an unload of the library.
ReaperState& Reaper() {
    static ReaperState state;
    return state;
}

void ReaperLoop() {
    ReaperState& st = Reaper();
    for (;;) {
        Retired* list = st.head.exchange(nullptr);
        if (!list) {
            if (st.quit) return;
            st.head.wait(nullptr);
            continue;
        }
        while (list) {
            Retired* next = list->next;
            if (list->thread.joinable()) {
                list->thread.join();
                --st.pending;
            }
            delete list;
            list = next;
        }
    }
}

}  // namespace

void RetireThread(std::thread thread) {
    if (!thread.joinable()) return;
    ReaperState& st = Reaper();
    if (!st.reaper.joinable()) {
        st.quit = false;
        st.reaper = StartWorkerThread(ReaperLoop);
    }
    ++st.pending;
    ++st.handedOver;
    st.Push(new Retired{std::move(thread)});
}

void JoinRetiredThreads() { Reaper().Join(); }

int RetiredThreadCount() { return Reaper().pending.load(); }

int RetiredThreadsHandedOver() { return Reaper().handedOver.load(); }

bool ThreadReaperRunning() { return Reaper().reaper.joinable(); }
