// Helpers for tests of controls: an observer that captures what a control
// notifies, a command that counts its runs, data-pool entries built by the
// test, a text table in two languages, and the visual states set through
// the event handler.
//
// Deletion while notifying: a control that notifies observers or the data
// pool, or runs a command synchronously, may be deleted by the party it
// notifies, and so may its dialog. After such a notification it touches
// nothing of itself unless a CGUILifeWatch says it is still alive, up the
// whole call chain; make the notification the last step where you can.
// GUIDeletionWhileNotifying.h has the pieces to test it, and a new class of
// the standard factory gets a row in test_deletion_while_notifying.cpp.
#ifndef ONDRIVEL_TEST_GUI_CONTROL_TEST_HELPERS_H
#define ONDRIVEL_TEST_GUI_CONTROL_TEST_HELPERS_H

#include <string>
#include <utility>
#include <vector>

#include "GUICommand.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIObject.h"
#include "GUIObserver.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"

#include "MemoryFileSys.h"
#include "ZovStringText.h"

namespace TestSupport
{

/// Records every notification it receives, in order: value notifications
/// with value, sender and cell, object notifications with their sender, and
/// plain and text ones. Register it with AddValueObserver or any subject.
class CNotificationCapture : public CGUIObserver
{
public:
    struct Value_t
    {
        CGUIValue kValue;
        const CGUIObject* pkSender;
        unsigned int uiX;
        unsigned int uiY;
    };

    void OnNotification() override { ++m_uiPlain; }
    void OnNotification(const Zov_String& kText) override { m_kTexts.push_back(ToStd(kText)); }
    void OnNotification(const CGUIObject* pkSender) override { m_kObjects.push_back(pkSender); }
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSender, unsigned int uiX,
                        unsigned int uiY) override
    {
        m_kValues.push_back({kValue, pkSender, uiX, uiY});
    }

    /// The values as text, each "value@x,y" (e.g. "42@0,0").
    std::vector<std::string> ValueTexts() const
    {
        std::vector<std::string> kResult;
        for (const Value_t& rkValue : m_kValues)
        {
            kResult.push_back(ToStd(rkValue.kValue.ToString()) + "@" + std::to_string(rkValue.uiX) + "," +
                              std::to_string(rkValue.uiY));
        }
        return kResult;
    }
    /// Forgets everything received.
    void Clear()
    {
        m_kValues.clear();
        m_kObjects.clear();
        m_kTexts.clear();
        m_uiPlain = 0;
    }

    std::vector<Value_t> m_kValues;
    std::vector<const CGUIObject*> m_kObjects;
    std::vector<std::string> m_kTexts;
    unsigned int m_uiPlain = 0;
};

/// A command that counts its runs (Do) and how many of its kind are alive;
/// streamable under class ID CLASS_ID with one field, "Tag", so that owners'
/// streams can carry it (add CKitFactory to load it).
class CCountingCommand : public CGUICommand
{
public:
    static constexpr int CLASS_ID = 9001;

    explicit CCountingCommand(int iTag = 0) : CGUICommand(0, 0, true), m_iTag(iTag)
    {
        SetXMLTag("CountingCommand");
        ++ms_iAlive;
    }
    ~CCountingCommand() override { --ms_iAlive; }
    void Do() override { ++m_uiDone; }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CLASS_ID, 1);
        CGUICommand::WriteToStream(false);
        CGUIStreamWriter::GetInstance().WriteInt(m_iTag, "Tag");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUICommand::ReadFromStream();
        m_iTag = CGUIStreamReader::GetInstance().ReadInt("Tag");
    }

    /// A new command in the shared pointer its owners hold.
    static NSmartPtr::SharedPtr<CCountingCommand> Make(int iTag = 0)
    {
        return NSmartPtr::SharedPtr<CCountingCommand>(new CCountingCommand(iTag));
    }

    unsigned int m_uiDone = 0;
    int m_iTag;
    /// Commands of this class alive now (inline: one count per program).
    static inline int ms_iAlive = 0;
};

