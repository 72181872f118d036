// The folder the stand-ins write their headless frames into. No C++
// allocation: the board simulator's program serves those from its board heap.
#ifndef SIM_FRAME_FOLDER_H
#define SIM_FRAME_FOLDER_H

#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "SimFolderLock.h"

// True for the names frames are written under: "frame_", digits, ".png".
inline bool SimIsFrameName(const char* pcName) {
  if (std::strncmp(pcName, "frame_", 6) != 0) return false;
  const char* pc = pcName + 6;
  const char* pcDigits = pc;
  while (*pc >= '0' && *pc <= '9') ++pc;
  return pc > pcDigits && std::strcmp(pc, ".png") == 0;
}

// Creates the frames folder when missing and removes the frames of an
// earlier run from it (only frame_<digits>.png and last.png); false, with a
// message on standard error, when the folder cannot be made or written.
inline bool SimPrepareFrameFolder(const char* pcFolder) {
  struct stat kStat;
  if (mkdir(pcFolder, 0777) != 0 && (stat(pcFolder, &kStat) != 0 || !S_ISDIR(kStat.st_mode))) {
    std::fprintf(stderr, "cannot create the frames folder '%s': %s\n", pcFolder, std::strerror(errno));
    return false;
  }
  char acPath[4096];
  if (DIR* pkDir = opendir(pcFolder)) {
    while (dirent* pkEntry = readdir(pkDir)) {
      if (SimIsFrameName(pkEntry->d_name) || std::strcmp(pkEntry->d_name, "last.png") == 0) {
        std::snprintf(acPath, sizeof acPath, "%s/%s", pcFolder, pkEntry->d_name);
        unlink(acPath);
      }
    }
    closedir(pkDir);
  }
  std::snprintf(acPath, sizeof acPath, "%s/.frames_probe", pcFolder);
  FILE* pkProbe = std::fopen(acPath, "wb");
  if (pkProbe == nullptr) {
    std::fprintf(stderr, "cannot write into the frames folder '%s': %s\n", pcFolder, std::strerror(errno));
    return false;
  }
  std::fclose(pkProbe);
  unlink(acPath);
  return true;
}

// Claims the frames folder for this run, in the order that loses nothing:
// refused when another run writes its frames there (before anything in it
// is removed), else made and emptied of earlier frames, then locked again
// (a folder that was missing could not be locked before it was made).
// False, with a message on standard error, when the folder is taken or
// unusable; pcProgram starts the message, pcSetting names the environment
// variable that gives a run another folder.
inline bool SimClaimFrameFolder(const char* pcFolder, const char* pcProgram, const char* pcSetting) {
  if (!SimLockFolder(pcFolder)) {
    std::fprintf(stderr, "%s: another run writes its frames into '%s'; give this one a folder of its own (%s)\n",
                 pcProgram, pcFolder, pcSetting);
    return false;
  }
  return SimPrepareFrameFolder(pcFolder) && SimLockFolder(pcFolder);
}

#endif
