// "zoltair.ini" in the plug-in folder: sections of key=value lines, read and
// written one value at a time through a process-wide cache.
#pragma once

#include <cstdint>
#include <vector>

#include "core/datacont.h"
#include "core/xstring.h"

// One cached value.
class IniData {
public:
    IniData(XString s, XString k, const DataCont& v) : section(std::move(s)), key(std::move(k)), value(v) {}
    virtual ~IniData() = default;
    IniData(const IniData&) = default;
    IniData& operator=(const IniData&) = default;

    XString section;
    XString key;
    DataCont value;
};

// One key of a section as read.
struct ini_pos_data {
    virtual ~ini_pos_data() = default;
    XString reserved;
    XString key;
    XString value;
};

// One section as read: its section line and its keys in file order.
struct ini_data {
    virtual ~ini_data() = default;
    XString section;
    std::vector<ini_pos_data> keys;
};

// Reads, changes and rewrites the file for one accessor call.
class IniWorker {
public:
    IniWorker();
    explicit IniWorker(XString path);
    virtual ~IniWorker() = default;

    bool GetValue(XString section, XString key, DataCont* out);
    bool SetValue(XString section, XString key, DataCont value);
    // Every value in one read and one rewrite of the file, in the order
    // given (a key given twice keeps the last value).
    bool SetValues(const std::vector<IniData>& values);
    bool ReadFile();
    void ReadSections(const std::vector<XString>& lines);
    void ReadPos(const std::vector<XString>& lines);
    // Writes the whole file anew from its lines as read and edited (a
    // temporary file renamed over it).
    bool WriteFileData();

    const std::vector<ini_data>& Sections() const { return sections_; }
    uint32_t LineCount() const { return lineCount_; }

    // A section line begins with "[" and holds a "]"; the whole line names it.
    static bool IsSectionLine(const XString& line);

private:
    // The file's lines with the one a write changes or adds; every other
    // line (comments, blank lines, repeated sections) stays as read.
    std::vector<XString> EditedLines(const XString& sectionLine, const XString& key, const XString& text) const;

    XString path_;
    uint32_t lineCount_ = 0;
    std::vector<ini_data> sections_;
    // Every line as read, without its trailing blanks and carriage returns.
    std::vector<XString> raw_;
};

// True when the value was found in the cache or the file; out then holds
// the cached value or the file's text. When not found, out is emptied.
bool global_get_ini_value(XString section, XString key, DataCont* out);
// True when the file now holds the value; the cache follows the file. A
// call that finds another writing the file waits for it (which may write
// this value too) and reports what became of its own value.
bool global_set_ini_value(XString section, XString key, DataCont value);
// The values written together: one rewrite of the file (a temporary file
// renamed over it), so the file holds all of them or none. True when the
// file now holds them; the cache follows the file.
bool global_set_ini_values(const std::vector<IniData>& values);
// Forgets every cached value (the plug-in folder changed: tests).
void global_clear_ini_cache();

// Tests: a function told where a call is, so that a test can run other calls
// at that moment; null for none.
enum class IniTestPoint {
    LookupCacheHeld,  // a lookup holds the cache
    LookupFileRead,   // a lookup has read the file, before it caches
    WriteQueued,      // a write has queued its values, before it waits for the file
    WriteFileHeld,    // a write holds the file, before it writes what is queued
};
using IniTestHook = void (*)(IniTestPoint);
void global_ini_set_test_hook(IniTestHook hook);
