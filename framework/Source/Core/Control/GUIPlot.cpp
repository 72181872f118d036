/*
 * Keeps one ring buffer of float samples per data source, all the same length, drawn as traces
 * over an axis with ticks and labels. AddData stores at a shared write index, and DoAnimate (on a
 * timer) or Refresh moves the shared read and write indexes on. A bit mask records which sources
 * already stored a sample at the write index, so that step keeps those samples instead of
 * overwriting them. UpdateWindow derives from width, x padding and x scaling how many samples are
 * drawn, and it must run again whenever any of those change. The font is held as a resource
 * request that SetFontID and DeInit balance.
 */
#include "GUIPlot.h"

#include <cmath>
#include <new>

#include "GUIComponentManager.h"
#include "GUICopyMembers.h"
#include "GUIFactory.h"
#include "GUIGraphAxis.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// The XML tag and the class name used in warnings and comment tags.
const char* const cpcClass = "GUIPlot";

CGUIResourceManager& Resources()
{
    // The shared resource manager that counts the font requests.
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

bool ValidScalingY(float vScaling)
{
    // DrawData divides every sample by the y scaling, so zero, infinities and NaN are refused.
    return std::isfinite(vScaling) && vScaling != 0.0f;
}
} // namespace

CGUIPlot::CGUIPlot() : CGUIObject()
{
    Init();
}

