// The music player: plays the player's music files one after the other on
// its own thread, in list order or at random, through the sound layer. The
// process-wide music state carries the requests to the thread and its
// status back; the thread polls it every 50 ms.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/xstring.h"

// One playlist entry; the thread keeps the play history in it.
struct MusicTrack {
    int32_t order = 0;           // place in the play history (1 = first); 0 = not in it
    int32_t row = 0;             // row of the track in the song list, from 0
    int32_t saved_position = 0;  // seconds saved by the view's stop button
    XString file_path;           // identifies the track (exact comparison)
    bool played = false;         // random mode: passed over since the last reset
    XString artist;
    XString title;
    XString album;
};

// One output driver: its index + 1 and its name.
struct MusicDriver {
    int32_t number = 0;
    XString name;
};

class MusicThread {
public:
    explicit MusicThread(MusicThread* owner = nullptr);
    virtual ~MusicThread();
    MusicThread(const MusicThread&) = delete;
    MusicThread& operator=(const MusicThread&) = delete;

    // Stops a running thread and starts one at path (seconds, volume).
    void Play(const XString& path, int32_t startSeconds, float volume);
    // Asks the thread to end and joins it.
    void StopThread();

    bool IsRunning() const { return running_.load(); }
    bool IsIdle() const { return idle_.load(); }

    // ---- the music state, from any thread ----
    static void SetPath(const XString& path);
    static void SetPlaylist(const std::vector<MusicTrack>& tracks);  // taken over at the next track change
    static void SetPosition(int32_t seconds);                        // a seek request; 0 or less is none
    static void SetVolume(float volume);
    static void SetDriver(int32_t index);
    // Switching random off resets the play history.
    static void SetRandom(bool on);
    static void Next();
    static void Previous();
    static float GetVolume();
    static int32_t GetDriver();
    static bool GetRandom();
    // Status reads never wait for the thread: while it holds the state, the
    // texts are the ones this reader got last time.
    static bool GetPlayState(XString& path, int32_t& seconds);
    static bool GetPlayInfo(XString& name, int32_t& seconds, int32_t& length, int32_t& row);
    // The texts of the playlist record of path; outputs unchanged without one.
    static void GetTrackInfo(const XString& path, XString& artist, XString& title, XString& album);
    // The output drivers of a temporary system; the state takes over its
    // current driver. False on a failure (logged).
    static bool GetDrivers(std::vector<MusicDriver>& drivers, int32_t& current);

    // ---- track choice (the thread's; public for tests) ----
    static XString FirstTrack();
    static XString NextTrack();
    static XString PreviousTrack();

    // ---- test access ----
    static std::vector<MusicTrack> PlaylistCopy();
    // Puts a playlist in use at once, with the history counters given.
    static void UsePlaylistForTest(std::vector<MusicTrack> tracks, int32_t currentOrder, int32_t historyLength);
    static int32_t CurrentOrder();
    static int32_t HistoryLength();
    // Empties the music state (the state at load).
    static void ResetState();

private:
    static void ThreadMain(MusicThread* owner);
    void RunThread();

    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> idle_{true};
    std::thread thread_;
    MusicThread* owner_ = nullptr;
};
