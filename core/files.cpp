#include "core/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/core_state.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/file_replace.h"
#include "core/language.h"
#include "core/strings.h"
#include "platform/win/known_folders.h"
#include "platform/win/shell_link.h"

namespace {

XString system_message(int err) { return global_get_com_error_text(static_cast<uint32_t>(err)); }

XString separator()
{
    XString sep = global_get_dir_separator();
    return sep.empty() ? XString("/") : sep;
}

bool ends_with(const XString& s, char c) { return !s.empty() && s.back() == c; }

}  // namespace

XString global_native_path(const XString& path)
{
    if (global_is_valid_utf8(path))
        return path;
    // Folder by folder: a name that is not UTF-8 is taken by its bytes where
    // the file system has them (a listing gave it so), otherwise converted
    // from Windows-1252 (a name the game made from its texts).
    XString native;
    native.reserve(path.size() + path.size() / 2);
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == XString::npos)
            end = path.size();
        const XString part = path.substr(start, end - start);
        if (global_is_valid_utf8(part)) {
            native += part;
        } else {
            struct stat st;
            const XString raw = native + part;
            native = ::lstat(raw.c_str(), &st) == 0 ? raw : XString(native + global_ansi_to_utf8(part));
        }
        if (end == path.size())
            break;
        native += '/';
        start = end + 1;
    }
    return native;
}

bool global_is_directory(XString path)
{
    struct stat st;
    XString native = global_native_path(path);
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode);
}

bool global_folder_exists(XString path) { return global_is_directory(path); }

bool global_file_exists(XString path)
{
    if (global_is_directory(path))
        return false;
    if (path.empty() || ends_with(path, '/'))
        return false;
    std::FILE* f = std::fopen(global_native_path(path).c_str(), "r");
    if (f == nullptr)
        return false;
    std::fclose(f);
    return true;
}

bool global_create_directory(XString path)
{
    XString full = global_remove_trailing_separator(path);
    try {
        StringCutter cutter;
        uint32_t count = cutter.Cut(full, "/");
        if (count == 0)
            return true;
        XString prefix;
        XString sep = separator();
        for (uint32_t i = 0; i < count; ++i) {
            prefix += cutter.GetPart(static_cast<int>(i));
            prefix += sep;
            XString native = global_native_path(prefix);
            if (::mkdir(native.c_str(), 0777) != 0) {
                int err = errno;
                if (err == ENOENT || err == ENOTDIR) {
                    error_log_write(2003011308, global_get_text(1) + system_message(err) + " - " + full);
                    return false;
                }
            }
        }
        // A level that could not be made (no access, a file in the way)
        // is a failure, not a success.
        if (!global_is_directory(full.empty() ? XString("/") : full)) {
            error_log_write(2003011308, global_get_text(1) + system_message(EACCES) + " - " + full);
            return false;
        }
        return true;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2003011206, global_get_text(1) + system_message(errno) + " - " + full);
        return false;
    }
}

bool global_copy_file(XString source, XString target)
{
    namespace fs = std::filesystem;
    try {
        std::error_code ec;
        fs::path from(std::string(global_native_path(source)));
        if (fs::is_directory(from, ec)) {
            event_log_write("Copy File: " + system_message(EISDIR));
            return false;
        }
        // The copy replaces the target whole (see FileReplacement): a
        // failed copy leaves the target as it was.
        const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            event_log_write("Copy File: " + system_message(errno));
            return false;
        }
        FileReplacement copy(target);
        const bool copied = copy.Write([in](int out) {
            char buffer[64 * 1024];
            for (;;) {
                const ssize_t n = ::read(in, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return n == 0;
                for (ssize_t done = 0; done < n;) {
                    const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
                    if (w < 0 && errno == EINTR) continue;
                    if (w <= 0) return false;
                    done += w;
                }
            }
        }) && copy.Commit();
        ::close(in);
        if (copied)
            return true;
        ec.assign(copy.Error(), std::generic_category());
        event_log_write("Copy File: " + system_message(ec.value() ? ec.value() : EIO));
        return false;
    } catch (const ErrorList&) {
        event_log_write("Copy File: " + system_message(errno));
        return false;
    } catch (...) {
        int err = errno;
        event_log_write("Copy File: " + system_message(err));
        error_log_write(2002061006, global_get_text(1) + system_message(err));
        return false;
    }
}

