// An atomic value that copies by value, so a state object made of them
// resets in one assignment (state = State{}).
#pragma once

#include <atomic>

template <typename T>
class AtomicValue : public std::atomic<T> {
public:
    using std::atomic<T>::atomic;
    using std::atomic<T>::operator=;
    AtomicValue() : std::atomic<T>(T{}) {}
    AtomicValue(const AtomicValue& other) : std::atomic<T>(other.load()) {}
    AtomicValue& operator=(const AtomicValue& other) {
        this->store(other.load());
        return *this;
    }
    friend bool operator==(const AtomicValue& a, const AtomicValue& b) { return a.load() == b.load(); }
};
