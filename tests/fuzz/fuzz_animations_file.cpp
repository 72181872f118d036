// Fuzz target: an animations file read by the animation handler, in the XML
// form (first byte even) or the binary form (odd), with an application
// factory that knows animation class 1. Every chain read is then started
// and the timer stepped on a virtual clock, and the handler deleted: no
// file may stay open and no reader bound, whatever the file held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "ResourceTestWrappers.h"
#include "../Framework/test_animation_support.h"

namespace {
class CFuzzAnimationFactory : public CGUIFactory {
 public:
  CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override {
    return eID == 1 ? new TestSupport::CProbeAnimation("fuzz", 100) : nullptr;
  }
};

void Run(CGUIStreamReader& rkReader) {
  CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
  TestSupport::CAnimationTestEnv kEnv;
  CFuzzAnimationFactory kFactory;
  rkManager.GetFactoryManager().AddUserFactory(&kFactory, false);
  kEnv.Handler().ReadAnimationsFromFile(Zov_String("anims"));
  if (rkManager.GetResourceFileHandler().GetOpenFileCount() != 0 || rkReader.GetStreamingFile() != nullptr) {
    std::abort();
  }
  kEnv.Handler().StartAllAnimationChains();
  kEnv.Run(2000, 25);
  kEnv.Handler().StopAllAnimationChains();
  kEnv.Run(100, 25);
  rkManager.DeleteFactoryManager();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize < 1 || tSize > (1u << 16)) return 0;
  TestSupport::CResourceTestScope<> kScope;
  kScope.Files().m_kFiles["anims"] = std::vector<unsigned char>(pubData + 1, pubData + tSize);
  if ((pubData[0] & 1u) == 0) {
    CGUIStreamReaderXML kReader;
    Run(kReader);
  } else {
    CGUIStreamReaderBinary kReader;
    Run(kReader);
  }
  return 0;
}
