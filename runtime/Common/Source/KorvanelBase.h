#ifndef KORVANEL_BASE_H
#define KORVANEL_BASE_H

#include "GUIBenchmarkRunner.h"
#include "Zov_String.h"

class CGUI;

namespace NKorvanel
{

class Configurator;

/// Skeleton of the runtime application, shared by every platform: defaults
/// and trace outputs, loading the configuration file, building and running
/// the root object, deleting the platform wrappers and the window title.
/// Each platform derives its start-up object and builds its own wrappers in
/// ConstructWrapperClasses.
class CKorvanelBase
{
public:
    /// Exit status of Run: the GUI ran and was shut down.
    static constexpr int EXIT_CLEAN = 0;
    /// The configuration could not be loaded; nothing was built.
    static constexpr int EXIT_NO_CONFIGURATION = 1;
    /// Start-up or the GUI ended with an exception; everything built was
    /// deleted again. The same status as a configuration or an archive that
    /// cannot be read, as on the desktop: 1 is "the run failed".
    static constexpr int EXIT_UNRECOVERABLE = 1;
    /// An argument is no option or an option's value is missing or does not
    /// read (the usage was printed); nothing was built.
    static constexpr int EXIT_USAGE = 2;

    /// The defaults; adds the file, debugger and standard-output traces.
    CKorvanelBase();
    /// Deletes the configurator.
    virtual ~CKorvanelBase();

    /// Builds and installs the platform's wrappers; throws CGUIException when
    /// one cannot be created.
    virtual void ConstructWrapperClasses() = 0;
    /// Deletes the input media, the sound, font and graphics wrappers, the
    /// display environment and the image loader, in this order; those never
    /// installed are skipped.
    virtual void DestructWrapperClasses();
    /// "Ondrivel <version> (<platform>/<wrapper>)" as the window caption.
    virtual void UpdateWindowTitle();

    /// Reads the options; ppkArguments[0] is the program name and is
    /// skipped. "--help" and anything unrecognised print the usage (once);
    /// the other options are still read and logged. A value-taking option
    /// without its value, or with a value that does not read, is a usage
    /// error. The benchmark's options
    /// ("--benchmark", "--benchmark-runs=N", ... of GUIBenchmarkRunner.h)
    /// request a benchmark run; one whose value does not read is a usage
    /// error.
    void ProcessCommandLine(int iCount, const Zov_String* ppkArguments);
    /// Logs the usage text unless it was logged already.
    void PrintUsage();
    /// Names the argument that is no option (or whose value does not read)
    /// and prints the usage.
    void UsageError(const Zov_String& kArgument);
    /// Logs the line as an error, notes the usage error and prints the usage.
    void ReportUsageError(const Zov_String& kLine);
    bool IsUsagePrinted() const { return m_bUsagePrinted; }
    /// An argument that is no option was given (the usage was printed for it).
    bool HasUsageError() const { return m_bUsageError; }

    /// Creates the configurator and reads the configuration file; false when
    /// the usage was printed or the file cannot be opened. A broken file
    /// throws CGUIStreamingException.
    bool LoadConfiguration();
    /// The configurator; CGUIException when there is none yet.
    Configurator& GetRuntimeConfig();
    Zov_String GetConfigurationFile() const { return m_kConfigurationFile; }
    void SetConfigurationFile(const Zov_String& kName) { m_kConfigurationFile = kName; }
    /// The field when set (not -1), else the configuration's.
    int GetScreenWidth();
    int GetScreenHeight();
    Zov_String GetMouseDevice() const { return m_kMouseDevice; }

    /// Builds the root object, runs the main loop and destroys the root;
    /// with a benchmark requested, runs the benchmark instead (CGUIException
    /// when it cannot run).
    void CreateGUI();
    /// A benchmark was requested by a "--benchmark..." option.
    bool IsBenchmark() const { return m_bBenchmark; }
    const GUIBenchmarkSettings_t& GetBenchmarkSettings() const { return m_kBenchmark; }

    /// The whole life of the runtime in the calling thread: configuration,
    /// wrappers, GUI until it quits, shutdown. A missing configuration ends
    /// it before anything is built; any exception after that is traced and
    /// followed by the clean shutdown. Returns one of the EXIT_ values.
    int Run();

protected:
    /// Installs the FreeType font wrapper (cache bytes, faces, sizes) unless
    /// a font wrapper is installed; false when none could be. Kept here so
    /// that platform folders need not see FreeType's headers.
    static bool CreateFreeTypeFontWrapper(unsigned int uiCacheSize, unsigned int uiMaxFaces, unsigned int uiMaxSizes);

    /// Builds the application's root object at the given rectangle (owned by
    /// the caller). The runtime's own root unless an application has one.
    virtual CGUI* CreateRootObject(float vX, float vY, float vWidth, float vHeight);

    bool m_bUsagePrinted;
    bool m_bUsageError;
    Zov_String m_kConfigurationFile;
    int m_iScreenWidth;
    int m_iScreenHeight;
    Zov_String m_kKeyboardDevice;
    Zov_String m_kMouseDevice;
    Zov_String m_kTouchDevice;
    Zov_String m_kRemoteDevice;
    int m_iTouchSizeX;
    int m_iTouchSizeY;
    int m_iTouchOffsetX;
    int m_iTouchOffsetY;
    bool m_bInputDebugMode;
    bool m_bInputCalibration;
    Configurator* m_pkConfigurator;
    bool m_bBenchmark;
    GUIBenchmarkSettings_t m_kBenchmark;

private:
    CKorvanelBase(const CKorvanelBase&);
    /// A "--benchmark..." option into the benchmark settings; false for any
    /// other argument.
    bool ReadBenchmarkOption(const Zov_String& kOption);
    CKorvanelBase& operator=(const CKorvanelBase&);

    void CommonInit();
};

} // namespace NKorvanel

#endif // KORVANEL_BASE_H
