/*
 * Manages the per-type buffers of one drawable primitive (coordinates, vertex attributes, normals,
 * indices, index attributes and transformed coordinates), each with its own record pitch, element
 * count and owned-or-borrowed flag. Index kind, fill, transform and projection progress are kept
 * as bits in m_uiState, which CheckBuffer, Unlock and the transform calls read and rewrite. A
 * primitive can borrow a buffer from one owner at a time; the owner keeps its borrowers in
 * m_kShareTargets and re-lends or withdraws through UpdateTargets whenever its own block changes.
 * Transform, projection, normal and length helpers work on these buffers, and process-wide scratch
 * blocks hold projection output when no destination is given.
 */
#include "Zelm_Primitive.h"

#include <cstdint>
#include <cstring>

#include "Zov_Math.h"
#include "Zov_Platform.h"

namespace {

// State bits that carry the index layout and the index-colour fragment.
const Zov_UInt kIndexLayoutMask = 0x1E0;
// Low state bits that Unlock and ResizeCoordBuffer clear as a group before setting SF_FILLED or
// SF_TRANSFORMED.
const Zov_UInt kStateLowMask = 0x1F;
// Attribute fragments of a vertex layout.
const Zov_UInt kAttribMask = Zelm_Primitive::ALF_COLOR | Zelm_Primitive::ALF_UV1 | Zelm_Primitive::ALF_UV2 |
                             Zelm_Primitive::ALF_RL;

// Process-wide scratch buffers: transformed coordinates and projected
// coordinates of the primitive being drawn. They only grow.
Zelm_Coord3D* gs_pkSharedCoord3d = nullptr;
Zelm_Coord3D* gs_pkSharedProjected3d = nullptr;
// Capacities in Zelm_Coord3D elements, not bytes; 0 while no block is held.
Zov_UInt gs_pkSharedCoord3d_count = 0;
Zov_UInt gs_pkSharedProjected3d_count = 0;

// Bytes per attribute record for each allowed combination of fragments, colour first, then UV1 (or
// RL), then UV2. Any other combination, such as ALF_UV2 alone or UV1 with RL, gives 0, and
// AddBuffer then refuses BT_ATTRIB. Example: COLOR|UV1 is 4 + 8 = 12.
Zov_UByte AttribPitch(Zov_UInt uiLayout) {
  switch (uiLayout & kAttribMask) {
    case Zelm_Primitive::ALF_COLOR:
      return 4;
    case Zelm_Primitive::ALF_UV1:
      return 8;
    case Zelm_Primitive::ALF_COLOR | Zelm_Primitive::ALF_UV1:
      return 12;
    // The second pair sits 8 bytes after the first, with 4 bytes of slack
    // behind it, whether or not a colour precedes them.
    case Zelm_Primitive::ALF_UV1 | Zelm_Primitive::ALF_UV2:
    case Zelm_Primitive::ALF_COLOR | Zelm_Primitive::ALF_UV1 | Zelm_Primitive::ALF_UV2:
      return 20;
    case Zelm_Primitive::ALF_RL:
      return 4;
    case Zelm_Primitive::ALF_COLOR | Zelm_Primitive::ALF_RL:
      return 8;
    default:
      return 0;
  }
}

// Copying instead of dereferencing lets records sit at any byte offset.
inline Zov_Float ReadFloat(const Zov_UByte* pub) {
  Zov_Float v;
  std::memcpy(&v, pub, sizeof(v));
  return v;
}

inline void WriteFloat(Zov_UByte* pub, Zov_Float v) { std::memcpy(pub, &v, sizeof(v)); }

// uiEntry counts 16-bit indices, not triangles or lines: entry 7 lies at byte 14.
inline unsigned short ReadIndex(const Zov_UByte* pub, Zov_UInt uiEntry) {
  unsigned short us;
  std::memcpy(&us, pub + uiEntry * 2u, sizeof(us));
  return us;
}

// Grows only: a request that fits returns true and keeps the block. A larger one replaces the
// block without copying, so earlier contents are lost.
bool GrowScratch(Zelm_Coord3D*& rpkBuffer, Zov_UInt& ruiCount, Zov_UInt uiSize) {
  if (uiSize <= ruiCount) return true;
  // (Only a 32-bit size_t can fall short of the bytes.)
  const uint64_t ulBytes = static_cast<uint64_t>(uiSize) * sizeof(Zelm_Coord3D);
  // The product is kept in 64 bits, and a value that changes when narrowed to size_t is refused
  // rather than wrapped.
  if (ulBytes != static_cast<size_t>(ulBytes)) return false;
  // The new block is had before the old one goes, so that a failed growth
  // leaves the buffer that was there.
  void* pv = Zov_Malloc(static_cast<size_t>(ulBytes));
  if (!pv) return false;
  if (rpkBuffer) Zov_Free(rpkBuffer);
  rpkBuffer = static_cast<Zelm_Coord3D*>(pv);
  ruiCount = uiSize;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and destruction.

Zelm_Primitive::Zelm_Primitive(Zelm_Screen* pkScreen, Zov_UInt uiLayout, unsigned short usSize)
    : m_uiLayout(uiLayout),
      m_pkScreen(pkScreen),
      m_uiState(SF_EMPTY),
      m_uiLockflags(LF_READWRITE),
      m_uiLockcount(0),
      m_usBasesize(usSize),
      m_usCoordBuffersize(usSize),
      m_pkShareSource(nullptr) {
  // Every slot starts empty and owned, so the destructor frees nothing that was never allocated.
  for (Zov_UInt i = 0; i < BT_QUANTITY; ++i) {
    m_apubBuffer[i] = nullptr;
    m_aubPitch[i] = 0;
    m_auiCount[i] = 0;
    m_abShared[i] = false;
  }

  const Zov_UInt uiCoord = uiLayout & CLF_XYZ;
  // Coordinates other than XY or XYZ get pitch 0, and AddBuffer then leaves BT_COORD without a
  // block.
  m_aubPitch[BT_COORD] = uiCoord == CLF_XY ? 8 : (uiCoord == CLF_XYZ ? 12 : 0);
  // Records the capacity it got: 0 when the block cannot be had. A layout
  // without coordinates keeps the size it was asked for.
  AddBuffer(BT_COORD, usSize, 0);

  // A pitch of 0 from AttribPitch makes AddBuffer fail and leaves no attribute block.
  m_aubPitch[BT_ATTRIB] = AttribPitch(uiLayout);
  AddBuffer(BT_ATTRIB, usSize, 0);

  if (uiLayout & NLF_NORMAL) {
    m_aubPitch[BT_NORMAL] = 12;
    AddBuffer(BT_NORMAL, usSize, 0);
  }

  // Pitches for buffers that are only allocated later. AddBuffer overwrites the BT_INDEX pitch
  // with the size of one record of the chosen kind; BT_NORMAL gets 12 here even when NLF_NORMAL
  // was not requested.
  m_aubPitch[BT_INDEX] = 2;
  m_aubPitch[BT_INDEXATTRIB] = 4;
  m_aubPitch[BT_TRANSFORMED] = 12;
  m_aubPitch[BT_NORMAL] = 12;
  m_aubPitch[BT_INDEXNORMAL] = 12;
}

// Order: leave the owner's list, free only the blocks this primitive owns, then make every
// borrower drop what it holds.
Zelm_Primitive::~Zelm_Primitive() {
  if (m_pkShareSource) m_pkShareSource->m_kShareTargets.Remove(this);
  m_pkShareSource = nullptr;

  for (Zov_UInt i = 0; i < BT_QUANTITY; ++i) {
    // Borrowed blocks belong to their owner and are only forgotten here.
    if (!m_abShared[i] && m_apubBuffer[i]) Zov_Free(m_apubBuffer[i]);
    m_apubBuffer[i] = nullptr;
  }

  // Each borrower is taken off the list before it forgets its buffers, so the
  // list is never walked while it changes.
  Zelm_Primitive* pkTarget = nullptr;
  while (m_kShareTargets.GetFirst(pkTarget)) {
    m_kShareTargets.Remove(pkTarget);
    // DropShares clears all of the borrower's borrowed slots and resets its base size to its own
    // coordinate count.
    pkTarget->DropShares(this);
  }
}

// ---------------------------------------------------------------------------
// Buffers.

void Zelm_Primitive::ReplaceBuffer(Zov_UInt uiType, size_t tBytes) {
  // Only an owned block is freed, and the slot becomes owned. A zero size or a failed allocation
  // leaves it null; callers must run UpdateTargets so that borrowers follow the change.
  if (!m_abShared[uiType] && m_apubBuffer[uiType]) Zov_Free(m_apubBuffer[uiType]);
  m_abShared[uiType] = false;
  m_apubBuffer[uiType] = tBytes ? static_cast<Zov_UByte*>(Zov_Malloc(tBytes)) : nullptr;
}

// usSize counts records: vertices for most types, but triangles, lines or stripe and fan steps for
// BT_INDEX, whose kind comes from uiLayout. Example: IBLT_TRILIST with 10 gives pitch 6 and 60
// bytes; IBLT_STRIPE with 10 gives 12 entries and 24 bytes. Old contents are not kept.
bool Zelm_Primitive::AddBuffer(Zov_UInt uiType, unsigned short usSize, Zov_UInt uiLayout) {
  if (uiType >= BT_QUANTITY || m_aubPitch[uiType] == 0) return false;

  // Element counts are 16-bit, byte sizes are not: a stripe or fan of 65535
  // triangles holds 65537 indices.
  size_t tBytes = static_cast<size_t>(usSize) * m_aubPitch[uiType];
  if (uiType == BT_INDEX) {
    Zov_UByte ubPitch;
    size_t tEntries = usSize;
    switch (uiLayout) {
      case IBLT_TRILIST:
        ubPitch = 6;
        break;
      case IBLT_LINELIST:
        ubPitch = 4;
        break;
      case IBLT_STRIPE:
      case IBLT_FAN:
        ubPitch = 2;
        tEntries += 2;
        break;
      default:
        // An index buffer without one known kind could not be walked safely.
        return false;
    }
    // One kind at a time: a kind left over from an earlier buffer would make
    // readers step the new buffer with the wrong number of indices.
    m_uiState = (m_uiState & ~kIndexLayoutMask) | uiLayout;
    m_aubPitch[BT_INDEX] = ubPitch;
    tBytes = tEntries * ubPitch;
  } else if (uiType == BT_INDEXATTRIB) {
    // Lets CheckBuffer(BT_INDEXATTRIB, n, IALF_COLOR) succeed.
    m_uiState |= IALF_COLOR;
  }

  ReplaceBuffer(uiType, tBytes);
  // A zero-byte request counts as success even though the slot is then null with count 0, which
  // CheckBuffer reports as absent.
  const bool bOk = m_apubBuffer[uiType] != nullptr || tBytes == 0;
  m_auiCount[uiType] = m_apubBuffer[uiType] ? usSize : 0;
  if (uiType == BT_COORD) m_usCoordBuffersize = m_auiCount[BT_COORD];
  // Borrowers of this type are re-pointed to the new block, or lose it if none was allocated.
  UpdateTargets(uiType);
  return bOk;
}

// False for a missing or empty buffer and for fewer than usSize records. uiLayout is matched
// against the vertex layout for attributes and against state bits (index kind, IALF_COLOR) for
// other types; 0 skips that test.
bool Zelm_Primitive::CheckBuffer(Zov_UInt uiType, unsigned short usSize, Zov_UInt uiLayout) const {
  if (uiType >= BT_QUANTITY || !m_apubBuffer[uiType] || m_auiCount[uiType] == 0) return false;
  if (m_auiCount[uiType] < usSize) return false;
  switch (uiType) {
    case BT_ATTRIB:
      return uiLayout == 0 || (m_uiLayout & uiLayout) != 0;
    case BT_TRANSFORMED:
      // Present only while it holds a transformation result.
      return (m_uiState & SF_TRANSFORMED) != 0;
    default:
      return uiLayout == 0 || (m_uiState & uiLayout) != 0;
  }
}

// eLayout selects one attribute fragment and only applies to BT_ATTRIB. Example: with
// COLOR|UV1|UV2, asking for ALF_UV2 gives pub + 12; without colour it gives pub + 8. A fragment
// missing from the layout, or two fragments at once, gives nullptr.
Zov_UByte* Zelm_Primitive::GetBuffer(Zov_UInt uiType, Zov_UInt eLayout) const {
  if (uiType >= BT_QUANTITY) return nullptr;
  Zov_UByte* pub = m_apubBuffer[uiType];
  if (eLayout == 0 || uiType != BT_ATTRIB || !pub) return pub;
  const bool bColor = (m_uiLayout & ALF_COLOR) != 0;
  switch (eLayout & m_uiLayout) {
    case ALF_COLOR:
      return pub;
    case ALF_UV1:
    case ALF_RL:
      return bColor ? pub + 4 : pub;
    case ALF_UV2:
      return bColor ? pub + 12 : pub + 8;
    default:
      return nullptr;
  }
}

// Locks only count and flag; the flags of the latest lock overwrite the earlier ones, and a
// writable lock on coordinates marks the primitive SF_LOCKED.
Zov_UByte* Zelm_Primitive::Lock(Zov_UInt uiType, Zov_UInt uiFlag) {
  if (uiType >= BT_QUANTITY) return nullptr;
  ++m_uiLockcount;
  m_uiLockflags = uiFlag;
  if (uiFlag != LF_READONLY && uiType == BT_COORD) m_uiState |= SF_LOCKED;
  return GetBuffer(uiType, 0);
}

void Zelm_Primitive::Unlock(Zov_UInt uiType) {
  // An unlock without a lock changes nothing (and cannot wrap the count).
  if (uiType >= BT_QUANTITY || m_uiLockcount == 0) return;
  // The flags tested are those of the most recent Lock, whatever type it was made on.
  if (m_uiLockflags != LF_READONLY) {
    if (uiType == BT_COORD) {
      m_uiState = (m_uiState & ~kStateLowMask) | SF_FILLED;
    } else if (uiType == BT_TRANSFORMED) {
      m_uiState = (m_uiState & ~kStateLowMask) | SF_TRANSFORMED;
    }
  }
  --m_uiLockcount;
}

Zov_UByte* Zelm_Primitive::GetCoord(Zov_UInt& ruiPitch) {
  // Once SF_TRANSFORMED is set, readers get the 12-byte transformed records instead of the source
  // coordinates.
  const Zov_UInt uiType = (m_uiState & SF_TRANSFORMED) ? BT_TRANSFORMED : BT_COORD;
  ruiPitch = m_aubPitch[uiType];
  return m_apubBuffer[uiType];
}

// Reallocates only when there is no block or the capacity is too small, without keeping the old
// vertices. A smaller size keeps the block and its capacity: capacity 100, resize to 50, leaves
// capacity 100 and sets counts to 50.
bool Zelm_Primitive::ResizeCoordBuffer(unsigned short usSize) {
  if (!m_apubBuffer[BT_COORD] || m_usCoordBuffersize < usSize) {
    // A borrowed buffer that is too small is left to its owner; this
    // primitive then gets a block of its own.
    ReplaceBuffer(BT_COORD, static_cast<size_t>(usSize) * m_aubPitch[BT_COORD]);
    m_usCoordBuffersize = m_apubBuffer[BT_COORD] ? usSize : 0;
    m_auiCount[BT_COORD] = m_usCoordBuffersize;
    UpdateTargets(BT_COORD);
  }
  // A zero size is accepted even with no block.
  if (usSize > 0 && !m_apubBuffer[BT_COORD]) {
    // Nothing to hold the vertices: no vertices.
    m_auiCount[BT_COORD] = 0;
    m_usBasesize = 0;
    return false;
  }
  m_auiCount[BT_COORD] = usSize;
  m_usBasesize = usSize;

  // A transformed buffer is only grown if one exists; otherwise the next Transform call creates
  // it.
  if (m_apubBuffer[BT_TRANSFORMED] && m_auiCount[BT_TRANSFORMED] < usSize) {
    ReplaceBuffer(BT_TRANSFORMED, static_cast<size_t>(usSize) * 12u);
    m_auiCount[BT_TRANSFORMED] = m_apubBuffer[BT_TRANSFORMED] ? usSize : 0;
    UpdateTargets(BT_TRANSFORMED);
  }
  m_uiState = (m_uiState & ~kStateLowMask) | SF_FILLED;
  return true;
}

// Base size and buffer count can differ, for example after sharing or a failed allocation, so the
// smaller one bounds every walk.
unsigned short Zelm_Primitive::GetVertexCount() const {
  if (!m_apubBuffer[BT_COORD]) return 0;
  return m_usBasesize < m_auiCount[BT_COORD] ? m_usBasesize : m_auiCount[BT_COORD];
}

// No index buffer counts as valid. The number of 16-bit entries follows the pitch: 4 triangles
// give 12 entries, 4 lines give 8, and 4 stripe or fan steps give 6.
bool Zelm_Primitive::CheckIndices() const {
  if (!CheckBuffer(BT_INDEX, 0, 0)) return true;
  const Zov_UInt uiCount = m_auiCount[BT_INDEX];
  Zov_UInt uiEntries;
  switch (m_aubPitch[BT_INDEX]) {
    case 6:
      uiEntries = uiCount * 3;
      break;
    case 4:
      uiEntries = uiCount * 2;
      break;
    default:
      uiEntries = uiCount + 2;
      break;
  }
  const Zov_UInt uiVertices = GetVertexCount();
  const Zov_UByte* pub = m_apubBuffer[BT_INDEX];
  for (Zov_UInt i = 0; i < uiEntries; ++i) {
    if (ReadIndex(pub, i) >= uiVertices) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Sharing.

void Zelm_Primitive::LendTo(Zelm_Primitive* pkTarget, Zov_UInt uiType) const {
  // The target points at the owner's block, and its shared flag stops it from freeing it. Only the
  // index pitch is copied; other pitches must already match, as ShareBufferFrom checks.
  pkTarget->m_apubBuffer[uiType] = m_apubBuffer[uiType];
  pkTarget->m_auiCount[uiType] = m_auiCount[uiType];
  pkTarget->m_abShared[uiType] = true;
  switch (uiType) {
    case BT_COORD:
      pkTarget->m_usCoordBuffersize = m_usCoordBuffersize;
      break;
    case BT_INDEX:
      // The borrower walks the indices exactly as the owner does.
      pkTarget->m_aubPitch[BT_INDEX] = m_aubPitch[BT_INDEX];
      pkTarget->m_uiState = (pkTarget->m_uiState & ~kIndexLayoutMask) | (m_uiState & kIndexLayoutMask);
      break;
    case BT_INDEXATTRIB:
      pkTarget->m_uiState |= IALF_COLOR;
      break;
    default:
      break;
  }
}

// Resets the slot to empty and clears the state bits that described a borrowed index or
// index-attribute buffer.
void Zelm_Primitive::ForgetShared(Zov_UInt uiType) {
  m_apubBuffer[uiType] = nullptr;
  m_auiCount[uiType] = 0;
  m_abShared[uiType] = false;
  if (uiType == BT_COORD) {
    m_usCoordBuffersize = 0;
  } else if (uiType == BT_INDEX) {
    m_uiState &= ~kIndexLayoutMask;
  } else if (uiType == BT_INDEXATTRIB) {
    m_uiState &= ~static_cast<Zov_UInt>(IALF_COLOR);
  }
}

// One list holds borrowers of all types, so targets that do not borrow uiType, or that have moved
// to another source, are skipped.
void Zelm_Primitive::UpdateTargets(Zov_UInt uiType) {
  const bool bOwned = !m_abShared[uiType] && m_apubBuffer[uiType];
  Zelm_Primitive* pkTarget = nullptr;
  for (bool b = m_kShareTargets.GetFirst(pkTarget); b; b = m_kShareTargets.GetNext(pkTarget)) {
    if (pkTarget->m_pkShareSource != this || !pkTarget->m_abShared[uiType]) continue;
    if (bOwned) {
      LendTo(pkTarget, uiType);
    } else {
      pkTarget->ForgetShared(uiType);
    }
  }
}

// Follows borrowed links back to the primitive that owns the block. More than nine hops fail,
// which also ends a loop of borrowers that never reaches an owner.
bool Zelm_Primitive::ShareBufferFrom(Zelm_Primitive* pkSource, Zov_UInt uiType) {
  if (!pkSource || pkSource == this || uiType >= BT_QUANTITY) return false;

  // Borrowed buffers are only ever lent by their owner, so that the owner's
  // destruction reaches every primitive that reads them.
  Zelm_Primitive* pkOwner = pkSource;
  for (int iHop = 0; pkOwner && pkOwner->m_abShared[uiType]; ++iHop) {
    if (iHop > 8) return false;
    pkOwner = pkOwner->m_pkShareSource;
  }
  // Reaching this primitive again means it would borrow its own block.
  if (!pkOwner || pkOwner == this) return false;
  if (!pkOwner->m_apubBuffer[uiType] || pkOwner->m_auiCount[uiType] == 0) return false;

  // Records must be read as they were written: same stride and, for
  // attributes, the same fragments. Index buffers carry their own kind.
  if (uiType == BT_ATTRIB) {
    if ((m_uiLayout & kAttribMask) != (pkOwner->m_uiLayout & kAttribMask)) return false;
  }
  // Index kinds and pitches come from the owner through LendTo, so only other types need equal
  // pitches.
  if (uiType != BT_INDEX && uiType != BT_INDEXATTRIB && m_aubPitch[uiType] != pkOwner->m_aubPitch[uiType]) {
    return false;
  }

  // One source at a time: borrowing from a different owner first gives up everything borrowed from
  // the current one.
  if (m_pkShareSource && m_pkShareSource != pkOwner) DropShares(m_pkShareSource);

  // The block this primitive owned so far is not referenced any more.
  if (!m_abShared[uiType] && m_apubBuffer[uiType]) Zov_Free(m_apubBuffer[uiType]);
  pkOwner->LendTo(this, uiType);
  // For types numbered below BT_TRANSFORMED the base size is taken from pkSource, which may itself
  // be a borrower.
  if (uiType < BT_TRANSFORMED) m_usBasesize = pkSource->m_usBasesize;
  m_pkShareSource = pkOwner;
  // AddUnique keeps one list entry however many types are borrowed from the same owner.
  pkOwner->m_kShareTargets.AddUnique(this);
  // Whoever borrowed this type from this primitive loses it with the block.
  UpdateTargets(uiType);
  return true;
}

// The argument is not used; the stored m_pkShareSource decides which list is left.
void Zelm_Primitive::DropShares(Zelm_Primitive*) {
  // Leaving the owner's list keeps the owner from reaching this primitive
  // after it is gone.
  if (m_pkShareSource) m_pkShareSource->m_kShareTargets.Remove(this);
  m_pkShareSource = nullptr;
  for (Zov_UInt i = 0; i < BT_QUANTITY; ++i) {
    if (m_abShared[i]) ForgetShared(i);
  }
  // A coordinate buffer that was borrowed now has count 0, so the base size drops to 0 with it.
  m_usBasesize = GetCount(BT_COORD);
}

// ---------------------------------------------------------------------------
// Transformation and projection.

void Zelm_Primitive::Transform2d(const Zelm_Matrix2& M, const Zelm_Vector2& t, Zelm_Coord3D* pDst,
                                 Zov_UInt uiFlags) {
  // Writes only x and y of each destination, so z keeps whatever was there before; pDst must hold
  // GetVertexCount() records. TF_TRANSLATION_ONLY is tested before TF_SCALE_ONLY.
  const Zov_UByte* pubSrc = m_apubBuffer[BT_COORD];
  if (!pubSrc || !pDst) return;
  const Zov_UInt uiPitch = m_aubPitch[BT_COORD];
  const Zov_UInt n = GetVertexCount();
  for (Zov_UInt i = 0; i < n; ++i, pubSrc += uiPitch) {
    const Zov_Float x = ReadFloat(pubSrc);
    const Zov_Float y = ReadFloat(pubSrc + 4);
    if (uiFlags & TF_TRANSLATION_ONLY) {
      pDst[i].x = x + t.x;
      pDst[i].y = y + t.y;
    } else if (uiFlags & TF_SCALE_ONLY) {
      pDst[i].x = M[0][0] * x + t.x;
      pDst[i].y = M[1][1] * y + t.y;
    } else {
      // Example: M = [[0,-1],[1,0]], t = 0 turns (1,0) into (0,1).
      pDst[i].x = M[0][1] * y + M[0][0] * x + t.x;
      pDst[i].y = M[1][1] * y + M[1][0] * x + t.y;
    }
  }
}

void Zelm_Primitive::Transform3d(const Zelm_Matrix3& M, const Zelm_Vector3& t, Zelm_Coord3D* pDest,
                                 Zov_UInt uiFlags) {
  const Zov_UByte* pubSrc = m_apubBuffer[BT_COORD];
  if (!pubSrc || !pDest) return;
  const Zov_UInt uiPitch = m_aubPitch[BT_COORD];
  const Zov_UInt n = GetVertexCount();
  // The 12-byte path reads a z per vertex; any other pitch takes the flat path, with z treated as
  // 0.
  if (uiPitch == 12) {
    for (Zov_UInt i = 0; i < n; ++i, pubSrc += uiPitch) {
      const Zov_Float x = ReadFloat(pubSrc);
      const Zov_Float y = ReadFloat(pubSrc + 4);
      const Zov_Float z = ReadFloat(pubSrc + 8);
      Zelm_Coord3D& d = pDest[i];
      if (uiFlags & TF_TRANSLATION_ONLY) {
        d.x = x + t.x;
        d.y = y + t.y;
        d.z = z + t.z;
      } else if (uiFlags & TF_SCALE_ONLY) {
        d.x = M[0][0] * x + t.x;
        d.y = M[1][1] * y + t.y;
        d.z = M[2][2] * z + t.z;
      } else {
        d.x = (M[0][1] * y + M[0][0] * x) + M[0][2] * z + t.x;
        d.y = (M[1][1] * y + M[1][0] * x) + M[1][2] * z + t.y;
        d.z = (M[2][1] * y + M[2][0] * x) + M[2][2] * z + t.z;
      }
    }
    return;
  }
  // A flat outline lies in the plane z = 0.
  for (Zov_UInt i = 0; i < n; ++i, pubSrc += uiPitch) {
    const Zov_Float x = ReadFloat(pubSrc);
    const Zov_Float y = ReadFloat(pubSrc + 4);
    Zelm_Coord3D& d = pDest[i];
    // All TF_ASSIGN_DEPTH bits must be set. Then only z is written, leaving earlier x and y in
    // place.
    if ((uiFlags & TF_ASSIGN_DEPTH) == TF_ASSIGN_DEPTH) {
      d.z = t.z;
    } else if (uiFlags & TF_TRANSLATION_ONLY) {
      d.x = x + t.x;
      d.y = y + t.y;
      d.z = t.z;
    } else if (uiFlags & TF_SCALE_ONLY) {
      d.x = M[0][0] * x + t.x;
      d.y = M[1][1] * y + t.y;
      d.z = t.z;
    } else {
      d.x = M[0][1] * y + M[0][0] * x + t.x;
      d.y = M[1][1] * y + M[1][0] * x + t.y;
      // With z = 0, depth comes from the third row of M applied to x and y, plus t.z.
      d.z = M[2][1] * y + M[2][0] * x + t.z;
    }
  }
}

bool Zelm_Primitive::Transform2d(const Zelm_Matrix2& kRotation, const Zelm_Vector2& kTranslation,
                                 Zov_UInt uiFlags) {
  const unsigned short usVertices = GetVertexCount();
  if (!CheckBuffer(BT_TRANSFORMED, usVertices, 0)) {
    // Allocating the full coordinate capacity lets the vertex count later grow up to it without
    // reallocating.
    const unsigned short usSize = m_usCoordBuffersize > usVertices ? m_usCoordBuffersize : usVertices;
    if (!AddBuffer(BT_TRANSFORMED, usSize, 0)) return false;
  }
  Transform2d(kRotation, kTranslation, reinterpret_cast<Zelm_Coord3D*>(GetBuffer(BT_TRANSFORMED, 0)), uiFlags);
  // Clears the SF_TRANSFORMED and SF_PROJECTED bits before setting SF_TRANSFORMED2D, so an earlier
  // projection is no longer reported.
  m_uiState = (m_uiState & ~static_cast<Zov_UInt>(SF_TRANSFORMED | SF_PROJECTED)) | SF_TRANSFORMED2D;
  return true;
}

bool Zelm_Primitive::Transform3d(const Zelm_Matrix3& kRotation, const Zelm_Vector3& kTranslation,
                                 Zov_UInt uiFlags) {
  const unsigned short usVertices = GetVertexCount();
  if (!CheckBuffer(BT_TRANSFORMED, usVertices, 0)) {
    const unsigned short usSize = m_usCoordBuffersize > usVertices ? m_usCoordBuffersize : usVertices;
    if (!AddBuffer(BT_TRANSFORMED, usSize, 0)) return false;
  }
  Transform3d(kRotation, kTranslation, reinterpret_cast<Zelm_Coord3D*>(GetBuffer(BT_TRANSFORMED, 0)), uiFlags);
  m_uiState = (m_uiState & ~static_cast<Zov_UInt>(SF_TRANSFORMED | SF_PROJECTED)) | SF_TRANSFORMED3D;
  return true;
}

// A null pDest writes into the process-wide projected buffer, grown to uiCount. Example: center
// (160,120), s00 = 100, s22 = 1, point (2,·,4): w = 4, x = 160 + 0.5 × 100 = 210, z = 0.25. The
// last parameter is ignored.
bool Zelm_Primitive::Project3d(const Zelm_Matrix3& kScale, const Zelm_Vector2& kCenter, Zov_Value vNear,
                               Zov_Value vFar, const Zelm_Coord3D* pSrc, Zelm_Coord3D* pDest, Zov_UInt uiCount,
                               Zov_UInt) {
  if (!pSrc) return false;
  if (!pDest) {
    if (!ResizeGlobalProjectedBuffer(uiCount)) return false;
    pDest = gs_pkSharedProjected3d;
    // With uiCount 0 an absent scratch block is accepted, since nothing is written.
    if (!pDest && uiCount) return false;
  }
  const Zov_Float s00 = kScale[0][0];
  const Zov_Float s11 = kScale[1][1];
  const Zov_Float s22 = kScale[2][2];
  for (Zov_UInt i = 0; i < uiCount; ++i) {
    // Read before writing: source and destination may be the same record.
    const Zov_Float x = pSrc[i].x;
    const Zov_Float y = pSrc[i].y;
    const Zov_Float z = pSrc[i].z;
    // Depths outside [vNear, vFar], and NaN, get z = 0 and keep their earlier x and y.
    if (!(z >= vNear && z <= vFar)) {
      pDest[i].z = 0.0f;
      continue;
    }
    const Zov_Float w = s22 * z;
    pDest[i].x = kCenter.x + (x / w) * s00;
    pDest[i].y = kCenter.y + (y / w) * s11;
    pDest[i].z = 1.0f / w;
  }
  // Set even when the caller supplied its own destination.
  m_uiState |= SF_PROJECTED;
  return true;
}

bool Zelm_Primitive::AddFaceNormals() {
  Zov_UInt uiKind;
  // Triangle lists win over fans, and fans over stripes.
  if (CheckBuffer(BT_INDEX, 0, IBLT_TRILIST)) {
    uiKind = IBLT_TRILIST;
  } else if (CheckBuffer(BT_INDEX, 0, IBLT_FAN)) {
    uiKind = IBLT_FAN;
  } else if (CheckBuffer(BT_INDEX, 0, IBLT_STRIPE)) {
    uiKind = IBLT_STRIPE;
  } else {
    return false;
  }
  if (!IsCoord3d()) return false;

  // One normal per index record, which for a triangle list is one per triangle.
  const unsigned short n = GetCount(BT_INDEX);
  if (!CheckBuffer(BT_INDEXNORMAL, n, 0) && !AddBuffer(BT_INDEXNORMAL, n, 0)) return false;
  Zov_UByte* pubNormal = m_apubBuffer[BT_INDEXNORMAL];
  if (!pubNormal) return false;
  // Fans and stripes only get the buffer; no normals are computed for them.
  if (uiKind != IBLT_TRILIST) return true;

  // The coordinates are read as 3D points; a flat buffer has none.
  const Zov_UByte* pubCoord = m_apubBuffer[BT_COORD];
  if (!pubCoord || m_aubPitch[BT_COORD] != 12) return false;
  const Zov_UInt uiVertices = GetVertexCount();
  const Zov_UByte* pubIndex = m_apubBuffer[BT_INDEX];
  bool bOk = true;
  for (Zov_UInt i = 0; i < n; ++i) {
    Zelm_Vector3 akP[3];
    bool bValid = true;
    for (Zov_UInt j = 0; j < 3; ++j) {
      const Zov_UInt uiIndex = ReadIndex(pubIndex, i * 3 + j);
      // A triangle with an out-of-range index still gets a normal record, but the whole call then
      // returns false.
      if (uiIndex >= uiVertices) {
        bValid = false;
        break;
      }
      const Zov_UByte* pub = pubCoord + uiIndex * 12u;
      akP[j] = Zelm_Vector3(ReadFloat(pub), ReadFloat(pub + 4), ReadFloat(pub + 8));
    }
    Zelm_Vector3 kNormal;
    if (bValid) {
      // The normal follows the winding of the three points: p0→p1 crossed with p0→p2.
      kNormal = (akP[1] - akP[0]).UnitCross(akP[2] - akP[0]);
    } else {
      bOk = false;
    }
    Zov_UByte* pubOut = pubNormal + i * 12u;
    WriteFloat(pubOut, kNormal.x);
    WriteFloat(pubOut + 4, kNormal.y);
    WriteFloat(pubOut + 8, kNormal.z);
  }
  return bOk;
}

// Only for flat outlines: attribute record k gets Zov_FltLen2 of the edge from vertex k to vertex
// k+1, the last vertex closing back to the first. Example: square (0,0),(10,0),(10,10),(0,10)
// gives record 3 the edge (0,10)→(0,0).
void Zelm_Primitive::FillRefLengths() {
  if (IsCoord3d()) return;
  Zov_UByte* pubRL = GetBuffer(BT_ATTRIB, ALF_RL);
  const Zov_UByte* pubCoord = m_apubBuffer[BT_COORD];
  if (!pubRL || !pubCoord) return;
  const Zov_UInt n = GetVertexCount();
  const Zov_UInt uiRecords = m_auiCount[BT_ATTRIB];
  const Zov_UInt uiCoordPitch = m_aubPitch[BT_COORD];
  const Zov_UInt uiAttribPitch = m_aubPitch[BT_ATTRIB];
  // Stops at the shorter of the vertex count and the attribute record count; k < n also keeps the
  // modulo below from dividing by zero.
  for (Zov_UInt k = 0; k < n && k < uiRecords; ++k) {
    const Zov_UByte* pubA = pubCoord + k * uiCoordPitch;
    const Zov_UByte* pubB = pubCoord + ((k + 1) % n) * uiCoordPitch;
    const Zov_Float dx = ReadFloat(pubB) - ReadFloat(pubA);
    const Zov_Float dy = ReadFloat(pubB + 4) - ReadFloat(pubA + 4);
    WriteFloat(pubRL + k * uiAttribPitch, Zov_FltLen2(dx, dy));
  }
}

// ---------------------------------------------------------------------------
// Scratch buffers.

void Zelm_Primitive::InitGlobals() {
  // A second start without teardown must not lose the blocks of the first.
  RemoveGlobalBuffer();
}

// Frees both scratch blocks and zeroes their capacities, so the next resize allocates afresh.
void Zelm_Primitive::RemoveGlobalBuffer() {
  if (gs_pkSharedCoord3d) Zov_Free(gs_pkSharedCoord3d);
  if (gs_pkSharedProjected3d) Zov_Free(gs_pkSharedProjected3d);
  gs_pkSharedCoord3d = nullptr;
  gs_pkSharedProjected3d = nullptr;
  gs_pkSharedCoord3d_count = 0;
  gs_pkSharedProjected3d_count = 0;
}

// Growth does not keep earlier contents; see GrowScratch.
bool Zelm_Primitive::ResizeGlobalCoordBuffer(Zov_UInt uiSize) {
  return GrowScratch(gs_pkSharedCoord3d, gs_pkSharedCoord3d_count, uiSize);
}

bool Zelm_Primitive::ResizeGlobalProjectedBuffer(Zov_UInt uiSize) {
  return GrowScratch(gs_pkSharedProjected3d, gs_pkSharedProjected3d_count, uiSize);
}

// Pitch is one Zelm_Coord3D; the pointer is null until the first successful resize.
Zelm_Coord3D* Zelm_Primitive::GetSharedCoords(Zov_UInt& ruiPitch) {
  ruiPitch = sizeof(Zelm_Coord3D);
  return gs_pkSharedCoord3d;
}

Zelm_Coord3D* Zelm_Primitive::GetSharedProjected(Zov_UInt& ruiPitch) {
  ruiPitch = sizeof(Zelm_Coord3D);
  return gs_pkSharedProjected3d;
}

// Capacity in elements, which may exceed what the current primitive uses.
Zov_UInt Zelm_Primitive::GetSharedCoordsCapacity() { return gs_pkSharedCoord3d_count; }

Zov_UInt Zelm_Primitive::GetSharedProjectedCapacity() { return gs_pkSharedProjected3d_count; }
