/*
 * Each create method looks its ID up in its family's class table through one shared helper. An ID
 * with no row returns null without a trace, so the factory manager goes on to the next factory. A
 * row without a creator is traced with the class name and ID, then returns null. Any other row
 * returns a new object from the row's creator.
 */
#include "GUIStandardFactory.h"

#include "GUIStandardFactoryTable.h"
#include "GUITrace.h"

namespace
{
/// The object of the ID's row. A row without creator names a class this
/// program lacks: that is traced with the ID, never papered over.
template <class Descriptor>
auto CreateFromTable(const NGUIStandardFactoryTable::Table_t<Descriptor>& rkTable, int iID, const char* pcOperation)
    -> decltype(Descriptor().m_pkCreate())
{
    // Find is given the whole table and the ID as an int; the enum IDs of every family convert
    // implicitly here.
    const Descriptor* pkRow = NGUIStandardFactoryTable::Find(rkTable, iID);
    if (pkRow == nullptr)
    {
        return nullptr;
    }
    // The returned object has the type that the family's creator returns, through the decltype in
    // the signature. For controls that is CGUIObject*, so no cast is needed at the call sites.
    if (pkRow->m_pkCreate == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIStandardFactory::") + pcOperation + ": Class " + pkRow->m_kClassName +
                                    " of ID " + Zov_String(iID) + " is not available in this program.\n");
        return nullptr;
    }
    // Each call builds a fresh object with new and nothing here keeps it, so the caller owns it.
    return pkRow->m_pkCreate();
}
} // namespace

// No state of its own: all behaviour comes from the static tables, so any number of instances
// would act alike.
CGUIStandardFactory::CGUIStandardFactory()
{
}

CGUIStandardFactory::~CGUIStandardFactory()
{
}

CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eID)
{
    // Example: for GUI_BUTTON the row's creator is NewControl<CGUIButton>, so the result is a new
    // CGUIButton returned as CGUIObject*.
    return CreateFromTable(NGUIStandardFactoryTable::Controls(), eID, "CreateControl");
}

CGUILayouter* CGUIStandardFactory::CreateLayouter(const LayouterClassID_t& eID)
{
    return CreateFromTable(NGUIStandardFactoryTable::Layouters(), eID, "CreateLayouter");
}

CGUIBehaviourDecorator* CGUIStandardFactory::CreateBehaviour(const BehaviourClassID_t& eID)
{
    return CreateFromTable(NGUIStandardFactoryTable::Behaviours(), eID, "CreateBehaviour");
}

CGUICommand* CGUIStandardFactory::CreateCommand(const CommandClassID_t& eID)
{
    return CreateFromTable(NGUIStandardFactoryTable::Commands(), eID, "CreateCommand");
}

CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eID)
{
    return CreateFromTable(NGUIStandardFactoryTable::TextTypes(), eID, "CreateText");
}

CGUIAnimation* CGUIStandardFactory::CreateAnimation(const AnimationType_t& eID)
{
    return CreateFromTable(NGUIStandardFactoryTable::Animations(), eID, "CreateAnimation");
}
