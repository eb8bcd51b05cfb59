#include "core/filereadwrite.h"

#include <exception>
#include <ios>
#include <string>

#include "core/errorlist.h"
#include "core/language.h"

namespace {

// Logs a caught exception the way every operation here reports it.
void report(const std::exception_ptr& ep, uint32_t streamCode, const char* streamText, uint32_t otherCode,
            const char* otherText) {
    try {
        std::rethrow_exception(ep);
    } catch (const std::ios_base::failure& e) {
        error_log_write(streamCode, global_get_text(1) + streamText + e.what());
    } catch (...) {
        error_log_write(otherCode, global_get_text(1) + otherText);
    }
}

}  // namespace

FileReadWrite::~FileReadWrite() { CloseFile(); }

bool FileReadWrite::OpenFile(XString path, bool readOnly) {
    try {
        const std::ios_base::openmode mode =
            readOnly ? std::ios::in : (std::ios::in | std::ios::out | std::ios::app);
        if (stream_.is_open()) {
            stream_.setstate(std::ios::failbit);
        } else {
            stream_.open(path, mode);
            if (stream_.is_open())
                stream_.clear();
            else
                stream_.setstate(std::ios::failbit);
        }
        if (stream_.fail()) {
            error_log_write(2004160213u, global_get_text(1) + " " + path + " could not be opened");
            stream_.clear();  // a stream that was already open stays usable
            return false;
        }
        path_ = path;
        opened_ = stream_.is_open();
        lineNumber_ = 0;
        return true;
    } catch (...) {
        report(std::current_exception(), 2004160213u, " OpenFile(...) - ", 2004160214u, " OpenFile(...)");
        return false;
    }
}

bool FileReadWrite::CheckOrCreateFile(XString path, bool create) {
    try {
        std::fstream probe(path, std::ios::in);
        if (!probe.is_open()) {
            if (!create) return false;
            probe.clear();
            probe.open(path, std::ios::out | std::ios::app);
            if (!probe.is_open()) return false;
        }
        probe << ' ';
        probe.close();
        return true;
    } catch (...) {
        report(std::current_exception(), 2004160211u, " CheckOrCreateFile(...) - ", 2004160212u,
               " CheckOrCreateFile(...)");
        return false;
    }
}

bool FileReadWrite::ReadLine(XString& out, uint32_t& lineNumber) {
    try {
        if (!opened_) return false;
        if (lineNumber == 0) {
            stream_.clear();
            stream_.seekg(0, std::ios::beg);
            lineNumber_ = 0;
        }
        if (stream_.eof()) return false;
        std::string line;
        if (!std::getline(stream_, line)) return false;
        // Text mode: a line end written as CR LF reads as a line feed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out = line;
        ++lineNumber_;
        lineNumber = lineNumber_;
        return true;
    } catch (...) {
        report(std::current_exception(), 2004160217u, " ReadLine(...) - ", 2004160218u, " ReadLine(...)");
        return false;
    }
}

bool FileReadWrite::Read(XString& out) {
    out.clear();
    try {
        if (!opened_) return false;
        uint32_t n = 0;
        XString line;
        bool first = true;
        while (ReadLine(line, n)) {
            if (first)
                out += line;
            else
                out += (line.empty() ? "\r\n" : "\r") + line;
            first = false;
            if (n >= kMaxReadLines) {
                // Cut here; tell the caller whether anything was left unread.
                XString rest;
                uint32_t probe = n;
                return !ReadLine(rest, probe);
            }
        }
        return true;
    } catch (...) {
        report(std::current_exception(), 2105151641u, " Read(...) - ", 2105151642u, " Read(...)");
        return false;
    }
}

uint32_t FileReadWrite::GetLineCnt() {
    try {
        if (!opened_) return 0;
        uint32_t count = 0;
        char c;
        while (stream_.get(c))
            if (c == '\n') ++count;
        stream_.clear();
        stream_.seekg(0, std::ios::beg);
        return count + 1;
    } catch (...) {
        report(std::current_exception(), 2004160219u, " GetLineCnt(...) - ", 2004160220u, " GetLineCnt(...)");
        return 0;
    }
}

void FileReadWrite::Write(XString text) {
    try {
        if (!opened_) return;
        stream_.seekp(0, std::ios::end);
        stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
    } catch (...) {
        report(std::current_exception(), 2004160221u, " Write(...) - ", 2004160222u, " Write(...)");
    }
}

bool FileReadWrite::Flush() {
    if (!opened_ || !stream_.is_open()) return false;
    stream_.flush();
    return !stream_.fail();
}

void FileReadWrite::EraseContent() {
    try {
        if (opened_) CloseFile();
        {
            std::fstream trunc(path_, std::ios::out | std::ios::trunc);
        }
        stream_.clear();
        stream_.open(path_, std::ios::in | std::ios::out | std::ios::app);
        lineNumber_ = 0;
    } catch (...) {
        report(std::current_exception(), 2004160230u, " EraseContent(...) - ", 2004160231u, " EraseContent(...)");
    }
}

void FileReadWrite::CloseFile() {
    try {
        if (stream_.is_open()) stream_.close();
    } catch (...) {
        report(std::current_exception(), 2004160215u, " CloseFile(...) - ", 2004160216u, " CloseFile(...)");
    }
}
