// Notes the thread of every file open (Seam<FileOpenPort>): where a file is
// read.
#pragma once

#include <istream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/file_open.h"

namespace testsupport {

struct OpenThreads : FileOpenPort {
    std::unique_ptr<std::istream> OpenRead(const XString& path) override {
        {
            std::lock_guard<std::mutex> hold(lock_);
            threads_.push_back(std::this_thread::get_id());
        }
        return FileOpenPort::OpenRead(path);
    }
    // The opens' threads so far, in order.
    std::vector<std::thread::id> Threads() {
        std::lock_guard<std::mutex> hold(lock_);
        return threads_;
    }

private:
    std::mutex lock_;
    std::vector<std::thread::id> threads_;
};

}  // namespace testsupport
