// One run per folder. A second program started where one runs would
// truncate its trace file and overwrite or delete its frames, and the two
// would mix their output. The lock is an flock on the folder itself, so
// nothing is left behind; it is held until the process ends (the kernel
// drops it then, after a crash too). No C++ allocation: the board
// simulator's program serves those from its board heap.
#ifndef SIM_FOLDER_LOCK_H
#define SIM_FOLDER_LOCK_H

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// False only when another process holds the folder. A folder that cannot be
// opened is no conflict (whatever uses it reports its own error), and a
// folder this process holds already (the frames folder is the current one)
// passes.
inline bool SimLockFolder(const char* pcFolder) {
  static struct {
    dev_t kDevice;
    ino_t kInode;
  } akHeld[4];
  static unsigned uiHeld = 0;
  struct stat kStat;
  if (stat(pcFolder, &kStat) != 0 || !S_ISDIR(kStat.st_mode)) return true;
  for (unsigned i = 0; i < uiHeld; ++i) {
    if (akHeld[i].kDevice == kStat.st_dev && akHeld[i].kInode == kStat.st_ino) return true;
  }
  const int iFolder = open(pcFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (iFolder < 0) return true;
  if (flock(iFolder, LOCK_EX | LOCK_NB) != 0) {
    const bool bHeldElsewhere = errno == EWOULDBLOCK;
    close(iFolder);
    return !bHeldElsewhere;
  }
  // The descriptor stays open for the life of the process: it is the lock.
  if (uiHeld < sizeof akHeld / sizeof akHeld[0]) {
    akHeld[uiHeld].kDevice = kStat.st_dev;
    akHeld[uiHeld].kInode = kStat.st_ino;
    ++uiHeld;
  }
  return true;
}

#endif
