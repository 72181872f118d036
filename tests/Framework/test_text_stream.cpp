// Streams of the standard text and the text fields: round trips through the
// XML and binary streams, fixtures of every older class version, refused
// versions, hostile values, and the resource requests of streams that stop
// halfway.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIBaseTextField.h"
#include "GUIFactoryManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "GUIStreamingException.h"
#include "GUITextField.h"
#include "Zov_MemoryFile.h"

#include "GUITestBinaryWriter.h"
#include "test_text_support.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CTextTestBase;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::TextFont;
using TestSupport::TextRes;
using TestSupport::ToStd;

ImageResource_t Image(int iID)
{
    return static_cast<ImageResource_t>(iID);
}

/// Writes what pfnWrite writes through the XML writer.
template <class F>
std::string WriteXML(F&& fnWrite)
{
    std::string kBuffer(1 << 16, '\0');
    Zov_MemoryFile kFile(&kBuffer[0], static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(&kFile);
    fnWrite();
    return kBuffer.substr(0, kFile.GetPosition());
}

class TextStreamTest : public CTextTestBase
{
protected:
    void SetUp() override
    {
        CTextTestBase::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Resources().RegisterImageResource(FromUTF8("bg.png"), Image(5), false);
        Localisation().SetText(TextRes(7), FromUTF8("seven"), false);
    }
    void TearDown() override
    {
        EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), 0);
        CTextTestBase::TearDown();
    }

    /// Loads one text element from the text with the reader class.
    template <class Reader>
    static CGUIText* LoadText(std::string kText, bool bBinaryHeader, bool* pbAllRead = nullptr)
    {
        Zov_MemoryFile kFile(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
        Reader kReader;
        kReader.SetStreamingFile(&kFile);
        if (bBinaryHeader) kReader.ReadStreamingFileHeader();
        CGUIText* pkText = CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream<CGUIText>();
        if (pbAllRead != nullptr)
        {
            *pbAllRead = kText.find_first_not_of('\n', kFile.GetPosition()) == std::string::npos;
        }
        return pkText;
    }
    /// Loads one control element.
    template <class Reader>
    static CGUIObject* LoadControl(std::string kText, bool bBinaryHeader)
    {
        Zov_MemoryFile kFile(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
        Reader kReader;
        kReader.SetStreamingFile(&kFile);
        if (bBinaryHeader) kReader.ReadStreamingFileHeader();
        return CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
    }
    static std::string Binary(CGUIStreamableObject& rkObject, bool bLittle, unsigned int uiAlignment)
    {
        TestSupport::CTestBinaryStreamWriter kWriter(bLittle, uiAlignment);
        rkObject.WriteToStream(true);
        return kWriter.Bytes();
    }
};

/// A control element, in XML, that a test reads back.
struct StreamSample_t
{
    const char* pcName;
    std::function<CGUIStreamableObject*(CGUIObject&)> fnMake;
    bool bControl;
};

TEST_F(TextStreamTest, WriteReadWriteIsTheSameThroughXMLAndBinary)
{
    const std::vector<StreamSample_t> kSamples = {
        {"string text with bound colours and marks",
         [](CGUIObject& rkObject) -> CGUIStreamableObject* {
             CGUIText* pkText = new CGUIText(&rkObject, FromUTF8("auto\\-matic\\-ally\nnext"), 3, 4, false);
             pkText->SetTextColor(GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, GUI_PROP_DEFAULT_COLOR,
                                  GUI_PROP_DEFAULT_PRESSED_COLOR);
             pkText->SetTextColorGrayedOut(0xFF123456u);
             pkText->SetFont(TextFont(2));
             pkText->SetFontSpacing(1.5f);
             pkText->SetLineSpacing(1.25f);
             pkText->SetAligned(CGUIText::V_BOTTOM, CGUIText::H_RIGHT);
             pkText->SetRotation(CGUICommonEnums::RO_270);
             pkText->SetAutoSize(true);
             return pkText;
         },
         false},
        {"single line whose marks went into the hyphen list",
         [](CGUIObject& rkObject) -> CGUIStreamableObject* {
             CGUIText* pkText = new CGUIText(&rkObject, FromUTF8("auto\\-matic\\-ally"), 0, 0, true);
             pkText->SetTextWidth(40.0f);
             float w, h;
             pkText->GetRequiredTextSpace(w, h);
             return pkText;
         },
         false},
        {"ID text", [](CGUIObject& rkObject) -> CGUIStreamableObject* {
             return new CGUIText(&rkObject, TextRes(7), 1, 2, true);
         },
         false},
        {"base text field",
         [](CGUIObject&) -> CGUIStreamableObject* {
             CGUIBaseTextField* pkField = new CGUIBaseTextField(nullptr, 5, 6, 120, 30, FromUTF8("field"), true,
                                                                0x80112233u, static_cast<ObjectHandle_t>(8));
             pkField->GetText()->SetFont(TextFont(3));
             return pkField;
         },
         true},
        {"base text field with a bound background and no text",
         [](CGUIObject&) -> CGUIStreamableObject* {
             CGUIBaseTextField* pkField = new CGUIBaseTextField();
             pkField->SetBackgroundColor(GUI_PROP_DEFAULT_BG_LIGHT_COLOR);
             return pkField;
         },
         true},
        {"text field with image and borders",
         [](CGUIObject&) -> CGUIStreamableObject* {
             CGUITextField* pkField = new CGUITextField(nullptr, 1, 2, 90, 40, TextRes(7), false, Image(5),
                                                        static_cast<ObjectHandle_t>(9));
             pkField->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
             return pkField;
         },
         true},
    };
    for (const StreamSample_t& rkSample : kSamples)
    {
        SCOPED_TRACE(rkSample.pcName);
        std::unique_ptr<CGUIStreamableObject> pkOriginal(rkSample.fnMake(Object()));
        const std::string kXML = WriteXML([&]() { pkOriginal->WriteToStream(true); });
        std::vector<std::string> kBinaries;
        for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
        {
            for (bool bLittle : {false, true})
            {
                kBinaries.push_back(Binary(*pkOriginal, bLittle, uiAlignment));
            }
        }
        pkOriginal.reset();

        auto fnLoad = [&](const std::string& kData, bool bBinary) -> CGUIStreamableObject* {
            if (rkSample.bControl)
            {
                return bBinary ? LoadControl<CGUIStreamReaderBinary>(kData, true)
                               : LoadControl<CGUIStreamReaderXML>(kData, false);
            }
            return bBinary ? LoadText<CGUIStreamReaderBinary>(kData, true)
                           : LoadText<CGUIStreamReaderXML>(kData, false);
        };
        std::unique_ptr<CGUIStreamableObject> pkLoaded(fnLoad(kXML, false));
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(WriteXML([&]() { pkLoaded->WriteToStream(true); }), kXML);
        for (const std::string& rkBytes : kBinaries)
        {
            std::unique_ptr<CGUIStreamableObject> pkFromBinary(fnLoad(rkBytes, true));
            ASSERT_NE(pkFromBinary, nullptr);
            EXPECT_EQ(WriteXML([&]() { pkFromBinary->WriteToStream(true); }), kXML);
        }
    }
}

TEST_F(TextStreamTest, WrittenTextFields)
{
    CGUIText kString(&Object(), FromUTF8("auto\\-matic\\-ally"), 0, 0, false);
    kString.SetTextWidth(80.0f);
    float w, h;
    kString.GetRequiredTextSpace(w, h); // broken after "automatic"
    const std::string kStringXML = WriteXML([&]() { kString.WriteToStream(true); });
    EXPECT_NE(kStringXML.find("<TextID>-1</TextID>\n<Text>auto\\-matic\\-ally</Text>\n</StandardText>"),
              std::string::npos)
        << kStringXML;
    EXPECT_EQ(kStringXML.find("<StandardText>\n<TextTypeID>-2</TextTypeID>\n<ClassVersion>7</ClassVersion>\n"), 0u);

    CGUIText kByID(&Object(), TextRes(7), 0, 0, true);
    const std::string kIDXML = WriteXML([&]() { kByID.WriteToStream(false); });
    EXPECT_EQ(kIDXML.find("<Text>"), std::string::npos);
    EXPECT_EQ(kIDXML.find("StandardText"), std::string::npos);
    EXPECT_NE(kIDXML.find("<TextID>7</TextID>\n"), std::string::npos);

    // A field without text writes the empty text block.
    CGUIBaseTextField kEmpty;
    const std::string kFieldXML = WriteXML([&]() { kEmpty.WriteToStream(true); });
    EXPECT_NE(kFieldXML.find("<GUIText>\n<TextTypeID>0</TextTypeID>\n</GUIText>\n<GUIBaseTextField>\n"
                             "<BackgroundColor>0x0</BackgroundColor>\n</GUIBaseTextField>\n"),
              std::string::npos)
        << kFieldXML;
}

/// The text element of class version v in XML (fields from "ClassVersion").
std::string TextVersionXML(unsigned int v, const std::string& kRotation = "2", const std::string& kFont = "2")
{
    std::string k = "<StandardText>\n<TextTypeID>-2</TextTypeID>\n<ClassVersion>" + std::to_string(v) +
                    "</ClassVersion>\n";
    if (v > 4)
    {
        k += "<TextColorStandard>-13</TextColorStandard>\n<TextColorHighlighted>0xff000002</TextColorHighlighted>\n"
             "<TextColorGrayedOut>-12</TextColorGrayedOut>\n<TextColorPressed>0xff000004</TextColorPressed>\n";
    }
    else if (v == 4)
    {
        k += "<ColorPropertyFlags>5</ColorPropertyFlags>\n<TextColorStandard>-13</TextColorStandard>\n"
             "<TextColorHighlighted>0xFF000002</TextColorHighlighted>\n<TextColorGrayedOut>-12</TextColorGrayedOut>\n"
             "<TextColorPressed>0xFF000004</TextColorPressed>\n";
    }
    else
    {
        k += "<TextColorStandard>0xFF000001</TextColorStandard>\n<TextColorHighlighted>0xFF000002</TextColorHighlighted>\n"
             "<TextColorGrayedOut>0xFF000003</TextColorGrayedOut>\n<TextColorPressed>0xFF000004</TextColorPressed>\n";
    }
    k += "<TextFontID>" + kFont + "</TextFontID>\n<TextFontSpacing>1.5</TextFontSpacing>\n";
    if (v >= 4) k += "<LineSpacing>2</LineSpacing>\n";
    k += "<SingleLine>false</SingleLine>\n<VerticalAlignment>1</VerticalAlignment>\n"
         "<HorizontalAlignment>2</HorizontalAlignment>\n<TextXPos>3</TextXPos>\n<TextYPos>4</TextYPos>\n"
         "<TextWidth>150</TextWidth>\n<TextHeight>60</TextHeight>\n";
    if (v >= 6) k += "<AutoSize>true</AutoSize>\n";
    if (v >= 7) k += "<Rotation>" + kRotation + "</Rotation>\n";
    k += "<TextID>-1</TextID>\n<Text>hello</Text>\n</StandardText>\n";
    return k;
}

TEST_F(TextStreamTest, TextClassVersionsTwoToSeven)
{
    CGUIProperties& rkProperties = Properties();
    const unsigned int uiColour13 = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR);
    const unsigned int uiColour12 = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR);
    for (unsigned int v = 2; v <= 7; ++v)
    {
        SCOPED_TRACE(::testing::Message() << "version " << v);
        bool bAllRead = false;
        std::unique_ptr<CGUIText> pkText(LoadText<CGUIStreamReaderXML>(TextVersionXML(v), false, &bAllRead));
        ASSERT_NE(pkText, nullptr);
        EXPECT_TRUE(bAllRead);
        EXPECT_EQ(ToStd(*pkText->GetText()), "hello");
        EXPECT_EQ(pkText->GetFont(), TextFont(2));
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(2)), 1);
        EXPECT_EQ(pkText->GetFontSpacing(), 1.5f);
        EXPECT_FALSE(pkText->IsTextSingleLine());
        EXPECT_EQ(pkText->GetVerAlign(), CGUIText::V_CENTERED);
        EXPECT_EQ(pkText->GetHorAlign(), CGUIText::H_RIGHT);
        EXPECT_EQ(pkText->GetRelXPos(), 3.0f);
        EXPECT_EQ(pkText->GetTextHeight(), 60.0f);
        EXPECT_EQ(pkText->GetLineSpacing(), v >= 4 ? 2.0f : 1.0f);
        EXPECT_EQ(pkText->GetAutoSize(), v >= 6);
        EXPECT_EQ(pkText->GetRotation(), v >= 7 ? CGUICommonEnums::RO_180 : CGUICommonEnums::RO_0);
        const bool bProperties = v >= 4;
        EXPECT_EQ(pkText->GetColorProperty(CGUIText::INDEX_COLOR_STANDARD).eType,
                  bProperties ? CT_PROPERTY : CT_COLOR);
        EXPECT_EQ(pkText->GetColorProperty(CGUIText::INDEX_COLOR_HIGHLIGHTED).eType, CT_COLOR);
        EXPECT_EQ(pkText->GetColorProperty(CGUIText::INDEX_COLOR_GRAYEDOUT).eType,
                  bProperties ? CT_PROPERTY : CT_COLOR);
        EXPECT_EQ(pkText->GetTextColorStandard(), bProperties ? uiColour13 : 0xFF000001u);
        EXPECT_EQ(pkText->GetTextColorGrayedOut(), bProperties ? uiColour12 : 0xFF000003u);
        EXPECT_EQ(pkText->GetTextColorPressed(), 0xFF000004u);
        // No containing object yet: the reading control sets it.
        EXPECT_EQ(pkText->GetContainingObject(), nullptr);
    }
}

