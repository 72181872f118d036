// Fuzz target: a resource archive handed to the resource file handler, then
// every entry of its search table opened in place and buffered and read to
// the end. The seeds are archives of versions 0, 1 and 2 written by
// tools/pack_resources.py.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "Zov_File.h"
#include "Zov_MemoryFile.h"

namespace {

// Names from the input must never reach the real disk: every disk open
// (tried when an archive entry cannot be opened) finds nothing.
class FuzzNoDisk : public CGUIFileSysWrap {
 public:
  Zov_File* OpenPlatformFile(const Zov_String&, unsigned int) const override {
    return new Zov_MemoryFile(nullptr, 0, FS_READACCESS);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize > (1u << 20)) return 0;
  // A buffer of exactly the input's length, so that any read past the
  // archive's end is caught.
  std::unique_ptr<unsigned char[]> pubArchive(new unsigned char[tSize ? tSize : 1]);
  for (size_t i = 0; i < tSize; ++i) pubArchive[i] = pubData[i];

  static FuzzNoDisk s_kNoDisk;
  CGUIComponentManager::GetInstance().SetFileSystem(&s_kNoDisk);
  CGUIResourceFileHandler kHandler;
  kHandler.SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_FIRST);
  try {
    if (!kHandler.SetResourceData(tSize ? pubArchive.get() : nullptr, static_cast<unsigned int>(tSize))) return 0;
  } catch (const CGUIException&) {
    return 0;
  }
  unsigned char aubChunk[256];
  for (unsigned int i = 0; i < kHandler.GetFileSearchEntryCount(); ++i) {
    const Zov_String kName = kHandler.GetFileSearchEntry(i)->kPath;
    for (CGUIResourceFileHandler::BufferingStrategy_t eBuffering :
         {CGUIResourceFileHandler::BUFFERING_OFF, CGUIResourceFileHandler::BUFFERING_ALWAYS}) {
      Zov_File* pkFile = kHandler.Open(kName, eBuffering);
      if (pkFile == nullptr) continue;
      while (pkFile->Read8(aubChunk, sizeof(aubChunk)) > 0) {
      }
      kHandler.Close(pkFile);
    }
  }
  kHandler.RemoveResourceData(pubArchive.get());
  kHandler.DeInit();
  return 0;
}
