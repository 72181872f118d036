#ifndef GUI_STREAM_STACK_H
#define GUI_STREAM_STACK_H

#include "GUIComponentManager.h"
#include "Zov_TArrayStack.h"

/// The stack of active stream readers or writers that the component manager
/// holds (tStream is CGUIStreamReader or CGUIStreamWriter, tpl_pfGet and
/// tpl_pfSet the manager's accessors of its stack). The stack is created on
/// first use; its top is the active object. It holds non-owning pointers.
template <class tStream, Zov_TArrayStack<tStream*>* (CGUIComponentManager::*tpl_pfGet)() const,
          void (CGUIComponentManager::*tpl_pfSet)(Zov_TArrayStack<tStream*>*)>
class CGUIStreamStack
{
public:
    typedef Zov_TArrayStack<tStream*> Stack_t;

    /// The manager's stack, created (growing by uiGrowthStep) unless it has one.
    static Stack_t& Create(unsigned int uiGrowthStep)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if ((rkManager.*tpl_pfGet)() == nullptr)
        {
            (rkManager.*tpl_pfSet)(new Stack_t(uiGrowthStep));
        }
        return *(rkManager.*tpl_pfGet)();
    }

    /// The active object; null when the stack is empty.
    static tStream* Top(unsigned int uiGrowthStep)
    {
        Stack_t& rkStack = Create(uiGrowthStep);
        return rkStack.IsEmpty() ? nullptr : rkStack.Top();
    }

    /// Makes pkStream the active object.
    static void Push(tStream* pkStream, unsigned int uiGrowthStep) { Create(uiGrowthStep).Push(pkStream); }

    /// Takes pkStream off the stack (if there is one). False when pkStream
    /// was not on top: it is then looked for and removed inside the stack,
    /// so that the stack never keeps a pointer to a destroyed object.
    static bool Leave(tStream* pkStream)
    {
        Stack_t* pkStack = (CGUIComponentManager::GetInstance().*tpl_pfGet)();
        if (pkStack == nullptr)
        {
            return true;
        }
        if (!pkStack->IsEmpty() && pkStack->Top() == pkStream)
        {
            pkStack->Pop();
            return true;
        }
        pkStack->Remove(pkStream);
        return false;
    }
};

#endif