CGUIPlot::CGUIPlot(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

// Init does not run here: only the axis colour property is registered, so that operator= has a
// property to set, and everything else comes from operator=.
CGUIPlot::CGUIPlot(const CGUIPlot& rkOther) : CGUIObject(rkOther), CGUIColorPropertyObserver()
{
    SetXMLTag(cpcClass);
    AddColorProperty(INDEX_AXISCOLOR, false, m_uiAxisColor, DUMMY_PROPERTY);
    *this = rkOther;
}

CGUIPlot& CGUIPlot::operator=(const CGUIPlot& rkOther)
{
    // Without this check a self-assignment would free its own font and line colours in DeInit
    // before copying them.
    if (this == &rkOther)
    {
        return *this;
    }
    CGUIObject::operator=(rkOther);
    // The copy keeps no samples and does not run the timer.
    DeInit();
    // With no outer entries HasAllBuffers is false, so the next SetNumberOfDataSources or
    // SetBufferSize call makes the buffers even when the count or size is unchanged.
    m_kData.SetQuantity(0, false);
    m_uiSamplesAhead = 0;
    // The ring positions and read length are copied as plain numbers; they only become meaningful
    // once buffers exist.
    CopyMembers(*this, rkOther, &CGUIPlot::m_uiBufferSize, &CGUIPlot::m_uiReadLength, &CGUIPlot::m_uiReadIndex,
                &CGUIPlot::m_uiWriteIndex, &CGUIPlot::m_bAutomaticRefresh, &CGUIPlot::m_uiRefreshInterval,
                &CGUIPlot::m_bRetainValues, &CGUIPlot::m_vScalingX, &CGUIPlot::m_vScalingY, &CGUIPlot::m_vOffset,
                &CGUIPlot::m_vPaddingX, &CGUIPlot::m_vPaddingY, &CGUIPlot::m_uiLabelSpacingY);
    // The font the copy frees when it goes is a request of its own.
    SetFontID(rkOther.m_eFontID);
    CopyMembers(*this, rkOther, &CGUIPlot::m_uiAxisColor, &CGUIPlot::m_uiLineColor, &CGUIPlot::m_vAxisLineWidth,
                &CGUIPlot::m_vDrawLineWidth, &CGUIPlot::m_uiNumberOfDataSources, &CGUIPlot::m_bInteractive,
                &CGUIPlot::m_bFloatForAxis, &CGUIPlot::m_ubDecimals);
    // The colours come along too, so that the copy draws in them once it
    // has buffers.
    SetColorProperty(INDEX_AXISCOLOR, rkOther.GetColorProperty(INDEX_AXISCOLOR));
    // Line colours are copied by the helper for the source's count, and the count follows so
    // WriteToStream writes the same number.
    CGUIGraphAxis::CopyLineColors(*this, rkOther, INDEX_LINECOLOR, rkOther.m_uiNumberLineColors);
    m_uiNumberLineColors = rkOther.m_uiNumberLineColors;
    InvalidateArea();
    return *this;
}

CGUIPlot::~CGUIPlot()
{
    DeInit();
}

void CGUIPlot::Init()
{
    // Clearing first drops any existing entries before the outer array is sized to the source
    // count.
    m_kData.SetQuantity(0, false);
    m_kData.SetQuantity(m_uiNumberOfDataSources, false);
    SetBufferSize(300);
    // Turns automatic refresh on at 100 ms; SetRefresh registers the timer callback only when the
    // values differ from the current ones.
    SetRefresh(true, 100);
    // Matched by the FreeFontResource call in DeInit.
    Resources().RequestFontResource(m_eFontID);
    AddColorProperty(INDEX_AXISCOLOR, false, m_uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
    // One line colour is registered; SetLineColor may add more through the helper.
    m_uiNumberLineColors = 1;
    // Derives the read length from the current width and scaling.
    UpdateWindow();
    SetXMLTag(cpcClass);
}

void CGUIPlot::DeInit()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The timer may be gone when the component manager is shutting down, so it is asked for only
    // if present.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
    Resources().FreeFontResource(m_eFontID);
    // After this reset, any later SetFontID with a real font requests it and frees only the dummy.
    m_eFontID = DUMMY_FONT;
    CGUIGraphAxis::RemoveLineColors(*this, INDEX_LINECOLOR);
}

// --- streams ---------------------------------------------------------------------------

void CGUIPlot::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Rejects streams outside the supported version range before any field is read.
    ReadStreamingHeader(GUIPLOT_VERSION, GUIPLOT_MIN_VERSION);
    CGUIObject::ReadFromStream();
    // Versions 0 and 1 share one layout. Everything is read and checked
    // before the plot changes: a refused or cut stream leaves it (and its
    // font request and timer) as it was.
    rkReader.DeleteCommentTag(cpcClass);
    // The field order must match WriteToStream exactly.
    const unsigned int uiSources = rkReader.ReadUInt("NumberOfDataSources");
    unsigned int uiBufferSize = rkReader.ReadUInt("BufferSize");
    // No bytes of the stream stand behind the samples: a size no board could
    // hold is limited, so that a small broken file cannot ask for gigabytes.
    if (uiBufferSize > MAX_STREAMED_BUFFER_SIZE)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("GUIPlot::ReadFromStream: A buffer of ") + Zov_String(uiBufferSize) +
                                      " samples is limited to " + Zov_String(MAX_STREAMED_BUFFER_SIZE) + ".\n");
        uiBufferSize = MAX_STREAMED_BUFFER_SIZE;
    }
    const bool bAutomaticRefresh = rkReader.ReadBool("AutomaticRefresh");
    const unsigned int uiRefreshInterval = rkReader.ReadUInt("RefreshInterval");
    const bool bRetainValues = rkReader.ReadBool("RetainValues");
    // Values that would never end the label loop or divide every sample by
    // zero keep a usable value, with a warning; SetScaling below ignores the
    // scalings it cannot use.
    unsigned int uiLabelSpacing = rkReader.ReadUInt("Label-Spacing");
    if (uiLabelSpacing == 0)
    {
        uiLabelSpacing = m_uiLabelSpacingY;
        CGUIGraphAxis::Warn(cpcClass, Zov_String("Invalid label spacing 0. Using ") + Zov_String(uiLabelSpacing) +
                                          " instead.\n");
    }
    const float vScalingX = rkReader.ReadFloat("ScalingX");
    if (!std::isfinite(vScalingX))
    {
        CGUIGraphAxis::Warn(cpcClass, Zov_String("Invalid scaling x ") + Zov_String(vScalingX, 6) + ". Using " +
                                          Zov_String(m_vScalingX, 6) + " instead.\n");
    }
    const float vScalingY = rkReader.ReadFloat("ScalingY");
    if (!ValidScalingY(vScalingY))
    {
        CGUIGraphAxis::Warn(cpcClass, Zov_String("Invalid scaling y ") + Zov_String(vScalingY, 6) + ". Using " +
                                          Zov_String(m_vScalingY, 6) + " instead.\n");
    }
    const float vOffset = rkReader.ReadFloat("Offset");
    const float vPaddingX = rkReader.ReadFloat("PaddingX");
    const float vPaddingY = rkReader.ReadFloat("PaddingY");
    const FontResource_t eFont = rkReader.ReadFontID("Font");
    const ColorValue_t kAxisColor = rkReader.ReadColor("AxisColor");
    const float vAxisLineWidth = rkReader.ReadFloat("AxisLineWidth");
    // The line colours are read into a local array and applied below, together with the other
    // values.
    const Zov_TArray<ColorValue_t> kLineColors = CGUIGraphAxis::ReadLineColors(cpcClass);
    const float vDrawLineWidth = rkReader.ReadFloat("DrawLineWidth");
    const bool bInteractive = rkReader.ReadBool("Interactive");
    rkReader.DeleteCommentTag("/GUIPlot");

    // Colours first: an unknown property is refused before anything else
    // changes.
    SetColorProperty(INDEX_AXISCOLOR, kAxisColor);
    // The applied count becomes the count WriteToStream writes back.
    CGUIGraphAxis::ApplyLineColors(*this, INDEX_LINECOLOR, kLineColors);
    m_uiNumberLineColors = kLineColors.GetQuantity();
    // The callback is dropped first and re-added at the end only when automatic refresh is on, so
    // a changed interval takes effect and the plot is never registered twice.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // Requests the new font before freeing the old one; an equal ID does nothing.
    SetFontID(eFont);
    m_bAutomaticRefresh = bAutomaticRefresh;
    m_uiRefreshInterval = uiRefreshInterval;
    m_bRetainValues = bRetainValues;
    m_uiLabelSpacingY = uiLabelSpacing;
    m_vOffset = vOffset;
    m_vPaddingX = vPaddingX;
    m_vPaddingY = vPaddingY;
    m_vAxisLineWidth = vAxisLineWidth;
    m_vDrawLineWidth = vDrawLineWidth;
    m_bInteractive = bInteractive;
    // A count above MAX_DATA_SOURCES is ignored, and the plot keeps its old count.
    SetNumberOfDataSources(uiSources);
    SetBufferSize(uiBufferSize);
    // Non-finite x or unusable y scaling keeps the previous value; this also recomputes decimals
    // and the read length.
    SetScaling(vScalingX, vScalingY);
    UpdateWindow();
    if (m_bAutomaticRefresh)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiRefreshInterval, this);
    }
}

