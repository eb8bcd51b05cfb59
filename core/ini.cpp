#include "core/ini.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "core/errorlist.h"
#include "core/file_replace.h"
#include "core/filereadwrite.h"
#include "core/files.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/reset_registry.h"

namespace {

// The cache: lookups only try the mutex, so the simulator thread never waits.
std::mutex g_cache_mutex;
std::vector<IniData> g_cache;
// Set when a writer found the cache busy: the next lookup that gets the
// cache empties it, so no old value is served.
std::atomic<bool> g_cache_stale{false};
// Counts the writes that reached the file, each before it touches the
// cache: a lookup keeps what it read from the file only when no write came
// in between (a writer that found the cache busy and a lookup that emptied
// it since would otherwise leave the old value cached).
std::atomic<uint64_t> g_file_writes{0};
// Tests: told where a call is, so they can run other calls there.
std::atomic<IniTestHook> g_test_hook{nullptr};

void at_test_point(IniTestPoint point)
{
    if (IniTestHook hook = g_test_hook.load())
        hook(point);
}

// One read-modify-write of the file at a time, so no update is lost.
std::mutex g_file_mutex;

XString ini_path() { return global_get_plugin_path() + "zoltair.ini"; }

bool blank_key(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

IniData* find_cached(const XString& section, const XString& key)
{
    for (IniData& e : g_cache)
        if (e.section == section && e.key == key)
            return &e;
    return nullptr;
}

}  // namespace

IniWorker::IniWorker() : path_(ini_path()) {}
IniWorker::IniWorker(XString path) : path_(std::move(path)) {}

bool IniWorker::IsSectionLine(const XString& line)
{
    // Keys are never blank, so a value can never stand at the start of a line:
    // a value holding brackets stays a value of its key.
    return line.size() >= 2 && line.front() == '[' && line.find(']', 1) != XString::npos;
}

bool IniWorker::ReadFile()
{
    lineCount_ = 0;
    sections_.clear();
    raw_.clear();
    FileReadWrite file;
    try {
        if (!file.CheckOrCreateFile(path_, true))
            return false;
        if (!file.OpenFile(path_, true))
            return false;
        std::vector<XString> lines;
        XString line;
        uint32_t number = 0;
        while (file.ReadLine(line, number)) {
            ++lineCount_;
            XString raw = line;
            while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' '))
                raw.pop_back();
            raw_.push_back(std::move(raw));
            global_str_trim(line);
            // Every trailing CR goes, so a rewrite keeps the line as read.
            while (!line.empty() && line.back() == '\r') {
                line.pop_back();
                global_str_trim(line);
            }
            if (!line.empty())
                lines.push_back(line);
        }
        file.CloseFile();
        ReadSections(lines);
        return true;
    } catch (const ErrorList&) {
        file.CloseFile();
        throw;
    } catch (...) {
        file.CloseFile();
        throw ErrorList(2020610078, global_get_text(1) + "GetValue(...)");
    }
}

void IniWorker::ReadSections(const std::vector<XString>& lines)
{
    for (const XString& line : lines) {
        if (!IsSectionLine(line))
            continue;
        bool known = false;
        for (const ini_data& s : sections_)
            known = known || s.section == line;
        if (!known) {
            ini_data s;
            s.section = line;
            sections_.push_back(std::move(s));
        }
    }
    ReadPos(lines);
}

void IniWorker::ReadPos(const std::vector<XString>& lines)
{
    try {
        XString current;
        for (const XString& line : lines) {
            if (IsSectionLine(line)) {
                current = line;
                continue;
            }
            size_t eq = line.find('=');
            if (eq == XString::npos)
                continue;
            ini_data* section = nullptr;
            for (ini_data& s : sections_)
                if (s.section == current)
                    section = &s;
            if (section == nullptr)
                continue;
            XString key = line.substr(0, eq);
            XString value = line.substr(eq + 1);
            global_str_trim(key);
            global_str_trim(value);
            bool known = false;
            for (const ini_pos_data& p : section->keys)
                known = known || p.key == key;
            if (known)
                continue;
            ini_pos_data p;
            p.key = key;
            p.value = value;
            section->keys.push_back(std::move(p));
        }
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2106012039, global_get_text(1) + "ReadPos(...)");
    }
}

