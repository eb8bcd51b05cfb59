// The picture check: every picture file a plug-in's toolkit asked for
// (reported through the exported `zoltair_picture_asked`), and whether a
// picture it can load lay there. A file found at any attempt counts as
// found; one never found is missing and drawn blank.
#pragma once

#include <string>
#include <vector>

namespace simhost::picturecheck {

struct Request {
    std::string path;  // as asked for
    bool found = false;
    int attempts = 0;
};

// The pictures asked for since init(), in the order first asked.
std::vector<Request> requests();
// The requests never found.
std::vector<Request> missing();
// "Picture missing: <file name> in <folder>", the folder relative to the
// simulator root when it lies there.
std::string missing_line(const Request& r);
// "Picture check: <n> requests, <f> found, <m> missing".
std::string summary_line();

}  // namespace simhost::picturecheck
