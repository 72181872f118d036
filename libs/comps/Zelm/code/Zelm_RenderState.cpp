#include "Zelm_RenderState.h"

#include <cstring>

Zelm_RenderState::Zelm_RenderState() : m_kParent(nullptr) {
  // Clear every byte: a pointer value is wider than the other members on a
  // 64-bit host, and comparisons of the pointer form read all of it.
  std::memset(m_akState, 0, sizeof(m_akState));
  for (int i = 0; i < Zelm_RS_QUANTITY; ++i) m_apCallback[i] = nullptr;
  for (int i = TEXTUREMODE; i <= TEXVAXISZ; ++i) m_apCallback[i] = InvalidateTextureMatrix;
  // The plane mappings are scaled to the texture's size: another texture
  // needs a new frame as well.
  m_apCallback[TEXTURE] = InvalidateTextureMatrix;
  m_apCallback[LINEPATTERNSCALE] = SetNewPatternScale;
  Set(I_LINPATFACTOR, 0.03125f);
}

void Zelm_RenderState::Changed(RenderStates eState) {
  if (m_apCallback[eState]) m_apCallback[eState](this, eState, m_akState[eState]);
}

void Zelm_RenderState::Set(RenderStates eState, bool bValue) {
  const Zov_UByte ubValue = bValue ? 1 : 0;
  Zov_UByte* pubFirst = reinterpret_cast<Zov_UByte*>(&m_akState[eState]);
  if (*pubFirst == ubValue) return;
  *pubFirst = ubValue;
  Changed(eState);
}

void Zelm_RenderState::Set(RenderStates eState, int iValue) {
  if (m_akState[eState].iValue == iValue) return;
  m_akState[eState].iValue = iValue;
  Changed(eState);
}

void Zelm_RenderState::Set(RenderStates eState, Zov_UInt uiValue) {
  if (m_akState[eState].uiValue == uiValue) return;
  m_akState[eState].uiValue = uiValue;
  Changed(eState);
}

void Zelm_RenderState::Set(RenderStates eState, void* pvValue) {
  if (m_akState[eState].pvValue == pvValue) return;
  m_akState[eState].pvValue = pvValue;
  Changed(eState);
}

void Zelm_RenderState::Set(RenderStates eState, const float& rvValue) {
  if (m_akState[eState].vValue == rvValue) return;
  m_akState[eState].vValue = rvValue;
  Changed(eState);
}

void Zelm_RenderState::InvalidateTextureMatrix(Zelm_RenderState* pkState, RenderStates, const Zov_MixedType&) {
  pkState->Set(I_TEXMATVALID, false);
}

void Zelm_RenderState::SetNewPatternScale(Zelm_RenderState* pkState, RenderStates, const Zov_MixedType& rkValue) {
  const float vScale = rkValue.vValue;
  const float vFactor = 1.0f / vScale;
  pkState->Set(I_LINPATFACTOR, vFactor);
  pkState->Set(I_LINPATREFLEN, vScale);
}