bool IniWorker::GetValue(XString section, XString key, DataCont* out)
{
    try {
        global_str_trim(section);
        global_str_trim(key);
        if (blank_key(section) || blank_key(key) || out == nullptr)
            return false;
        if (!ReadFile())
            return false;
        XString line = "[" + section + "]";
        for (const ini_data& s : sections_) {
            if (s.section != line)
                continue;
            for (const ini_pos_data& p : s.keys) {
                if (p.key == key) {
                    out->SetValue(p.value);
                    return true;
                }
            }
        }
        return false;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2002061105, global_get_text(1) + "GetValue(...)");
        return false;
    }
}

namespace {

// The value's text as a line of the file holds it: no thousands separator,
// no line break.
XString ini_text(const DataCont& value)
{
    XString text = value.GetFormattedText("", 2);
    if (value.GetType() == DC_DOUBLE) {
        XString plain;
        for (char c : text)
            if (c != ',')
                plain += c;
        text = plain;
    }
    global_str_trim(text);
    // A value never becomes a line of its own.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

}  // namespace

bool IniWorker::SetValue(XString section, XString key, DataCont value)
{
    return SetValues({IniData(std::move(section), std::move(key), value)});
}

bool IniWorker::SetValues(const std::vector<IniData>& values)
{
    try {
        std::vector<std::pair<XString, XString>> keys;
        std::vector<XString> texts;
        for (const IniData& v : values) {
            XString section = v.section;
            XString key = v.key;
            global_str_trim(section);
            global_str_trim(key);
            if (blank_key(section) || blank_key(key))
                return false;
            keys.emplace_back("[" + section + "]", key);
            texts.push_back(ini_text(v.value));
        }
        if (!ReadFile())
            return false;
        for (size_t i = 0; i < keys.size(); ++i)
            raw_ = EditedLines(keys[i].first, keys[i].second, texts[i]);
        return WriteFileData();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002061007, global_get_text(1) + "SetValue(...)");
    }
}

std::vector<XString> IniWorker::EditedLines(const XString& sectionLine, const XString& key, const XString& text) const
{
    std::vector<XString> lines = raw_;
    const XString entry = key + "=" + text;
    // The line that holds the key's value (the first under any line of the
    // section), else a new line after the last key of the section's first
    // block (a comment after it may belong to the next section).
    XString current;
    bool inFirst = false, seenFirst = false;
    size_t firstEnd = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        XString t = lines[i];
        global_str_trim(t);
        if (IsSectionLine(t)) {
            current = t;
            inFirst = t == sectionLine && !seenFirst;
            if (inFirst) {
                seenFirst = true;
                firstEnd = i + 1;
            }
            continue;
        }
        if (current != sectionLine)
            continue;
        const size_t eq = t.find('=');
        if (eq == XString::npos)
            continue;
        XString k = t.substr(0, eq);
        global_str_trim(k);
        if (k == key) {
            lines[i] = entry;
            return lines;
        }
        if (inFirst)
            firstEnd = i + 1;
    }
    if (seenFirst) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(firstEnd), entry);
        return lines;
    }
    // A new section at the end, a blank line before and after it.
    bool blank = true;
    for (const XString& l : lines)
        blank = blank && l.empty();
    if (blank)
        lines.clear();
    else if (!lines.back().empty())
        lines.emplace_back();
    lines.push_back(sectionLine);
    lines.push_back(entry);
    lines.emplace_back();
    return lines;
}

bool IniWorker::WriteFileData()
{
    XString content;
    for (const XString& l : raw_)
        content += l + "\n";
    // Replaced whole; a link, a read-only mark and the mode stay the player's.
    if (!ReplaceFileWhole(path_, content))
        throw ErrorList(2002061037, global_get_text(1) + "WriteFileData(...)");
    return true;
}