TEST_F(TextStreamTest, RefusedVersionsAndHostileValues)
{
    for (unsigned int v : {1u, 8u})
    {
        SCOPED_TRACE(::testing::Message() << "version " << v);
        CTraceCapture kTrace;
        EXPECT_THROW(LoadText<CGUIStreamReaderXML>(TextVersionXML(v), false), CGUIStreamingException);
        EXPECT_TRUE(kTrace.Contains("StandardText::ReadFromStream: Incompatible class version!"));
        EXPECT_TRUE(kTrace.Contains("CGUIFactoryManager::LoadTextFromStream: Could not load text from streaming file.\n"));
    }

    // A rotation past RO_270 is read as RO_0 with a warning.
    {
        CTraceCapture kTrace;
        std::unique_ptr<CGUIText> pkText(LoadText<CGUIStreamReaderXML>(TextVersionXML(7, "9"), false));
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetRotation(), CGUICommonEnums::RO_0);
        EXPECT_TRUE(kTrace.Contains("WARNING: CGUIText::ReadFromStream: Invalid rotation 9. Using RO_0 instead.\n"));
    }
    // A font the font wrapper has no slot for would fail every drawing.
    {
        CTraceCapture kTrace;
        std::unique_ptr<CGUIText> pkText(LoadText<CGUIStreamReaderXML>(TextVersionXML(7, "0", "4000"), false));
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetFont(), TextFont(Properties().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT)));
        EXPECT_TRUE(kTrace.Contains("CGUIText::ReadFromStream: Invalid font ID 4000. Using the default font instead.\n"));
    }
    // An unknown text ID becomes DUMMY_TEXT; an unknown colour property
    // refuses the text.
    {
        CTraceCapture kTrace;
        std::string kXML = TextVersionXML(7);
        kXML.replace(kXML.find("<TextID>-1</TextID>\n<Text>hello</Text>\n"), 39, "<TextID>77</TextID>\n");
        std::unique_ptr<CGUIText> pkText(LoadText<CGUIStreamReaderXML>(kXML, false));
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetTextID(), DUMMY_TEXT);
        EXPECT_TRUE(kTrace.Contains("CGUIText::ReadFromStream: Encountered invalid text ID 77.\n"));

        std::string kBadColour = TextVersionXML(7);
        kBadColour.replace(kBadColour.find("-13"), 3, "-999");
        EXPECT_THROW(LoadText<CGUIStreamReaderXML>(kBadColour, false), CGUIException);
    }
}

