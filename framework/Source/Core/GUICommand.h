#ifndef GUI_COMMAND_H
#define GUI_COMMAND_H

#include "GUIStreamableObject.h"
#include "SmartPtr.h"
#include "Zov_TListDoubleLinked.h"

class CGUICommand;

/// Commands travel as shared pointers: every queue entry and every
/// additional-command entry holds one reference.
typedef NSmartPtr::SharedPtr<CGUICommand> CGUICommandPtr;

/// Class IDs of streamed commands; the enumerators come with the standard
/// factory, the fixed 32-bit representation is all the base needs.
enum CommandClassID_t : int;

/// Orders command pointers by priority for the queue sort: a set command
/// is greater than none, otherwise the greater m_uiPriority is greater.
/// (Equality of two pointers stays the shared pointer's own identity test,
/// which list searches rely on; priority equality is SamePriority.)
bool operator>(const CGUICommandPtr& rkLeft, const CGUICommandPtr& rkRight);
/// True when both are null, or both are set and have the same priority.
bool SamePriority(const CGUICommandPtr& rkLeft, const CGUICommandPtr& rkRight);

/// Base of every command: a small streamable object that does one thing
/// when the command handler runs it (Do) in the main loop's command phase,
/// once its delay has passed, in order of priority (smaller first). A
/// command that finished runs its additional commands after it.
class CGUICommand : public CGUIStreamableObject, public NSmartPtr::RefCounted
{
public:
    static constexpr const char* XMLTAG_COMMANDCLASSID = "CommandClassID";
    static constexpr const char* XMLTAG_ADDITIONALCMDCOUNT = "AdditionalCmdCount";
    static constexpr const char* XMLTAG_REMOVE_AFTER_EXECUTION = "RemoveAfterExecution";
    static constexpr unsigned int GUICOMMAND_CLASS_VERSION = 1;
    static constexpr unsigned int GUICOMMAND_CLASS_MINVERSION = 0;

    /// How deeply chains of finished additional commands may nest inside one
    /// command phase. Each level costs stack in the GUI task, and a chain
    /// that contains itself would otherwise never end.
    static constexpr unsigned int MAX_ADDITIONAL_CMD_DEPTH = 32;

    /// One additional command and whether it is dropped after one run.
    struct AdditionalCmd_t
    {
        AdditionalCmd_t() : m_pkCmd(), m_bExecOneTime(false) {}
        AdditionalCmd_t(const CGUICommandPtr& pkCmd, bool bExecOneTime) : m_pkCmd(pkCmd), m_bExecOneTime(bExecOneTime)
        {
        }
        CGUICommandPtr m_pkCmd;
        bool m_bExecOneTime;
    };
    typedef Zov_TListDoubleLinked<AdditionalCmd_t> AdditionalCmdList;

    CGUICommand(unsigned int uiPriority, unsigned int uiTimeUntilFirstExecution, bool bFinished);
    /// Releases every additional-command entry.
    virtual ~CGUICommand();

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// The command's work; always runs in the GUI thread.
    virtual void Do() = 0;

    bool IsFinished() const { return m_bIsFinished; }
    void SetToBeFinished(bool bIsFinished) { m_bIsFinished = bIsFinished; }

    unsigned int GetTimeUntilNextExecution() const { return m_uiTimeUntilNextExecution; }
    /// Changes the delay through the command handler (under its lock, which
    /// marks its queues for sorting); an unchanged value does nothing.
    void SetTimeUntilNextExecution(unsigned int uiTime);

    unsigned int GetPriority() const { return m_uiPriority; }
    /// Changes the priority through the command handler, like the delay.
    void SetPriority(unsigned int uiPriority);

    /// Appends an additional command (a null one is stored too and skipped
    /// when run).
    void AddAdditionalCmd(CGUICommandPtr pkCmd, bool bOneTime);
    /// Removes every entry holding this command.
    void RemoveAdditionalCmd(CGUICommandPtr pkCmd);
    void RemoveAllAdditionalCmds();
    unsigned int GetNumberOfAdditionalCmds() const;
    /// The command of the entry at uiIndex; none for an index out of range.
    CGUICommandPtr GetAdditionalCmd(const unsigned int& uiIndex) const;

    /// Runs the additional commands in order: each one's Do directly; a
    /// finished one runs its own additional commands, an unfinished one is
    /// handed to the command handler for later phases. One-time entries are
    /// dropped after their run. Exceptions pass on to the caller. Chains
    /// nested deeper than MAX_ADDITIONAL_CMD_DEPTH are cut off with an error
    /// line.
    void ExecuteAdditionalCmds();

protected:
    bool m_bIsFinished;
    unsigned int m_uiTimeUntilNextExecution;
    unsigned int m_uiPriority;
    AdditionalCmdList m_kAdditionalCmds;

private:
    friend class CGUICommandHandler;

    CGUICommand(const CGUICommand&);
    CGUICommand& operator=(const CGUICommand&);

    /// Nesting level of running ExecuteAdditionalCmds calls (GUI thread only).
    static unsigned int ms_uiAdditionalCmdDepth;

    /// The handler's last command phase that counted this command's delay
    /// down: a command queued several times waits its delay once, not once
    /// per queue entry.
    unsigned int m_uiCountedInPhase;
};

#endif // GUI_COMMAND_H
