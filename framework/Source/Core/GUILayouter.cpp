/*
 * Binds a layout rule to one object and keeps it alive while a layout pass of it runs. Binding
 * goes through SetAssociatedObject, which hands over to the object's SetLayouter when the object
 * does not yet point here and runs InitLayouter once it does. Dispose deletes at once, or only
 * flags the layouter while a CLayoutPass of it is active; the outermost pass's destructor then
 * deletes it. The helpers keep non-finite floats out of streams and setters.
 */
#include "GUILayouter.h"

#include <cmath>

#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

// m_pkObject starts null so that SetAssociatedObject sees a change for any non-null object.
CGUILayouter::CGUILayouter(CGUIObject* pkObject) : m_pkObject(nullptr), m_bInLayoutPass(false), m_bDisposePending(false)
{
    SetAssociatedObject(pkObject);
}

CGUILayouter::~CGUILayouter()
{
    // A layouter its object has already replaced must not clear the successor's pointer.
    if (m_pkObject != nullptr && m_pkObject->m_pkLayouter == this)
    {
        m_pkObject->m_pkLayouter = nullptr;
    }
    m_pkObject = nullptr;
}

void CGUILayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkObject)
    {
        return;
    }
    if (pkObject != nullptr && pkObject->GetLayouter() != this)
    {
        // The object's side binds this layouter through this operation again.
        pkObject->SetLayouter(this);
        return;
    }
    // m_pkObject is not null here, because a null argument equal to it returned above.
    if (pkObject == nullptr)
    {
        // Released by its object, which deletes it.
        m_pkObject->SetLayouter(nullptr);
        return;
    }
    m_pkObject = pkObject;
    // Bound again inside the pass that was to end it: it lives on.
    m_bDisposePending = false;
    InitLayouter(CHANGED_EDGE_ALL);
}

void CGUILayouter::Dispose(CGUILayouter* pkLayouter)
{
    if (pkLayouter == nullptr)
    {
        return;
    }
    if (pkLayouter->m_bInLayoutPass)
    {
        pkLayouter->m_bDisposePending = true;
        return;
    }
    delete pkLayouter;
}

float CGUILayouter::ReadFiniteFloat(const char* pcTag) const
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const float vValue = rkReader.ReadFloat(pcTag);
    if (!std::isfinite(vValue))
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               m_kXMLTag + "::ReadFromStream: " + pcTag + " is not a finite number.\n");
    }
    return vValue;
}

void CGUILayouter::ApplyFinite(CGUIObject& rkObject, void (CGUIObject::*pfnSetter)(const float&), float vValue)
{
    if (std::isfinite(vValue))
    {
        (rkObject.*pfnSetter)(vValue);
    }
}

CGUILayouter::CLayoutPass::CLayoutPass(CGUILayouter& rkLayouter)
    : m_rkLayouter(rkLayouter), m_bActive(!rkLayouter.m_bInLayoutPass)
{
    if (m_bActive)
    {
        m_rkLayouter.m_bInLayoutPass = true;
    }
}

CGUILayouter::CLayoutPass::~CLayoutPass()
{
    if (m_bActive)
    {
        m_rkLayouter.m_bInLayoutPass = false;
        // The layouter is freed here, so no code may touch it after the outermost pass object goes
        // out of scope.
        if (m_rkLayouter.m_bDisposePending)
        {
            delete &m_rkLayouter;
        }
    }
}
