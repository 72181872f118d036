// Fuzz target: a dialog file loaded by the factory manager, through the XML
// or the binary stream reader. The first byte chooses: bit 0 the reader
// (0 XML, 1 binary), bit 1 skipping of corrupted elements; the other bytes
// are the file. Whatever comes back is written again through the XML and the
// JSON writers and deleted, which must neither leak nor touch freed objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIObject.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterJSON.h"
#include "GUIStreamWriterXML.h"
#include "ResourceTestWrappers.h"
#include "Zov_MemoryFile.h"

namespace {
template <class Writer>
void WriteBack(CGUIObject& rkDialog) {
  std::vector<unsigned char> kBuffer(1u << 20);
  Zov_MemoryFile kFile(kBuffer.data(), static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
  Writer kWriter;
  kWriter.SetStreamingFile(&kFile);
  try {
    kWriter.WriteCommentTag("Dialog");
    kWriter.WriteStreamingFileHeader(1);
    rkDialog.WriteToStream(true);
    kWriter.WriteCommentTag("/Dialog");
  } catch (const CGUIException&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize < 1 || tSize > (1u << 16)) return 0;
  const unsigned int uiChoice = pubData[0];
  TestSupport::CResourceTestScope<> kScope;
  const bool bBinary = (uiChoice & 1u) != 0;
  kScope.Files().m_kFiles[bBinary ? "dialog.bin" : "dialog.xml"] =
      std::vector<unsigned char>(pubData + 1, pubData + tSize);
  CGUIComponentManager& rkComponents = CGUIComponentManager::GetInstance();
  CGUIFactoryManager& rkManager = rkComponents.GetFactoryManager();
  rkManager.AddUserFactory(new CGUIStandardFactory(), true);
  rkManager.SetSkipCorruptedData((uiChoice & 2u) != 0);
  std::unique_ptr<CGUIStreamReader> pkReader;
  if (bBinary) {
    pkReader.reset(new CGUIStreamReaderBinary());
  } else {
    pkReader.reset(new CGUIStreamReaderXML());
  }
  std::unique_ptr<CGUIObject> pkDialog;
  try {
    pkDialog.reset(rkManager.LoadDialogFromFile(Zov_String("dialog")));
  } catch (const CGUIException&) {
  }
  pkReader.reset();
  if (pkDialog) {
    WriteBack<CGUIStreamWriterXML>(*pkDialog);
    WriteBack<CGUIStreamWriterJSON>(*pkDialog);
    pkDialog.reset();
  }
  rkComponents.DeleteFactoryManager();
  return 0;
}
