#ifndef GUI_STREAMING_CONTROL_EXCEPTION_H
#define GUI_STREAMING_CONTROL_EXCEPTION_H

#include "GUIStreamingException.h"

class CGUIObject;

/// Streaming failure that also carries the object that was being built, so
/// the dialog loader receives everything read so far. The exception does not
/// own the object: the catcher decides whether to keep or delete it.
class CGUIStreamingControlException : public CGUIStreamingException
{
public:
    CGUIStreamingControlException(const Zov_String& kStreamingFilePath, unsigned int uiLineNo,
                                  const Zov_String& kExpectedTag, const Zov_String& kActualTag,
                                  CGUIObject* pkObject);
    /// Takes over the values of a plain streaming exception; carries no object.
    explicit CGUIStreamingControlException(const CGUIStreamingException& rkException);
    CGUIStreamingControlException(const CGUIStreamingControlException& rkOther);
    CGUIStreamingControlException& operator=(const CGUIStreamingControlException& rkOther) = default;
    virtual ~CGUIStreamingControlException();

    void SetGUIObject(CGUIObject* pkObject) { m_pkObject = pkObject; }
    CGUIObject* GetGUIObject() const { return m_pkObject; }

private:
    CGUIObject* m_pkObject;
};

#endif // GUI_STREAMING_CONTROL_EXCEPTION_H
