#ifndef GUI_STREAM_FILE_BINDING_H
#define GUI_STREAM_FILE_BINDING_H

// Scopes that bind a stream reader or writer to a file and undo the binding
// on every way out, exceptions included, so that no reader or writer keeps
// a file that its owner closes or deletes.

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

class Zov_File;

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

/// A file opened through the resource file handler and bound to the reader;
/// at the end of the scope the reader lets go of it and the file goes back
/// to the handler.
class CGUIResourceFileReading
{
public:
    /// Binds pkFile (opened by rkFiles, may be null) to the reader.
    CGUIResourceFileReading(CGUIStreamReader& rkReader, CGUIResourceFileHandler& rkFiles, Zov_File* pkFile)
        : m_rkReader(rkReader), m_rkFiles(rkFiles), m_pkFile(pkFile)
    {
        if (m_pkFile != nullptr)
        {
            m_rkReader.SetStreamingFile(m_pkFile);
        }
    }
    ~CGUIResourceFileReading()
    {
        if (m_pkFile != nullptr)
        {
            m_rkReader.ResetStreamingFile();
            m_rkFiles.Close(m_pkFile);
        }
    }
    Zov_File* File() const { return m_pkFile; }

private:
    CGUIResourceFileReading(const CGUIResourceFileReading&);
    CGUIResourceFileReading& operator=(const CGUIResourceFileReading&);
    CGUIStreamReader& m_rkReader;
    CGUIResourceFileHandler& m_rkFiles;
    Zov_File* m_pkFile;
};

#endif // GUI_STREAM_FILE_BINDING_H
