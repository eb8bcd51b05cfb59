#include "core/random.h"

#include <algorithm>
#include <atomic>

#include "core/units.h"

namespace {

// The seed tests set (global_random_unseed clears it); a new epoch makes
// every thread seed its engine again.
struct SeedState {
    std::atomic<uint64_t> epoch{1};
    std::atomic<uint32_t> seed{0};
    std::atomic<bool> seeded{false};
};

SeedState g_seed_state;

struct ThreadEngine {
    std::mt19937 engine;
    uint64_t epoch = 0;
};

}  // namespace

std::mt19937& global_random_engine()
{
    thread_local ThreadEngine te;
    uint64_t now = g_seed_state.epoch.load(std::memory_order_acquire);
    if (te.epoch != now) {
        if (g_seed_state.seeded.load(std::memory_order_acquire)) {
            te.engine.seed(g_seed_state.seed.load(std::memory_order_acquire));
        } else {
            std::random_device rd;
            std::seed_seq seq{rd(), rd(), rd(), rd()};
            te.engine.seed(seq);
        }
        te.epoch = now;
    }
    return te.engine;
}

void global_random_seed(uint32_t seed)
{
    g_seed_state.seed.store(seed, std::memory_order_release);
    g_seed_state.seeded.store(true, std::memory_order_release);
    g_seed_state.epoch.fetch_add(1, std::memory_order_acq_rel);
}

void global_random_unseed()
{
    g_seed_state.seeded.store(false, std::memory_order_release);
    g_seed_state.epoch.fetch_add(1, std::memory_order_acq_rel);
}

int global_get_random(int a, int b)
{
    int lo = std::min(a, b);
    int hi = std::max(a, b);
    std::uniform_int_distribution<int> dist(lo, hi);
    return std::clamp(dist(global_random_engine()), lo, hi);
}

double global_get_random_double(double a, double b)
{
    double lo = std::min(a, b);
    double hi = std::max(a, b);
    int ilo = static_cast<int>(global_round(lo * 1000.0, 3));
    int ihi = static_cast<int>(global_round(hi * 1000.0, 3));
    int r = global_get_random(ilo, ihi);
    return global_round(r / 1000.0, 3);
}