void CGUIPlot::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The class ID and version are written in the header, and the fields follow in the order
    // ReadFromStream expects.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PLOT, GUIPLOT_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcClass);
    rkWriter.WriteUInt(m_uiNumberOfDataSources, "NumberOfDataSources");
    rkWriter.WriteUInt(m_uiBufferSize, "BufferSize");
    rkWriter.WriteBool(m_bAutomaticRefresh, "AutomaticRefresh");
    rkWriter.WriteUInt(m_uiRefreshInterval, "RefreshInterval");
    rkWriter.WriteBool(m_bRetainValues, "RetainValues");
    rkWriter.WriteUInt(m_uiLabelSpacingY, "Label-Spacing");
    rkWriter.WriteFloat(m_vScalingX, "ScalingX");
    rkWriter.WriteFloat(m_vScalingY, "ScalingY");
    rkWriter.WriteFloat(m_vOffset, "Offset");
    rkWriter.WriteFloat(m_vPaddingX, "PaddingX");
    rkWriter.WriteFloat(m_vPaddingY, "PaddingY");
    rkWriter.WriteFontID(m_eFontID, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    rkWriter.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    // Writes exactly m_uiNumberLineColors colours, the count ReadLineColors reads back.
    CGUIGraphAxis::WriteLineColors(*this, INDEX_LINECOLOR, m_uiNumberLineColors);
    rkWriter.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    rkWriter.WriteBool(m_bInteractive, "Interactive");
    rkWriter.WriteCommentTag("/GUIPlot");
    WriteStreamingFooter(bWriteClassID);
}

// --- buffers ---------------------------------------------------------------------------

void CGUIPlot::CreateBuffers(unsigned int uiSources)
{
    try
    {
        // The new buffers are built in a local array, so the old samples are replaced only once
        // every buffer was allocated.
        Zov_TArray<Zov_TArray<float>> kData(uiSources);
        for (unsigned int i = 0; i < uiSources; ++i)
        {
            kData[i].SetQuantity(m_uiBufferSize, false);
        }
        m_kData = std::move(kData);
        // Fresh buffers hold no stored samples, so the mask is cleared.
        m_uiSamplesAhead = 0;
    }
    catch (std::bad_alloc&)
    {
        // Without memory for the samples the plot shows its axes only.
        GUILOG(GUI_TRACE_ERROR, Zov_String("GUIPlot: No memory for ") + Zov_String(uiSources) + " buffers of " +
                                    Zov_String(m_uiBufferSize) + " samples.\n");
        // A failed allocation leaves no outer entries, so HasBuffer is false for every index and
        // only the axes draw.
        m_kData.SetQuantity(0, false);
    }
}

