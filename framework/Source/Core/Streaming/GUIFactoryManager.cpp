#include "GUIFactoryManager.h"

#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUILayouter.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamingControlException.h"
#include "GUITrace.h"

void CGUIFactoryManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasFactoryManager())
    {
        rkManager.SetFactoryManager(new CGUIFactoryManager());
    }
}

void CGUIFactoryManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}

CGUIFactoryManager::CGUIFactoryManager()
    : m_pkCurrentlyStreamingObject(nullptr), m_bCurrentlyStreamingObjectExists(false), m_bDialogLoadingError(false)
{
}

CGUIFactoryManager::~CGUIFactoryManager()
{
    FactoryEntry kEntry;
    while (m_kFactories.RemoveFront(kEntry))
    {
        if (kEntry.DeleteAtRemove)
        {
            delete kEntry.Factory;
        }
    }
}

void CGUIFactoryManager::AddUserFactory(CGUIFactory* pkFactory, const bool& bDelete)
{
    FactoryEntry kEntry = {bDelete, pkFactory};
    m_kFactories.AddAtEnd(kEntry);
}

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIObject* pkControl = nullptr;
    try
    {
        rkReader.DeleteCommentTag("");
        const Zov_String kTag = rkReader.GetLastReadTag();
        m_bCurrentlyStreamingObjectExists = false;
        const int iID = rkReader.ReadInt("ControlClassID");
        if (iID != 0)
        {
            const ControlClassID_t eID = static_cast<ControlClassID_t>(iID);
            try
            {
                for (ListNode<FactoryEntry>* pkNode = m_kFactories.GetBegin().GetNode();
                     pkNode != nullptr && pkControl == nullptr; pkNode = pkNode->m_pkNext)
                {
                    if (pkNode->m_tValue.Factory != nullptr)
                    {
                        pkControl = pkNode->m_tValue.Factory->CreateControl(eID);
                    }
                }
            }
            catch (...)
            {
                delete pkControl;
                pkControl = nullptr;
                GUILOG_THROW_EXCEPTION(CGUIException(),
                                       Zov_String("CGUIFactoryManager::LoadDialogFromStream: Can not construct "
                                                  "control. ControlID ") +
                                           Zov_String(iID) + ". ID is valid, but call to CreateControl failed.\n");
            }
            m_bCurrentlyStreamingObjectExists = pkControl != nullptr;
        }
        bool bLoaded = false;
        if (pkControl != nullptr)
        {
            CGUIObject* pkPrevious = m_pkCurrentlyStreamingObject;
            m_pkCurrentlyStreamingObject = pkControl;
            try
            {
                pkControl->ReadFromStream();
                m_pkCurrentlyStreamingObject = pkPrevious;
                bLoaded = true;
            }
            catch (CGUIStreamingControlException&)
            {
                throw;
            }
            catch (CGUIStreamingException&)
            {
                m_pkCurrentlyStreamingObject = nullptr;
            }
        }
        if (!bLoaded)
        {
            if (pkControl == nullptr)
            {
                GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID ") +
                                            Zov_String(iID) + " on Element '" + kTag + "'.\n");
            }
            throw CGUIStreamingControlException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String(),
                                                pkControl);
        }
        rkReader.DeleteCommentTag("");
        m_bDialogLoadingError = false;
        return pkControl;
    }
    catch (CGUIStreamingControlException& rkException)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // A composite child rethrows carrying its parent; a control that
        // failed itself is carried as it is.
        if (rkException.GetGUIObject() == nullptr)
        {
            rkException.SetGUIObject(pkControl);
        }
        throw;
    }
    catch (CGUIStreamingException& rkException)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        CGUIStreamingControlException kControlException(rkException);
        kControlException.SetGUIObject(pkControl);
        throw kControlException;
    }
    catch (...)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        delete pkControl;
        GUILOG(GUI_TRACE_ERROR, "CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming "
                                "file.\n");
        throw;
    }
}

namespace
{
/// Loading an optional sub-object of one kind: opening tag, class ID (0 =
/// none), the object's data, closing tag.
template <class T, class ID, class Create>
T* LoadSubObject(const char* pcClassIDTag, const char* pcInvalidText, const char* pcCouldNotLoadText,
                 Create kCreate)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    T* pkObject = nullptr;
    try
    {
        rkReader.DeleteCommentTag("");
        const int iID = rkReader.ReadInt(pcClassIDTag);
        if (iID == 0)
        {
            rkReader.DeleteCommentTag("");
            return nullptr;
        }
        pkObject = kCreate(static_cast<ID>(iID));
        bool bLoaded = false;
        if (pkObject != nullptr)
        {
            try
            {
                pkObject->ReadFromStream();
                bLoaded = true;
            }
            catch (...)
            {
            }
        }
        if (!bLoaded)
        {
            GUILOG(GUI_TRACE_ERROR, Zov_String(pcInvalidText) + Zov_String(iID) + ".\n");
            throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
        }
        rkReader.DeleteCommentTag("");
        return pkObject;
    }
    catch (...)
    {
        delete pkObject;
        GUILOG(GUI_TRACE_ERROR, pcCouldNotLoadText);
        throw;
    }
}
} // namespace

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    return LoadSubObject<CGUIBehaviourDecorator, BehaviourClassID_t>(
        "BehaviourClassID", "CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID ",
        "CGUIFactoryManager::LoadBehaviourFromStream: Could not load behaviour from streaming file.\n",
        [this](BehaviourClassID_t eID) {
            CGUIBehaviourDecorator* pkResult = nullptr;
            for (ListNode<FactoryEntry>* pkNode = m_kFactories.GetBegin().GetNode();
                 pkNode != nullptr && pkResult == nullptr; pkNode = pkNode->m_pkNext)
            {
                pkResult = pkNode->m_tValue.Factory->CreateBehaviour(eID);
            }
            return pkResult;
        });
}

CGUICommandPtr CGUIFactoryManager::LoadCommandFromStream()
{
    // The reference is taken at once: a command that fails while reading
    // is released by the loader, never deleted behind a pointer's back.
    return CGUICommandPtr(LoadSubObject<CGUICommand, CommandClassID_t>(
        CGUICommand::XMLTAG_COMMANDCLASSID, "CGUIFactoryManager::LoadCommandFromStream: Invalid command ID ",
        "CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n",
        [this](CommandClassID_t eID) {
            // Files of an older tool wrote the call-API command as 10002.
            if (static_cast<int>(eID) == 10002)
            {
                eID = static_cast<CommandClassID_t>(-11);
            }
            CGUICommand* pkResult = nullptr;
            for (ListNode<FactoryEntry>* pkNode = m_kFactories.GetBegin().GetNode();
                 pkNode != nullptr && pkResult == nullptr; pkNode = pkNode->m_pkNext)
            {
                pkResult = pkNode->m_tValue.Factory->CreateCommand(eID);
            }
            return pkResult;
        }));
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    return LoadSubObject<CGUILayouter, LayouterClassID_t>(
        "LayouterClassID", "CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID ",
        "CGUIFactoryManager::LoadLayouterFromStream: Could not load layouter from streaming file.\n",
        [this](LayouterClassID_t eID) {
            CGUILayouter* pkResult = nullptr;
            for (ListNode<FactoryEntry>* pkNode = m_kFactories.GetBegin().GetNode();
                 pkNode != nullptr && pkResult == nullptr; pkNode = pkNode->m_pkNext)
            {
                pkResult = pkNode->m_tValue.Factory->CreateLayouter(eID);
            }
            return pkResult;
        });
}
