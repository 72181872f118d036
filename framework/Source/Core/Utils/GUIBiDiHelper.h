#ifndef GUI_BIDI_HELPER_H
#define GUI_BIDI_HELPER_H

#include "Zov_String.h"

/// Process-wide switch of bidirectional text processing. While it is on,
/// text objects shape and reorder every text they are given, and the
/// bidirectional algorithm uses a right-to-left paragraph level for every
/// text. Off at program start; for the GUI thread only.
class CGUIBiDiHelper
{
public:
    static void SetActive(const bool& bActive);
    static bool IsActive();

    /// Whether the text holds any unit of right-to-left class (Hebrew,
    /// Arabic letters or Arabic digits), i.e. would be changed by reordering.
    static bool IsBiDi(const Zov_String& kText);

private:
    static bool ms_bActive;
};

#endif // GUI_BIDI_HELPER_H
