// The one form of every seam: an interface that a lower layer declares and
// a higher layer (or a test) implements. The interface's own virtual bodies
// are the neutral behaviour; Seam<Port>::Get() returns the installed
// implementation or, while none is installed, a neutral instance.
// The plug-in installs its implementations in one place at start (and
// removes them at the stop); tests install stand-ins with ScopedSeam
// (tests/support/seams.h).
#pragma once

#include <atomic>

template <class Port>
class Seam {
public:
    // The installed implementation, else the neutral one.
    static Port& Get() {
        Port* impl = slot().load(std::memory_order_acquire);
        return impl ? *impl : neutral();
    }
    // Installs impl (owned by the caller, which keeps it alive while
    // installed); null restores the neutral behaviour.
    static void Install(Port* impl) { slot().store(impl, std::memory_order_release); }
    // The installed implementation; null while the neutral one applies.
    static Port* Installed() { return slot().load(std::memory_order_acquire); }

private:
    static std::atomic<Port*>& slot() {
        static std::atomic<Port*> s{nullptr};
        return s;
    }
    static Port& neutral() {
        static Port n;
        return n;
    }
};
