// Runs a fuzz target's entry point over stored inputs, for builds without
// libFuzzer: every argument is a file or a folder of files. Exit code 0
// when every input ran; a fault stops the program through the sanitizers.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize);

namespace {

bool RunFile(const std::string& kPath) {
  FILE* pkFile = std::fopen(kPath.c_str(), "rb");
  if (!pkFile) return false;
  std::vector<uint8_t> kData;
  uint8_t aub[4096];
  size_t n;
  while ((n = std::fread(aub, 1, sizeof(aub), pkFile)) > 0) kData.insert(kData.end(), aub, aub + n);
  std::fclose(pkFile);
  LLVMFuzzerTestOneInput(kData.data(), kData.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int iRun = 0;
  for (int i = 1; i < argc; ++i) {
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
