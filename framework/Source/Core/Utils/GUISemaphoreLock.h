#ifndef GUI_SEMAPHORE_LOCK_H
#define GUI_SEMAPHORE_LOCK_H

#include "Zov_Platform.h"

/// Holds a semaphore for one scope: takes it, waiting without limit, and
/// gives it back on every way out, exceptions included. Held tells whether
/// it was taken; a semaphore that could not be created never is, and the
/// caller decides whether to go on unguarded.
class CGUISemaphoreLock
{
public:
    explicit CGUISemaphoreLock(Zov_Semaphore& rkSemaphore)
        : m_rkSemaphore(rkSemaphore), m_bHeld(rkSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
    }
    ~CGUISemaphoreLock()
    {
        if (m_bHeld)
        {
            m_rkSemaphore.Leave();
        }
    }
    bool Held() const { return m_bHeld; }

private:
    CGUISemaphoreLock(const CGUISemaphoreLock&) = delete;
    CGUISemaphoreLock& operator=(const CGUISemaphoreLock&) = delete;

    Zov_Semaphore& m_rkSemaphore;
    bool m_bHeld;
};

#endif // GUI_SEMAPHORE_LOCK_H
