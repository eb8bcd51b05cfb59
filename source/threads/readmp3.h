// Title, artist and album of an MP3 file from its ID3 version 1 tag.
#pragma once

#include <string>

class ReadMP3 {
public:
    ReadMP3() = default;
    virtual ~ReadMP3() = default;

    // True when the last 128 bytes hold a tag; the three texts are then set
    // (bytes up to the first zero, at most 30, unconverted). False leaves
    // them as they were; an unreadable file, one that is not a regular file
    // (never waited on) or a name not ending in ".mp3" (any case, blanks
    // after it allowed) is written to the error log.
    bool ReadId3v1Tag(const std::string& path, std::string& artist, std::string& title, std::string& album);
};
