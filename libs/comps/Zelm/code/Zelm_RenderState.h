// The drawing settings that every screen carries and that all drawing through
// the screen reads. Each setting is one value of mixed kind; a change callback
// of a setting runs only when its value really changes.
#ifndef ZELM_RENDERSTATE_H
#define ZELM_RENDERSTATE_H

#include "Zov_Types.h"

class Zelm_Screen;

class Zelm_RenderState {
 public:
  enum RenderStates {
    COLOR1 = 0,             // colour in the screen's pixel format
    COLOR2 = 1,
    ALPHA = 2,              // 0 to 255, read as the low byte
    ALPHAENABLE = 3,        // bool: ALPHA is the global alpha of the formats
    LINEWIDTH = 4,          // float
    POINTSIZE = 5,          // float
    BASEDEPTH = 6,          // float: [0][0] of the perspective matrix
    CULLING = 7,            // Culling_Modes
    TEXTUREENABLE = 8,      // bool
    TEXTUREMODE = 9,        // Texture_Modes
    TEXORIGINX = 10,        // floats 10 to 18: texture origin and axes
    TEXORIGINY = 11,
    TEXORIGINZ = 12,
    TEXUAXISX = 13,
    TEXUAXISY = 14,
    TEXUAXISZ = 15,
    TEXVAXISX = 16,
    TEXVAXISY = 17,
    TEXVAXISZ = 18,
    TEXTURE = 19,           // Zelm_Texture*
    TEXTUREBLENDING = 20,   // Texture_Blending
    LINEPATTERN = 21,       // Zelm_Pattern*
    LINEPATTERNENABLE = 22, // bool
    LINEPATTERNSCALE = 23,  // float
    LINEPATTERNOFFSET = 24, // float
    VERTEXCOLORENABLE = 25,
    TEXTUREWRAPU = 26,
    TEXTUREWRAPV = 27,
    TEXTUREFILTER = 28,
    OPTIMIZED_BLIT = 29,    // Optimized_Blit
    I_TEXMATVALID = 30,     // bool: the cached texture frame is up to date
    I_TEXMATCACHE = 31,     // the screen's Zelm_Polygon_TextureFrame*
    I_LINPATFACTOR = 32,    // float: 1 / LINEPATTERNSCALE
    I_LINPATREFLEN = 33,    // float: the last LINEPATTERNSCALE
    Zelm_RS_QUANTITY = 34
  };

  enum Culling_Modes { CULL_NONE = 0, CULL_CW = 1, CULL_CCW = 2 };
  enum Texture_Modes { TM_PLANE2D = 1, TM_PLANE3D = 2, TM_UV = 4, TM_DIRECT = 5 };
  enum Texture_Blending { TB_NORMAL = 0, TB_MULTIPLY = 1, TB_ADD = 2, TB_COLOR = 3 };
  enum Optimized_Blit { OB_NONE = 0, OB_NEON = 1 };

  typedef void (*StateCallback)(Zelm_RenderState* pkOwner, RenderStates eState, const Zov_MixedType& rkValue);

  Zelm_RenderState();

  // Each form compares in its own kind (bool: the first byte only; float:
  // exact float equality, so NaN always counts as a change), stores a
  // changed value and then calls the state's callback with the stored value.
  void Set(RenderStates eState, bool bValue);
  void Set(RenderStates eState, int iValue);
  void Set(RenderStates eState, Zov_UInt uiValue);
  void Set(RenderStates eState, void* pvValue);
  void Set(RenderStates eState, const float& rvValue);

  const Zov_MixedType& Get(RenderStates eState) const { return m_akState[eState]; }
  Zov_Int GetInt(RenderStates eState) const { return m_akState[eState].iValue; }
  Zov_UInt GetUInt(RenderStates eState) const { return m_akState[eState].uiValue; }
  Zov_Value GetValue(RenderStates eState) const { return m_akState[eState].vValue; }
  Zov_Fixed GetFixed(RenderStates eState) const { return m_akState[eState].fxValue; }
  Zov_UInt GetColor(RenderStates eState) const { return m_akState[eState].kValue; }
  // The first byte, read as a byte: a state written in another kind may hold
  // any byte value there, which is not a valid bool object.
  bool GetBool(RenderStates eState) const { return FirstByte(m_akState[eState]) != 0; }
  void* GetPtr(RenderStates eState) const { return m_akState[eState].pvValue; }

  // Replaces the callback of a state; null removes it.
  void RegisterCallback(RenderStates eState, StateCallback pCallback) { m_apCallback[eState] = pCallback; }

  void SetParent(Zelm_Screen* pkParent) { m_kParent = pkParent; }
  Zelm_Screen* GetParent() const { return m_kParent; }

  // Installed by the constructor: a texture state change makes the cached
  // texture frame stale; a new pattern scale updates the pattern factor.
  static void InvalidateTextureMatrix(Zelm_RenderState* pkState, RenderStates eState, const Zov_MixedType& rkValue);
  static void SetNewPatternScale(Zelm_RenderState* pkState, RenderStates eState, const Zov_MixedType& rkValue);

 private:
  static Zov_UByte FirstByte(const Zov_MixedType& rkValue) { return *reinterpret_cast<const Zov_UByte*>(&rkValue); }
  void Changed(RenderStates eState);

  Zelm_Screen* m_kParent;
  Zov_MixedType m_akState[Zelm_RS_QUANTITY];
  StateCallback m_apCallback[Zelm_RS_QUANTITY];
};

typedef Zelm_RenderState::StateCallback Zelm_StateCallback;

#endif
