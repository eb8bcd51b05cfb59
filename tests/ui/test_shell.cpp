#include "test_shell.h"

#include <algorithm>
#include <optional>

#include "XPLMDisplay.h"
#include "XPLMProcessing.h"
#include "game/toolkit_services.h"
#include "simhost/host.h"
#include "support/seams.h"
#include "ui/draw_functions.h"
#include "ui/window_services.h"

namespace testshell {

namespace {

struct Queued {
    XWindow* w;
    float at;
};

std::vector<XWindow*> g_windows;
std::vector<XWindow*> g_timer;
std::vector<XWindow*> g_remove;
std::vector<Queued> g_destroy;
std::vector<std::string> g_sounds;
bool g_showVrKeyboard = false;
bool g_timerRunning = false;
bool g_destroyRunning = false;

XWindow* Find(XPLMWindowID id) {
    for (XWindow* w : g_windows) {
        if (w->handle == id) return w;
    }
    return nullptr;
}

void Draw(XPLMWindowID id, void*) {
    XWindow* w = Find(id);
    if (!w) return;
    Int_RECT out;
    if (w->Render(out, false)) EndDrawing();
}

int Mouse(XPLMWindowID id, int x, int y, XPLMMouseStatus s, void*) {
    XWindow* w = Find(id);
    return w ? w->HandleLMouseButt(x, y, static_cast<int>(s), nullptr) : 0;
}

int Right(XPLMWindowID id, int x, int y, XPLMMouseStatus s, void*) {
    if (XWindow* w = Find(id)) w->HandleRMouseButt(x, y, static_cast<int>(s), nullptr);
    return 1;
}

void Key(XPLMWindowID id, char key, XPLMKeyFlags flags, char vkey, void*, int losing) {
    // A focus loss names no window of ours (the id is 0): every window lets go.
    if (losing) {
        for (XWindow* w : std::vector<XWindow*>(g_windows)) w->ReleaseFocus();
        return;
    }
    if (XWindow* w = Find(id)) {
        w->HandleKey(key, static_cast<int>(flags), vkey, nullptr, losing,
                     (flags & xplm_DownFlag) != 0);
    }
}

XPLMCursorStatus Cursor(XPLMWindowID, int, int, void*) { return xplm_CursorDefault; }

int Wheel(XPLMWindowID id, int x, int y, int axis, int clicks, void*) {
    if (XWindow* w = Find(id)) w->HandleMouseWheel(x, y, axis, clicks);
    return 1;
}

float WindowTimer(float, float, int, void*) {
    for (XWindow* r : g_remove) std::replace(g_timer.begin(), g_timer.end(), r, (XWindow*)nullptr);
    g_remove.clear();
    for (size_t i = 0; i < g_timer.size();) {
        XWindow* w = g_timer[i];
        if (!w || w->OnTimer() == 0.0f) {
            g_timer.erase(g_timer.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
        // OnTimer may have closed windows: drop their entries now.
        for (XWindow* r : g_remove)
            std::replace(g_timer.begin(), g_timer.end(), r, (XWindow*)nullptr);
        g_remove.clear();
    }
    return 0.15f;
}

float DestroyTimer(float, float, int, void*) {
    float now = XPLMGetElapsedTime();
    for (size_t i = 0; i < g_destroy.size();) {
        if (now - g_destroy[i].at >= 0.5f) {
            XWindow* w = g_destroy[i].w;
            g_destroy.erase(g_destroy.begin() + static_cast<long>(i));
            g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), w), g_windows.end());
            delete w;
        } else {
            ++i;
        }
    }
    return 1.0f;
}

XPLMWindowID CreateSimWindow(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) {
    XPLMCreateWindow_t p{};
    p.structSize = sizeof p;
    p.left = rec.left;
    p.top = rec.top;
    p.right = rec.left + rec.width;
    p.bottom = rec.top - rec.height;
    p.visible = 1;
    p.drawWindowFunc = Draw;
    p.handleMouseClickFunc = Mouse;
    p.handleRightClickFunc = Right;
    p.handleKeyFunc = Key;
    p.handleCursorFunc = Cursor;
    p.handleMouseWheelFunc = Wheel;
    p.decorateAsFloatingWindow = xplm_WindowDecorationSelfDecoratedResizable;
    p.layer = xplm_WindowLayerFloatingWindows;
    XPLMWindowID id = XPLMCreateWindowEx(&p);
    geo = Int_RECT(p.left, p.top, p.right, p.bottom);
    *minW = 200;
    *minH = 50;
    return id;
}

bool SetTimer(XWindow* w) {
    g_remove.erase(std::remove(g_remove.begin(), g_remove.end(), w), g_remove.end());
    g_timer.push_back(w);
    if (!g_timerRunning) {
        g_timerRunning = true;
        XPLMRegisterFlightLoopCallback(WindowTimer, -1.0f, nullptr);
    }
    return true;
}

void CloseTimer(XWindow* w) {
    if (w) g_remove.push_back(w);
}

bool CloseSimWindow(XPLMWindowID id) {
    if (!id) return true;
    XPLMDestroyWindow(id);
    XWindow* w = Find(id);
    if (w && w->PrepareDestroy()) g_destroy.push_back({w, XPLMGetElapsedTime()});
    if (!g_destroyRunning) {
        g_destroyRunning = true;
        XPLMRegisterFlightLoopCallback(DestroyTimer, -1.0f, nullptr);
    }
    return true;
}

class TestShell : public ui::ShellPort {
public:
    XPLMWindowID CreateSimWindow(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) override {
        return testshell::CreateSimWindow(rec, geo, minW, minH);
    }
    bool SetWindowTimer(XWindow* w) override { return SetTimer(w); }
    void CloseTimer(XWindow* w) override { testshell::CloseTimer(w); }
    bool CloseSimWindow(XPLMWindowID id) override { return testshell::CloseSimWindow(id); }
};

// The game's own services with a sound recorder and the VR keyboard switch.
class TestGame : public GameToolkitServices {
public:
    bool ShowVrKeyboard() override { return g_showVrKeyboard; }
    void PlaySoundFile(const char* file) override { g_sounds.emplace_back(file); }
};

TestShell g_shell;
TestGame g_game;
std::optional<ScopedSeam<ui::ShellPort>> g_shellSeam;
std::optional<ScopedSeam<ui::GamePort>> g_gameSeam;

}  // namespace

void Install() {
    simhost::init();
    g_windows.clear();
    g_timer.clear();
    g_remove.clear();
    g_destroy.clear();
    g_sounds.clear();
    g_timerRunning = g_destroyRunning = false;
    g_showVrKeyboard = false;
    g_shellSeam.emplace(g_shell);
    g_gameSeam.emplace(g_game);
}

void Uninstall() {
    std::vector<XWindow*> all;
    all.swap(g_windows);
    for (XWindow* w : all) delete w;
    g_timer.clear();
    g_remove.clear();
    g_destroy.clear();
    g_gameSeam.reset();
    g_shellSeam.reset();
}

XPLMWindowID Open(XWindow* w) {
    g_windows.push_back(w);
    return w->CreateXPLMWindow();
}

bool IsListed(const XWindow* w) {
    return std::find(g_windows.begin(), g_windows.end(), w) != g_windows.end();
}

int ListedCount() { return static_cast<int>(g_windows.size()); }

std::vector<std::string>& Sounds() { return g_sounds; }

void SetShowVrKeyboard(bool on) { g_showVrKeyboard = on; }

}  // namespace testshell
