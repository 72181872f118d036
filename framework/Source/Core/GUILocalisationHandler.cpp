/*
 * Keeps the GUI's texts in a table indexed by text ID and serves them through a handler registered
 * with the component manager. Each table slot spans three parallel arrays: the text, optional
 * numbered fragments and a cached formatted copy, and SetNOFLocalisationTexts resizes all three
 * together, freeing what falls off the end. A language file is read whole, split into one text per
 * line and committed into slots from 1 upward only after reading succeeded; writing produces the
 * same line layout. The handler forwards each call to its table, answers without effect when it
 * has none, and notifies observers after a load or on request.
 */
#include "GUILocalisationHandler.h"

#include <memory>
#include <new>
#include <vector>

#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamFileBinding.h"
#include "GUITrace.h"
#include "StringOperations.h"
#include "Zov_File.h"

const Zov_String CGUILocalisationTable::ms_kDummyTextStr;

namespace
{
/// The table grows by this many slots at a time.
const unsigned int cuiTextGrowth = 10;

const unsigned char cubLineFeed = 0x0A;
const unsigned char cubCarriageReturn = 0x0D;
const unsigned char caubByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

Zov_String LoadText(const char* pcMessage)
{
    return Zov_String("CGUILocalisationTable::LoadLocalisationFile: ") + pcMessage;
}

Zov_String EscapedLineBreak()
{
    return Zov_String("\\n");
}

Zov_String LineFeed()
{
    return Zov_String("\n");
}

// Deletes each fragment string, then the array; entries never set are null, which delete accepts.
void DeleteFragmentArray(Zov_TArray<Zov_String*>* pkFragments)
{
    if (pkFragments == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < pkFragments->GetQuantity(); ++i)
    {
        delete (*pkFragments)[i];
    }
    delete pkFragments;
}
} // namespace

// --- the table -----------------------------------------------------------------------

CGUILocalisationTable::CGUILocalisationTable() : m_uiNOFReadTexts(0)
{
    // A new table has one slot per built-in text resource, all null except DUMMY_TEXT.
    SetNOFLocalisationTexts(cuiNOFTextResources);
    SetText(DUMMY_TEXT, ms_kDummyTextStr);
}

CGUILocalisationTable::~CGUILocalisationTable()
{
    DeleteLocalisationTable();
}

void CGUILocalisationTable::DeleteLocalisationTable()
{
    SetNOFLocalisationTexts(0);
}

bool CGUILocalisationTable::SetNOFLocalisationTexts(unsigned int uiNOFTexts)
{
    // Only a shrink runs this loop: slots at uiNOFTexts and above lose their text, fragments and
    // cached copy, so 0 frees everything.
    for (unsigned int i = uiNOFTexts; i < m_apLocalisationText.GetQuantity(); ++i)
    {
        delete m_apLocalisationText[i];
        m_apLocalisationText[i] = nullptr;
        DeleteTextFragments(i);
        delete m_apLocalCopies[i];
        m_apLocalCopies[i] = nullptr;
    }
    // New slots come value-initialised (null); the three arrays grow
    // together, each before anything of the next changes.
    m_apLocalisationText.SetQuantity(uiNOFTexts, true);
    m_apTextFragments.SetQuantity(uiNOFTexts, true);
    m_apLocalCopies.SetQuantity(uiNOFTexts, true);
    return true;
}

// Only a line feed ends a line. It is zeroed, and a carriage return right before it, never before
// pubStart, is zeroed too so it stays out of the text. Example: bytes 'A', CR, LF with pubData at
// the LF become 'A', 0, 0 and give LINE_END_CRLF.
CGUILocalisationTable::LineEndType_t CGUILocalisationTable::HandleEOL(unsigned char* pubData,
                                                                      const unsigned char* pubStart) const
{
    if (*pubData != cubLineFeed)
    {
        return LINE_END_NONE;
    }
    *pubData = 0;
    if (pubData > pubStart && pubData[-1] == cubCarriageReturn)
    {
        pubData[-1] = 0;
        return LINE_END_CRLF;
    }
    return LINE_END_CR;
}

