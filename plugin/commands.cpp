#include "plugin/commands.h"

#include "core/errorlist.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "plugin/plugin_menu.h"
#include "plugin/walking.h"
#include "plugin/window_registry.h"

namespace {

constexpr int kCount = static_cast<int>(ZoltairCommand::Count);

struct CommandDef {
    const char* name;
    const char* description;
    XPLMCommandCallback_f handler;
};

const CommandDef kCommands[kCount] = {
    {"Zoltair/Menu/MainWindow", "MainWindow", WalkCommandHandler},
    {"Zoltair/Menu/Tablet", "Tablet", WalkCommandHandler},
    {"Zoltair/Menu/Map", "Map", WalkCommandHandler},
    {"Zoltair/Menu/Notepad", "Notepad", WalkCommandHandler},
    {"Zoltair/Walking/1_Enable", "Enable", WalkCommandHandler},
    {"Zoltair/Walking/2_ToggleRunning", "Toggle running", WalkCommandHandler},
    {"Zoltair/Walking/2_Crouch", "Toggle crouch", WalkCommandHandler},
    {"Zoltair/Walking/3_Forward", "Forward", WalkMoveHandler},
    {"Zoltair/Walking/4_Back", "Back", WalkMoveHandler},
    {"Zoltair/Walking/5_Left", "Left", WalkMoveHandler},
    {"Zoltair/Walking/6_Rigth", "Rigth", WalkMoveHandler},
    {"Zoltair/Walking/7_RotateLeft", "Rotate left", WalkRotateHandler},
    {"Zoltair/Walking/8_RotateRigth", "Rotate rigth", WalkRotateHandler},
};

// The created commands and their handlers; one object.
struct CommandState {
    XPLMCommandRef refs[kCount] = {};
    bool registered[kCount] = {};
    bool operator==(const CommandState&) const = default;
};
CommandState g_commands;

int index_of(XPLMCommandRef command) {
    if (!command) return -1;
    for (int i = 0; i < kCount; ++i)
        if (g_commands.refs[i] == command) return i;
    return -1;
}

ZoltairCommand which_of(XPLMCommandRef command) {
    const int i = index_of(command);
    return i < 0 ? ZoltairCommand::Count : static_cast<ZoltairCommand>(i);
}

void open_menu_window(const char* name) {
    // handle_menu takes the window name as its item reference.
    handle_menu(nullptr, const_cast<char*>(name));
}

// Command callbacks are entry points of the simulator: nothing escapes.
template <class F>
int guarded(const char* site, F&& body) {
    try {
        return body();
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2412140102, global_get_text(1) + site);
    }
    return 1;
}

}  // namespace

void CreateZoltairCommands() {
    for (int i = 0; i < kCount; ++i) {
        g_commands.refs[i] = XPLMCreateCommand(kCommands[i].name, kCommands[i].description);
        if (!g_commands.refs[i]) continue;
        XPLMRegisterCommandHandler(g_commands.refs[i], kCommands[i].handler, 1, nullptr);
        g_commands.registered[i] = true;
    }
}

void RemoveZoltairCommandHandlers() {
    for (int i = 0; i < kCount; ++i) {
        if (g_commands.registered[i]) XPLMUnregisterCommandHandler(g_commands.refs[i], kCommands[i].handler, 1, nullptr);
        g_commands.registered[i] = false;
    }
}

XPLMCommandRef GetZoltairCommand(ZoltairCommand which) {
    const int i = static_cast<int>(which);
    return i >= 0 && i < kCount ? g_commands.refs[i] : nullptr;
}

const char* ZoltairCommandName(ZoltairCommand which) {
    const int i = static_cast<int>(which);
    return i >= 0 && i < kCount ? kCommands[i].name : "";
}

int WalkCommandHandler(XPLMCommandRef command, XPLMCommandPhase phase, void*) {
    return guarded("WalkCommandHandler(...)", [&] {
        const ZoltairCommand which = which_of(command);
        const bool walking_cmd = which == ZoltairCommand::WalkEnable || which == ZoltairCommand::WalkToggleRunning ||
                                 which == ZoltairCommand::WalkCrouch;
        if (phase == xplm_CommandBegin || phase == xplm_CommandContinue) return walking_cmd ? 0 : 1;
        if (phase != xplm_CommandEnd) return 1;
        switch (which) {
        case ZoltairCommand::MainWindow:
            open_menu_window("Zoltair");
            return 0;
        case ZoltairCommand::Tablet:
            ClearTabletRequest();
            open_menu_window("XTablet");
            return 0;
        case ZoltairCommand::Map:
            open_menu_window("XMap");
            return 0;
        case ZoltairCommand::Notepad:
            open_menu_window("Notepad");
            return 0;
        case ZoltairCommand::WalkEnable:
            return WalkEnableToggle();
        case ZoltairCommand::WalkToggleRunning:
            WalkToggleRunning();
            return 0;
        case ZoltairCommand::WalkCrouch:
            WalkToggleCrouch();
            return 0;
        default:
            return 1;
        }
    });
}

int WalkMoveHandler(XPLMCommandRef command, XPLMCommandPhase phase, void*) {
    return guarded("WalkMoveHandler(...)", [&] {
        switch (which_of(command)) {
        case ZoltairCommand::WalkForward: return WalkMoveCommand(WalkMove::Forward, command, phase);
        case ZoltairCommand::WalkBack: return WalkMoveCommand(WalkMove::Back, command, phase);
        case ZoltairCommand::WalkLeft: return WalkMoveCommand(WalkMove::Left, command, phase);
        case ZoltairCommand::WalkRight: return WalkMoveCommand(WalkMove::Right, command, phase);
        default: return 1;
        }
    });
}

int WalkRotateHandler(XPLMCommandRef command, XPLMCommandPhase phase, void*) {
    return guarded("WalkRotateHandler(...)", [&] {
        switch (which_of(command)) {
        case ZoltairCommand::WalkRotateLeft: return WalkRotateCommand(WalkTurn::Left, command, phase);
        case ZoltairCommand::WalkRotateRight: return WalkRotateCommand(WalkTurn::Right, command, phase);
        default: return 1;
        }
    });
}

namespace {
void reset_commands() { g_commands = CommandState{}; }
void commands_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "commands", g_commands); }
}  // namespace
ZL_REGISTER_RESET("commands", ResetLayer::Plugin, reset_commands, commands_dirty)
