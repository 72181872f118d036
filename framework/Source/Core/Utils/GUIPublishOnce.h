#ifndef GUI_PUBLISH_ONCE_H
#define GUI_PUBLISH_ONCE_H

#include <atomic>

/// The object a process-wide slot holds, made on first request from any
/// task. A function-local static would need a guard, which the board's
/// compiler does not give; and no task waits for another here, since a task
/// of higher priority spinning on a lower one's construction would never
/// let it finish. So first requests at once each make an object with
/// pfnMake (the objects must be cheap and free of side effects that
/// matter), the first one installed is the instance, and the others are
/// deleted. The slot is a plain atomic pointer, constant-initialised: no
/// order of initialisation between files. pfnInstalled, when given, runs
/// once, for the installed object (to register its end, say).
template <class T>
T& GUIPublishOnce(std::atomic<T*>& rkSlot, T* (*pfnMake)(), void (*pfnInstalled)() = nullptr)
{
    T* pkInstance = rkSlot.load(std::memory_order_acquire);
    if (pkInstance == nullptr)
    {
        T* pkMade = pfnMake();
        if (rkSlot.compare_exchange_strong(pkInstance, pkMade, std::memory_order_acq_rel, std::memory_order_acquire))
        {
            pkInstance = pkMade;
            if (pfnInstalled != nullptr)
            {
                pfnInstalled();
            }
        }
        else
        {
            delete pkMade;
        }
    }
    return *pkInstance;
}

#endif // GUI_PUBLISH_ONCE_H
