// Fuzz target: an event record file read record by record. Whatever the
// bytes, the reader must stay inside them and either accept whole records
// or refuse with a reason; every accepted record holds an event of the
// kind its type names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GUIEvent.h"
#include "GUIPlaybackInput.h"
#include "Zov_MemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize > (1u << 16)) return 0;
  // A copy: the memory file wants writable bytes, and an exact-size buffer
  // lets the sanitizer catch a read past the end.
  std::vector<unsigned char> kBytes(pubData, pubData + tSize);
  Zov_MemoryFile kFile(kBytes.empty() ? nullptr : kBytes.data(), static_cast<Zov_UInt>(kBytes.size()),
                       FS_READACCESS);
  CGUIPlaybackInput::RecordList_t kRecords;
  Zov_String kError;
  const bool bRead = CGUIPlaybackInput::ReadRecords(kFile, kRecords, kError);
  if (!bRead && kError.IsEmpty()) std::abort();
  if (kRecords.GetQuantity() > tSize / CGUIPlaybackInput::cuiKeyboardRecordSize) std::abort();
  for (ListNode<CGUIPlaybackInput::RecordedEvent>* pkNode = kRecords.GetBegin().GetNode(); pkNode != nullptr;
       pkNode = pkNode->m_pkNext) {
    const CGUIEvent* pkEvent = pkNode->m_tValue.pkEvent;
    if (pkEvent == nullptr || pkEvent->GetModifiers() != 0) std::abort();
    const bool bKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent) != nullptr;
    const bool bMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent) != nullptr;
    if (bKey == bMouse) std::abort();
  }
  CGUIPlaybackInput::ClearRecords(kRecords);
  return 0;
}
