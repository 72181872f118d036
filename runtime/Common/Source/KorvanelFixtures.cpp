/*
 * Generates a small fallback GUI as files in a folder: a configuration, image and font lists,
 * RGB565 images in the WYX layout, one dialog, and a copy of a system font. Text files are
 * streamed by the framework's XML writer into a 64 KiB memory buffer through WriteFixtureFile, and
 * every finished byte stream, text or binary, reaches disk only through StoreFixtureFile.
 * WriteFixtureGUI drives the run. It writes the images and lists first, then builds the dialog
 * tree in memory from FixtureArea's rectangles and the CFixture* controls, and writes the
 * configuration and the dialog last. Image IDs carried by the controls are positions in the image
 * list, so the order of names in WriteFixtureGUI must match the header's image constants.
 */
#include "KorvanelFixtures.h"

#include "GUIButton.h"
#include "GUICompositeObject.h"
#include "GUIImage.h"
#include "GUIObject.h"
#include "GUITextField.h"
#include "GUIResourceManager.h"
#include "GUIComponentManager.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamWriterXML.h"
#include "Zov_MemoryFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace NKorvanel
{

const char* const FIXTURE_DIALOG_NAME = "Main";
const char* const FIXTURE_FONT_FILE = "DejaVuSans.ttf";
// Absolute path read by CopyFixtureFont; the copy keeps only the bare name FIXTURE_FONT_FILE.
const char* const FIXTURE_FONT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace
{

/// Room for one fixture file; the files are a few kilobytes.
const unsigned int cuiFixtureFileBytes = 64u * 1024u;

/// Lets kWrite stream into memory, then stores the text as kFolder/pcName
/// through the C library, which every variant has (the firmware's own files
/// are read-only). false when the text does not fit or cannot be stored.
/// Stores the bytes as kFolder/pcName through the C library, which every
/// variant has (the firmware's own files are read-only).
bool StoreFixtureFile(const Zov_String& kFolder, const char* pcName, const unsigned char* pubData, size_t tLength)
{
    // The path is built as a Zov_String and converted to a UTF-8 array for fopen; the array is
    // released with delete[] right after the open, whether or not the open succeeded.
    const Zov_String kPath = kFolder + "/" + pcName;
    unsigned char* pubPath = kPath.ToUTF8_Alloc();
    // Mode "wb" truncates an existing file of the same name, so writing the fixture again replaces
    // each file whole.
    std::FILE* pkFile = std::fopen(reinterpret_cast<const char*>(pubPath), "wb");
    delete[] pubPath;
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bWritten = std::fwrite(pubData, 1, tLength, pkFile) == tLength;
    // fclose runs even after a short write, so the handle is always released, and its result
    // counts too: bytes buffered by the C library can still fail to reach disk at close.
    return std::fclose(pkFile) == 0 && bWritten;
}

/// Lets kWrite stream into memory, then stores the text as kFolder/pcName.
/// false when the text does not fit or cannot be stored.
template <class WriteFunction>
bool WriteFixtureFile(const Zov_String& kFolder, const char* pcName, WriteFunction kWrite)
{
    // Zero-filled: the text ends at the first 0 byte.
    std::vector<unsigned char> aubText(cuiFixtureFileBytes + 1, 0);
    // The memory file gets 64 KiB, one byte less than the vector, so the last zero byte is never
    // overwritten and strlen below always stops, even when the writer fills the whole capacity.
    Zov_MemoryFile kMemory(aubText.data(), cuiFixtureFileBytes, FS_READACCESS | FS_WRITEACCESS);
    // The checked wrapper records a write that did not fit, so a text longer than 64 KiB fails the
    // call instead of being stored cut short.
    CGUIWriteCheckedFile kChecked(kMemory);
    try
    {
        // Both the writer's own result and ShortWrite must pass; a writer that returns true after
        // an overflowed write still yields false.
        if (!kWrite(kChecked) || kChecked.ShortWrite())
        {
            return false;
        }
    }
    catch (...)
    {
        // Any exception from the stream writer or the resource manager becomes false, so callers
        // only see a return value.
        return false;
    }
    // The length comes from strlen, not from the memory file's position, so the stored length is
    // the count of bytes before the first 0 byte of the zero-filled buffer.
    return StoreFixtureFile(kFolder, pcName, aubText.data(), std::strlen(reinterpret_cast<const char*>(aubText.data())));
}

// Streams the configuration in a fixed field order under streaming-file header version 6. Overflow
// is caught by the caller's checked file and errors arrive as exceptions, so this function itself
// always returns true.
bool WriteConfiguration(Zov_File& rkFile, const FixtureConfiguration& rkConfiguration)
{
    CGUIStreamWriterXML kWriter;
    CGUIWriterBinding kBinding(kWriter, &rkFile);
    kWriter.WriteCommentTag("Configuration");
    // Version 6 is above 3, so the runtime's StreamGUI turns on file-extension prediction and the
    // resource file prefix when it reads this configuration.
    kWriter.WriteStreamingFileHeader(6);
    kWriter.WriteCommentTag("Display");
    kWriter.WriteInt(static_cast<int>(rkConfiguration.uiWidth), "ScreenWidth");
    kWriter.WriteInt(static_cast<int>(rkConfiguration.uiHeight), "ScreenHeight");
    kWriter.WriteBool(false, "Resizable");
    kWriter.WriteCommentTag("/Display");
    kWriter.WriteCommentTag("Layers");
    kWriter.WriteUInt(0, "LayerCount");
    kWriter.WriteCommentTag("/Layers");
    // An empty prefix; the runtime's Init leaves the resource path prefix unchanged when the
    // configured one is empty.
    kWriter.WriteString(Zov_String(), "ResourcePathPrefix");
    kWriter.WriteCommentTag("Resources");
    // The eight resource lists in the order written; an empty Zov_String means no file of that
    // kind, because the runtime's StreamGUI skips empty names.
    const std::pair<const char*, const Zov_String*> akLists[] = {
        {"Animations", &rkConfiguration.kAnimations},
        {"Images", &rkConfiguration.kImages},
        {"Fonts", &rkConfiguration.kFonts},
        {"Sounds", &rkConfiguration.kSounds},
        {"GeneralResources", &rkConfiguration.kGeneralResources},
        {"DataPool", &rkConfiguration.kDataPool},
        {"Properties", &rkConfiguration.kProperties},
        {"Language", &rkConfiguration.kLanguage}};
    for (const auto& rkList : akLists)
    {
        kWriter.WriteString(*rkList.second, rkList.first);
    }
    kWriter.WriteCommentTag("/Resources");
    kWriter.WriteBool(true, "BackgroundEnabled");
    // Written with its alpha byte; the runtime's DoDraw takes alpha from the top byte, so
    // 0xFF203040 draws opaque red 0x20, green 0x30, blue 0x40.
    kWriter.WriteHex(rkConfiguration.uiBackgroundColor, "BackgroundColor");
    // The dialog name as given, without ".xml"; WriteFixtureGUI stores the dialog file as this
    // name plus ".xml".
    kWriter.WriteString(rkConfiguration.kDialog, "Dialog");
    kWriter.WriteInt(0, "StreamingMode");
    kWriter.WriteBool(false, "ProfilingActive");
    kWriter.WriteUInt(1, "GfxWrap");
    kWriter.WriteUInt(0, "FntWrap");
    kWriter.WriteUInt(16384, "FTCacheSize");
    kWriter.WriteUInt(10, "FTMaxFaces");
    kWriter.WriteCommentTag("/Configuration");
    return true;
}


// --- the fixture's images ----------------------------------------------------------------------

/// A 16-bit 5-6-5 pixel of a 0xRRGGBB colour.
unsigned short To565(unsigned int uiRGB)
{
    // Keeps the top 5, 6 and 5 bits of red, green and blue; for example 0xF8F8F8 gives 0xF800 |
    // 0x07C0 | 0x001F = 0xFFDF.
    return static_cast<unsigned short>(((uiRGB >> 8) & 0xF800u) | ((uiRGB >> 5) & 0x07E0u) | ((uiRGB >> 3) & 0x001Fu));
}

/// Stores an image of the in-house WYX format (RGB565 pixels without alpha,
/// little-endian) as kFolder/pcName; fnRGB(x, y) gives each pixel as
/// 0xRRGGBB. On the board the image is drawn from the archive in place.
template <class PixelFunction>
bool WriteFixtureImage(const Zov_String& kFolder, const char* pcName, unsigned int uiWidth, unsigned int uiHeight,
                       PixelFunction fnRGB)
{
    // Four magic bytes, then four 32-bit little-endian words (width, height, pixel byte count, 0),
    // making a 20-byte header.
    std::vector<unsigned char> aubFile = {'W', 'Y', 'X', '_'};
    // For the 160 x 120 picture the third word is 2 * 160 * 120 = 38400, and the whole file is 20
    // + 38400 = 38420 bytes.
    const unsigned int auiHeader[4] = {uiWidth, uiHeight, 2u * uiWidth * uiHeight, 0u};
    for (unsigned int uiWord : auiHeader)
    {
        for (unsigned int uiByte = 0; uiByte < 4; ++uiByte)
        {
            // Shifting by 0, 8, 16 and 24 and truncating emits the low byte first, giving
            // little-endian order on any host.
            aubFile.push_back(static_cast<unsigned char>(uiWord >> (8 * uiByte)));
        }
    }
    // Rows run top to bottom and pixels left to right, with no padding between rows.
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            const unsigned short usPixel = To565(fnRGB(x, y));
            // Each 565 pixel is also stored low byte first.
            aubFile.push_back(static_cast<unsigned char>(usPixel));
            aubFile.push_back(static_cast<unsigned char>(usPixel >> 8));
        }
    }
    return StoreFixtureFile(kFolder, pcName, aubFile.data(), aubFile.size());
}

} // namespace