bool CGUIPlot::HasAllBuffers() const
{
    // Only the outer count is compared; HasBuffer checks each buffer's length.
    return m_kData.GetQuantity() == m_uiNumberOfDataSources;
}

bool CGUIPlot::HasBuffer(unsigned int uiIndex) const
{
    // A buffer counts only when it exists, has the full buffer length and that length is not zero.
    return uiIndex < m_kData.GetQuantity() && m_kData[uiIndex].GetQuantity() == m_uiBufferSize &&
           m_uiBufferSize > 0;
}

void CGUIPlot::SetNumberOfDataSources(const unsigned int& uiCount)
{
    // The same count does nothing, unless the buffers are missing (a copy,
    // or memory that ran out): then they are made.
    if (uiCount > MAX_DATA_SOURCES || (uiCount == m_uiNumberOfDataSources && HasAllBuffers()))
    {
        return;
    }
    m_uiNumberOfDataSources = uiCount;
    CreateBuffers(uiCount);
    InvalidateArea();
}

void CGUIPlot::SetBufferSize(const unsigned int& uiSize)
{
    // Any size the application asks for; without the memory for it the
    // plot keeps no buffers (and says so) until a size that fits.
    const unsigned int uiNewSize = uiSize == 0 ? 1u : uiSize;
    if (uiNewSize == m_uiBufferSize && HasAllBuffers())
    {
        return;
    }
    m_uiBufferSize = uiNewSize;
    // Positions beyond a smaller buffer are wrapped into it.
    m_uiReadIndex %= m_uiBufferSize;
    m_uiWriteIndex %= m_uiBufferSize;
    CreateBuffers(m_uiNumberOfDataSources);
    InvalidateArea();
}

void CGUIPlot::AddData(const unsigned int& uiDataIndex, const float& fValue)
{
    if (uiDataIndex < m_uiNumberOfDataSources && HasBuffer(uiDataIndex))
    {
        m_kData[uiDataIndex][m_uiWriteIndex] = fValue;
        // Marks this source as already filled at the write index, so DoAnimate keeps its sample
        // instead of overwriting it.
        m_uiSamplesAhead |= 1u << uiDataIndex;
    }
}

void CGUIPlot::MoveWriteIndex(unsigned int uiIndex)
{
    // A moved write index points at a new position, so samples marked for the old position no
    // longer count.
    if (uiIndex != m_uiWriteIndex)
    {
        m_uiWriteIndex = uiIndex;
        m_uiSamplesAhead = 0;
    }
}

float CGUIPlot::GetSample(const unsigned int& uiDataIndex, const unsigned int& uiPosition) const
{
    // Out-of-range sources or positions read as 0.
    return HasBuffer(uiDataIndex) && uiPosition < m_uiBufferSize ? m_kData[uiDataIndex][uiPosition] : 0.0f;
}

void CGUIPlot::DoAnimate(const float&)
{
    // Nothing advances without buffers; the size check also keeps the modulo below from dividing
    // by zero.
    if (m_kData.GetQuantity() == 0 || m_uiBufferSize == 0)
    {
        return;
    }
    const unsigned int uiOld = m_uiReadIndex;
    // The read index wraps, e.g. 299 in a 300-sample buffer becomes 0.
    m_uiReadIndex = (uiOld + 1) % m_uiBufferSize;
    // A sample the application stored ahead of the newest position (after a
    // resize or a Refresh) is this step's sample: it is kept, not carried over.
    const unsigned int uiKept = m_uiWriteIndex == m_uiReadIndex ? m_uiSamplesAhead : 0u;
    for (unsigned int i = 0; i < m_kData.GetQuantity(); ++i)
    {
        if (HasBuffer(i) && (uiKept & (1u << i)) == 0)
        {
            // Sources without a new sample repeat the previous value when values are retained,
            // giving a flat line; otherwise they drop to 0.
            m_kData[i][m_uiReadIndex] = m_bRetainValues ? m_kData[i][uiOld] : 0.0f;
        }
    }
    // The write index follows the read index and the mask is cleared, so AddData between steps
    // writes to the newest position.
    m_uiWriteIndex = m_uiReadIndex;
    m_uiSamplesAhead = 0;
    InvalidateArea();
}

