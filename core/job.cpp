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
};

// Never destroyed: a joinable reaper must not meet a static destructor.
ReaperState& Reaper() {
    static auto* state = new ReaperState;
    return *state;
}

void Push(Retired* r) {
    ReaperState& st = Reaper();
    r->next = st.head.load();
    while (!st.head.compare_exchange_weak(r->next, r)) {
    }
    st.head.notify_one();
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
    Push(new Retired{std::move(thread)});
}

void JoinRetiredThreads() {
    ReaperState& st = Reaper();
    if (!st.reaper.joinable()) return;
    st.quit = true;
    Push(new Retired{});  // wakes the reaper
    st.reaper.join();
    st.reaper = std::thread();
}

int RetiredThreadCount() { return Reaper().pending.load(); }

int RetiredThreadsHandedOver() { return Reaper().handedOver.load(); }

bool ThreadReaperRunning() { return Reaper().reaper.joinable(); }
