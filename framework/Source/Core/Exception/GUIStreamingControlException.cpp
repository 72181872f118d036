/*
 * Builds and copies streaming exceptions that also carry a pointer to the object being read when
 * the failure happened. The pointer is only passed along and cleared, never deleted, so the
 * catcher stays responsible for the object.
 */
#include "GUIStreamingControlException.h"

CGUIStreamingControlException::CGUIStreamingControlException(const Zov_String& kStreamingFilePath,
                                                             unsigned int uiLineNo,
                                                             const Zov_String& kExpectedTag,
                                                             const Zov_String& kActualTag,
                                                             CGUIObject* pkObject)
    : CGUIStreamingException(kStreamingFilePath, uiLineNo, kExpectedTag, kActualTag),
      m_pkObject(pkObject)
{
}

// Keeps the file, line and tags of the plain exception; the object stays null until SetGUIObject
// supplies one.
CGUIStreamingControlException::CGUIStreamingControlException(const CGUIStreamingException& rkException)
    : CGUIStreamingException(rkException),
      m_pkObject(nullptr)
{
}

// A copy shares the same object pointer, so ownership still lies with whoever finally catches the
// exception.
CGUIStreamingControlException::CGUIStreamingControlException(const CGUIStreamingControlException& rkOther)
    : CGUIStreamingException(rkOther),
      m_pkObject(rkOther.m_pkObject)
{
}

CGUIStreamingControlException::~CGUIStreamingControlException()
{
    // The object belongs to whoever caught the exception.
    m_pkObject = nullptr;
}
