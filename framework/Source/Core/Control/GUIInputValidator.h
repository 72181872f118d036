#ifndef GUI_INPUT_VALIDATOR_H
#define GUI_INPUT_VALIDATOR_H

#include "Zov_String.h"

/// Checks and corrects the text of an input field when its editing ends.
/// Applications supply the implementations; an input field owns the one it
/// is given and deletes it with itself or when another replaces it.
class CGUIValidator
{
public:
    virtual ~CGUIValidator() {}
    /// Whether the text may stand as it is.
    virtual bool IsValid(const Zov_String& kText) = 0;
    /// Corrects the text in place.
    virtual void MakeValid(Zov_String& kText) = 0;
};

#endif // GUI_INPUT_VALIDATOR_H
