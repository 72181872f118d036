// Vertex container of the graphics library: 2D or 3D points with optional
// per-vertex attributes (colour, texture coordinates, reference lengths) and
// normals, a buffer for transformed points, and an optional index buffer that
// groups the points into line lists, triangle lists, stripes or fans with
// per-element colours and face normals. A primitive can borrow buffers from
// another one (sharing); the owner knows its borrowers and keeps their
// pointers valid. Two process-wide scratch buffers serve every drawing call.
//
// Every vertex record begins with x and y as floats, so coordinate buffers
// pass to the polygon code like Zelm_Coord2D arrays.
#ifndef ZELM_PRIMITIVE_H
#define ZELM_PRIMITIVE_H

#include "Zelm_Matrix2.h"
#include "Zelm_Matrix3.h"
#include "Zelm_Vector2.h"
#include "Zelm_Vector3.h"
#include "Zov_TList.h"
#include "Zov_Types.h"

class Zelm_Screen;

class Zelm_Primitive {
 public:
  enum Buffer_Types {
    BT_COORD = 0,
    BT_ATTRIB = 1,
    BT_NORMAL = 2,
    BT_TRANSFORMED = 3,
    BT_INDEX = 4,
    BT_INDEXATTRIB = 5,
    BT_INDEXNORMAL = 6,
    BT_QUANTITY = 7
  };
  enum Vertex_Layout_Fragments {
    CLF_XY = 0x1,
    CLF_Z = 0x2,
    CLF_XYZ = 0x3,
    ALF_COLOR = 0x4,
    NLF_NORMAL = 0x8,
    ALF_UV1 = 0x10,
    ALF_UV2 = 0x20,
    ALF_RL = 0x40
  };
  enum Index_Layout_Types {
    IBLT_TRILIST = 0x20,
    IBLT_LINELIST = 0x40,
    IBLT_STRIPE = 0x80,
    IBLT_FAN = 0x100,
    IBLT_QUANTITY = 0x200
  };
  enum IndexAttrib_Layout_Fragments { IALF_COLOR = 0x200 };
  enum Lock_Flags { LF_READWRITE = 0, LF_READONLY = 1, LF_WRITEONLY = 2 };
  enum State_Flags {
    SF_EMPTY = 0,
    SF_FILLED = 0x1,
    SF_LOCKED = 0x2,
    SF_TRANSFORMED2D = 0x4,
    SF_TRANSFORMED3D = 0x8,
    SF_TRANSFORMED = 0xC,
    SF_PROJECTED = 0x10,
    SF_QUANTITY = 0x20
  };
  enum Transform_Flags {
    TF_NO_TRANSLATION = 0x1,
    TF_TRANSLATION_ONLY = 0x2,
    TF_SCALE_ONLY = 0x4,
    TF_ASSIGN_DEPTH = 0xA
  };

  // A primitive of uiLayout (Vertex_Layout_Fragments) with room for usSize
  // vertices. The coordinate buffer is absent when the layout has no x/y
  // fragment or usSize is 0; check it with CheckBuffer(BT_COORD, ...).
  Zelm_Primitive(Zelm_Screen* pkScreen, Zov_UInt uiLayout, unsigned short usSize);
  virtual ~Zelm_Primitive();

  void Release() { delete this; }

  // --- Buffers --------------------------------------------------------------
  // (Re)allocates buffer uiType for usSize elements; uiLayout is the index
  // layout for BT_INDEX (exactly one Index_Layout_Types kind) and ignored
  // otherwise. False for a type this primitive cannot hold, an unknown index
  // layout, or when the memory cannot be had.
  bool AddBuffer(Zov_UInt uiType, unsigned short usSize, Zov_UInt uiLayout);
  // Whether buffer uiType exists with at least usSize elements and, when
  // uiLayout is non-zero, with that layout.
  bool CheckBuffer(Zov_UInt uiType, unsigned short usSize, Zov_UInt uiLayout) const;
  // The buffer, or for BT_ATTRIB with a single fragment in eLayout the address
  // of that fragment in the first record (null when the layout lacks it).
  Zov_UByte* GetBuffer(Zov_UInt uiType, Zov_UInt eLayout) const;
  unsigned short GetCount(Zov_UInt uiType) const { return uiType < BT_QUANTITY ? m_auiCount[uiType] : 0; }

  // Brackets writes into a buffer; unlocking BT_COORD marks the primitive
  // filled, unlocking BT_TRANSFORMED marks it transformed (3D).
  Zov_UByte* Lock(Zov_UInt uiType, Zov_UInt uiFlag);
  void Unlock(Zov_UInt uiType);

  // The points to draw (transformed ones once a transformation ran) and
  // their pitch in bytes.
  virtual Zov_UByte* GetCoord(Zov_UInt& ruiPitch);

  // Sets the number of vertices, growing the coordinate (and transformed)
  // buffer when needed; the coordinate buffer never shrinks. False when the
  // coordinates cannot be held.
  bool ResizeCoordBuffer(unsigned short usSize);

  unsigned short GetBasesize() const { return m_usBasesize; }
  // Vertices that may be read from the coordinate buffer: the vertices in use,
  // bounded by the elements the buffer holds (0 without a buffer). Readers of
  // vertex data step up to this count, never beyond.
  unsigned short GetVertexCount() const;
  Zov_UInt GetPitch(Zov_UInt uiType) const { return uiType < BT_QUANTITY ? m_aubPitch[uiType] : 0; }
  Zov_UInt GetState() const { return m_uiState; }
  Zov_UInt GetLayout() const { return m_uiLayout; }
  Zelm_Screen* GetScreen() const { return m_pkScreen; }
  Zov_UInt GetLockCount() const { return m_uiLockcount; }
  unsigned short GetCoordBuffersize() const { return m_usCoordBuffersize; }
  bool IsCoord3d() const {
    if (m_uiState & SF_TRANSFORMED) return (m_uiState & SF_TRANSFORMED3D) != 0;
    return (m_uiLayout & CLF_Z) != 0;
  }
  // True when every index of the index buffer names a vertex below
  // GetVertexCount() (also when there is no index buffer).
  bool CheckIndices() const;

