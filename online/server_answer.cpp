#include "online/server_answer.h"

#include <mutex>
#include <string>
#include <vector>

#include "core/reset_registry.h"

namespace {

struct AnswerState {
    std::mutex mutex;
    ServerAnswer last;
};

AnswerState& State() {
    static AnswerState state;
    return state;
}

void reset_answer() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().last = ServerAnswer{};
}

void answer_dirty(std::vector<std::string>& dirty) {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (State().last.count != 0) dirty.emplace_back("last server answer");
}

}  // namespace

ZL_REGISTER_RESET("server answer", ResetLayer::Online, reset_answer, answer_dirty)

void NoteServerAnswer(const in_addr& address) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().last.address = address;
    ++State().last.count;
}

std::optional<ServerAnswer> LastServerAnswer() {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (State().last.count == 0) return std::nullopt;
    return State().last;
}