bool global_get_ini_value(XString section, XString key, DataCont* out)
{
    if (out == nullptr)
        return false;
    try {
        {
            std::unique_lock<std::mutex> lock(g_cache_mutex, std::try_to_lock);
            if (lock.owns_lock()) {
                at_test_point(IniTestPoint::LookupCacheHeld);
                if (g_cache_stale.exchange(false))
                    g_cache.clear();
                if (const IniData* hit = find_cached(section, key)) {
                    *out = hit->value;
                    return true;
                }
            }
        }
        const uint64_t writesBefore = g_file_writes.load();
        IniWorker worker;
        out->ClearValue();
        bool found = worker.GetValue(section, key, out);
        at_test_point(IniTestPoint::LookupFileRead);
        if (found) {
            std::unique_lock<std::mutex> lock(g_cache_mutex, std::try_to_lock);
            // What the file held may be old by now: kept only when no write
            // reached the file meanwhile and no entry is there yet.
            if (lock.owns_lock() && g_file_writes.load() == writesBefore && find_cached(section, key) == nullptr)
                g_cache.emplace_back(section, key, *out);
        }
        return found;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2002061006, global_get_text(1) + "global_get_ini_value(...)");
        return false;
    }
}

namespace {

// A group of values asked to be written, pushed without a lock and written by
// whichever call holds the file next; done and ok are written under the file
// mutex, and the asking call reads them once it holds that mutex.
struct QueuedWrite {
    std::vector<IniData> data;
    QueuedWrite* next = nullptr;
    bool done = false;
    bool ok = false;
};
std::atomic<QueuedWrite*> g_queued_writes{nullptr};

// One group of values in one rewrite of the file; true when the file holds them.
bool write_one(const std::vector<IniData>& group)
{
    try {
        IniWorker worker;
        if (!worker.SetValues(group))
            return false;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2002061006, global_get_text(1) + "global_set_ini_value(...)");
        return false;
    }
    g_file_writes.fetch_add(1);
    // Only after the file holds them.
    std::unique_lock<std::mutex> lock(g_cache_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        g_cache_stale = true;
        return true;
    }
    for (const IniData& w : group) {
        if (IniData* hit = find_cached(w.section, w.key))
            hit->value = w.value;
        else
            g_cache.emplace_back(w.section, w.key, w.value);
    }
    return true;
}

// With the file mutex held: writes every queued group in the order they were
// asked for and notes each one's result.
void write_queued()
{
    at_test_point(IniTestPoint::WriteFileHeld);
    QueuedWrite* list = g_queued_writes.exchange(nullptr);
    QueuedWrite* inOrder = nullptr;
    while (list) {
        QueuedWrite* next = list->next;
        list->next = inOrder;
        inOrder = list;
        list = next;
    }
    while (inOrder) {
        QueuedWrite* next = inOrder->next;
        inOrder->ok = write_one(inOrder->data);
        inOrder->done = true;
        inOrder = next;
    }
}

}  // namespace

bool global_set_ini_values(const std::vector<IniData>& values)
{
    if (values.empty())
        return true;
    try {
        QueuedWrite mine{values};
        mine.next = g_queued_writes.load();
        while (!g_queued_writes.compare_exchange_weak(mine.next, &mine)) {
        }
        at_test_point(IniTestPoint::WriteQueued);
        // A call that holds the file may take this group along; the result
        // is known once the file is free, and says whether the file holds
        // the values (so a failed write reaches the call that asked for it).
        std::lock_guard<std::mutex> fileLock(g_file_mutex);
        if (!mine.done)
            write_queued();
        return mine.ok;
    } catch (...) {
        error_log_write(2002061006, global_get_text(1) + "global_set_ini_value(...)");
        return false;
    }
}

bool global_set_ini_value(XString section, XString key, DataCont value)
{
    return global_set_ini_values({IniData(std::move(section), std::move(key), value)});
}

void global_ini_set_test_hook(IniTestHook hook) { g_test_hook.store(hook); }

void global_clear_ini_cache()
{
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    g_cache.clear();
}

namespace {
void ini_dirty(std::vector<std::string>& dirty) {
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    if (!g_cache.empty()) dirty.emplace_back("ini cache");
}
}  // namespace
ZL_REGISTER_RESET("core ini", ResetLayer::Core, global_clear_ini_cache, ini_dirty)