  // --- Sharing --------------------------------------------------------------
  // Borrows buffer uiType of pkSource. The buffer always comes from the
  // primitive that owns it (a buffer pkSource borrows itself is taken from
  // its owner). A primitive borrows from one owner at a time: borrowing from
  // another owner first drops the earlier borrowed buffers. False (nothing
  // changed) for no source, this primitive itself, a missing buffer or a
  // record layout that differs from this primitive's.
  bool ShareBufferFrom(Zelm_Primitive* pkSource, Zov_UInt uiType);
  // Forgets every borrowed buffer and the link to the owner.
  void DropShares(Zelm_Primitive* pkSource);
  Zelm_Primitive* GetShareSource() const { return m_pkShareSource; }
  Zov_UInt GetShareTargetCount() const { return m_kShareTargets.GetQuantity(); }
  bool IsShared(Zov_UInt uiType) const { return uiType < BT_QUANTITY && m_abShared[uiType]; }

  // --- Transformation and projection ----------------------------------------
  // Transform the vertices in use into pDst/pDest (Zelm_Coord3D records, one
  // per vertex, GetVertexCount() of them).
  void Transform2d(const Zelm_Matrix2& kRotation, const Zelm_Vector2& kTranslation, Zelm_Coord3D* pDst,
                   Zov_UInt uiFlags);
  void Transform3d(const Zelm_Matrix3& kRotation, const Zelm_Vector3& kTranslation, Zelm_Coord3D* pDest,
                   Zov_UInt uiFlags);
  // Transform into the own BT_TRANSFORMED buffer and mark the state. False
  // when the buffer cannot be had (the state is then unchanged).
  bool Transform2d(const Zelm_Matrix2& kRotation, const Zelm_Vector2& kTranslation, Zov_UInt uiFlags);
  bool Transform3d(const Zelm_Matrix3& kRotation, const Zelm_Vector3& kTranslation, Zov_UInt uiFlags);
  // Perspective projection of uiCount points; a null pDest writes into the
  // shared projected buffer. pSrc and pDest may be the same array. The third
  // value of each result is 1/w, or 0 for a point outside [vNear, vFar].
  // False (nothing written) without source or when the shared buffer cannot
  // be had.
  bool Project3d(const Zelm_Matrix3& kScale, const Zelm_Vector2& kCenter, Zov_Value vNear, Zov_Value vFar,
                 const Zelm_Coord3D* pSrc, Zelm_Coord3D* pDest, Zov_UInt uiCount, Zov_UInt uiFlags);
  // Unit face normals of a 3D triangle list (fans and stripes get the buffer
  // only). False when there is nothing to do, the buffer cannot be had or an
  // index lies outside the vertices (that triangle's normal is zero).
  bool AddFaceNormals();
  // Reference length of each vertex of a 2D outline with ALF_RL: the distance
  // to the next vertex, the last one closing to the first.
  void FillRefLengths();

  // --- Process-wide scratch buffers -------------------------------------------
  static void InitGlobals();
  static void RemoveGlobalBuffer();
  // Grow a scratch buffer to at least uiSize vertices. A failed growth keeps
  // the old buffer and returns false.
  static bool ResizeGlobalCoordBuffer(Zov_UInt uiSize);
  static bool ResizeGlobalProjectedBuffer(Zov_UInt uiSize);
  static Zelm_Coord3D* GetSharedCoords(Zov_UInt& ruiPitch);
  static Zelm_Coord3D* GetSharedProjected(Zov_UInt& ruiPitch);
  static Zov_UInt GetSharedCoordsCapacity();
  static Zov_UInt GetSharedProjectedCapacity();

 protected:
  Zov_UInt m_uiLayout;
  Zelm_Screen* m_pkScreen;
  Zov_UInt m_uiState;
  Zov_UInt m_uiLockflags;
  Zov_UInt m_uiLockcount;
  Zov_UByte* m_apubBuffer[BT_QUANTITY];
  Zov_UByte m_aubPitch[BT_QUANTITY];
  unsigned short m_auiCount[BT_QUANTITY];
  bool m_abShared[BT_QUANTITY];
  unsigned short m_usBasesize;
  unsigned short m_usCoordBuffersize;
  Zelm_Primitive* m_pkShareSource;
  Zov_TList<Zelm_Primitive*> m_kShareTargets;

 private:
  Zelm_Primitive(const Zelm_Primitive&) = delete;
  Zelm_Primitive& operator=(const Zelm_Primitive&) = delete;

  // Replaces buffer uiType by a fresh block of uiBytes (null for 0 bytes or
  // when the memory cannot be had). An owned block is freed; a borrowed one
  // is left to its owner and the buffer becomes this primitive's own.
  void ReplaceBuffer(Zov_UInt uiType, size_t tBytes);
  // Forgets borrowed buffer uiType (null, no elements) without freeing it.
  void ForgetShared(Zov_UInt uiType);
  // After this primitive's buffer uiType changed: borrowers of that type
  // follow the new block when it is this primitive's own, and lose it
  // otherwise.
  void UpdateTargets(Zov_UInt uiType);
  // Copies what a borrower needs to read buffer uiType of this owner.
  void LendTo(Zelm_Primitive* pkTarget, Zov_UInt uiType) const;
};

#endif
