/*
 * Shows a dialog's background either as one of three images or as a plain coloured geometry, and
 * picks text, greyed and accent inks that stay readable on it. Show first calls ShowInk, then
 * toggles the image and geometry objects. ShowInk reads the skin's global colours, replaces those
 * whose contrast against a colour background is below its limit, and writes the results to the
 * backdrop colour properties. The helpers compute relative luminance, contrast ratios and opaque
 * colour mixes on 0xAARRGGBB values.
 */
#include "DemoBackground.h"

#include <cmath>

#include "DemoIDs.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIGeometryObject.h"
#include "GUIImage.h"

bool DemoBackground::IsImage(ImageResource_t eImage)
{
    // Any other value, including DUMMY_IMAGE, counts as a colour background.
    return eImage == IMG_ONDRIVEL_DEMO_BACKGROUND_NATIVE || eImage == IMG_ONDRIVEL_DEMO_BACKGROUND_RAW ||
           eImage == IMG_ONDRIVEL_DEMO_BACKGROUND_RLE;
}

void DemoBackground::Show(CGUICompositeObject* pkDialog, ImageResource_t eImage, unsigned int uiColor,
                          bool bResetImage)
{
    if (pkDialog == nullptr)
    {
        return;
    }
    // The ink is set first, even when the dialog has neither background object.
    ShowInk(eImage, uiColor);
    CGUIGeometryObject* pkGeometry =
        dynamic_cast<CGUIGeometryObject*>(pkDialog->GetObjectByID(OBJ_BACKGROUND_GEO, false));
    CGUIImage* pkImage = dynamic_cast<CGUIImage*>(pkDialog->GetObjectByID(OBJ_BACKGROUND_IMAGE, false));
    if (IsImage(eImage))
    {
        if (pkImage != nullptr)
        {
            pkImage->SetImage(eImage, false);
            pkImage->SetInvisible(false);
            pkImage->InvalidateArea();
        }
        if (pkGeometry != nullptr)
        {
            pkGeometry->SetInvisible(true);
        }
        return;
    }
    if (pkImage != nullptr)
    {
        if (bResetImage)
        {
            // With bResetImage the hidden image is also set to DUMMY_IMAGE, so it no longer holds
            // the previous picture.
            pkImage->SetImage(DUMMY_IMAGE, false);
        }
        pkImage->SetInvisible(true);
    }
    if (pkGeometry != nullptr)
    {
        pkGeometry->SetColor(uiColor);
        pkGeometry->SetInvisible(false);
        pkGeometry->InvalidateArea();
    }
}

namespace
{

/// The relative luminance of an sRGB colour.
float Luminance(unsigned int uiColor)
{
    // Channels come from bits 16-23 (red), 8-15 (green) and 0-7 (blue); alpha is ignored. White
    // gives 1.0, black 0.
    float vLuminance = 0.0f;
    const float afWeights[3] = {0.2126f, 0.7152f, 0.0722f};
    for (int i = 0; i < 3; ++i)
    {
        const float c = static_cast<float>((uiColor >> (16 - 8 * i)) & 0xFFu) / 255.0f;
        // Each channel is linearised before weighting: straight division below the 0.03928
        // threshold, the power curve above it.
        vLuminance += afWeights[i] * (c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f));
    }
    return vLuminance;
}

/// vShare of uiInk over uiBack, opaque.
unsigned int Mix(unsigned int uiInk, unsigned int uiBack, float vShare)
{
    // The result is always opaque; only the three colour channels are mixed. Example: share 0.5 of
    // black over white gives 127.5, rounded to 128, so 0xFF808080.
    unsigned int uiColor = 0xFF000000u;
    for (int iShift = 0; iShift < 24; iShift += 8)
    {
        const float vInk = static_cast<float>((uiInk >> iShift) & 0xFFu);
        const float vBack = static_cast<float>((uiBack >> iShift) & 0xFFu);
        uiColor |= static_cast<unsigned int>(std::lround(vInk * vShare + vBack * (1.0f - vShare))) << iShift;
    }
    return uiColor;
}

/// The contrast ratio of two colours (alpha ignored): (L1 + 0.05) / (L2 +
/// 0.05) of their relative luminances, the lighter above.
float Contrast(unsigned int uiColor1, unsigned int uiColor2)
{
    const float v1 = Luminance(uiColor1);
    const float v2 = Luminance(uiColor2);
    // Black against white gives (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
    return (std::fmax(v1, v2) + 0.05f) / (std::fmin(v1, v2) + 0.05f);
}

} // namespace

void DemoBackground::ShowInk(ImageResource_t eImage, unsigned int uiColor)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    unsigned int uiText = rkProperties.GetGlobalColorProperty(PROP_TEXT_COLOR_DEFAULT);
    unsigned int uiGrayed = rkProperties.GetGlobalColorProperty(PROP_TEXT_COLOR_GRAYED);
    unsigned int uiAccent = rkProperties.GetGlobalColorProperty(PROP_ACCENT_COLOR);
    // On a background image the skin's colours are written unchanged.
    if (!IsImage(eImage))
    {
        const unsigned int uiBlack = 0xFF000000u;
        const unsigned int uiWhite = 0xFFFFFFFFu;
        // On a tie black is chosen.
        const unsigned int uiInk = Contrast(uiBlack, uiColor) >= Contrast(uiWhite, uiColor) ? uiBlack : uiWhite;
        if (Contrast(uiText, uiColor) < TEXT_CONTRAST)
        {
            uiText = uiInk;
        }
        if (Contrast(uiAccent, uiColor) < ACCENT_CONTRAST)
        {
            // The accent falls back to the text ink, which may itself have been replaced, not to
            // black or white directly.
            uiAccent = uiText;
        }
        // The lightest mix of the text's ink that still reads.
        for (int iTenths = 5; iTenths <= 10 && Contrast(uiGrayed, uiColor) < GRAYED_CONTRAST; ++iTenths)
        {
            // The check runs before each mix, so a skin greyed colour that already reads is kept.
            // Mixes start at half text ink and add a tenth each round; at ten tenths it is the
            // text ink itself, and the loop ends there even if the limit is still not met.
            uiGrayed = Mix(uiText, uiColor, static_cast<float>(iTenths) / 10.0f);
        }
    }
    // Only changes are set: each one redraws what is bound to the property.
    const struct
    {
        GlobalProperty_t eProperty;
        unsigned int uiColor;
    } akInks[] = {{PROP_BACKDROP_TEXT_COLOR, uiText},
                  {PROP_BACKDROP_GRAYED_COLOR, uiGrayed},
                  {PROP_BACKDROP_ACCENT_COLOR, uiAccent}};
    for (const auto& rkInk : akInks)
    {
        if (rkProperties.GetGlobalColorProperty(rkInk.eProperty) != rkInk.uiColor)
        {
            rkProperties.SetGlobalColorProperty(rkInk.eProperty, rkInk.uiColor);
        }
    }
}
