// The program's one source of chance: a generator per thread, seeded once.
#pragma once

#include <cstdint>
#include <random>

// The calling thread's generator. Seeded from the system's random device on
// first use, or from the seed set by global_random_seed.
std::mt19937& global_random_engine();

// Makes every thread's generator start again from this seed at its next use
// (tests use it for repeatable draws).
void global_random_seed(uint32_t seed);

// Returns to seeding from the system's random device.
void global_random_unseed();

// Uniform integer in [min(a, b), max(a, b)].
int global_get_random(int a, int b);

// Uniform value in [min(a, b), max(a, b)] with at most three decimals.
double global_get_random_double(double a, double b);
