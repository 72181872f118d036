#include "GUITimer.h"

#include "GUIAnimatable.h"
#include "GUIComponentManager.h"
#include "Zov_Platform.h"

namespace
{
/// Longest idle time the timer ever reports.
const unsigned int cuiMaxIdleTime = 1000;
} // namespace

void CGUITimer::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasTimer())
    {
        new CGUITimer();
    }
}

void CGUITimer::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteTimer();
}

CGUITimer::CGUITimer() : m_bStepMode(false), m_uiStepTime(0), m_uiStepDuration(20), m_bProcessing(false)
{
    CGUIComponentManager::GetInstance().SetTimer(this);
}

CGUITimer::~CGUITimer()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A timer that was replaced must not unregister its successor.
    if (rkManager.HasTimer() && &rkManager.GetTimer() == this)
    {
        rkManager.SetTimer(nullptr);
    }
}

unsigned int CGUITimer::GetTime()
{
    if (m_bStepMode)
    {
        return m_uiStepTime;
    }
    return Zov_GetMS(Zov_GetTicks64());
}

ListNode<CTimerCallback>* CGUITimer::FindEntry(const CGUIAnimatable* pkAnimatable) const
{
    for (ListNode<CTimerCallback>* pkNode = m_kAnimationCallbackList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_pkAnimatable == pkAnimatable)
        {
            return pkNode;
        }
    }
    return nullptr;
}

void CGUITimer::AddAnimationCallback(unsigned int uiTime, CGUIAnimatable* pkAnimatable)
{
    if (uiTime == 0 || pkAnimatable == nullptr)
    {
        return;
    }
    CTimerCallback kEntry(uiTime, uiTime, pkAnimatable, GetTime());
    ListNode<CTimerCallback>* pkNode = FindEntry(pkAnimatable);
    if (pkNode != nullptr)
    {
        // Keeps its place in the list, so a running walk neither loses nor
        // repeats it; a restarted interval is not due in this walk anyway.
        pkNode->m_tValue = kEntry;
        return;
    }
    kEntry.m_bAddedDuringProcess = m_bProcessing;
    m_kAnimationCallbackList.Add(kEntry);
}

void CGUITimer::RemoveAnimationCallback(CGUIAnimatable* pkAnimatable)
{
    ListNode<CTimerCallback>* pkNode = FindEntry(pkAnimatable);
    if (pkNode != nullptr)
    {
        m_kAnimationCallbackList.Remove(pkNode);
    }
}

bool CGUITimer::IsAnimating(const CGUIAnimatable* pkAnimatable) const
{
    return FindEntry(pkAnimatable) != nullptr;
}

void CGUITimer::Process()
{
    // A callback may process the timer again; only the outermost walk clears
    // the marks of entries made meanwhile.
    const bool bOuter = !m_bProcessing;
    m_bProcessing = true;
    struct CProcessingGuard
    {
        CGUITimer& m_rkTimer;
        bool m_bOuter;
        ~CProcessingGuard()
        {
            if (!m_bOuter)
            {
                return;
            }
            m_rkTimer.m_bProcessing = false;
            for (ListNode<CTimerCallback>* pkNode = m_rkTimer.m_kAnimationCallbackList.GetBegin().GetNode();
                 pkNode != nullptr; pkNode = pkNode->m_pkNext)
            {
                pkNode->m_tValue.m_bAddedDuringProcess = false;
            }
        }
    } kGuard{*this, bOuter};

    Zov_TSafeIterator<CTimerCallback> kIt = m_kAnimationCallbackList.GetBeginSafe();
    while (kIt.GetNode() != nullptr)
    {
        ListNode<CTimerCallback>* pkServedNode = kIt.GetNode();
        CTimerCallback& rkEntry = pkServedNode->m_tValue;
        if (!rkEntry.m_bAddedDuringProcess)
        {
            const unsigned int uiNow = GetTime();
            const unsigned int uiElapsed = uiNow - rkEntry.m_uiOldTime;
            rkEntry.m_uiOldTime = uiNow;
            if (rkEntry.m_uiRestTime > uiElapsed)
            {
                rkEntry.m_uiRestTime -= uiElapsed;
            }
            else
            {
                float vTimes = -1.0f;
                if (rkEntry.m_uiDuration != 0)
                {
                    vTimes = (static_cast<float>(rkEntry.m_uiDuration) - static_cast<float>(rkEntry.m_uiRestTime) +
                              static_cast<float>(uiElapsed)) /
                             static_cast<float>(rkEntry.m_uiDuration);
                }
                rkEntry.m_uiRestTime = rkEntry.m_uiDuration;
                // The callback may remove this entry (even delete its
                // animatable) or add others: rkEntry is not used afterwards.
                rkEntry.m_pkAnimatable->DoAnimate(vTimes);
            }
        }
        // Advance unless the entry was removed and a newcomer took its gap:
        // then the iterator stands on the newcomer, which is marked and
        // skipped by the next round.
        ListNode<CTimerCallback>* pkNode = kIt.GetNode();
        if (pkNode == nullptr || pkNode == pkServedNode)
        {
            ++kIt;
        }
    }
}

unsigned int CGUITimer::GetIdleTime()
{
    unsigned int uiIdle = cuiMaxIdleTime;
    for (ListNode<CTimerCallback>* pkNode = m_kAnimationCallbackList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_uiRestTime < uiIdle)
        {
            uiIdle = pkNode->m_tValue.m_uiRestTime;
        }
    }
    return uiIdle;
}

void CGUITimer::NextTick()
{
    m_uiStepTime += (m_uiStepDuration != 0) ? m_uiStepDuration : 1;
}