// Returns the bytes consumed including the line end, so the caller steps to the next line.
// Example: "Hi" CR LF "Yo" CR LF gives "Hi" and 4 first. Without a line feed in range, kText stays
// unchanged and all of uiLength counts as used.
unsigned int CGUILocalisationTable::ReadLine(unsigned char* pubData, unsigned int uiLength, Zov_String& kText)
{
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (HandleEOL(pubData + i, pubData) != LINE_END_NONE)
        {
            // The line end's bytes are 0 now, so the text ends before them.
            kText.FromUTF8(pubData);
            return i + 1;
        }
    }
    return uiLength;
}

// Turns each two-character sequence backslash-n into a real line feed; WriteLocalisationFile turns
// them back.
void CGUILocalisationTable::HandleLineBreak(Zov_String* pkText) const
{
    if (pkText != nullptr)
    {
        StringOperations::ReplaceAll(*pkText, EscapedLineBreak(), LineFeed());
    }
}

void CGUILocalisationTable::LoadLocalisationFile(const Zov_String& kPath)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    CGUIResourceFileScope kFile(rkFiles, rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_OFF));
    Zov_File* pkFile = kFile.File();

    // The whole file is read before anything changes, so a file that cannot
    // be read leaves the current language in place.
    const Zov_UInt uiSize = (pkFile != nullptr && pkFile->IsOpen()) ? pkFile->GetFilesize() : 0;
    std::unique_ptr<unsigned char[]> aubData;
    Zov_UInt uiRead = 0;
    if (pkFile != nullptr && pkFile->IsOpen() && pkFile->GetError() != ERR_NOTOPEN)
    {
        // The buffer holds two extra bytes for an appended line end; this check keeps uiSize + 2
        // from wrapping.
        if (uiSize > 0xFFFFFFFFu - 2u)
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), LoadText("Failed to allocate memory for file '") + kPath + "'.\n");
        }
        // With nothrow a failed allocation gives null and is reported with the file name instead
        // of as bad_alloc.
        aubData.reset(new (std::nothrow) unsigned char[uiSize + 2u]);
        if (!aubData)
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), LoadText("Failed to allocate memory for file '") + kPath + "'.\n");
        }
        pkFile->Reset();
        uiRead = uiSize != 0 ? pkFile->Read8(aubData.get(), uiSize) : 0;
    }
    // An unopened file, a failed allocation and a short read all end here; the handler catches the
    // exception.
    if (!aubData || uiRead != uiSize)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), LoadText("Could not open language file: '") +
                                                    rkFiles.GetResourcePathPrefix() + kPath + "'.\n");
    }

    // A last line without line end gets one.
    unsigned int uiLength = uiSize;
    // An empty file becomes CR LF alone and so yields one empty text.
    if (uiSize == 0 || aubData[uiSize - 1] != cubLineFeed)
    {
        aubData[uiLength++] = cubCarriageReturn;
        aubData[uiLength++] = cubLineFeed;
    }
    unsigned char* pubData = aubData.get();
    // A missing mark is only traced; the bytes are still read as UTF-8 from the start.
    if (uiLength >= 3 && pubData[0] == caubByteOrderMark[0] && pubData[1] == caubByteOrderMark[1] &&
        pubData[2] == caubByteOrderMark[2])
    {
        pubData += 3;
        uiLength -= 3;
    }
    else
    {
        GUILOG(GUI_TRACE_WARNING, LoadText("Language file does not contain a UTF-8 byte-order mark.\n"));
    }

    // Every line becomes a text; each consumes at least one byte, so the
    // number of texts is bounded by the file's size.
    std::vector<std::unique_ptr<Zov_String>> kTexts;
    while (uiLength > 0)
    {
        std::unique_ptr<Zov_String> pkText(new Zov_String());
        const unsigned int uiUsed = ReadLine(pubData, uiLength, *pkText);
        HandleLineBreak(pkText.get());
        kTexts.push_back(std::move(pkText));
        pubData += uiUsed;
        uiLength -= uiUsed;
    }
    aubData.reset();

    // Commit: grow first (which keeps every text), then swap the texts in.
    const unsigned int uiNeeded = static_cast<unsigned int>(kTexts.size()) + 1u;
    unsigned int uiSlots = GetNOFLocalisationTexts();
    while (uiSlots < uiNeeded)
    {
        uiSlots += cuiTextGrowth;
    }
    if (uiSlots != GetNOFLocalisationTexts())
    {
        SetNOFLocalisationTexts(uiSlots);
    }
    // Slots beyond the loaded lines keep their texts, and fragments registered on a replaced slot
    // stay attached to it.
    for (unsigned int i = 0; i < kTexts.size(); ++i)
    {
        delete m_apLocalisationText[i + 1];
        m_apLocalisationText[i + 1] = kTexts[i].release();
    }
    m_uiNOFReadTexts = static_cast<unsigned int>(kTexts.size());
}

