// A button that waits for a job: disabled, its progress running round,
// until the page takes the job's result.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/clock.h"
#include "core/job.h"
#include "ui/window.h"

class JobButton {
public:
    explicit JobButton(const char* name) : name_(name) {}

    // Right after the job was started.
    void Started(XWindow& window)
    {
        startNs_ = zclock::SteadyNs();
        window.SetElementDisabled(name_, true);
        window.SetButtonProgressMode(name_, true);
    }

    // The job's result once it is done, the button back as it was; none
    // while it runs (the progress moves on) or when no job was started.
    template <class R>
    std::optional<R> Poll(XWindow& window, Job<R>& job)
    {
        if (job.Running()) {
            const double seconds = static_cast<double>(zclock::SteadyNs() - startNs_) / 1e9;
            window.SetButtonProgress(name_, std::fmod(seconds * 50.0, 100.0));
            return std::nullopt;
        }
        std::optional<R> done = job.Take();
        if (done) {
            window.SetButtonProgressMode(name_, false);
            window.SetElementDisabled(name_, false);
        }
        return done;
    }

private:
    const char* name_;
    int64_t startNs_ = 0;
};
