// Names of functions by address, for the host's violation messages. Local
// (static, anonymous-namespace) functions are not in the dynamic symbol
// table, so the file's own symbol table is read as well.
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "simhost/host_internal.h"

namespace simhost::detail {
namespace {

struct Found {
    std::uintptr_t address = 0;
    std::string file;
    std::uintptr_t bias = 0;
    bool hit = false;
};

int find_object(dl_phdr_info* info, size_t, void* data) {
    auto* f = static_cast<Found*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (f->address >= start && f->address < start + ph.p_memsz) {
            f->file = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
            f->bias = info->dlpi_addr;
            f->hit = true;
            return 1;
        }
    }
    return 0;
}

// The function symbol of the file that covers offset, from .symtab or .dynsym.
std::string symbol_in_file(const std::string& path, std::uintptr_t offset) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    std::string name;
    if (::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) >= sizeof(ElfW(Ehdr))) {
        const size_t size = static_cast<size_t>(st.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            const auto* base = static_cast<const unsigned char*>(map);
            const auto* eh = reinterpret_cast<const ElfW(Ehdr)*>(base);
            const bool elf = std::memcmp(eh->e_ident, ELFMAG, SELFMAG) == 0 && eh->e_shoff != 0 &&
                             eh->e_shentsize == sizeof(ElfW(Shdr)) &&
                             eh->e_shoff + static_cast<size_t>(eh->e_shnum) * sizeof(ElfW(Shdr)) <= size;
            const auto* sh = elf ? reinterpret_cast<const ElfW(Shdr)*>(base + eh->e_shoff) : nullptr;
            for (const Elf64_Word wanted : {SHT_SYMTAB, SHT_DYNSYM}) {
                for (int i = 0; sh && name.empty() && i < eh->e_shnum; ++i) {
                    if (sh[i].sh_type != wanted || sh[i].sh_link >= eh->e_shnum) continue;
                    const ElfW(Shdr)& strs = sh[sh[i].sh_link];
                    if (sh[i].sh_offset + sh[i].sh_size > size || strs.sh_offset + strs.sh_size > size) continue;
                    const auto* syms = reinterpret_cast<const ElfW(Sym)*>(base + sh[i].sh_offset);
                    const size_t count = sh[i].sh_size / sizeof(ElfW(Sym));
                    for (size_t k = 0; k < count; ++k) {
                        const ElfW(Sym)& s = syms[k];
                        if (ELF64_ST_TYPE(s.st_info) != STT_FUNC || s.st_value == 0) continue;
                        const std::uintptr_t end = s.st_value + (s.st_size ? s.st_size : 1);
                        if (offset < s.st_value || offset >= end || s.st_name >= strs.sh_size) continue;
                        const char* text = reinterpret_cast<const char*>(base + strs.sh_offset + s.st_name);
                        name.assign(text, strnlen(text, strs.sh_size - s.st_name));
                        break;
                    }
                }
            }
            ::munmap(map, size);
        }
    }
    ::close(fd);
    return name;
}

// The file mapped at the address as the kernel names it. A module opened
// again by another link to the same file keeps the name it was first
// opened by, which may be gone with its test's folder.
std::string mapped_file(std::uintptr_t address) {
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps) return {};
    std::string file;
    char line[4096];
    while (file.empty() && std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %n", &from, &to, &pathAt) < 2 || pathAt == 0) continue;
        if (address < from || address >= to) continue;
        std::string path = line + pathAt;
        while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
        if (!path.empty() && path[0] == '/' && path.find(" (deleted)") == std::string::npos) file = path;
        break;
    }
    std::fclose(maps);
    return file;
}

std::string demangle(const std::string& name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !plain) return name;
    std::string out = plain;
    std::free(plain);
    return out;
}

}  // namespace

std::string function_name(const void* address) {
    std::string name;
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_sname && info.dli_saddr == address) name = info.dli_sname;
    if (name.empty()) {
        Found f;
        f.address = reinterpret_cast<std::uintptr_t>(address);
        dl_iterate_phdr(find_object, &f);
        if (f.hit) name = symbol_in_file(f.file, f.address - f.bias);
        if (f.hit && name.empty()) {
            const std::string mapped = mapped_file(f.address);
            if (!mapped.empty() && mapped != f.file) name = symbol_in_file(mapped, f.address - f.bias);
        }
    }
    if (!name.empty()) return demangle(name);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", address);
    return buf;
}

}  // namespace simhost::detail