void CGUIPlot::Refresh()
{
    if (m_uiBufferSize == 0)
    {
        return;
    }
    // In manual mode the write position becomes the newest shown sample; in automatic mode only
    // the write index moves, one ahead. Example: with read and write at 10, the write index moves
    // to 11; samples added there are kept when DoAnimate moves the read index to 11.
    if (!m_bAutomaticRefresh)
    {
        m_uiReadIndex = m_uiWriteIndex;
        InvalidateArea();
    }
    MoveWriteIndex((m_uiWriteIndex + 1) % m_uiBufferSize);
}

void CGUIPlot::SetRefresh(const bool& bAutomaticRefresh, const unsigned int& uiRefreshInterval)
{
    // Unchanged settings leave the timer registration as it is.
    if (bAutomaticRefresh == m_bAutomaticRefresh && uiRefreshInterval == m_uiRefreshInterval)
    {
        return;
    }
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Removing first means a changed interval never leaves two registrations.
    rkTimer.RemoveAnimationCallback(this);
    m_bAutomaticRefresh = bAutomaticRefresh;
    m_uiRefreshInterval = uiRefreshInterval;
    if (m_bAutomaticRefresh)
    {
        rkTimer.AddAnimationCallback(m_uiRefreshInterval, this);
    }
}

void CGUIPlot::GetRefresh(bool& rbAutomaticRefresh, unsigned int& ruiRefreshInterval) const
{
    rbAutomaticRefresh = m_bAutomaticRefresh;
    ruiRefreshInterval = m_uiRefreshInterval;
}

// --- attributes ------------------------------------------------------------------------

void CGUIPlot::SetOffset(const float& vOffset)
{
    m_vOffset = vOffset;
    InvalidateArea();
}

void CGUIPlot::SetAxisLineWidth(const float& vWidth)
{
    m_vAxisLineWidth = vWidth;
    InvalidateArea();
}

void CGUIPlot::SetScaling(const float& vScalingX, const float& vScalingY)
{
    if (std::isfinite(vScalingX))
    {
        // X scaling is at least 1 pixel per sample, e.g. 0.5 becomes 1; a non-finite value keeps
        // the old one.
        m_vScalingX = vScalingX > 1.0f ? vScalingX : 1.0f;
    }
    // Samples are divided by the y scaling.
    if (ValidScalingY(vScalingY))
    {
        m_vScalingY = vScalingY;
    }
    CalcDecimals();
    UpdateWindow();
}

void CGUIPlot::GetScaling(float& rvScalingX, float& rvScalingY) const
{
    rvScalingX = m_vScalingX;
    rvScalingY = m_vScalingY;
}

void CGUIPlot::SetPadding(const float& vPaddingX, const float& vPaddingY)
{
    m_vPaddingX = vPaddingX;
    m_vPaddingY = vPaddingY;
    UpdateWindow();
}

void CGUIPlot::GetPadding(float& rvPaddingX, float& rvPaddingY) const
{
    rvPaddingX = m_vPaddingX;
    rvPaddingY = m_vPaddingY;
}

void CGUIPlot::SetLabelSpacingY(const unsigned int& uiSpacing)
{
    // Zero is ignored because the label rows are stepped by this spacing.
    if (uiSpacing == 0 || uiSpacing == m_uiLabelSpacingY)
    {
        return;
    }
    m_uiLabelSpacingY = uiSpacing;
    CalcDecimals();
    InvalidateArea();
}

void CGUIPlot::SetFontID(const FontResource_t& eFontID)
{
    if (eFontID == m_eFontID)
    {
        return;
    }
    // The new font is requested before the old is freed.
    Resources().RequestFontResource(eFontID);
    Resources().FreeFontResource(m_eFontID);
    m_eFontID = eFontID;
    InvalidateArea();
}

void CGUIPlot::SetAxisColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_AXISCOLOR, uiColor);
    InvalidateArea();
}

void CGUIPlot::SetAxisColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_AXISCOLOR, eProperty);
    InvalidateArea();
}

