/*
 * Creates a single factory instance on first use. Each of its six create methods passes the
 * requested ID, together with the descriptor table for that kind of object, to the inherited
 * CreateFromDescriptors.
 */
#include "CustomExtensionFactory.h"

CustomExtensionFactory* CustomExtensionFactory::ms_pkInstance = nullptr;

CustomExtensionFactory* CustomExtensionFactory::GetInstance()
{
    // The instance is created on the first call only, and every later call returns the same
    // pointer.
    if (ms_pkInstance == nullptr)
    {
        ms_pkInstance = new CustomExtensionFactory();
    }
    return ms_pkInstance;
}

CustomExtensionFactory::~CustomExtensionFactory() {}

// A control ID is searched for only in the control table, so an ID held only in another kind's
// table is not found here.
CGUIObject* CustomExtensionFactory::CreateControl(const ControlClassID_t& eID)
{
    return CreateFromDescriptors(m_kControlVector, eID);
}

CGUILayouter* CustomExtensionFactory::CreateLayouter(const LayouterClassID_t& eID)
{
    return CreateFromDescriptors(m_kLayouterVector, eID);
}

CGUIBehaviourDecorator* CustomExtensionFactory::CreateBehaviour(const BehaviourClassID_t& eID)
{
    return CreateFromDescriptors(m_kBehaviourVector, eID);
}

CGUICommand* CustomExtensionFactory::CreateCommand(const CommandClassID_t& eID)
{
    return CreateFromDescriptors(m_kCommandVector, eID);
}

CGUIText* CustomExtensionFactory::CreateText(const TextTypeID_t& eID)
{
    return CreateFromDescriptors(m_kTextTypeVector, eID);
}

CGUIAnimation* CustomExtensionFactory::CreateAnimation(const AnimationType_t& eID)
{
    return CreateFromDescriptors(m_kAnimationVector, eID);
}
