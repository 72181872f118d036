// Stack on a Zov_TArray: grows in fixed steps and never shrinks its storage.
// Used by framework code only (it throws the framework's stack-underflow
// exception).
#ifndef ZOV_TARRAYSTACK_H
#define ZOV_TARRAYSTACK_H

#include <utility>

#include "GUIStackUnderflowException.h"
#include "Zov_TArray.h"
#include "Zov_Types.h"

template <class T>
class Zov_TArrayStack {
 public:
  // A growth step of 0 would never make room for a push; it counts as 1.
  explicit Zov_TArrayStack(Zov_UInt uiResizeBy) : m_uiStackPointer(0), m_uiResizeBy(uiResizeBy ? uiResizeBy : 1) {}

  void Push(const T& rtElement) {
    if (m_uiStackPointer == m_aElements.GetQuantity()) {
      // The element may live in this stack: copy it before the storage moves.
      T tCopy(rtElement);
      m_aElements.SetQuantity(m_aElements.GetQuantity() + m_uiResizeBy, true);
      m_aElements[m_uiStackPointer++] = std::move(tCopy);
      return;
    }
    m_aElements[m_uiStackPointer++] = rtElement;
  }

  T& Top() {
    if (m_uiStackPointer == 0) throw CGUIStackUnderflowException();
    return m_aElements[m_uiStackPointer - 1];
  }
  const T& Top() const {
    if (m_uiStackPointer == 0) throw CGUIStackUnderflowException();
    return m_aElements[m_uiStackPointer - 1];
  }

  // The element that was on top. Its slot keeps the value until the next
  // push overwrites it.
  T Pop() {
    if (m_uiStackPointer == 0) throw CGUIStackUnderflowException();
    return m_aElements[--m_uiStackPointer];
  }

  // Takes the topmost element equal to tElement out of the stack wherever it
  // stands; the elements above it move down one place and keep their order.
  // False when the stack holds no such element.
  bool Remove(const T& tElement) {
    for (Zov_UInt i = m_uiStackPointer; i-- > 0;) {
      if (m_aElements[i] == tElement) {
        for (Zov_UInt j = i + 1; j < m_uiStackPointer; ++j) m_aElements[j - 1] = std::move(m_aElements[j]);
        --m_uiStackPointer;
        return true;
      }
    }
    return false;
  }

  Zov_UInt GetQuantity() const { return m_uiStackPointer; }
  bool IsEmpty() const { return m_uiStackPointer == 0; }

 protected:
  Zov_TArray<T> m_aElements;
  Zov_UInt m_uiStackPointer;
  Zov_UInt m_uiResizeBy;
};

#endif
