#include "platform/fmod/sound_bank.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zfmod {
namespace {

constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kEntryBytes = kBankNameBytes + 16;

std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

BankStatus Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return BankStatus::bad_format;
}

}  // namespace

bool HasBankMagic(const unsigned char* bytes, std::size_t size) {
  return size >= 4 && std::memcmp(bytes, kBankMagic, 4) == 0;
}

BankStatus ParseBank(const std::vector<unsigned char>& bytes, std::vector<BankEntry>& entries,
                     std::string* why) {
  entries.clear();
  const std::size_t size = bytes.size();
  if (size < kHeaderBytes || !HasBankMagic(bytes.data(), size)) return Fail(why, "not a sound bank");
  if (U32(bytes.data() + 4) != kBankVersion) return Fail(why, "unknown bank version");
  const std::uint64_t count = U32(bytes.data() + 8);
  if (count == 0) return Fail(why, "no entries");
  if (count > (size - kHeaderBytes) / kEntryBytes) return Fail(why, "entry table runs past the end");
  std::vector<BankEntry> out;
  out.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const unsigned char* e = bytes.data() + kHeaderBytes + i * kEntryBytes;
    const void* nul = std::memchr(e, 0, kBankNameBytes);
    if (!nul || nul == e) return Fail(why, "entry " + std::to_string(i) + ": bad name");
    BankEntry entry;
    entry.name.assign(reinterpret_cast<const char*>(e), static_cast<const unsigned char*>(nul) - e);
    const std::uint32_t rate = U32(e + kBankNameBytes);
    const std::uint16_t channels = U16(e + kBankNameBytes + 4);
    const std::uint16_t bits = U16(e + kBankNameBytes + 6);
    const std::uint64_t offset = U32(e + kBankNameBytes + 8);
    const std::uint64_t length = U32(e + kBankNameBytes + 12);
    if (rate < 1000 || rate > 192000 || (channels != 1 && channels != 2) || bits != 16)
      return Fail(why, "entry '" + entry.name + "': unsupported format");
    if (length % (2u * channels) != 0)
      return Fail(why, "entry '" + entry.name + "': partial sample frame");
    if (offset < kHeaderBytes + count * kEntryBytes || offset > size || length > size - offset)
      return Fail(why, "entry '" + entry.name + "': data outside the file");
    entry.sample_rate = static_cast<int>(rate);
    entry.channels = channels;
    entry.pcm.resize(length / 2);
    const unsigned char* d = bytes.data() + offset;
    for (std::size_t s = 0; s < entry.pcm.size(); ++s)
      entry.pcm[s] = static_cast<std::int16_t>(U16(d + 2 * s));
    out.push_back(std::move(entry));
  }
  entries = std::move(out);
  return BankStatus::ok;
}

BankStatus ReadBank(const std::string& path, std::vector<BankEntry>& entries, std::string* why) {
  entries.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot open " + path;
    return BankStatus::not_found;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (in.bad()) return Fail(why, "cannot read " + path);
  return ParseBank(bytes, entries, why);
}

bool WriteBank(const std::string& path, const std::vector<BankEntry>& entries, std::string* why) {
  std::vector<unsigned char> out(kBankMagic, kBankMagic + 4);
  Put32(out, kBankVersion);
  Put32(out, static_cast<std::uint32_t>(entries.size()));
  std::uint64_t offset = kHeaderBytes + entries.size() * kEntryBytes;
  for (const BankEntry& e : entries) {
    if (e.name.empty() || e.name.size() >= kBankNameBytes || e.name.find('\0') != std::string::npos) {
      if (why) *why = "bad entry name '" + e.name + "'";
      return false;
    }
    if ((e.channels != 1 && e.channels != 2) || e.sample_rate < 1000 || e.sample_rate > 192000 ||
        e.pcm.size() % e.channels != 0) {
      if (why) *why = "entry '" + e.name + "': unsupported format";
      return false;
    }
    const std::uint64_t length = e.pcm.size() * 2;
    if (offset + length > 0xFFFFFFFFull) {
      if (why) *why = "bank larger than 4 GiB";
      return false;
    }
    const std::size_t at = out.size();
    out.resize(at + kBankNameBytes, 0);
    std::memcpy(out.data() + at, e.name.data(), e.name.size());
    Put32(out, static_cast<std::uint32_t>(e.sample_rate));
    Put16(out, static_cast<std::uint16_t>(e.channels));
    Put16(out, 16);
    Put32(out, static_cast<std::uint32_t>(offset));
    Put32(out, static_cast<std::uint32_t>(length));
    offset += length;
  }
  for (const BankEntry& e : entries)
    for (std::int16_t s : e.pcm) Put16(out, static_cast<std::uint16_t>(s));
  const std::string tmp = path + ".part";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f.good()) {
      if (why) *why = "cannot write " + tmp;
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    if (why) *why = "cannot rename " + tmp + " to " + path;
    return false;
  }
  return true;
}

}  // namespace zfmod
