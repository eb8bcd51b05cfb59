// The sound bank file ("zolt_sounds.fsb"): the game's effects packed as PCM.
//
// Layout, every number little-endian:
//   offset 0   char[4]  magic "ZSBK"
//          4   u32      version (1)
//          8   u32      entry count N
//         12   N entries of 80 bytes:
//                char[64] name, NUL-terminated and NUL-padded
//                u32      sample rate (Hz)
//                u16      channels (1 or 2)
//                u16      bits per sample (16)
//                u32      offset of the PCM data from the start of the file
//                u32      length of the PCM data in bytes
//   then the PCM data: signed 16-bit samples, channels interleaved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zfmod {

inline constexpr char kBankMagic[4] = {'Z', 'S', 'B', 'K'};
inline constexpr std::uint32_t kBankVersion = 1;
inline constexpr std::size_t kBankNameBytes = 64;

struct BankEntry {
  std::string name;
  int sample_rate = 48000;
  int channels = 1;
  std::vector<std::int16_t> pcm;  // interleaved
};

enum class BankStatus { ok, not_found, bad_format };

// Reads every entry; on failure `why` says what was wrong and `entries` is
// left empty. Nothing outside the file's bytes is read; a bank without
// entries is damaged.
BankStatus ReadBank(const std::string& path, std::vector<BankEntry>& entries, std::string* why);
// Parses a bank held in memory (same checks as ReadBank).
BankStatus ParseBank(const std::vector<unsigned char>& bytes, std::vector<BankEntry>& entries,
                     std::string* why);
// True when the bytes start with the bank's magic.
bool HasBankMagic(const unsigned char* bytes, std::size_t size);

// Writes the entries; false with `why` on a bad entry or a failed write.
bool WriteBank(const std::string& path, const std::vector<BankEntry>& entries, std::string* why);

}  // namespace zfmod
