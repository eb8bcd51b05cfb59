// The multiplayer download: the other players' companies and FBOs from the
// game server into tb_mpl_user and tb_mpl_fbos of the sync database.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "online/reply_rows.h"
#include "game/worker_types.h"

class MplUserDataCom : public PolledWorker {
public:
    explicit MplUserDataCom(uint8_t flag);
    // Asks the thread to stop and joins it.
    ~MplUserDataCom() override;
    MplUserDataCom(const MplUserDataCom&) = delete;
    MplUserDataCom& operator=(const MplUserDataCom&) = delete;

    // Starts the thread on the first call; 5 s while it runs, 0 once done.
    float Poll() override;
    // Tells the thread and its query job to stop; never waits.
    void AskStop() override;
    bool IsDone() const { return done_.load(); }

    // Replaces both tables with the rows in one transaction; the tables stay
    // as they were when there are no rows or the refill fails. A row with a
    // cell that is no value of its column's type, or with the key of a row
    // before it, is left out and logged; texts are stored printable. 0, or
    // the failure status: a row short of its columns (8) or a failed write
    // (17).
    static uint32_t StoreRows(const ReplyRows& rows);
    static constexpr uint32_t kStatusNotStored = 17;
    // The two statements of the download.
    static std::vector<XString> Statements();
    // The wait between two polls of the thread; tests shorten it.
    static void SetPollWaitMs(int ms);

private:
    void ThreadMain();
    // Sleeps one poll wait; false once the worker is told to stop.
    bool Wait();

    std::thread thread_;
    std::atomic<bool> started_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;  // the wake and the query job's pointer
    std::condition_variable wake_;
    class GetUserDataCom* query_ = nullptr;
    uint8_t flag_;
};

// The download worker; null without a game server.
std::unique_ptr<PolledWorker> MakeMplUserDataJob();