bool CGUILocalisationTable::WriteLocalisationFile(const Zov_String& kPath) const
{
    CGUIAutoPtr<Zov_File> kFile(
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kPath, FS_WRITEACCESS));
    if (kFile.get() == nullptr || !kFile->IsOpen())
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUILocalisationTable::WriteLocalisationFile: Could not open file '") +
                                    kPath + "'.\n");
        return false;
    }
    // Slot i becomes line i after the mark, with a null slot written as an empty line, so
    // LoadLocalisationFile puts each text back under the same ID; writing stops at the first short
    // write.
    bool bComplete = kFile->Write8(caubByteOrderMark, 3) == 3;
    for (unsigned int i = 1; bComplete && i < m_apLocalisationText.GetQuantity(); ++i)
    {
        Zov_String kLine;
        if (m_apLocalisationText[i] != nullptr)
        {
            kLine = *m_apLocalisationText[i];
            StringOperations::ReplaceAll(kLine, LineFeed(), EscapedLineBreak());
        }
        kLine += "\r\n";
        // The first ToUTF8 call only measures; one byte more is reserved, and only the count the
        // second call returns is written.
        std::vector<unsigned char> aubLine(kLine.ToUTF8(nullptr) + 1u);
        const Zov_UInt uiBytes = kLine.ToUTF8(aubLine.data());
        bComplete = kFile->Write8(aubLine.data(), uiBytes) == uiBytes;
    }
    if (!bComplete)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUILocalisationTable::WriteLocalisationFile: Could not write file '") +
                                    kPath + "'.\n");
    }
    return bComplete;
}

// The caller owns the result. Fragment i replaces only the first "{i+1}", in fragment order, and
// an unset fragment leaves its placeholder. Example: "Hi {1}, {2}" with fragments "Ann" and unset
// gives "Hi Ann, {2}".
Zov_String* CGUILocalisationTable::FormatText(const unsigned int& uiIndex) const
{
    Zov_String* pkResult =
        new Zov_String(m_apLocalisationText[uiIndex] != nullptr ? *m_apLocalisationText[uiIndex] : Zov_String());
    const Zov_TArray<Zov_String*>* pkFragments = m_apTextFragments[uiIndex];
    for (unsigned int i = 0; pkFragments != nullptr && i < pkFragments->GetQuantity(); ++i)
    {
        const Zov_String* pkFragment = (*pkFragments)[i];
        if (pkFragment == nullptr)
        {
            continue;
        }
        const Zov_String kPlaceholder = Zov_String("{") + Zov_String(i + 1u) + "}";
        const Zov_UInt uiPos = pkResult->Find(kPlaceholder);
        if (uiPos != Zov_String::npos)
        {
            StringOperations::ReplaceCharacters(*pkResult, uiPos, kPlaceholder.GetLength(), *pkFragment);
        }
    }
    return pkResult;
}

const Zov_String* CGUILocalisationTable::GetText(const TextResource_t& eID) const
{
    if (!IsValidID(eID))
    {
        return nullptr;
    }
    const unsigned int uiIndex = static_cast<unsigned int>(eID);
    // A formatted text is rebuilt on every call and kept as the slot's cached copy, so the pointer
    // the previous call returned for this ID is freed here.
    if (m_apTextFragments[uiIndex] != nullptr)
    {
        Zov_String* pkFormatted = FormatText(uiIndex);
        delete m_apLocalCopies[uiIndex];
        m_apLocalCopies[uiIndex] = pkFormatted;
        return pkFormatted;
    }
    // Null for a valid slot that holds no text.
    return m_apLocalisationText[uiIndex];
}

