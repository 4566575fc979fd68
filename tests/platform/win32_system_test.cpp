// Run-time libraries, the system version, the memory status and CPUID.
#include <cstring>
#include <dlfcn.h>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/win32.h"

namespace {

TEST(Library, TheThreeDRuntimeNameLoadsTheGlLibrary) {
  // Both spellings must work, so case doesn't matter, and the second round also shows that the
  // library can be loaded again after being freed.
  for (const char* name : {"D3D8.DLL", "d3d8.dll"}) {
    HMODULE module = LoadLibraryA(name);
    ASSERT_NE(module, nullptr) << name;
    EXPECT_NE(GetProcAddress(module, "glGetString"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module)) << "freed once per load";
  }
  EXPECT_EQ(LoadLibraryA("no_such_library_here.dll"), nullptr);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  // The program's own handle didn't come from LoadLibraryA, so there is no load for FreeLibrary to
  // undo.
  EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(GetModuleHandleA(nullptr))));
}

// The probe library is built beside this program and is on no search path.
TEST(Library, BareNamesAreFoundBesideTheProgramAndUnloaded) {
  HMODULE module = LoadLibraryA(VEK_LIBRARY_PROBE_NAME);
  ASSERT_NE(module, nullptr);
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "vek_probe_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(module, "no_such_symbol"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  // RTLD_NOLOAD returns a handle only for a library already in the process, so null shows that
  // FreeLibrary really unloaded it.
  EXPECT_EQ(dlopen(VEK_LIBRARY_PROBE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
}

TEST(SystemInfo, VersionComesFromTheKernelRelease) {
  // Zeroed, so the size field is 0 and the first call must fail; the caller has to fill it in
  // before asking.
  OSVERSIONINFOA info{};
  EXPECT_FALSE(GetVersionExA(&info)) << "the size field is required";
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_GE(info.dwMajorVersion, 2u);
  ASSERT_LT(std::strlen(info.szCSDVersion), sizeof(info.szCSDVersion));
  std::string text = info.szCSDVersion;
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(text.rfind("Linux ", 0), 0u) << text;
  std::string version =
      std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion);
  // The numbers and the text must tell the same release: major 5 and minor 15 need "5.15"
  // somewhere in the text.
  EXPECT_NE(text.find(version), std::string::npos) << text;
}

TEST(SystemInfo, MemoryStatusIsConsistent) {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
  ASSERT_GT(status.dwTotalPhys, 16u * 1024 * 1024);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  // The load worked out again from the two sizes: 250 free of 1000 gives 100 - 25 = 75.
  // Multiplying before dividing keeps the integer quotient from dropping to 0, and the tolerance
  // allows for different rounding and fields.
  DWORD load = static_cast<DWORD>(100 - status.dwAvailPhys * 100 / status.dwTotalPhys);
  EXPECT_NEAR(status.dwMemoryLoad, load, 2.0);
  EXPECT_LE(status.dwAvailPageFile, status.dwTotalPageFile);
  EXPECT_GT(status.dwTotalVirtual, 0u);
  EXPECT_LT(status.dwAvailVirtual, status.dwTotalVirtual) << "this program takes some";
}

TEST(SystemInfo, CpuIdGivesVendorAndSignature) {
  uint32_t regs[4];
  // Elsewhere than on x86 this is the only call, and the loop at the end expects it to give zeros.
  CpuId(0, regs);
#if defined(__x86_64__) || defined(__i386__)
  ASSERT_GE(regs[0], 1u);
  // Twelve characters and a terminator. The vendor text is spread over EBX, EDX and ECX in that
  // order, so indexes 1, 3, 2 of `regs` are copied.
  char vendor[13] = {};
  std::memcpy(vendor + 0, &regs[1], 4);  // EBX, EDX, ECX
  std::memcpy(vendor + 4, &regs[3], 4);
  std::memcpy(vendor + 8, &regs[2], 4);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(vendor[i] >= 0x20 && vendor[i] < 0x7f) << vendor;
  CpuId(1, regs);
  // Bits 8 to 11 of EAX in leaf 1 hold the base family.
  EXPECT_NE((regs[0] >> 8) & 0xF, 0u) << "a family";
  CpuId(0x7FFFFFFFu, regs);  // past the highest leaf
#endif
  // On x86 this looks at the answer to a leaf that doesn't exist, elsewhere at leaf 0; both must
  // be zeros.
  for (uint32_t reg : regs) EXPECT_EQ(reg, 0u);
}

}  // namespace
