#ifndef GUI_DATA_POOL_FILE_H
#define GUI_DATA_POOL_FILE_H

#include "Zov_String.h"

/// The data pool file: per entry the IDs of the objects bound to it by
/// auto-registration and its initial cells, as a stream of tagged items
/// through the active stream reader or writer (versions 0 to 3 are read,
/// 3 is written).
///
/// Reading checks the whole file before the pool changes: a file that
/// cannot be read leaves the pool as it was. GUI thread only.
class CGUIDataPoolFile
{
public:
    /// The version written.
    static constexpr int DATAPOOL_FILE_VERSION = 3;

    /// Reads the file (the active reader's suffix appended when the resource
    /// manager predicts extensions); true when the whole file was read and
    /// applied, false with a trace line otherwise.
    static bool ReadDataPoolFromFile(const Zov_String& rkPath);
    /// Writes the pool to the file named exactly kPath; any failure is
    /// logged and thrown as CGUIException.
    static void WriteDataPoolToFile(const Zov_String& kPath);

private:
    CGUIDataPoolFile();
};

#endif // GUI_DATA_POOL_FILE_H
