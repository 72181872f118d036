// Double-linked list of values with plain and safe iterators.
//
// The list keeps a register of the safe iterators bound to it and repairs
// them on every change, so code may walk the list while the walk itself (or
// anything it calls) removes or inserts nodes. A safe iterator whose node was
// removed stands "in the gap" the node left: it keeps the saved neighbours,
// the next step forward reaches the node that followed, and a node inserted
// into that gap becomes its current node.
//
// The list owns its nodes and the element copies in them. For pointer
// elements only the pointer is dropped; the objects belong to the caller.
// Nothing is locked: the owner guards a list that more than one thread reaches.
#ifndef ZOV_TLISTDOUBLELINKED_H
#define ZOV_TLISTDOUBLELINKED_H

#include <memory>
#include <utility>

#include "Zov_Types.h"

template <class T>
class Zov_TListDoubleLinked;
template <class T>
class Zov_TSafeIterator;

// One node, allocated singly.
template <class T>
class ListNode {
 public:
  explicit ListNode(const T& rtValue) : m_pkNext(nullptr), m_pkPrevious(nullptr), m_tValue(rtValue) {}

  ListNode* m_pkNext;
  ListNode* m_pkPrevious;
  T m_tValue;
};

// Stands on one node or on none. Not repaired by changes of the list: a node
// it stands on must not be removed while it is in use.
template <class T>
class Zov_TIterator {
 public:
  Zov_TIterator() : m_pNode(nullptr) {}
  explicit Zov_TIterator(ListNode<T>* pNode) : m_pNode(pNode) {}
  virtual ~Zov_TIterator() {}

  virtual bool IsInsideList() const { return m_pNode != nullptr; }

  // Dereferencing an iterator without node throws the integer 0; callers of
  // the whole system catch that value.
  T& operator*() const {
    if (!m_pNode) throw 0;
    return m_pNode->m_tValue;
  }
  T* operator->() const { return &**this; }

  // Steps to the successor or predecessor; nothing happens without node.
  Zov_TIterator& operator++() {
    StepForward();
    return *this;
  }
  Zov_TIterator& operator--() {
    StepBackward();
    return *this;
  }
  // The postfix forms yield a plain iterator on the old node.
  Zov_TIterator operator++(int) {
    Zov_TIterator kOld(m_pNode);
    StepForward();
    return kOld;
  }
  Zov_TIterator operator--(int) {
    Zov_TIterator kOld(m_pNode);
    StepBackward();
    return kOld;
  }

  ListNode<T>* GetNode() const { return m_pNode; }
  bool operator==(const Zov_TIterator& rkOther) const { return m_pNode == rkOther.m_pNode; }
  bool operator!=(const Zov_TIterator& rkOther) const { return m_pNode != rkOther.m_pNode; }

 protected:
  // Virtual so that a safe iterator handed on as a plain one still keeps its
  // saved neighbours up to date when it is stepped.
  virtual void StepForward() {
    if (m_pNode) m_pNode = m_pNode->m_pkNext;
  }
  virtual void StepBackward() {
    if (m_pNode) m_pNode = m_pNode->m_pkPrevious;
  }

  ListNode<T>* m_pNode;
};

// An iterator registered with its list, which repairs it on every change.
// It is registered with at most one list; it leaves the register when it is
// destroyed, when it gets another list and when the list is destroyed.
template <class T>
class Zov_TSafeIterator : public Zov_TIterator<T> {
 public:
  Zov_TSafeIterator() : m_pList(nullptr), m_pSaveNextNode(nullptr), m_pSavePrevNode(nullptr) {}

  // Stands on pNode (a node of pList, or null) and registers with pList.
  Zov_TSafeIterator(Zov_TListDoubleLinked<T>* pList, ListNode<T>* pNode)
      : Zov_TIterator<T>(pNode),
        m_pList(nullptr),
        m_pSaveNextNode(pNode ? pNode->m_pkNext : nullptr),
        m_pSavePrevNode(pNode ? pNode->m_pkPrevious : nullptr) {
    if (pList) pList->RegisterIterator(this);
  }