unsigned int FixturePicturePixel(unsigned int x, unsigned int y)
{
    // Signed offsets from the picture's centre (80, 60), needed because x and y are unsigned.
    const int iDX = static_cast<int>(x) - static_cast<int>(FIXTURE_PICTURE_WIDTH / 2);
    const int iDY = static_cast<int>(y) - static_cast<int>(FIXTURE_PICTURE_HEIGHT / 2);
    const int iDistance2 = iDX * iDX + iDY * iDY;
    // Squared distances avoid a square root: the ring covers radii from 36 up to but excluding 44,
    // so (80, 20), at distance 40, gets the ring colour.
    if (iDistance2 >= 36 * 36 && iDistance2 < 44 * 44)
    {
        return 0xF8F8F8u;
    }
    // Multiplying before dividing keeps integer precision: red rises from 0 at x = 0 to 255 at x =
    // 159, blue falls by the same amount, and green rises from 0 at y = 0 to 255 at y = 119, so
    // (0, 0) gives 0x0000FF.
    const unsigned int uiRed = 255u * x / (FIXTURE_PICTURE_WIDTH - 1);
    const unsigned int uiGreen = 255u * y / (FIXTURE_PICTURE_HEIGHT - 1);
    const unsigned int uiBlue = 255u - uiRed;
    return (uiRed << 16) | (uiGreen << 8) | uiBlue;
}