/// The object part (from its "ClassVersion") as CGUIObject writes it.
std::string ObjectPartXML()
{
    CGUIObject kObject(nullptr, 5.0f, 6.0f, 120.0f, 30.0f, static_cast<ObjectHandle_t>(8));
    return WriteXML([&]() { kObject.WriteToStream(false); });
}

/// A one-line text element for the field fixtures.
std::string FieldTextXML()
{
    return WriteXML([]() {
        CGUIText kText(nullptr, FromUTF8("inside"), 0.0f, 0.0f, true);
        kText.WriteToStream(true);
    });
}

TEST_F(TextStreamTest, BaseTextFieldVersionsTwoToFour)
{
    const std::string kHead = "<GUIBaseTextField>\n<ControlClassID>-13</ControlClassID>\n";
    const std::string kTail = "</GUIBaseTextField>\n";
    const std::string kColour = "<BackgroundColor>0x80FF0000</BackgroundColor>\n";
    const std::vector<std::pair<unsigned int, std::string>> kCases = {
        {2, "<ClassVersion>2</ClassVersion>\n" + FieldTextXML() + kColour + ObjectPartXML()},
        {3, "<ClassVersion>3</ClassVersion>\n" + ObjectPartXML() + FieldTextXML() + kColour},
        {4, "<ClassVersion>4</ClassVersion>\n" + ObjectPartXML() + FieldTextXML() + "<GUIBaseTextField>\n" + kColour +
                "</GUIBaseTextField>\n"},
    };
    for (const auto& rkCase : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "version " << rkCase.first);
        std::unique_ptr<CGUIObject> pkLoaded(LoadControl<CGUIStreamReaderXML>(kHead + rkCase.second + kTail, false));
        CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(pkLoaded.get());
        ASSERT_NE(pkField, nullptr);
        EXPECT_EQ(pkField->GetBackgroundColor(), 0x80FF0000u);
        EXPECT_EQ(pkField->GetColorProperty(CGUIBaseTextField::INDEX_BACKGROUNDCOLOR).eType, CT_COLOR);
        EXPECT_EQ(pkField->GetRelRect(), CGUIRect(5, 6, 125, 36));
        ASSERT_NE(pkField->GetText(), nullptr);
        EXPECT_EQ(ToStd(*pkField->GetText()->GetText()), "inside");
        EXPECT_EQ(pkField->GetText()->GetContainingObject(), pkField);
    }
    CTraceCapture kTrace;
    EXPECT_THROW(LoadControl<CGUIStreamReaderXML>(kHead + "<ClassVersion>6</ClassVersion>\n" + kTail, false),
                 CGUIException);
    EXPECT_TRUE(kTrace.Contains("GUIBaseTextField::ReadFromStream: Incompatible class version!"));
}