  // A copy stands where the original stands and registers with its list.
  Zov_TSafeIterator(const Zov_TSafeIterator& rkOther)
      : Zov_TIterator<T>(rkOther.m_pNode),
        m_pList(nullptr),
        m_pSaveNextNode(rkOther.m_pSaveNextNode),
        m_pSavePrevNode(rkOther.m_pSavePrevNode) {
    if (rkOther.m_pList) rkOther.m_pList->RegisterIterator(this);
  }

  Zov_TSafeIterator& operator=(const Zov_TSafeIterator& rkOther) {
    if (this != &rkOther) {
      SetList(rkOther.m_pList);
      this->m_pNode = rkOther.m_pNode;
      m_pSaveNextNode = rkOther.m_pSaveNextNode;
      m_pSavePrevNode = rkOther.m_pSavePrevNode;
    }
    return *this;
  }

  ~Zov_TSafeIterator() override {
    if (m_pList) m_pList->UnregisterIterator(this);
  }

  // True on a node, and also without node when only a saved next node is
  // left (the iterator lies before the front of the list).
  bool IsInsideList() const override {
    return this->m_pNode != nullptr || (m_pSaveNextNode != nullptr && m_pSavePrevNode == nullptr);
  }

  // Binds the iterator to pList (null: to none). A change of list also drops
  // the position: nodes of the old list are not repaired by the new one.
  void SetList(Zov_TListDoubleLinked<T>* pList) {
    if (pList == m_pList) return;
    if (m_pList) m_pList->UnregisterIterator(this);
    ClearPosition();
    if (pList) pList->RegisterIterator(this);
  }
  Zov_TListDoubleLinked<T>* GetList() const { return m_pList; }

 protected:
  void StepForward() override {
    if (this->m_pNode) m_pSavePrevNode = this->m_pNode;
    this->m_pNode = m_pSaveNextNode;
    if (this->m_pNode) m_pSaveNextNode = this->m_pNode->m_pkNext;
  }

  void StepBackward() override {
    if (this->m_pNode) m_pSaveNextNode = this->m_pNode;
    this->m_pNode = m_pSavePrevNode;
    if (this->m_pNode) {
      m_pSavePrevNode = this->m_pNode->m_pkPrevious;
    } else {
      // Stepped off the front: the iterator has left the list. Keeping the
      // saved next node would leave it "inside" for ever and a backward walk
      // would never end.
      m_pSaveNextNode = nullptr;
    }
  }

 private:
  friend class Zov_TListDoubleLinked<T>;

  void ClearPosition() {
    this->m_pNode = nullptr;
    m_pSaveNextNode = nullptr;
    m_pSavePrevNode = nullptr;
  }

  Zov_TListDoubleLinked<T>* m_pList;
  ListNode<T>* m_pSaveNextNode;
  ListNode<T>* m_pSavePrevNode;
};

template <class T>
class Zov_TListDoubleLinked {
 public:
  // Kind of change reported to the registered safe iterators.
  enum Update_t { REMOVED = 0, ADDED = 1, KILL = 2, REVERSE_ORDER = 3 };

  // Returns true when the first argument belongs before the second.
  typedef bool (*Compare_t)(T, T);

  Zov_TListDoubleLinked()
      : m_pkFront(nullptr),
        m_pkLast(nullptr),
        m_pkIterator(nullptr),
        m_uiQuantity(0),
        m_ppIterRegister(nullptr),
        m_uiIterRegisterCnt(0),
        m_uiIterRegisterSize(0) {}

  // Copies the elements in order; the source's iterators stay with it.
  Zov_TListDoubleLinked(const Zov_TListDoubleLinked& rkOther) : Zov_TListDoubleLinked() { AppendAll(rkOther); }