/// Creates the kit's streamable classes by their IDs (the counting
/// command). Install() adds one to the factory manager, which owns it.
class CKitFactory : public CGUIFactory
{
public:
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        return static_cast<int>(eID) == CCountingCommand::CLASS_ID ? new CCountingCommand() : nullptr;
    }
    static void Install()
    {
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CKitFactory(), true);
    }
};

/// A data-pool entry built by the test, for a control's SetValue: uiColumns
/// x uiRows cells, each set with Cell (x is the column, y the row).
class CTestDataPoolEntry : public CDataPoolEntry
{
public:
    explicit CTestDataPoolEntry(unsigned int uiColumns = 1, unsigned int uiRows = 1)
    {
        SetQuantity(uiColumns, uiRows, false);
    }
    /// One cell holding the value.
    explicit CTestDataPoolEntry(const CGUIValue& kValue) : CDataPoolEntry(kValue) {}
    /// One row holding the values in order.
    explicit CTestDataPoolEntry(const std::vector<CGUIValue>& kRow)
    {
        SetQuantity(static_cast<unsigned int>(kRow.size()), 1, false);
        for (unsigned int x = 0; x < kRow.size(); ++x) Cell(x, 0, kRow[x]);
    }
    /// Sets the cell (x, y); ignored outside the matrix.
    CTestDataPoolEntry& Cell(unsigned int uiX, unsigned int uiY, const CGUIValue& kValue)
    {
        if (uiX < m_uiMaxX && uiY < m_uiMaxY) m_kValue[uiX + uiY * m_uiMaxX] = kValue;
        return *this;
    }
};

/// Texts in two languages served from memory: language 0 and language 1
/// each a file of lines (text ID 1 is the first line). Use(n) loads one as
/// the application does, which tells the localisation handler's observers.
/// The localisation handler is made fresh at the start and removed at the end.
class CTextTable
{
public:
    CTextTable(CMemoryFileSys& rkFiles, const std::vector<std::string>& kFirst,
               const std::vector<std::string>& kSecond)
    {
        CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
        const std::vector<std::string>* apkLanguages[2] = {&kFirst, &kSecond};
        for (unsigned int i = 0; i < 2; ++i)
        {
            std::string kFile = "\xEF\xBB\xBF";
            for (const std::string& rkLine : *apkLanguages[i]) kFile += rkLine + "\r\n";
            rkFiles.m_kFiles[Path(i)] = CMemoryFileSys::Bytes(kFile.begin(), kFile.end());
        }
        Use(0);
    }
    ~CTextTable() { CGUIComponentManager::GetInstance().DeleteLocalisationHandler(); }

    /// Switches to language 0 or 1.
    void Use(unsigned int uiLanguage)
    {
        Handler().LoadLocalisationFile(FromUTF8(Path(uiLanguage).c_str()));
    }
    /// The text ID of the line (1 for the first).
    static TextResource_t ID(int iLine) { return static_cast<TextResource_t>(iLine); }
    /// The current text of the ID.
    std::string Text(int iLine) const
    {
        const Zov_String* pkText = Handler().GetText(ID(iLine));
        return pkText ? ToStd(*pkText) : std::string();
    }
    static CGUILocalisationHandler& Handler()
    {
        return CGUIComponentManager::GetInstance().GetLocalisationHandler();
    }
    /// The file of a language: "texts_<n>.lng".
    static std::string Path(unsigned int uiLanguage) { return "texts_" + std::to_string(uiLanguage) + ".lng"; }

private:
    CTextTable(const CTextTable&) = delete;
    CTextTable& operator=(const CTextTable&) = delete;
};

/// Makes the object pressed, highlighted and focussed (each flag true) or
/// not (false) through the event handler, whose objects the controls ask;
/// an object that cannot be highlighted or focussed stays so.
inline void SetVisualState(CGUIObject* pkObject, bool bPressed, bool bHighlighted, bool bFocussed)
{
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    rkHandler.SetPressedObject(bPressed ? pkObject : nullptr, true);
    rkHandler.SetHighlightedObject(bHighlighted ? pkObject : nullptr);
    rkHandler.SetFocussedObject(bFocussed ? pkObject : nullptr);
}

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_CONTROL_TEST_HELPERS_H