namespace
{

/// A button face of 24 x 24: a 3-pixel frame around the fill; the
/// nine-patch keeps the frame when the face is stretched.
bool WriteButtonFace(const Zov_String& kFolder, const char* pcName, unsigned int uiFill, unsigned int uiFrame)
{
    // [=] copies both colours into the lambda, which WriteFixtureImage calls once per pixel.
    return WriteFixtureImage(kFolder, pcName, 24, 24, [=](unsigned int x, unsigned int y) {
        // Of the 24 indices, 0-2 and 21-23 are frame on each side, which leaves an 18 x 18 fill.
        const bool bFrame = x < 3 || y < 3 || x >= 21 || y >= 21;
        return bFrame ? uiFrame : uiFill;
    });
}

// --- the fixture's resource lists ---------------------------------------------------------------

/// The image list: IDs from 1, in the order of the names.
bool WriteImageList(Zov_File& rkFile, const std::vector<const char*>& kNames)
{
    CGUIStreamWriterXML kWriter;
    CGUIWriterBinding kBinding(kWriter, &rkFile);
    kWriter.WriteCommentTag("Images");
    kWriter.WriteStreamingFileHeader(1);
    // With IDs starting at 1 in list order, kNames[0] gets ID 1 and kNames[3] gets ID 4.
    kWriter.WriteInt(1, "IDofFirstImage");
    kWriter.WriteInt(static_cast<int>(kNames.size()), "ImageCount");
    for (size_t t = 0; t < kNames.size(); ++t)
    {
        kWriter.WriteCommentTag("Image");
        kWriter.WriteString(Zov_String(kNames[t]), "ImagePath");
        kWriter.WriteBool(false, "Permanent");
        // A comment only, such as "ImageID 1" for t = 0; the ID itself comes from the position.
        kWriter.WriteString(Zov_String("ImageID ") + Zov_String(static_cast<int>(t) + 1), "Comment");
        kWriter.WriteCommentTag("/Image");
    }
    kWriter.WriteCommentTag("/Images");
    return true;
}

/// The font list: FIXTURE_FONT as the fixture's font file.
bool WriteFontList(Zov_File& rkFile)
{
    CGUIStreamWriterXML kWriter;
    CGUIWriterBinding kBinding(kWriter, &rkFile);
    kWriter.WriteCommentTag("Fonts");
    kWriter.WriteStreamingFileHeader(1);
    // The list starts its IDs at FIXTURE_FONT, so its single entry gets the ID that CFixtureText
    // stores in m_eFont.
    kWriter.WriteInt(static_cast<int>(FIXTURE_FONT), "IDofFirstFont");
    kWriter.WriteInt(1, "FontCount");
    kWriter.WriteCommentTag("Font");
    // Only the bare file name is listed; CopyFixtureFont stores the font under that name in the
    // same folder.
    kWriter.WriteString(Zov_String(FIXTURE_FONT_FILE), "FontPath");
    kWriter.WriteInt(static_cast<int>(FIXTURE_FONT_SIZE), "FontSize");
    kWriter.WriteInt(0, "FontStyle");
    kWriter.WriteBool(false, "Permanent");
    kWriter.WriteString(Zov_String("FontID 1"), "Comment");
    kWriter.WriteCommentTag("/Font");
    kWriter.WriteCommentTag("/Fonts");
    return true;
}

// --- the fixture's controls ----------------------------------------------------------------------
//
// The program that writes the fixture never shows it and has neither its
// images nor its font at hand: its controls name their resources for the
// file without requesting them.

/// A text in the fixture's font, centred in an area of the given size.
class CFixtureText : public CGUIText
{
public:
    CFixtureText(const char* pcText, float vWidth, float vHeight, unsigned int uiColor)
        : CGUIText(nullptr, Zov_String(pcText), 0.0f, 0.0f, true)
    {
        // The font goes into the member directly rather than through a request, so the written
        // file names font 1 while this program never loads it.
        m_eFont = FIXTURE_FONT;
        SetTextWidth(vWidth);
        SetTextHeight(vHeight);
        SetAligned(V_CENTERED, H_CENTERED);
        SetTextColor(uiColor, uiColor, uiColor, uiColor);
    }
    // Resetting to DUMMY_FONT before the base destructor runs means the base sees the dummy, not a
    // font this object never obtained.
    ~CFixtureText() override { m_eFont = DUMMY_FONT; }
};

/// An image control naming its image.
class CFixtureImage : public CGUIImage
{
public:
    CFixtureImage(CGUICompositeObject* pkParent, float vX, float vY, float vWidth, float vHeight,
                  ImageResource_t eImage, ObjectHandle_t eID)
        : CGUIImage(pkParent, vX, vY, vWidth, vHeight, DUMMY_IMAGE, false, eID)
    {
        // The base constructor got DUMMY_IMAGE; the real ID goes into the member afterwards, so it
        // is written to the file but never requested here.
        m_eImage = eImage;
    }
    // Same reset as in CFixtureText's destructor, for the image ID.
    ~CFixtureImage() override { m_eImage = DUMMY_IMAGE; }
};

/// An image button naming its normal, pressed and highlighted faces.
class CFixtureButton : public CGUIButton
{
public:
    CFixtureButton(CGUICompositeObject* pkParent, float vX, float vY, float vWidth, float vHeight,
                   ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted, ObjectHandle_t eID)
        : CGUIButton(pkParent, vX, vY, vWidth, vHeight, Zov_String(), CGUICommandPtr(), eID)
    {
        // All five faces are first set to DUMMY_IMAGE through the setter; four members are then
        // overwritten directly, and the fifth face stays the dummy.
        SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        m_eBtnNormal = eNormal;
        m_eBtnPressed = ePressed;
        m_eBtnHighlighted = eHighlighted;
        // The list holds no focused face, so focus shows the normal one.
        m_eBtnFocused = eNormal;
        // Margins of 4 on each side enclose the faces' 3-pixel frame, so stretching a 24 x 24 face
        // to the button's size keeps the frame.
        m_kNinePatch.Assign(4, 4, 4, 4);
    }
    ~CFixtureButton() override
    {
        // All four directly set members go back to DUMMY_IMAGE before CGUIButton's destructor
        // runs.
        m_eBtnNormal = m_eBtnPressed = m_eBtnHighlighted = m_eBtnFocused = DUMMY_IMAGE;
    }
};

} // namespace