  Zov_TListDoubleLinked& operator=(const Zov_TListDoubleLinked& rkOther) {
    if (this != &rkOther) {
      RemoveAll();
      AppendAll(rkOther);
    }
    return *this;
  }

  ~Zov_TListDoubleLinked() {
    RemoveAll();
    for (Zov_UInt i = 0; i < m_uiIterRegisterCnt; ++i) m_ppIterRegister[i]->m_pList = nullptr;
    delete[] m_ppIterRegister;
  }

  Zov_UInt GetQuantity() const { return m_uiQuantity; }
  bool IsEmpty() const { return m_uiQuantity == 0; }
  // A query, not an operation: true when there is no front node.
  bool Empty() const { return m_pkFront == nullptr; }

  // --- adding -------------------------------------------------------------

  void Add(const T& rtValue) { InsertBetween(rtValue, nullptr, m_pkFront); }
  void AddAtEnd(const T& rtValue) { InsertBetween(rtValue, m_pkLast, nullptr); }

  // Before the iterator's node; at the front when it stands on none.
  void AddBefore(const T& rtValue, Zov_TIterator<T>& rkIter) {
    ListNode<T>* pNode = rkIter.GetNode();
    if (!pNode) {
      Add(rtValue);
      return;
    }
    InsertBetween(rtValue, pNode->m_pkPrevious, pNode);
  }

  // After the iterator's node; at the end when it stands on none.
  void AddAfter(const T& rtValue, Zov_TIterator<T>& rkIter) {
    ListNode<T>* pNode = rkIter.GetNode();
    if (!pNode) {
      AddAtEnd(rtValue);
      return;
    }
    InsertBetween(rtValue, pNode, pNode->m_pkNext);
  }

  bool AddUnique(const T& rtValue) {
    if (Contains(rtValue)) return false;
    Add(rtValue);
    return true;
  }

  bool AddUniqueAtEnd(const T& rtValue) {
    if (Contains(rtValue)) return false;
    AddAtEnd(rtValue);
    return true;
  }

  bool Contains(const T& rtValue) const { return Find(rtValue) != nullptr; }

  // --- removing -----------------------------------------------------------

  // Removes the first node, from the front, holding an equal element.
  bool Remove(const T& rtValue) { return Remove(Find(rtValue)); }

  // pNode must be a node of this list (or null).
  bool Remove(ListNode<T>* pNode) {
    if (!pNode || !m_pkFront) return false;
    if (pNode == m_pkFront) {
      m_pkFront = pNode->m_pkNext;
      if (m_pkFront) {
        m_pkFront->m_pkPrevious = nullptr;
      } else {
        m_pkLast = nullptr;
      }
    } else if (pNode == m_pkLast) {
      m_pkLast = pNode->m_pkPrevious;
      if (m_pkLast) {
        m_pkLast->m_pkNext = nullptr;
      } else {
        m_pkFront = nullptr;
      }
    } else {
      pNode->m_pkPrevious->m_pkNext = pNode->m_pkNext;
      pNode->m_pkNext->m_pkPrevious = pNode->m_pkPrevious;
    }
    --m_uiQuantity;
    // The built-in cursor must not be left on a freed node.
    if (m_pkIterator == pNode) m_pkIterator = pNode->m_pkNext;
    // The node still holds its links, which the repairs read.
    UpdateIterators(pNode, REMOVED);
    delete pNode;
    return true;
  }

  // Removes the iterator's node; the iterator then stands in the gap. An
  // iterator bound to another list (or to none) removes nothing here.
  bool Remove(Zov_TSafeIterator<T>& rkIter) {
    if (rkIter.m_pList != this) return false;
    const bool bRemoved = Remove(rkIter.m_pNode);
    rkIter.m_pNode = nullptr;
    return bRemoved;
  }

  bool RemoveFront(T& rtValue) {
    if (!m_pkFront) return false;
    rtValue = m_pkFront->m_tValue;
    return Remove(m_pkFront);
  }

