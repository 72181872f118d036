// Small singly linked list: new values go to the front; a built-in cursor
// walks it from the front.
#ifndef ZOV_TLIST_H
#define ZOV_TLIST_H

#include "Zov_Types.h"

template <class T>
class Zov_TList {
 public:
  Zov_TList() : m_uiQuantity(0), m_pkFront(nullptr), m_pkIterator(nullptr) {}

  // Copies keep the order of the source.
  Zov_TList(const Zov_TList& rkOther) : Zov_TList() { CopyFrom(rkOther); }
  Zov_TList& operator=(const Zov_TList& rkOther) {
    if (this != &rkOther) {
      RemoveAll();
      CopyFrom(rkOther);
    }
    return *this;
  }

  ~Zov_TList() { RemoveAll(); }

  void Add(T tValue) {
    m_pkFront = new Node(tValue, m_pkFront);
    ++m_uiQuantity;
  }

  bool AddUnique(T tValue) {
    for (Node* pNode = m_pkFront; pNode; pNode = pNode->m_pkNext) {
      if (pNode->m_tValue == tValue) return false;
    }
    Add(tValue);
    return true;
  }

  // Unlinks and frees the first node holding an equal value.
  bool Remove(T tValue) {
    for (Node** ppLink = &m_pkFront; *ppLink; ppLink = &(*ppLink)->m_pkNext) {
      Node* pNode = *ppLink;
      if (!(pNode->m_tValue == tValue)) continue;
      *ppLink = pNode->m_pkNext;
      // A walk through the cursor goes on with the node that followed.
      if (m_pkIterator == pNode) m_pkIterator = pNode->m_pkNext;
      delete pNode;
      --m_uiQuantity;
      return true;
    }
    return false;
  }

  void RemoveAll() {
    while (m_pkFront) {
      Node* pNext = m_pkFront->m_pkNext;
      delete m_pkFront;
      m_pkFront = pNext;
    }
    m_pkIterator = nullptr;
    m_uiQuantity = 0;
  }

  bool GetFirst(T& rtValue) {
    if (!m_pkFront) {
      m_pkIterator = nullptr;
      return false;
    }
    rtValue = m_pkFront->m_tValue;
    m_pkIterator = m_pkFront->m_pkNext;
    return true;
  }

  bool GetNext(T& rtValue) {
    if (!m_pkIterator) return false;
    rtValue = m_pkIterator->m_tValue;
    m_pkIterator = m_pkIterator->m_pkNext;
    return true;
  }

  Zov_UInt GetQuantity() const { return m_uiQuantity; }

 protected:
  struct Node {
    Node(const T& rtValue, Node* pkNext) : m_tValue(rtValue), m_pkNext(pkNext) {}
    T m_tValue;
    Node* m_pkNext;
  };

  Zov_UInt m_uiQuantity;
  Node* m_pkFront;
  Node* m_pkIterator;

 private:
  void CopyFrom(const Zov_TList& rkOther) {
    Node** ppTail = &m_pkFront;
    for (const Node* pNode = rkOther.m_pkFront; pNode; pNode = pNode->m_pkNext) {
      *ppTail = new Node(pNode->m_tValue, nullptr);
      ppTail = &(*ppTail)->m_pkNext;
      ++m_uiQuantity;
    }
  }
};

#endif
