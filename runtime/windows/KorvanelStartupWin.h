#ifndef KORVANEL_STARTUP_WIN_H
#define KORVANEL_STARTUP_WIN_H

#include <windows.h>

#include "KorvanelBase.h"

namespace NKorvanel
{

/// The desktop program's start-up object: builds the Windows wrappers (the
/// window display environment with the configured layers, the Zelm graphics
/// wrapper, the FreeType font wrapper, the waveOut sound wrapper and the
/// window input media) and runs the optional calibration before the GUI.
class CKorvanelStartup : public CKorvanelBase
{
public:
    CKorvanelStartup() : m_hInstance(nullptr) {}
    virtual ~CKorvanelStartup() {}

    void SetInstanceHandle(HINSTANCE hInstance) { m_hInstance = hInstance; }
    HINSTANCE GetInstanceHandle() const { return m_hInstance; }

    /// Errors (a window that cannot be created) pass on as exceptions.
    virtual void ConstructWrapperClasses() override;

    /// The calibration (when asked for), the input debug mode, then the
    /// application's root object until it quits (CreateGUI); a benchmark
    /// runs without calibration.
    void RunGUI();

private:
    CKorvanelStartup(const CKorvanelStartup&);
    CKorvanelStartup& operator=(const CKorvanelStartup&);

    void RunCalibration();

    HINSTANCE m_hInstance;
};

} // namespace NKorvanel

/// Exit statuses of the desktop program.
enum KorvanelExitStatus_t
{
    /// A normal end, also after "--help".
    KORVANEL_EXIT_CLEAN = 0,
    /// The configuration could not be loaded, or start-up or the GUI ended
    /// with an exception (after the message box and the clean shutdown).
    KORVANEL_EXIT_FAILURE = 1,
    /// An argument that is no option (the usage text was logged).
    KORVANEL_EXIT_USAGE = 2
};

/// The caption and the text of the box shown after an exception (UTF-16).
extern const char16_t* const KORVANEL_PROBLEM_CAPTION;
extern const char16_t* const KORVANEL_PROBLEM_TEXT;

/// The desktop program from the process's command line to the shutdown:
/// options (the benchmark's "--benchmark..." ones included), configuration,
/// wrappers, GUI or benchmark, teardown. Returns a KorvanelExitStatus_t.
int KorvanelRunDesktop(HINSTANCE hInstance);

#endif // KORVANEL_STARTUP_WIN_H