  bool RemoveEnd(T& rtValue) {
    if (!m_pkLast) return false;
    rtValue = m_pkLast->m_tValue;
    return Remove(m_pkLast);
  }

  void RemoveAll() {
    ListNode<T>* pNode = m_pkFront;
    while (pNode) {
      ListNode<T>* pNext = pNode->m_pkNext;
      delete pNode;
      pNode = pNext;
    }
    m_pkFront = nullptr;
    m_pkLast = nullptr;
    m_pkIterator = nullptr;
    m_uiQuantity = 0;
    UpdateIterators(nullptr, KILL);
  }

  // --- built-in cursor ----------------------------------------------------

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

  // --- iterators ----------------------------------------------------------

  Zov_TIterator<T> GetBegin() const { return Zov_TIterator<T>(m_pkFront); }
  Zov_TIterator<T> GetEnd() const { return Zov_TIterator<T>(m_pkLast); }
  Zov_TSafeIterator<T> GetBeginSafe() { return Zov_TSafeIterator<T>(this, m_pkFront); }
  Zov_TSafeIterator<T> GetEndSafe() { return Zov_TSafeIterator<T>(this, m_pkLast); }

  // Appends the iterator to the register (growing it by 5 entries when it is
  // full) and makes this list its list. An iterator registered with another
  // list leaves that list first and loses its position there.
  void RegisterIterator(Zov_TSafeIterator<T>* pIter) {
    if (!pIter || pIter->m_pList == this) return;
    if (pIter->m_pList) {
      pIter->m_pList->UnregisterIterator(pIter);
      pIter->ClearPosition();
    }
    if (m_uiIterRegisterCnt == m_uiIterRegisterSize) {
      const Zov_UInt uiNewSize = m_uiIterRegisterSize + 5;
      Zov_TSafeIterator<T>** ppNew = new Zov_TSafeIterator<T>*[uiNewSize];
      for (Zov_UInt i = 0; i < m_uiIterRegisterCnt; ++i) ppNew[i] = m_ppIterRegister[i];
      delete[] m_ppIterRegister;
      m_ppIterRegister = ppNew;
      m_uiIterRegisterSize = uiNewSize;
    }
    m_ppIterRegister[m_uiIterRegisterCnt++] = pIter;
    pIter->m_pList = this;
  }

  // Removes the iterator from the register (keeping the order of the rest)
  // and clears its list. An iterator that is not registered is ignored.
  void UnregisterIterator(Zov_TSafeIterator<T>* pIter) {
    for (Zov_UInt i = 0; i < m_uiIterRegisterCnt; ++i) {
      if (m_ppIterRegister[i] != pIter) continue;
      for (Zov_UInt j = i + 1; j < m_uiIterRegisterCnt; ++j) m_ppIterRegister[j - 1] = m_ppIterRegister[j];
      --m_uiIterRegisterCnt;
      pIter->m_pList = nullptr;
      return;
    }
  }

  // Repairs every registered safe iterator after a change at pNode.
  void UpdateIterators(ListNode<T>* pNode, Update_t eUpdate) const {
    for (Zov_UInt i = 0; i < m_uiIterRegisterCnt; ++i) {
      Zov_TSafeIterator<T>* pIter = m_ppIterRegister[i];
      switch (eUpdate) {
        case REMOVED:
          if (pNode == pIter->m_pNode) {
            pIter->m_pNode = nullptr;
          } else if (pNode == pIter->m_pSaveNextNode) {
            pIter->m_pSaveNextNode = pNode->m_pkNext;
          } else if (pNode == pIter->m_pSavePrevNode) {
            pIter->m_pSavePrevNode = pNode->m_pkPrevious;
          }
          break;
        case ADDED:
          if (pIter->m_pNode && pNode->m_pkNext == pIter->m_pNode) {
            pIter->m_pSavePrevNode = pNode;
          } else if (pIter->m_pNode && pNode->m_pkPrevious == pIter->m_pNode) {
            pIter->m_pSaveNextNode = pNode;
          } else if (!pIter->m_pNode && (pIter->m_pSavePrevNode || pIter->m_pSaveNextNode) &&
                     pNode->m_pkPrevious == pIter->m_pSavePrevNode && pNode->m_pkNext == pIter->m_pSaveNextNode) {
            // Filled the gap the iterator stands in. An iterator without any
            // saved neighbour (reset by RemoveAll or Sort) is in no gap.
            pIter->m_pNode = pNode;
          }
          break;
        case KILL:
          pIter->ClearPosition();
          break;
        case REVERSE_ORDER:
          std::swap(pIter->m_pSaveNextNode, pIter->m_pSavePrevNode);
          break;
      }
    }
  }

