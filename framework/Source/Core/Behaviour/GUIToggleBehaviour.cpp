/*
 * Gives a behaviour two commands and a boolean state. A click flips the state and queues the
 * command for the new state; other behaviour types are ignored. The state streams as an
 * InitialState bool, then each command between its True or False comment tags. Reading resets the
 * current state to the initial one.
 */
#include "GUIToggleBehaviour.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUIToggleBehaviour::CGUIToggleBehaviour()
    : m_bInitialState(false), m_bCurrentState(false), m_pkCommandTrue(), m_pkCommandFalse()
{
    SetXMLTag("GUIToggleBehaviour");
}

CGUIToggleBehaviour::~CGUIToggleBehaviour()
{
}

void CGUIToggleBehaviour::SetInitialState(const bool& bState)
{
    // Both are set so that the next click starts from this state: with true, the next click queues
    // the false command.
    m_bInitialState = bState;
    m_bCurrentState = bState;
}

void CGUIToggleBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    if (eFromBehaviour != BT_CLICK)
    {
        return;
    }
    m_bCurrentState = !m_bCurrentState;
    Queue(m_bCurrentState ? m_pkCommandTrue : m_pkCommandFalse);
}

void CGUIToggleBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    ReadStreamingHeader(GUI_TOGGLE_BEHAVIOUR_CLASS_VERSION, 0);
    const bool bInitialState = rkReader.ReadBool("InitialState");
    rkReader.DeleteCommentTag("True");
    CGUICommandPtr pkCommandTrue = rkFactoryManager.LoadCommandFromStream();
    rkReader.DeleteCommentTag("/True");
    rkReader.DeleteCommentTag("False");
    CGUICommandPtr pkCommandFalse = rkFactoryManager.LoadCommandFromStream();
    rkReader.DeleteCommentTag("/False");
    // Everything is read into locals first and only then stored, so a read that throws partway
    // keeps the old state and commands. Reading also drops a current state that differed from the
    // initial one.
    SetInitialState(bInitialState);
    m_pkCommandTrue = pkCommandTrue;
    m_pkCommandFalse = pkCommandFalse;
}

void CGUIToggleBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_TOGGLE, GUI_TOGGLE_BEHAVIOUR_CLASS_VERSION);
    rkWriter.WriteBool(m_bInitialState, "InitialState");
    rkWriter.WriteCommentTag("True");
    rkWriter.WriteCommandToFile(m_pkCommandTrue);
    rkWriter.WriteCommentTag("/True");
    rkWriter.WriteCommentTag("False");
    rkWriter.WriteCommandToFile(m_pkCommandFalse);
    rkWriter.WriteCommentTag("/False");
    WriteStreamingFooter(bWriteClassID);
}
