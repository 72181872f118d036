// Fuzz target: a resource list file (images, fonts, sounds, general
// resources or colours) read by the resource manager through the XML or the
// binary stream reader. The first byte chooses: bit 0 the reader (0 XML,
// 1 binary), the rest modulo 5 the family; the other bytes are the file.
// Afterwards every registered table is written back, which must not read
// outside the tables whatever the list made them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceManager.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "ResourceTestWrappers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize < 1 || tSize > (1u << 16)) return 0;
  const unsigned int uiChoice = pubData[0];
  TestSupport::CResourceTestScope<> kScope;
  kScope.Files().m_kFiles["list"] = std::vector<unsigned char>(pubData + 1, pubData + tSize);
  CGUIStreamReaderXML kXml;
  CGUIStreamReaderBinary* pkBinary = (uiChoice & 1u) ? new CGUIStreamReaderBinary() : nullptr;
  CGUIResourceManager& rkManager = kScope.Manager();
  const Zov_String kName("list");
  switch ((uiChoice >> 1) % 5u) {
    case 0: rkManager.RegisterImageResourcesFromFile(kName); break;
    case 1: rkManager.RegisterFontResourcesFromFile(kName); break;
    case 2: rkManager.RegisterSoundResourcesFromFile(kName); break;
    case 3: rkManager.RegisterGeneralResourcesFromFile(kName); break;
    default: rkManager.RegisterColorResourcesFromFile(kName); break;
  }
  delete pkBinary;
  CGUIStreamWriterXML kWriter;
  try {
    rkManager.WriteImageResourcesToFile(Zov_String("out_images"));
    rkManager.WriteFontResourcesToFile(Zov_String("out_fonts"));
    rkManager.WriteSoundResourcesToFile(Zov_String("out_sounds"));
    rkManager.WriteGeneralResourcesToFile(Zov_String("out_general"));
    rkManager.WriteColorResourcesToFile(Zov_String("out_colors"));
  } catch (const CGUIException&) {
  }
  return 0;
}
