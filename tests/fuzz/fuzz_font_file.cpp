// Fuzz target: arbitrary bytes as a font file. The FreeType font wrapper
// opens them through the resource file handler, measures and draws a text
// of Latin, Cyrillic, Arabic and a character outside the basic plane at a
// small and a large size, straight and turned, into a small RGB565 screen.
// A file FreeType refuses must only cost the text, never memory safety.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "MemoryFileSys.h"

namespace {
void* s_apvNoBuffers[2] = {nullptr, nullptr};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize > (1u << 20)) return 0;
  TestSupport::CMemoryFileSys kFiles;
  kFiles.m_kFiles["font.ttf"] = std::vector<unsigned char>(pubData, pubData + tSize);
  CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 96, 48, 1, s_apvNoBuffers, false);
  std::unique_ptr<CGfxWrapZelm> pkGfx(new CGfxWrapZelm(&kEnv));
  pkGfx->CreateScreen();
  pkGfx->SetInvalidatedRect(0.0f, 0.0f, 96.0f, 48.0f);
  pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 96.0f, 48.0f));
  pkGfx->SetForegroundColor(255, 255, 255, 255);
  unsigned int uiSize = 12;
  CFntWrapFreeType::SetFontInfoSource([&uiSize](FontResource_t, CFntWrapFreeType::FontInfo_t& rkInfo) {
    rkInfo.kPath = Zov_String("font.ttf");
    rkInfo.uiSize = uiSize;
    rkInfo.eStyle = CFntWrap::FNT_NORMAL;
    return true;
  });
  {
    CFntWrapFreeType kFnt(4096, 2, 2);
    CGUIComponentManager::GetInstance().SetFntWrap(&kFnt);
    // "Aj Ж ﺳ" and U+1F600 as a surrogate pair.
    const unsigned short ausText[] = {'A', 'j', ' ', 0x416, ' ', 0xFEB3, 0xD83D, 0xDE00, 0};
    Zov_String kText;
    kText.FromUTF16(ausText);
    const CGUICommonEnums::Rotation_t aeTurns[] = {CGUICommonEnums::RO_0, CGUICommonEnums::RO_90,
                                                    CGUICommonEnums::RO_180, CGUICommonEnums::RO_270};
    for (unsigned int uiPass = 0; uiPass < 2; ++uiPass) {
      uiSize = uiPass == 0 ? 12 : 200;
      try {
        kFnt.SetFont(static_cast<FontResource_t>(1 + uiPass));
      } catch (const CGUIException&) {
      }
      float w = 0, h = 0;
      kFnt.RequiredSpace(&kText, w, h);
      unsigned int uiFit = 0;
      kFnt.FittingNumChars(&kText, 30.0f, uiFit, false);
      for (CGUICommonEnums::Rotation_t eTurn : aeTurns) {
        kFnt.SetRotation(eTurn);
        kFnt.Text(40.0f, 20.0f, &kText);
      }
      kFnt.SetRotation(CGUICommonEnums::RO_0);
    }
    CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
  }
  CFntWrapFreeType::SetFontInfoSource(nullptr);
  return 0;
}
