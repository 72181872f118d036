/*
 * Converts each trace message to an allocated UTF-8 copy, prints it and frees it.
 */
#include "StdOutTrace.h"

#include "Zov_Platform.h"

void CGUITrace::CStdOutTrace::OnNotification(const Zov_String& kMessage)
{
    unsigned char* pubText = kMessage.ToUTF8_Alloc();
    if (pubText != nullptr)
    {
        Zov_PlatformStringOut(reinterpret_cast<const char*>(pubText));
        delete[] pubText;
    }
}
