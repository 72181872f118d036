#ifndef GUI_VIDEO_DATA_H
#define GUI_VIDEO_DATA_H

/// One video held in memory: the whole file, the frame size and rate, and
/// where each compressed frame lies in the file.
///
/// The file's bytes are either owned (freed with the object) or used in
/// place (a file of a resource archive): in-place bytes must outlive this
/// object. Every frame entry lies inside the data: the decoder that fills
/// the table checks each one against the data length.
class CGUIVideoData
{
public:
    /// Where one compressed frame lies in the data; {0, 0} for a frame the
    /// file does not contain.
    struct Frames_t
    {
        unsigned int Offset;
        unsigned int Size;
    };

    /// Most bytes one decoded frame may take (bytes per pixel x width x
    /// height): the firmware's whole heap is 1 MiB.
#ifdef ONDRIVEL_FIRMWARE
    static constexpr unsigned long long MAX_FRAME_BYTES = 1024ull * 1024ull;
#else
    static constexpr unsigned long long MAX_FRAME_BYTES = 64ull * 1024ull * 1024ull;
#endif

    CGUIVideoData();
    ~CGUIVideoData();

    void SetWidth(const unsigned int& uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(const unsigned int& uiHeight) { m_uiHeight = uiHeight; }
    void SetBytesPerPixel(const unsigned char& ubBPP) { m_ubBPP = ubBPP; }
    /// Stores the pointer; whether it is freed with this object is set by
    /// SetDeleteDataOnDestruction.
    void SetData(unsigned char* pubData) { m_pubData = pubData; }
    void SetDataLength(const unsigned int& uiLength) { m_uiDataLength = uiLength; }
    void SetMicroSecondsPerFrame(const unsigned int& uiMicroSeconds) { m_uiMicroSecondsPerFrame = uiMicroSeconds; }
    void SetDeleteDataOnDestruction(bool bDelete) { m_bDeleteData = bDelete; }

    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    unsigned char GetBytePerPixel() const { return m_ubBPP; }
    unsigned char* GetData() const { return m_pubData; }
    unsigned int GetDataLength() const { return m_uiDataLength; }
    unsigned int GetNumberOfFrames() const { return m_uiNumberOfFrames; }
    unsigned int GetMicroSecondsPerFrame() const { return m_uiMicroSecondsPerFrame; }
    unsigned int GetCurrentFrame() const { return m_uiCurrentFrame; }

    /// Replaces the frame table by one of uiCount entries, each {0, 0}.
    /// False (no table, no frames) when it cannot be allocated.
    bool SetNumberOfFrames(const unsigned int& uiCount);
    /// Ignored for an index not below the number of frames.
    void SetFrameOffset(const unsigned int& uiIndex, const unsigned int& uiOffset, const unsigned int& uiSize);
    /// Ignored for an index not below the number of frames.
    void SetCurrentFrame(const unsigned int& uiIndex);
    /// The current frame's entry; 0 and 0 without a frame table.
    void GetFrameData(unsigned int& ruiOffset, unsigned int& ruiSize) const;
    /// The entry of frame uiIndex; {0, 0} outside the table.
    Frames_t GetFrame(const unsigned int& uiIndex) const;

    /// Frees owned data (data used in place is left alone) and clears the
    /// pointer and the length.
    void DeleteData();

private:
    CGUIVideoData(const CGUIVideoData&);
    CGUIVideoData& operator=(const CGUIVideoData&);

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned char m_ubBPP;
    unsigned int m_uiDataLength;
    unsigned int m_uiNumberOfFrames;
    unsigned int m_uiMicroSecondsPerFrame;
    unsigned int m_uiCurrentFrame;
    Frames_t* m_pkFrameOffsets;
    unsigned char* m_pubData;
    bool m_bDeleteData;
};

#endif // GUI_VIDEO_DATA_H
