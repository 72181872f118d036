// Runs a fuzz target's entry point over stored inputs, for builds without
// libFuzzer: the first argument names the target, every further argument is a
// file or a folder of files. Exit code 0 when every input ran; a fault stops
// the program through the sanitizers.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzTable.h"

namespace {

int (*g_pfnFuzzEntry)(const uint8_t*, size_t) = nullptr;

bool RunFile(const std::string& kPath) {
  FILE* pkFile = std::fopen(kPath.c_str(), "rb");
  if (!pkFile) return false;
  std::vector<uint8_t> kData;
  uint8_t aub[4096];
  size_t n;
  while ((n = std::fread(aub, 1, sizeof(aub), pkFile)) > 0) kData.insert(kData.end(), aub, aub + n);
  std::fclose(pkFile);
  g_pfnFuzzEntry(kData.data(), kData.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
    return 1;
  }
  for (const FuzzTableEntry* pkEntry = g_akFuzzTable; pkEntry->pcName; ++pkEntry)
    if (std::string(pkEntry->pcName) == argv[1]) g_pfnFuzzEntry = pkEntry->pfnEntry;
  if (!g_pfnFuzzEntry) {
    std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
    return 1;
  }
  int iRun = 0;
  for (int i = 2; i < argc; ++i) {
    struct stat kStat;
    if (stat(argv[i], &kStat) != 0) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    if (!S_ISDIR(kStat.st_mode)) {
      if (!RunFile(argv[i])) return 1;
      ++iRun;
      continue;
    }
    DIR* pkDir = opendir(argv[i]);
    if (!pkDir) return 1;
    while (dirent* pkEntry = readdir(pkDir)) {
      if (pkEntry->d_name[0] == '.') continue;
      if (!RunFile(std::string(argv[i]) + "/" + pkEntry->d_name)) {
        closedir(pkDir);
        return 1;
      }
      ++iRun;
    }
    closedir(pkDir);
  }
  std::printf("%d inputs replayed\n", iRun);
  // An empty corpus would make the test pass without running anything.
  return iRun > 0 ? 0 : 1;
}
