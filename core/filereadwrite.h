// One text file, read line-wise or whole, appended to or emptied.
#pragma once

#include <cstdint>
#include <fstream>

#include "core/xstring.h"

class FileReadWrite {
public:
    // Read() delivers at most this many lines.
    static constexpr uint32_t kMaxReadLines = 1001;

    FileReadWrite() = default;
    virtual ~FileReadWrite();
    FileReadWrite(const FileReadWrite&) = delete;
    FileReadWrite& operator=(const FileReadWrite&) = delete;

    // Read-only: input, the file must exist. Otherwise read, write and append,
    // created when missing.
    bool OpenFile(XString path, bool readOnly);
    // True when the file exists or was created (a new file holds one blank).
    bool CheckOrCreateFile(XString path, bool create);
    // lineNumber 0 rewinds first; delivers the next line without its "\n".
    bool ReadLine(XString& out, uint32_t& lineNumber);
    // Whole file, lines joined by "\r\n" (before an empty line) or "\r".
    // Returns false when the file was cut at kMaxReadLines lines.
    bool Read(XString& out);
    uint32_t GetLineCnt();
    void Write(XString text);
    // Hands what was written to the file; false when the file is not open or
    // a write failed (a full disk), so a caller never takes a cut file for whole.
    bool Flush();
    void EraseContent();
    void CloseFile();

    const XString& GetPath() const { return path_; }
    bool IsOpened() const { return opened_; }

private:
    XString path_;
    bool opened_ = false;
    uint32_t lineNumber_ = 0;
    std::fstream stream_;
};