  // --- sorting ------------------------------------------------------------

  // Ascending by comp (a strict "belongs before"), or without comp by the
  // element's operator> and operator==. Merge sort keeps the order of equal
  // elements; quick sort does not. Every registered safe iterator is reset.
  void Sort(bool bIsQuicksort, Compare_t comp = nullptr) {
    if (m_uiQuantity < 2) return;
    std::unique_ptr<ListNode<T>*[]> apNodes(new ListNode<T>*[m_uiQuantity]);
    Zov_UInt uiCount = 0;
    for (ListNode<T>* pNode = m_pkFront; pNode && uiCount < m_uiQuantity; pNode = pNode->m_pkNext) {
      apNodes[uiCount++] = pNode;
    }
    if (uiCount < m_uiQuantity) return;

    if (bIsQuicksort) {
      SortArraysUsingQuickSort(apNodes.get(), 0, static_cast<Zov_Int>(uiCount) - 1, comp);
    } else {
      SortArraysUsingMergeSort(apNodes.get(), uiCount, comp);
    }

    for (Zov_UInt i = 0; i < uiCount; ++i) {
      apNodes[i]->m_pkPrevious = i > 0 ? apNodes[i - 1] : nullptr;
      apNodes[i]->m_pkNext = i + 1 < uiCount ? apNodes[i + 1] : nullptr;
    }
    m_pkFront = apNodes[0];
    m_pkLast = apNodes[uiCount - 1];
    m_pkIterator = nullptr;
    UpdateIterators(nullptr, KILL);
  }

 protected:
  void SortArraysUsingMergeSort(ListNode<T>** apNodes, Zov_UInt uiCount, Compare_t comp) {
    if (uiCount < 2) return;
    std::unique_ptr<ListNode<T>*[]> apScratch(new ListNode<T>*[uiCount]);
    MergeSort(apNodes, apScratch.get(), uiCount, comp);
  }

  // Hoare partition around a copy of the middle element. The scans are kept
  // inside the range so that a comparison that is not a strict order (such
  // as <=, or NaN without comparator) cannot run off the array, and only a
  // smaller range is ever sorted again so that it cannot recurse for ever.
  // The smaller part recurses and the larger one loops, which bounds the
  // stack depth by log2 of the count.
  void SortArraysUsingQuickSort(ListNode<T>** apNodes, Zov_Int iFirst, Zov_Int iLast, Compare_t comp) {
    while (iFirst < iLast) {
      const T tPivot = apNodes[iFirst + (iLast - iFirst) / 2]->m_tValue;
      Zov_Int i = iFirst;
      Zov_Int j = iLast;
      while (i <= j) {
        while (i <= iLast && Before(apNodes[i]->m_tValue, tPivot, comp)) ++i;
        while (j >= iFirst && After(apNodes[j]->m_tValue, tPivot, comp)) --j;
        if (i <= j) {
          std::swap(apNodes[i], apNodes[j]);
          ++i;
          --j;
        }
      }
      const bool bLeft = j > iFirst && j < iLast;
      const bool bRight = i < iLast && i > iFirst;
      if (bLeft && bRight) {
        if (j - iFirst < iLast - i) {
          SortArraysUsingQuickSort(apNodes, iFirst, j, comp);
          iFirst = i;
        } else {
          SortArraysUsingQuickSort(apNodes, i, iLast, comp);
          iLast = j;
        }
      } else if (bLeft) {
        iLast = j;
      } else if (bRight) {
        iFirst = i;
      } else {
        return;
      }
    }
  }