void CGUILocalisationTable::SetText(TextResource_t eID, const Zov_String& kText)
{
    if (!IsValidID(eID))
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), Zov_String("CGUILocalisationTable::SetText: Invalid text ID ") +
                                                    Zov_String(static_cast<int>(eID)) + ".\n");
    }
    Zov_String*& rpkText = m_apLocalisationText[static_cast<unsigned int>(eID)];
    // An equal text keeps its string, so pointers handed out earlier stay valid.
    if (rpkText != nullptr && *rpkText == kText)
    {
        return;
    }
    // The copy is made before the old string is freed, so a kText that refers to the stored text
    // is still intact when copied.
    Zov_String* pkNew = new Zov_String(kText);
    HandleLineBreak(pkNew);
    delete rpkText;
    rpkText = pkNew;
}

TextResource_t CGUILocalisationTable::AddDynamicText(const Zov_String& kText)
{
    // Dynamic IDs start after the built-in resources, and the first slot without text is reused.
    // When none is free the table grows by cuiTextGrowth and uiIndex, equal to the old count,
    // names the first new slot.
    unsigned int uiIndex = cuiNOFTextResources;
    while (uiIndex < GetNOFLocalisationTexts() && m_apLocalisationText[uiIndex] != nullptr)
    {
        ++uiIndex;
    }
    if (uiIndex >= GetNOFLocalisationTexts())
    {
        SetNOFLocalisationTexts(GetNOFLocalisationTexts() + cuiTextGrowth);
    }
    const TextResource_t eID = static_cast<TextResource_t>(uiIndex);
    SetText(eID, kText);
    return eID;
}

bool CGUILocalisationTable::FreeDynamicText(const TextResource_t& eID)
{
    // Built-in texts cannot be freed; a freed slot is null and so is picked again by
    // AddDynamicText.
    if (!IsValidID(eID) || static_cast<unsigned int>(eID) < cuiNOFTextResources)
    {
        return false;
    }
    const unsigned int uiIndex = static_cast<unsigned int>(eID);
    delete m_apLocalisationText[uiIndex];
    m_apLocalisationText[uiIndex] = nullptr;
    UnregisterTextFragments(eID);
    return true;
}

bool CGUILocalisationTable::RegisterTextFragments(const TextResource_t& eID, const unsigned int& uiNOFFragments)
{
    // Formatting starts from the text, so only a text can have fragments.
    if (!IsValidID(eID) || m_apLocalisationText[static_cast<unsigned int>(eID)] == nullptr)
    {
        return false;
    }
    // Registering again drops the earlier fragments and the cached formatted copy.
    Zov_TArray<Zov_String*>* pkFragments = new Zov_TArray<Zov_String*>(uiNOFFragments);
    UnregisterTextFragments(eID);
    m_apTextFragments[static_cast<unsigned int>(eID)] = pkFragments;
    return true;
}

void CGUILocalisationTable::UnregisterTextFragments(const TextResource_t& eID)
{
    if (!IsValidID(eID))
    {
        return;
    }
    const unsigned int uiIndex = static_cast<unsigned int>(eID);
    DeleteTextFragments(uiIndex);
    delete m_apLocalCopies[uiIndex];
    m_apLocalCopies[uiIndex] = nullptr;
}

bool CGUILocalisationTable::SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex,
                                            const Zov_String& kFragment)
{
    if (!IsValidID(eID))
    {
        return false;
    }
    Zov_TArray<Zov_String*>* pkFragments = m_apTextFragments[static_cast<unsigned int>(eID)];
    // uiIndex counts from 0 and fills placeholder "{uiIndex + 1}".
    if (pkFragments == nullptr || uiIndex >= pkFragments->GetQuantity())
    {
        return false;
    }
    Zov_String* pkNew = new Zov_String(kFragment);
    delete (*pkFragments)[uiIndex];
    (*pkFragments)[uiIndex] = pkNew;
    return true;
}

void CGUILocalisationTable::DeleteTextFragments(const unsigned int& uiIndex)
{
    if (uiIndex < m_apTextFragments.GetQuantity())
    {
        DeleteFragmentArray(m_apTextFragments[uiIndex]);
        m_apTextFragments[uiIndex] = nullptr;
    }
}

// --- the handler ---------------------------------------------------------------------

void CGUILocalisationHandler::CreateInstance()
{
    // The new handler is held only through the registration its constructor makes; DeleteInstance
    // asks the manager to delete it.
    if (!CGUIComponentManager::GetInstance().HasLocalisationHandler())
    {
        new CGUILocalisationHandler();
    }
}

void CGUILocalisationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
}

CGUILocalisationHandler::CGUILocalisationHandler() : m_pkLocalisationTable(nullptr)
{
    CGUIComponentManager::GetInstance().SetLocalisationHandler(this);
    Init();
}