bool WriteFixtureConfiguration(const Zov_String& kFolder, const FixtureConfiguration& rkConfiguration)
{
    // Capturing by reference is enough, since WriteFixtureFile calls the lambda before it returns.
    return WriteFixtureFile(kFolder, "KorvanelConfig.xml",
                            [&](Zov_File& rkFile) { return WriteConfiguration(rkFile, rkConfiguration); });
}

bool WriteFixtureDialog(const Zov_String& kFolder, const char* pcFileName, CGUIObject* pkDialog)
{
    return WriteFixtureFile(kFolder, pcFileName, [&](Zov_File& rkFile) {
        CGUIStreamWriterXML kWriter;
        // The resource manager serialises the dialog tree into rkFile; its result becomes the
        // lambda's result, and overflow is still caught by the checked file in WriteFixtureFile.
        return CGUIComponentManager::GetInstance().GetResourceManager().WriteDialogToFile(&rkFile, pkDialog);
    });
}

bool CopyFixtureFont(const Zov_String& kFolder)
{
    // Binary mode copies the font bytes unchanged.
    std::FILE* pkSource = std::fopen(FIXTURE_FONT_SOURCE, "rb");
    if (pkSource == nullptr)
    {
        return false;
    }
    std::vector<unsigned char> aubFont;
    unsigned char aubChunk[16384];
    size_t tRead = 0;
    // Reads 16 KiB at a time until fread returns 0, at end of file or on an error.
    while ((tRead = std::fread(aubChunk, 1, sizeof(aubChunk), pkSource)) > 0)
    {
        aubFont.insert(aubFont.end(), aubChunk, aubChunk + tRead);
    }
    // ferror tells a read error from a normal end of file; an empty source also counts as failure,
    // so a zero-length font is never stored.
    const bool bRead = std::ferror(pkSource) == 0 && !aubFont.empty();
    // The source is closed before storing, on success and failure alike.
    std::fclose(pkSource);
    return bRead && StoreFixtureFile(kFolder, FIXTURE_FONT_FILE, aubFont.data(), aubFont.size());
}

