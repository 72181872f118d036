#ifndef GUI_PROFILER_H
#define GUI_PROFILER_H

/// Measures loop, process, redraw and refresh times and draws or traces them.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIProfiler
{
    friend class CGUIComponentManager;

public:
    /// Creates the service unless the component manager holds one; the new
    /// object registers itself.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    /// Whether measuring is switched on; off at start.
    bool IsActive() const { return m_bActive; }

private:
    friend class CGUI;

    // Hooks of the main loop (start of an iteration, end of the wait for
    // input, end of the iteration); nothing is measured yet.
    void BeginLoop() {}
    void BeginProcess() {}
    void EndLoop() {}

    bool m_bActive;

    /// Registers itself with the component manager.
    CGUIProfiler();
    /// Unregisters itself when the component manager still holds it.
    virtual ~CGUIProfiler();
    CGUIProfiler(const CGUIProfiler&);
    CGUIProfiler& operator=(const CGUIProfiler&);
};

#endif // GUI_PROFILER_H