void CGUIPlot::SetLineColor(const unsigned int& uiIndex, const unsigned int& uiColor)
{
    // The helper reports whether a colour changed, and only then is the area redrawn.
    if (CGUIGraphAxis::SetLineColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, CGUIGraphAxis::Fixed(uiColor)))
    {
        InvalidateArea();
    }
}

void CGUIPlot::SetLineColor(const unsigned int& uiIndex, const GlobalProperty_t& eProperty)
{
    if (CGUIGraphAxis::SetLineColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex,
                                    CGUIGraphAxis::Bound(eProperty)))
    {
        InvalidateArea();
    }
}

unsigned int CGUIPlot::GetLineColor(const unsigned int& uiIndex) const
{
    // Colour properties for the lines sit at INDEX_LINECOLOR plus the source index; an index
    // outside the range gives 0.
    return uiIndex < MAX_DATA_SOURCES ? GetColorValue(INDEX_LINECOLOR + uiIndex) : 0u;
}

void CGUIPlot::SetLineWidth(const float& vWidth)
{
    m_vDrawLineWidth = vWidth;
    InvalidateArea();
}

void CGUIPlot::SetWidth(const float& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    UpdateWindow();
}

void CGUIPlot::SetHeight(const float& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    UpdateWindow();
}

void CGUIPlot::UpdateWindow()
{
    if (m_uiBufferSize == 0)
    {
        return;
    }
    // Samples that fit across the width after the x padding, e.g. width 310, padding 10 and
    // scaling 2 give 150.
    const double dLength = std::trunc((static_cast<double>(m_vWidth) - m_vPaddingX) / m_vScalingX);
    // A negative or unmeasurable width shows the whole buffer.
    m_uiReadLength = (dLength >= 0.0 && dLength < static_cast<double>(m_uiBufferSize))
                         ? static_cast<unsigned int>(dLength)
                         : m_uiBufferSize;
    // Puts the write index one past the read index and clears the stored-sample mask.
    MoveWriteIndex((m_uiReadIndex + 1) % m_uiBufferSize);
    InvalidateArea();
}

void CGUIPlot::CalcDecimals()
{
    // The label text's number format depends on both the label spacing and the y scaling.
    CGUIGraphAxis::CalcDecimals(m_uiLabelSpacingY, m_vScalingY, m_bFloatForAxis, m_ubDecimals);
}

// --- events and drawing ----------------------------------------------------------------

bool CGUIPlot::DoDrag(const float&, const float& vDeltaY, const float&, const float&)
{
    if (!m_bInteractive)
    {
        return false;
    }
    // A vertical drag moves the traces and the zero line; a double click below puts them back.
    m_vOffset += vDeltaY;
    InvalidateArea();
    return true;
}

bool CGUIPlot::DoDoubleClick(const float&, const float&)
{
    if (!m_bInteractive)
    {
        return false;
    }
    m_vOffset = 0.0f;
    InvalidateArea();
    return true;
}

bool CGUIPlot::DoDraw()
{
    // Axes first, then each source that has a buffer (a copy or a plot
    // without sources shows its axes only); geometry that is not finite
    // draws nothing.
    const float avGeometry[] = {GetAbsXPos(),    GetAbsYPos(), m_vWidth,   m_vHeight, m_vWidthVisible,
                                m_vHeightVisible, m_vOffset,   m_vPaddingX, m_vPaddingY};
    // Any non-finite position, size, offset or padding skips drawing entirely, while still
    // reporting the draw as handled.
    for (float v : avGeometry)
    {
        if (!std::isfinite(v))
        {
            return true;
        }
    }
    DrawAxis();
    // Loops over the buffers that exist; DrawData skips any buffer that is not at full length.
    for (unsigned int i = 0; i < m_kData.GetQuantity(); ++i)
    {
        DrawData(i);
    }
    return true;
}

