#ifndef KORVANEL_GUI_H
#define KORVANEL_GUI_H

#include "GUI.h"
#include "GUIAutoPtr.h"
#include "GUIStreamReader.h"

namespace NKorvanel
{

class Configurator;

/// The runtime's root object. While it is constructed it applies the
/// configuration (background, resource path prefix), installs the standard
/// and the custom extension factory and the stream reader of the configured
/// streaming mode, and streams the designed GUI: language, global
/// properties, resource lists, data pool, animations and last the first
/// dialog, which becomes its only child. Applications derive their root from
/// it, so the GUI stands before their constructor body runs.
///
/// A failure while streaming removes whatever was loaded and fails the
/// construction with CGUIException; the start-up code catches it.
class CKorvanelGUI : public CGUI
{
public:
    /// Builds an application's root object (derived from this class) at the
    /// rectangle; the caller owns it.
    typedef CGUI* (*ApplicationRootFactory_t)(float vX, float vY, float vWidth, float vHeight);
    /// The application's root, which the start-up code builds in place of
    /// the plain runtime root (null: the runtime root). A program installs
    /// its own before the start-up runs.
    static void SetApplicationRoot(ApplicationRootFactory_t pfnFactory) { ms_pfnApplicationRoot = pfnFactory; }
    static ApplicationRootFactory_t GetApplicationRoot() { return ms_pfnApplicationRoot; }

    /// The configuration to apply (not owned); set before construction.
    static void SetConfigurator(Configurator* pkConfigurator) { ms_pkConfigurator = pkConfigurator; }
    static Configurator* GetConfigurator() { return ms_pkConfigurator; }

    CKorvanelGUI(const float& vXPos, const float& vYPos, const float& vWidth, const float& vHeight,
                 const ObjectHandle_t& eID);
    /// Deletes the factory manager and the stream reader, then the tree.
    virtual ~CKorvanelGUI();

    /// Loads the configured files and the first dialog, replacing the
    /// root's children. Failures of the loading code pass on.
    void StreamGUI();

    /// Fills the root's rectangle with the background colour when enabled.
    virtual bool DoDraw() override;

#if ONDRIVEL_DESKTOP
    /// The desktop program's developer keys: F1 a screenshot, F2 CPU and
    /// graphics profiling, F3 memory profiling and its bar, F4 the
    /// invalidation display, F5 the object tree as "export.xml", F6 filtered
    /// blitting. Modifiers are not looked at; always false, so the key still
    /// counts as unhandled.
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
#endif

    bool IsBackgroundEnabled() const { return m_bBackgroundEnabled; }
    unsigned int GetBackgroundColor() const { return m_uiBackgroundColor; }
    CGUIStreamReader* GetStreamReader() const { return m_pkStreamReader.get(); }

private:
    CKorvanelGUI(const CKorvanelGUI&);
    CKorvanelGUI& operator=(const CKorvanelGUI&);

    void Init();
    /// Factory manager, factories and stream reader.
    void InstallStreaming();

    static Configurator* ms_pkConfigurator;
    static ApplicationRootFactory_t ms_pfnApplicationRoot;

    bool m_bBackgroundEnabled;
    unsigned int m_uiBackgroundColor;
    CGUIAutoPtr<CGUIStreamReader> m_pkStreamReader;
};

} // namespace NKorvanel

#endif // KORVANEL_GUI_H