bool WriteFixtureGUI(const Zov_String& kFolder, unsigned int uiWidth, unsigned int uiHeight)
{
    // The other lists stay empty, so apart from the dialog the runtime loads only the image and
    // font lists.
    FixtureConfiguration kConfiguration;
    kConfiguration.uiWidth = uiWidth;
    kConfiguration.uiHeight = uiHeight;
    kConfiguration.kDialog = FIXTURE_DIALOG_NAME;
    kConfiguration.kImages = "Images";
    kConfiguration.kFonts = "Fonts";
    const float vWidth = static_cast<float>(uiWidth);
    const float vHeight = static_cast<float>(uiHeight);
    // The position gives the image ID: kImages[0] is ID 1 (FIXTURE_PICTURE), [1] ID 2, [2] ID 3,
    // and [3] ID 4, the highlighted face passed below as the literal 4.
    const std::vector<const char*> kImages = {"fixture_picture.wyx", "fixture_button.wyx",
                                              "fixture_button_pressed.wyx", "fixture_button_highlighted.wyx"};
    // && stops at the first failed file, skipping the remaining images and lists; the dialog is
    // still built, but with bImages false the return below skips the configuration and dialog
    // files.
    const bool bImages =
        WriteFixtureImage(kFolder, kImages[0], FIXTURE_PICTURE_WIDTH, FIXTURE_PICTURE_HEIGHT, &FixturePicturePixel) &&
        WriteButtonFace(kFolder, kImages[1], FIXTURE_BUTTON_COLOR, 0xC0C8D0u) &&
        WriteButtonFace(kFolder, kImages[2], FIXTURE_BUTTON_PRESSED_COLOR, 0xE8E8E8u) &&
        WriteButtonFace(kFolder, kImages[3], 0x4878E0u, 0xE8E8E8u) &&
        WriteFixtureFile(kFolder, "images_Images.xml", [&](Zov_File& rkFile) { return WriteImageList(rkFile, kImages); }) &&
        WriteFixtureFile(kFolder, "fonts_Fonts.xml", [](Zov_File& rkFile) { return WriteFontList(rkFile); });

    // A full-screen composite with handle 1, living on the stack until the function returns; the
    // controls get handles 2 to 4 from the header's IDs.
    CGUICompositeObject kDialog(nullptr, 0.0f, 0.0f, vWidth, vHeight, static_cast<ObjectHandle_t>(1));
    // The picture, the text and the button, top to bottom.
    const CGUIRect kPicture = FixtureArea(FIXTURE_PICTURE_ID, uiWidth, uiHeight);
    // Created with new and attached to kDialog through the parent argument; the pointer is not
    // kept here.
    new CFixtureImage(&kDialog, kPicture.GetX1(), kPicture.GetY1(), kPicture.GetWidth(), kPicture.GetHeight(),
                      FIXTURE_PICTURE, static_cast<ObjectHandle_t>(FIXTURE_PICTURE_ID));
    const CGUIRect kText = FixtureArea(FIXTURE_TEXT_ID, uiWidth, uiHeight);
    CGUITextField* pkField =
        new CGUITextField(&kDialog, kText.GetX1(), kText.GetY1(), kText.GetWidth(), kText.GetHeight(), Zov_String(),
                          false, DUMMY_IMAGE, static_cast<ObjectHandle_t>(FIXTURE_TEXT_ID));
    pkField->SetBackgroundColor(FIXTURE_TEXT_BACKGROUND_COLOR);
    // White label text, centred in the field's own width and height.
    pkField->SetText(new CFixtureText("Ondrivel on Korvanel", kText.GetWidth(), kText.GetHeight(), 0xFFFFFFFFu));
    const CGUIRect kButton = FixtureArea(FIXTURE_BUTTON_ID, uiWidth, uiHeight);
    // The highlighted face is ID 4, the fourth name in kImages; normal and pressed use the header
    // constants.
    CFixtureButton* pkButton =
        new CFixtureButton(&kDialog, kButton.GetX1(), kButton.GetY1(), kButton.GetWidth(), kButton.GetHeight(),
                           FIXTURE_BUTTON_NORMAL, FIXTURE_BUTTON_PRESSED, static_cast<ImageResource_t>(4),
                           static_cast<ObjectHandle_t>(FIXTURE_BUTTON_ID));
    pkButton->SetText(new CFixtureText("Press", kButton.GetWidth(), kButton.GetHeight(), 0xFFFFFFFFu));
    // The temporary std::string for "Main.xml" lives to the end of this full expression, so its
    // c_str pointer stays valid for the whole WriteFixtureDialog call.
    return bImages && WriteFixtureConfiguration(kFolder, kConfiguration) &&
           WriteFixtureDialog(kFolder, (std::string(FIXTURE_DIALOG_NAME) + ".xml").c_str(), &kDialog);
}

// Every area is a fraction of the screen: at 320 x 240 the picture is at (80, 15) and 160 x 75,
// the text at (80, 120) and 160 x 30, and the button at (120, 180) and 80 x 30. They are stacked
// top to bottom without overlap.
CGUIRect FixtureArea(int iID, unsigned int uiWidth, unsigned int uiHeight)
{
    const float vWidth = static_cast<float>(uiWidth);
    const float vHeight = static_cast<float>(uiHeight);
    switch (iID)
    {
    case FIXTURE_PICTURE_ID:
        return CGUIRect(CGUIPoint(vWidth / 4, vHeight / 16), vWidth / 2, vHeight * 5 / 16);
    case FIXTURE_TEXT_ID:
        return CGUIRect(CGUIPoint(vWidth / 4, vHeight / 2), vWidth / 2, vHeight / 8);
    case FIXTURE_BUTTON_ID:
        return CGUIRect(CGUIPoint(vWidth * 3 / 8, vHeight * 3 / 4), vWidth / 4, vHeight / 8);
    default:
        // Any other ID gets a default-constructed rectangle.
        return CGUIRect();
    }
}

} // namespace NKorvanel