bool global_del_file(XString path)
{
    try {
        event_log_write("Delete File: " + path);
        XString native = global_native_path(path);
        struct stat st;
        int err = 0;
        if (::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            err = EISDIR;  // folders are not files
        else if (::unlink(native.c_str()) != 0)
            err = errno;
        if (err == 0)
            return true;
        event_log_write("Delete File: " + system_message(err));
        return false;
    } catch (const ErrorList&) {
        event_log_write("Delete File: " + system_message(errno));
        return false;
    } catch (...) {
        int err = errno;
        event_log_write("Delete File: " + system_message(err));
        error_log_write(2002061006, global_get_text(1) + "global_del_file(...): " + system_message(err));
        return false;
    }
}

// The path texts below split at "/" only: a backslash is an ordinary
// character of a file name here.

XString global_get_extension(XString name)
{
    size_t dot = name.rfind('.');
    if (dot == XString::npos)
        return name;
    return name.substr(dot + 1);
}

void global_remove_extension(XString& name)
{
    size_t dot = name.rfind('.');
    name = dot == XString::npos ? XString() : XString(name.substr(0, dot));
}

XString global_remove_trailing_separator(XString path)
{
    global_str_trim(path);
    if (ends_with(path, '/'))
        path.pop_back();
    return path;
}

XString global_add_trailing_separator(XString path)
{
    global_str_trim(path);
    if (path.empty() || ends_with(path, '/'))
        return path;
    return path + separator();
}

XString global_get_parent_folder(XString path)
{
    global_str_trim(path);
    size_t pos = path.rfind('/');
    if (pos == XString::npos)
        return path;
    return path.substr(0, pos + 1);
}

XString global_get_upper_folder(XString path)
{
    global_str_trim(path);
    if (ends_with(path, '/'))
        path.pop_back();
    if (path.size() <= 2)
        return XString();
    size_t pos = path.rfind('/');
    if (pos == XString::npos)
        return path;
    return path.substr(0, pos);
}

bool global_get_last_path_part(XString path, XString& part)
{
    StringCutter cutter;
    uint32_t count = cutter.Cut(path, separator());
    if (count == 0)
        return false;
    part = cutter.GetPart(static_cast<int>(count) - 1);
    return true;
}

bool global_get_path_parts(XString path, XString& lastPart, XString& folder, int levels)
{
    folder.clear();
    StringCutter cutter;
    int count = static_cast<int>(cutter.Cut(path, separator()));
    if (count == 0)
        return false;
    if (levels > 0) {
        for (int i = count - levels - 1; i <= count - 2; ++i) {
            XString piece = i < 0 ? XString() : cutter.GetPart(i);
            if (!folder.empty())
                folder += "/";
            folder += piece;
        }
    } else {
        for (int i = 0; i < count; ++i) {
            XString piece = cutter.GetPart(i);
            if (i == count - 1 && global_file_exists(folder + piece))
                break;
            folder += piece;
            folder += "/";
        }
    }
    lastPart = cutter.GetPart(count - 1);
    return true;
}

XString global_shorten_path(XString path, int levels)
{
    global_str_trim(path);
    size_t pos = path.rfind('/');
    int found = pos == XString::npos ? 0 : 1;
    while (pos != XString::npos && found < levels) {
        if (pos == 0) {
            pos = XString::npos;
            break;
        }
        pos = path.rfind('/', pos - 1);
        if (pos != XString::npos)
            ++found;
    }
    if (pos == XString::npos)
        return path;
    return "..." + path.substr(pos);
}

void global_get_volumes(std::vector<XString>& out)
{
    out.clear();
    try {
        for (XString root : winsvc::volume_roots()) {
            global_str_trim(root);
            out.push_back(root);
        }
        if (out.empty())
            error_log_write(2105150121, global_get_text(1) + "global_get_volumes(...): " + system_message(ENOENT));
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2105150125, global_get_text(1) + "global_get_volumes(...): " + system_message(errno));
    }
}

XString global_get_ink_file_data(XString linkPath)
{
    try {
        XString target(winsvc::resolve_link(global_native_path(linkPath)));
        if (target.empty())
            error_log_write(2003011601,
                            global_get_text(1) + "global_get_ink_file_data(...) " + system_message(EINVAL));
        return target;
    } catch (...) {
        error_log_write(2003011560, global_get_text(1) + "global_get_ink_file_data(...) " + system_message(errno));
        return XString();
    }
}
