// Dynamic array of exactly m_uiQuantity elements (no spare capacity).
#ifndef ZOV_TARRAY_H
#define ZOV_TARRAY_H

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Zov_Types.h"

template <class T>
class Zov_TArray {
 public:
  Zov_TArray() : m_uiQuantity(0), m_atArray(nullptr) {}

  // Takes over atArray (from array-new, uiQuantity elements) when one is
  // given; otherwise allocates uiQuantity zero-initialised elements.
  explicit Zov_TArray(Zov_UInt uiQuantity, T* atArray = nullptr) : m_uiQuantity(0), m_atArray(nullptr) {
    if (atArray) {
      Adopt(atArray, uiQuantity);
    } else if (uiQuantity) {
      m_atArray = new T[uiQuantity]();
      m_uiQuantity = uiQuantity;
    }
  }

  Zov_TArray(const Zov_TArray& rkOther) : m_uiQuantity(0), m_atArray(nullptr) { *this = rkOther; }

  Zov_TArray(Zov_TArray&& rkOther) noexcept : m_uiQuantity(rkOther.m_uiQuantity), m_atArray(rkOther.m_atArray) {
    rkOther.m_uiQuantity = 0;
    rkOther.m_atArray = nullptr;
  }

  ~Zov_TArray() { delete[] m_atArray; }

  Zov_TArray& operator=(const Zov_TArray& rkOther) {
    if (this != &rkOther) {
      T* atNew = rkOther.m_uiQuantity ? new T[rkOther.m_uiQuantity] : nullptr;
      for (Zov_UInt i = 0; i < rkOther.m_uiQuantity; ++i) atNew[i] = rkOther.m_atArray[i];
      delete[] m_atArray;
      m_atArray = atNew;
      m_uiQuantity = rkOther.m_uiQuantity;
    }
    return *this;
  }

  Zov_TArray& operator=(Zov_TArray&& rkOther) noexcept {
    if (this != &rkOther) {
      delete[] m_atArray;
      m_atArray = rkOther.m_atArray;
      m_uiQuantity = rkOther.m_uiQuantity;
      rkOther.m_atArray = nullptr;
      rkOther.m_uiQuantity = 0;
    }
    return *this;
  }

  // Reallocates to exactly uiNewQuantity elements. With bCopy the first
  // min(old, new) elements are kept. Elements that own memory are moved one
  // by one (a byte copy would leave two owners and free twice); plain values
  // are copied as bytes. New elements are value-initialised: zero for plain
  // values and pointers, default-constructed for classes, so no caller ever
  // reads an undefined slot.
  void SetQuantity(Zov_UInt uiNewQuantity, bool bCopy) {
    if (uiNewQuantity == m_uiQuantity) return;
    if (uiNewQuantity == 0) {
      delete[] m_atArray;
      m_atArray = nullptr;
      m_uiQuantity = 0;
      return;
    }
    T* atNew = new T[uiNewQuantity]();
    if (bCopy && m_atArray) {
      const Zov_UInt uiKeep = (uiNewQuantity < m_uiQuantity) ? uiNewQuantity : m_uiQuantity;
      if (std::is_trivially_copyable<T>::value) {
        std::memcpy(static_cast<void*>(atNew), static_cast<const void*>(m_atArray), sizeof(T) * uiKeep);
      } else {
        for (Zov_UInt i = 0; i < uiKeep; ++i) atNew[i] = std::move(m_atArray[i]);
      }
    }
    delete[] m_atArray;
    m_atArray = atNew;
    m_uiQuantity = uiNewQuantity;
  }

  void AddElement(const T& rtElement, bool bCopy) {
    // The element may live inside this array: copy it before reallocating.
    T tCopy(rtElement);
    SetQuantity(m_uiQuantity + 1, bCopy);
    m_atArray[m_uiQuantity - 1] = std::move(tCopy);
  }

  Zov_UInt GetQuantity() const { return m_uiQuantity; }
  T& operator[](Zov_UInt uiIndex) { return m_atArray[uiIndex]; }
  const T& operator[](Zov_UInt uiIndex) const { return m_atArray[uiIndex]; }
  T* GetArray() { return m_atArray; }
  const T* GetArray() const { return m_atArray; }

  // Takes over a block from array-new as the storage (used by strings that
  // adopt a caller's buffer).
  void Adopt(T* atArray, Zov_UInt uiQuantity) {
    if (atArray != m_atArray) delete[] m_atArray;
    m_atArray = atArray;
    m_uiQuantity = atArray ? uiQuantity : 0;
  }

 protected:
  Zov_UInt m_uiQuantity;
  T* m_atArray;
};

#endif
