#ifndef GUI_RESOURCE_TABLES_H
#define GUI_RESOURCE_TABLES_H

// Operations on the resource manager's tables shared by its translation
// units: entries own their paths (null when none).

#include "GUIResourceManager.h"

namespace NResourceTables
{
inline Zov_String*& PathOf(CGUIResourceManager::ImageEntry_t& rkEntry)
{
    return rkEntry.pkPath;
}
inline Zov_String*& PathOf(CGUIResourceManager::FontEntry_t& rkEntry)
{
    return rkEntry.pkFontName;
}
inline Zov_String*& PathOf(CGUIResourceManager::SoundEntry_t& rkEntry)
{
    return rkEntry.pkPath;
}
inline Zov_String*& PathOf(CGUIResourceManager::GeneralResourceEntry_t& rkEntry)
{
    return rkEntry.pkResourceFilePath;
}

inline void DeletePath(Zov_String*& rpkPath)
{
    delete rpkPath;
    rpkPath = nullptr;
}

/// Makes the table hold at least uiSize entries, keeping the old ones; new
/// entries are all zero (no path, count 0, not permanent).
template <class E>
void GrowTable(Zov_TArray<E>& rkTable, unsigned int uiSize)
{
    if (rkTable.GetQuantity() < uiSize)
    {
        rkTable.SetQuantity(uiSize, true);
    }
}

/// Entries [uiFrom, uiTo) become empty (their paths are deleted).
template <class E>
void ClearEntries(Zov_TArray<E>& rkTable, unsigned int uiFrom, unsigned int uiTo)
{
    for (unsigned int i = uiFrom; i < uiTo && i < rkTable.GetQuantity(); ++i)
    {
        DeletePath(PathOf(rkTable[i]));
        rkTable[i] = E();
    }
}

/// Deletes every path of the table and empties it.
template <class E>
void EmptyTable(Zov_TArray<E>& rkTable)
{
    ClearEntries(rkTable, 0, rkTable.GetQuantity());
    rkTable.SetQuantity(0, false);
}
} // namespace NResourceTables

#endif // GUI_RESOURCE_TABLES_H
