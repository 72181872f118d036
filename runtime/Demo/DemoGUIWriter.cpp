#include "DemoGUIWriter.h"

#include <cmath>
#include <initializer_list>
#include <memory>

#include "ArabicUTFConverter.h"
#include "DemoDialogs.h"
#include "DemoIDs.h"
#include "DemoImages.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUIEvent.h"
#include "GUIException.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamFileBinding.h"
#include "GUIOnscreenKeyboardLayout.h"
#include "GUIStreamWriterBinary.h"
#include "GUIStreamWriterXML.h"
#include "HostFileSys.h"
#include "MjpegAviWriter.h"

namespace DemoGUI
{

const char* const CONFIG_FILE = "KorvanelConfig.xml";
/// The board's kernel heap, 1 MiB.
const unsigned int BOARD_HEAP_SIZE = 1024u * 1024u;
const char* const START_DIALOG = "Animation";
const char* const FONT_LIST = "Fonts";
const char* const GENERAL_LIST = "OneVideo";
const char* const PROPERTY_SETS[2] = {"Light", "Dark"};
const char* const DATA_POOL_FILE = "DataPool";
const char* const ANIMATIONS_FILE = "Animations";
const char* const EVENT_RECORD_FILE = "other_resources/EventRecord.dat";
const char* const LANGUAGE_FILES[LANGUAGE_COUNT] = {"English.lng", "German.lng", "Russian.lng", "Arabic.lng"};
const char* const FONT_FILES[2] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};
const char* const FONT_SOURCES[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

namespace
{

/// The texts, one column per language (English, German, Russian, Arabic),
/// one row per text ID from 1.
const char* const cpcTexts[][LANGUAGE_COUNT] = {
    {"Animation", "Animation", "Анимация", "الرسوم المتحركة"},
    {"Controls", "Steuerelemente", "Элементы управления", "عناصر التحكم"},
    {"Advanced", "Erweitert", "Расширенные", "متقدم"},
    {"Data", "Daten", "Данные", "البيانات"},
    {"Containers", "Container", "Контейнеры", "الحاويات"},
    {"Keyboard", "Tastatur", "Клавиатура", "لوحة المفاتيح"},
    {"Settings", "Einstellungen", "Настройки", "الإعدادات"},
    {"Playground", "Spielwiese", "Песочница", "ساحة اللعب"},
    {"Layers", "Ebenen", "Слои", "الطبقات"},
    {"Extras", "Extras", "Дополнительно", "إضافات"},
    // The arrow stands beside the title, wherever a flip of the picture
    // puts the two.
    {"Tap the arrow beside the title to open the menu of screens.",
     "Tippen Sie auf den Pfeil neben dem Titel, um das Menü der Seiten zu öffnen.",
     "Нажмите на стрелку рядом с заголовком, чтобы открыть меню экранов.",
     "اضغط على السهم بجانب العنوان لفتح قائمة الشاشات."},
    {"Play", "Abspielen", "Воспроизвести", "تشغيل"},
    {"Pause", "Pause", "Пауза", "إيقاف مؤقت"},
    {"Stop", "Stopp", "Стоп", "إيقاف"},
    {"Language", "Sprache", "Язык", "اللغة"},
    {"Light / dark", "Hell / dunkel", "Светлая / тёмная", "فاتح / داكن"},
    {"NEON blitting", "NEON-Blitting", "NEON-копирование", "نسخ NEON"},
    {"Frame rate", "Bildrate", "Частота кадров", "معدل الإطارات"},
    {"Redrawn areas", "Neu gezeichnete Bereiche", "Области перерисовки", "المناطق المعاد رسمها"},
    {"Gauge easing", "Zeigerverlauf", "Плавность стрелки", "حركة المؤشر"},
    {"Background", "Hintergrund", "Фон", "الخلفية"},
    {"Transition", "Übergang", "Переход", "الانتقال"},
    {"Show password", "Passwort zeigen", "Показать пароль", "إظهار كلمة المرور"},
    {"<b>Rich</b> text with <i>styles</i>,<br><color0xFF1E88E5>colours</color0xFF1E88E5> and a list:"
     "<ul><li>one</li><li>two</li></ul>",
     "<b>Formatierter</b> Text mit <i>Stilen</i>,<br><color0xFF1E88E5>Farben</color0xFF1E88E5> und einer Liste:"
     "<ul><li>eins</li><li>zwei</li></ul>",
     "<b>Форматированный</b> текст со <i>стилями</i>,<br><color0xFF1E88E5>цветами</color0xFF1E88E5> и списком:"
     "<ul><li>один</li><li>два</li></ul>",
     "<b>نص</b> منسق <i>بأنماط</i>،<br><color0xFF1E88E5>وألوان</color0xFF1E88E5> وقائمة:"
     "<ul><li>واحد</li><li>اثنان</li></ul>"},
    {"A plain text field: its lines break at the width the slider sets.",
     "Ein einfaches Textfeld: seine Zeilen brechen an der Breite um, die der Schieber setzt.",
     "Простое текстовое поле: строки переносятся по ширине, заданной ползунком.",
     "حقل نص عادي: تنكسر أسطره عند العرض الذي يحدده المنزلق."},
    {"This display has no further layers.", "Diese Anzeige hat keine weiteren Ebenen.",
     "У этого дисплея нет дополнительных слоёв.", "لا توجد طبقات إضافية لهذه الشاشة."},
    {"Message box", "Meldungsfenster", "Окно сообщения", "مربع رسالة"},
    {"Play recording", "Aufnahme abspielen", "Воспроизвести запись", "تشغيل التسجيل"},
    {"Start", "Start", "Старт", "ابدأ"},
    {"Rich text", "Formatiert", "Стили текста", "نص منسق"},
    {"Out expo", "Expo (Auslauf)", "Экспо, выход", "أسي، خروج"},
    {"In quad", "Quadr. (Anlauf)", "Квадрат, вход", "تربيعي، دخول"},
    {"In-out sine", "Sinus (An/Aus)", "Синус, вход/выход", "جيبي، دخول وخروج"},
    {"Out circ", "Kreis (Auslauf)", "Круг, выход", "دائري، خروج"},
    {"Colour", "Farbe", "Цвет", "لون"},
    {"Picture (native)", "Bild (nativ)", "Рисунок (нативный)", "صورة (أصلية)"},
    {"Picture (RLE)", "Bild (RLE)", "Рисунок (RLE)", "صورة (RLE)"},
    {"Picture (RAW)", "Bild (RAW)", "Рисунок (RAW)", "صورة (RAW)"},
    {"Push from right", "Schub von rechts", "Сдвиг справа", "دفع من اليمين"},
    {"Blend", "Überblenden", "Наплыв", "مزج"},
    {"Enter from top", "Von oben herein", "Вход сверху", "دخول من الأعلى"},
    {"Leave to bottom", "Nach unten hinaus", "Уход вниз", "خروج إلى الأسفل"},
    {"Dissolve", "Auflösen", "Растворение", "تلاشي"},
    {"Bilinear", "Bilinear", "Билинейный", "ثنائي الخطية"},
    {"Layer 1", "Ebene 1", "Слой 1", "الطبقة 1"},
    {"Layer 2", "Ebene 2", "Слой 2", "الطبقة 2"},
    {"Layer 3", "Ebene 3", "Слой 3", "الطبقة 3"},
    {"Layer 4", "Ebene 4", "Слой 4", "الطبقة 4"},
    {"Knob", "Drehknopf", "Ручка", "مقبض"},
    {"Type", "Typ", "Тип", "نوع"},
    {"Bars", "Stäbe", "Гист.", "أعمدة"},
    {"Auto", "Auto", "Авто", "آلي"},
    {"Flow", "Fluss", "Поток", "تدفق"},
    {"Drag", "Ziehen", "Тянуть", "سحب"},
    {"Cyclic", "Zyklisch", "Цикл", "دوري"},
    {"Page 1", "Seite 1", "Страница 1", "الصفحة 1"},
    {"Page 2", "Seite 2", "Страница 2", "الصفحة 2"},
    {"Page 3", "Seite 3", "Страница 3", "الصفحة 3"},
    // The message boxes; {1} the picture's size, {2} the turned size, {3}
    // the display's size, each as width x height.
    {"Turned a quarter, the {1} picture is {2}: too large for the {3} display.",
     "Gedreht wäre das {1}-Bild {2} groß: zu groß für die {3}-Anzeige.",
     "Повёрнутая картинка {1} станет {2}: дисплей {3} её не вместит.",
     "ربع دورة يجعل الصورة {1} بحجم {2}، ولا تعرضها الشاشة {3} كاملة."},
    {"Ondrivel: a message box from the playground.", "Ondrivel: ein Meldungsfenster aus der Spielwiese.",
     "Ondrivel: окно сообщения из песочницы.", "Ondrivel: مربع رسالة من ساحة اللعب."},
    {"Recorded input plays in a loop.", "Die Aufnahme läuft in einer Schleife.", "Запись воспроизводится по кругу.",
     "يتكرر تشغيل الإدخال المسجل."},
    // The message boxes' button.
    {"OK", "OK", "ОК", "موافق"}};

static_assert(sizeof(cpcTexts) / sizeof(cpcTexts[0]) == NOF_TEXTRESOURCES - 1, "one row per text ID");

Zov_String UTF8(const std::string& k)
{
    return Zov_String(k.c_str(), 0, Zov_String::eUTF8);
}

Zov_String InFolder(const std::string& kFolder, const std::string& kName)
{
    return UTF8(kFolder + "/" + kName);
}

CGUIComponentManager& Components()
{
    return CGUIComponentManager::GetInstance();
}

// --- configuration ---------------------------------------------------------------------------

/// The configuration, version 6: 800 x 480, a second display layer of
/// 160 x 120 (the desktop program builds it from here; the board has it
/// built in), the resource sets and the first dialog.
void WriteConfiguration(CGUIStreamWriter& rkWriter)
{
    rkWriter.WriteCommentTag("Configuration");
    rkWriter.WriteStreamingFileHeader(6);
    rkWriter.WriteCommentTag("Display");
    rkWriter.WriteInt(800, "ScreenWidth");
    rkWriter.WriteInt(480, "ScreenHeight");
    rkWriter.WriteBool(false, "Resizable");
    rkWriter.WriteCommentTag("/Display");
    rkWriter.WriteCommentTag("Layers");
    rkWriter.WriteUInt(1, "LayerCount");
    rkWriter.WriteCommentTag("Layer");
    rkWriter.WriteUInt(2, "ID");
    rkWriter.WriteUInt(static_cast<unsigned int>(LAYER_WIDTH), "Width");
    rkWriter.WriteUInt(static_cast<unsigned int>(LAYER_WIDTH), "PaddedWidth");
    rkWriter.WriteUInt(static_cast<unsigned int>(LAYER_HEIGHT), "Height");
    rkWriter.WriteUInt(0x2000000u, "ColorFormat");
    rkWriter.WriteUInt(2, "BufferCount");
    rkWriter.WriteCommentTag("/Layer");
    rkWriter.WriteCommentTag("/Layers");
    rkWriter.WriteString(Zov_String(), "ResourcePathPrefix");
    rkWriter.WriteCommentTag("Resources");
    rkWriter.WriteString(Zov_String(ANIMATIONS_FILE), "Animations");
    rkWriter.WriteString(Zov_String(IMAGE_SET_NAMES[0]), "Images");
    rkWriter.WriteString(Zov_String(FONT_LIST), "Fonts");
    rkWriter.WriteString(Zov_String(), "Sounds");
    rkWriter.WriteString(Zov_String(GENERAL_LIST), "GeneralResources");
    rkWriter.WriteString(Zov_String(DATA_POOL_FILE), "DataPool");
    rkWriter.WriteString(Zov_String(PROPERTY_SETS[0]), "Properties");
    rkWriter.WriteString(Zov_String(LANGUAGE_FILES[0]), "Language");
    rkWriter.WriteCommentTag("/Resources");
    rkWriter.WriteBool(true, "BackgroundEnabled");
    rkWriter.WriteHex(0xFFF5F5F4u, "BackgroundColor");
    rkWriter.WriteString(Zov_String(START_DIALOG), "Dialog");
    rkWriter.WriteInt(0, "StreamingMode");
    // The profiler's memory figures measure against the board's heap, on
    // the desktop too, whose heap has no size of its own: F3's bar shows the
    // use with the warning and alert marks.
    rkWriter.WriteBool(true, "ProfilingActive");
    rkWriter.WriteCommentTag("Profiling");
    rkWriter.WriteUInt(BOARD_HEAP_SIZE, "MemoryAvailable");
    rkWriter.WriteUInt(BOARD_HEAP_SIZE / 4u * 3u, "MemoryUsageWarning");
    rkWriter.WriteUInt(BOARD_HEAP_SIZE / 10u * 9u, "MemoryUsageAlert");
    // The profiler's small font: its lines fit in two columns between a
    // dialog's title and its info button.
    rkWriter.WriteInt(FNT_BEBASNEUE_SMALL, "Font");
    rkWriter.WriteCommentTag("/Profiling");
    rkWriter.WriteUInt(1, "GfxWrap");
    rkWriter.WriteUInt(0, "FntWrap");
    rkWriter.WriteUInt(16384, "FTCacheSize");
    rkWriter.WriteUInt(10, "FTMaxFaces");
    rkWriter.WriteCommentTag("/Configuration");
}

/// Streams through the active writer into a host file.
template <class Write>
bool WriteStreamFile(const std::string& kPath, Write fnWrite)
{
    std::unique_ptr<Zov_File> kFile(Components().GetFileSystem().OpenPlatformFile(UTF8(kPath), FS_WRITEACCESS));
    if (!kFile || !kFile->IsOpen())
    {
        return false;
    }
    CGUIWriterBinding kBinding(CGUIStreamWriter::GetInstance(), kFile.get());
    fnWrite(CGUIStreamWriter::GetInstance());
    return true;
}

// --- fonts, texts, properties, data pool -------------------------------------------------------

bool CopyFonts(const std::string& kFolder)
{
    if (!MakeHostFolder(kFolder + "/fonts"))
    {
        return false;
    }
    for (unsigned int i = 0; i < 2; ++i)
    {
        std::vector<unsigned char> aubFont;
        if (!ReadHostFile(FONT_SOURCES[i], aubFont) || aubFont.empty() ||
            !WriteHostFile(kFolder + "/" + FONT_FILES[i], aubFont))
        {
            return false;
        }
    }
    return true;
}

/// The fonts by ID: file, size and style. Every font ID of the demo, the
/// two standard ones included, has a path.
void RegisterFonts(CGUIResourceManager& rkResources)
{
    struct Font_t
    {
        int iID;
        unsigned int uiFile;
        unsigned int uiSize;
    };
    const Font_t akFonts[] = {{FNT_KEYBOARD, 0, 18},  {FNT_DEFAULT, 0, 14},  {HEADER_FNT, 1, 24},
                              {MENU_FONT, 1, 16},     {FNT_TEXT_SMALL, 0, 13}, {FNT_TEXT, 0, 16},
                              {FNT_TEXT_LARGE, 0, 20}, {FNT_TITLE, 1, 28},   {FNT_BUTTON, 1, 15},
                              {FNT_NUMBERS, 1, 36},   {FNT_BEBASNEUE_SMALL, 0, PROFILER_FONT_SIZE}};
    for (const Font_t& rkFont : akFonts)
    {
        rkResources.RegisterFontResource(Zov_String(FONT_FILES[rkFont.uiFile]), static_cast<FontResource_t>(rkFont.iID),
                                         rkFont.uiSize, rkFont.uiFile == 1 ? CFntWrap::FNT_BOLD : CFntWrap::FNT_NORMAL,
                                         false);
    }
}

void RegisterImageSet(CGUIResourceManager& rkResources, const std::string& kSet)
{
    for (const ImageSetEntry& rkEntry : ImageSet(kSet))
    {
        rkResources.RegisterImageResource(UTF8(rkEntry.kFile), static_cast<ImageResource_t>(rkEntry.iID), false);
    }
}

bool WriteLanguages(const std::string& kFolder)
{
    CGUILocalisationHandler& rkTexts = Components().GetLocalisationHandler();
    // A program whose table was sized for fewer texts (the test programs)
    // still writes every text of the demo.
    if (rkTexts.GetNOFLocalisationTexts() < static_cast<unsigned int>(NOF_TEXTRESOURCES))
    {
        rkTexts.SetNOFLocalisationTexts(static_cast<unsigned int>(NOF_TEXTRESOURCES));
    }
    for (unsigned int uiLanguage = 0; uiLanguage < LANGUAGE_COUNT; ++uiLanguage)
    {
        const std::vector<std::string>& rkLines = LanguageTexts(uiLanguage);
        for (size_t i = 0; i < rkLines.size(); ++i)
        {
            rkTexts.SetText(static_cast<TextResource_t>(i + 1), UTF8(rkLines[i]), false);
        }
        if (!rkTexts.WriteLocalisationFile(InFolder(kFolder, LANGUAGE_FILES[uiLanguage])))
        {
            return false;
        }
    }
    // The dialogs are built with the English texts.
    const std::vector<std::string>& rkEnglish = LanguageTexts(0);
    for (size_t i = 0; i < rkEnglish.size(); ++i)
    {
        rkTexts.SetText(static_cast<TextResource_t>(i + 1), UTF8(rkEnglish[i]), false);
    }
    return true;
}

/// The colours of the two property sets, by property ID from 1. The
/// backdrop inks are the skin's text, greyed and accent colours, which its
/// background pictures are drawn for.
const unsigned int cauiLight[] = {0xFFF5F5F4u, 0xFF2B3440u, 0xFF1E88E5u, 0xFF0D47A1u, 0xFF9AA5B1u,
                                  0xFF1B2B4Au, 0xFFFFFFFFu, 0xFFB8C2CCu, 0xFF1E88E5u, 0xFF0D47A1u,
                                  0xFFFFFFFFu, 0xFF2B3440u, 0xF0202A36u, 0xFFF5F7FAu, 0xFF1E88E5u,
                                  0xFF43A047u, 0xFFFB8C00u, 0xFF2B3440u, 0xFF9AA5B1u, 0xFF1E88E5u};
const unsigned int cauiDark[] = {0xFF20242Cu, 0xFFECEFF4u, 0xFF8CC4FFu, 0xFFBBDEFBu, 0xFF6B7685u,
                                 0xFFF5F7FAu, 0xFF2E3440u, 0xFF56606Eu, 0xFF5EA4FFu, 0xFF2B6CB0u,
                                 0xFF3B424Du, 0xFFECEFF4u, 0xF0F5F7FAu, 0xFF1B2B4Au, 0xFF5EA4FFu,
                                 0xFF6CC070u, 0xFFFFB74Du, 0xFFECEFF4u, 0xFF6B7685u, 0xFF8CC4FFu};
static_assert(sizeof(cauiLight) / sizeof(cauiLight[0]) == NOF_GLOBALPROPERTIES - 1, "one colour per property");
static_assert(sizeof(cauiDark) / sizeof(cauiDark[0]) == NOF_GLOBALPROPERTIES - 1, "one colour per property");

void SetProperties(const unsigned int* puiColors)
{
    CGUIProperties& rkProperties = Components().GetProperties();
    for (int i = 1; i < NOF_GLOBALPROPERTIES; ++i)
    {
        rkProperties.SetGlobalColorProperty(static_cast<GlobalProperty_t>(i), puiColors[i - 1]);
    }
}

bool WriteProperties(const std::string& kFolder)
{
    CGUIProperties& rkProperties = Components().GetProperties();
    // The running program takes every property from these files, the
    // framework's own (default colours, the slider knob size, ...) too:
    // they are written with their standard values, not as empty slots.
    rkProperties.ApplyStandardProperties();
    SetProperties(cauiDark);
    rkProperties.WriteGlobalPropertiesToFile(InFolder(kFolder, std::string("properties_") + PROPERTY_SETS[1] + ".xml"));
    // The light set last: the dialogs are built in it.
    SetProperties(cauiLight);
    rkProperties.WriteGlobalPropertiesToFile(InFolder(kFolder, std::string("properties_") + PROPERTY_SETS[0] + ".xml"));
    return true;
}

void WriteDataPool(const std::string& kFolder)
{
    CGUIDataPool::Set(DP_PROGRESS, CGUIValue(50));
    CGUIDataPool::Set(DP_SWITCH, CGUIValue(false));
    CGUIDataPool::WriteDataPoolToFile(InFolder(kFolder, std::string(DATA_POOL_FILE) + ".xml"));
}

// --- general resources -----------------------------------------------------------------------

/// A frame of a clip: a ball bouncing over a sky-to-ground gradient, the
/// frame number as a bar at the bottom; the second clip has other colours.
TestSupport::RgbImage ClipFrame(unsigned int uiClip, unsigned int uiFrame)
{
    TestSupport::RgbImage kImage(CLIP_WIDTH, CLIP_HEIGHT);
    const float vT = static_cast<float>(uiFrame) / static_cast<float>(CLIP_FRAMES);
    const float vBallX = 20.0f + vT * static_cast<float>(CLIP_WIDTH - 40);
    const float vBallY = 24.0f + std::fabs(std::sin(vT * 3.14159265f * 2.0f)) * 70.0f;
    for (unsigned int y = 0; y < CLIP_HEIGHT; ++y)
    {
        for (unsigned int x = 0; x < CLIP_WIDTH; ++x)
        {
            unsigned char* p = kImage.At(x, y);
            const unsigned int uiShade = 255u * y / CLIP_HEIGHT;
            p[0] = static_cast<unsigned char>(uiClip == 0 ? 60 + uiShade / 3 : 200 - uiShade / 2);
            p[1] = static_cast<unsigned char>(uiClip == 0 ? 120 + uiShade / 3 : 80 + uiShade / 4);
            p[2] = static_cast<unsigned char>(uiClip == 0 ? 230 - uiShade / 2 : 60 + uiShade / 3);
            const float dx = static_cast<float>(x) - vBallX, dy = static_cast<float>(y) - vBallY;
            if (dx * dx + dy * dy < 14.0f * 14.0f)
            {
                p[0] = 250, p[1] = uiClip == 0 ? 200 : 250, p[2] = 40;
            }
            if (y >= CLIP_HEIGHT - 8 && x < (uiFrame + 1) * CLIP_WIDTH / CLIP_FRAMES)
            {
                p[0] = p[1] = p[2] = 250;
            }
        }
    }
    return kImage;
}

bool WriteClips(const std::string& kFolder, std::vector<std::string>& rkNames)
{
    if (!MakeHostFolder(kFolder + "/videos"))
    {
        return false;
    }
    for (unsigned int uiClip = 0; uiClip < 2; ++uiClip)
    {
        TestSupport::AviSpec kSpec;
        kSpec.uiWidth = CLIP_WIDTH;
        kSpec.uiHeight = CLIP_HEIGHT;
        kSpec.uiMicroSecPerFrame = CLIP_FRAME_TIME_US;
        for (unsigned int uiFrame = 0; uiFrame < CLIP_FRAMES; ++uiFrame)
        {
            TestSupport::JpegOptions kOptions;
            kOptions.iQuality = 80;
            kSpec.kChunks.push_back({"00dc", TestSupport::EncodeJpeg(ClipFrame(uiClip, uiFrame), kOptions)});
        }
        const std::string kName = "videos/clip" + std::to_string(uiClip + 1) + ".avi";
        if (!WriteHostFile(kFolder + "/" + kName, TestSupport::WriteAvi(kSpec).kBytes))
        {
            return false;
        }
        rkNames.push_back(kName);
    }
    return true;
}

bool WriteEventRecording(const std::string& kFolder)
{
    if (!MakeHostFolder(kFolder + "/other_resources"))
    {
        return false;
    }
    // Pointer records: time, type, x, y (4 bytes each, little-endian), then
    // the left and the right button (1 byte each).
    std::vector<unsigned char> aubRecord;
    auto Put32 = [&aubRecord](uint32_t ui) {
        for (int i = 0; i < 4; ++i)
        {
            aubRecord.push_back(static_cast<unsigned char>(ui >> (8 * i)));
        }
    };
    for (const RecordedTap& rkTap : EventRecording())
    {
        Put32(rkTap.uiTime);
        Put32(static_cast<uint32_t>(rkTap.bDown ? ET_LBUTTONDOWN : ET_LBUTTONUP));
        Put32(static_cast<uint32_t>(rkTap.iX));
        Put32(static_cast<uint32_t>(rkTap.iY));
        aubRecord.push_back(rkTap.bDown ? 1 : 0);
        aubRecord.push_back(0);
    }
    return WriteHostFile(kFolder + "/" + EVENT_RECORD_FILE, aubRecord);
}

// --- keyboard layouts ------------------------------------------------------------------------

typedef CGUIOnscreenKeyboardLayout KeyboardLayout;

/// The letters of a language: three rows of the lower-case page, three of
/// the capital one (empty for a script without capitals), UTF-8, one key
/// per code point. As on the language's desktop layout, a letter may stand
/// left of the digits (pcLead, one for each page). The letters without a
/// key of their own come with a long press (sub-keys): each string of
/// apcLongPress is a letter of the rows followed by the letters its long
/// press offers; a null pointer ends the list. Every layout has a page of
/// signs besides: its three rows (ppcSymbols), the long presses of its own
/// signs (ppcSymbolLongPress, looked at before the common ones; null for
/// none) and the label of its key back to the letters (pcLettersLabel).
struct LayoutLetters_t
{
    GeneralResource_t eID;
    const char* pcFile;
    const char* apcLower[3];
    const char* apcUpper[3];
    const char* apcLead[2];
    const char* apcLongPress[2];
    const char* const* ppcSymbols;
    const char* const* ppcSymbolLongPress;
    const char* pcLettersLabel;
};

// The signs a phone's first page of symbols offers: the printable ASCII
// signs but the grave accent, and the degree sign; the less common signs
// of the same kind (currencies, dashes, typographic quotes, inverted marks)
// come with a long press, the grave accent on the apostrophe.
const char* const ckSymbols[3] = {"@#$%&-+=()/", "*\"':;!?_~^\\", ",.<>[]{}|\xC2\xB0"};
const char* const ckSymbolLongPress[] = {
    "$\xE2\x82\xAC\xC2\xA3\xC2\xA5\xE2\x82\xBD\xC2\xA2",      // $ € £ ¥ ₽ ¢
    "-\xE2\x80\x93\xE2\x80\x94",                              // - – —
    "\"\xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x9D\xC2\xAB\xC2\xBB", // " „ “ ” « »
    "'\xE2\x80\x98\xE2\x80\x99`",                             // ' ‘ ’ `
    "!\xC2\xA1",                                              // ! ¡
    "?\xC2\xBF",                                              // ? ¿
    "#\xE2\x84\x96",                                          // # №
    "%\xE2\x80\xB0",                                          // % ‰
    "&\xC2\xA7",                                              // & §
    ".\xE2\x80\xA6",                                          // . …
    "*\xE2\x80\xA2\xC3\x97",                                  // * • ×
    "=\xE2\x89\xA0\xE2\x89\x88",                              // = ≠ ≈
    "<\xE2\x89\xA4",                                          // < ≤
    ">\xE2\x89\xA5",                                          // > ≥
    "+\xC2\xB1",                                              // + ±
    nullptr};
// Arabic writes its own comma, semicolon and question mark (، ؛ ؟) where
// the others have theirs; the Latin ones come with their long press, as
// does the Arabic percent sign ٪ with the percent sign's.
const char* const ckArabicSymbols[3] = {"@#$%&-+=()/", "*\"':\xD8\x9B!\xD8\x9F_~^\\", "\xD8\x8C.<>[]{}|\xC2\xB0"};
const char* const ckArabicSymbolLongPress[] = {"\xD8\x8C,", "\xD8\x9B;", "\xD8\x9F?", "%\xD9\xAA\xE2\x80\xB0",
                                               nullptr};

// Russian: the desktop layout's 33 letters, ё left of the digits and ъ
// after х. Arabic: the 28 letters and the hamza and ta-marbuta forms, ذ
// left of the digits as on the desktop layout, and alif's hamza and madda
// forms أ إ آ on a long press of ا. The key back from the signs names the
// first letters of the alphabet: ABC, АБВ, أبج.
const LayoutLetters_t ckLayouts[] = {
    {KBD_LAYOUT_ENGLISH, "keyboard/layout_english.bin", {"qwertyuiop", "asdfghjkl", "zxcvbnm"},
     {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}, {nullptr, nullptr}, {nullptr, nullptr}, ckSymbols, nullptr, "ABC"},
    {KBD_LAYOUT_GERMAN, "keyboard/layout_german.bin", {"qwertzuiop\xC3\xBC", "asdfghjkl\xC3\xB6\xC3\xA4", "yxcvbnm\xC3\x9F"},
     {"QWERTZUIOP\xC3\x9C", "ASDFGHJKL\xC3\x96\xC3\x84", "YXCVBNM?"}, {nullptr, nullptr}, {nullptr, nullptr}, ckSymbols,
     nullptr, "ABC"},
    {KBD_LAYOUT_RUSSIAN, "keyboard/layout_russian.bin",
     {"\xD0\xB9\xD1\x86\xD1\x83\xD0\xBA\xD0\xB5\xD0\xBD\xD0\xB3\xD1\x88\xD1\x89\xD0\xB7\xD1\x85\xD1\x8A",
      "\xD1\x84\xD1\x8B\xD0\xB2\xD0\xB0\xD0\xBF\xD1\x80\xD0\xBE\xD0\xBB\xD0\xB4\xD0\xB6\xD1\x8D",
      "\xD1\x8F\xD1\x87\xD1\x81\xD0\xBC\xD0\xB8\xD1\x82\xD1\x8C\xD0\xB1\xD1\x8E"},
     {"\xD0\x99\xD0\xA6\xD0\xA3\xD0\x9A\xD0\x95\xD0\x9D\xD0\x93\xD0\xA8\xD0\xA9\xD0\x97\xD0\xA5\xD0\xAA",
      "\xD0\xA4\xD0\xAB\xD0\x92\xD0\x90\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x9B\xD0\x94\xD0\x96\xD0\xAD",
      "\xD0\xAF\xD0\xA7\xD0\xA1\xD0\x9C\xD0\x98\xD0\xA2\xD0\xAC\xD0\x91\xD0\xAE"},
     {"\xD1\x91", "\xD0\x81"}, {nullptr, nullptr}, ckSymbols, nullptr, "\xD0\x90\xD0\x91\xD0\x92"},
    {KBD_LAYOUT_ARABIC, "keyboard/layout_arabic.bin",
     {"\xD8\xB6\xD8\xB5\xD8\xAB\xD9\x82\xD9\x81\xD8\xBA\xD8\xB9\xD9\x87\xD8\xAE\xD8\xAD\xD8\xAC",
      "\xD8\xB4\xD8\xB3\xD9\x8A\xD8\xA8\xD9\x84\xD8\xA7\xD8\xAA\xD9\x86\xD9\x85\xD9\x83\xD8\xB7",
      "\xD8\xA6\xD8\xA1\xD8\xA4\xD8\xB1\xD9\x89\xD8\xA9\xD9\x88\xD8\xB2\xD8\xB8\xD8\xAF"},
     {nullptr, nullptr, nullptr},
     {"\xD8\xB0", nullptr},
     {"\xD8\xA7\xD8\xA3\xD8\xA5\xD8\xA2", nullptr},
     ckArabicSymbols,
     ckArabicSymbolLongPress,
     "\xD8\xA3\xD8\xA8\xD8\xAC"}};

KeyboardLayout::KeyboardKey_t* LayoutKey(KeyboardLayout::KeyboardKeyType_t eType, const Zov_String& kLabel,
                                         unsigned int uiCode, unsigned char ubWidth = 1,
                                         KeyboardLayout::KeyboardSubChars_t* pkSubKeys = nullptr)
{
    return new KeyboardLayout::KeyboardKey_t(eType, kLabel, uiCode, ubWidth, pkSubKeys);
}

/// The code points of a UTF-8 string, each with its own UTF-8 bytes.
std::vector<std::pair<unsigned int, std::string>> CodePoints(const std::string& kText)
{
    std::vector<std::pair<unsigned int, std::string>> kPoints;
    for (size_t i = 0; i < kText.size();)
    {
        const unsigned char ubLead = static_cast<unsigned char>(kText[i]);
        const size_t uiBytes = ubLead < 0x80 ? 1 : (ubLead < 0xE0 ? 2 : (ubLead < 0xF0 ? 3 : 4));
        unsigned int uiCode = uiBytes == 1 ? ubLead : (ubLead & (0xFFu >> (uiBytes + 1)));
        for (size_t b = 1; b < uiBytes && i + b < kText.size(); ++b)
        {
            uiCode = (uiCode << 6) | (static_cast<unsigned char>(kText[i + b]) & 0x3Fu);
        }
        kPoints.push_back({uiCode, kText.substr(i, uiBytes)});
        i += uiBytes;
    }
    return kPoints;
}

/// A letter's key; with the sub-keys its long press offers, when a list
/// names the letter: the first string that does, in ppcOwn before
/// ppcCommon (either may be null).
KeyboardLayout::KeyboardKey_t* LetterKey(const std::pair<unsigned int, std::string>& rkLetter,
                                         const char* const* ppcOwn, const char* const* ppcCommon)
{
    KeyboardLayout::KeyboardSubChars_t* pkSubKeys = nullptr;
    for (const char* const* ppcList : {ppcOwn, ppcCommon})
    {
        for (const char* const* ppc = ppcList; pkSubKeys == nullptr && ppc != nullptr && *ppc != nullptr; ++ppc)
        {
            const std::vector<std::pair<unsigned int, std::string>> kPoints = CodePoints(*ppc);
            if (kPoints.empty() || kPoints[0].first != rkLetter.first)
            {
                continue;
            }
            pkSubKeys = new KeyboardLayout::KeyboardSubChars_t();
            for (size_t i = 1; i < kPoints.size(); ++i)
            {
                pkSubKeys->AddKey(
                    LayoutKey(KeyboardLayout::KT_PRINTABLE_KEY, UTF8(kPoints[i].second), kPoints[i].first));
            }
        }
    }
    return LayoutKey(KeyboardLayout::KT_PRINTABLE_KEY, UTF8(rkLetter.second), rkLetter.first, 1, pkSubKeys);
}

/// One page of the layout, a letter page or the page of signs: its three
/// rows, the digits above them (after the lead letter, when there is one),
/// and a last row with the page keys, space, erase and return. The key to
/// the signs and the key back from them share the leftmost place, so a
/// second tap there turns back; on the signs' page the space bar takes the
/// shift key's place, and erase and return stay where they are.
KeyboardLayout::KeyboardPage_t* LayoutPage(const LayoutLetters_t& rkLetters,
                                           KeyboardLayout::KeyboardPageType_t eType)
{
    const bool bSymbols = eType == KeyboardLayout::PT_SYMBOLS;
    const bool bUpper = eType == KeyboardLayout::PT_UPPERCASE;
    const bool bTwoPages = rkLetters.apcUpper[0] != nullptr;
    const char* const* ppcRows = bSymbols ? rkLetters.ppcSymbols : (bUpper ? rkLetters.apcUpper : rkLetters.apcLower);
    const char* pcLead = bSymbols ? nullptr : rkLetters.apcLead[bUpper ? 1 : 0];
    const char* const* ppcOwnLongPress = bSymbols ? rkLetters.ppcSymbolLongPress : rkLetters.apcLongPress;
    const char* const* ppcCommonLongPress = bSymbols ? ckSymbolLongPress : nullptr;
    KeyboardLayout::KeyboardPage_t* pkPage = new KeyboardLayout::KeyboardPage_t(eType);
    KeyboardLayout::KeyboardLine_t* pkDigits = new KeyboardLayout::KeyboardLine_t();
    if (pcLead != nullptr)
    {
        for (const auto& rkLetter : CodePoints(pcLead))
        {
            pkDigits->AddKey(LetterKey(rkLetter, ppcOwnLongPress, ppcCommonLongPress));
        }
    }
    for (char c = '1'; c <= '9'; ++c)
    {
        pkDigits->AddKey(LayoutKey(KeyboardLayout::KT_PRINTABLE_KEY, Zov_String(std::string(1, c).c_str()),
                                   static_cast<unsigned int>(c)));
    }
    pkDigits->AddKey(LayoutKey(KeyboardLayout::KT_PRINTABLE_KEY, Zov_String("0"), '0'));
    pkPage->AddLine(pkDigits);
    for (int r = 0; r < 3; ++r)
    {
        KeyboardLayout::KeyboardLine_t* pkLine = new KeyboardLayout::KeyboardLine_t();
        // One key per code point.
        for (const auto& rkLetter : CodePoints(ppcRows[r]))
        {
            pkLine->AddKey(LetterKey(rkLetter, ppcOwnLongPress, ppcCommonLongPress));
        }
        pkPage->AddLine(pkLine);
    }
    KeyboardLayout::KeyboardLine_t* pkLast = new KeyboardLayout::KeyboardLine_t();
    unsigned char ubSpace = 5;
    if (bSymbols)
    {
        // The keyboard draws a label as it is: a right-to-left one is
        // shaped and put in display order here.
        bool bShaped = false;
        pkLast->AddKey(LayoutKey(KeyboardLayout::KT_PAGE_LOWERCASE,
                                 ArabicUTFConverter::ConvertArabic(UTF8(rkLetters.pcLettersLabel), bShaped), 0, 2));
        ubSpace = bTwoPages ? 7 : 5;
    }
    else
    {
        pkLast->AddKey(LayoutKey(KeyboardLayout::KT_PAGE_SYMBOLS, Zov_String("?123"), 0, 2));
        if (bTwoPages)
        {
            pkLast->AddKey(bUpper ? LayoutKey(KeyboardLayout::KT_PAGE_LOWERCASE, UTF8("\xE2\x87\xA7"), 0, 2)
                                  : LayoutKey(KeyboardLayout::KT_PAGE_UPPERCASE, UTF8("\xE2\x87\xA7"), 0, 2));
        }
    }
    pkLast->AddKey(LayoutKey(KeyboardLayout::KT_SPECIAL_KEY, Zov_String(" "), ' ', ubSpace));
    pkLast->AddKey(LayoutKey(KeyboardLayout::KT_SPECIAL_KEY, KeyboardLayout::ms_kBackspaceLabel, 8, 2));
    pkLast->AddKey(LayoutKey(KeyboardLayout::KT_SPECIAL_KEY, KeyboardLayout::ms_kEnterLabel, 13, 2));
    pkPage->AddLine(pkLast);
    return pkPage;
}

/// The four layouts in the binary form (".bin"), registered as the
/// framework's keyboard layouts: the lower-case page first, the capitals
/// (when the script has them), the signs.
bool WriteKeyboardLayouts(const std::string& kFolder, CGUIResourceManager& rkResources)
{
    if (!MakeHostFolder(kFolder + "/keyboard"))
    {
        return false;
    }
    for (const LayoutLetters_t& rkLetters : ckLayouts)
    {
        KeyboardLayout kLayout;
        kLayout.AddPage(LayoutPage(rkLetters, KeyboardLayout::PT_LOWERCASE));
        if (rkLetters.apcUpper[0] != nullptr)
        {
            kLayout.AddPage(LayoutPage(rkLetters, KeyboardLayout::PT_UPPERCASE));
        }
        kLayout.AddPage(LayoutPage(rkLetters, KeyboardLayout::PT_SYMBOLS));
        CGUIStreamWriterBinary kBinary;
        const bool bWritten = WriteStreamFile(kFolder + "/" + rkLetters.pcFile,
                                              [&kLayout](CGUIStreamWriter&) { kLayout.WriteToStream(false); });
        if (!bWritten)
        {
            return false;
        }
        rkResources.RegisterGeneralResource(Zov_String(rkLetters.pcFile), rkLetters.eID, false);
    }
    return true;
}

// --- animations --------------------------------------------------------------------------------

/// One cyclic chain: the pulse of the playground slides right and back.
bool WriteAnimations(const std::string& kFolder)
{
    CGUIAnimationHandler& rkHandler = Components().GetAnimationHandler();
    CGUICompositeObject kStage(nullptr, 0.0f, 0.0f, PULSE_LANE_WIDTH, 64.0f, NO_HANDLE);
    CGUIObject* pkPulse = new CGUIObject(&kStage, 0.0f, 0.0f, 64.0f, 64.0f, OBJ_PULSE);
    // Animations and chains register themselves with the handler when they
    // are made; the chain gets the ID that the playground's "Start" names.
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, true);
    pkChain->SetID(static_cast<unsigned int>(DEMO_PULSE_CHAIN));
    CGUIAnimationAttribute* pkRight =
        new CGUIAnimationAttribute(pkPulse, 900, CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_IN_OUT_SINE, 0.0f,
                                   PULSE_LANE_WIDTH - 64.0f);
    CGUIAnimationAttribute* pkBack =
        new CGUIAnimationAttribute(pkPulse, 900, CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_OUT_BOUNCE,
                                   PULSE_LANE_WIDTH - 64.0f, 0.0f);
    // The file names the animated object by its ID: the object itself
    // lives only in the playground dialog, looked up when the chain starts.
    pkRight->SetAnimatedObjectID(OBJ_PULSE);
    pkBack->SetAnimatedObjectID(OBJ_PULSE);
    pkChain->AddAnimation(pkRight, 0);
    pkChain->AddAnimation(pkBack, 100);
    const bool bWritten =
        WriteStreamFile(kFolder + "/animations_" + ANIMATIONS_FILE + ".xml",
                        [&rkHandler](CGUIStreamWriter&) { rkHandler.WriteToStream(); });
    rkHandler.RemoveAllAnimationChains();
    rkHandler.RemoveAllAnimations();
    return bWritten;
}

/// Writes one dialog: built, written, deleted.
bool WriteDialog(const std::string& kFolder, const DialogInfo& rkDialog)
{
    std::unique_ptr<CGUICompositeObject> kDialog(BuildDialog(rkDialog.eID));
    if (!kDialog)
    {
        return false;
    }
    return Components().GetResourceManager().WriteDialogToFile(InFolder(kFolder, std::string(rkDialog.pcName) + ".xml"),
                                                                kDialog.get());
}

} // namespace

