// Commands and command handlers.
#include <map>
#include <memory>
#include <unordered_set>

#include "XPLMUtilities.h"
#include "simhost/host_internal.h"

namespace simhost {
namespace {

struct Handler {
    XPLMCommandCallback_f fn;
    int before;
    void* refcon;
    XPLMPluginID owner;
    bool alive = true;
};

struct Command {
    std::string name;
    std::string description;
    std::function<void(int)> action;  // the simulator's own handling
    std::vector<std::shared_ptr<Handler>> handlers;
    int runs = 0;
    bool held = false;
};

struct Commands {
    std::vector<std::unique_ptr<Command>> all;
    std::map<std::string, Command*> by_name;
    std::unordered_set<const Command*> handles;
};

Commands& cmds() {
    static Commands c;
    return c;
}

Command* lookup(const std::string& name) {
    auto it = cmds().by_name.find(name);
    return it == cmds().by_name.end() ? nullptr : it->second;
}

Command* live(XPLMCommandRef ref) {
    auto* c = static_cast<Command*>(ref);
    return c && cmds().handles.count(c) ? c : nullptr;
}

Command* add(const std::string& name, const std::string& description) {
    auto& c = cmds();
    c.all.push_back(std::make_unique<Command>());
    Command* cmd = c.all.back().get();
    cmd->name = name;
    cmd->description = description;
    c.by_name[name] = cmd;
    c.handles.insert(cmd);
    return cmd;
}

// Before-handlers, the simulator's own handling, after-handlers; a handler
// returning 0 ends the chain.
void execute(Command& cmd, int phase) {
    auto handlers = cmd.handlers;  // handlers may (un)register handlers
    for (int before : {1, 0}) {
        for (auto& h : handlers) {
            if (!h->alive || (h->before != 0) != (before != 0)) continue;
            int go;
            {
                simhost::detail::PluginCallback ctx(h->owner, CallbackKind::Command, cmd.name);
                go = h->fn(&cmd, phase, h->refcon);
                ctx.returned(go);
            }
            if (!go) return;
        }
        if (before) {
            if (phase == xplm_CommandBegin) cmd.runs += 1;
            if (cmd.action) cmd.action(phase);
        }
    }
}

void begin(Command& cmd) {
    if (cmd.held) return;
    cmd.held = true;
    execute(cmd, xplm_CommandBegin);
}

void end(Command& cmd) {
    if (!cmd.held) return;
    cmd.held = false;
    execute(cmd, xplm_CommandEnd);
}

Command* require(const std::string& name) {
    Command* c = lookup(name);
    if (!c) throw std::out_of_range("simhost: no command named \"" + name + "\"");
    return c;
}

}  // namespace

void define_command(const std::string& name, const std::string& description,
                    std::function<void(int)> action) {
    Command* c = lookup(name);
    if (!c) c = add(name, description);
    c->description = description;
    c->action = std::move(action);
}

bool has_command(const std::string& name) { return lookup(name) != nullptr; }

int command_runs(const std::string& name) { return require(name)->runs; }

void run_command(const std::string& name) {
    Command* c = require(name);
    begin(*c);
    end(*c);
}

namespace detail {

void reset_commands() {
    auto& c = cmds();
    c.by_name.clear();
    c.handles.clear();
    c.all.clear();
}

void continue_held_commands() {
    std::vector<Command*> held;
    for (auto& c : cmds().all)
        if (c->held) held.push_back(c.get());
    for (Command* c : held)
        if (c->held) execute(*c, xplm_CommandContinue);
}

int count_plugin_command_handlers(XPLMPluginID id) {
    int n = 0;
    for (auto& c : cmds().all)
        for (auto& h : c->handlers)
            if (h->owner == id && h->alive) ++n;
    return n;
}

void forget_plugin_commands(XPLMPluginID id) {
    for (auto& c : cmds().all) {
        for (auto& h : c->handlers)
            if (h->owner == id) h->alive = false;
        std::erase_if(c->handlers, [](const std::shared_ptr<Handler>& h) { return !h->alive; });
    }
}

}  // namespace detail
}  // namespace simhost

XPLM_API XPLMCommandRef XPLMFindCommand(const char* inName) {
    SIMHOST_ENTRY(nullptr);
    return inName ? simhost::lookup(inName) : nullptr;
}

XPLM_API void XPLMCommandBegin(XPLMCommandRef inCommand) {
    SIMHOST_ENTRY();
    if (auto* c = simhost::live(inCommand)) simhost::begin(*c);
}

XPLM_API void XPLMCommandEnd(XPLMCommandRef inCommand) {
    SIMHOST_ENTRY();
    if (auto* c = simhost::live(inCommand)) simhost::end(*c);
}

XPLM_API void XPLMCommandOnce(XPLMCommandRef inCommand) {
    SIMHOST_ENTRY();
    if (auto* c = simhost::live(inCommand)) {
        simhost::begin(*c);
        simhost::end(*c);
    }
}

XPLM_API XPLMCommandRef XPLMCreateCommand(const char* inName, const char* inDescription) {
    SIMHOST_ENTRY(nullptr);
    if (!inName || !*inName) return nullptr;
    if (auto* c = simhost::lookup(inName)) return c;  // an existing command is shared
    return simhost::add(inName, inDescription ? inDescription : "");
}

XPLM_API void XPLMRegisterCommandHandler(XPLMCommandRef inComand, XPLMCommandCallback_f inHandler,
                                         int inBefore, void* inRefcon) {
    SIMHOST_ENTRY();
    auto* c = simhost::live(inComand);
    if (!c || !inHandler) return;
    c->handlers.push_back(std::make_shared<simhost::Handler>(
        simhost::Handler{inHandler, inBefore, inRefcon, simhost::current_plugin()}));
}

XPLM_API void XPLMUnregisterCommandHandler(XPLMCommandRef inComand,
                                           XPLMCommandCallback_f inHandler, int inBefore,
                                           void* inRefcon) {
    SIMHOST_ENTRY();
    auto* c = simhost::live(inComand);
    if (!c) return;
    for (auto it = c->handlers.begin(); it != c->handlers.end(); ++it) {
        auto& h = **it;
        if (h.fn == inHandler && (h.before != 0) == (inBefore != 0) && h.refcon == inRefcon) {
            h.alive = false;
            c->handlers.erase(it);
            return;
        }
    }
}
