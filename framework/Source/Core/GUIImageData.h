#ifndef GUI_IMAGE_DATA_H
#define GUI_IMAGE_DATA_H

#include "GUICommonEnums.h"
#include "Zov_TArray.h"

/// One vector shape of an image held as shapes (DT_VECTOR).
class CSVGShape
{
public:
    enum ShapeType_t : unsigned char
    {
        JUST_STROKE = 0,
        JUST_FILL = 1,
        STROKE_AND_FILL = 2
    };
    enum CapStyle_t : unsigned char
    {
        BUTT_CAP = 0,
        ROUND_CAP = 1,
        SQUARE_CAP = 2
    };
    enum JoinStyle_t : unsigned char
    {
        BEVEL_JOIN = 0,
        ROUND_JOIN = 1,
        MITER_JOIN = 2
    };
    enum FillRule_t : unsigned char
    {
        NON_ZERO = 0,
        EVEN_ODD = 1
    };

    struct GradientStop_t
    {
        unsigned int m_uiColor;
        float m_vOffset;
    };

    class CSVGGradient
    {
    public:
        enum GradientType_t : unsigned char
        {
            LINEAR = 0,
            RADIAL = 1
        };
        enum Spread_t : unsigned char
        {
            PAD = 0,
            REFLECT = 1,
            REPEAT = 2
        };

        CSVGGradient() : m_eGradientType(LINEAR), m_eSpread(PAD), m_bIsStroke(false), m_afXform(), m_vFx(0), m_vFy(0) {}

        GradientType_t m_eGradientType;
        Spread_t m_eSpread;
        bool m_bIsStroke;
        float m_afXform[6];
        float m_vFx;
        float m_vFy;
        Zov_TArray<GradientStop_t> m_akGradientStops;
    };

    struct Path_t
    {
        Path_t() : m_bClosed(false) {}
        bool m_bClosed;
        Zov_TArray<float> m_avCoords;
    };

    CSVGShape()
        : m_eType(JUST_FILL),
          m_eCapstyle(BUTT_CAP),
          m_eJoinstyle(MITER_JOIN),
          m_eFillrule(NON_ZERO),
          m_vStrokeDashOffset(0),
          m_ubOpacity(255),
          m_uiFillColor(0),
          m_uiStrokeColor(0),
          m_vStrokeWidth(0),
          m_avBounds()
    {
    }

    ShapeType_t m_eType;
    CapStyle_t m_eCapstyle;
    JoinStyle_t m_eJoinstyle;
    FillRule_t m_eFillrule;
    float m_vStrokeDashOffset;
    Zov_TArray<float> m_avStrokeDashArray;
    unsigned char m_ubOpacity;
    unsigned int m_uiFillColor;
    unsigned int m_uiStrokeColor;
    float m_vStrokeWidth;
    float m_avBounds[4];
    Zov_TArray<CSVGGradient> m_akGradients;
    Zov_TArray<Path_t> m_akPaths;
};

/// A decoded image in memory: size, pixel format, pixels or vector shapes,
/// and who frees them.
class CGUIImageData
{
public:
    enum DataType_t
    {
        DT_BITMAP = 0,
        DT_VECTOR = 1
    };

    /// MT_MANAGED_INTERNAL: this object frees pixels and shapes when it is
    /// destroyed. MT_MANAGED_EXTERNAL: another owner frees them. MT_ROM: the
    /// data lie in read-only memory and are never freed.
    enum MemoryType_t
    {
        MT_MANAGED_INTERNAL = 0,
        MT_MANAGED_EXTERNAL = 1,
        MT_ROM = 2
    };

    CGUIImageData();
    /// Frees the data only when they are MT_MANAGED_INTERNAL.
    ~CGUIImageData();

    void SetWidth(const unsigned int& uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(const unsigned int& uiHeight) { m_uiHeight = uiHeight; }
    /// Pixels allocated with new[] (when this object is to free them).
    void SetData(unsigned char* pubData) { m_pubData = pubData; }
    void SetDataType(const DataType_t& eType) { m_eDataType = eType; }
    void SetMemoryType(const MemoryType_t& eType) { m_eMemoryType = eType; }
    /// Shapes allocated with new[] (when this object is to free them).
    void SetDataSVG(CSVGShape* pkShapes) { m_pkSVGData = pkShapes; }
    void SetShapeCount(const unsigned int& uiCount) { m_uiShapeCount = uiCount; }
    void SetSourceAlpha(const bool& bSourceAlpha) { m_bSourceAlpha = bSourceAlpha; }
    void SetFiller(const unsigned char& ubFiller) { m_ubFillerByte = ubFiller; }
    void SetImageType(const CGUICommonEnums::ImageType_t& eType) { m_eImageType = eType; }

    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    unsigned char* GetData() const { return m_pubData; }
    DataType_t GetDataType() const { return m_eDataType; }
    MemoryType_t GetMemoryType() const { return m_eMemoryType; }
    CSVGShape* GetDataSVG() const { return m_pkSVGData; }
    unsigned int GetShapeCount() const { return m_uiShapeCount; }
    unsigned char GetFiller() const { return m_ubFillerByte; }
    CGUICommonEnums::ImageType_t GetImageType() const { return m_eImageType; }
    bool HasSourceAlpha() const { return m_bSourceAlpha; }

    /// Frees shapes and pixels whatever the memory type.
    void DeleteData();

    /// Bytes per pixel of the image type: its top byte (3 for RGB_565_A8,
    /// which keeps an alpha byte beside each 16-bit colour; 0 for IMAGE_FORMAT).
    unsigned int GetBytePerPixel() const;
    /// Width x height x bytes per pixel; 0xFFFFFFFF when that does not fit
    /// in 32 bits, so that an allocation of it fails rather than falls short.
    unsigned int GetImageSize() const;
    /// Whether the image type carries an alpha channel.
    bool HasAlpha() const;

    static unsigned int BytesPerPixel(CGUICommonEnums::ImageType_t eType);
    static bool TypeHasAlpha(CGUICommonEnums::ImageType_t eType);

private:
    CGUIImageData(const CGUIImageData&);
    CGUIImageData& operator=(const CGUIImageData&);

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    CGUICommonEnums::ImageType_t m_eImageType;
    bool m_bSourceAlpha;
    unsigned char m_ubFillerByte;
    unsigned char* m_pubData;
    DataType_t m_eDataType;
    MemoryType_t m_eMemoryType;
    CSVGShape* m_pkSVGData;
    unsigned int m_uiShapeCount;
};

#endif // GUI_IMAGE_DATA_H