CGUILocalisationHandler::~CGUILocalisationHandler()
{
    DeInit();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A replaced service must not unregister its successor.
    if (rkManager.HasLocalisationHandler() && &rkManager.GetLocalisationHandler() == this)
    {
        rkManager.SetLocalisationHandler(nullptr);
    }
}

void CGUILocalisationHandler::Init()
{
    // Repeated calls keep the existing table; AddDynamicText calls this to recreate one after
    // DeInit.
    if (m_pkLocalisationTable == nullptr)
    {
        m_pkLocalisationTable = new CGUILocalisationTable();
    }
}

void CGUILocalisationHandler::DeInit()
{
    delete m_pkLocalisationTable;
    m_pkLocalisationTable = nullptr;
}

void CGUILocalisationHandler::LoadLocalisationFile(const Zov_String& kPath)
{
    if (m_pkLocalisationTable == nullptr)
    {
        return;
    }
    try
    {
        Zov_String kName(kPath);
        // Any dot in the path, even one in a directory name, suppresses the added extension; the
        // stored name never includes it.
        if (kPath.Find(Zov_String(".")) == Zov_String::npos)
        {
            kName += ".lng";
        }
        m_pkLocalisationTable->LoadLocalisationFile(kName);
        m_kLocalisationFilename = kPath;
        // Observers hear only of a completed load.
        NotifyObservers();
    }
    catch (...)
    {
        // The table has logged the failure and kept its texts.
    }
}

bool CGUILocalisationHandler::WriteLocalisationFile(const Zov_String& kPath) const
{
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->WriteLocalisationFile(kPath);
}

const Zov_String* CGUILocalisationHandler::GetText(const TextResource_t& eID) const
{
    if (m_pkLocalisationTable == nullptr)
    {
        // Never null: with no table, or no text for the ID, the dummy text is returned.
        return &CGUILocalisationTable::ms_kDummyTextStr;
    }
    const Zov_String* pkText = m_pkLocalisationTable->GetText(eID);
    return pkText != nullptr ? pkText : m_pkLocalisationTable->GetDummyText();
}

bool CGUILocalisationHandler::IsValidID(const TextResource_t& eID) const
{
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->IsValidID(eID);
}

void CGUILocalisationHandler::SetText(TextResource_t eID, const Zov_String& kText, bool bNotify)
{
    if (m_pkLocalisationTable == nullptr)
    {
        return;
    }
    m_pkLocalisationTable->SetText(eID, kText);
    if (bNotify)
    {
        NotifyObservers();
    }
}

TextResource_t CGUILocalisationHandler::AddDynamicText(const Zov_String& kText)
{
    // Unlike the other forwarding calls, this one creates a missing table instead of failing.
    Init();
    return m_pkLocalisationTable->AddDynamicText(kText);
}

bool CGUILocalisationHandler::FreeDynamicText(const TextResource_t& eID)
{
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->FreeDynamicText(eID);
}

bool CGUILocalisationHandler::RegisterTextFragments(const TextResource_t& eID, const unsigned int& uiNOFFragments)
{
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->RegisterTextFragments(eID, uiNOFFragments);
}

void CGUILocalisationHandler::UnregisterTextFragments(const TextResource_t& eID)
{
    if (m_pkLocalisationTable != nullptr)
    {
        m_pkLocalisationTable->UnregisterTextFragments(eID);
    }
}

bool CGUILocalisationHandler::SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex,
                                              const Zov_String& kFragment, const bool& bNotify)
{
    const bool bSet =
        m_pkLocalisationTable != nullptr && m_pkLocalisationTable->SetTextFragment(eID, uiIndex, kFragment);
    // Observers are told only when the fragment was stored.
    if (bSet && bNotify)
    {
        NotifyObservers();
    }
    return bSet;
}

bool CGUILocalisationHandler::SetNOFLocalisationTexts(unsigned int uiNOFTexts)
{
    return m_pkLocalisationTable != nullptr && m_pkLocalisationTable->SetNOFLocalisationTexts(uiNOFTexts);
}

unsigned int CGUILocalisationHandler::GetNOFLocalisationTexts() const
{
    return m_pkLocalisationTable != nullptr ? m_pkLocalisationTable->GetNOFLocalisationTexts() : 0u;
}