void CGUIPlot::DrawData(const unsigned int& uiIndex)
{
    if (!HasBuffer(uiIndex) || m_uiReadLength > m_uiBufferSize)
    {
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetLineColor(uiIndex));
    const Zov_TArray<float>& rkSamples = m_kData[uiIndex];
    const float vX0 = GetAbsXPos() + m_vPaddingX;
    // The zero line sits at half the height, moved by the offset; since screen y grows downwards,
    // positive samples are subtracted and draw above it.
    const float vY0 = GetAbsYPos() + m_vHeight * 0.5f + m_vOffset;
    const long long llSize = m_uiBufferSize;
    // The trace ends one position before the newest one.
    long long llStart = (static_cast<long long>(m_uiReadIndex) - m_uiReadLength - 1) % llSize;
    if (llStart < 0)
    {
        llStart += llSize;
    }
    for (unsigned int k = 0; k < m_uiReadLength; ++k)
    {
        const unsigned int uiA = static_cast<unsigned int>((llStart + k) % llSize);
        const unsigned int uiB = static_cast<unsigned int>((llStart + k + 1) % llSize);
        // Each segment spans m_vScalingX pixels and joins two adjacent ring positions.
        rkGfx.Line(CGUIRect(vX0 + static_cast<float>(k) * m_vScalingX, vY0 - rkSamples[uiA] / m_vScalingY,
                            vX0 + static_cast<float>(k + 1) * m_vScalingX, vY0 - rkSamples[uiB] / m_vScalingY));
    }
}

void CGUIPlot::DrawAxis()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    const float vX0 = vAX + m_vPaddingX;
    const float vTop = vAY + m_vPaddingY;
    const float vZero = vAY + m_vHeight * 0.5f;
    // Axis and ticks follow the drag offset; the labels are placed from the unshifted centre plus
    // the remainder of the offset.
    const float vBase = vZero + m_vOffset;
    const float vRight = vAX + m_vWidthVisible;
    const float vBottom = vAY + m_vHeightVisible - m_vPaddingY;

    rkGfx.SetLineWidth(m_vAxisLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
    // The horizontal axis runs along the shifted zero line, and the vertical one between the top
    // and bottom paddings.
    rkGfx.Line(CGUIRect(vX0, vBase, vRight, vBase));
    rkGfx.Line(CGUIRect(vX0, vTop, vX0, vBottom));
    rkGfx.SetFont(m_eFontID);

    // One tick per sample along the zero line.
    long long jLast = CGUIGraphAxis::GridFloor(vX0, m_vScalingX, vRight);
    // Ticks run from the x origin out to the visible right edge, and they are drawn only when
    // GridCap accepts the range.
    if (CGUIGraphAxis::GridCap(0, jLast))
    {
        for (long long j = 0; j <= jLast; ++j)
        {
            const float vX = static_cast<float>(vX0 + static_cast<double>(j) * m_vScalingX);
            rkGfx.Line(CGUIRect(vX, vBase - 3.0f, vX, vBase + 3.0f));
        }
    }

    // Label rows at whole multiples of the spacing from the shifted zero
    // line: the first at or above the top, the last at the bottom (and not
    // beyond one spacing past the visible part).
    const double dSpacing = m_uiLabelSpacingY;
    const double dFirst = vZero + CGUIGraphAxis::OffsetRemainder(m_vOffset, m_uiLabelSpacingY);
    long long jFirst = CGUIGraphAxis::GridFloor(dFirst, dSpacing, vTop);
    // The first row index is at most 0, so rows never start below dFirst.
    jFirst = jFirst < 0 ? jFirst : 0;
    const double dEnd = std::fmin(vAY + m_vHeight - m_vPaddingY + (dFirst - vZero), vAY + m_vHeightVisible + dSpacing);
    jLast = CGUIGraphAxis::GridFloor(dFirst, dSpacing, dEnd);
    if (CGUIGraphAxis::GridCap(jFirst, jLast))
    {
        for (long long j = jFirst; j <= jLast; ++j)
        {
            const float vY = static_cast<float>(dFirst + static_cast<double>(j) * dSpacing);
            // The label shows the row's distance above the shifted zero line times the y scaling,
            // so the row on that line reads 0.
            const Zov_String kText = CGUIGraphAxis::LabelText(-(vY - vBase) * m_vScalingY, m_bFloatForAxis, m_ubDecimals);
            float vW = 0.0f;
            float vH = 0.0f;
            rkGfx.RequiredSpace(&kText, vW, vH);
            // The text is right-aligned 5 pixels left of the vertical axis and centred on the row.
            rkGfx.Text(vX0 - (vW + 5.0f), vY - vH * 0.5f, &kText);
            rkGfx.Line(CGUIRect(vX0 - 3.0f, vY, vX0 + 3.0f, vY));
        }
    }
}