const std::vector<std::string>& LanguageTexts(unsigned int uiLanguage)
{
    static std::vector<std::string> s_akTexts[LANGUAGE_COUNT];
    const unsigned int uiIndex = uiLanguage < LANGUAGE_COUNT ? uiLanguage : 0;
    if (s_akTexts[uiIndex].empty())
    {
        for (const auto& rkRow : cpcTexts)
        {
            s_akTexts[uiIndex].push_back(rkRow[uiIndex]);
        }
    }
    return s_akTexts[uiIndex];
}

std::vector<RecordedTap> EventRecording()
{
    // The toggle button at the top left, the icons in a row in the box
    // beside it (66 pixels apart from x = 136), the easing button "bounce".
    return {{500, true, 33, 32},    {600, false, 33, 32},   {1500, true, 202, 38},  {1600, false, 202, 38},
            {3500, true, 33, 32},   {3600, false, 33, 32},  {4500, true, 136, 38},  {4600, false, 136, 38},
            {6500, true, 400, 107}, {6600, false, 400, 107}, {8500, false, 400, 107}};
}

bool WriteDemoGUI(const std::string& kFolder, std::string& rkError)
{
    CGUIComponentManager& rkManager = Components();
    CGUIFileSysWrap* pkOldFileSystem = &rkManager.GetFileSystem();
    CHostFileSys kHostFiles;
    rkManager.SetFileSystem(&kHostFiles);
    // Building the dialogs loads the images and fonts they name from the folder.
    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    rkFiles.SetResourcePathPrefix(UTF8(kFolder));
    CGUIStreamWriterXML kWriter;
    bool bDone = false;
    try
    {
        std::vector<std::string> kClips;
        auto Step = [&rkError](bool bOK, const char* pcWhat) {
            if (!bOK && rkError.empty())
            {
                rkError = pcWhat;
            }
            return bOK;
        };
        bDone = Step(WriteDemoImages(kFolder), "cannot write the images") &&
                Step(CopyFonts(kFolder), "cannot copy the fonts (package fonts-dejavu-core)") &&
                Step(WriteClips(kFolder, kClips), "cannot write the clips") &&
                Step(WriteEventRecording(kFolder), "cannot write the event recording") &&
                Step(WriteLanguages(kFolder), "cannot write the language files") &&
                Step(WriteProperties(kFolder), "cannot write the property sets") &&
                Step(WriteAnimations(kFolder), "cannot write the animations");
        if (bDone)
        {
            WriteDataPool(kFolder);
            CGUIResourceManager& rkResources = rkManager.GetResourceManager();
            RegisterFonts(rkResources);
            rkResources.WriteFontResourcesToFile(InFolder(kFolder, std::string("fonts_") + FONT_LIST + ".xml"));
            rkResources.RegisterGeneralResource(UTF8(EVENT_RECORD_FILE), RES_EVENT_RECORD, false);
            rkResources.RegisterGeneralResource(UTF8(kClips[0]), RES_VIDEO1, false);
            rkResources.RegisterGeneralResource(UTF8(kClips[1]), RES_VIDEO2, false);
            bDone = Step(WriteKeyboardLayouts(kFolder, rkResources), "cannot write the keyboard layouts");
            rkResources.WriteGeneralResourcesToFile(
                InFolder(kFolder, std::string("other_resources_") + GENERAL_LIST + ".xml"));
        }
        if (bDone)
        {
            CGUIResourceManager& rkResources = rkManager.GetResourceManager();
            // The image sets; the dialogs are built in the first one.
            for (int i = 3; i >= 0; --i)
            {
                RegisterImageSet(rkResources, IMAGE_SET_NAMES[i]);
                rkResources.WriteImageResourcesToFile(
                    InFolder(kFolder, std::string("images_") + IMAGE_SET_NAMES[i] + ".xml"));
            }
            for (const DialogInfo& rkDialog : DEMO_DIALOGS)
            {
                bDone = Step(WriteDialog(kFolder, rkDialog), "cannot write a dialog") && bDone;
            }
            bDone = Step(WriteStreamFile(kFolder + "/" + CONFIG_FILE, WriteConfiguration), "cannot write the configuration") &&
                    bDone;
        }
    }
    catch (...)
    {
        if (rkError.empty())
        {
            rkError = "a writer of the framework failed (see the trace)";
        }
        bDone = false;
    }
    rkFiles.SetResourcePathPrefix(Zov_String());
    rkManager.SetFileSystem(pkOldFileSystem);
    if (bDone && CHostFileSys::StoreFailures() != 0)
    {
        rkError = "a written file could not be stored";
        bDone = false;
    }
    return bDone;
}

} // namespace DemoGUI
