#ifndef GUI_STANDARD_FACTORY_TABLE_H
#define GUI_STANDARD_FACTORY_TABLE_H

#include "GUIFactory.h"

/// The class table of the standard factory: for every standard class ID of
/// each family exactly one row (ID, class name, creation callback), in the
/// order of the IDs from -1 downward. A row whose callback is null names a
/// class that is not part of this program yet; the standard factory reports
/// such an ID instead of creating anything.
namespace NGUIStandardFactoryTable
{
/// The rows of one family and their number.
template <class Descriptor>
struct Table_t
{
    const Descriptor* pkRows;
    unsigned int uiCount;
};

Table_t<ControlDescriptor> Controls();
Table_t<BehaviourDescriptor> Behaviours();
Table_t<CommandDescriptor> Commands();
Table_t<LayouterDescriptor> Layouters();
Table_t<TextTypeDescriptor> TextTypes();
Table_t<AnimationDescriptor> Animations();

/// The row of the ID, or null when the table has none.
template <class Descriptor>
const Descriptor* Find(const Table_t<Descriptor>& rkTable, int iID)
{
    for (unsigned int i = 0; i < rkTable.uiCount; ++i)
    {
        if (rkTable.pkRows[i].m_iID == iID)
        {
            return &rkTable.pkRows[i];
        }
    }
    return nullptr;
}
} // namespace NGUIStandardFactoryTable

#endif // GUI_STANDARD_FACTORY_TABLE_H
