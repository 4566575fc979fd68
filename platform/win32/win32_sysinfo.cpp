// win32_sysinfo.cpp -- system version, memory status and CPUID for the log header.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include "platform/win32/win32.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

// The user address space a 64-bit process gets (47 bits), or 2 GB on 32 bits.
constexpr uint64_t kAddressSpace = sizeof(void*) == 8 ? (1ull << 47) : (1ull << 31);

// Values of /proc/meminfo-style files ("Name:  123 kB") in bytes.
struct MemInfo {
  uint64_t total = 0, available = 0, swap_total = 0, swap_free = 0;
  // The flags tell an absent line from one whose value was 0, which decides whether ReadMemInfo
  // needs its fallback.
  bool has_total = false, has_available = false;
};

// Matches the whole name up to its colon and otherwise leaves *bytes alone, so a caller can try
// several names on one line. "MemTotal: 2048 kB" gives 2048 * 1024 = 2097152.
bool ReadKilobytes(const char* line, const char* name, uint64_t* bytes) {
  size_t length = std::strlen(name);
  if (std::strncmp(line, name, length) != 0 || line[length] != ':') return false;
  *bytes = std::strtoull(line + length + 1, nullptr, 10) * 1024;
  return true;
}

MemInfo ReadMemInfo() {
  MemInfo info;
  if (FILE* file = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    while (std::fgets(line, sizeof(line), file)) {
      if (ReadKilobytes(line, "MemTotal", &info.total)) info.has_total = true;
      if (ReadKilobytes(line, "MemAvailable", &info.available)) info.has_available = true;
      ReadKilobytes(line, "SwapTotal", &info.swap_total);
      ReadKilobytes(line, "SwapFree", &info.swap_free);
    }
    std::fclose(file);
  }
  struct sysinfo sys {};
  // If either main figure is missing, all four are replaced, so that totals and free amounts come
  // from one source and not from a mix.
  if ((!info.has_total || !info.has_available) && sysinfo(&sys) == 0) {
    // sysinfo counts in units of mem_unit bytes; a unit of 0 is taken as 1.
    uint64_t unit = sys.mem_unit ? sys.mem_unit : 1;
    info.total = sys.totalram * unit;
    info.available = (sys.freeram + sys.bufferram) * unit;
    info.swap_total = sys.totalswap * unit;
    info.swap_free = sys.freeswap * unit;
  }
  // GlobalMemoryStatus works out 100 - available * 100 / total in unsigned arithmetic, so an
  // available figure above the total would wrap round to a huge load.
  if (info.available > info.total) info.available = info.total;
  if (info.swap_free > info.swap_total) info.swap_free = info.swap_total;
  return info;
}

// The process's own mapped size (VmSize), in bytes; 0 when unknown.
uint64_t ProcessVirtualSize() {
  uint64_t size = 0;
  if (FILE* file = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof(line), file))
      if (ReadKilobytes(line, "VmSize", &size)) break;
    std::fclose(file);
  }
  return size;
}

// Moves the caller's pointer past the digits, so that GetVersionExA can test the separator that
// follows. With no digit there the value is 0.
DWORD ParseNumber(const char** text) {
  DWORD value = 0;
  while (**text >= '0' && **text <= '9') value = value * 10 + static_cast<DWORD>(*(*text)++ - '0');
  return value;
}

}  // namespace

// The size field must be set, as callers of the original do.
BOOL GetVersionExA(OSVERSIONINFOA* info) {
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) return FALSE;
  struct utsname name {};
  if (uname(&name) != 0) return FALSE;
  const char* release = name.release;  // "6.1.0-18-amd64"
  info->dwMajorVersion = ParseNumber(&release);
  // "6.1-rc2" gives 6, 1 and 0: parsing stops at the '-', which is no '.', so the build number
  // falls back to 0.
  info->dwMinorVersion = *release == '.' ? (++release, ParseNumber(&release)) : 0;
  info->dwBuildNumber = *release == '.' ? (++release, ParseNumber(&release)) : 0;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  // At most 63 + 1 + 63 = 127 characters and the terminator.
  std::snprintf(info->szCSDVersion, sizeof(info->szCSDVersion), "%.63s %.63s", name.sysname,
                name.release);
  return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  MemInfo mem = ReadMemInfo();
  uint64_t used_virtual = ProcessVirtualSize();
  status->dwLength = sizeof(MEMORYSTATUS);
  // 16 GB with 4 GB available gives 100 - 25 = 75. A total of 0, left when neither source could be
  // read, reports no load instead of dividing by zero.
  status->dwMemoryLoad = mem.total ? static_cast<DWORD>(100 - mem.available * 100 / mem.total) : 0;
  status->dwTotalPhys = static_cast<size_t>(mem.total);
  status->dwAvailPhys = static_cast<size_t>(mem.available);
  status->dwTotalPageFile = static_cast<size_t>(mem.swap_total);
  status->dwAvailPageFile = static_cast<size_t>(mem.swap_free);
  status->dwTotalVirtual = static_cast<size_t>(kAddressSpace);
  status->dwAvailVirtual =
      static_cast<size_t>(used_virtual < kAddressSpace ? kAddressSpace - used_virtual : 0);
}

void CpuId(uint32_t leaf, uint32_t regs[4]) {
  regs[0] = regs[1] = regs[2] = regs[3] = 0;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax, ebx, ecx, edx;
  // Fails for a leaf above the highest the processor supports; the registers then keep the zeros
  // set above.
  if (__get_cpuid(leaf, &eax, &ebx, &ecx, &edx)) {
    regs[0] = eax;
    regs[1] = ebx;
    regs[2] = ecx;
    regs[3] = edx;
  }
#else
  (void)leaf;
#endif
}
