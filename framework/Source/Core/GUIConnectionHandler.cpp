/*
 * In desktop builds, keeps one connection handler in the component manager and polls each listed
 * ComDevice once per call to Process.
 */
#include "GUIConnectionHandler.h"

#ifdef ONDRIVEL_DESKTOP

#include "GUIComponentManager.h"

void CGUIConnectionHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasConnectionHandler())
    {
        rkManager.SetConnectionHandler(new CGUIConnectionHandler());
    }
}

void CGUIConnectionHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteConnectionHandler();
}

CGUIConnectionHandler::CGUIConnectionHandler()
{
}

CGUIConnectionHandler::~CGUIConnectionHandler()
{
    m_kDevices.RemoveAll();
}

void CGUIConnectionHandler::Process()
{
    // The safe iterator, together with the null-node check, skips devices removed from the list
    // during a Poll.
    for (Zov_TSafeIterator<ComDevice*> kIt = m_kDevices.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode())
        {
            (*kIt)->Poll();
        }
    }
}

#endif // ONDRIVEL_DESKTOP
