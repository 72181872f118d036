#ifndef GUI_LOAD_ANIMATIONS_CMD_H
#define GUI_LOAD_ANIMATIONS_CMD_H

#include "GUICommand.h"
#include "Zov_String.h"

/// Loads an animations file into the animation handler and can remove every
/// animation and animation chain.
///
/// The removal comes after the loading, so with the flag set (the default)
/// the animations just loaded go as well: the flag empties the handler.
class CGUILoadAnimationsCmd : public CGUICommand
{
public:
    static constexpr unsigned int LOADANIMATIONSCMD_CLASSVERSION = 1;
    static constexpr const char* XMLTAG_ANIMATIONSFILENAME = "AnimationsFileName";
    static constexpr const char* XMLTAG_DELETEEXISTINGANIMATIONS = "DeleteExistingAnimations";

    /// No file, removal on.
    CGUILoadAnimationsCmd();
    CGUILoadAnimationsCmd(const Zov_String& rkFileName, bool bDeleteExistingAnimations);

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// Loads the file (when one is named and it stays inside the resource
    /// folder), then removes every chain and animation when asked.
    virtual void Do();

    const Zov_String& GetFileName() const { return m_kFileName; }
    bool GetDeleteExistingAnimations() const { return m_bDeleteExistingAnimations; }

private:
    Zov_String m_kFileName;
    bool m_bDeleteExistingAnimations;
};

#endif // GUI_LOAD_ANIMATIONS_CMD_H
