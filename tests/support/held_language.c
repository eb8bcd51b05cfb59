/* The English language library with one trap for the tests of library
 * changes while threads read texts. Its look-up of text 1 off the process's
 * main thread, while the file "armed" exists in the folder that
 * ZOLTAIR_HELD_TEXT_DIR names, stays inside the library (once per load): it
 * writes the file "held" there and waits until the library is being
 * unloaded, at most the milliseconds the armed file holds (1500 when it
 * holds no number); when the unload came, it sleeps inside the library a
 * while longer, so a process that unloads a library a thread is still in
 * ends there with SIGSEGV. */
#define _GNU_SOURCE
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

const char* held_texts_lookup(unsigned id, unsigned* length);

enum { kDefaultHoldMs = 1500, kAfterUnloadMs = 300 };

static atomic_int g_unloading;
static atomic_int g_held;

__attribute__((destructor)) static void on_unload(void) { atomic_store(&g_unloading, 1); }

static void sleep_ms(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

static int file_in_dir(const char* dir, const char* name, char* path, size_t size) {
    return snprintf(path, size, "%s/%s", dir, name) < (int)size;
}

/* The hold's milliseconds while armed, else 0. */
static long armed(void) {
    const char* dir = getenv("ZOLTAIR_HELD_TEXT_DIR");
    char path[4096];
    if (!dir || !file_in_dir(dir, "armed", path, sizeof path)) return 0;
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    long ms = 0;
    if (fscanf(f, "%ld", &ms) != 1 || ms <= 0) ms = kDefaultHoldMs;
    fclose(f);
    return ms;
}

static void hold(long ms) {
    const char* dir = getenv("ZOLTAIR_HELD_TEXT_DIR");
    char path[4096];
    if (dir && file_in_dir(dir, "held", path, sizeof path)) {
        FILE* f = fopen(path, "w");
        if (f) fclose(f);
    }
    for (long waited = 0; waited < ms && !atomic_load(&g_unloading); ++waited) sleep_ms(1);
    if (atomic_load(&g_unloading)) sleep_ms(kAfterUnloadMs);
}

__attribute__((visibility("default"))) const char* zoltair_string_lookup(unsigned id, unsigned* length) {
    if (id == 1 && gettid() != getpid()) {
        const long ms = armed();
        if (ms > 0 && atomic_exchange(&g_held, 1) == 0) hold(ms);
    }
    return held_texts_lookup(id, length);
}
