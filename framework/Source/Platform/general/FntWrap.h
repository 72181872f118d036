#ifndef FNT_WRAP_H
#define FNT_WRAP_H

#include "GUICommonEnums.h"
#include "GUIText.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"

/// The abstract font wrapper: the one object that draws and measures text
/// for the framework (the graphics wrapper forwards every text and font call
/// to it). The base holds the current font, the character spacing, the
/// number of font resources and the text rotation, checks font IDs, and
/// searches how many characters fit into a width. Owned by the application,
/// installed in the component manager before the root object is built.
class CFntWrap
{
public:
    /// Font style, one byte.
    enum GUIFont_t
    {
        FNT_NORMAL = 0,
        FNT_ITALIC = 1,
        FNT_UNDERLINED = 2,
        FNT_BOLD = 4
    };

    /// Size of one glyph's bitmap.
    struct GlyphMetrics_t
    {
        float vWidth;
        float vHeight;
    };

    enum TextOperation_t
    {
        RENDER_TEXT = 0,
        GET_REQUIRED_SPACE = 1
    };

    /// Has the component manager delete the font wrapper.
    static void DeleteInstance();

    virtual void Text(const float& vX, const float& vY, const Zov_String* pkText) = 0;
    /// Accepts IDs from FNT_KEYBOARD (-2) whose slot lies in the table;
    /// others are traced and throw CGUIException.
    virtual void SetFont(const FontResource_t& eFont);
    virtual void SetFontSpacing(const float& vSpacing) { m_vSpacing = vSpacing; }
    virtual void GetGlyphMetrics(char, GlyphMetrics_t&) {}
    virtual void RequiredSpace(const Zov_String* pkText, float& vWidth, float& vHeight) = 0;
    /// Without bFromEnd: how many leading characters fit into vMaxWidth;
    /// with bFromEnd: the index from which the trailing characters fit.
    virtual void FittingNumChars(const Zov_String* pkText, float vMaxWidth, unsigned int& uiNumChars,
                                 const bool& bFromEnd);
    virtual float GetAscender() const { return 0.0f; }
    virtual float GetDescender() const { return 0.0f; }
    virtual float GetInternalLeading() const { return 0.0f; }
    virtual void LoadFont(const FontResource_t&) {}
    virtual void UnloadFont(const FontResource_t&) {}
    /// The base cannot change the number of fonts (two warnings, false).
    virtual bool SetNOFFonts(unsigned int uiNOFFonts);
    virtual unsigned int GetNOFFonts() { return m_uiNOFFonts; }
    /// Per-font corrections added to the positions the text objects compute
    /// for the alignment (before rounding); none in the base.
    virtual float GetTextXPosAdjustment(CGUIText::HorAligned_t) { return 0.0f; }
    virtual float GetTextYPosAdjustment(CGUIText::VerAligned_t) { return 0.0f; }
    virtual ~CFntWrap();

    FontResource_t GetFont() const { return m_eCurFont; }
    float GetFontSpacing() const { return m_vSpacing; }
    void SetRotation(const CGUICommonEnums::Rotation_t& eRotation) { m_eRotation = eRotation; }
    CGUICommonEnums::Rotation_t GetRotation() const { return m_eRotation; }

    /// The graphics wrapper's working memory, for one text call.
    void* GetWorkingMemory(const unsigned int& uiSize);
    void ReleaseWorkingMemory();

protected:
    CFntWrap();

    FontResource_t m_eCurFont;
    float m_vSpacing;
    unsigned int m_uiNOFFonts;
    CGUICommonEnums::Rotation_t m_eRotation;

private:
    CFntWrap(const CFntWrap&);
    CFntWrap& operator=(const CFntWrap&);
};

#endif // FNT_WRAP_H
