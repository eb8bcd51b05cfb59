// The "screenshot FILE [WINDOW-TITLE]" script verb; the texts of the frame
// it saves go through the text check.
#include "simhost/host.h"
#include "simhost/screenshot_host.h"
#include "simhost/text_check.h"

namespace simhost::screenshot {
namespace {

const bool registered = [] {
    register_script_verb("screenshot", [](const ScriptLine& l) {
        if (l.args.empty() || l.args.size() > 2) throw ScriptError("screenshot: usage: screenshot FILE [WINDOW-TITLE]");
        bool ok = l.args.size() == 1 ? save_screen(l.args[0]) : save_window(l.args[0], l.args[1]);
        if (!ok)
            throw ScriptError("screenshot: cannot save " + l.args[0] +
                              (l.args.size() > 1 ? " of window \"" + l.args[1] + "\"" : std::string()));
        textcheck::record_shot(l.args[0], l.args.size() > 1 ? l.args[1] : std::string());
    });
    return true;
}();

}  // namespace
}  // namespace simhost::screenshot
