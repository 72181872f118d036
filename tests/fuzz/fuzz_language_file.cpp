// Fuzz target: a language file loaded by the localisation handler. Every
// text is then fetched with two fragments on the first IDs (placeholder
// replacement), the table is written back and the written file loaded
// again, which must give the same number of texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GUIComponentManager.h"
#include "GUILocalisationHandler.h"
#include "ResourceTestWrappers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize > (1u << 16)) return 0;
  TestSupport::CResourceTestScope<> kScope;
  kScope.Files().m_kFiles["lang.lng"] = std::vector<unsigned char>(pubData, pubData + tSize);
  CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
  rkManager.DeleteLocalisationHandler();
  CGUILocalisationHandler& rkHandler = rkManager.GetLocalisationHandler();
  rkHandler.LoadLocalisationFile(Zov_String("lang"));
  for (int i = 1; i < 4; ++i) {
    const TextResource_t eID = static_cast<TextResource_t>(i);
    if (rkHandler.RegisterTextFragments(eID, 2)) {
      rkHandler.SetTextFragment(eID, 0, Zov_String("{2}"), false);
      rkHandler.SetTextFragment(eID, 1, Zov_String("x"), false);
    }
  }
  const unsigned int uiTexts = rkHandler.GetNOFLocalisationTexts();
  for (unsigned int i = 0; i <= uiTexts; ++i) {
    if (rkHandler.GetText(static_cast<TextResource_t>(i)) == nullptr) std::abort();
  }
  if (rkHandler.WriteLocalisationFile(Zov_String("out.lng"))) {
    rkManager.DeleteLocalisationHandler();
    CGUILocalisationHandler& rkAgain = rkManager.GetLocalisationHandler();
    rkAgain.LoadLocalisationFile(Zov_String("out.lng"));
    if (rkAgain.GetNOFLocalisationTexts() != uiTexts) std::abort();
  }
  rkManager.DeleteLocalisationHandler();
  return 0;
}
