// The demo's images, drawn by code: the pictures themselves (a small canvas
// with anti-aliased shapes), their files in the in-house formats the board
// draws straight from its resource archive (WYX for RGB565 with an optional
// alpha plane, RAW, and the run-length format), and the four image sets that
// name a file for every image ID.
#ifndef DEMO_IMAGES_H
#define DEMO_IMAGES_H

#include <cstdint>
#include <string>
#include <vector>

namespace DemoGUI
{

/// The Advanced screen's gauge sweeps from the lower left (its minimum)
/// over the top to the lower right: angles start at the left and turn
/// clockwise. Its dial's ticks and the dialog use the same two angles.
const float DEMO_GAUGE_MIN_ANGLE = -45.0f;
const float DEMO_GAUGE_MAX_ANGLE = 225.0f;
/// The radius of the circular slider's knob path, in its 110-pixel square.
const float DEMO_CIRCULAR_RADIUS = 44.0f;

/// 0xAARRGGBB pixels, not premultiplied, row after row.
class CCanvas
{
public:
    CCanvas(unsigned int uiWidth, unsigned int uiHeight, uint32_t uiFill = 0);

    unsigned int Width() const { return m_uiWidth; }
    unsigned int Height() const { return m_uiHeight; }
    uint32_t Pixel(unsigned int x, unsigned int y) const { return m_auiPixels[static_cast<size_t>(y) * m_uiWidth + x]; }
    void SetPixel(unsigned int x, unsigned int y, uint32_t uiColor)
    {
        m_auiPixels[static_cast<size_t>(y) * m_uiWidth + x] = uiColor;
    }

    /// Shapes blended over the canvas with their coverage (4 x 4 samples a
    /// pixel); coordinates are pixel edges, so (0, 0, 2, 2) covers 4 pixels.
    void Rect(float x0, float y0, float x1, float y1, uint32_t uiColor);
    void RoundRect(float x0, float y0, float x1, float y1, float vRadius, uint32_t uiColor);
    /// A rounded rectangle's outline of the given width inside the edges.
    void RoundFrame(float x0, float y0, float x1, float y1, float vRadius, float vWidth, uint32_t uiColor);
    void Circle(float cx, float cy, float vRadius, uint32_t uiColor);
    void Ring(float cx, float cy, float vInner, float vOuter, uint32_t uiColor);
    /// A stroke with round ends.
    void Line(float x0, float y0, float x1, float y1, float vWidth, uint32_t uiColor);
    /// A filled polygon (even-odd rule).
    void Polygon(const std::vector<float>& kXY, uint32_t uiColor);
    /// A vertical gradient over a rectangle, from the top colour to the
    /// bottom one.
    void VerticalGradient(float x0, float y0, float x1, float y1, uint32_t uiTop, uint32_t uiBottom);

private:
    template <class Inside>
    void Cover(float x0, float y0, float x1, float y1, uint32_t uiColor, Inside fnInside);
    void Blend(unsigned int x, unsigned int y, uint32_t uiColor, float vCoverage);

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    std::vector<uint32_t> m_auiPixels;
};

/// A 16-bit 5-6-5 pixel of an 0xRRGGBB colour, and the colour an RGB565
/// display shows for it (each channel widened by repeating its top bits).
uint16_t To565(uint32_t uiRGB);
uint32_t From565(uint16_t usPixel);

/// The file formats. WYX: RGB565 and, with bAlpha, an 8-bit alpha plane.
/// RAW: an RGB565 colour plane without alpha. RLE: 16-bit tokens over a
/// palette of the canvas's colours (at most 65535); the colours are taken
/// as they are, opaque.
std::vector<unsigned char> EncodeWYX(const CCanvas& rkCanvas, bool bAlpha);
std::vector<unsigned char> EncodeRAW565(const CCanvas& rkCanvas);
std::vector<unsigned char> EncodeRLE16(const CCanvas& rkCanvas);

/// The demo's background, 800 x 480: the pixel (x, y) as 0xRRGGBB, already
/// a colour of the RGB565 display, so the native, RAW and run-length files
/// hold the same picture. The dark skins have a dark picture of the same
/// shapes, so that their light texts stay readable.
const unsigned int BACKGROUND_WIDTH = 800;
const unsigned int BACKGROUND_HEIGHT = 480;
uint32_t BackgroundPixel(unsigned int x, unsigned int y, bool bDark = false);

/// The carousel's cards (every skin): the size of each card image.
const unsigned int CARD_WIDTH = 120;
const unsigned int CARD_HEIGHT = 150;

/// The images' folder inside the GUI folder.
extern const char* const IMAGE_FOLDER;

/// One entry of an image set: the image ID and its file (relative to the
/// GUI folder).
struct ImageSetEntry
{
    int iID;
    std::string kFile;
};

/// The four image sets.
extern const char* const IMAGE_SET_NAMES[4];

/// Draws every image file of every set into kFolder/IMAGE_FOLDER (which
/// must exist); false when a file cannot be written.
bool WriteDemoImages(const std::string& kFolder);
/// The entries of the set named kSet (empty for an unknown name): every
/// application image and the standard images of the controls, by ID.
std::vector<ImageSetEntry> ImageSet(const std::string& kSet);

} // namespace DemoGUI

#endif // DEMO_IMAGES_H
