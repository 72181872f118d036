#ifndef GUI_STREAM_FILE_BINDING_H
#define GUI_STREAM_FILE_BINDING_H

// Scopes that bind a stream reader or writer to a file and undo the binding
// on every way out, exceptions included, so that no reader or writer keeps
// a file that its owner closes or deletes.

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "Zov_File.h"

/// Passes everything on to the file it wraps and notes any write that did
/// not store all its bytes: the stream writers do not look at what a write
/// returns, and a file's error code alone cannot tell a full file from one
/// that was filled exactly.
class CGUIWriteCheckedFile : public Zov_File
{
public:
    explicit CGUIWriteCheckedFile(Zov_File& rkFile) : m_rkFile(rkFile), m_bShortWrite(false)
    {
        m_uiStatus = rkFile.GetStatus();
    }
    Zov_UInt Read8(unsigned char* pubBuffer, Zov_UInt uiCount) override { return m_rkFile.Read8(pubBuffer, uiCount); }
    Zov_UInt Read16(unsigned short* puiBuffer, Zov_UInt uiCount) override
    {
        return m_rkFile.Read16(puiBuffer, uiCount);
    }
    Zov_UInt Read32(unsigned int* puiBuffer, Zov_UInt uiCount) override { return m_rkFile.Read32(puiBuffer, uiCount); }
    Zov_UInt Write8(const unsigned char* pubBuffer, Zov_UInt uiCount) override
    {
        return Checked(m_rkFile.Write8(pubBuffer, uiCount), uiCount);
    }
    Zov_UInt Write16(const unsigned short* puiBuffer, Zov_UInt uiCount) override
    {
        return Checked(m_rkFile.Write16(puiBuffer, uiCount), uiCount * 2ull);
    }
    Zov_UInt Write32(const unsigned int* puiBuffer, Zov_UInt uiCount) override
    {
        return Checked(m_rkFile.Write32(puiBuffer, uiCount), uiCount * 4ull);
    }
    bool Seek(Zov_UInt uiPosition, Zov_UInt uiOrigin) override { return m_rkFile.Seek(uiPosition, uiOrigin); }
    bool Reset() override { return m_rkFile.Reset(); }
    Zov_UInt GetFilesize() override { return m_rkFile.GetFilesize(); }
    Zov_UInt GetRemainingBytes() override { return m_rkFile.GetRemainingBytes(); }
    Zov_UInt GetPosition() override { return m_rkFile.GetPosition(); }
    bool ShortWrite() const { return m_bShortWrite; }

private:
    CGUIWriteCheckedFile(const CGUIWriteCheckedFile&);
    CGUIWriteCheckedFile& operator=(const CGUIWriteCheckedFile&);

    Zov_UInt Checked(Zov_UInt uiWritten, unsigned long long ullWanted)
    {
        if (uiWritten != ullWanted)
        {
            m_bShortWrite = true;
        }
        return uiWritten;
    }

    Zov_File& m_rkFile;
    bool m_bShortWrite;
};

/// Binds the writer to a file for one scope.
class CGUIWriterBinding
{
public:
    CGUIWriterBinding(CGUIStreamWriter& rkWriter, Zov_File* pkFile) : m_rkWriter(rkWriter)
    {
        m_rkWriter.SetStreamingFile(pkFile);
    }
    ~CGUIWriterBinding() { m_rkWriter.SetStreamingFile(nullptr); }

private:
    CGUIWriterBinding(const CGUIWriterBinding&);
    CGUIWriterBinding& operator=(const CGUIWriterBinding&);
    CGUIStreamWriter& m_rkWriter;
};

/// A file of the resource file handler (may be null), given back to the
/// handler at the end of the scope.
class CGUIResourceFileScope
{
public:
    CGUIResourceFileScope(CGUIResourceFileHandler& rkFiles, Zov_File* pkFile) : m_rkFiles(rkFiles), m_pkFile(pkFile)
    {
    }
    ~CGUIResourceFileScope()
    {
        if (m_pkFile != nullptr)
        {
            m_rkFiles.Close(m_pkFile);
        }
    }
    Zov_File* File() const { return m_pkFile; }

private:
    CGUIResourceFileScope(const CGUIResourceFileScope&);
    CGUIResourceFileScope& operator=(const CGUIResourceFileScope&);
    CGUIResourceFileHandler& m_rkFiles;
    Zov_File* m_pkFile;
};

/// A file of the resource file handler bound to the reader; at the end of
/// the scope the reader lets go of it and the file goes back to the handler.
class CGUIResourceFileReading
{
public:
    /// Binds pkFile (opened by rkFiles, may be null) to the reader.
    CGUIResourceFileReading(CGUIStreamReader& rkReader, CGUIResourceFileHandler& rkFiles, Zov_File* pkFile)
        : m_kFile(rkFiles, pkFile), m_rkReader(rkReader)
    {
        if (pkFile != nullptr)
        {
            m_rkReader.SetStreamingFile(pkFile);
        }
    }
    ~CGUIResourceFileReading()
    {
        if (m_kFile.File() != nullptr)
        {
            m_rkReader.ResetStreamingFile();
        }
    }
    Zov_File* File() const { return m_kFile.File(); }

private:
    CGUIResourceFileReading(const CGUIResourceFileReading&);
    CGUIResourceFileReading& operator=(const CGUIResourceFileReading&);
    CGUIResourceFileScope m_kFile; ///< closed after the reader let go
    CGUIStreamReader& m_rkReader;
};

#endif // GUI_STREAM_FILE_BINDING_H