TEST_F(TextStreamTest, TextFieldVersionOneReadsTheImageFirst)
{
    CGUIBaseTextField kBase(nullptr, 5.0f, 6.0f, 120.0f, 30.0f, FromUTF8("inside"), false, 0u,
                            static_cast<ObjectHandle_t>(8));
    const std::string kBaseXML = WriteXML([&]() { kBase.WriteToStream(false); });
    const std::string kXML = "<GUITextField>\n<ControlClassID>-43</ControlClassID>\n<ClassVersion>1</ClassVersion>\n"
                             "<BackgroundImage>5</BackgroundImage>\n" +
                             kBaseXML + "</GUITextField>\n";
    std::unique_ptr<CGUIObject> pkLoaded(LoadControl<CGUIStreamReaderXML>(kXML, false));
    CGUITextField* pkField = dynamic_cast<CGUITextField*>(pkLoaded.get());
    ASSERT_NE(pkField, nullptr);
    EXPECT_EQ(pkField->GetBackgroundImage(), Image(5));
    EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), 1);
    EXPECT_EQ(pkField->GetNinePatch().GetTop(), 0u);
    EXPECT_EQ(pkField->GetNinePatch().GetRight(), 0u);
    ASSERT_NE(pkField->GetText(), nullptr);
    EXPECT_EQ(ToStd(*pkField->GetText()->GetText()), "inside");
}

