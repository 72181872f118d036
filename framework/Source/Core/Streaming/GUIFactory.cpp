/*
 * Keeps a factory's six arrays of class descriptors, one per streamed kind. A macro gives each
 * kind a Register, an Unregister and a Get that all work through two templates: Register refuses a
 * second descriptor with an ID that is already present, and Unregister compacts the array while
 * keeping the order.
 */
#include "GUIFactory.h"

namespace
{
/// The first descriptor registered for an ID stays in charge of it: a later
/// one with the same ID is not added (false).
template <class Descriptor>
bool Register(Zov_TArray<Descriptor>& rkArray, const Descriptor& kDescriptor)
{
    // A linear scan, so registering costs time in proportion to the descriptors already present.
    for (unsigned int i = 0; i < rkArray.GetQuantity(); ++i)
    {
        if (rkArray[i].m_iID == kDescriptor.m_iID)
        {
            return false;
        }
    }
    rkArray.AddElement(kDescriptor, true);
    return true;
}

template <class Descriptor>
void Unregister(Zov_TArray<Descriptor>& rkArray, int iID)
{
    // The survivors are copied forward in their order. For example, IDs 4,7,4,9 with 4 removed
    // leave 7,9 and uiKept 2.
    unsigned int uiKept = 0;
    for (unsigned int i = 0; i < rkArray.GetQuantity(); ++i)
    {
        if (rkArray[i].m_iID != iID)
        {
            rkArray[uiKept++] = rkArray[i];
        }
    }
    // An ID that is not present leaves the quantity unchanged.
    rkArray.SetQuantity(uiKept, true);
}
} // namespace

CGUIFactory::~CGUIFactory()
{
    Clear();
}

void CGUIFactory::Clear()
{
    // Only the quantities drop to zero; descriptors hold plain pointers, so no object is deleted
    // here.
    m_kControlVector.SetQuantity(0, false);
    m_kBehaviourVector.SetQuantity(0, false);
    m_kCommandVector.SetQuantity(0, false);
    m_kLayouterVector.SetQuantity(0, false);
    m_kTextTypeVector.SetQuantity(0, false);
    m_kAnimationVector.SetQuantity(0, false);
}

// Each expansion defines three members. Get replaces the caller's array with a copy of the whole
// registry array.
#define ONDRIVEL_FACTORY_REGISTRY(Kind, Plural, Descriptor, Vector)                                                    \
    bool CGUIFactory::Register##Kind(const Descriptor& kDescriptor) { return Register(Vector, kDescriptor); }          \
    void CGUIFactory::Unregister##Kind(const int& iID) { Unregister(Vector, iID); }                                    \
    void CGUIFactory::Get##Plural(Zov_TArray<Descriptor>& rkDescriptors) const { rkDescriptors = Vector; }

ONDRIVEL_FACTORY_REGISTRY(Control, Controls, ControlDescriptor, m_kControlVector)
ONDRIVEL_FACTORY_REGISTRY(Behaviour, Behaviours, BehaviourDescriptor, m_kBehaviourVector)
ONDRIVEL_FACTORY_REGISTRY(Command, Commands, CommandDescriptor, m_kCommandVector)
ONDRIVEL_FACTORY_REGISTRY(Layouter, Layouters, LayouterDescriptor, m_kLayouterVector)
ONDRIVEL_FACTORY_REGISTRY(Text, TextTypes, TextTypeDescriptor, m_kTextTypeVector)
ONDRIVEL_FACTORY_REGISTRY(Animation, Animations, AnimationDescriptor, m_kAnimationVector)

#undef ONDRIVEL_FACTORY_REGISTRY
