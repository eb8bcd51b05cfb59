// The shell's "open" of a web address or a folder: the desktop's opener
// (xdg-open) is started with it as its one argument, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace win {

// True when the address may be opened: it begins with "https://" and holds
// no control character.
bool IsOpenableWebAddress(const std::string& address);
// Starts the opener for an openable address and returns without waiting
// for the browser; false (nothing started) for any other address or when the
// opener cannot be started.
bool OpenWebAddress(const std::string& address);

// Starts the opener with the folder as its one argument; false (nothing
// started) unless the path is absolute, names an existing directory and
// holds no control character, or when the opener cannot be started.
bool OpenFolder(const std::string& path);

// Runs a program with its argument list (argv[0] the program); tests replace
// it. An empty function restores the real one.
using ProgramRunner = std::function<bool(const std::vector<std::string>& argv)>;
void SetProgramRunner(ProgramRunner runner);

}  // namespace win