TEST_F(TextStreamTest, StreamsThatStopHalfwayLeaveNoRequestBehind)
{
    CGUITextField kField(nullptr, 1.0f, 2.0f, 90.0f, 40.0f, FromUTF8("cut"), false, Image(5),
                         static_cast<ObjectHandle_t>(9));
    kField.GetText()->SetFont(TextFont(4));
    const std::string kBytes = Binary(kField, false, 2);
    const std::string kXML = WriteXML([&]() { kField.WriteToStream(true); });
    const int iImageHeld = Resources().GetImageRequestCount(Image(5));
    const int iFontHeld = Resources().GetFontRequestCount(TextFont(4));
    CTraceCapture kTrace;
    for (size_t tCut = 4; tCut + 1 < kBytes.size(); tCut += 3)
    {
        try
        {
            delete LoadControl<CGUIStreamReaderBinary>(kBytes.substr(0, tCut), true);
            ADD_FAILURE() << "a stream cut at " << tCut << " was accepted";
        }
        catch (CGUIStreamingControlException& rkException)
        {
            delete rkException.GetGUIObject();
        }
        catch (CGUIException&)
        {
        }
        ASSERT_EQ(Resources().GetImageRequestCount(Image(5)), iImageHeld) << "cut at " << tCut;
        ASSERT_EQ(Resources().GetFontRequestCount(TextFont(4)), iFontHeld) << "cut at " << tCut;
    }
    for (size_t tCut = 10; tCut < kXML.size(); tCut += 17)
    {
        try
        {
            delete LoadControl<CGUIStreamReaderXML>(kXML.substr(0, tCut), false);
        }
        catch (CGUIStreamingControlException& rkException)
        {
            // A field read whole before its closing tag went missing.
            delete rkException.GetGUIObject();
        }
        catch (CGUIException&)
        {
        }
        ASSERT_EQ(Resources().GetImageRequestCount(Image(5)), iImageHeld) << "cut at " << tCut;
        ASSERT_EQ(Resources().GetFontRequestCount(TextFont(4)), iFontHeld) << "cut at " << tCut;
    }
    // A whole stream holds one more of each until the loaded field dies.
    std::unique_ptr<CGUIObject> pkLoaded(LoadControl<CGUIStreamReaderBinary>(kBytes, true));
    EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), iImageHeld + 1);
    EXPECT_EQ(Resources().GetFontRequestCount(TextFont(4)), iFontHeld + 1);
    pkLoaded.reset();
    EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), iImageHeld);
    EXPECT_EQ(Resources().GetFontRequestCount(TextFont(4)), iFontHeld);
}

} // namespace