  ListNode<T>* m_pkFront;
  ListNode<T>* m_pkLast;
  ListNode<T>* m_pkIterator;
  Zov_UInt m_uiQuantity;
  Zov_TSafeIterator<T>** m_ppIterRegister;
  Zov_UInt m_uiIterRegisterCnt;
  Zov_UInt m_uiIterRegisterSize;

 private:
  ListNode<T>* Find(const T& rtValue) const {
    for (ListNode<T>* pNode = m_pkFront; pNode; pNode = pNode->m_pkNext) {
      if (pNode->m_tValue == rtValue) return pNode;
    }
    return nullptr;
  }

  void InsertBetween(const T& rtValue, ListNode<T>* pPrev, ListNode<T>* pNext) {
    ListNode<T>* pNode = new ListNode<T>(rtValue);
    pNode->m_pkPrevious = pPrev;
    pNode->m_pkNext = pNext;
    if (pPrev) {
      pPrev->m_pkNext = pNode;
    } else {
      m_pkFront = pNode;
    }
    if (pNext) {
      pNext->m_pkPrevious = pNode;
    } else {
      m_pkLast = pNode;
    }
    ++m_uiQuantity;
    UpdateIterators(pNode, ADDED);
  }

  void AppendAll(const Zov_TListDoubleLinked& rkOther) {
    for (ListNode<T>* pNode = rkOther.m_pkFront; pNode; pNode = pNode->m_pkNext) AddAtEnd(pNode->m_tValue);
  }

  // Quick sort: element a must go to the left of the pivot b.
  static bool Before(const T& rtA, const T& rtB, Compare_t comp) {
    if (comp) return comp(rtA, rtB);
    return !(rtA > rtB || rtA == rtB);
  }
  // Quick sort: element a must go to the right of the pivot b.
  static bool After(const T& rtA, const T& rtB, Compare_t comp) {
    if (comp) return comp(rtB, rtA);
    return rtA > rtB;
  }
  // Merge: the right entry goes first only when it is strictly before the
  // left one, which keeps equal elements in their order.
  static bool TakeRight(const T& rtRight, const T& rtLeft, Compare_t comp) {
    if (comp) return comp(rtRight, rtLeft);
    return !(rtRight > rtLeft || rtRight == rtLeft);
  }

  // Sorts apNodes[0..uiCount) using apScratch (same size) as merge space.
  // The left half is uiCount / 2 rounded down.
  static void MergeSort(ListNode<T>** apNodes, ListNode<T>** apScratch, Zov_UInt uiCount, Compare_t comp) {
    if (uiCount < 2) return;
    const Zov_UInt uiLeft = uiCount / 2;
    MergeSort(apNodes, apScratch, uiLeft, comp);
    MergeSort(apNodes + uiLeft, apScratch + uiLeft, uiCount - uiLeft, comp);
    for (Zov_UInt i = 0; i < uiCount; ++i) apScratch[i] = apNodes[i];
    Zov_UInt l = 0;
    Zov_UInt r = uiLeft;
    Zov_UInt k = 0;
    while (l < uiLeft && r < uiCount) {
      if (TakeRight(apScratch[r]->m_tValue, apScratch[l]->m_tValue, comp)) {
        apNodes[k++] = apScratch[r++];
      } else {
        apNodes[k++] = apScratch[l++];
      }
    }
    while (l < uiLeft) apNodes[k++] = apScratch[l++];
    while (r < uiCount) apNodes[k++] = apScratch[r++];
  }
};

#endif
